#include "table/value_routines.h"

#include <QLineEdit>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

#include "link/link_state.h"
#include "table/data_form.h"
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

bool isIndex(int index) { return Parameters && index >= 0 && index <= LastIndex; }

void setValueCell(int col, int index, const QString& text) { Parameters->Store->setValue(col, index + 1, text); }

double storedValue(int index) {
    const std::optional<double> v = value_format::ParseNumber(ValueCell(UP_Value, index), QLatin1Char('.'));
    return v ? *v : value_format::LeadingInteger(ValueCell(UP_Value, index));
}

quint32 transfer(int index, const QString& valueText, const QString& command) {
    if (!g_transfer) {
        CommError = true;
        return 0;
    }
    return g_transfer(index, valueText, CommError, command);
}

QString fixed(double v, int decimals) {
    return QLocale::system().toString(v, 'f', std::max(decimals, 0)).remove(QLocale::system().groupSeparator());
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
    const bool wide = ParaCell(PD_Byte, index).trimmed() == QLatin1String("4");
    const bool isSigned = value_format::LeadingInteger(ValueCell(UP_LValue, index)) < 0;
    if (wide) return isSigned ? double(qint32(reply)) : double(reply);
    const quint16 low = quint16(reply & 0xFFFFu);
    return isSigned ? double(qint16(low)) : double(low);
}

double ReadParaValue(bool online, int index) {
    if (!isIndex(index)) return 0;
    if (!online) return storedValue(index);
    const quint32 reply = transfer(index, QString(), QStringLiteral("R"));
    if (CommError) return storedValue(index);
    const double raw = ReplyToRaw(reply, index);
    setValueCell(UP_Value, index, RawText(raw));
    return raw;
}

void WriteParaValue(bool online, int index, const QString& command, double raw) {
    if (!isIndex(index)) return;
    const double low = value_format::LeadingInteger(ValueCell(UP_LValue, index));
    if (low > raw) raw = low;
    if (!online) {
        setValueCell(UP_Value, index, RawText(raw));
        return;
    }
    const quint32 echo = transfer(index, RawText(raw), command);
    setValueCell(UP_WriteIndex, index, "0");
    double keep = 0;
    if (CommError) {
        ui::messageBox(Msg(8) + "\n" + Msg(40) + " " + ParaCell(PD_FTitle, index), MsgCaption, ui::MsgIcon::Error,
                       ui::MsgButtons::Ok);
        keep = storedValue(index);
        setValueCell(UP_WriteIndex, index, "1");
        setValueCell(UP_CommErrIndex, index, "1");
    } else {
        setValueCell(UP_CommErrIndex, index, "0");
        keep = ReplyToRaw(echo, index);
    }
    setValueCell(UP_Value, index, RawText(keep));
}

double CheckEditUpDown(QLineEdit* edit, ui::UpDown* upDown, int decimals, double scale, int index) {
    const EntryResult r = Io().CheckEntry(edit->text(), index, scale);
    if (!judge(r, edit)) return r.value;
    if (upDown) upDown->setPosition(static_cast<int>(std::trunc(r.value)));
    edit->setText(fixed(r.value, decimals));
    return r.value;
}

double CheckEditRange(QLineEdit* edit, ui::UpDown* upDown, int decimals) {
    const double low = upDown ? upDown->minimum() : std::numeric_limits<int>::min();
    const double high = upDown ? upDown->maximum() : std::numeric_limits<int>::max();
    const EntryResult r = Io().CheckRange(edit->text(), low, high);
    if (!judge(r, edit)) return r.value;
    if (upDown) upDown->setPosition(static_cast<int>(std::trunc(r.value)));
    edit->setText(fixed(r.value, decimals));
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
