#pragma once
// A scripted inverter on a line with a clock of its own, for the link session:
// the session's waits take no time, and the device answers each request as its
// script says (when, how late, held, dropped, repeated, cut short, damaged, with
// bytes added), always in the order the requests came, as a device does.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <deque>
#include <map>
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
    enum class Fault { Drop, CutShort, Damage, HeadBefore, Twice, Late };
    struct Mishap {
        Fault fault = Fault::Drop;
        qint64 param = 0;  // bytes, or a gap or delay in ns
    };
    std::map<int, Mishap> mishaps;  // by request number
    std::map<int, Mishap> readMishaps;  // by request number, where that request is a read
    // After every reply: so many bytes of its head over and over (they can begin
    // a reply), so many zero bytes, or the reply again `repeatGapNs` after it.
    int addedHead = 0;
    int addedZeros = 0;
    bool repeats = false;
    qint64 repeatGapNs = 0;
    // A request numbered below this that comes while a reply goes out is lost.
    int missesBefore = 0;
    std::map<QString, quint16> values;  // by communication number
    // Writes are carried out, and a value above this refused: MODBUS with
    // exception 03, the maker protocol echoing the value kept.
    quint16 writeLimit = 0xFFFF;
};

// The line and its device, one clock for both. Reopening the port keeps the line:
// what the device sends meanwhile is lost, what it sends after reaches the port.
class VirtualWorld {
public:
    VirtualWorld(DeviceScript script, qint32 baudRate) : s_(std::move(script)) {
        line_.baudRate = baudRate;
        line_.parity = qlink::LineParity::None;
        charNs_ = line_.wireTimeUs(1) * 1000;
    }

    qint64 now() const { return now_; }
    // What the device sent since the last call, for a failing schedule's steps.
    std::string takeTrace() { return std::exchange(trace_, {}); }
    const qlink::LineSettings& line() const { return line_; }
    int requests() const { return received_; }
    quint16 value(const QString& comNo) const { return s_.values.at(comNo); }
    // Nothing is held, every request but the last has been answered whole, and
    // nothing the script does is still to come (from request `from` on).
    bool settled(int from) const {
        return received_ >= from && earlierDoneAt_ <= now_ && !lastBehind_ && holdUntil_ >= 0 && held_.empty();
    }

    void advance(qint64 to) {
        now_ = std::max(now_, to);
        while (!pending_.empty() && pending_.front().first <= now_) {
            if (open_) rx_.append(pending_.front().second);
            pending_.pop_front();
        }
    }
    // When the next byte arrives (-1: none on its way).
    qint64 nextArrival() const { return pending_.empty() ? -1 : pending_.front().first; }

    void setOpen(bool open) {
        advance(now_);
        open_ = open;
        rx_.clear();
    }
    QByteArray& rx() { return rx_; }

    // A request has left the port: it reaches the device after its wire time.
    void requestSent(const QByteArray& q) {
        advance(now_ + line_.wireTimeUs(int(q.size())) * 1000);
        receive(q, now_);
    }

private:
    qint64 answerNs(int n) const {
        qint64 a = 0;
        for (const auto& sp : s_.speeds)
            if (sp.from <= n) a = sp.answerNs;
        return a;
    }

    void receive(const QByteArray& q, qint64 at) {
        const int n = received_++;
        bool missed = false;
        for (const auto& [from, to] : sending_) missed = missed || (n < s_.missesBefore && at >= from && at <= to);
        for (const auto& h : s_.holds)
            if (h.from == n) holdUntil_ = -1;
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

    QByteArray replyTo(const QByteArray& q) {
        QByteArray r;
        if (s_.protocol == qlink::Protocol::Maker) {
            if (q.size() < 5) return r;
            const auto it = s_.values.find(comNo(quint8(q[2]), quint8(q[3])));
            if (it == s_.values.end()) return r;
            const QChar command = QChar(q[1]).toUpper();
            if ((command == QLatin1Char('W') || command == QLatin1Char('P')) && q.size() >= 7) {
                const quint16 v = quint16((quint8(q[4]) << 8) | quint8(q[5]));
                if (v <= s_.writeLimit) it->second = v;
            }
            r = q.left(4);
            r.append(char(it->second >> 8));
            r.append(char(it->second & 0xFF));
            r.append(char(qlink::CheckSum8(r, int(r.size()) - 1)));
            return r;
        }
        if (q.size() < 8 || quint8(q[0]) != s_.address) return r;
        if (quint8(q[1]) == qlink::ModbusDiagnostics) {
            if (s_.proof == DeviceScript::Proof::Echo) return q;
            if (s_.proof == DeviceScript::Proof::Silent) return r;
            r.append(char(s_.address));
            r.append(char(qlink::ModbusDiagnostics | 0x80));
            r.append(char(1));
        } else if (quint8(q[1]) == qlink::ModbusWrite) {
            const auto it = s_.values.find(comNo(quint8(q[2]), quint8(q[3])));
            if (it == s_.values.end()) return r;
            const quint16 v = quint16((quint8(q[4]) << 8) | quint8(q[5]));
            if (v > s_.writeLimit) {
                r.append(char(s_.address));
                r.append(char(qlink::ModbusWrite | 0x80));
                r.append(char(3));
            } else {
                it->second = v;
                return q.left(8);
            }
        } else {
            const auto it = s_.values.find(comNo(quint8(q[2]), quint8(q[3])));
            if (quint8(q[1]) != qlink::ModbusRead || it == s_.values.end()) return r;
            r.append(char(s_.address));
            r.append(char(qlink::ModbusRead));
            r.append(char(2));
            r.append(char(it->second >> 8));
            r.append(char(it->second & 0xFF));
        }
        const quint16 crc = qlink::Crc16(r, int(r.size()));
        r.append(char(crc & 0xFF));
        r.append(char(crc >> 8));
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

    // Request n, come at `at`, answered no sooner than `notBefore`.
    void answer(int n, const QByteArray& q, qint64 at, qint64 notBefore) {
        QByteArray reply = replyTo(q);
        const bool isRead = s_.protocol == qlink::Protocol::Maker || quint8(q[1]) == qlink::ModbusRead;
        const DeviceScript::Mishap* m = nullptr;
        if (const auto it = s_.mishaps.find(n); it != s_.mishaps.end()) m = &it->second;
        if (const auto it = s_.readMishaps.find(n); !m && isRead && it != s_.readMishaps.end()) m = &it->second;
        const bool has = m != nullptr;
        const DeviceScript::Fault f = has ? m->fault : DeviceScript::Fault::Drop;
        const qint64 param = has ? m->param : 0;
        if (reply.isEmpty() || (has && f == DeviceScript::Fault::Drop)) return;
        qint64 start = std::max({at, busyUntil_, notBefore}) + answerNs(n);
        if (has && f == DeviceScript::Fault::Late) start += param;
        // Answered late, or late by what came before it (beyond a reply's tail).
        lastBehind_ = start - (at + answerNs(n)) > 50 * 1'000'000;
        // What goes out, as a relay passes it on: a repeat carries the same bytes.
        QByteArray core = reply;
        if (has && f == DeviceScript::Fault::CutShort) core.chop(qBound<qint64>(1, param, core.size() - 1));
        if (has && f == DeviceScript::Fault::Damage) core[int(param % core.size())] ^= char(0x10);
        QByteArray sent = core;
        if (has && f == DeviceScript::Fault::HeadBefore) sent.prepend(headBytes(reply, int(param)));
        sent += headBytes(reply, s_.addedHead) + QByteArray(s_.addedZeros, '\0');
        earlierDoneAt_ = busyUntil_;
        qint64 end = put(sent, start);
        trace_ += "    device answers #" + std::to_string(n) + " at " + std::to_string(start / 1000) + "us: " +
                  qlink::HexBytes(sent).toStdString() + "\n";
        if (s_.repeats) end = put(core, end + s_.repeatGapNs);
        if (has && f == DeviceScript::Fault::Twice) end = put(core, end + param);
        busyUntil_ = end;
    }

    // The bytes go out one character time apart from `start`; when the last is in.
    qint64 put(const QByteArray& bytes, qint64 start) {
        qint64 t = start;
        for (char b : bytes) {
            t += charNs_;
            const auto at = std::upper_bound(pending_.begin(), pending_.end(), t,
                                             [](qint64 v, const auto& e) { return v < e.first; });
            pending_.insert(at, {t, QByteArray(1, b)});
        }
        sending_.push_back({start, t});
        return t;
    }

    struct Held {
        int n;
        QByteArray q;
        qint64 at;
    };

    DeviceScript s_;
    qlink::LineSettings line_;
    qint64 charNs_ = 0;
    qint64 now_ = 1'000'000'000;
    int received_ = 0;
    qint64 busyUntil_ = 0;
    qint64 earlierDoneAt_ = 0;
    bool lastBehind_ = false;
    qint64 holdUntil_ = 0;  // -1: held until a release comes
    std::vector<Held> held_;
    std::vector<std::pair<qint64, qint64>> sending_;
    std::deque<std::pair<qint64, QByteArray>> pending_;
    QByteArray rx_;
    bool open_ = false;
    std::string trace_;
};

// The port on a virtual line: every wait moves the shared clock on to the next
// byte or the deadline, so no wait takes real time.
class VirtualLine : public qlink::SerialTransport {
public:
    explicit VirtualLine(VirtualWorld& w) : w_(w) {}
    bool open(const QString&, const qlink::LineSettings&) override {
        w_.setOpen(true);
        return open_ = true;
    }
    bool isOpen() const override { return open_; }
    void close() override {
        if (open_) w_.setOpen(false);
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
