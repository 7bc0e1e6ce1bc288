#pragma once
// The braking resistor's entries as the dialogs that set it share them: the
// resistance in ohms on an up-down of tenths, what Set writes to 0308 (the
// resistance, or on types that convert the conversion of resistance and
// capacity), and the no-match text those types show until both are entered.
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

// What Set writes to 0308 (unscaled): with `flugF308` below 1 the ohms × scale
// (the value read while the text is as shown), else the conversion of the ohms
// and the capacity's watts × its scale. Nothing when an entry is no number or
// the conversion gives no ratio.
std::optional<double> ResistanceToWrite(const QString& ohmsText, const QString& shownOhms, const Bound& resistance,
                                        const CapacityPair& capacity, int flugF308);

// Outside Set, leaving one of `edits` while it shows the no-match text leaves it
// alone and Enter there does nothing: the filter's answer for such an event,
// nothing for any other.
std::optional<bool> PlaceholderEvent(QObject* watched, QEvent* e, QList<QLineEdit*> edits, bool inSet);

}  // namespace settings
