/*
 * Passes the dialogs' reads, writes and entry checks on to the object returned by Io(). Each
 * validator takes the edit's text, lets Io() check it and hands the result to judge, which reports
 * it. The two variants with an up-down control then move the control and rewrite the edit, but
 * only after a good result; the others leave the text alone.
 */
#include "table/value_routines.h"

#include <QLineEdit>
#include <cmath>
#include <limits>
#include <optional>

#include "store/cell_number.h"
#include "table/para_io.h"
#include "table/value_format.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

namespace table {

namespace {

// The shared validators show a value that is not a number with the error icon and
// one outside the limits with the warning icon.
bool judge(const EntryResult& r, QLineEdit* edit) {
    // Report gets every result, good ones included, with both icons supplied; only afterwards does
    // the caller learn whether to go on.
    Io().Report(r, edit, ui::MsgIcon::Error, ui::MsgIcon::Warning);
    return r.ok();
}

}  // namespace

double ReadParaValue(bool online, int index) { return Io().Read(online, index); }

void WriteParaValue(bool online, int index, const QString& command, double raw) {
    Io().Write(online, index, command, raw);
}

// A rejected entry returns before the control or the edit is touched, so the typed text stays. The
// result is r.value itself and is not read back from the edit, whose text EditText may have
// rounded.
double CheckEditUpDown(QLineEdit* edit, ui::UpDown* upDown, int decimals, double scale, int index) {
    const EntryResult r = Io().CheckEntry(edit->text(), index, scale);
    if (!judge(r, edit)) return r.value;
    // Held to the parameter's limits, which may lie far beyond an int.
    if (upDown) upDown->setPosition(store::Clamped(r.value));
    edit->setText(value_format::EditText(r.value, decimals));
    return r.value;
}

double CheckEditRange(QLineEdit* edit, ui::UpDown* upDown, int decimals) {
    // The limits come from the control here, not from a parameter; without a control, the range of
    // an int applies.
    const double low = upDown ? upDown->minimum() : std::numeric_limits<int>::min();
    const double high = upDown ? upDown->maximum() : std::numeric_limits<int>::max();
    const EntryResult r = Io().CheckRange(edit->text(), low, high);
    if (!judge(r, edit)) return r.value;
    // The position drops the fraction towards zero, 2.7 to 2 and -2.7 to -2, while the edit and
    // the result keep it. The range check has to come first, as the cast needs a value that fits
    // an int.
    if (upDown) upDown->setPosition(static_cast<int>(std::trunc(r.value)));
    edit->setText(value_format::EditText(r.value, decimals));
    return r.value;
}

// The return value does not tell success from failure, because r.value is returned either way;
// callers have to look at InputErrorFlag.
double CheckEdit(QLineEdit* edit, int index, double scale) {
    const EntryResult r = Io().CheckEntry(edit->text(), index, scale);
    judge(r, edit);
    return r.value;
}

double CheckEditTimes5(QLineEdit* edit, int index, double scale) {
    const EntryResult r = Io().CheckEntry(edit->text(), index, scale, 5);
    judge(r, edit);
    return r.value;
}

double CheckEditTimes10(QLineEdit* edit, int index, double scale) {
    const EntryResult r = Io().CheckEntry(edit->text(), index, scale, 10);
    judge(r, edit);
    return r.value;
}

}  // namespace table
