#include "inverter_sim.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <QList>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/ini_file.h"
#include "platform/path_lookup.h"
#include "platform/text_file.h"
#include "platform/data_line.h"

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

// A partial frame older than this is dropped, so that a lost byte cannot glue
// two requests together.
constexpr auto kStaleFrame = std::chrono::milliseconds(100);
// A quiet line this long ends a MODBUS frame that is shorter than its function's layout.
constexpr auto kFrameGap = std::chrono::milliseconds(20);
// A client gone this long without another opening the line: the line is reset.
constexpr auto kClientGone = std::chrono::milliseconds(50);
constexpr int kMaxParams = 1500;

constexpr int kModbusRequest = 8;    // function 03 and 06 requests
constexpr int kModbusMinFrame = 4;   // address, function, CRC
constexpr int kModbusMaxFrame = 256; // the longest RTU frame

QString normCom(const QString& comNo) { return comNo.trimmed().toUpper().rightJustified(4, QLatin1Char('0')); }

QString comFromBytes(quint8 hi, quint8 lo) {
    return QStringLiteral("%1%2").arg(hi, 2, 16, QLatin1Char('0')).arg(lo, 2, 16, QLatin1Char('0')).toUpper();
}

quint32 bigEndian(const QByteArray& b, int pos, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | quint8(b[pos + i]);
    return v;
}

void putBigEndian(QByteArray& out, quint32 v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xFF));
}

void appendCrc(QByteArray& f) {
    const quint16 crc = qlink::Crc16(f, int(f.size()));
    f.append(char(crc & 0xFF));
    f.append(char(crc >> 8));
}

bool isMakerLetter(quint8 b) {
    switch (b) {
    case 'L': case 'R': case 'W': case 'P': case 'r': case 'w': case 'p':
        return true;
    default:
        return false;
    }
}

bool isCommand(quint8 b) { return b != 'L' && isMakerLetter(b); }

bool hiddenParam(const QString& com) { return !com.startsWith(QLatin1Char('0')) && com != QLatin1String("FB91"); }

struct Param {
    QString dIndex;
    QString def;
    bool wide = false;
    bool isSigned = false;
    quint32 bits = 0;
    bool lastW = false;
    bool limited = false;  // High / Low from the type data apply
    QString hIndex, high, lIndex, low;
};

// A limit cell that stands for itself; none when it is not a number.
std::optional<qint64> limitNumber(const QString& text) {
    const QString t = text.trimmed();
    const int digit = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (t.size() <= digit || !t[digit].isDigit()) return std::nullopt;
    return qlink::ValueTextToInt64(t);
}

qint64 readParam(const Param& p) {
    if (p.wide) return p.isSigned ? qint64(qint32(p.bits)) : qint64(p.bits);
    return p.isSigned ? qint64(qint16(quint16(p.bits))) : qint64(p.bits & 0xFFFF);
}

void storeParam(Param& p, qint64 v) { p.bits = quint32(quint64(v)) & (p.wide ? 0xFFFFFFFFu : 0xFFFFu); }

// A value that came on the wire in `wireBytes` bytes, read by the parameter's sign.
qint64 fromWire(const Param& p, quint32 raw, int wireBytes) {
    if (wireBytes == 4) return p.isSigned ? qint64(qint32(raw)) : qint64(raw);
    return p.isSigned ? qint64(qint16(quint16(raw))) : qint64(raw & 0xFFFF);
}

enum class Scan { NeedMore, Drop, Frame };

quint16 crcStep(quint16 crc, quint8 byte) {
    crc ^= byte;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    return crc;
}

bool crcAt(const char* b, int len) {
    quint16 crc = 0xFFFF;
    for (int i = 0; i < len - 2; ++i) crc = crcStep(crc, quint8(b[i]));
    return crc == (quint8(b[len - 2]) | (quint8(b[len - 1]) << 8));
}

// The length a MODBUS request has by its function's layout (n bytes at hand, at
// least 2): 0 for a function without one known here, -1 while the byte count that
// gives it has not come.
int modbusLayoutLength(const char* b, int n) {
    switch (quint8(b[1])) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x08:
        return 8;
    case 0x07: case 0x0B: case 0x0C: case 0x11:
        return 4;
    case 0x0F: case 0x10:
        return n > 6 ? 9 + quint8(b[6]) : -1;
    case 0x16:
        return 10;
    case 0x17:
        return n > 10 ? 13 + quint8(b[10]) : -1;
    case 0x18:
        return 6;
    default:
        return 0;
    }
}

}  // namespace

struct InverterSim::Impl {
    mutable std::mutex m;
    mutable std::condition_variable cv;

    SimConfig cfg;
    bool loaded = false;
    std::map<QString, Param> params;
    int typeCode = 0, capCode = 0, cpuCode = 0;
    bool olderType = false;
    QList<int> otherTypeCodes, otherCapCodes;

    qlink::Protocol proto = qlink::Protocol::Maker;
    bool lenient = false;
    int baud = 0;
    double bitsPerChar = 10;
    int replyDelayMs = 0;

    struct Active {
        int remaining = 1;  // 0 or less: until cleared
        int param = -1;
    };
    std::map<Fault, Active> faults;
    // LostRead and SpoiledRead: parameter number -> reads left (0: until cleared), the fault.
    std::map<int, std::pair<int, Fault>> lostReads;
    std::vector<LoggedRequest> log;
    int tuningMs = 1500;
    qint64 tuningSince = -1;  // clock time the running tuning started, -1: none
    QElapsedTimer clock;

    // `watch`: open and close of the slave device by anyone (inotify), so that
    // the line is reset when its client has gone, however it went.
    int master = -1, slave = -1, wakeR = -1, wakeW = -1, watch = -1;
    termios lineSettings{};  // the slave's as set at the start
    QString device;
    std::thread worker;
    bool stopping = false;
    bool held = false;
    // What the serving thread is doing, read without `m`: working on what it
    // took, listening for more, or waiting by its own choice (a reply delay, byte
    // timing, a hold, a line nobody drains) until `pauseEnd` (steady clock ticks;
    // the largest for a pause that only an event ends).
    enum Phase { Working, Listening, Pausing };
    std::atomic<int> phase{Working};
    std::atomic<Clock::rep> pauseEnd{std::numeric_limits<Clock::rep>::max()};
    struct InPhase {
        std::atomic<int>& phase;
        // A pause that ends at `until`: once that has passed, a thread still
        // pausing is one the machine has not run.
        InPhase(Impl& d, Phase now, Clock::time_point until = Clock::time_point::max()) : phase(d.phase) {
            d.pauseEnd = until.time_since_epoch().count();
            phase = now;
        }
        ~InPhase() { phase = Working; }
        InPhase(const InPhase&) = delete;
        InPhase& operator=(const InPhase&) = delete;
    };
    // holdNextReply: armed until a reply is held; the held replies wait for the
    // next request and are sent `releaseMs` after it.
    bool holdArmed = false;
    int releaseMs = 0;
    bool releaseTogether = false;
    // lag(): the time the thread takes before it takes the next request;
    // lagAfterDelay(): how late it wakes from the next reply delay.
    int lagMs = 0;
    int delayLagMs = 0;
    Diagnostics diagnostics = Diagnostics::Echo;
    bool missWhileSending = false;

    // --- everything below runs with `m` held unless said otherwise ---

    Param* find(const QString& com) {
        auto it = params.find(com);
        return it == params.end() ? nullptr : &it->second;
    }

    bool accessOpen() const {
        auto it = params.find(QStringLiteral("FB91"));
        return it != params.end() && readParam(it->second) == cfg.accessCode;
    }

    bool reachable(const QString& com) { return find(com) && (!hiddenParam(com) || accessOpen()); }

    // Consumes one use of an active fault; its parameter goes to `param`.
    bool take(Fault f, int& param) {
        auto it = faults.find(f);
        if (it == faults.end()) return false;
        param = it->second.param;
        if (it->second.remaining > 0 && --it->second.remaining == 0) faults.erase(it);
        return true;
    }
    bool active(Fault f) const { return faults.count(f) != 0; }
    // The fault (LostRead or SpoiledRead) a read of `com` meets, if any.
    enum class ReadFault { None, Lost, Spoiled };
    ReadFault readFault(const QString& com) {
        bool ok = false;
        const auto it = lostReads.find(com.toInt(&ok, 16));
        if (!ok || it == lostReads.end()) return ReadFault::None;
        const ReadFault f = it->second.second == Fault::LostRead ? ReadFault::Lost : ReadFault::Spoiled;
        if (it->second.first > 0 && --it->second.first == 0) lostReads.erase(it);
        return f;
    }

    // The drive's run command: FA00 bit 10 runs, bit 9 reverses.
    int runDirection() {
        const Param* run = find(QStringLiteral("FA00"));
        if (!run) return 0;
        const qint64 cmd = readParam(*run);
        if (!(cmd & 0x0400)) return 0;
        return (cmd & 0x0200) ? -1 : 1;
    }
    qint64 commandedFrequency() {
        const Param* f = find(QStringLiteral("FA01"));
        return f ? readParam(*f) : 0;
    }

    // An auto-tuning run that is due ends: the constants take the tuned values.
    void advanceTuning() {
        if (tuningSince < 0 || (clock.isValid() ? clock.elapsed() : 0) - tuningSince < tuningMs) return;
        tuningSince = -1;
        for (const char* com : {"0402", "0403", "0404", "0410"}) {
            Param* p = find(QLatin1String(com));
            if (!p) continue;
            const qint64 v = readParam(*p);
            // A tenth more than before, or less where that leaves the limits.
            for (qint64 tuned : {v + v / 10 + 1, v - v / 10 - 1})
                if (tuned >= 0 && withinLimits(*p, tuned)) {
                    storeParam(*p, tuned);
                    break;
                }
        }
        if (Param* start = find(QStringLiteral("0400"))) storeParam(*start, 0);
    }

    // The value a read answers, with the code faults.
    qint64 readValue(const QString& com) {
        if (com == QLatin1String("FE16")) storeParam(*find(com), runDirection() ? commandedFrequency() : 0);
        if (com == QLatin1String("FE33")) {
            if (const int dir = runDirection()) {
                Param& p = *find(com);
                storeParam(p, readParam(p) + dir * std::max<qint64>(1, commandedFrequency() / 100));
            }
        }
        qint64 v = readParam(*find(com));
        int p = -1;
        if (com == QLatin1String("FB07") && !olderType && take(Fault::OtherType, p))
            v = p >= 0 ? p : (otherTypeCodes.isEmpty() ? 99 : otherTypeCodes.first());
        const QString capParam = olderType ? QStringLiteral("FB58") : QStringLiteral("FB05");
        if (com == capParam && take(Fault::OtherCapacity, p))
            v = p >= 0 ? p : (otherCapCodes.isEmpty() ? capCode + 1 : otherCapCodes.first());
        return v;
    }

    // A limit: the cell itself for rule "0", else the live value of the parameter
    // it names (minus it for "-1" where `negatable`); none when it names nothing.
    std::optional<qint64> limit(const QString& rule, const QString& cell, bool negatable) const {
        const QString r = rule.trimmed();
        if (r.isEmpty() || r == QLatin1String("0")) return limitNumber(cell);
        if (cell.trimmed().isEmpty()) return std::nullopt;
        auto it = params.find(normCom(cell));
        if (it == params.end()) return std::nullopt;
        const qint64 v = readParam(it->second);
        return negatable && r == QLatin1String("-1") ? -v : v;
    }

    bool withinLimits(const Param& p, qint64 v) const {
        if (lenient || !p.limited) return true;
        const std::optional<qint64> high = limit(p.hIndex, p.high, false);
        const std::optional<qint64> low = limit(p.lIndex, p.low, true);
        return (!high || v <= *high) && (!low || v >= *low);
    }

    // Carries out a write; false (and the value kept) when it is outside the limits.
    bool write(const QString& com, quint32 raw, int wireBytes, bool isW) {
        Param* p = find(com);
        const qint64 v = fromWire(*p, raw, wireBytes);
        if (!withinLimits(*p, v)) return false;
        storeParam(*p, v);
        p->lastW = isW;
        if (com == QLatin1String("0400") && v == 2) tuningSince = clock.isValid() ? clock.elapsed() : 0;
        return true;
    }

    static Scan scanMaker(const QByteArray& b, int& len) {
        if (quint8(b[0]) != qlink::MakerStart) return Scan::Drop;
        int pos = 1;
        if (b.size() <= pos) return Scan::NeedMore;
        if (!isMakerLetter(quint8(b[pos]))) ++pos;  // number byte
        if (b.size() <= pos) return Scan::NeedMore;
        const bool wide = quint8(b[pos]) == qlink::MakerWideMarker;
        if (wide) ++pos;
        if (b.size() <= pos) return Scan::NeedMore;
        const quint8 cmd = quint8(b[pos]);
        if (!isCommand(cmd)) return Scan::Drop;
        const bool read = cmd == 'R' || cmd == 'r';
        len = pos + 1 + 2 + (read ? 0 : (wide ? 4 : 2)) + 1;
        if (b.size() < len) return Scan::NeedMore;
        return quint8(b[len - 1]) == qlink::CheckSum8(b, len - 2) ? Scan::Frame : Scan::Drop;
    }

    bool addressedToUs(quint8 address) const {
        return address == 0 || address == qlink::ModbusDefaultAddress || address == cfg.inverterNumber;
    }

    // Whether a MODBUS frame starts at b (n bytes at hand). The length its
    // function's layout gives is tried first; then, for this inverter only, the
    // shortest length from 4 bytes whose CRC is right. One shorter than the layout
    // may be the front of a whole frame still arriving: it is taken when the line is
    // `quiet`, else left in `shortLen` for the caller.
    Scan modbusAt(const char* b, int n, bool quiet, int& len, int& shortLen) const {
        shortLen = 0;
        if (n < 2) return Scan::NeedMore;
        const int layout = modbusLayoutLength(b, n);
        const bool mayGrow = layout < 0 || n < layout;
        if (layout > 0 && n >= layout && crcAt(b, layout)) {
            len = layout;
            return Scan::Frame;
        }
        if (!addressedToUs(quint8(b[0])))
            return layout != 0 && mayGrow && n < kModbusMaxFrame ? Scan::NeedMore : Scan::Drop;
        quint16 crc = crcStep(crcStep(0xFFFF, quint8(b[0])), quint8(b[1]));
        for (int l = kModbusMinFrame; l <= qMin(n, kModbusMaxFrame); ++l) {
            if (l != layout && crc == (quint8(b[l - 2]) | (quint8(b[l - 1]) << 8))) {
                len = l;
                if (!mayGrow || quiet) return Scan::Frame;
                shortLen = l;
                break;
            }
            crc = crcStep(crc, quint8(b[l - 2]));
        }
        return n < kModbusMaxFrame ? Scan::NeedMore : Scan::Drop;
    }

    Scan scanModbus(const QByteArray& b, bool quiet, int& len) const {
        if (lenient) {
            len = kModbusRequest;
            if (b.size() < len) return Scan::NeedMore;
            return crcAt(b.constData(), len) ? Scan::Frame : Scan::Drop;
        }
        int shortLen = 0;
        const Scan s = modbusAt(b.constData(), int(b.size()), quiet, len, shortLen);
        if (s != Scan::NeedMore) return s;
        // A whole frame further on ends what comes before it.
        for (int p = 1; p + kModbusMinFrame <= b.size(); ++p) {
            int l = 0, ignored = 0;
            if (modbusAt(b.constData() + p, int(b.size()) - p, false, l, ignored) != Scan::Frame) continue;
            if (shortLen > 0 && shortLen <= p) {
                len = shortLen;
                return Scan::Frame;
            }
            return Scan::Drop;
        }
        return Scan::NeedMore;
    }

    struct Outcome {
        QByteArray reply;
        int delayMs = 0;
        int requestBytes = 0;
        int againAfterMs = -1;  // Fault::Twice: the reply goes out again this long after it
    };
    std::vector<Outcome> heldReplies;

    Outcome handleMaker(const QByteArray& f, LoggedRequest& L) {
        Outcome o;
        int pos = 1;
        if (!isMakerLetter(quint8(f[1]))) L.station = quint8(f[pos++]);
        L.wide = quint8(f[pos]) == qlink::MakerWideMarker;
        if (L.wide) ++pos;
        const quint8 cmd = quint8(f[pos]);
        L.command = QChar(cmd);
        L.comNo = comFromBytes(quint8(f[pos + 1]), quint8(f[pos + 2]));
        const QChar upper = L.command.toUpper();
        const bool read = upper == QLatin1Char('R');
        const int width = L.wide ? 4 : 2;
        if (!read) L.value = bigEndian(f, pos + 3, width);
        L.forUs = L.station < 0 || L.station == qlink::MakerBroadcastNo || L.station == cfg.inverterNumber;
        int p = -1;
        if (!L.forUs || take(Fault::Silence, p)) return o;
        if (!reachable(L.comNo)) return o;  // unknown or locked: the maker protocol has no error reply
        const ReadFault readFaulty = read ? readFault(L.comNo) : ReadFault::None;
        if (readFaulty == ReadFault::Lost) return o;

        // No refusal on this protocol: the echo carries the value kept.
        if (!read && !write(L.comNo, L.value, width, upper == QLatin1Char('W'))) L.refused = true;
        const qint64 v = read ? readValue(L.comNo) : readParam(*find(L.comNo));
        QByteArray r = f.left(pos + 3);
        putBigEndian(r, quint32(quint64(v)), width);
        if (read && L.comNo == QLatin1String("FC10"))
            while (r.size() < 14) r.append('\0');
        r.append(char(qlink::CheckSum8(r, int(r.size()) - 1)));
        if (readFaulty == ReadFault::Spoiled) r[r.size() - 1] = char(quint8(r.back()) ^ 0xFF);
        o.reply = r;
        return o;
    }

    static QByteArray exceptionReply(quint8 address, quint8 function, int code) {
        QByteArray r;
        r.append(char(address));
        r.append(char(function | 0x80));
        r.append(char(code));
        appendCrc(r);
        return r;
    }

    Outcome handleModbus(const QByteArray& f, LoggedRequest& L) {
        Outcome o;
        const quint8 address = quint8(f[0]);
        const quint8 function = quint8(f[1]);
        const bool known =
            f.size() == kModbusRequest && (function == qlink::ModbusRead || function == qlink::ModbusWrite);
        // Diagnostics "return query data": echoed, refused or not answered, as set.
        const bool queryData = f.size() == kModbusRequest && function == qlink::ModbusDiagnostics && f[2] == 0 &&
                               f[3] == 0;
        const quint32 word = f.size() >= kModbusRequest ? bigEndian(f, 4, 2) : 0;
        L.station = address;
        L.command = function == qlink::ModbusRead ? QLatin1Char('R')
                    : function == qlink::ModbusWrite ? QLatin1Char('W') : QLatin1Char('?');
        if (f.size() >= 6) L.comNo = comFromBytes(quint8(f[2]), quint8(f[3]));
        if (known && function == qlink::ModbusWrite) L.value = word;
        const bool broadcast = address == 0;
        L.forUs = addressedToUs(address);
        int p = -1;
        if (!L.forUs || take(Fault::Silence, p)) return o;
        const ReadFault readFaulty = known && function == qlink::ModbusRead ? readFault(L.comNo) : ReadFault::None;
        if (readFaulty == ReadFault::Lost) return o;

        if (queryData && !broadcast && diagnostics != Diagnostics::Refuse) {
            if (diagnostics == Diagnostics::Echo) o.reply = f;
            return o;
        }
        int exception = 0;
        if (!known)
            exception = 1;
        else if (function == qlink::ModbusRead && word != 1)
            exception = 3;
        else if (!reachable(L.comNo))
            exception = 2;
        else if (function == qlink::ModbusWrite && !write(L.comNo, word, 2, true)) {
            // "W" and "P" are the same request on this protocol.
            L.refused = true;
            exception = 3;
        }
        if (exception) {
            if (!broadcast) o.reply = exceptionReply(address, function, exception);
            return o;
        }
        if (function == qlink::ModbusWrite) {
            if (!broadcast) o.reply = f;
            return o;
        }
        if (broadcast) return o;
        QByteArray r;
        r.append(char(address));
        r.append(char(qlink::ModbusRead));
        r.append(char(2));
        putBigEndian(r, quint32(quint64(readValue(L.comNo))), 2);
        appendCrc(r);
        if (readFaulty == ReadFault::Spoiled) r[r.size() - 1] = char(quint8(r.back()) ^ 0xFF);
        o.reply = r;
        return o;
    }

    Outcome handle(const QByteArray& frame) {
        advanceTuning();
        LoggedRequest L;
        L.timeMs = clock.isValid() ? clock.elapsed() : 0;
        L.bytes = frame;
        L.protocol = proto;
        Outcome o = proto == qlink::Protocol::Maker ? handleMaker(frame, L) : handleModbus(frame, L);
        o.requestBytes = int(frame.size());
        if (!o.reply.isEmpty()) applyReplyFaults(o, L.station);
        L.replied = !o.reply.isEmpty();
        log.push_back(L);
        cv.notify_all();
        return o;
    }

    void applyReplyFaults(Outcome& o, int station) {
        int p = -1;
        if (proto == qlink::Protocol::Modbus && take(Fault::Exception, p))
            o.reply = exceptionReply(quint8(station), quint8(o.reply[1]), p >= 0 ? p : 4);
        if (take(Fault::BadCheck, p)) o.reply[o.reply.size() - 1] = char(quint8(o.reply.back()) ^ 0xFF);
        if (take(Fault::ShortReply, p)) o.reply.chop(qBound(1, p >= 0 ? p : 1, int(o.reply.size()) - 1));
        if (take(Fault::LongReply, p)) o.reply.append(QByteArray(qMax(1, p >= 0 ? p : 2), '\0'));
        if (take(Fault::SpoiledStart, p)) o.reply[0] = char(quint8(o.reply[0]) ^ 0x5A);
        if (take(Fault::AddedHead, p)) {
            const QByteArray head = o.reply.left(2);
            QByteArray added;
            while (added.size() < qMax(1, p >= 0 ? p : 2)) added += head;
            o.reply += added.left(qMax(1, p >= 0 ? p : 2));
        }
        if (take(Fault::Garbage, p)) o.reply.prepend(QByteArray(qMax(1, p >= 0 ? p : 3), char(0xA5)));
        o.delayMs = replyDelayMs;
        if (take(Fault::Delay, p)) o.delayMs += p >= 0 ? p : 1000;
        if (take(Fault::Twice, p)) o.againAfterMs = qMax(0, p);
    }

    // --- the serving thread ---

    // Waits until the deadline, unless stop() comes first; false when stopping.
    bool pauseUntil(Clock::time_point deadline) {
        const InPhase pausing(*this, Pausing, deadline);
        std::unique_lock<std::mutex> lk(m);
        return !cv.wait_until(lk, deadline, [this] { return stopping; });
    }

    void writeAll(const QByteArray& bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) {
                const InPhase pausing(*this, Pausing);
                pollfd pf{master, POLLOUT, 0};
                if (::poll(&pf, 1, 1000) > 0) continue;
            }
            return;  // nobody drains the line: the rest of the reply is lost
        }
    }

    // `arrived`: when the request came (by default now); `ownDelay`: the request's
    // time on the line and the reply delay are kept (a held reply has kept them).
    void send(const Outcome& o, Clock::time_point arrived = Clock::now(), bool ownDelay = true) {
        double charUs = 0;
        {
            std::lock_guard<std::mutex> lk(m);
            if (baud > 0) charUs = bitsPerChar * 1e6 / baud;
        }
        // The request's own time on the line, then the reply delay. One time line
        // from the request's arrival, so that late wake-ups do not add up.
        const auto wait = ownDelay ? std::chrono::microseconds(qint64(charUs * o.requestBytes)) +
                                         std::chrono::milliseconds(o.delayMs)
                                   : std::chrono::microseconds(0);
        if (wait.count() > 0 && !pauseUntil(arrived + wait)) return;
        if (wait.count() > 0) {
            int late = 0;
            {
                std::lock_guard<std::mutex> lk(m);
                late = std::exchange(delayLagMs, 0);
            }
            if (late > 0) {
                // Still in the pause, which was over `late` ms ago.
                const InPhase pausing(*this, Pausing, arrived + wait);
                std::this_thread::sleep_for(std::chrono::milliseconds(late));
            }
        }
        const auto t0 = arrived + wait;
        const auto end = writeTimed(o.reply, t0, charUs);
        if (o.againAfterMs >= 0 && pauseUntil(end + std::chrono::milliseconds(o.againAfterMs)))
            writeTimed(o.reply, Clock::now(), charUs);
    }

    // Writes the bytes one character time apart from t0 (all at once without
    // byte timing); when the last went out.
    Clock::time_point writeTimed(const QByteArray& bytes, Clock::time_point t0, double charUs) {
        if (charUs <= 0) {
            writeAll(bytes);
            return Clock::now();
        }
        for (int i = 0; i < bytes.size(); ++i) {
            {
                const auto due = t0 + std::chrono::microseconds(qint64(charUs * (i + 1)));
                const InPhase pausing(*this, Pausing, due);
                std::this_thread::sleep_until(due);
            }
            writeAll(bytes.mid(i, 1));
        }
        return t0 + std::chrono::microseconds(qint64(charUs * double(bytes.size())));
    }

    // Requests that came while a reply went out are lost, as by a device that
    // does not listen while it sends.
    void missWhatCameMeanwhile(QByteArray& buf) {
        {
            std::lock_guard<std::mutex> lk(m);
            if (!missWhileSending) return;
        }
        char chunk[512];
        while (::read(master, chunk, sizeof chunk) > 0) {
        }
        buf.clear();
    }

    // Answers the frames at the front of buf; false when stopping. `quiet`: no
    // byte has come for a while, so a frame may end where the bytes end.
    bool serve(QByteArray& buf, bool quiet) {
        std::vector<Outcome> held;
        Clock::time_point releaseAt, cueArrived;
        bool together = false;
        while (!buf.isEmpty()) {
            Outcome o;
            {
                std::lock_guard<std::mutex> lk(m);
                int len = 0;
                const Scan s = proto == qlink::Protocol::Maker ? scanMaker(buf, len) : scanModbus(buf, quiet, len);
                if (s == Scan::NeedMore) break;
                if (s == Scan::Drop) {
                    buf.remove(0, 1);
                    continue;
                }
                o = handle(buf.left(len));
                buf.remove(0, len);
                if (!o.reply.isEmpty() && holdArmed) {
                    holdArmed = false;
                    heldReplies.push_back(o);
                    continue;
                }
                if (!heldReplies.empty()) {
                    // The cue: the held replies go first, this request's after them.
                    held.swap(heldReplies);
                    heldReplies.clear();
                    held.push_back(o);
                    cueArrived = Clock::now();
                    releaseAt = cueArrived + std::chrono::milliseconds(releaseMs);
                    together = releaseTogether;
                }
            }
            if (!held.empty()) {
                if (!pauseUntil(releaseAt)) return false;
                if (together) {
                    // One write: nothing comes between them, however loaded the machine.
                    QByteArray all;
                    for (const Outcome& h : held) all += h.reply;
                    writeAll(all);
                } else {
                    // The held replies at once, this request's when it is due.
                    for (size_t i = 0; i + 1 < held.size(); ++i) send(held[i], releaseAt, false);
                    if (!held.back().reply.isEmpty()) send(held.back(), cueArrived);
                }
                held.clear();
            } else if (!o.reply.isEmpty()) {
                send(o);
                missWhatCameMeanwhile(buf);
            }
            std::lock_guard<std::mutex> lk(m);
            if (stopping) return false;
        }
        return true;
    }

    // The line as the simulator set it up: raw, no exclusive use, nothing
    // queued. A serial library puts its own settings on the line and takes them
    // back when it closes the port; a client that was killed leaves them (and its
    // exclusive use) behind, and a library that checks what it set then refuses
    // the next open. The slave stays open here, so the kernel never resets it.
    void resetLine() const {
        ::tcsetattr(slave, TCSANOW, &lineSettings);
        ::ioctl(slave, TIOCNXCL);
        ::tcflush(slave, TCIFLUSH);  // replies nobody will read
    }

    // Reads the watch's events; true when the last of them is a close.
    bool clientClosed() const {
        alignas(inotify_event) char events[4096];
        bool closed = false;
        for (;;) {
            const ssize_t n = ::read(watch, events, sizeof events);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                if (e->mask & IN_OPEN) closed = false;
                if (e->mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) closed = true;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return closed;
    }

    void run() {
        QByteArray buf;
        auto lastByte = Clock::now();
        bool quiet = false;  // the line has been quiet for kFrameGap since the last byte
        bool gone = false;  // the line's client closed it, at goneAt
        Clock::time_point goneAt;
        for (;;) {
            int timeout = -1;
            auto waitFor = [&timeout](Clock::time_point until) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
                const int ms = int(qMax<qint64>(0, left.count()) + 1);
                timeout = timeout < 0 ? ms : qMin(timeout, ms);
            };
            if (!buf.isEmpty()) waitFor(lastByte + (quiet ? kStaleFrame : kFrameGap));
            if (gone) waitFor(goneAt + kClientGone);
            pollfd fds[3] = {{master, POLLIN, 0}, {wakeR, POLLIN, 0}, {watch, POLLIN, 0}};
            int r;
            {
                const InPhase listening(*this, Listening);
                r = ::poll(fds, watch >= 0 ? 3 : 2, timeout);
            }
            if (r < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            {
                // Held: nothing is read or answered until released (or stopped).
                const InPhase pausing(*this, Pausing);
                std::unique_lock<std::mutex> lk(m);
                cv.wait(lk, [this] { return !held || stopping; });
                if (stopping) return;
            }
            if (watch >= 0 && (fds[2].revents & POLLIN)) {
                // A client that opens the line again in the meantime keeps it as it is.
                gone = clientClosed();
                goneAt = Clock::now();
            }
            if (gone && Clock::now() >= goneAt + kClientGone) {
                gone = false;
                resetLine();
            }
            if (r == 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
                if (buf.isEmpty() || Clock::now() < lastByte + (quiet ? kStaleFrame : kFrameGap)) continue;
                if (quiet) {
                    buf.clear();  // a partial frame went stale
                    continue;
                }
                quiet = true;
                if (!serve(buf, true)) return;
                continue;
            }
            if (fds[0].revents & POLLIN) {
                int lag = 0;
                {
                    std::lock_guard<std::mutex> lk(m);
                    lag = std::exchange(lagMs, 0);
                }
                // Not run meanwhile: no pause of the device's, so the phase stays.
                if (lag > 0) std::this_thread::sleep_for(std::chrono::milliseconds(lag));
                char chunk[512];
                const ssize_t n = ::read(master, chunk, sizeof chunk);
                if (n > 0) {
                    buf.append(chunk, n);
                    lastByte = Clock::now();
                    quiet = false;
                }
            } else if (fds[0].revents & (POLLHUP | POLLERR)) {
                // Cannot happen while we hold the slave open; never spin if it does.
                if (!pauseUntil(Clock::now() + std::chrono::milliseconds(20))) return;
                continue;
            }
            if (!serve(buf, false)) return;
        }
    }

    void closeFds() {
        for (int* fd : {&master, &slave, &wakeR, &wakeW, &watch}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
        device.clear();
    }
};

namespace {

// The simulators serving in this process, by device.
std::mutex& servingLock() {
    static std::mutex m;
    return m;
}
std::map<QString, const InverterSim*>& serving() {
    static std::map<QString, const InverterSim*> s;
    return s;
}

}  // namespace

bool InverterSim::Behind(const QString& device) {
    const std::lock_guard<std::mutex> lk(servingLock());
    const auto it = serving().find(device);
    if (it == serving().end()) return false;
    const Impl& d = *it->second->d_;
    const int phase = d.phase;
    if (phase == InverterSim::Impl::Working) return true;
    // A reply delay or byte time that is over, the thread not yet woken from it.
    if (phase == InverterSim::Impl::Pausing) return Clock::now().time_since_epoch().count() >= d.pauseEnd;
    if (phase != InverterSim::Impl::Listening) return false;
    // Bytes the program sent that the thread has not taken yet.
    int queued = 0;
    return ::ioctl(d.master, FIONREAD, &queued) == 0 && queued > 0;
}

InverterSim::InverterSim() : d_(std::make_unique<Impl>()) {}

InverterSim::~InverterSim() { stop(); }

namespace {

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// Shipment value of a parameter, following "DIndex 1" references.
qint64 resolveDefault(const std::map<QString, Param>& params, const QString& com, int depth) {
    auto it = params.find(com);
    if (it == params.end() || depth > 32) return 0;
    const Param& p = it->second;
    if (p.dIndex.trimmed() == QLatin1String("1")) return resolveDefault(params, normCom(p.def), depth + 1);
    return qlink::ValueTextToInt64(p.def);
}

}  // namespace

bool InverterSim::load(const SimConfig& config, QString* error) {
    for (const QString& name : {config.type, config.cpu, config.capacity, config.language.left(3)})
        if (!platform::isPlainName(name)) return fail(error, QStringLiteral("Not a usable name: \"%1\"").arg(name));

    const QString dat = platform::findPathNoCase(QDir(config.workDir).filePath(QStringLiteral("dat")));
    platform::IniFile catalogue(platform::findPathNoCase(QDir(dat).filePath(QStringLiteral("Inverter.ini"))));
    if (!catalogue.exists()) return fail(error, QStringLiteral("No inverter catalogue in %1").arg(dat));
    bool ok = false;
    const int typeCode = catalogue.readString(QStringLiteral("Type"), config.type, QString()).toInt(&ok);
    if (!ok) return fail(error, QStringLiteral("Type %1 is not in the catalogue").arg(config.type));
    const int capCode = catalogue.readString(config.type, config.capacity, QString()).toInt(&ok);
    if (!ok) return fail(error, QStringLiteral("Capacity %1 is not in the catalogue").arg(config.capacity));
    const QString cpuSection = config.type + QStringLiteral(" CPU Ver");
    const int cpuCode = catalogue.readString(cpuSection, config.cpu, QString()).toInt(&ok);
    if (!ok) return fail(error, QStringLiteral("CPU version %1 is not in the catalogue").arg(config.cpu));

    QList<int> otherTypes, otherCaps;
    for (const QString& key : catalogue.sectionKeys(QStringLiteral("Type"))) {
        const int c = catalogue.readString(QStringLiteral("Type"), key, QString()).toInt(&ok);
        if (ok && c != typeCode && !otherTypes.contains(c)) otherTypes << c;
    }
    for (const QString& key : catalogue.sectionKeys(config.type)) {
        const int c = catalogue.readString(config.type, key, QString()).toInt(&ok);
        if (ok && c != capCode && !otherCaps.contains(c)) otherCaps << c;
    }

    const QString folder = platform::findPathNoCase(
        QDir(dat).filePath(QStringLiteral("%1(%2)").arg(config.type, config.cpu)));
    const QString invPath = platform::findPathNoCase(
        QDir(folder).filePath(QStringLiteral("%1(%2).inv").arg(config.type, config.language.left(3))));
    QList<QByteArray> lines;
    if (!platform::readLines(invPath, lines)) return fail(error, QStringLiteral("Cannot read %1").arg(invPath));

    std::map<QString, Param> params;
    for (int i = 0; i < lines.size() && i < kMaxParams; ++i) {
        if (lines[i].size() < 7) break;
        const QStringList f = platform::SplitDataLine(lines[i], QLatin1Char('\''));
        if (f.size() < 12 || f[0].isEmpty()) continue;
        Param p;
        p.dIndex = f[1];
        p.def = f[2];
        p.wide = f[6].trimmed() == QLatin1String("4");
        const QString lIndex = f[10].trimmed();
        p.isSigned = lIndex == QLatin1String("-1") || (lIndex == QLatin1String("0") && qlink::ValueTextToInt64(f[11]) < 0);
        p.limited = true;
        p.hIndex = f[8];
        p.high = f[9];
        p.lIndex = f[10];
        p.low = f[11];
        params.emplace(normCom(f[0]), p);
    }

    const QString capPath = platform::findPathNoCase(
        QDir(folder).filePath(QStringLiteral("%1%2.cap").arg(config.type, config.capacity)));
    QList<QByteArray> capLines;
    if (!platform::readLines(capPath, capLines)) return fail(error, QStringLiteral("Cannot read %1").arg(capPath));
    for (const QByteArray& line : capLines) {
        if (line.trimmed().isEmpty()) break;
        const QStringList f = platform::SplitDataLine(line, QLatin1Char('\''));
        if (f.size() < 2) continue;
        auto it = params.find(normCom(f.first()));
        if (it != params.end()) it->second.def = f.last();
    }

    std::map<QString, qint64> shipment;
    for (const auto& [com, p] : params) shipment[com] = resolveDefault(params, com, 0);
    for (auto& [com, p] : params) storeParam(p, shipment[com]);

    const bool older = typeCode == 65;
    auto put = [&params](const char* com, qint64 v) { storeParam(params[QLatin1String(com)], v); };
    if (older) {
        if (params.count(QStringLiteral("FB07"))) put("FB07", 0);
        put("FB05", 65);
        put("FB58", capCode);
    } else {
        put("FB07", typeCode);
        put("FB05", capCode);
    }
    put("FE08", cpuCode);
    put("FB91", 0);

    std::lock_guard<std::mutex> lk(d_->m);
    d_->cfg = config;
    d_->params = std::move(params);
    d_->typeCode = typeCode;
    d_->capCode = capCode;
    d_->cpuCode = cpuCode;
    d_->olderType = older;
    d_->otherTypeCodes = otherTypes;
    d_->otherCapCodes = otherCaps;
    d_->loaded = true;
    return true;
}

namespace {
// Whether a serial port lock file (as Qt's serial port writes one, "LCK..pts_3")
// names the device in one of the usual lock folders.
bool serialLockExists(const QString& device) {
    QString port = device;
    if (port.startsWith(QLatin1String("/dev/"))) port = port.mid(5);
    const QString file = QStringLiteral("LCK..") + port.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char* dir : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp"})
        if (::access((QString::fromLatin1(dir) + QLatin1Char('/') + file).toLocal8Bit().constData(), F_OK) == 0)
            return true;
    return false;
}
}  // namespace

bool InverterSim::start(qlink::Protocol protocol, QString* error) {
    stop();
    {
        std::lock_guard<std::mutex> lk(d_->m);
        if (!d_->loaded) return fail(error, QStringLiteral("No parameter table loaded"));
        d_->proto = protocol;
        d_->stopping = false;
        d_->log.clear();  // times count from this start
        d_->clock.start();
        d_->tuningSince = -1;
        d_->holdArmed = false;
        d_->heldReplies.clear();
    }
    Impl& d = *d_;
    char name[128] = {};
    // A pseudo-terminal number is given again as soon as its master closes, while
    // a program (here or in another process) may still hold the serial port's
    // lock file of the old one: its next opener would be refused. Such numbers
    // are passed over (held until a free one is found, so none comes back).
    std::vector<int> passedOver;
    for (;;) {
        d.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (d.master < 0 || ::grantpt(d.master) != 0 || ::unlockpt(d.master) != 0) {
            const QString why = QString::fromLocal8Bit(strerror(errno));
            for (int fd : passedOver) ::close(fd);
            d.closeFds();
            return fail(error, QStringLiteral("Cannot create a pseudo-terminal: %1").arg(why));
        }
        if (::ptsname_r(d.master, name, sizeof name) != 0) {
            for (int fd : passedOver) ::close(fd);
            d.closeFds();
            return fail(error, QStringLiteral("Cannot name the pseudo-terminal"));
        }
        if (!serialLockExists(QString::fromLocal8Bit(name)) || passedOver.size() >= 64) break;
        passedOver.push_back(d.master);
        d.master = -1;
    }
    for (int fd : passedOver) ::close(fd);
    // Raw on both ends: no echo, no line editing, no CR/LF translation. Holding the
    // slave open keeps the master readable while the program has the port closed.
    d.slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    for (int fd : {d.master, d.slave}) {
        termios t{};
        if (fd >= 0 && ::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }
    if (d.slave >= 0) ::tcgetattr(d.slave, &d.lineSettings);
    int wake[2];
    if (d.slave < 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
        d.closeFds();
        return fail(error, QStringLiteral("Cannot open the pseudo-terminal's slave"));
    }
    d.wakeR = wake[0];
    d.wakeW = wake[1];
    // Added after the slave was opened here: only the clients' opens and closes count.
    d.watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (d.watch >= 0 && ::inotify_add_watch(d.watch, name, IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        ::close(d.watch);
        d.watch = -1;
    }
    ::fcntl(d.master, F_SETFL, ::fcntl(d.master, F_GETFL) | O_NONBLOCK);
    d.device = QString::fromLocal8Bit(name);
    d.phase = Impl::Listening;
    d.worker = std::thread([&d] { d.run(); });
    {
        const std::lock_guard<std::mutex> lk(servingLock());
        serving()[d.device] = this;
    }
    return true;
}

void InverterSim::stop() {
    {
        const std::lock_guard<std::mutex> lk(servingLock());
        const auto it = serving().find(d_->device);
        if (it != serving().end() && it->second == this) serving().erase(it);
    }
    if (!d_->worker.joinable()) {
        d_->closeFds();
        return;
    }
    {
        std::lock_guard<std::mutex> lk(d_->m);
        d_->stopping = true;
    }
    d_->cv.notify_all();
    const char c = 0;
    [[maybe_unused]] const ssize_t n = ::write(d_->wakeW, &c, 1);
    d_->worker.join();
    d_->closeFds();
}

bool InverterSim::running() const { return d_->worker.joinable(); }

void InverterSim::setProtocol(qlink::Protocol protocol) {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->proto = protocol;
}

QString InverterSim::deviceName() const { return d_->device; }

void InverterSim::setTiming(int baud, int dataBits, int parity, double stopBits, int replyDelayMs) {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->baud = qMax(0, baud);
    d_->bitsPerChar = 1 + dataBits + (parity != 0 ? 1 : 0) + stopBits;
    d_->replyDelayMs = qMax(0, replyDelayMs);
}

void InverterSim::hold(bool held) {
    {
        std::lock_guard<std::mutex> lk(d_->m);
        d_->held = held;
    }
    d_->cv.notify_all();
}

void InverterSim::lag(int ms) {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->lagMs = qMax(0, ms);
}

void InverterSim::lagAfterDelay(int ms) {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->delayLagMs = qMax(0, ms);
}

void InverterSim::holdNextReply(int releaseMs, Release release) {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->holdArmed = true;
    d_->releaseMs = qMax(0, releaseMs);
    d_->releaseTogether = release == Release::Together;
}

void InverterSim::setDiagnostics(Diagnostics answer) {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->diagnostics = answer;
}

void InverterSim::setMissWhileSending(bool miss) {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->missWhileSending = miss;
}

void InverterSim::setLenient(bool lenient) {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->lenient = lenient;
}

bool InverterSim::lenient() const {
    std::lock_guard<std::mutex> lk(d_->m);
    return d_->lenient;
}

void InverterSim::injectFault(Fault fault, int count, int param) {
    std::lock_guard<std::mutex> lk(d_->m);
    // Lost reads of several parameters stand side by side.
    if (fault == Fault::LostRead || fault == Fault::SpoiledRead) d_->lostReads[param] = {count, fault};
    else d_->faults[fault] = Impl::Active{count, param};
}

void InverterSim::clearFaults() {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->faults.clear();
    d_->lostReads.clear();
}

std::vector<LoggedRequest> InverterSim::log() const {
    std::lock_guard<std::mutex> lk(d_->m);
    return d_->log;
}

void InverterSim::clearLog() {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->log.clear();
}

bool InverterSim::waitForLog(int n, int timeoutMs) const {
    std::unique_lock<std::mutex> lk(d_->m);
    return d_->cv.wait_for(lk, std::chrono::milliseconds(timeoutMs), [this, n] { return int(d_->log.size()) >= n; });
}

bool InverterSim::has(const QString& comNo) const {
    std::lock_guard<std::mutex> lk(d_->m);
    return d_->params.count(normCom(comNo)) != 0;
}

qint64 InverterSim::value(const QString& comNo) const {
    std::lock_guard<std::mutex> lk(d_->m);
    auto it = d_->params.find(normCom(comNo));
    return it == d_->params.end() ? 0 : readParam(it->second);
}

void InverterSim::setValue(const QString& comNo, qint64 v) {
    std::lock_guard<std::mutex> lk(d_->m);
    storeParam(d_->params[normCom(comNo)], v);
}

bool InverterSim::lastWriteWasW(const QString& comNo) const {
    std::lock_guard<std::mutex> lk(d_->m);
    auto it = d_->params.find(normCom(comNo));
    return it != d_->params.end() && it->second.lastW;
}

void InverterSim::setTuningTime(int ms) {
    std::lock_guard<std::mutex> lk(d_->m);
    d_->tuningMs = ms;
}

bool InverterSim::tuning() const {
    std::lock_guard<std::mutex> lk(d_->m);
    return d_->tuningSince >= 0;
}

bool InverterSim::accessOpen() const {
    std::lock_guard<std::mutex> lk(d_->m);
    return d_->accessOpen();
}

int InverterSim::typeCode() const {
    std::lock_guard<std::mutex> lk(d_->m);
    return d_->typeCode;
}

int InverterSim::capacityCode() const {
    std::lock_guard<std::mutex> lk(d_->m);
    return d_->capCode;
}

int InverterSim::cpuCode() const {
    std::lock_guard<std::mutex> lk(d_->m);
    return d_->cpuCode;
}

bool MakeDeviceLink(const QString& linkPath, const QString& device, QString* error) {
    const QFileInfo existing(linkPath);
    if (existing.isSymLink()) {
        if (!QFile::remove(linkPath)) return fail(error, QStringLiteral("Cannot replace the link %1").arg(linkPath));
    } else if (existing.exists()) {
        return fail(error, QStringLiteral("%1 exists and is not a link; it is left alone").arg(linkPath));
    }
    if (!QFile::link(device, linkPath)) return fail(error, QStringLiteral("Cannot create the link %1").arg(linkPath));
    return true;
}

void RemoveDeviceLink(const QString& linkPath, const QString& device) {
    const QFileInfo link(linkPath);
    if (link.isSymLink() && link.symLinkTarget() == device) QFile::remove(linkPath);
}

}  // namespace sim
