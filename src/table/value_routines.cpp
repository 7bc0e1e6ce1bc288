#include "table/value_routines.h"

#include <QLineEdit>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

#include "link/link_state.h"
#include "table/data_form.h"
#include "store/cell_number.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "table/parameter_table.h"
#include "table/value_format.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

using namespace qlink;
using namespace store;

namespace table {

namespace {

ParameterTransfer g_transfer;

quint32 transfer(int index, const QString& valueText, const QString& command) {
    if (!g_transfer) {
        CommError = true;
        return 0;
    }
    return g_transfer(index, valueText, CommError, command);
}

// The shared validators show a value that is not a number with the error icon and
// one outside the limits with the warning icon.
bool judge(const EntryResult& r, QLineEdit* edit) {
    Io().Report(r, edit, ui::MsgIcon::Error, ui::MsgIcon::Warning);
    return r.ok();
}

}  // namespace

void SetParameterTransfer(ParameterTransfer transfer) { g_transfer = std::move(transfer); }

quint32 TransferParameter(int index, const QString& valueText, const QString& command) {
    return transfer(index, valueText, command);
}

QString RawText(double raw) {
    if (!std::isfinite(raw)) return QStringLiteral("0");
    const double r = std::round(raw);  // halves away from zero
    if (r >= 9.2e18 || r <= -9.2e18) return QString::number(r, 'f', 0);
    return QString::number(static_cast<qint64>(r));
}

double ReplyToRaw(quint32 reply, int index) {
    const bool wide = TheStore->isWide(index);
    const bool isSigned = TheStore->isSigned(index);
    if (wide) return isSigned ? double(qint32(reply)) : double(reply);
    const quint16 low = quint16(reply & 0xFFFFu);
    return isSigned ? double(qint16(low)) : double(low);
}

double ReadParaValue(bool online, int index) { return Io().Read(online, index); }

void WriteParaValue(bool online, int index, const QString& command, double raw) {
    Io().Write(online, index, command, raw);
}

double CheckEditUpDown(QLineEdit* edit, ui::UpDown* upDown, int decimals, double scale, int index) {
    const EntryResult r = Io().CheckEntry(edit->text(), index, scale);
    if (!judge(r, edit)) return r.value;
    // Held to the parameter's limits, which may lie far beyond an int.
    if (upDown) upDown->setPosition(store::Clamped(r.value));
    edit->setText(value_format::EditText(r.value, decimals));
    return r.value;
}

double CheckEditRange(QLineEdit* edit, ui::UpDown* upDown, int decimals) {
    const double low = upDown ? upDown->minimum() : std::numeric_limits<int>::min();
    const double high = upDown ? upDown->maximum() : std::numeric_limits<int>::max();
    const EntryResult r = Io().CheckRange(edit->text(), low, high);
    if (!judge(r, edit)) return r.value;
    if (upDown) upDown->setPosition(static_cast<int>(std::trunc(r.value)));
    edit->setText(value_format::EditText(r.value, decimals));
    return r.value;
}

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
