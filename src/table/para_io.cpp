#include "table/para_io.h"

#include <QLocale>
#include <QWidget>
#include <cmath>

#include "table/data_form.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"
#include "table/value_format.h"

using namespace store;

namespace table {

namespace {

bool isIndex(int index) { return Parameters && index >= 0 && index <= LastIndex; }

// A limit cell of the store as a number; a limit that names another parameter
// takes that parameter's current value (LIndex "-1": minus it).
std::optional<double> limit(int index, bool high) {
    const QString rule = ParaCell(high ? PD_HIndex : PD_LIndex, index).trimmed();
    QString text = ValueCell(high ? UP_HValue : UP_LValue, index);
    if (rule != QLatin1String("0") && !rule.isEmpty()) {
        const int ref = FindParaIndex(ParaCell(high ? PD_High : PD_Low, index));
        if (ref >= 0) {
            text = ValueCell(UP_Value, ref);
            if (!high && rule == QLatin1String("-1")) text = "-" + text;
            if (text.startsWith(QLatin1String("--"))) text = text.mid(2);
        }
    }
    return value_format::ParseNumber(text, QLatin1Char('.'));
}

}  // namespace

ParaIO& Io() {
    static ParaIO io;
    return io;
}

std::optional<double> TypedNumber(const QString& text) { return value_format::ParseNumber(text); }

bool ParaIO::LinkOnline() const { return link_.openAndCheck && link_.openAndCheck(); }

void ParaIO::CheckTypeForm() const {
    if (link_.typeCheckWanted && link_.typeCheckWanted() && link_.checkTypeForm) link_.checkTypeForm();
}

double ParaIO::Mul(int index) const {
    if (!isIndex(index)) return 1;
    const std::optional<double> m = value_format::ParseNumber(ParaCell(PD_Mul, index), QLatin1Char('.'));
    return m && *m != 0 ? *m : 1;
}

std::optional<double> ParaIO::HighLimit(int index) const {
    return isIndex(index) ? limit(index, true) : std::nullopt;
}

std::optional<double> ParaIO::LowLimit(int index) const {
    return isIndex(index) ? limit(index, false) : std::nullopt;
}

double ParaIO::Read(bool online, int index) const { return ReadParaValue(online, index); }

void ParaIO::Write(bool online, int index, const QString& command, double raw) const {
    WriteParaValue(online, index, command, raw);
}

void ParaIO::WithHiddenAccess(bool online, const std::function<void()>& reads) const {
    const int fb91 = online ? FindParaIndex(QStringLiteral("FB91")) : -1;
    if (fb91 < 0) {
        reads();
        return;
    }
    const QString code = link_.accessCode ? link_.accessCode() : QString();
    // Locks again on every way out of the reads.
    struct Lock {
        int index;
        ~Lock() { TransferParameter(index, QStringLiteral("0"), QStringLiteral("P")); }
    } lock{fb91};
    TransferParameter(fb91, code, QStringLiteral("P"));
    reads();
}

EntryResult ParaIO::CheckEntry(const QString& text, int index, double scale, double factor) const {
    const std::optional<double> typed = TypedNumber(text);
    if (!typed) return {Entry::NotANumber, 0};
    if (!isIndex(index)) return {Entry::OutOfRange, *typed};
    const double raw = std::round(*typed * scale * factor);
    const std::optional<double> high = HighLimit(index), low = LowLimit(index);
    // Limits that are no numbers leave nothing to accept against.
    if (!high || !low) return {Entry::OutOfRange, *typed};
    if (raw > *high || raw < *low) return {Entry::OutOfRange, *typed};
    return {Entry::Accepted, scale != 0 ? raw / scale : raw};
}

EntryResult ParaIO::CheckRange(const QString& text, double low, double high) const {
    const std::optional<double> typed = TypedNumber(text);
    if (!typed) return {Entry::NotANumber, 0};
    if (*typed < low || *typed > high) return {Entry::OutOfRange, *typed};
    return {Entry::Accepted, *typed};
}

void ParaIO::Report(const EntryResult& r, QWidget* focus, ui::MsgIcon notANumberIcon,
                    ui::MsgIcon outOfRangeIcon) const {
    if (r.ok()) {
        InputErrorFlag = false;
        return;
    }
    if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus();
    const bool nan = r.status == Entry::NotANumber;
    ui::messageBox(Msg(nan ? 10 : 4), MsgCaption, nan ? notANumberIcon : outOfRangeIcon, ui::MsgButtons::Ok);
    InputErrorFlag = true;
    SetDoneFlag = false;
}

void ParaIO::RefreshTable() const {
    if (!Parameter) return;
    ChgDispSaved = Parameter->PopChgDisp->isChecked();
    Parameter->ResetTable();
    if (ChgDispSaved) Parameter->PopChgDispClick();
}

}  // namespace table
