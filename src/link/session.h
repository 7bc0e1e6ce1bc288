#pragma once
// The link session: the serial port and one configuration value (line settings,
// device, addressing, protocol, reply time-out, quiet time), and the single
// request/reply transaction run as named steps:
//     build -> send -> wait for a complete reply -> check -> parse
// Each protocol is one small backend of those steps. The session knows nothing of
// windows; the communication setup form fills its configuration.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <memory>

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
    // True when the bytes received so far make a whole reply (an answer, or an
    // error reply that is shorter than any answer).
    bool (*complete)(const Request& req, const QByteArray& head, qint64 available);
    bool (*check)(const Request& req, const QByteArray& reply);
    quint32 (*parse)(const QByteArray& reply, const ParamRef& p, const Addressing& a, bool& error);
    // The value parsed (or a broadcast's value sent) as a value of the parameter's
    // width and sign.
    quint32 (*widen)(quint32 value, const ParamRef& p, bool signedParam);
};
const ProtocolBackend& BackendFor(Protocol protocol);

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
    // Bytes had come with a failure or since, not long ago: the transaction waited
    // for the line to fall quiet before its request (a line silent since a failure
    // is quiet already).
    bool keptQuiet = false;
    Request request;    // as built (empty when the request could not be built)
};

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
    bool open();
    // Forgets what the line learned of the device and a failure it has not got over:
    // the next transaction is sent as on a line just set up. A person's own
    // reopening of the line asks for it, so that there is always a way back.
    void startAfresh();
    void close();
    bool isOpen() const;
    QString errorString() const { return error_; }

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

    // The silence the line must keep, after a failed transaction that bytes came
    // with or since, before the next request goes out: after no complete reply, the
    // reply time-out, so that the rest of a slow reply is not taken for the next
    // one (MODBUS: never shorter than its frame gap); after a whole reply that did
    // not fit, only long enough for the rest of what the device was sending.
    qint64 settleQuietUs() const;
    // The longest pause between bytes a device sends back to back, as they reach
    // this program: a few characters' time, with room for the system's and a line
    // adapter's delivery of them. A reply on a line not yet trusted stands alone
    // only when no reply follows it within at least this pause.
    qint64 replyGapUs() const;

private:
    enum class Failure {
        Silent,        // nothing came (a time-out, a stop): the reply may still come
        CutShort,      // some bytes came, but no whole reply: the rest may follow
        Spoiled,       // a whole reply came and did not fit: only its tail may follow
        SecondReply,   // another reply followed this one: either may be late, and
                       // this request's own may still be to come
    };
    enum class Alone { Yes, SameReplyAgain, AnotherReply, Stopped };

    bool send(const Request& req, qint64& sentUs);
    // True with the whole reply (and nothing after it) in `reply`; otherwise
    // `partial` tells whether some bytes came before the deadline (bytes passed
    // over included: a reply came that does not fit).
    // `passOverStray`: bytes before where the reply can begin are dropped.
    bool waitReply(const ProtocolBackend& be, const Request& req, qint64 sentUs, QByteArray& reply, bool& partial,
                   bool passOverStray);
    void waitTurnaround();
    // After a failure that bytes came with or since: waits until nothing has
    // arrived for settleQuietUs() since `quietSinceNs`, dropping what comes, then
    // purges. False when a stop was asked for meanwhile.
    bool settle(qint64 quietSinceNs);
    // After a reply to a request sent on an unsettled line: whether another reply
    // of the device follows it before `endNs` (and the line has been quiet for
    // replyGapUs()). A reply behind it tells that one of the two is late; one
    // that is byte for byte the same carries the same value either way. Bytes that
    // follow a reply which stood alone mark a device that adds bytes to its
    // replies.
    Alone replyStoodAlone(const ProtocolBackend& be, const Request& req, const QByteArray& reply, qint64 endNs);
    // Until when a reply to a request sent at `sentNs` on an unsettled line is
    // watched for another behind it.
    qint64 aloneUntilNs(qint64 sentNs, qint64 replyEndNs) const;
    // Waits until the line has been quiet for a frame gap after a reply, while fewer
    // bytes than a whole reply have come; false when nothing came.
    bool letAddedBytesIn(const ProtocolBackend& be);
    // What came with the failed transaction is dropped: only what comes after it
    // tells of a late reply.
    void failed(Failure how, qint64 sentNs);
    // The longest a good reply of this device took, from its request having left
    // to the whole reply (the last few; none yet: 0).
    qint64 answerNs() const;
    void forgetLearned();

    LinkConfig config_;
    std::unique_ptr<SerialTransport> port_;
    QString error_;
    qint64 clockStartNs_ = 0;
    // After a broadcast write no reply tells when the inverters are done: the next
    // request waits until then.
    QDeadlineTimer notBefore_;
    // A transaction failed after its request went out: a late reply to it may
    // come at any time, however long ago that was (a device that was busy or held
    // answers when it comes back). Cleared by a reply that stood alone.
    bool unsettled_ = false;
    // When the line was last heard from since the failure (the failure itself when
    // nothing has come since).
    qint64 heardAtNs_ = 0;
    // Bytes came with the failure or since: the line falls quiet before a request.
    // A line silent since the failure is quiet already.
    bool heard_ = false;
    bool failedWithReply_ = false;
    // When the earliest request left that got no reply since the line was last
    // trusted (-1: none), and when the last transaction failed. A late reply to it
    // may come while a later request waits.
    qint64 pendingSinceNs_ = -1;
    qint64 failedAtNs_ = 0;
    // Bytes were seen after a whole reply: the device adds them to every reply.
    bool addsBytes_ = false;
    qint64 addedBytes_ = 0;  // the most seen after a reply
    // The time the last good replies took (a ring).
    qint64 answersNs_[8] = {};
    int answerAt_ = 0;
    // The device and line settings the port was last opened with: what the line
    // learned, and a failure it has not got over, hold while they stay the same.
    QString openedDevice_;
    LineSettings openedLine_;
    Protocol openedProtocol_ = Protocol::Maker;
    WaitStop* stop_ = nullptr;
    bool busy_ = false;  // a transaction is under way
};

}  // namespace qlink
