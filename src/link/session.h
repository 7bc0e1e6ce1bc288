#pragma once
// The link session: the serial port and one configuration value (line settings,
// device, addressing, protocol, reply time-out, quiet time), and the single
// request/reply transaction run as named steps:
//     build -> send -> wait for a complete reply -> check -> parse
// Each protocol is one small backend of those steps. The session knows nothing of
// windows; the communication setup form fills its configuration.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "link/frames.h"
#include "link/serial_transport.h"

namespace qlink {

struct LinkConfig {
    QString device;                 // the system device the port opens
    LineSettings line;
    Protocol protocol = Protocol::Maker;
    Addressing addressing;
    int replyTimeoutMs = 200;       // from the request having left the line
    int quietTimeMs = 0;            // the rate table's quiet time after a MODBUS frame
};

// Silence kept after a MODBUS frame: the configured quiet time, never less than
// 3.5 characters at the line rate, nor less than 1.75 ms above 19200 baud.
qint64 ModbusQuietUs(const LinkConfig& config);

// One protocol's steps.
struct ProtocolBackend {
    const char* name;
    // The value text as the bits the request carries; false when it does not fit
    // (the request is refused before anything is sent).
    bool (*wireValue)(const QString& text, const ParamRef& p, bool signedParam, qint32& bits);
    // Silence is kept after each reply (MODBUS frame gap).
    bool keepsQuietTime;
    // The fewest bytes a whole reply has (an error reply may be shorter than the
    // answer expected).
    qint64 shortestReply;
    // The fewest bytes any whole reply has, to any request: fewer bytes after a
    // reply cannot be another one.
    qint64 fewestReplyBytes;
    bool (*build)(const ParamRef& p, qint32 bits, QChar command, const Addressing& a, bool signedParam,
                  Request& out);
    // How many bytes the whole reply has, as its first two bytes (`head`) tell:
    // an answer's length, or an error reply's, which is shorter.
    qint64 (*wholeLength)(const Request& req, const QByteArray& head);
    bool (*check)(const Request& req, const QByteArray& reply);
    quint32 (*parse)(const QByteArray& reply, const ParamRef& p, const Addressing& a, bool& error);
    // The value parsed (or a broadcast's value sent) as a value of the parameter's
    // width and sign.
    quint32 (*widen)(quint32 value, const ParamRef& p, bool signedParam);
};
const ProtocolBackend& BackendFor(Protocol protocol);

// A span is the stretch of a line between two signs of whether it was in step:
// values read in it count only once a proof ends it, and are withdrawn when a
// sign that the line was out of step (bytes while no reply was due, a reply
// where the learned trailer should be, a failure) ends it.
enum class SpanFate { Open, Counted, Withdrawn };
// The span of a value that counts at once: its reply named what it answers (a
// maker reply, a write's echo compared whole).
constexpr quint64 kSelfProved = 0;

struct TransferOutcome {
    bool ok = false;
    // The value the reply carries, at the parameter's width: a 2-byte value
    // zero-extended, a 4-byte one whole, also where only 16 bits travelled (MODBUS:
    // sign-extended for a signed parameter).
    quint32 value = 0;
    // The value to write does not fit what the protocol carries for the parameter:
    // nothing was sent.
    bool refused = false;
    // Nothing came within the reply time-out (a reply that came but did not answer
    // the request, or came cut short, is no time-out).
    bool timedOut = false;
    // A stop was asked for: the transaction was given up (or never begun).
    bool stopped = false;
    // The request could not be handed to the line, or the line failed while the
    // reply was awaited: the port is not open, or the device is gone (its far end
    // ended, it was unplugged). Nothing more goes through until it is opened anew.
    bool lineLost = false;
    // The line proved it was in step before this request: a proof went out, or
    // (a device silent to it) the line waited out a time-out as common masters do.
    bool proved = false;
    // The span the value was read in (see LinkSession::fate): a MODBUS read's
    // value is provisional until its span is counted.
    quint64 span = kSelfProved;
    Request request;    // as built (empty when the request could not be built)
};

// The rules of the line, each stated here once (the members below say how):
// 1. Which reply belongs to which request is proved, never guessed from time.
//    After any failure, after a sign that the line was out of step, and on a
//    line started afresh, no value is taken until the line has proved it is
//    in step. A proof is a reply no earlier request can have had: on MODBUS-RTU
//    the echo of a diagnostics request with data chosen afresh, or the device's
//    refusal of it. A maker reply names its parameter, and a MODBUS write's echo
//    (compared whole) its register and value: they prove themselves. An
//    exception names nothing: a write on a line not in step is proved first,
//    and an exception to it counts only once a proof after it shows nothing
//    behind it. A write is sent once, whatever came.
// 2. A MODBUS read's reply names no register: its value is provisional, in the
//    open span (SpanFate), until a proof ends the span (counted) or a sign ends
//    it (withdrawn: bytes while no reply was due, bytes passed over before a
//    reply, a reply where the learned trailer should be, bytes before a proof's
//    reply, any failure). A line started afresh has one span without limit;
//    after a withdrawn span the next holds one value, and each span that counts
//    doubles the next (two, four, eight ...); a full span is proved before the
//    next read.
// 3. A run (an import, a compare, a selected import, a dialog's reads on
//    showing) keeps each value with its span, reads again the rows withdrawn
//    (a row withdrawn four times is given up, table::ReadRun) and ends with
//    closeRun(): its values count once that returns Counted. On MODBUS-RTU the
//    run's end sends a proof where its last span holds a value, where values
//    read the common way await their count, or where the device is read the
//    common way (rule 5); otherwise its values already have their fate and no
//    proof goes. On the maker protocol no run needs one. Bytes waiting at the
//    run's end withdraw the span without a proof; a stop or a lost line leaves
//    it open, and its rows are given up, never kept. Reads a dialog makes one
//    at a time while open (a poll, a terminal's code, a value worked out) are
//    not runs: they take the value as the line gives it.
// 4. What the line learns of the device (that it answers the proof, refuses it
//    or is silent to it, the refusals it owes, what follows its replies) is of
//    that device alone. It is forgotten, and the line started afresh, at the
//    person's reopening and at every opening that changes what names the
//    device: the port, the line settings, the protocol, the inverter number
//    and its addressing. Only an echo carrying data sent since then shows that
//    the device answers the proof.
// 5. A device that has answered no proof since the line was started afresh is
//    taken as silent to it after the first proof on the line, or two proofs in
//    a row, met by silence (a proof that heard bytes is no silence), and read
//    the common way: a time-out of quiet, then a reply with no other behind it
//    within a time-out (a read with one behind is tried once more; a write is
//    not). That is a guess, tested again: those values count only at a check
//    that offers the proof (the run's end, or a full span's end) met by
//    silence and a further time-out of quiet, and a proof the device answers
//    withdraws them, to be read again, proved. A value taken so after a
//    failure (perhaps a late reply with another behind it) counts only once a
//    span read after it counts too, or at the run's end; any sign before that
//    withdraws it.
// 6. A refusal names no proof: it proves the line only when no earlier proof
//    still awaits its answer, and refusals a device sends again (it repeats its
//    replies) settle none. After a failed proof the line waits for a time-out
//    of quiet before the next, so that a device behind catches up; for
//    refusals owed by a device known to refuse, four time-outs, after which
//    those still owed count as lost. A run's end ends the count the same way,
//    whether or not the device has answered a proof yet.
class LinkSession {
public:
    LinkSession();
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    const LinkConfig& config() const { return config_; }
    // Takes effect with the next transaction; the port is reopened by open().
    void setConfig(const LinkConfig& config) { config_ = config; }

    // Closes the port and opens the configured device with the line settings.
    // An opening that changes what names the device starts the line afresh
    // (rule 4); another opening keeps the line as it was, in step or not.
    bool open();
    // The start-up scan's opening: a trial asks only whether anything answers at
    // these settings, with the one request the scan sends, so the first reply on
    // a new line is watched for a whole reply time-out rather than proved.
    bool openToProbe();
    // A person's own reopening of the line: the line forgets what it learned of
    // the device, as on a new line (it may have been switched on, swapped or
    // reset), and proves that it is in step before it takes the next value, so
    // that there is always a way back to a working line.
    void startAfresh();
    void close();
    bool isOpen() const;
    QString errorString() const { return error_; }

    // The fate of a value read in `span` (rules 2 and 3).
    SpanFate fate(quint64 span) const;
    // Ends a run (rule 3): the closing proof where one is due, then the end of
    // the count of refusals owed (rule 6). The fate of the run's last value.
    SpanFate closeRun();

    // One request and its reply for parameter `p` with command "R", "W" or "P";
    // `valueText` is the value to write (ignored for "R"). `signedParam`: the
    // parameter's low limit is negative.
    TransferOutcome transfer(const ParamRef& p, bool signedParam, const QString& valueText, QChar command);
    // Sends bytes built elsewhere and waits up to the reply time-out for
    // `replyLength` bytes, which are read and dropped. True when they came.
    bool sendRaw(const QByteArray& bytes, int replyLength);

    // While set, every wait of a transaction keeps the thread's events flowing and
    // ends when the stop is asked for; the transaction then fails as stopped.
    void setWaitStop(WaitStop* stop);

private:
    enum class Proof { InStep, CommonWay, Failed, Stopped, Lost };

    // One try of transfer(); `again` tells that a read may be tried once more
    // (`mayAgain`: this is the first try).
    TransferOutcome attempt(const ParamRef& p, bool signedParam, const QString& valueText, QChar command,
                            bool mayAgain, bool& again);

    qint64 nowNs() const { return port_->nowNs(); }
    qint64 frameGapNs() const;
    // How much longer than the device's own time a watch after a reply lasts.
    qint64 followMarginNs() const;
    bool send(const Request& req, qint64& sentNs);
    // True with the whole reply (and nothing after it) in `reply`; otherwise
    // `partial` tells whether some bytes came before the deadline (bytes passed
    // over included: a reply came that does not fit).
    // `passOverStray`: bytes before where the reply can begin are dropped.
    bool waitReply(const ProtocolBackend& be, const Request& req, qint64 sentNs, QByteArray& reply, bool& partial,
                   bool passOverStray);
    void waitTurnaround();
    // Before a MODBUS request on a line not in step, and at a run's end: the
    // proof, or for a device that has not answered one, the common masters' way
    // after a failure. `closing`: the run's closing proof, which offers the
    // proof to a device taken as silent to it too; or, for such a device, the
    // check that ends a full span, which counts the span as a run's end does.
    Proof prove(quint8 address, TransferOutcome& out, bool closing = false);
    SpanFate closeSpan();
    // The device has answered no proof since the line was started afresh, and
    // is taken as silent to it: read as common masters read after a failure.
    bool readCommonWay() const;
    // At a run's end: the count of refusals owed ends, once the line has been
    // quiet long enough that those still owed were lost.
    void settleRefusalsOwed();
    static constexpr int kRefusalLostAfter = 4;  // reply time-outs of quiet
    // A sign that the line is out of step: the open span's values are withdrawn,
    // and the next proof watches a whole reply time-out.
    void outOfStep();
    // The open span ends proved: its values count.
    void spanProved();
    // Nothing comes for the watch after a reply (to a request sent at `sentNs`,
    // ended at `replyEndNs`); what comes is dropped.
    bool nothingFollows(qint64 sentNs, qint64 replyEndNs);
    // A stop asked for, or the line lost, ends a wait: which, marked on `out`.
    std::optional<Proof> interruption(TransferOutcome& out) const;
    // Waits until nothing has come for a reply time-out since the last request
    // or byte, dropping what comes; fails at a stop, a lost line or a line that
    // never falls quiet. A proof's reply among what it dropped (late: the device
    // answers the proof after all) is counted by dropped(), and prove() then
    // proves the line rather than read it the common way.
    Proof waitQuiet(TransferOutcome& out);
    // What the last proof showed to follow each reply; false when it did not
    // come so (the line is then no longer in step).
    bool takeWhatFollows(const QByteArray& reply);
    // After a reply taken the common way: whether another reply of the device
    // follows within a time-out (what follows is learned as the proof's is).
    bool anotherReplyFollows(const Request& req, const QByteArray& reply, qint64 replyEndNs);
    // Takes what came after a reply (to `req`) as what follows each reply: so
    // many copies of it, then bytes that hold no whole reply; false when a whole
    // reply of another kind is among them. Without `learn`, no more copies than
    // the line knows of may follow.
    bool learnWhatFollows(const Request& req, const QByteArray& reply, const QByteArray& after, bool learn);
    // Watches what follows a reply no earlier request can have had (to `req`,
    // sent at `sentNs`) and learns it; false when the line is not in step.
    // `whole`: for a whole reply time-out at least, so that a repeat at any gap
    // within it is learned.
    bool watchWhatFollows(const Request& req, const QByteArray& reply, qint64 sentNs, qint64 replyEndNs, bool whole);
    // Bytes came: the line was not quiet.
    void heard() { quietSinceNs_ = nowNs(); }
    // Bytes that came and are dropped (they answer no request now awaited).
    void dropped(const QByteArray& bytes);
    // Whether `bytes` hold a whole reply to `req` that is no exception.
    static bool holdsEcho(const ProtocolBackend& be, const Request& req, const QByteArray& bytes);
    quint8 modbusAddress() const;
    void failed();
    // What the line learned of the device is dropped: the next request proves.
    void forgetDevice();
    // Whether `bytes` hold an echo of a proof sent since the line was last
    // started afresh.
    bool holdsOwnProofEcho(const QByteArray& bytes) const;

    LinkConfig config_;
    std::unique_ptr<SerialTransport> port_;
    QString error_;
    // After a broadcast write no reply tells when the inverters are done: the next
    // request waits until then (0: no wait).
    qint64 notBeforeNs_ = 0;
    // The line is in step (rule 1).
    bool inStep_ = true;
    // The last request got no whole reply: it may still be on its way.
    bool replyDue_ = false;
    // No proof has been answered, nor a read taken the common way, since the
    // line was started afresh: a proof met by silence may be a device silent
    // to it, read the common way at once.
    bool firstOnLine_ = true;
    // The open span, and whether a value was taken in it.
    quint64 span_ = 1;
    int spanValues_ = 0;
    // The open span was begun the common way: its values count only at a
    // closing proof met by silence, and a proof answered withdraws them.
    bool spanGuessed_ = false;
    // The last proof failed: the next one waits for a time-out of quiet first.
    bool catchUpDue_ = false;
    // Bytes passed over before the reply of the request under way.
    qint64 passedOver_ = 0;
    // Where bytes dropped are kept too, while set.
    QByteArray* heardLog_ = nullptr;
    // The span of the last value taken.
    quint64 lastValueSpan_ = kSelfProved;
    // Bytes dropped on this line so far: bytes before a proof's reply are a sign.
    qint64 droppedBytes_ = 0;
    // Values a span may hold before the next read proves the line: after a
    // withdrawn span one, doubling with each span that counts. A device read
    // the common way has its span checked there as its runs end (the proof
    // offered, met by silence, then a time-out of quiet), so that a late reply
    // withdraws the span it falls in, not every value of the run before it.
    int spanLimit_ = kLongestSpan;
    static constexpr int kLongestSpan = 1 << 30;
    // Spans begun the common way that a check within the run ended: a value
    // taken that way may be a late reply with another behind it, later than a
    // check waits, so they count only once a span read after them counts (or
    // at the run's closing check), and any sign before that withdraws them too.
    std::vector<quint64> guessedAwaiting_;
    // The spans withdrawn, the latest ones; those below `forgottenBelow_` count
    // as withdrawn.
    std::vector<quint64> withdrawn_;
    quint64 forgottenBelow_ = 0;
    // The next proof watches a whole reply time-out: the first on a line, and
    // the first after a sign that the line was out of step.
    bool wholeWatchDue_ = true;
    // Opened to probe: the first reply on this new line is watched, not proved.
    bool watchFirst_ = false;
    bool openLine(bool probe);
    // The device answered a proof on this line (with its echo or an exception):
    // a proof it leaves unanswered fails the read, never guessed. Until the
    // line starts afresh: the device may have been swapped.
    bool answersProof_ = false;
    // Its last answer to a proof was a refusal, which names no proof: the
    // refusals owed are counted.
    bool refusesProof_ = false;
    // Proofs met by silence one after the other, from a device not known to
    // answer them: after two, a read goes the common masters' way.
    int proofsUnanswered_ = 0;
    // A read taken that way had no other reply behind it: the device answers
    // reads but not the proof, and goes that way after every failure, until a
    // closing proof is answered or the line starts afresh.
    bool silentToProof_ = false;
    // Proofs sent whose reply has not come: a refusal (the same for every proof)
    // proves the line only when it answers the last of them. A refusal lost
    // fails the proofs up to the next catch-up after a failed proof, or the
    // run's end, at most.
    int proofsPending_ = 0;
    // The last bytes dropped, too few for a proof's reply of their own: a reply
    // cut in two by the end of a wait is counted when its rest is dropped.
    QByteArray droppedTail_;
    Request lastProof_;
    quint16 proofData_ = 0;
    // The proof data last sent before the line forgot the device.
    quint16 forgottenData_ = 0;
    // What follows each of the device's replies, as the last proof showed: the
    // reply again so many times, then so many other bytes.
    int repeats_ = 0;
    qint64 addedBytes_ = 0;
    bool trailerKnown_ = false;
    // The line brought nothing since then (a request sent, or bytes heard).
    qint64 quietSinceNs_ = 0;
    // What names the device the port was last opened to: what the line learned
    // holds while all of it stays the same.
    struct DeviceKey {
        QString device;
        LineSettings line;
        Protocol protocol = Protocol::Maker;
        Addressing addressing;
        bool operator==(const DeviceKey&) const = default;
    };
    DeviceKey opened_;
    WaitStop* stop_ = nullptr;
    bool busy_ = false;  // a transaction is under way
};

// The values a run read, by row, each with the span it was read in: which to
// read again, and whether all of them count.
class RunLedger {
public:
    using Fate = std::function<SpanFate(quint64 span)>;
    void taken(int row, quint64 span) { rows_.push_back({row, span}); }
    // The rows whose values the line withdrew, each once, in the order they were
    // read; they leave the ledger (the caller reads them again or fails them).
    std::vector<int> takeWithdrawn(const Fate& fate);
    std::vector<int> takeWithdrawn(const LinkSession& session);
    // The rows whose values do not count (yet), each once; they leave the ledger.
    std::vector<int> takeUncounted(const Fate& fate);
    std::vector<int> takeUncounted(const LinkSession& session);
    // Every value left counts (a span ended by a proof, or self-proved).
    bool allCount(const LinkSession& session) const;
    bool empty() const { return rows_.empty(); }

private:
    struct Row {
        int row;
        quint64 span;
    };
    std::vector<Row> rows_;
};

}  // namespace qlink
