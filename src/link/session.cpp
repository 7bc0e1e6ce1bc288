#include "link/session.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <iterator>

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

QDeadlineTimer deadlineAfterUs(qint64 startNs, qint64 us) {
    QDeadlineTimer d;
    d.setPreciseDeadline(0, startNs + us * 1000);
    return d;
}

qint64 nowNs() { return QDeadlineTimer::current().deadlineNSecs(); }

void sleepUntilNs(qint64 ns) {
    const qint64 left = (ns - nowNs()) / 1000;
    if (left > 0) QThread::usleep(static_cast<unsigned long>(left));
}

bool makerValue(const QString& text, const ParamRef& p, bool, qint32& bits) {
    return WireValueFromText(text, p.fourByte, bits);
}
quint32 asParsed(quint32 value, const ParamRef&, bool) { return value; }

bool buildMaker(const ParamRef& p, qint32 bits, QChar command, const Addressing& a, bool, Request& out) {
    return BuildInverterFrame(p, bits, command, a, out);
}
bool completeMaker(const Request& req, const QByteArray&, qint64 available) {
    return available >= req.expectedReplyLength;
}
bool checkMaker(const Request& req, const QByteArray& reply) { return CheckReply(Protocol::Maker, req, reply); }

bool completeModbus(const Request& req, const QByteArray& head, qint64 available) {
    if (available >= req.expectedReplyLength) return true;
    // An exception reply (function | 0x80, 5 bytes) is shorter than any answer:
    // take it as soon as it is whole rather than wait for the time-out.
    return available >= 5 && head.size() >= 2 && (quint8(head.at(1)) & 0x80);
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
const ProtocolBackend kMaker{"maker", makerValue, false, 1 << 20, 7, buildMaker, completeMaker, checkMaker,
                             ParseInverterReply, asParsed};
// An exception reply: address, function | 0x80, code, CRC.
const ProtocolBackend kModbus{"MODBUS-RTU", modbusValue, true, 5, 5, BuildModbusFrame, completeModbus,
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

LinkSession::LinkSession() = default;
LinkSession::~LinkSession() { close(); }

bool LinkSession::open() {
    close();
    auto port = makeTransport();
    if (!port->open(config_.device, config_.line)) {
        error_ = port->errorString();
        return false;
    }
    port_ = std::move(port);
    port_->setWaitStop(stop_);
    error_.clear();
    // Opened anew on the same device with the same settings, the line is the one it
    // was: the device still adds what it added, and one that was held may still
    // answer a request of before. Another device or other settings start afresh.
    const bool sameLine = config_.device == openedDevice_ && config_.line == openedLine_ &&
                          config_.protocol == openedProtocol_;
    if (!sameLine) {
        forgetLearned();
        openedDevice_ = config_.device;
        openedLine_ = config_.line;
        openedProtocol_ = config_.protocol;
    }
    return true;
}

void LinkSession::forgetLearned() {
    unsettled_ = false;
    heard_ = false;
    failedWithReply_ = false;
    pendingSinceNs_ = -1;
    addsBytes_ = false;
    addedBytes_ = 0;
    std::fill(std::begin(answersNs_), std::end(answersNs_), 0);
}

void LinkSession::startAfresh() { forgetLearned(); }

qint64 LinkSession::answerNs() const {
    const qint64 longest = *std::max_element(std::begin(answersNs_), std::end(answersNs_));
    // Time in which this program did not run may make a reply look later than the
    // time-out; the device itself answered within it.
    return std::min(longest, qint64(config_.replyTimeoutMs) * 1000000);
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

qint64 LinkSession::replyGapUs() const {
    const qint64 chars = std::max<qint64>(8 * config_.line.wireTimeUs(1), ModbusQuietUs(config_));
    // A line adapter hands what it received on after a latency of its own (up to
    // 16 ms by default on the common ones), a busy system later still.
    return std::max<qint64>(chars, 50000);
}

qint64 LinkSession::settleQuietUs() const {
    // Bytes that follow a spoiled reply come back to back with it.
    if (failedWithReply_) return replyGapUs();
    const qint64 timeoutUs = qint64(config_.replyTimeoutMs) * 1000;
    return config_.protocol == Protocol::Modbus ? std::max(timeoutUs, ModbusQuietUs(config_)) : timeoutUs;
}

void LinkSession::failed(Failure how, qint64 sentNs) {
    unsettled_ = true;
    failedWithReply_ = how == Failure::Spoiled || how == Failure::SecondReply;
    heard_ = how != Failure::Silent;
    if (pendingSinceNs_ < 0 && (how == Failure::Silent || how == Failure::SecondReply)) pendingSinceNs_ = sentNs;
    // A reply cut short, or bytes after a spoiled one, were this transaction's:
    // left queued they would pass for late traffic at the next request.
    if (port_) port_->drain();
    heardAtNs_ = nowNs();
    failedAtNs_ = heardAtNs_;
}

bool LinkSession::settle(qint64 quietSinceNs) {
    const qint64 quietNs = settleQuietUs() * 1000;
    // A line that never falls quiet (a device that keeps sending) is given up on
    // after a while; the next reply must then still stand alone.
    const QDeadlineTimer giveUp = deadlineAfterUs(nowNs(), 4 * quietNs / 1000 + 1000000);
    for (;;) {
        if (port_->drain() > 0) quietSinceNs = nowNs();
        if (port_->stopRequested()) return false;
        if (port_->lost()) break;  // nothing more comes; the request will fail
        const qint64 endNs = quietSinceNs + quietNs;
        if (endNs <= nowNs() || giveUp.hasExpired()) break;
        QDeadlineTimer until;
        until.setPreciseDeadline(0, std::min(endNs, giveUp.deadlineNSecs()));
        if (port_->waitForMore(until)) quietSinceNs = nowNs();
    }
    port_->purge();
    heardAtNs_ = quietSinceNs;
    return true;
}

qint64 LinkSession::aloneUntilNs(qint64 sentNs, qint64 replyEndNs) const {
    const qint64 gapNs = replyGapUs() * 1000;
    // The reply may be a late one that came just after the request: this request's
    // own then comes as long after the request as the device takes to answer, with
    // room for the ups and downs of that time.
    const qint64 answer = answerNs();
    qint64 endNs = std::max(replyEndNs + gapNs, sentNs + answer + answer / 2 + gapNs);
    // A device late by more than the time-out answers the requests that piled up
    // one after the other, each as late after the one before as the first was
    // after its request: a reply taken now may be the earliest one's, with the
    // next that long behind it. That holds for requests that failed one after
    // another; after a longer pause (an error box, a person's wait) a reply late
    // by less than the pause came before this request.
    const qint64 timeoutNs = qint64(config_.replyTimeoutMs) * 1000000;
    if (pendingSinceNs_ >= 0 && sentNs - failedAtNs_ <= timeoutNs) {
        const qint64 spanNs = std::min(replyEndNs - pendingSinceNs_, 4 * timeoutNs);
        endNs = std::max(endNs, replyEndNs + spanNs + spanNs / 8 + gapNs);
    }
    return endNs;
}

LinkSession::Alone LinkSession::replyStoodAlone(const ProtocolBackend& be, const Request& req, const QByteArray& reply,
                                                qint64 endNs) {
    // A device that adds bytes to its replies is no late reply: only a reply of
    // the device behind this one tells that one of them came late.
    const qint64 gapNs = replyGapUs() * 1000;
    // A line that keeps sending what is no reply is not watched for ever.
    const qint64 giveUpNs = endNs + 4 * gapNs;
    qint64 heardNs = 0;
    for (;;) {
        if (port_->stopRequested()) return Alone::Stopped;
        const QByteArray after = port_->peek(port_->bytesAvailable());
        const int at = AnyReplyStartIn(config_.protocol, req, after);
        if (after.size() - at >= be.fewestReplyBytes) {
            // Byte for byte the same reply again (a repeated request answered twice,
            // the held answer first): whichever answers this request, its value
            // is the same.
            const qint64 whole = at + reply.size();
            QDeadlineTimer until;
            until.setPreciseDeadline(0, nowNs() + (config_.line.wireTimeUs(int(reply.size())) * 1000 + gapNs));
            port_->waitForBytes(whole, until);
            if (port_->peek(whole).mid(at) != reply) return Alone::AnotherReply;
            port_->read(whole);
            return Alone::SameReplyAgain;
        }
        if (port_->lost()) break;
        // Bytes still coming at the end are waited out: they may begin a reply.
        const qint64 untilNs = std::min(std::max(endNs, heardNs + gapNs), giveUpNs);
        QDeadlineTimer until;
        until.setPreciseDeadline(0, untilNs);
        // Past the end the line is still asked once: time in which this program
        // did not run is no pause of the device's.
        if (port_->waitForMore(until)) heardNs = nowNs();
        else if (nowNs() >= untilNs) break;
    }
    if (port_->bytesAvailable() > 0) {
        addsBytes_ = true;
        addedBytes_ = std::max(addedBytes_, port_->bytesAvailable());
    }
    return Alone::Yes;
}

bool LinkSession::letAddedBytesIn(const ProtocolBackend& be) {
    const qint64 gapNs = (be.keepsQuietTime ? ModbusQuietUs(config_)
                                            : static_cast<qint64>(std::ceil(3.5 * config_.line.wireTimeUs(1)))) *
                         1000;
    // What keeps coming is no longer a few added bytes.
    const qint64 giveUpNs = nowNs() + config_.line.wireTimeUs(int(be.fewestReplyBytes)) * 1000 + gapNs;
    qint64 quietSinceNs = nowNs();
    while (port_->bytesAvailable() < be.fewestReplyBytes && !port_->stopRequested() && !port_->lost()) {
        const qint64 endNs = std::min(quietSinceNs + gapNs, giveUpNs);
        if (endNs <= nowNs()) break;
        QDeadlineTimer until;
        until.setPreciseDeadline(0, endNs);
        if (port_->waitForMore(until)) quietSinceNs = nowNs();
    }
    addedBytes_ = std::max(addedBytes_, port_->bytesAvailable());
    return port_->bytesAvailable() > 0;
}

void LinkSession::waitTurnaround() {
    if (!notBefore_.hasExpired()) sleepUntilNs(notBefore_.deadlineNSecs());
    notBefore_ = QDeadlineTimer();
}

bool LinkSession::send(const Request& req, qint64& sentUs) {
    const qint64 requestUs = config_.line.wireTimeUs(static_cast<int>(req.bytes.size()));
    const qint64 timeoutUs = qint64(config_.replyTimeoutMs) * 1000;
    // A line that does not take the request within its wire time plus the reply
    // time-out is stuck: the transaction fails instead of waiting for ever.
    if (!port_->write(req.bytes) || !port_->waitWritten(deadlineAfterUs(clockStartNs_, requestUs + timeoutUs)))
        return false;
    sentUs = std::max((nowNs() - clockStartNs_) / 1000, requestUs);
    return true;
}

bool LinkSession::waitReply(const ProtocolBackend& be, const Request& req, qint64 sentUs, QByteArray& reply,
                            bool& partial, bool passOverStray) {
    // The reply time-out runs from the moment the request has left the line.
    const QDeadlineTimer deadline = deadlineAfterUs(clockStartNs_, sentUs + qint64(config_.replyTimeoutMs) * 1000);
    // The wait blocks until the bytes still missing are all there: first the
    // shortest whole reply (a MODBUS exception is shorter than an answer), then,
    // when that is not yet a whole reply, the answer's length.
    const qint64 first = std::max<qint64>(1, std::min<qint64>(req.expectedReplyLength, be.shortestReply));
    qint64 want = first;
    partial = false;
    qint64 have = 0;
    qint64 passedOver = 0;
    for (;;) {
        const bool came = port_->waitForBytes(want, deadline);
        // Bytes a device sends after its replies may still be on their way when the
        // next request goes out: what cannot begin this reply is passed over.
        if (passOverStray) {
            const int stray = ReplyStartIn(config_.protocol, req, port_->peek(port_->bytesAvailable()));
            if (stray > 0) {
                port_->read(stray);
                passedOver += stray;
            }
        }
        have = port_->bytesAvailable();
        if (have >= first && be.complete(req, port_->peek(2), have)) break;
        if (!came) {
            // Bytes came, yet no reply began with them (a first byte spoiled on the
            // line, another line speed or parity): a reply that does not fit, not
            // silence. A byte or two, or what the device adds to its replies, may be
            // the last reply's tail.
            partial = have > 0 || passedOver > std::max<qint64>(2, addedBytes_);
            return false;
        }
        want = have < first ? first : std::max<qint64>(have + 1, req.expectedReplyLength);
    }
    // The reply alone: what follows it is no part of it.
    reply = port_->read(have >= req.expectedReplyLength ? req.expectedReplyLength : std::min(have, be.shortestReply));
    return true;
}

TransferOutcome LinkSession::transfer(const ParamRef& p, bool signedParam, const QString& valueText, QChar command) {
    TransferOutcome out;
    const ProtocolBackend& be = BackendFor(config_.protocol);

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
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(busy_);
    if (port_->stopRequested()) {
        out.stopped = true;
        return out;
    }

    // Send. After a failure a late reply to the failed request must not be taken
    // for the answer to this one (a MODBUS read reply does not name its register).
    // While the failure is recent, or bytes have come since, the line first falls
    // quiet; however long the line has been quiet, the reply is then checked to
    // stand alone (the device may have been busy or held, and answer the old
    // request just after this one went out).
    waitTurnaround();
    if (unsettled_) {
        if (port_->drain() > 0) {
            heardAtNs_ = nowNs();
            heard_ = true;
        }
        // A line silent since the failure is quiet already: a late reply that
        // comes after this request went out is seen behind it or before its own.
        if (heard_ && nowNs() - heardAtNs_ < settleQuietUs() * 1000) {
            out.keptQuiet = true;
            if (!settle(heardAtNs_)) {
                out.stopped = true;
                return out;
            }
        }
    }
    const bool suspect = unsettled_;
    clockStartNs_ = nowNs();
    port_->purge();
    RtsRaised rts(*port_);
    qint64 sentUs = 0;
    if (!send(req, sentUs)) {
        out.stopped = port_->stopRequested();
        out.lineLost = !out.stopped && port_->lost();
        failed(Failure::Silent, clockStartNs_);
        return out;
    }
    const qint64 sentNs = clockStartNs_ + sentUs * 1000;

    if (!req.expectsReply) {
        // A MODBUS broadcast write: nobody answers. It counts as done once sent; the
        // next request gives the inverters the reply time-out to act on it.
        const qint64 turnaroundUs = std::max<qint64>(qint64(config_.replyTimeoutMs) * 1000, ModbusQuietUs(config_));
        notBefore_.setPreciseDeadline(0, clockStartNs_ + (sentUs + turnaroundUs) * 1000);
        out.ok = true;
        out.value = be.widen(static_cast<quint32>(bits) & 0xFFFFu, p, signedParam);
        return out;
    }

    // Wait for a complete reply (a time-out keeps no quiet time).
    QByteArray reply;
    bool partial = false;
    bool replied = waitReply(be, req, sentUs, reply, partial, true);
    // On a line not yet trusted, a whole MODBUS frame from this device that answers
    // another request (a write's echo names its register) is a late reply: it is
    // passed over, and this request's own is still waited for. A read reply names
    // no register; the check after it tells.
    while (replied && suspect && config_.protocol == Protocol::Modbus && !be.check(req, reply) &&
           !IsModbusExceptionTo(req, reply) && IsModbusFrameFrom(req, reply))
        replied = waitReply(be, req, sentUs, reply, partial, true);
    if (!replied) {
        out.stopped = port_->stopRequested();
        out.lineLost = !out.stopped && port_->lost();
        // A reply cut short came: the inverter answered, but not in a way that fits.
        out.timedOut = !out.stopped && !out.lineLost && !partial;
        // The rest of a slow reply may still be on its way: it is waited out as a
        // late reply is.
        failed(partial ? Failure::CutShort : Failure::Silent, sentNs);
        return out;
    }
    // A device known to add bytes to its replies sends them back to back with the
    // reply: they are let in now, so that the next request's purge drops them
    // rather than their spoiling its reply. A reply without them tells of another
    // device, or one that no longer adds them.
    const qint64 replyEndNs = nowNs();
    if (addsBytes_ && !suspect) addsBytes_ = letAddedBytesIn(be);
    if (be.keepsQuietTime) sleepUntilNs(replyEndNs + ModbusQuietUs(config_) * 1000);
    // On a line that has just failed, a reply followed by another may be a late
    // answer to an earlier request with the right answer behind it.
    Alone alone = Alone::Yes;
    if (suspect) {
        alone = replyStoodAlone(be, req, reply, aloneUntilNs(sentNs, replyEndNs));
        if (alone == Alone::Stopped || alone == Alone::AnotherReply) {
            out.stopped = alone == Alone::Stopped;
            failed(out.stopped ? Failure::Silent : Failure::SecondReply, sentNs);
            return out;
        }
    }

    // Check, parse.
    bool error = !be.check(req, reply);
    out.value = be.widen(be.parse(reply, p, config_.addressing, error), p, signedParam);
    out.ok = !error;
    if (!out.ok) {
        out.value = 0;
        // An exception answers this request: nothing late is to come.
        if (config_.protocol != Protocol::Modbus || !IsModbusExceptionTo(req, reply)) failed(Failure::Spoiled, sentNs);
        else {
            unsettled_ = false;
            pendingSinceNs_ = -1;
        }
        return out;
    }
    if (alone == Alone::SameReplyAgain) {
        // The value stands; the line is not trusted yet, as a late reply came.
        failed(Failure::SecondReply, sentNs);
        return out;
    }
    answersNs_[answerAt_] = replyEndNs - sentNs;
    answerAt_ = (answerAt_ + 1) % int(std::size(answersNs_));
    unsettled_ = false;
    pendingSinceNs_ = -1;
    return out;
}

bool LinkSession::sendRaw(const QByteArray& bytes, int replyLength) {
    if (!isOpen() || bytes.isEmpty()) return false;
    Request req;
    req.bytes = bytes;
    req.expectedReplyLength = replyLength;
    // A probe of its own: it neither waits for the line to settle nor leaves it
    // unsettled (the start-up scan opens the port anew for every trial).
    waitTurnaround();
    clockStartNs_ = nowNs();
    port_->purge();
    RtsRaised rts(*port_);
    qint64 sentUs = 0;
    QByteArray reply;
    bool partial = false;
    const ProtocolBackend& be = BackendFor(config_.protocol);
    if (!send(req, sentUs) || !waitReply(be, req, sentUs, reply, partial, false)) return false;
    if (be.keepsQuietTime) sleepUntilNs(nowNs() + ModbusQuietUs(config_) * 1000);
    return true;
}

}  // namespace qlink
