#pragma once
// A scripted inverter on a line with a clock of its own, for the link session:
// the session's waits take no time, and the device answers each request as its
// script says (when, how late, held, dropped, repeated, cut short, damaged, with
// bytes added), always in the order the requests came, as a device does. It
// answers reads and writes on both protocols, and its registers change by
// themselves and by the writes it takes; what each register held when is kept
// apart from the session, for a test to judge what the session took.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "link/frames.h"
#include "link/serial_transport.h"

namespace testing_ui {

struct DeviceScript {
    qlink::Protocol protocol = qlink::Protocol::Modbus;
    quint8 address = qlink::ModbusDefaultAddress;
    enum class Proof { Echo, Refuse, Silent };
    Proof proof = Proof::Echo;
    // The time the device takes to answer, from request number `from` on.
    struct Speed {
        int from = 0;
        qint64 answerNs = 0;
    };
    std::vector<Speed> speeds{{0, 0}};
    // Held when request `from` comes (nothing is answered), released `releaseNs`
    // after request `releaseAfter` came; the requests held are answered in turn.
    struct Hold {
        int from = 0;
        int releaseAfter = 0;
        qint64 releaseNs = 0;
    };
    std::vector<Hold> holds;
    // Drop: the reply is lost on its way (the device did what was asked).
    // Twice: the reply again `param` ns after it. Late: `param` ns later.
    enum class Fault { Drop, CutShort, Damage, HeadBefore, Twice, Late };
    struct Mishap {
        Fault fault = Fault::Drop;
        qint64 param = 0;  // bytes, or a gap or delay in ns
    };
    std::map<int, Mishap> mishaps;         // by request number
    std::map<int, Mishap> requestMishaps;  // by request number, where that request is no proof
    std::map<int, Mishap> writeMishaps;    // by the number of the write among the writes come
    // After every reply: so many bytes of its head over and over (they can begin
    // a reply), so many zero bytes, or the reply again `repeatGapNs` after it.
    int addedHead = 0;
    int addedZeros = 0;
    bool repeats = false;
    qint64 repeatGapNs = 0;
    // In place of its reply to a request (by request number), the device sends
    // these bytes, whatever they are (a reply of another kind, two replies, a
    // reply with bytes after it).
    std::map<int, QByteArray> sends;
    // How the port is handed a reply's bytes (by request number): in pieces of
    // these sizes (the rest in one), each whole at once, the first when the
    // reply begins and each next `gapNs` after it, as an adapter passes on what
    // it gathered. Without: byte by byte at the line's rate.
    struct Cuts {
        std::vector<int> sizes;
        qint64 gapNs = 0;
    };
    std::map<int, Cuts> cuts;
    // A request numbered below this that comes while a reply goes out is lost.
    int missesBefore = 0;
    // The device answers nothing before request number `deafBefore` (switched
    // on late, or still starting).
    int deafBefore = 0;
    // The device changes its ways from request `from` on (another device put in
    // its place, or the same one set otherwise): its answer to the proof, what
    // follows its replies.
    struct Ways {
        int from = 0;
        Proof proof = Proof::Echo;
        int addedHead = 0;
        int addedZeros = 0;
        bool repeats = false;
        qint64 repeatGapNs = 0;
    };
    std::vector<Ways> changesOfWays;  // by `from`, ascending
    // Kept from the line for a test that steers clear of what the session is
    // known not to tell yet: a reply spoiled on the line counts as lost for the
    // rule of one run (a reply sent again and one lost are not both in a run),
    // and an exception is never sent twice by mishap.
    bool spoiledIsLost = false;
    bool exceptionsOnce = false;
    std::map<QString, quint16> values;  // by communication number, at the start
    // A write above this is refused (MODBUS: exception 03; maker: the echo carries
    // the value kept): for every register, and by register.
    quint16 writeLimit = 0xFFFF;
    std::map<QString, quint16> highest;
    // The device's own changes of a register (a live value), `atNs` after the start.
    struct Change {
        qint64 atNs = 0;
        QString comNo;
        quint16 value = 0;
    };
    std::vector<Change> changes;
};

// How the port is handed what the device sends: each byte as it comes in (a
// plain serial port), each burst whole once its last byte is in (an adapter
// that passes on what it gathered), or each burst in pieces cut at random
// places, each piece once its last byte is in. One byte stream gets one outcome
// however it is handed over.
struct HandOver {
    enum class Way { ByteByByte, Whole, RandomCuts };
    Way way = Way::ByteByByte;
    quint64 seed = 0;  // of the random cuts; every world begins the same cuts anew
    std::string name() const {
        return way == Way::Whole ? "whole" : way == Way::RandomCuts ? "cuts:" + std::to_string(seed) : "bytes";
    }
    // The way a world takes unless its test names one: QDT_LINE_HANDOVER
    // ("bytes", "whole" or "cuts:SEED"), byte by byte when unset, so that the
    // link's fixed cases run in each way as programs of their own.
    static HandOver fromEnvironment() {
        HandOver h;
        const char* e = std::getenv("QDT_LINE_HANDOVER");
        const std::string v = e ? e : "";
        if (v == "whole") h.way = Way::Whole;
        if (v.rfind("cuts", 0) == 0) {
            h.way = Way::RandomCuts;
            h.seed = v.size() > 5 ? std::strtoull(v.c_str() + 5, nullptr, 10) : 1;
        }
        return h;
    }
};

// The line and its device, one clock for both. Reopening the port keeps the line:
// what the device sends meanwhile is lost, what it sends after reaches the port.
// A port opened at another speed than the device's garbles both ways: the device
// understands no request, and each of its bytes comes as a zero byte.
class VirtualWorld {
public:
    VirtualWorld(DeviceScript script, qint32 baudRate, HandOver handOver = HandOver::fromEnvironment())
        : s_(std::move(script)), handOver_(handOver), cuts_(handOver.seed) {
        line_.baudRate = baudRate;
        line_.parity = qlink::LineParity::None;
        charNs_ = line_.wireTimeUs(1) * 1000;
        for (const auto& [com, v] : s_.values) history_[com].push_back({0, v});
        for (const auto& c : s_.changes) held(c.comNo, start_ + c.atNs, c.value);
    }

    qint64 now() const { return now_; }
    qint64 started() const { return start_; }
    const HandOver& handOver() const { return handOver_; }
    // Steps are kept for a failing schedule's replay only: they cost time.
    void setTracing(bool on) { tracing_ = on; }
    // What the device sent since the last call, for a failing schedule's steps.
    std::string takeTrace() { return std::exchange(trace_, {}); }
    const qlink::LineSettings& line() const { return line_; }
    int requests() const { return received_; }
    // Proofs that reached the device, whatever it does with them.
    int proofs() const { return proofsCome_; }
    // Nothing is held, every request but the last has been answered whole, and
    // nothing the script does is still to come (from request `from` on).
    bool settled(int from) const {
        return received_ >= from && earlierDoneAt_ <= now_ && !lastBehind_ && holdUntil_ >= 0 && held_.empty() &&
               twiceUntil_ <= now_;
    }

    // The register's value now, at `t`, and every value it held from `from` to `to`.
    quint16 value(const QString& com) const { return valueAt(com, now_); }
    quint16 valueAt(const QString& com, qint64 t) const {
        const auto& h = history_.at(com);
        const auto after = std::upper_bound(h.begin(), h.end(), t, [](qint64 v, const auto& e) { return v < e.first; });
        return after == h.begin() ? h.front().second : std::prev(after)->second;
    }
    std::vector<quint16> heldBetween(const QString& com, qint64 from, qint64 to) const {
        const auto& h = history_.at(com);
        std::vector<quint16> out{valueAt(com, from)};
        auto it = std::upper_bound(h.begin(), h.end(), from, [](qint64 v, const auto& e) { return v < e.first; });
        for (; it != h.end() && it->first <= to; ++it) out.push_back(it->second);
        return out;
    }

    // A write the device carried out or refused, when it did.
    struct Take {
        int request;
        QString comNo;
        quint16 value;
        bool taken;
        qint64 atNs;
        qint64 requestAtNs;     // the request came then
        qint64 replyInNs = -1;  // its answer came whole and unspoiled then (-1: never)
    };
    const std::vector<Take>& takes() const { return takes_; }
    // When the earliest request of the same kind came whose reply (or a copy of
    // it) was still to come at `t`; `t` where there is none. A maker reply names
    // its parameter but not its request, a write's echo its register and value:
    // such a reply passes for a later request alike. Reads: `write` false.
    qint64 earliestOutstanding(const QString& com, bool write, quint16 value, qint64 t) const {
        qint64 out = t;
        for (const auto& r : asked_)
            if (r.comNo == com && r.write == write && (!write || r.value == value) && r.at < t && r.doneAt > t)
                out = std::min(out, r.at);
        return out;
    }
    // Bytes came to the port from `from` to `to` that are no whole reply as the
    // device meant it: damaged, cut short, added before one, a reply sent again,
    // or garbled by a port at another speed.
    bool spoiledBetween(qint64 from, qint64 to) const {
        const auto it = std::lower_bound(spoiledArrivals_.begin(), spoiledArrivals_.end(), from);
        return it != spoiledArrivals_.end() && *it <= to;
    }

    // The first proof that came after `t` came to a device that answers proofs,
    // and its answer was lost, or began more than `withinNs` after it came.
    bool nextProofUnansweredWithin(qint64 withinNs, qint64 t) const {
        for (const auto& [n, p] : proofs_)
            if (p.first >= t) return p.second == kNever || p.second - p.first > withinNs;
        return false;
    }

    // A proof that came at `from` or later was answered (echo or refusal) whole
    // and unspoiled at the port by `to`: the line could know that the device
    // answers the proof.
    bool proofAnsweredBetween(qint64 from, qint64 to) const {
        for (const auto& [cameAt, inAt] : proofsAnswered_)
            if (cameAt >= from && inAt <= to) return true;
        return false;
    }

    // The first proof that came after `t` came to a device that refuses it.
    bool nextProofRefused(qint64 t) const {
        for (const auto& [n, p] : proofs_)
            if (p.first >= t) return waysFor(n).proof == DeviceScript::Proof::Refuse;
        return false;
    }

    // A refusal of a proof that came before `t` began at `t` or later: the device
    // still owed it then (held, or late), and a port opened anew at `t` gets it.
    bool refusalOwedAt(qint64 t) const {
        for (const auto& [n, p] : proofs_)
            if (p.first < t && p.second != kNever && p.second >= t && waysFor(n).proof == DeviceScript::Proof::Refuse)
                return true;
        return false;
    }
    // The device is silent to the proof from request `n` on.
    bool silentToProofFrom(int n) const {
        if (waysFor(n).proof != DeviceScript::Proof::Silent) return false;
        for (const auto& c : s_.changesOfWays)
            if (c.from > n && c.proof != DeviceScript::Proof::Silent) return false;
        return true;
    }

    // A run begins (the person's import, compare, a dialog's reads or writes).
    // A reply sent again and a reply lost without a time-out within one run cancel
    // each other out, beyond what any master can tell: the device keeps to one of
    // the two in a run.
    void beginRun() {
        lossInRun_ = false;
        extraInRun_ = extraUntil_ > now_;
    }

    void advance(qint64 to) {
        now_ = std::max(now_, to);
        while (!pending_.empty() && pending_.front().at <= now_) {
            const Arrival& a = pending_.front();
            if (open_) {
                const bool garbled = portBaud_ != line_.baudRate;
                rx_.append(garbled ? '\0' : a.byte);
                if (a.spoiled || garbled) spoiledArrivals_.push_back(a.at);
            }
            pending_.pop_front();
        }
    }
    // When the next byte arrives (-1: none on its way).
    qint64 nextArrival() const { return pending_.empty() ? -1 : pending_.front().at; }

    void setOpen(bool open, qint32 baudRate) {
        advance(now_);
        open_ = open;
        portBaud_ = baudRate;
        rx_.clear();
    }
    QByteArray& rx() { return rx_; }

    // A request has left the port: it reaches the device after its wire time.
    void requestSent(const QByteArray& q) {
        advance(now_ + line_.wireTimeUs(int(q.size())) * 1000);
        if (portBaud_ != line_.baudRate) {
            if (tracing_) trace_ += "    device hears garbage (another line speed)\n";
            return;
        }
        receive(q, now_);
    }

private:
    qint64 answerNs(int n) const {
        qint64 a = 0;
        for (const auto& sp : s_.speeds)
            if (sp.from <= n) a = sp.answerNs;
        return a;
    }

    void held(const QString& com, qint64 at, quint16 v) {
        auto& h = history_[com];
        const auto pos = std::upper_bound(h.begin(), h.end(), at, [](qint64 t, const auto& e) { return t < e.first; });
        h.insert(pos, {at, v});
    }

    // The device's ways for request n.
    DeviceScript::Ways waysFor(int n) const {
        DeviceScript::Ways w{0, s_.proof, s_.addedHead, s_.addedZeros, s_.repeats, s_.repeatGapNs};
        for (const auto& c : s_.changesOfWays)
            if (c.from <= n) w = c;
        return w;
    }

    void receive(const QByteArray& q, qint64 at) {
        const int n = received_++;
        if (isProof(q)) ++proofsCome_;
        if (isProof(q) && waysFor(n).proof != DeviceScript::Proof::Silent) proofs_[n] = {at, kNever};
        if (n < s_.deafBefore) {
            if (tracing_) trace_ += "    device hears nothing of #" + std::to_string(n) + " (not on yet)\n";
            return;
        }
        std::erase_if(sending_, [at](const auto& s) { return s.second < at; });
        bool busy = false;
        for (const auto& [from, to] : sending_) busy = busy || (at >= from && at <= to);
        bool missed = busy && n < s_.missesBefore && !extraInRun_;
        if (missed) {
            lossInRun_ = true;
            if (tracing_) trace_ += "    device misses #" + std::to_string(n) + " (it was sending)\n";
        }
        for (const auto& h : s_.holds)
            if (h.from == n) holdUntil_ = -1;
        if (!missed && (isRead(q) || isWrite(q)))
            asked_.push_back({n, comNo(quint8(q[2]), quint8(q[3])), isWrite(q),
                              isWrite(q) && q.size() >= 6 ? quint16((quint8(q[4]) << 8) | quint8(q[5])) : quint16(0),
                              at, kNever});
        if (!missed && holdUntil_ < 0) held_.push_back({n, q, at});
        else if (!missed) answer(n, q, at, holdUntil_);
        for (const auto& h : s_.holds)
            if (h.releaseAfter == n && holdUntil_ < 0) {
                holdUntil_ = at + h.releaseNs;
                std::vector<Held> held;
                held.swap(held_);
                for (const Held& r : held) answer(r.n, r.q, r.at, holdUntil_);
            }
    }

    static void appendCrc(QByteArray& r) {
        const quint16 crc = qlink::Crc16(r, int(r.size()));
        r.append(char(crc & 0xFF));
        r.append(char(crc >> 8));
    }

    // Carries out a write at `at`: false (and the value kept) above the highest.
    bool write(int n, const QString& com, quint16 v, qint64 at, qint64 cameAt) {
        const auto high = s_.highest.find(com);
        const bool taken = v <= s_.writeLimit && (high == s_.highest.end() || v <= high->second);
        if (taken) held(com, at, v);
        takes_.push_back({n, com, v, taken, at, cameAt});
        return taken;
    }

    // The reply to request n, carried out at `at`.
    QByteArray replyTo(int n, const QByteArray& q, qint64 at, qint64 cameAt) {
        QByteArray r;
        if (s_.protocol == qlink::Protocol::Maker) {
            if (q.size() < 5) return r;
            const QString com = comNo(quint8(q[2]), quint8(q[3]));
            if (!history_.count(com)) return r;
            const char cmd = q[1];
            if ((cmd == qlink::CmdWrite || cmd == qlink::CmdPreset) && q.size() >= 7)
                write(n, com, quint16((quint8(q[4]) << 8) | quint8(q[5])), at, cameAt);
            else if (cmd != qlink::CmdRead)
                return r;
            // The echo of a write carries the value kept.
            const quint16 v = valueAt(com, at);
            r = q.left(4);
            r.append(char(v >> 8));
            r.append(char(v & 0xFF));
            r.append(char(qlink::CheckSum8(r, int(r.size()) - 1)));
            return r;
        }
        if (q.size() < 8 || quint8(q[0]) != s_.address) return r;
        const quint8 function = quint8(q[1]);
        if (function == qlink::ModbusDiagnostics) {
            const DeviceScript::Proof proof = waysFor(n).proof;
            if (proof == DeviceScript::Proof::Echo) return q;
            if (proof == DeviceScript::Proof::Silent) return r;
            r.append(char(s_.address));
            r.append(char(qlink::ModbusDiagnostics | 0x80));
            r.append(char(1));
            appendCrc(r);
            return r;
        }
        const QString com = comNo(quint8(q[2]), quint8(q[3]));
        if (!history_.count(com)) return r;
        if (function == qlink::ModbusWrite) {
            if (write(n, com, quint16((quint8(q[4]) << 8) | quint8(q[5])), at, cameAt)) return q.left(8);
            r.append(char(s_.address));
            r.append(char(qlink::ModbusWrite | 0x80));
            r.append(char(3));
            appendCrc(r);
            return r;
        }
        if (function != qlink::ModbusRead) return r;
        const quint16 v = valueAt(com, at);
        r.append(char(s_.address));
        r.append(char(qlink::ModbusRead));
        r.append(char(2));
        r.append(char(v >> 8));
        r.append(char(v & 0xFF));
        appendCrc(r);
        return r;
    }

    static QString comNo(quint8 hi, quint8 lo) {
        return QStringLiteral("%1%2").arg(hi, 2, 16, QLatin1Char('0')).arg(lo, 2, 16, QLatin1Char('0')).toUpper();
    }

    static QByteArray headBytes(const QByteArray& reply, int count) {
        QByteArray out;
        while (out.size() < count) out += reply.left(2);
        return out.left(count);
    }

    bool isRead(const QByteArray& q) const {
        if (q.size() < 4) return false;
        return s_.protocol == qlink::Protocol::Maker ? q[1] == qlink::CmdRead : quint8(q[1]) == qlink::ModbusRead;
    }
    bool isWrite(const QByteArray& q) const {
        if (q.size() < 4) return false;
        return s_.protocol == qlink::Protocol::Maker ? q[1] == qlink::CmdWrite || q[1] == qlink::CmdPreset
                                                     : quint8(q[1]) == qlink::ModbusWrite;
    }
    void readDone(int n, qint64 at) {
        for (auto it = asked_.rbegin(); it != asked_.rend(); ++it)
            if (it->n == n) {
                it->doneAt = at;
                return;
            }
    }

    bool isProof(const QByteArray& q) const {
        return s_.protocol == qlink::Protocol::Modbus && q.size() >= 2 && quint8(q[1]) == qlink::ModbusDiagnostics;
    }

    // Request n, come at `at`, answered no sooner than `notBefore`.
    void answer(int n, const QByteArray& q, qint64 at, qint64 notBefore) {
        const DeviceScript::Mishap* m = nullptr;
        if (const auto it = s_.mishaps.find(n); it != s_.mishaps.end()) m = &it->second;
        if (const auto it = s_.requestMishaps.find(n); !m && !isProof(q) && it != s_.requestMishaps.end())
            m = &it->second;
        if (isWrite(q)) {
            const auto it = s_.writeMishaps.find(writes_++);
            if (!m && it != s_.writeMishaps.end()) m = &it->second;
        }
        using F = DeviceScript::Fault;
        // A lost reply and a reply sent again are not both in one run.
        const auto lost = [this](F f) {
            return f == F::Drop || (s_.spoiledIsLost && (f == F::CutShort || f == F::Damage || f == F::HeadBefore));
        };
        if (m && lost(m->fault) && extraInRun_) m = nullptr;
        if (m && m->fault == F::Twice && lossInRun_) m = nullptr;
        if (m && lost(m->fault)) lossInRun_ = true;
        const bool has = m != nullptr;
        const F f = has ? m->fault : F::Drop;
        const qint64 param = has ? m->param : 0;
        qint64 start = std::max({at, busyUntil_, notBefore}) + answerNs(n);
        if (has && f == F::Late) start += param;
        // The device does what was asked when it answers, even where its reply is lost.
        const std::size_t takesBefore = takes_.size();
        QByteArray reply = replyTo(n, q, start, at);
        if (const auto sent = s_.sends.find(n); sent != s_.sends.end()) reply = sent->second;
        readDone(n, at);
        if (reply.isEmpty()) return;
        if (const auto p = proofs_.find(n); p != proofs_.end() && !(has && f == F::Drop))
            p->second.second = start;
        if (has && f == F::Drop) {
            lossInRun_ = true;
            if (tracing_) trace_ += "    device's reply to #" + std::to_string(n) + " is lost\n";
            return;
        }
        // Answered late, or late by what came before it (beyond a reply's tail; a
        // reply sent again after every reply is the device's own way).
        const qint64 own = std::max({at, repliedUntil_, notBefore}) + answerNs(n) + (has && f == F::Late ? param : 0);
        lastBehind_ = own - (at + answerNs(n)) > 50 * 1'000'000;
        // What goes out, as a relay passes it on: a repeat carries the same bytes.
        QByteArray core = reply;
        if (has && f == F::CutShort) core.chop(qBound<qint64>(1, param, core.size() - 1));
        if (has && f == F::Damage) core[int(param % core.size())] ^= char(0x10);
        const bool spoiled = has && (f == F::CutShort || f == F::Damage);
        earlierDoneAt_ = busyUntil_;
        qint64 end = start;
        if (has && f == F::HeadBefore) end = put(headBytes(reply, int(param)), end, true);
        const auto cut = s_.cuts.find(n);
        end = cut == s_.cuts.end() ? put(core, end, spoiled) : putInPieces(core, end, cut->second, spoiled);
        if (!spoiled && takes_.size() > takesBefore) takes_.back().replyInNs = end;
        if (!spoiled && proofs_.count(n)) proofsAnswered_.push_back({at, end});
        const DeviceScript::Ways ways = waysFor(n);
        end = put(headBytes(reply, ways.addedHead) + QByteArray(ways.addedZeros, '\0'), end, true);
        repliedUntil_ = end;
        if (tracing_)
            trace_ += "    device answers #" + std::to_string(n) + " at " + std::to_string(start / 1000) +
                      "us: " + qlink::HexBytes(reply).toStdString() + (has ? " fault " + std::to_string(int(f)) : "") +
                      "\n";
        if (ways.repeats) {
            end = put(core, end + ways.repeatGapNs, true);
            extraInRun_ = true;
            extraUntil_ = std::max(extraUntil_, end);
        }
        const bool exception = reply.size() >= 2 && (quint8(reply[1]) & 0x80) && s_.protocol == qlink::Protocol::Modbus;
        if (has && f == F::Twice && !(exception && s_.exceptionsOnce)) {
            end = put(core, end + param, true);
            extraInRun_ = true;
            extraUntil_ = std::max(extraUntil_, end);
            twiceUntil_ = std::max(twiceUntil_, end);
        }
        busyUntil_ = end;
        readDone(n, end);
    }

    // The bytes go out one character time apart from `start`, and reach the port
    // as the hand-over says; when the last is in.
    qint64 put(const QByteArray& bytes, qint64 start, bool spoiled) {
        const qsizetype n = bytes.size();
        // Where each piece the port is handed ends (the index of its last byte).
        std::vector<bool> ends(std::size_t(n), handOver_.way == HandOver::Way::ByteByByte);
        if (n > 0) ends.back() = true;
        if (handOver_.way == HandOver::Way::RandomCuts)
            for (qsizetype i = 0; i + 1 < n; ++i) ends[std::size_t(i)] = cuts_() % 3 == 0;
        qsizetype from = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (!ends[std::size_t(i)]) continue;
            const qint64 t = start + (i + 1) * charNs_;
            const auto at = std::upper_bound(pending_.begin(), pending_.end(), t,
                                             [](qint64 v, const Arrival& e) { return v < e.at; });
            std::vector<Arrival> piece;
            for (qsizetype k = from; k <= i; ++k) piece.push_back(Arrival{t, bytes[k], spoiled});
            pending_.insert(at, piece.begin(), piece.end());
            from = i + 1;
        }
        const qint64 t = start + n * charNs_;
        if (n > 0) sending_.push_back({start, t});
        return t;
    }

    // The bytes handed on in pieces, each whole at once, from `start`; when the
    // last is in.
    qint64 putInPieces(const QByteArray& bytes, qint64 start, const DeviceScript::Cuts& cuts, bool spoiled) {
        qint64 t = start;
        qsizetype from = 0;
        for (std::size_t k = 0; from < bytes.size(); ++k) {
            const qsizetype size = k < cuts.sizes.size() ? cuts.sizes[k] : bytes.size() - from;
            if (k > 0) t += cuts.gapNs;
            const auto at = std::upper_bound(pending_.begin(), pending_.end(), t,
                                             [](qint64 v, const Arrival& e) { return v < e.at; });
            std::vector<Arrival> piece;
            for (char b : bytes.mid(from, size)) piece.push_back(Arrival{t, b, spoiled});
            pending_.insert(at, piece.begin(), piece.end());
            from += size;
        }
        if (!bytes.isEmpty()) sending_.push_back({start, t});
        return t;
    }

    struct Held {
        int n;
        QByteArray q;
        qint64 at;
    };
    static constexpr qint64 kNever = std::numeric_limits<qint64>::max();
    struct Asked {
        int n;
        QString comNo;
        bool write;
        quint16 value;
        qint64 at;
        qint64 doneAt;  // its reply and any copy of it are in
    };
    struct Arrival {
        qint64 at;
        char byte;
        bool spoiled;
    };

    DeviceScript s_;
    HandOver handOver_;
    std::mt19937_64 cuts_;
    qlink::LineSettings line_;
    qint64 charNs_ = 0;
    const qint64 start_ = 1'000'000'000;
    qint64 now_ = start_;
    int received_ = 0;
    int proofsCome_ = 0;
    int writes_ = 0;
    qint64 busyUntil_ = 0;
    qint64 repliedUntil_ = 0;  // the last reply and its added bytes are out
    qint64 earlierDoneAt_ = 0;
    bool lastBehind_ = false;
    qint64 holdUntil_ = 0;  // -1: held until a release comes
    std::vector<Held> held_;
    std::vector<std::pair<qint64, qint64>> sending_;
    std::deque<Arrival> pending_;
    std::map<QString, std::vector<std::pair<qint64, quint16>>> history_;
    std::vector<Take> takes_;
    std::vector<Asked> asked_;
    // Proofs to a device that answers them, by request: when each came, and
    // when its answer began (kNever: lost, or not yet).
    std::map<int, std::pair<qint64, qint64>> proofs_;
    // Of those, the answers that came whole and unspoiled: when the proof came,
    // and when its answer was in.
    std::vector<std::pair<qint64, qint64>> proofsAnswered_;
    std::vector<qint64> spoiledArrivals_;
    bool lossInRun_ = false;
    bool extraInRun_ = false;
    qint64 extraUntil_ = 0;  // the last reply sent again is in
    qint64 twiceUntil_ = 0;  // the last reply sent again by mishap is in
    QByteArray rx_;
    bool open_ = false;
    qint32 portBaud_ = 0;
    bool tracing_ = true;
    std::string trace_;
};

// The port on a virtual line: every wait moves the shared clock on to the next
// byte or the deadline, so no wait takes real time.
class VirtualLine : public qlink::SerialTransport {
public:
    explicit VirtualLine(VirtualWorld& w) : w_(w) {}
    bool open(const QString&, const qlink::LineSettings& line) override {
        w_.setOpen(true, line.baudRate);
        return open_ = true;
    }
    bool isOpen() const override { return open_; }
    void close() override {
        if (open_) w_.setOpen(false, 0);
        open_ = false;
    }
    QString errorString() const override { return {}; }
    bool purge() override {
        w_.rx().clear();
        return true;
    }
    bool setRts(bool) override { return false; }
    bool write(const QByteArray& data) override {
        queued_ += data;
        return true;
    }
    bool waitWritten(const QDeadlineTimer&) override {
        w_.requestSent(queued_);
        queued_.clear();
        return true;
    }
    qint64 bytesAvailable() const override { return w_.rx().size(); }
    bool waitForMore(const QDeadlineTimer& deadline) override {
        const qint64 until = deadline.deadlineNSecs();
        const qint64 next = w_.nextArrival();
        if (next >= 0 && next <= until) {
            w_.advance(next);
            return true;
        }
        w_.advance(until);
        return false;
    }
    QByteArray peek(qint64 n) override { return w_.rx().left(n); }
    QByteArray read(qint64 n) override {
        const QByteArray out = w_.rx().left(n);
        w_.rx().remove(0, out.size());
        return out;
    }
    qint64 nowNs() const override { return w_.now(); }
    void sleepUntilNs(qint64 ns) override { w_.advance(ns); }

private:
    VirtualWorld& w_;
    QByteArray queued_;
    bool open_ = false;
};

}  // namespace testing_ui
