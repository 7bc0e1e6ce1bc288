#include "settings/braking_entries.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>

#include "store/cell_number.h"
#include "store/run_state.h"
#include "ui/up_down.h"

namespace settings {

table::EntryResult CheckResistance(QLineEdit* edit, ui::UpDown* tenths, QLineEdit* hidden, const QString& shownText,
                                   bool apply) {
    const std::optional<double> typed = table::TypedNumber(edit->text());
    table::EntryResult r{table::Entry::Accepted, typed.value_or(0)};
    if (!typed) r.status = table::Entry::NotANumber;
    else if (*typed * 10 < tenths->minimum() - 1e-9 || *typed * 10 > tenths->maximum() + 1e-9)
        r.status = table::Entry::OutOfRange;
    // Untouched, the text (and so the value read) stays as shown.
    if (!r.ok() || !apply || edit->text() == shownText) return r;
    const QSignalBlocker quiet(hidden);
    tenths->setPosition(store::Clamped(*typed * 10 + 1e-9));
    edit->setText(table::value_format::EditText(*typed, 1));
    return r;
}

std::optional<bool> PlaceholderEvent(QObject* watched, QEvent* e, QList<QLineEdit*> edits, bool inSet) {
    if (inSet) return std::nullopt;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || !edits.contains(edit) || edit->text() != store::MsgNoMatch) return std::nullopt;
    if (e->type() == QEvent::FocusOut) return false;
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return std::nullopt;
}

}  // namespace settings
