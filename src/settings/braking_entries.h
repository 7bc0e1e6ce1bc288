#pragma once
// The braking resistor's entries as the dialogs that set it share them: the
// resistance in ohms on an up-down of tenths and the no-match text converting
// types show until resistance and capacity are entered. What Set writes to 0308
// is the ResistorBound's (dialogs/bound_controls.h).
#include <QList>
#include <QString>
#include <optional>

#include "settings/setting_dialog.h"

class QEvent;
class QLineEdit;
class QObject;

namespace ui {
class UpDown;
}

namespace settings {

// The resistance typed against the up-down's range (tenths of an ohm). With
// `apply`, an accepted entry other than `shownText` moves the up-down (its
// hidden edit quiet) and shows one decimal.
table::EntryResult CheckResistance(QLineEdit* edit, ui::UpDown* tenths, QLineEdit* hidden, const QString& shownText,
                                   bool apply);

// Outside Set, leaving one of `edits` while it shows the no-match text leaves it
// alone and Enter there does nothing: the filter's answer for such an event,
// nothing for any other.
std::optional<bool> PlaceholderEvent(QObject* watched, QEvent* e, QList<QLineEdit*> edits, bool inSet);

}  // namespace settings
