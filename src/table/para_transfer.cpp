/*
 * Carries single transactions to the registered callable and keeps the books of a run of online
 * reads, so that values the line withdraws are fetched again. A run notes an arrived value under
 * the span its transfer left in qlink::ValueSpan, asks the link for the fate of the noted spans,
 * and hands withdrawn rows back for another read. Closing is repeated until no row comes back. The
 * remaining functions turn replies into raw numbers and raw numbers into text.
 */
#include "table/para_transfer.h"

#include <cmath>
#include <utility>

#include "link/link_state.h"
#include "store/para_store.h"

namespace table {

namespace {
ParameterTransfer g_transfer;
RunLink g_runLink;
// A row whose value the line withdrew this often is given up.
constexpr int kMostReads = 4;
}  // namespace

void SetParameterTransfer(ParameterTransfer transfer) { g_transfer = std::move(transfer); }
void SetRunLink(RunLink link) { g_runLink = std::move(link); }

RunLink RunLinkOf(qlink::LinkSession& session) {
    return {[&session](quint64 span) { return session.fate(span); }, [&session] { return session.closeRun(); }};
}

ReadRun::ReadRun() : link_(g_runLink) {}

// Has to run before the next transfer: TransferParameter resets ValueSpan, and the value would be
// noted under the wrong span.
void ReadRun::taken(int index) {
    ++reads_[index];
    ledger_.taken(index, qlink::ValueSpan);
}

// The count is of values that arrived: a row withdrawn after its third value is read again, after
// its fourth it goes to givenUp_.
std::vector<int> ReadRun::admit(std::vector<int> rows) {
    std::vector<int> again;
    for (int row : rows) (reads_[row] >= kMostReads ? givenUp_ : again).push_back(row);
    return again;
}

std::vector<int> ReadRun::again() {
    if (!link_.fate) return {};
    return admit(ledger_.takeWithdrawn(link_.fate));
}

std::vector<int> ReadRun::close() {
    if (!link_.fate || !link_.close) return {};
    link_.close();
    // Asked after the closing, so that the fates can reflect its proof.
    std::vector<int> rows = admit(ledger_.takeWithdrawn(link_.fate));
    if (rows.empty()) {
        // No proof came: nothing left counts.
        for (int row : ledger_.takeUncounted(link_.fate)) givenUp_.push_back(row);
    }
    return rows;
}

void ReadRun::giveUpRest() {
    if (!link_.fate) return;
    for (int row : ledger_.takeUncounted(link_.fate)) givenUp_.push_back(row);
}

std::vector<int> ReadRun::readAll(const std::vector<int>& rows, const std::function<void(int)>& read) {
    const auto readAgain = [&](std::vector<int> again) {
        for (; !again.empty(); again = this->again())
            for (int row : again) read(row);
    };
    for (int row : rows) {
        read(row);
        readAgain(again());
    }
    for (std::vector<int> again = close(); !again.empty(); again = close()) readAgain(again);
    return takeGivenUp();
}

std::vector<int> ReadRun::takeGivenUp() { return std::exchange(givenUp_, {}); }

quint32 TransferParameter(int index, const QString& valueText, const QString& command) {
    qlink::ValueRefused = false;
    qlink::ValueSpan = qlink::kSelfProved;
    if (!g_transfer) {
        qlink::CommError = true;
        return 0;
    }
    return g_transfer(index, valueText, qlink::CommError, command);
}

QString RawText(double raw) {
    if (!std::isfinite(raw)) return QStringLiteral("0");
    const double r = std::round(raw);  // halves away from zero
    // Keeps the cast below inside the 64-bit range of about 9.22e18. Through that cast -0.4,
    // rounded to minus zero, gives "0".
    if (r >= 9.2e18 || r <= -9.2e18) return QString::number(r, 'f', 0);
    return QString::number(static_cast<qint64>(r));
}

QString RefusedValueText(int index) {
    const QString title = store::TheStore->title(index);
    const QString name = title.isEmpty() ? store::TheStore->paraCell(store::PD_ComNo, index) : title;
    return store::Msg(104) + QLatin1Char('\n') + store::Msg(81) + QLatin1Char(' ') + name;
}

double ReplyToRaw(quint32 reply, int index) {
    const bool wide = store::TheStore->isWide(index);
    const bool isSigned = store::TheStore->isSigned(index);
    if (wide) return isSigned ? double(qint32(reply)) : double(reply);
    // A narrow reply of 0xFFFF gives -1 when signed and 65535 when not; the upper 16 bits are
    // ignored.
    const quint16 low = quint16(reply & 0xFFFFu);
    return isSigned ? double(qint16(low)) : double(low);
}

}  // namespace table
