#include "link/session.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

namespace qlink {

namespace {

// Raises RTS for the scope of a request and lowers it however the scope is left.
// A device without the line (a pseudo-terminal) is no failure.
class RtsRaised {
public:
    explicit RtsRaised(SerialTransport& port) : port_(port) { port_.setRts(true); }
    ~RtsRaised() { port_.setRts(false); }
    RtsRaised(const RtsRaised&) = delete;
    RtsRaised& operator=(const RtsRaised&) = delete;

private:
    SerialTransport& port_;
};

// A deadline on the line's clock.
QDeadlineTimer deadlineAt(qint64 ns) {
    QDeadlineTimer d;
    d.setPreciseDeadline(0, ns);
    return d;
}

bool makerValue(const QString& text, const ParamRef& p, bool, qint32& bits) {
    return WireValueFromText(text, p.fourByte, bits);
}
quint32 asParsed(quint32 value, const ParamRef&, bool) { return value; }

bool buildMaker(const ParamRef& p, qint32 bits, QChar command, const Addressing& a, bool, Request& out) {
    return BuildInverterFrame(p, bits, command, a, out);
}
qint64 wholeMaker(const Request& req, const QByteArray&) { return req.expectedReplyLength; }
bool checkMaker(const Request& req, const QByteArray& reply) { return CheckReply(Protocol::Maker, req, reply); }

qint64 wholeModbus(const Request& req, const QByteArray& head) {
    // An exception reply (function | 0x80) is 5 bytes, shorter than any answer,
    // whatever follows it on the line.
    if (head.size() >= 2 && (quint8(head.at(1)) & 0x80)) return 5;
    return req.expectedReplyLength;
}
bool checkModbus(const Request& req, const QByteArray& reply) { return CheckReply(Protocol::Modbus, req, reply); }
quint32 parseModbus(const QByteArray& reply, const ParamRef&, const Addressing&, bool& error) {
    return ParseModbusReply(reply, error);
}
// One register, whatever the parameter's width: a signed parameter's register is
// two's complement both ways.
bool modbusValue(const QString& text, const ParamRef&, bool signedParam, qint32& bits) {
    return RegisterValueFromText(text, signedParam, bits);
}
quint32 widenRegister(quint32 value, const ParamRef& p, bool signedParam) {
    return RegisterToParamValue(quint16(value & 0xFFFFu), p, signedParam);
}

// A 4-byte parameter carries all 32 bits on the wire.
// The shortest reply: a 2-byte parameter's without a number byte.
const ProtocolBackend kMaker{"maker", makerValue, false, 1 << 20, 7, buildMaker, wholeMaker, checkMaker,
                             ParseInverterReply, asParsed};
// An exception reply: address, function | 0x80, code, CRC.
const ProtocolBackend kModbus{"MODBUS-RTU", modbusValue, true, 5, 5, BuildModbusFrame, wholeModbus,
                              checkModbus, parseModbus, widenRegister};

}  // namespace

const ProtocolBackend& BackendFor(Protocol protocol) { return protocol == Protocol::Modbus ? kModbus : kMaker; }

qint64 ModbusQuietUs(const LinkConfig& config) {
    // MODBUS-RTU ends a frame after 3.5 characters of silence; above 19200 baud the
    // serial-line rule fixes that gap at 1.75 ms. The rate table's values fall short
    // of it at the slow rates.
    const qint64 frameGap = config.line.baudRate > 19200
                                ? 1750
                                : static_cast<qint64>(std::ceil(3.5 * config.line.wireTimeUs(1)));
    return std::max<qint64>(qint64(config.quietTimeMs) * 1000, frameGap);
}


namespace {

// Marks the session busy for the scope of a transaction.
struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// A line adapter hands on what it received after a latency of its own (up to
// 16 ms on the common ones): what follows a reply is watched for at least this.
constexpr qint64 kDeliveryNs = 20'000'000;

constexpr qint64 nsOfMs(int ms) { return qint64(ms) * 1'000'000; }

// A refusal of the proof names no proof: one of before passes for the line's own.
bool holdsProofRefusal(quint8 address, const QByteArray& bytes) {
    for (qsizetype i = 0; i + 5 <= bytes.size(); ++i) {
        const QByteArray e = bytes.mid(i, 5);
        if (quint8(e[0]) == address && quint8(e[1]) == (ModbusDiagnostics | 0x80) &&
            Crc16(e, 3) == quint16(quint8(e[3]) | (quint8(e[4]) << 8)))
            return true;
    }
    return false;
}

}  // namespace

LinkSession::LinkSession() : proofData_(quint16(QRandomGenerator::global()->generate())) {}
LinkSession::~LinkSession() { close(); }

bool LinkSession::open() { return openLine(false); }
bool LinkSession::openToProbe() { return openLine(true); }

bool LinkSession::openLine(bool probe) {
    close();
    auto port = makeTransport();
    if (!port->open(config_.device, config_.line)) {
        error_ = port->errorString();
        return false;
    }
    port_ = std::move(port);
    port_->setWaitStop(stop_);
    error_.clear();
    // Opened anew, the line is the one it was: a device that was held may still
    // answer a request of before, so a line not in step stays so. What the line
    // learned of the device holds while all that names it stays the same.
    const DeviceKey key{config_.device, config_.line, config_.protocol, config_.addressing};
    if (key != opened_) {
        // Another inverter number may be another device on the same port, and
        // any device may still hold a reply to a request sent before, at these
        // settings or at others tried meanwhile: started afresh, the first
        // request proves.
        forgetDevice();
        if (probe) {
            // No request of the scan's has gone to this device at these settings.
            inStep_ = true;
            watchFirst_ = true;
        }
        opened_ = key;
    }
    quietSinceNs_ = nowNs();
    return true;
}

bool LinkSession::holdsOwnProofEcho(const QByteArray& bytes) const {
    const quint8 address = modbusAddress();
    // Proof data sent since the line was started afresh: forgottenData_+1 .. proofData_.
    const quint16 sent = quint16(proofData_ - forgottenData_);
    for (qsizetype i = 0; i + kModbusProofReplySize <= bytes.size(); ++i) {
        const QByteArray echo = bytes.mid(i, kModbusProofReplySize);
        if (quint8(echo[0]) != address || quint8(echo[1]) != ModbusDiagnostics || echo[2] != 0 || echo[3] != 0 ||
            Crc16(echo, 6) != quint16(quint8(echo[6]) | (quint8(echo[7]) << 8)))
            continue;
        const quint16 data = quint16((quint8(echo[4]) << 8) | quint8(echo[5]));
        if (quint16(data - forgottenData_ - 1) < sent) return true;
    }
    return false;
}

void LinkSession::forgetDevice() {
    forgottenData_ = proofData_;
    answersProof_ = false;
    refusesProof_ = false;
    silentToProof_ = false;
    firstOnLine_ = true;
    proofsUnanswered_ = 0;
    proofsPending_ = 0;
    droppedTail_.clear();
    repeats_ = 0;
    addedBytes_ = 0;
    trailerKnown_ = false;
    outOfStep();
    // A sign on the line before tells nothing of the device now.
    spanLimit_ = kLongestSpan;
}

void LinkSession::startAfresh() { forgetDevice(); }

bool LinkSession::readCommonWay() const {
    return !answersProof_ && (silentToProof_ || proofsUnanswered_ >= 2);
}

void LinkSession::outOfStep() {
    inStep_ = false;
    watchFirst_ = false;
    wholeWatchDue_ = true;
    spanGuessed_ = false;
    // Values taken the common way and awaiting a later count go with it.
    for (const quint64 s : std::exchange(guessedAwaiting_, {}))
        withdrawn_.insert(std::upper_bound(withdrawn_.begin(), withdrawn_.end(), s), s);
    if (spanValues_ > 0) withdrawn_.push_back(span_);
    // A long run of failures keeps the latest only: older spans count as withdrawn.
    while (withdrawn_.size() > 1024) {
        forgottenBelow_ = withdrawn_.front() + 1;
        withdrawn_.erase(withdrawn_.begin());
    }
    if (spanValues_ == 0) return;
    ++span_;
    spanValues_ = 0;
    spanLimit_ = 1;
}

void LinkSession::spanProved() {
    spanGuessed_ = false;
    if (spanValues_ == 0) return;
    ++span_;
    spanValues_ = 0;
    spanLimit_ = spanLimit_ >= kLongestSpan / 2 ? kLongestSpan : spanLimit_ * 2;
}

SpanFate LinkSession::fate(quint64 span) const {
    if (span == kSelfProved) return SpanFate::Counted;
    if (span >= span_ || std::find(guessedAwaiting_.begin(), guessedAwaiting_.end(), span) != guessedAwaiting_.end())
        return SpanFate::Open;
    if (span < forgottenBelow_ || std::binary_search(withdrawn_.begin(), withdrawn_.end(), span))
        return SpanFate::Withdrawn;
    return SpanFate::Counted;
}

void LinkSession::close() {
    if (port_) port_->close();
    port_.reset();
}

bool LinkSession::isOpen() const { return port_ && port_->isOpen(); }

void LinkSession::setWaitStop(WaitStop* stop) {
    stop_ = stop;
    if (port_) port_->setWaitStop(stop);
}

qint64 LinkSession::frameGapNs() const {
    const bool modbus = config_.protocol == Protocol::Modbus;
    return 1000 * (modbus ? ModbusQuietUs(config_) : static_cast<qint64>(std::ceil(3.5 * config_.line.wireTimeUs(1))));
}

qint64 LinkSession::followMarginNs() const {
    // A few characters past the frame gap; and a port may hand a frame over
    // only once its last byte is in (an adapter passes on what it gathered), so
    // a whole frame's time more: what follows is seen however the port cuts it.
    return frameGapNs() + config_.line.wireTimeUs(4 + kModbusProofReplySize) * 1000;
}

void LinkSession::failed() {
    outOfStep();
    // What is left of this transaction's reply is dropped with it.
    if (port_) dropped(port_->drain());
}

quint8 LinkSession::modbusAddress() const {
    const Addressing& a = config_.addressing;
    return quint8(a.setNumber ? a.inverterNumber : (a.broadcast ? 0 : ModbusDefaultAddress));
}

bool LinkSession::holdsEcho(const ProtocolBackend& be, const Request& req, const QByteArray& bytes) {
    const qsizetype n = req.expectedReplyLength;
    for (qsizetype at = 0; n > 0 && at + n <= bytes.size(); ++at)
        if (be.check(req, bytes.mid(at, n)) && !IsModbusExceptionTo(req, bytes.mid(at, n))) return true;
    return false;
}

void LinkSession::dropped(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    if (heardLog_) heardLog_->append(bytes);
    heard();
    droppedBytes_ += bytes.size();
    if (config_.protocol != Protocol::Modbus) return;
    // A reply to a proof among them: the device answers the proof, and one of
    // the proofs pending has had its reply. Counted with the bytes dropped just
    // before, so that a reply cut in two is counted once, whole.
    const QByteArray seen = droppedTail_ + bytes;
    const int proofs =
        CountModbusProofReplies(modbusAddress(), seen) - CountModbusProofReplies(modbusAddress(), droppedTail_);
    droppedTail_ = seen.right(kModbusProofReplySize - 1);
    if (proofs <= 0) return;
    // An echo of a proof sent before the line was started afresh tells nothing
    // of the device now (it may have been swapped): only the line's own do.
    const bool refusal = holdsProofRefusal(modbusAddress(), seen);
    if (!answersProof_ && !holdsOwnProofEcho(seen) && !refusal) return;
    answersProof_ = true;
    refusesProof_ = refusesProof_ || refusal;
    // A device that sends its replies again sends each refusal again: how many
    // proofs the refusals answer is not known, so none is taken as answered.
    if (repeats_ == 0) proofsPending_ = std::max(0, proofsPending_ - proofs);
}

void LinkSession::waitTurnaround() {
    if (notBeforeNs_ > nowNs()) port_->sleepUntilNs(notBeforeNs_);
    notBeforeNs_ = 0;
}

bool LinkSession::send(const Request& req, qint64& sentNs) {
    const qint64 startNs = nowNs();
    const qint64 requestNs = config_.line.wireTimeUs(static_cast<int>(req.bytes.size())) * 1000;
    const qint64 timeoutNs = nsOfMs(config_.replyTimeoutMs);
    // A line that does not take the request within its wire time plus the reply
    // time-out is stuck: the transaction fails instead of waiting for ever.
    if (!port_->write(req.bytes) || !port_->waitWritten(deadlineAt(startNs + requestNs + timeoutNs))) return false;
    sentNs = std::max(nowNs(), startNs + requestNs);
    quietSinceNs_ = sentNs;
    return true;
}

bool LinkSession::waitReply(const ProtocolBackend& be, const Request& req, qint64 sentNs, QByteArray& reply,
                            bool& partial, bool passOverStray) {
    // The reply time-out runs from the moment the request has left the line.
    const QDeadlineTimer deadline = deadlineAt(sentNs + nsOfMs(config_.replyTimeoutMs));
    // The wait blocks until the bytes still missing are all there: first the
    // shortest whole reply (a MODBUS exception is shorter than an answer), then,
    // when that is not yet a whole reply, the answer's length.
    const qint64 first = std::max<qint64>(1, std::min<qint64>(req.expectedReplyLength, be.shortestReply));
    qint64 want = first;
    partial = false;
    qint64 have = 0;
    qint64 passedOver = 0;
    qint64 whole = req.expectedReplyLength;
    for (;;) {
        const bool came = port_->waitForBytes(want, deadline);
        // Bytes a device sends after its replies may still be on their way when the
        // next request goes out: what cannot begin this reply is passed over.
        if (passOverStray) {
            const int stray = ReplyStartIn(config_.protocol, req, port_->peek(port_->bytesAvailable()));
            if (stray > 0) {
                dropped(port_->read(stray));
                passedOver += stray;
                passedOver_ += stray;
            }
        }
        have = port_->bytesAvailable();
        if (have > 0 || passedOver > 0) heard();
        // What the reply is, its first bytes tell; how the line cut the bytes
        // it brought tells nothing.
        if (have >= first) whole = be.wholeLength(req, port_->peek(2));
        if (have >= first && have >= whole) break;
        if (!came) {
            // Bytes came, yet no reply began with them (a first byte spoiled on the
            // line, another line speed or parity): a reply that does not fit, not
            // silence. A byte or two, or what the device adds to its replies, may be
            // the last reply's tail.
            partial = have > 0 || passedOver > std::max<qint64>(2, addedBytes_);
            return false;
        }
        want = have < first ? first : whole;
    }
    // The reply alone: what follows it is no part of it.
    reply = port_->read(whole);
    return true;
}

bool LinkSession::learnWhatFollows(const Request& req, const QByteArray& reply, const QByteArray& after, bool learn) {
    int copies = 0;
    qsizetype at = 0;
    while (!reply.isEmpty() && after.mid(at, reply.size()) == reply && (learn || copies < repeats_)) {
        ++copies;
        at += reply.size();
    }
    // A device answers its requests in order: after the reply to the last request
    // sent, only the device's own additions can come. A whole reply of another
    // kind shows that the reply was not that one.
    const QByteArray rest = after.mid(at);
    if (HoldsModbusReplyFrom(req, rest)) return false;
    if (learn) {
        repeats_ = copies;
        addedBytes_ = rest.size();
        trailerKnown_ = true;
    }
    return true;
}

std::optional<LinkSession::Proof> LinkSession::interruption(TransferOutcome& out) const {
    if (port_->stopRequested()) {
        out.stopped = true;
        return Proof::Stopped;
    }
    if (port_->lost()) {
        out.lineLost = true;
        return Proof::Lost;
    }
    return std::nullopt;
}

LinkSession::Proof LinkSession::prove(quint8 address, TransferOutcome& out, bool closing) {
    const qint64 timeoutNs = nsOfMs(config_.replyTimeoutMs);
    const auto interrupted = [this, &out] { return interruption(out); };
    // Bytes before the proof's reply answer earlier requests: the line was out
    // of step, and the values read since the last proof are withdrawn.
    const qint64 droppedBefore = droppedBytes_;
    const auto quietWay = [&] {
        const Proof quiet = waitQuiet(out);
        if (droppedBytes_ != droppedBefore) outOfStep();
        if (quiet == Proof::CommonWay) {
            firstOnLine_ = false;
            // A device a reply behind, each reply a little after the time-out,
            // passes the wait: the values read this way count only with the
            // run's closing proof, after which such a device's last reply comes.
            if (closing) spanProved();
        }
        return quiet;
    };
    // A device silent to the proof (or, so far as the line can tell, one that
    // does not answer at all) is read as common masters read after a failure;
    // yet that is a guess: the run's closing proof offers it the proof again,
    // so that a device that answers it (its first proof lost, or switched on
    // late) is proved from then on.
    const bool takenSilent = readCommonWay();
    if (takenSilent && !closing) {
        proofsUnanswered_ = 0;
        // A reply that did not come in time may still: the time-out of quiet
        // runs from the failure, so that a late one is dropped, not taken for
        // the next read's and that read failed with it.
        if (replyDue_) heard();
        const Proof quiet = quietWay();
        // A proof's reply came late in that wait: the device answers the proof
        // after all, and is proved now rather than read the common way.
        if (quiet != Proof::CommonWay || !answersProof_) return quiet;
        out.proved = false;
    }
    // After a proof that failed, the device may be behind with replies that are
    // still coming: the line lets it catch up (a time-out of quiet) rather than
    // send proof after proof into its backlog. Refusals still owed then were
    // lost once the line has been quiet as long as at a run's end: their count
    // ends, or every later refusal would be taken for an older one's.
    if (catchUpDue_) {
        const bool owed = proofsPending_ > 0 && answersProof_ && refusesProof_;
        const qint64 quietNs = owed ? kRefusalLostAfter * timeoutNs : timeoutNs;
        const qint64 giveUpNs = nowNs() + 2 * quietNs + timeoutNs + 1'000'000'000;
        for (;;) {
            dropped(port_->drain());
            if (auto why = interrupted()) return *why;
            const qint64 endNs = quietSinceNs_ + quietNs;
            if (nowNs() >= endNs) break;
            if (nowNs() >= giveUpNs) return Proof::Failed;
            if (port_->waitForMore(deadlineAt(std::min(endNs, giveUpNs)))) heard();
        }
        catchUpDue_ = false;
        if (owed) proofsPending_ = 0;
    }
    lastProof_ = BuildModbusProof(address, ++proofData_);
    // Drained, not purged: a refusal that came meanwhile counts for its proof.
    dropped(port_->drain());
    qint64 sentNs = 0;
    {
        RtsRaised rts(*port_);
        if (!send(lastProof_, sentNs)) {
            if (auto why = interrupted()) return *why;
            out.timedOut = true;
            return Proof::Failed;
        }
    }
    // Every byte before the proof's reply answers an earlier request: dropped.
    const QDeadlineTimer deadline = deadlineAt(sentNs + timeoutNs);
    bool heardAny = false;
    int at = 0;
    int length = 0;
    ++proofsPending_;
    QByteArray proofReply;
    for (bool more = true;;) {
        const QByteArray got = port_->peek(port_->bytesAvailable());
        if (!got.isEmpty()) heardAny = true;
        if (FindModbusProofReply(lastProof_, got, at, length)) {
            dropped(port_->read(at));
            // The echo carries this proof's data. The refusal is the same for
            // every proof: it is this one's only once the earlier ones pending
            // have had theirs (a device answers in order).
            if (length == 8 || proofsPending_ <= 1) {
                proofReply = port_->read(length);
                refusesProof_ = length != kModbusProofReplySize;
                break;
            }
            dropped(port_->read(length));
            continue;
        }
        if (auto why = interrupted()) return *why;
        if (!more) {
            dropped(port_->drain());
            // A new line's first proof met by silence all along: a device that
            // answers no proof goes the common way at once (the line has been
            // quiet for a time-out since the proof went out).
            // So does one taken as silent to it that meets the closing proof
            // with silence again, and it stays taken so: the next failure goes
            // that way at once, not after two proofs more.
            if ((firstOnLine_ || takenSilent) && !answersProof_ && !heardAny) {
                // Such a device owes no refusal.
                proofsPending_ = 0;
                // The closing proof counts the values read the common way: a
                // device that answers it late (held, or slow) shows it within a
                // further time-out of quiet.
                if (closing) heard();
                const Proof quiet = quietWay();
                if (quiet != Proof::CommonWay || !answersProof_) return quiet;
                // Its reply came late in that wait: the device answers the
                // proof, and the line is proved anew (once: it is no longer
                // taken as silent to it).
                out.proved = false;
                return prove(address, out, closing);
            }
            // Only a line silent all along may be a device silent to the proof:
            // bytes that came tell of one that is slow or was held.
            if (!answersProof_) proofsUnanswered_ = heardAny ? 0 : proofsUnanswered_ + 1;
            out.timedOut = !heardAny;
            outOfStep();
            catchUpDue_ = true;
            return Proof::Failed;
        }
        // Once past the deadline the line is still looked at once: time in which
        // this program did not run is no silence of the device's.
        more = port_->waitForMore(deadline);
        if (more) heard();
    }
    const qint64 replyEndNs = nowNs();
    proofsPending_ = 0;
    droppedTail_.clear();
    answersProof_ = true;
    proofsUnanswered_ = 0;
    silentToProof_ = false;
    firstOnLine_ = false;
    // Bytes before the reply, or values taken the common way from a device that
    // answers the proof after all: those values are read again, proved.
    if (droppedBytes_ != droppedBefore || spanGuessed_ || !guessedAwaiting_.empty()) outOfStep();

    // What follows the proof's reply: learned anew where the line may not know
    // it (the first proof on a line, or the first after a sign); else the
    // learned trailer, and nothing more.
    const bool whole = wholeWatchDue_ || !trailerKnown_;
    const bool followed = whole ? watchWhatFollows(lastProof_, proofReply, sentNs, replyEndNs, true)
                                : takeWhatFollows(proofReply) && nothingFollows(sentNs, replyEndNs);
    if (!followed) {
        outOfStep();
        catchUpDue_ = true;
        if (auto why = interrupted()) return *why;
        return Proof::Failed;
    }
    if (whole) wholeWatchDue_ = false;
    spanProved();
    inStep_ = true;
    out.proved = true;
    return Proof::InStep;
}

bool LinkSession::nothingFollows(qint64 sentNs, qint64 replyEndNs) {
    const qint64 charsNs = followMarginNs();
    const QDeadlineTimer end = deadlineAt(nowNs() + std::max(replyEndNs - sentNs, kDeliveryNs) + charsNs);
    if (port_->bytesAvailable() == 0 && !port_->waitForMore(end)) return !port_->stopRequested() && !port_->lost();
    heard();
    dropped(port_->drain());
    return false;
}

bool LinkSession::watchWhatFollows(const Request& req, const QByteArray& reply, qint64 sentNs, qint64 replyEndNs,
                                   bool whole) {
    // What follows a reply no earlier request can have had, for as long as the
    // device took to answer (or a whole reply time-out), is what follows each of
    // its replies until the next proof: a device answers in order, so nothing
    // older can come behind it.
    const qint64 charsNs = followMarginNs();
    const qint64 watchNs = std::max(whole ? nsOfMs(config_.replyTimeoutMs) : replyEndNs - sentNs, kDeliveryNs);
    qint64 endNs = replyEndNs + watchNs + charsNs;
    // A line that keeps sending is not watched for ever: it is not in step.
    const qint64 giveUpNs = endNs + nsOfMs(config_.replyTimeoutMs);
    for (;;) {
        if (port_->stopRequested() || port_->lost()) return false;
        if (nowNs() >= giveUpNs) {
            dropped(port_->drain());
            return false;
        }
        if (port_->waitForMore(deadlineAt(std::min(endNs, giveUpNs)))) {
            heard();
            endNs = std::max(endNs, nowNs() + charsNs);
        } else if (nowNs() >= endNs) {
            break;
        }
    }
    return learnWhatFollows(req, reply, port_->drain(), true);
}

LinkSession::Proof LinkSession::waitQuiet(TransferOutcome& out) {
    const qint64 quietNs = std::max(nsOfMs(config_.replyTimeoutMs), frameGapNs());
    // A line that never falls quiet (a device that keeps sending) is given up on.
    const qint64 giveUpNs = nowNs() + 4 * quietNs + 1000000000;
    for (;;) {
        // A proof's reply among what comes is counted as the line's bytes are
        // one stream, however the port cuts them (see dropped()).
        dropped(port_->drain());
        if (auto why = interruption(out)) return *why;
        const qint64 endNs = quietSinceNs_ + quietNs;
        if (nowNs() >= endNs) break;
        if (nowNs() >= giveUpNs) return Proof::Failed;
        if (port_->waitForMore(deadlineAt(std::min(endNs, giveUpNs)))) heard();
    }
    out.proved = true;
    return Proof::CommonWay;
}

bool LinkSession::takeWhatFollows(const QByteArray& reply) {
    if (repeats_ == 0 && addedBytes_ == 0) return true;
    const qint64 want = repeats_ * reply.size() + addedBytes_;
    // The device sends them when it does: up to a reply time-out.
    const bool came =
        port_->waitForBytes(want, deadlineAt(nowNs() + nsOfMs(config_.replyTimeoutMs)));
    const QByteArray after = port_->read(want);
    if (!after.isEmpty()) heard();
    for (int i = 0; i < repeats_; ++i)
        if (after.mid(i * reply.size(), reply.size()) != reply) return false;
    return came;
}

bool LinkSession::anotherReplyFollows(const Request& req, const QByteArray& reply, qint64 replyEndNs) {
    // As long as a device may take to answer: the time-out.
    const qint64 endNs = replyEndNs + nsOfMs(config_.replyTimeoutMs);
    while (!port_->stopRequested() && !port_->lost() && nowNs() < endNs)
        if (port_->waitForMore(deadlineAt(endNs))) heard();
    const QByteArray after = port_->drain();
    if (CountModbusProofReplies(modbusAddress(), after) > 0) {
        // An answer to a proof behind it: the device answers the proof, and this
        // reply was an earlier request's.
        dropped(after);
        return true;
    }
    // Taken the common way, the reply may be a late one with the next behind it:
    // a whole reply of another kind shows it. One alike, the same bytes again,
    // is learned as a repeat: were it the next reply, it carries the same value,
    // and the next read misses the copy the line then looks for. So a device
    // that begins to repeat its replies, or stops, is learned anew.
    if (!learnWhatFollows(req, reply, after, true)) return true;
    silentToProof_ = true;
    return false;
}

TransferOutcome LinkSession::transfer(const ParamRef& p, bool signedParam, const QString& valueText, QChar command) {
    bool again = false;
    TransferOutcome out = attempt(p, signedParam, valueText, command, true, again);
    // A read taken the common way that had another reply behind it took a late
    // one: its own came after it. Read once more the common way (a time-out of
    // quiet first), so that a late reply costs its own row, not the next one too.
    if (again) out = attempt(p, signedParam, valueText, command, false, again);
    return out;
}

TransferOutcome LinkSession::attempt(const ParamRef& p, bool signedParam, const QString& valueText, QChar command,
                                     bool mayAgain, bool& again) {
    again = false;
    TransferOutcome out;
    const ProtocolBackend& be = BackendFor(config_.protocol);
    const bool modbus = config_.protocol == Protocol::Modbus;

    // Build.
    qint32 bits = 0;
    const bool write = command == QLatin1Char(CmdWrite) || command == QLatin1Char(CmdPreset);
    if (write && !be.wireValue(valueText, p, signedParam, bits)) {
        out.refused = true;
        return out;
    }
    if (!be.build(p, bits, command, config_.addressing, signedParam, out.request)) return out;
    const Request& req = out.request;
    // A wait that keeps the events flowing must not let another transaction in
    // between a request and its reply.
    if (busy_) return out;
    if (!isOpen() || port_->lost()) {
        out.lineLost = true;
        return out;
    }
    const Busy busy(busy_);
    if (port_->stopRequested()) {
        out.stopped = true;
        return out;
    }

    waitTurnaround();
    // Bytes came while no reply was due: the line is not in step.
    const QByteArray early = port_->drain();
    if (!early.isEmpty()) {
        dropped(early);
        outOfStep();
    }
    // A MODBUS read's reply does not name its register: on a line not in step it
    // is taken only after the proof, and the proof comes again once the span
    // holds as many values as the line allows after a withdrawn one. A write's
    // echo names its register and value, but an exception names nothing: a
    // write on a line not in step is proved too. A maker reply names its
    // parameter (and a write's echo its value): its check tells.
    Proof proof = Proof::InStep;
    const bool lineFresh = firstOnLine_;
    const bool spanFull = !write && spanValues_ >= spanLimit_;
    if (modbus && (!inStep_ || spanFull) && req.expectsReply) {
        const bool wasInStep = inStep_;
        // A device read the common way ends a full span as it ends a run: the
        // proof offered, met by silence, then a time-out of quiet. So a late
        // reply withdraws the span it falls in, not every value read before.
        const bool spanCheck = wasInStep && spanFull && readCommonWay();
        const bool guessed = spanGuessed_;
        const quint64 checked = span_;
        proof = prove(quint8(req.modbusAddress), out, spanCheck);
        // A value taken the common way may be a late reply with another still
        // behind it, later than a check can wait for: it counts only with a
        // span read after it, as long as nothing before shows the line out of step.
        if (spanCheck && guessed && fate(checked) == SpanFate::Counted) guessedAwaiting_.push_back(checked);
        // A proof on a line in step that found it was not: proved again, from a sign.
        if (proof == Proof::Failed && wasInStep) {
            out.timedOut = false;
            proof = prove(quint8(req.modbusAddress), out);
        }
        if (proof != Proof::InStep && proof != Proof::CommonWay) return out;
        // Still in step once that check met silence and quiet: nothing is left
        // behind the span's replies, and the reads go on as at a run's start.
        if (spanCheck && proof == Proof::CommonWay && inStep_) {
            proof = Proof::InStep;
            // A span read in step after the values taken the common way counted
            // too: a reply still behind one of them would have come first (a
            // device answers in order), as a sign or as this span's value, so
            // they count now rather than wait for every sign of the run.
            if (!guessed && fate(checked) == SpanFate::Counted) guessedAwaiting_.clear();
        }
    } else if (!modbus && !inStep_ && replyDue_) {
        // A maker reply names its parameter, so a late one is never taken; the
        // line still waits out a time-out after a reply that did not come, so
        // that a device that fell behind catches up rather than stay behind.
        const Proof quiet = waitQuiet(out);
        if (quiet == Proof::Stopped || quiet == Proof::Lost) return out;
        out.proved = false;
    }

    // Send.
    if (modbus) {
        // What came since the line was looked at above (this thread not run for
        // a while on a loaded machine) came while no reply was due too: a sign,
        // so a reply awaited waits for a proof. Never purged unseen: the reply
        // of a device left one behind, gone so, would put it back in step with
        // no sign, and the values it gave meanwhile would count.
        for (QByteArray late = port_->drain(); !late.isEmpty(); late = port_->drain()) {
            dropped(late);
            outOfStep();
            if (!req.expectsReply) break;
            proof = prove(quint8(req.modbusAddress), out);
            if (proof != Proof::InStep && proof != Proof::CommonWay) return out;
        }
    } else {
        dropped(port_->drain());
        port_->purge();
    }
    RtsRaised rts(*port_);
    qint64 sentNs = 0;
    if (!send(req, sentNs)) {
        out.stopped = port_->stopRequested();
        out.lineLost = !out.stopped && port_->lost();
        failed();
        return out;
    }

    if (!req.expectsReply) {
        // A MODBUS broadcast write: nobody answers. It counts as done once sent; the
        // next request gives the inverters the reply time-out to act on it.
        const qint64 turnaroundUs = std::max<qint64>(qint64(config_.replyTimeoutMs) * 1000, ModbusQuietUs(config_));
        notBeforeNs_ = sentNs + turnaroundUs * 1000;
        out.ok = true;
        out.value = be.widen(static_cast<quint32>(bits) & 0xFFFFu, p, signedParam);
        return out;
    }

    // Wait for a complete reply (a time-out keeps no quiet time).
    passedOver_ = 0;
    QByteArray reply;
    bool partial = false;
    bool replied = waitReply(be, req, sentNs, reply, partial, true);
    // A maker write's echo names the value the inverter took: one that carries
    // another value answers an earlier write (or this one refused: the
    // inverter's own value is not known then either).
    const auto otherValue = [&] {
        if (modbus || !write || !be.check(req, reply)) return false;
        bool e = false;
        const quint32 echoed = be.parse(reply, p, config_.addressing, e);
        const quint32 mask = p.fourByte ? 0xFFFFFFFFu : 0xFFFFu;
        return !e && echoed != (quint32(bits) & mask);
    };
    bool passedOverEcho = false;
    // A whole MODBUS frame from this device that answers another request on a
    // line not in step (after the common way) is a late reply, passed over.
    while (replied && ((modbus && !inStep_ && !be.check(req, reply) && !IsModbusExceptionTo(req, reply) &&
                        IsModbusFrameFrom(req, reply)) ||
                       otherValue())) {
        passedOverEcho = passedOverEcho || !modbus;
        replied = waitReply(be, req, sentNs, reply, partial, true);
    }
    if (!replied && passedOverEcho) partial = true;
    if (!replied) {
        out.stopped = port_->stopRequested();
        out.lineLost = !out.stopped && port_->lost();
        // A reply cut short came: the inverter answered, but not in a way that fits.
        out.timedOut = !out.stopped && !out.lineLost && !partial;
        failed();
        replyDue_ = true;
        return out;
    }
    const qint64 replyEndNs = nowNs();

    // Check, parse.
    bool error = !be.check(req, reply);
    const bool exception = modbus && IsModbusExceptionTo(req, reply);
    if (proof == Proof::CommonWay) {
        // Taken the common way only when no other reply follows it.
        if (anotherReplyFollows(req, reply, replyEndNs)) {
            failed();
            // A write's echo, compared whole, names its register and value: the
            // inverter took the write, whatever came behind it.
            if (!write || error || exception) {
                // A write is not sent twice: a command may act again.
                again = mayAgain && !write;
                return out;
            }
        } else if (!error || exception) {
            inStep_ = true;
            spanGuessed_ = true;
            // After a failure its span holds this value alone, checked before
            // the next read: a late reply after it withdraws the values read
            // since, not this one too. A new line's first span has no limit yet.
            if (!lineFresh) spanLimit_ = 1;
        }
    }
    const bool watched = modbus && inStep_ && watchFirst_;
    if (watched) {
        // The scan's first reply on a new line can be no earlier request's: what
        // follows it is learned.
        watchFirst_ = false;
        if (!watchWhatFollows(req, reply, sentNs, replyEndNs, true)) {
            failed();
            return out;
        }
        wholeWatchDue_ = false;
    }
    // What the line learned to follow each reply did not come: a sign, which
    // withdraws this value with the span's others.
    const bool trailerMissed =
        modbus && inStep_ && !watched && proof != Proof::CommonWay && !takeWhatFollows(reply);
    // Bytes passed over before the reply were none the line learned to follow
    // a reply (those were taken after the last one): a reply spoiled in its
    // first byte, say, with the device a reply behind. A sign, like the above.
    const bool strayBefore = modbus && passedOver_ > 0;
    if (be.keepsQuietTime) port_->sleepUntilNs(nowNs() + ModbusQuietUs(config_) * 1000);

    out.value = be.widen(be.parse(reply, p, config_.addressing, error), p, signedParam);
    out.ok = !error;
    // A maker reply names its parameter: its check tells that the line is in step.
    if (!modbus && out.ok) inStep_ = true;
    replyDue_ = false;
    if (out.ok && modbus && !write) {
        // A read's reply names no register: provisional until a proof ends its span.
        out.span = span_;
        lastValueSpan_ = span_;
        ++spanValues_;
    }
    if (trailerMissed || strayBefore) outOfStep();
    if (!out.ok && exception && write) {
        // An exception names no register: it may be a copy of an earlier
        // write's, with this write's echo behind it. It counts only once a
        // proof shows nothing else behind it; the echo among what came first
        // is this write's answer.
        QByteArray behind;
        heardLog_ = &behind;
        TransferOutcome proved;
        const Proof after = prove(quint8(req.modbusAddress), proved);
        heardLog_ = nullptr;
        if (holdsEcho(be, req, behind)) {
            out.ok = true;
            out.value = be.widen(static_cast<quint32>(bits) & 0xFFFFu, p, signedParam);
            return out;
        }
        out.stopped = proved.stopped;
        out.lineLost = proved.lineLost;
        if (after != Proof::InStep && after != Proof::CommonWay) {
            // What the device did with the write is not known.
            out.value = 0;
            return out;
        }
    }
    if (!out.ok) {
        out.value = 0;
        // An exception answers this request.
        if (!exception) failed();
    }
    return out;
}

SpanFate LinkSession::closeRun() {
    if (config_.protocol != Protocol::Modbus) return SpanFate::Counted;
    if (busy_) return SpanFate::Open;
    const SpanFate f = closeSpan();
    settleRefusalsOwed();
    return f;
}

void LinkSession::settleRefusalsOwed() {
    // Also before the device has answered a proof: a refusal spoiled on the
    // line leaves one owed all the same.
    if (proofsPending_ == 0 || busy_ || !isOpen()) return;
    const Busy busy(busy_);
    // A refusal owed may still come, late: the line waits until it has been
    // quiet for so long that none can, counting what comes; what is still owed
    // then was lost. A line that does not fall quiet keeps its count.
    const qint64 quietNs = kRefusalLostAfter * nsOfMs(config_.replyTimeoutMs);
    const qint64 giveUpNs = nowNs() + 2 * quietNs;
    const qint64 droppedBefore = droppedBytes_;
    for (;;) {
        dropped(port_->drain());
        if (droppedBytes_ != droppedBefore) outOfStep();
        if (proofsPending_ == 0 || port_->stopRequested() || port_->lost() || nowNs() >= giveUpNs) return;
        const qint64 endNs = quietSinceNs_ + quietNs;
        if (nowNs() >= endNs) break;
        if (port_->waitForMore(deadlineAt(std::min(endNs, giveUpNs)))) heard();
    }
    proofsPending_ = 0;
}

SpanFate LinkSession::closeSpan() {
    // No value since the last sign or proof: the run's last value has its fate.
    // A device read the common way is offered the proof all the same: were it
    // one that answers it, a run whose values were all withdrawn would
    // otherwise never find that out.
    const quint64 closing = spanValues_ > 0 ? span_ : lastValueSpan_;
    if (spanValues_ == 0 && guessedAwaiting_.empty() && !readCommonWay()) return fate(closing);
    if (!isOpen() || port_->lost() || port_->stopRequested()) return fate(closing);
    const Busy busy(busy_);
    waitTurnaround();
    const QByteArray early = port_->drain();
    if (!early.isEmpty()) {
        // The next request proves the line.
        dropped(early);
        outOfStep();
        return fate(closing);
    }
    TransferOutcome out;
    // A closing proof that finds the line out of step withdraws the span itself;
    // one that fails otherwise leaves no proof, so withdraws it too.
    const Proof proof = prove(modbusAddress(), out, true);
    if (proof == Proof::Failed && fate(closing) == SpanFate::Open) outOfStep();
    // The run's end met by silence and quiet: the values taken the common way count.
    if (proof == Proof::CommonWay && inStep_) guessedAwaiting_.clear();
    return fate(closing);
}

namespace {

template <class Row, class Take>
std::vector<int> takeRows(std::vector<Row>& rows, Take take) {
    std::vector<int> taken;
    std::vector<Row> kept;
    for (const Row& r : rows) {
        if (take(r.span)) taken.push_back(r.row);
        else kept.push_back(r);
    }
    rows.swap(kept);
    return taken;
}

}  // namespace

std::vector<int> RunLedger::takeWithdrawn(const Fate& fate) {
    return takeRows(rows_, [&fate](quint64 span) { return fate(span) == SpanFate::Withdrawn; });
}

std::vector<int> RunLedger::takeWithdrawn(const LinkSession& session) {
    return takeWithdrawn([&session](quint64 span) { return session.fate(span); });
}

std::vector<int> RunLedger::takeUncounted(const Fate& fate) {
    return takeRows(rows_, [&fate](quint64 span) { return fate(span) != SpanFate::Counted; });
}

std::vector<int> RunLedger::takeUncounted(const LinkSession& session) {
    return takeUncounted([&session](quint64 span) { return session.fate(span); });
}

bool RunLedger::allCount(const LinkSession& session) const {
    return std::all_of(rows_.begin(), rows_.end(),
                       [&session](const Row& r) { return session.fate(r.span) == SpanFate::Counted; });
}

bool LinkSession::sendRaw(const QByteArray& bytes, int replyLength) {
    if (!isOpen() || bytes.isEmpty()) return false;
    Request req;
    req.bytes = bytes;
    req.expectedReplyLength = replyLength;
    // A probe of its own: it neither proves the line nor leaves it out of step
    // (the start-up scan opens the port anew for every trial).
    waitTurnaround();
    port_->purge();
    RtsRaised rts(*port_);
    qint64 sentNs = 0;
    QByteArray reply;
    bool partial = false;
    const ProtocolBackend& be = BackendFor(config_.protocol);
    if (!send(req, sentNs) || !waitReply(be, req, sentNs, reply, partial, false)) return false;
    if (be.keepsQuietTime) port_->sleepUntilNs(nowNs() + ModbusQuietUs(config_) * 1000);
    return true;
}

}  // namespace qlink
