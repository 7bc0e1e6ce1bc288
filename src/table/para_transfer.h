#pragma once
// The link side under the parameter I/O object and the value routines: the one
// transaction the program registers at start, and the raw value as the wire
// carries it. Below both, so neither needs the other (nor the table window) for it.
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "link/session.h"

namespace table {

// The single transaction of the link, as these routines need it. The communication
// setup form, which lives above this layer, registers it at start; without it every
// online transaction fails.
using ParameterTransfer = std::function<quint32(int index, const QString& valueText, bool& commError,
                                                const QString& command)>;
void SetParameterTransfer(ParameterTransfer transfer);

// One transaction through the registered transfer; CommError is set when it failed
// (also when none is registered), ValueSpan tells the value's span. The reply's
// value, 0 after a failure.
quint32 TransferParameter(int index, const QString& valueText, const QString& command);

// The run's side of the link (see qlink::LinkSession::fate and closeRun),
// registered with the transfer; without it every value counts as it comes.
struct RunLink {
    std::function<qlink::SpanFate(quint64 span)> fate;
    std::function<qlink::SpanFate()> close;
};
void SetRunLink(RunLink link);
// The run's side of a session.
RunLink RunLinkOf(qlink::LinkSession& session);

// Reads rows online as one run: a value counts only once the run's closing proof
// has come after it; a withdrawn value is read again (a row read too often so
// is given up). `read` does one row's read with whatever it tells the person,
// and says whether the value came; it may stop the run.
class ReadRun {
public:
    // The registered run link, or a session's own.
    ReadRun();
    explicit ReadRun(RunLink link) : link_(std::move(link)) {}
    // The value of `index` came by the last transfer: provisional.
    void taken(int index);
    // The rows to read again now, each once; empty when none.
    std::vector<int> again();
    // Ends the run: the closing proof. Rows to read again come back (read them
    // and close again); empty once every value left counts or the line cannot
    // prove (those rows are then given up).
    std::vector<int> close();
    // The rows whose values do not count yet are given up (a run that ends
    // without its closing proof: stopped, or its line lost).
    void giveUpRest();
    // The rows whose values did not count: read too often, or left when the run
    // closed without a proof. Each once.
    std::vector<int> takeGivenUp();
    // The whole run where no box can stop it: `read` reads a row once (calling
    // taken when its value came), rows withdrawn are read again, the run closes.
    // The rows given up come back.
    std::vector<int> readAll(const std::vector<int>& rows, const std::function<void(int)>& read);

private:
    RunLink link_;
    qlink::RunLedger ledger_;
    std::map<int, int> reads_;
    std::vector<int> givenUp_;
    std::vector<int> admit(std::vector<int> rows);
};

// A raw value as the store and the wire carry it: the nearest integer (halves away
// from zero), written in full.
QString RawText(double raw);

// The box text of a write refused before sending (qlink::ValueRefused): the
// value does not fit what the protocol carries; the parameter named by its
// title (its communication number when it has none).
QString RefusedValueText(int index);

// The reply of a transaction taken by the parameter's width and sign: Byte "4" 32
// bits, else the low 16 bits; signed when LValue is negative.
double ReplyToRaw(quint32 reply, int index);

}  // namespace table
