/*
 * Carries raw parameter values between the setting dialogs, the store and the inverter, and judges
 * typed entries against limits. Offline, reads and writes touch TheStore only; online they go
 * through TransferParameter, whose outcome stands in the globals CommError and ValueRefused and
 * must be read before the next transfer. A value the inverter gave or echoed is stored and its
 * marks for export and unsaved edits are lifted, while a failure keeps the old value. The table
 * and the dialogs hook in through registered callbacks, which may be empty.
 */
#include "table/para_io.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "link/link_state.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "table/para_transfer.h"
#include "table/value_format.h"
#include "ui/language.h"

using namespace qlink;
using namespace store;

namespace table {

namespace {

// False as well while no store exists, so code past this test may dereference TheStore. LastIndex
// itself is a valid index.
bool isIndex(int index) { return TheStore && index >= 0 && index <= LastIndex; }

}  // namespace

namespace {
// Not owned: whoever sets it keeps it alive until SetIo is called with nullptr.
ParaIO* g_testIo = nullptr;
std::function<void()> g_tableRefresh;
std::function<void(int, double)> g_writeNotice;
}  // namespace

// The choice is made at each call, so a reference kept across SetIo still names the earlier
// object.
ParaIO& Io() {
    static ParaIO io;
    return g_testIo ? *g_testIo : io;
}

void SetIo(ParaIO* io) { g_testIo = io; }

int ParaIO::Find(const QString& comNo) const { return FindParaIndex(comNo); }

// The first character decides: a number such as 0000 passes, FB91 does not.
bool ParaIO::IsUserParameter(int index) const {
    return Parameters && isIndex(index) && ParaCell(PD_ComNo, index).startsWith(QLatin1Char('0'));
}

bool ParaIO::LinkOnline() const { return link_.openAndCheck && link_.openAndCheck(); }

void ParaIO::CheckTypeForm() const {
    if (link_.typeCheckWanted && link_.typeCheckWanted() && link_.checkTypeForm) link_.checkTypeForm();
}

double ParaIO::Mul(int index) const { return isIndex(index) ? TheStore->mul(index) : 1; }

std::optional<double> ParaIO::HighLimit(int index) const {
    return isIndex(index) ? TheStore->highLimitIfNumber(index) : std::nullopt;
}

std::optional<double> ParaIO::LowLimit(int index) const {
    return isIndex(index) ? TheStore->lowLimitIfNumber(index) : std::nullopt;
}

double ParaIO::Read(bool online, int index) const {
    if (!isIndex(index)) return 0;
    if (!online) return TheStore->rawValue(index);
    const quint32 reply = TransferParameter(index, QString(), QStringLiteral("R"));
    // Noted before the failure return, so that a failed read is marked as unread and a successful
    // one lifts the mark.
    noteRead(index, CommError);
    // A failed read keeps the stored value and shows nothing.
    if (CommError) return TheStore->rawValue(index);
    return storeRead(index, ReplyToRaw(reply, index));
}

double ParaIO::storeRead(int index, double raw) const {
    const ParaStore::Batch batch(*TheStore, ParaStore::Values);
    TheStore->setRawValue(index, raw);
    // The store holds the inverter's value now: nothing of it waits for an export.
    TheStore->setFlag(UP_WriteIndex, index, false);
    // Goes with the cleared write mark: if only one were lifted, the table and the question about
    // unsaved edits would disagree.
    UnsavedEdits.taken(index);
    return raw;
}

std::map<int, std::optional<double>> ParaIO::ReadAnsweredAll(bool online, const QList<int>& indexes) const {
    std::map<int, std::optional<double>> out;
    if (!online) {
        for (int index : indexes) out[index] = ReadAnswered(false, index);
        return out;
    }
    ReadRun run;
    const auto read = [&](int index) {
        // Emptied at the start of each attempt, so that a repeated read that fails cannot leave
        // the earlier attempt's value behind.
        out[index].reset();
        if (!isIndex(index)) {
            out[index] = 0;  // as Read gives it
            return;
        }
        const quint32 reply = TransferParameter(index, QString(), QStringLiteral("R"));
        if (CommError) return;
        out[index] = ReplyToRaw(reply, index);
        run.taken(index);
    };
    // The indexes readAll hands back are those without a proved value; what the attempts left for
    // them is dropped.
    for (int index : run.readAll({indexes.begin(), indexes.end()}, read)) out[index].reset();
    // In the order asked, as one read after the other would have noted them.
    for (int index : indexes) {
        if (!isIndex(index)) continue;
        noteRead(index, !out[index]);
        // The store is changed only here, after the run has ended, so a withdrawn value never gets
        // into it.
        if (out[index]) storeRead(index, *out[index]);
    }
    return out;
}

// A success lifts the unread mark but leaves failedReads_ alone: a parameter that failed and was
// then read is still reported once by TakeFailedReads.
void ParaIO::noteRead(int index, bool failed) const {
    if (!failed) {
        unread_.remove(index);
        return;
    }
    unread_.insert(index);
    if (!failedReads_.contains(index)) failedReads_ << index;
}

// Only the list is emptied; unread_ stays, so IsUnread still holds for the parameters handed over.
QList<int> ParaIO::TakeFailedReads() const { return std::exchange(failedReads_, {}); }

std::optional<double> ParaIO::ReadAnswered(bool online, int index) const {
    // Cleared first: a read that never reached the line leaves nothing behind.
    CommError = false;
    // After a failure Read gives the stored value, which looks like an answer; only CommError
    // tells the two apart.
    const double raw = Read(online, index);
    if (online && CommError) return std::nullopt;
    return raw;
}

void ParaIO::Write(bool online, int index, const QString& command, double raw) const {
    if (!isIndex(index)) return;
    // With a low limit of 10, a raw 7 goes on as 10. A limit that is no number raises nothing.
    if (const std::optional<double> low = LowLimit(index); low && raw < *low) raw = *low;
    // Compared as whole raw numbers after the raise to the low limit: 500.2 against a stored 500
    // counts as the same, and neither a transfer nor a notice follows.
    if (keepUnread_ && IsUnread(index) && std::llround(raw) == std::llround(TheStore->rawValue(index))) return;
    if (!online) {
        // Kept in the table only: marked, as an entry typed into the table is, so
        // that the table shows it unwritten and an export sends it.
        const std::optional<double> old = TheStore->valueNumber(UP_Value, index);
        const ParaStore::Batch batch(*TheStore, ParaStore::Values);
        // The old value has to be fetched before setRawValue replaces it. One that is no number
        // counts as changed; one equal after rounding adds no mark.
        if (!old || std::llround(*old) != std::llround(raw)) {
            TheStore->setFlag(UP_WriteIndex, index, true);
            UnsavedEdits.edited(index);
        }
        TheStore->setRawValue(index, raw);
        if (g_writeNotice) g_writeNotice(index, TheStore->rawValue(index));
        return;
    }
    const quint32 echo = TransferParameter(index, RawText(raw), command);
    // ValueRefused is a kind of CommError and is tested first, because the general failure below
    // marks the parameter for export and as a communication error.
    if (CommError && ValueRefused) {
        // Nothing was sent: the parameter keeps its value and its marks.
        ReportFailedTransfer(index);
        return;
    }
    const ParaStore::Batch batch(*TheStore, ParaStore::Values);
    TheStore->setFlag(UP_WriteIndex, index, false);
    if (CommError) {
        ReportFailedTransfer(index);
        // The old value stays; the parameter is marked for the next export.
        TheStore->setFlag(UP_WriteIndex, index, true);
        TheStore->setFlag(UP_CommErrIndex, index, true);
        return;
    }
    TheStore->setFlag(UP_CommErrIndex, index, false);
    // The echo is stored, not the number sent, so the table shows what the inverter answered.
    TheStore->setRawValue(index, ReplyToRaw(echo, index));
    // The inverter holds the value written (its echo) now.
    unread_.remove(index);
    UnsavedEdits.taken(index);
    if (g_writeNotice) g_writeNotice(index, TheStore->rawValue(index));
}

// Relies on ValueRefused as the last transfer left it, so call it before any other transfer
// starts.
void ParaIO::ReportFailedTransfer(int index) const {
    if (ValueRefused) {
        ui::messageBox(RefusedValueText(index), MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
        return;
    }
    ui::messageBox(Msg(8) + "\n" + Msg(40) + " " + TheStore->title(index), MsgCaption, ui::MsgIcon::Error,
                   ui::MsgButtons::Ok);
}

// An invalid index gives false without a box, even with `report` on.
bool ParaIO::WriteLive(int index, double raw, const QString& command, bool report) const {
    if (!isIndex(index)) return false;
    TransferParameter(index, RawText(raw), command);
    if (CommError) {
        if (report) ReportFailedTransfer(index);
        return false;
    }
    return true;
}

// A failure here is not noted, so neither IsUnread nor TakeFailedReads learns of it.
std::optional<double> ParaIO::ReadLive(int index) const {
    if (!isIndex(index)) return std::nullopt;
    const quint32 reply = TransferParameter(index, QString(), QStringLiteral("R"));
    if (CommError) return std::nullopt;
    return ReplyToRaw(reply, index);
}

std::optional<double> ParaIO::PollLive(bool online, int index) const {
    if (!isIndex(index)) return std::nullopt;
    if (!online) return TheStore->rawValue(index);
    const std::optional<double> raw = ReadLive(index);
    // Only the value is stored: unlike Read, a poll leaves the write mark, the unread mark and the
    // unsaved edits as they are.
    if (raw) TheStore->setRawValue(index, *raw);
    return raw;
}

void ParaIO::MarkCommError(int index, bool failed) const {
    if (isIndex(index)) TheStore->setFlag(UP_CommErrIndex, index, failed);
}

void ParaIO::WithHiddenAccess(bool online, const std::function<void()>& reads) const {
    const int fb91 = online ? FindParaIndex(QStringLiteral("FB91")) : -1;
    // Offline, or where the loaded definitions have no FB91, the reads run without any access
    // write.
    if (fb91 < 0) {
        reads();
        return;
    }
    const QString code = link_.accessCode ? link_.accessCode() : QString();
    // Locks again on every way out of the reads.
    struct Lock {
        int index;
        // This is the last transfer, so afterwards CommError speaks of this write; `reads` must
        // keep its own outcomes.
        ~Lock() { TransferParameter(index, QStringLiteral("0"), QStringLiteral("P")); }
    } lock{fb91};
    // Sent once `lock` exists, so the closing write follows even if this one fails. Its result is
    // not tested: the reads run either way.
    TransferParameter(fb91, code, QStringLiteral("P"));
    reads();
}

EntryResult ParaIO::CheckEntry(const QString& text, int index, double scale, double factor) const {
    const std::optional<double> typed = EnteredNumber(text);
    if (!typed) return {Entry::NotANumber, 0};
    if (!isIndex(index)) return {Entry::OutOfRange, *typed};
    // The number typed is checked, not the raw value it would round to.
    const double raw = EntryRaw(*typed, scale * factor);
    // With scale 100 and a high limit of 8000, 80.004 gives 8000.4 and is refused, though it would
    // round to 8000.
    if (!WithinLimits(index, raw)) return {Entry::OutOfRange, *typed};
    // 45.444 at scale 100 gives 4544.4, rounded to 4544 and returned as 45.44. A scale of 0 skips
    // the division.
    return {Entry::Accepted, scale != 0 ? std::round(raw) / scale : std::round(raw)};
}

// With a low limit of 10 and no numeric high limit, a held 12 passes and a held 9 fails; without
// `held` both fail.
bool ParaIO::WithinLimits(int index, double raw, bool held) const {
    if (!isIndex(index)) return held;
    const std::optional<double> high = HighLimit(index), low = LowLimit(index);
    // Limits that are no numbers leave nothing to accept an entry against.
    if (!high || !low) return held && (!high || raw <= *high) && (!low || raw >= *low);
    return raw <= *high && raw >= *low;
}

std::optional<double> TakenEntry(double typed, int decimals, double perUnit,
                                 const std::function<bool(double)>& within) {
    // An entry past a limit is refused as typed, however little past it.
    if (!within(typed)) return std::nullopt;
    // With 100 raw units per display unit, 12.346 becomes 12.35; with 0 the number stays as it is.
    const auto atStep = [perUnit](double v) { return perUnit > 0 ? std::round(v * perUnit) / perUnit : v; };
    if (decimals >= 0) {
        // Rounded by way of the text the edit would show, so the value tested is the one on the
        // screen.
        const double shown = store::ParseNumber(value_format::FixedText(typed, decimals)).value_or(typed);
        if (within(atStep(shown))) return atStep(shown);
    }
    // With a limit of 50.57, one decimal and 100 raw units per display unit, 50.57 shows as 50.6
    // and fails above; here it is taken as 50.57.
    if (within(atStep(typed))) return atStep(typed);
    return std::nullopt;
}

double EntryRaw(double v, double perUnit) {
    const double raw = perUnit > 0 ? v * perUnit : v;
    const double whole = std::round(raw);
    // The tolerance grows with the value: near 4544 it is about 0.0000045, so multiplication noise
    // is dropped while 4544.4 stays between steps.
    return std::abs(raw - whole) <= 1e-9 * std::max(1.0, std::abs(raw)) ? whole : raw;
}

// For 12.5 from 0, no decimals miss the value and one shows it, giving 1. Six is returned
// untested, and a larger `atLeast` comes back unchanged.
int DecimalsShowing(double v, int atLeast) {
    int n = std::max(atLeast, 0);
    for (; n < 6; ++n) {
        const std::optional<double> shown = store::ParseNumber(value_format::FixedText(v, n));
        if (shown && std::abs(*shown - v) <= 1e-9 * std::max(1.0, std::abs(v))) break;
    }
    return n;
}

EntryResult ParaIO::CheckRange(const QString& text, double low, double high) const {
    const std::optional<double> typed = EnteredNumber(text);
    if (!typed) return {Entry::NotANumber, 0};
    // Both ends belong to the range.
    if (*typed < low || *typed > high) return {Entry::OutOfRange, *typed};
    return {Entry::Accepted, *typed};
}

void ParaIO::Report(const EntryResult& r, QWidget* focus, ui::MsgIcon notANumberIcon,
                    ui::MsgIcon outOfRangeIcon) const {
    if (r.ok()) {
        // SetDoneFlag is left alone here; only a rejected entry clears it.
        InputErrorFlag = false;
        return;
    }
    // The entry in sight with the focus, before the box and after it.
    const bool nan = r.status == Entry::NotANumber;
    ui::fieldBox(focus, Msg(nan ? 10 : 4), MsgCaption, nan ? notANumberIcon : outOfRangeIcon, ui::MsgButtons::Ok);
    InputErrorFlag = true;
    SetDoneFlag = false;
}

void SetTableRefresh(std::function<void()> refresh) { g_tableRefresh = std::move(refresh); }

void SetWriteNotice(std::function<void(int, double)> notice) { g_writeNotice = std::move(notice); }

void ParaIO::RefreshTable() const {
    if (!g_tableRefresh) return;
    // The table's reset clears the marks of values not yet written; a refresh
    // writes nothing to the inverter, so they stay.
    QList<int> unwritten;
    // The bound on i + 1 ends the scan early when there are fewer value rows: with 5 rows the last
    // index looked at is 3.
    if (TheStore)
        for (int i = 0; i <= LastIndex && i + 1 < TheStore->valueRows(); ++i)
            if (TheStore->flag(UP_WriteIndex, i)) unwritten << i;
    g_tableRefresh();
    // The store is tested again because the callback has run in between.
    if (unwritten.isEmpty() || !TheStore) return;
    const ParaStore::Batch batch(*TheStore, ParaStore::Values);
    for (int i : unwritten) TheStore->setFlag(UP_WriteIndex, i, true);
}

QString LinkHint() {
    const ui::LanguageSection main(LangFile, "Main");
    // The ampersands mark shortcut keys in menu texts and would show up as characters in a box.
    const QString menu = main.text("Menu1", "Files").remove(QLatin1Char('&')) + " > " +
                         main.text("Menu18", "RS-232C Setup").remove(QLatin1Char('&'));
    // Both texts go into one arg call, so a percent sign with a digit in the first is not taken
    // for a place to fill.
    return ui::LanguageSection(LangFile, "LinkLost")
        .text("Hint", "When the inverter is ready again, click \"%1\" (the round button at the left of the tool "
                      "bar) or give the command again: the line is opened anew. %2 shows its settings.")
        .arg(main.text("ToolB1", "Communication Check"), menu);
}

QString WithLinkHint(const QString& message) { return message + "\n\n" + LinkHint(); }

}  // namespace table
