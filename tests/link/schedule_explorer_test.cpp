// The link session against a scripted inverter on a virtual clock: thousands of
// generated schedules of runs (imports, selections, a dialog's writes and reads)
// on both protocols, with answer times, holds, drops, repeats at any gap, damaged
// and added bytes, missed requests, devices that echo, refuse or ignore the proof,
// writes answered late or refused, registers that change by themselves, Retry and
// Ignore, pauses and reopenings (also through other line settings and back).
// Each is checked against rules kept apart from the session:
// - a value that counts (its run closed with it counted) is one its own register
//   held while it was read: from the start of the row's first attempt to the end
//   of the transfer that returned it (the device's history, not the session's);
// - a write reported taken carries the value sent, and the device took that value
//   into that register by one of the row's attempts; a write reported failed with
//   a reply (no time-out) whose own echo came whole and unspoiled before the
//   transfer ended was failed by another request's reply;
// - every row without a counted value is listed, and no row is both;
// - once the device behaves, within a few transactions every transfer succeeds
//   and every run counts whole.
// A failing schedule prints its seed and its steps; QDT_SCHEDULE_SEED=<seed>
// (with QDT_SCHEDULE_PROTOCOL=maker or modbus) replays it alone, step by step; QDT_SCHEDULE_COUNT=<n>
// explores n schedules per protocol rather than CI's 6000, and tells how many fail.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <optional>
#include <random>
#include <sstream>

#include "link/session.h"
#include "support/virtual_line.h"

using namespace qlink;
using testing_ui::DeviceScript;
using testing_ui::VirtualLine;
using testing_ui::VirtualWorld;

namespace {

constexpr qint64 kMs = 1'000'000;

enum class Reopen { None, ByPerson, ByProgram, ThroughOtherSettings };

// One step of a run: a read of a row, or a write of a value to it.
struct Op {
    int row = 0;
    bool write = false;
    quint16 value = 0;
    char command = CmdRead;
};

// What the person (or the program for them) does, and when.
struct Schedule {
    DeviceScript device;
    qint32 baudRate = 19200;
    int timeoutMs = 200;
    QStringList rows;
    std::vector<bool> writable;  // by row
    // Request number from which the device behaves: answers in time, holds nothing,
    // no mishap.
    int behavesFrom = 0;
    // The device's own ways stay within what the line can learn: once it behaves,
    // the line comes back.
    bool wayBack = true;
    int retries = 0;  // Retry answers before Ignore, per failed row
    // Fixed events by transaction number.
    std::map<int, Reopen> reopenBefore;
    std::map<int, qint64> pauseAfter;  // the person's wait
    // Generated runs and events between them (0: every run an import, no events).
    quint64 planSeed = 0;
    // Between rows: pauses, stops, reopenings (drawn apart from the runs' plan).
    bool midRunEvents = false;
    // A device beyond what any master can tell while in trouble (silent to the
    // proof, and late, held or repeating): the values of a run count as its
    // registers held only once the line is back.
    bool beyondLimits = false;
    // The way back counts from the first run begun once the device settled: what
    // the line counts of refusals, or learns of a device's answer to the proof,
    // is tested again each run, not within one.
    bool wayBackByRun = false;
    // The person reopens the line once the device has had this many requests (a
    // device put in place of another; -1: none).
    int reopenAfterRequest = -1;
    // How: the person's reopening, or through other settings and back.
    Reopen reopenAfterSwap = Reopen::ByPerson;
    // Runs given, before those (a fixed case's).
    std::vector<std::vector<Op>> runs;
};

// Once the device has settled, at most `kWayBack` transactions fail; the schedule
// ends with a whole run after that and at least `kAfterSettled` transactions.
constexpr int kWayBack = 4;
constexpr int kAfterSettled = 8;
constexpr int kRereadRounds = 3;

struct Outcome {
    std::string failure;  // empty: every rule held
    std::string steps;
};

const char* fateName(SpanFate f) {
    return f == SpanFate::Counted ? "counted" : f == SpanFate::Withdrawn ? "withdrawn" : "open";
}

// The virtual line with the person's Stop: asked for at a time on its clock,
// within whatever wait passes it.
class StoppingLine : public VirtualLine {
public:
    StoppingLine(VirtualWorld& w, WaitStop& stop, qint64& stopAt) : VirtualLine(w), w_(w), stop_(stop), at_(stopAt) {}
    bool waitForMore(const QDeadlineTimer& deadline) override {
        const qint64 next = w_.nextArrival();
        if (at_ >= 0 && deadline.deadlineNSecs() >= at_ && (next < 0 || next > at_)) {
            w_.advance(at_);
            at_ = -1;
            stop_.request();
            return false;
        }
        return VirtualLine::waitForMore(deadline);
    }

private:
    VirtualWorld& w_;
    WaitStop& stop_;
    qint64& at_;
};

class Runner {
public:
    Runner(const Schedule& s, bool trace)
        : s_(s), world_(s.device, s.baudRate), trace_(trace), plan_(s.planSeed),
          events_(s.planSeed ^ 0x5DEECE66DULL) {
        world_.setTracing(trace);
    }

    Outcome run() {
        describeDevice();
        const TransportFactory before =
            setTransportFactory([this] { return std::make_unique<StoppingLine>(world_, stop_, stopAt_); });
        {
            LinkSession session;
            session_ = &session;
            session.setWaitStop(&stop_);
            config_.device = QStringLiteral("virtual");
            config_.line = world_.line();
            config_.protocol = s_.device.protocol;
            config_.replyTimeoutMs = s_.timeoutMs;
            session.setConfig(config_);
            session.open();
            while (failure_.empty() && !done()) runOnce();
            session.close();
            session_ = nullptr;
        }
        setTransportFactory(before);
        return {failure_, steps_.str()};
    }

private:
    bool modbus() const { return s_.device.protocol == Protocol::Modbus; }
    std::mt19937_64& plan() { return plan_; }
    qint64 pick(qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(plan_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(plan_); }
    bool event(double p) { return std::bernoulli_distribution(p)(events_); }
    qint64 eventPick(qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(events_); }

    void describeDevice() {
        if (!trace_) return;
        const DeviceScript& d = s_.device;
        steps_ << "  device: proof " << int(d.proof) << ", timeout " << s_.timeoutMs << " ms, " << s_.baudRate
               << " baud, added head " << d.addedHead << ", zeros " << d.addedZeros << ", repeats "
               << (d.repeats ? std::to_string(d.repeatGapNs / 1000) + "us" : std::string("no")) << ", misses before "
               << d.missesBefore << ", behaves from " << s_.behavesFrom << ", retries " << s_.retries
               << (s_.wayBack ? "" : ", no way back expected") << "\n  speeds:";
        for (const auto& sp : d.speeds) steps_ << " #" << sp.from << "=" << sp.answerNs / 1000 << "us";
        steps_ << "\n  holds:";
        for (const auto& h : d.holds)
            steps_ << " #" << h.from << "..#" << h.releaseAfter << "+" << h.releaseNs / 1000 << "us";
        steps_ << "\n  mishaps:";
        for (const auto& [n, m] : d.mishaps) steps_ << " #" << n << ":" << int(m.fault) << "/" << m.param;
        for (const auto& [n, m] : d.requestMishaps) steps_ << " #" << n << ":" << int(m.fault) << "/" << m.param << "*";
        steps_ << "\n  rows:";
        for (int i = 0; i < int(s_.rows.size()); ++i) {
            steps_ << " " << qPrintable(s_.rows[i]) << "=" << d.values.at(s_.rows[i]);
            if (const auto h = d.highest.find(s_.rows[i]); h != d.highest.end()) steps_ << "(<=" << h->second << ")";
        }
        steps_ << "\n  changes: " << d.changes.size() << ", deaf before #" << d.deafBefore
               << (s_.beyondLimits ? ", beyond the limits" : "") << (s_.wayBackByRun ? ", way back by run" : "");
        for (const auto& w : d.changesOfWays)
            steps_ << "\n  from #" << w.from << ": proof " << int(w.proof) << ", added head " << w.addedHead << ", zeros "
                   << w.addedZeros << ", repeats "
                   << (w.repeats ? std::to_string(w.repeatGapNs / 1000) + "us" : std::string("no"));
        if (s_.reopenAfterRequest >= 0) steps_ << "\n  person reopens after #" << s_.reopenAfterRequest;
        steps_ << "\n";
    }

    bool done() {
        if (transaction_ > 3000) {
            failure_ = "the device never settled";
            return true;
        }
        // Without a way back to look for, the rules that hold whatever the device
        // does are checked well past its troubles.
        if (!s_.wayBack) return transaction_ > 150;
        if (settledAt_ < 0) return false;
        return cleanRuns_ > 0 && transaction_ - settledAt_ > kWayBack + kAfterSettled;
    }

    void noteSettled(bool runBegins = false) {
        if (s_.wayBackByRun && !runBegins) return;
        if (settledAt_ < 0 && world_.settled(s_.behavesFrom)) settledAt_ = transaction_;
    }
    // The way back counts from a person's reopening too.
    void wayBackFromHere() {
        if (settledAt_ >= 0) settledAt_ = transaction_;
    }
    bool pastWayBack() const { return s_.wayBack && settledAt_ >= 0 && transaction_ - settledAt_ >= kWayBack; }

    void reopen(Reopen how) {
        switch (how) {
        case Reopen::None: return;
        case Reopen::ByProgram:
            step("  program reopens\n");
            session_->open();
            return;
        case Reopen::ByPerson:
            step("  person reopens\n");
            reopenedInRun_ = true;
            session_->startAfresh();
            session_->open();
            wayBackFromHere();
            return;
        case Reopen::ThroughOtherSettings: {
            LinkConfig other = config_;
            other.line.baudRate = config_.line.baudRate == 9600 ? 19200 : 9600;
            step("  person tries " + std::to_string(other.line.baudRate) + " baud\n");
            session_->setConfig(other);
            session_->open();
            // The communication setup's link test, on the wrong speed.
            wrongSpeed_ = true;
            reopenedInRun_ = true;
            for (int k = int(pick(0, 2)); k > 0 && failure_.empty(); --k) {
                const TransferOutcome r = transfer({0, false, 0, CmdRead}, world_.now());
                if (r.ok) failure_ = "a read at another line speed than the device's was taken";
            }
            wrongSpeed_ = false;
            step("  person sets " + std::to_string(config_.line.baudRate) + " baud again\n");
            session_->setConfig(config_);
            session_->open();
            wayBackFromHere();
            return;
        }
        }
    }

    void step(const std::string& text) {
        if (trace_) steps_ << text;
    }

    TransferOutcome transfer(const Op& op, qint64 rowStart) {
        noteSettled();
        // Not within the link test at other settings: the person is in the setup.
        if (!wrongSpeed_ && s_.reopenAfterRequest >= 0 && world_.requests() >= s_.reopenAfterRequest) {
            s_.reopenAfterRequest = -1;
            reopen(s_.reopenAfterSwap);
        }
        if (const auto it = s_.reopenBefore.find(transaction_); it != s_.reopenBefore.end()) {
            const Reopen how = it->second;
            s_.reopenBefore.erase(it);
            reopen(how);
        }
        const QString& com = s_.rows[op.row];
        const qint64 t0 = world_.now();
        const int requestsBefore = world_.requests();
        const TransferOutcome r = session_->transfer({com}, false, QString::number(op.value), QChar(op.command));
        const qint64 t1 = world_.now();
        if (trace_) {
            steps_ << world_.takeTrace() << "  #" << transaction_ << " t=" << (t0 / 1000) << "us "
                   << (op.write ? std::string("write ") + op.command : std::string("read")) << " "
                   << qPrintable(com);
            if (op.write) steps_ << "=" << op.value;
            steps_ << ": " << (r.ok ? "ok " + std::to_string(r.value) : std::string(r.timedOut ? "time-out" : "failed"))
                   << (r.proved ? " (proved)" : "") << " span " << r.span << ", device requests "
                   << world_.requests() << "\n";
        }
        if (!r.ok && (r.refused || r.lineLost || (r.stopped && !stop_.isRequested())))
            failure_ = "a transfer failed without reason";
        if (r.stopped) stopped_ = true;
        if (op.write) checkWrite(op, r, rowStart, requestsBefore, t0, t1);
        const bool refusedByDevice = op.write && !takes(op);
        if (!r.ok && !r.stopped && !refusedByDevice && !wrongSpeed_ && pastWayBack() && failure_.empty())
            failure_ = "no way back: a transfer failed " + std::to_string(transaction_ - settledAt_) +
                       " transactions after the device settled";
        if (const auto pause = s_.pauseAfter.find(transaction_); pause != s_.pauseAfter.end())
            world_.advance(world_.now() + pause->second);
        ++transaction_;
        return r;
    }

    bool takes(const Op& op) const {
        const auto high = s_.device.highest.find(s_.rows[op.row]);
        return op.value <= s_.device.writeLimit && (high == s_.device.highest.end() || op.value <= high->second);
    }

    // What the session reports of a write is what the device did with it.
    void checkWrite(const Op& op, const TransferOutcome& r, qint64 rowStart, int requestsBefore, qint64 t0,
                    qint64 t1) {
        const QString& com = s_.rows[op.row];
        if (r.ok) {
            if (r.value != op.value) {
                failure_ = "write " + com.toStdString() + "=" + std::to_string(op.value) + " reported taken as " +
                           std::to_string(r.value);
                return;
            }
            // A late echo of an earlier write alike passes for this one.
            const qint64 from = world_.earliestOutstanding(com, true, op.value, rowStart);
            bool took = false;
            for (const auto& t : world_.takes())
                took = took || (t.comNo == com && t.value == op.value && t.taken && t.requestAtNs >= from &&
                                 t.atNs <= t1);
            if (!took)
                failure_ = "write " + com.toStdString() + "=" + std::to_string(op.value) +
                           " reported taken, the device took no such write";
            return;
        }
        if (r.timedOut || r.stopped) return;
        // A device beyond the limits is told only once the line is back.
        if (s_.beyondLimits && !pastWayBack()) return;
        // A reply came that failed the write: where the device took this request and
        // its own echo came whole within the time-out, only spoiled bytes (a copy
        // following it included) excuse it.
        const qint64 timeoutNs = s_.timeoutMs * kMs;
        for (const auto& t : world_.takes())
            if (t.request >= requestsBefore && t.comNo == com && t.taken && t.replyInNs >= 0 &&
                t.replyInNs <= t.requestAtNs + timeoutNs && !world_.spoiledBetween(t0, std::max(t1, t.replyInNs)))
                failure_ = "write " + com.toStdString() + "=" + std::to_string(op.value) +
                           " reported failed, yet the device took it and its echo came whole in time";
    }

    struct Taken {
        quint16 value;
        qint64 from;
        qint64 to;
        quint64 span;
    };

    // One op with the person's Retry answers; the value (if any) kept.
    std::optional<TransferOutcome> attempt(const Op& op) {
        const qint64 rowStart = world_.now();
        for (int a = 0; a <= s_.retries && failure_.empty(); ++a) {
            if (a > 0) step("  person retries\n");
            const TransferOutcome r = transfer(op, rowStart);
            if (r.ok) {
                if (!op.write) taken_[op.row] = {quint16(r.value), rowStart, world_.now(), r.span};
                return r;
            }
            if (r.stopped) break;
        }
        return std::nullopt;
    }

    std::vector<Op> planRun() {
        std::vector<Op> ops;
        const int rows = int(s_.rows.size());
        if (givenRuns_ < s_.runs.size()) return s_.runs[givenRuns_++];
        if (s_.planSeed == 0) {
            for (int i = 0; i < rows; ++i) ops.push_back({i});
            return ops;
        }
        const int kind = int(pick(0, 9));
        if (kind < 5) {
            for (int i = 0; i < rows; ++i) ops.push_back({i});
        } else if (kind < 7) {
            for (int i = 0; i < rows; ++i)
                if (chance(0.4)) ops.push_back({i});
            if (ops.empty()) ops.push_back({int(pick(0, rows - 1))});
        } else {
            // A dialog: its reads, the person's writes, reads again.
            std::vector<int> mine;
            for (int i = 0; i < rows; ++i)
                if (chance(0.3)) mine.push_back(i);
            if (mine.empty()) mine.push_back(int(pick(0, rows - 1)));
            for (int i : mine) ops.push_back({i});
            // Its Set is a run of its own: the writes, and the rows read back.
            std::vector<Op> set;
            for (int i : mine) {
                if (!s_.writable[i] || !chance(0.7)) continue;
                const auto high = s_.device.highest.find(s_.rows[i]);
                const qint64 top = high == s_.device.highest.end() ? 65535 : high->second;
                // Now and then a value the device refuses.
                const quint16 v = top < 65535 && chance(0.2) ? quint16(pick(top + 1, 65535)) : quint16(pick(0, top));
                set.push_back({i, true, v, chance(0.5) ? CmdWrite : CmdPreset});
            }
            if (chance(0.5))
                for (int i : mine) set.push_back({i});
            if (!set.empty()) nextRun_ = set;
        }
        return ops;
    }

    void between() {
        if (s_.planSeed == 0) return;
        if (chance(0.3)) world_.advance(world_.now() + (chance(0.2) ? 1500 * kMs : pick(0, 2 * s_.timeoutMs) * kMs));
        if (chance(0.12)) {
            reopen(Reopen(pick(1, 3)));
        }
    }

    void runOnce() {
        between();
        if (!failure_.empty()) return;
        world_.beginRun();
        noteSettled(true);
        reopenedInRun_ = false;
        stopped_ = false;
        stop_.reset();
        stopAt_ = -1;
        const bool mustCount = pastWayBack();
        step("  run begins\n");
        const std::vector<Op> ops = nextRun_.empty() ? planRun() : std::exchange(nextRun_, {});
        std::vector<int> wanted;  // rows read, each once
        std::vector<int> listed;
        std::vector<int> writesFailed;
        taken_.clear();
        RunLedger ledger;
        for (const Op& op : ops) {
            if (!failure_.empty()) return;
            if (s_.planSeed != 0 && chance(0.03)) world_.advance(world_.now() + pick(0, 2 * s_.timeoutMs) * kMs);
            if (s_.midRunEvents) betweenRows();
            if (!failure_.empty()) return;
            const auto r = attempt(op);
            if (stopped_) {
                // The run ends at the person's stop: what it read and no proof
                // has counted is given up.
                if (!op.write && std::find(wanted.begin(), wanted.end(), op.row) == wanted.end())
                    wanted.push_back(op.row);
                if (!op.write && !r) {
                    taken_.erase(op.row);
                    listed.push_back(op.row);
                } else if (!op.write) {
                    ledger.taken(op.row, r->span);
                }
                break;
            }
            if (op.write) {
                if (!r) writesFailed.push_back(op.row);
                continue;
            }
            if (std::find(wanted.begin(), wanted.end(), op.row) == wanted.end()) wanted.push_back(op.row);
            if (r) {
                ledger.taken(op.row, r->span);
            } else {
                taken_.erase(op.row);
                listed.push_back(op.row);
            }
        }
        // The run ends with its closing proof; withdrawn rows are read again.
        bool clean = true;
        for (int round = 0; failure_.empty() && !stopped_; ++round) {
            const SpanFate f = session_->closeRun();
            if (stop_.isRequested()) {
                stopped_ = true;
                break;
            }
            step(std::string("  run closes: ") + fateName(f) + "\n");
            if (trace_)
                for (const auto& [row, t] : taken_)
                    steps_ << "    " << qPrintable(s_.rows[row]) << " span " << t.span << " "
                           << fateName(session_->fate(t.span)) << "\n";
            const std::vector<int> again = ledger.takeWithdrawn(*session_);
            if (again.empty()) break;
            clean = false;
            for (int row : again) {
                if (!taken_.count(row)) failure_ = "a row withdrawn that the run never took";
                taken_.erase(row);
            }
            if (round == kRereadRounds) {
                listed.insert(listed.end(), again.begin(), again.end());
                break;
            }
            for (int row : again) {
                if (!failure_.empty()) return;
                if (stopped_) {
                    listed.push_back(row);
                    continue;
                }
                step("  read again\n");
                const auto r = attempt({row});
                if (r)
                    ledger.taken(row, r->span);
                else
                    listed.push_back(row);
            }
        }
        if (!failure_.empty()) return;
        if (stopped_) {
            step("  person stopped the run\n");
            for (int row : ledger.takeUncounted(*session_)) {
                taken_.erase(row);
                listed.push_back(row);
            }
            stop_.reset();
            stopAt_ = -1;
            wayBackFromHere();
        }
        // Every value left counts, and is one its register held while it was read.
        for (const auto& [row, t] : taken_) {
            const SpanFate f = t.span == kSelfProved ? SpanFate::Counted : session_->fate(t.span);
            const std::string com = s_.rows[row].toStdString();
            if (f != SpanFate::Counted) {
                failure_ = "row " + com + " kept with its span " + fateName(f) + " after the run closed";
                return;
            }
            // A maker reply names its parameter, not its request: a late reply to an
            // earlier read of the same register passes for this one.
            const qint64 from = modbus() ? t.from : world_.earliestOutstanding(s_.rows[row], false, 0, t.from);
            const auto held = world_.heldBetween(s_.rows[row], from, t.to);
            if (s_.beyondLimits && !mustCount) continue;
            // A device that answers the proof, whose first proof after the read
            // was lost or answered later than the line waits for it (the
            // time-out, then a time-out of quiet), is one silent to it so far as
            // any master can tell: it may have been read the common way.
            if (modbus() && world_.nextProofUnansweredWithin(2 * s_.timeoutMs * kMs, t.to)) continue;
            if (std::find(held.begin(), held.end(), t.value) == held.end()) {
                failure_ = "read " + com + " counted " + std::to_string(t.value) + ", its register held";
                for (quint16 v : held) failure_ += " " + std::to_string(v);
                failure_ += " while it was read";
                return;
            }
        }
        if (!ledger.allCount(*session_)) {
            failure_ = "the run's ledger holds a value that does not count";
            return;
        }
        // Every row read is counted or listed, not both.
        for (int row : wanted) {
            const bool counted = taken_.count(row) > 0;
            const bool isListed = std::find(listed.begin(), listed.end(), row) != listed.end();
            if (counted == isListed) {
                failure_ = "row " + s_.rows[row].toStdString() + (counted ? " both counted and listed" : " neither counted nor listed");
                return;
            }
        }
        if (mustCount && !reopenedInRun_ && !stopped_) {
            bool whole = clean && listed.empty();
            for (int row : writesFailed) {
                bool refusedWrite = false;
                for (const Op& op : ops) refusedWrite = refusedWrite || (op.row == row && op.write && !takes(op));
                whole = whole && refusedWrite;
            }
            if (!whole) {
                failure_ = "no way back: a run begun after the device settled did not count whole";
                return;
            }
        }
        if (mustCount && !reopenedInRun_ && !stopped_) ++cleanRuns_;
    }

    // Between two rows of a run: the program pauses (a copy of a reply may land
    // meanwhile), the person stops the run, or reopens the line.
    void betweenRows() {
        if (event(0.1)) world_.advance(world_.now() + eventPick(0, 2 * s_.timeoutMs * kMs));
        if (event(0.015)) stopAt_ = world_.now() + eventPick(0, 3 * s_.timeoutMs * kMs);
        if (event(0.015)) {
            // The person's: the program opens the port anew only between runs.
            reopen(event(0.5) ? Reopen::ByPerson : Reopen::ThroughOtherSettings);
            reopenedInRun_ = true;
        }
    }

    Schedule s_;
    VirtualWorld world_;
    bool trace_;
    std::mt19937_64 plan_;
    std::mt19937_64 events_;
    WaitStop stop_;
    qint64 stopAt_ = -1;  // the person's Stop, at this time (-1: none to come)
    bool stopped_ = false;  // this run
    std::ostringstream steps_;
    std::string failure_;
    LinkSession* session_ = nullptr;
    LinkConfig config_;
    int transaction_ = 0;
    int settledAt_ = -1;
    int cleanRuns_ = 0;
    bool wrongSpeed_ = false;
    bool reopenedInRun_ = false;  // by the person, after the run began
    std::map<int, Taken> taken_;
    std::vector<Op> nextRun_;
    std::size_t givenRuns_ = 0;
};

Outcome runSchedule(const Schedule& s, bool trace = true) {
    Outcome run = Runner(s, false).run();
    if (run.failure.empty() || !trace) return run;
    // Again with every step written down.
    return Runner(s, true).run();
}

Protocol protocolNamed(const QByteArray& name) { return name == "maker" ? Protocol::Maker : Protocol::Modbus; }
const char* nameOf(Protocol p) { return p == Protocol::Maker ? "maker" : "modbus"; }

QString comNo(int i) { return QStringLiteral("01%1").arg(i, 2, 16, QLatin1Char('0')).toUpper(); }

// A schedule from a seed. The device always answers in the order the requests
// came (what any master relies on). Within those bounds the generator ranges past
// what the line watches for: repeats and late replies up to and past the reply
// time-out, now and then or after every reply.
// From its first request on, a device may lose, hold or delay replies (the
// first proof's too), hear nothing of its first requests, change its ways (its
// answer to the proof, what follows its replies) or be swapped for another; a
// device that refuses the proof may lose, cut or delay its refusals. Between
// rows the program pauses, and the person stops runs or reopens the line.
// Where the README's limits say no master can tell (a device silent to the
// proof that is late past the time-out, held or repeating; one that answers
// the proof whose proof after a read is lost or answered past twice the
// time-out), the values are checked once the line is back, or not at all; within
// one run a reply is not both sent again and lost (the device sees to that).
Schedule generate(quint64 seed, Protocol protocol) {
    std::mt19937_64 rng(seed);
    const auto pick = [&rng](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(rng); };
    const auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    Schedule s;
    s.device.protocol = protocol;
    s.planSeed = seed * 7919 + 17;
    s.baudRate = std::array<qint32, 3>{9600, 19200, 38400}[pick(0, 2)];
    s.timeoutMs = std::array<int, 3>{100, 200, 500}[pick(0, 2)];
    const qint64 T = qint64(s.timeoutMs) * kMs;
    const int rows = int(pick(4, 16));
    std::vector<quint16> values;
    for (int i = 0; i < rows; ++i) {
        s.rows << comNo(i);
        // Rows holding equal values now and then.
        const quint16 v = !values.empty() && chance(0.3) ? values[pick(0, qint64(values.size()) - 1)]
                                                          : quint16(pick(0, 65535));
        values.push_back(v);
        s.device.values[comNo(i)] = v;
        s.writable.push_back(chance(0.5));
        if (s.writable.back() && chance(0.5)) s.device.highest[comNo(i)] = quint16(pick(0, 65534));
        // Live values: a register of its own that changes now and then, or often.
        if (!s.writable.back() && chance(0.3)) {
            const qint64 every = chance(0.5) ? pick(kMs, 3 * T) : pick(T, 30 * T);
            for (qint64 at = pick(0, every); at < 60'000 * kMs; at += every)
                s.device.changes.push_back({at, comNo(i), quint16(pick(0, 65535))});
        }
    }
    const bool modbus = protocol == Protocol::Modbus;
    using P = DeviceScript::Proof;
    using F = DeviceScript::Fault;
    const auto pickProof = [&] {
        const int proof = int(pick(0, 9));
        return proof < 6 ? P::Echo : proof < 8 ? P::Refuse : P::Silent;
    };
    s.device.proof = pickProof();
    // What follows each reply: bytes of its head, zero bytes, or the reply again.
    const auto pickTrailer = [&](DeviceScript::Ways& w) {
        switch (pick(0, 5)) {
        case 0: w.addedHead = int(pick(1, 6)); break;
        case 1: w.addedZeros = int(pick(1, 4)); break;
        case 2:
            w.repeats = true;
            w.repeatGapNs = pick(0, 2 * T);
            break;
        default: break;
        }
    };
    DeviceScript::Ways ways{0, s.device.proof};
    pickTrailer(ways);
    s.behavesFrom = int(pick(5, 60));
    // Now and then the device changes its ways within the schedule: its answer
    // to the proof, what follows its replies; now and then another device put in
    // its place on the same settings, and the person reopens the line.
    DeviceScript::Ways later = ways;
    const bool changes = modbus && chance(0.2);
    if (changes) {
        later.from = int(pick(2, s.behavesFrom - 1));
        if (modbus && chance(0.6)) later.proof = pickProof();
        if (chance(0.6)) {
            later.addedHead = later.addedZeros = 0;
            later.repeats = false;
            later.repeatGapNs = 0;
            pickTrailer(later);
        }
        // A device that answered the proof put out of the way by one silent to
        // it: the line that knew the first fails every read until the person
        // reopens it.
        const bool swapped = modbus && ways.proof != P::Silent && later.proof == P::Silent;
        if (swapped || chance(0.3)) s.reopenAfterRequest = later.from + int(pick(0, 3));
        // The person's way back: reopening the line, or trying other settings.
        if ((seed >> 1) & 1) s.reopenAfterSwap = Reopen::ThroughOtherSettings;
        s.device.changesOfWays.push_back(later);
        s.wayBackByRun = s.wayBackByRun || later.proof != ways.proof;
    }
    const bool silentEver = modbus && (ways.proof == P::Silent || later.proof == P::Silent);
    const bool refuses = modbus && (ways.proof == P::Refuse || later.proof == P::Refuse);
    // A device silent to the proof beyond what the line can tell while it is in
    // trouble: late past the time-out, held, dropping, repeating.
    const bool beyond = silentEver && chance(0.5);
    const bool calmSilent = silentEver && !beyond;
    s.beyondLimits = beyond;
    if (calmSilent) {
        // Read the common way: what follows its replies is learned, a repeat
        // too where it comes within the watch of a time-out after the reply.
        ways.repeatGapNs %= T / 2;
        later.repeatGapNs %= T / 2;
        if (changes) s.device.changesOfWays.back() = later;
    }
    s.device.addedHead = ways.addedHead;
    s.device.addedZeros = ways.addedZeros;
    s.device.repeats = ways.repeats;
    s.device.repeatGapNs = ways.repeatGapNs;
    const bool repeatsEver = ways.repeats || later.repeats;
    // A count of refusals, or what the line learned of the device's answer to the
    // proof, is tested again once a run.
    s.wayBackByRun = s.wayBackByRun || refuses;
    s.device.missesBefore = !silentEver && !refuses && !repeatsEver && chance(0.2) ? s.behavesFrom : 0;
    const qint64 first = pick(0, T * 8 / 10);
    s.device.speeds = {{0, first}};
    for (int k = int(pick(0, 3)); k > 0; --k)
        s.device.speeds.push_back({int(pick(1, s.behavesFrom - 1)), calmSilent ? pick(0, T * 9 / 10) : pick(0, 3 * T)});
    std::sort(s.device.speeds.begin(), s.device.speeds.end(), [](auto& a, auto& b) { return a.from < b.from; });
    s.device.speeds.push_back({s.behavesFrom, pick(0, T / 2)});
    // A repeat is learned when it begins within the line's watch of a reply
    // time-out, and the device busy sending it answers within one even a request
    // that came while it still owed the one before (a repeat of that row's reply
    // taken for it: the same value).
    if (later.repeats) {
        LinkConfig c;
        c.line.baudRate = s.baudRate;
        c.line.parity = LineParity::None;
        const qint64 replyNs = c.line.wireTimeUs(10) * 1000;
        s.wayBack = s.wayBack && later.repeatGapNs + 2 * s.device.speeds.back().answerNs + 4 * replyNs < T - 2 * kMs;
    }
    if (!calmSilent)
        for (int k = int(pick(0, 2)); k > 0; --k) {
            const int from = int(pick(0, s.behavesFrom - 1));
            s.device.holds.push_back({from, int(pick(from, s.behavesFrom - 1)), pick(0, 3 * T)});
        }
    LinkConfig line;
    line.line.baudRate = s.baudRate;
    const qint64 frameGapNs = ModbusQuietUs(line) * 1000;
    const qint64 requestNs = line.line.wireTimeUs(8) * 1000;
    const bool addsBytes = ways.addedHead + ways.addedZeros + later.addedHead + later.addedZeros > 0;
    for (int n = 0; n < s.behavesFrom; ++n) {
        if (!chance(n < 2 ? 0.25 : 0.15)) continue;
        DeviceScript::Mishap m;
        switch (pick(calmSilent ? 1 : 0, calmSilent ? 4 : 5)) {
        case 0: m = {F::Drop, 0}; break;
        // A maker reply cut short that the bytes added after it make whole again
        // may pass its one-byte sum: no master can tell; a byte spoiled it tells.
        case 1: m = !modbus && addsBytes ? DeviceScript::Mishap{F::Damage, pick(0, 7)}
                                         : DeviceScript::Mishap{F::CutShort, pick(1, 6)}; break;
        case 2: m = {F::Damage, pick(0, 7)}; break;
        case 3: m = {F::HeadBefore, pick(1, 6)}; break;
        case 4:
            // Now and then the copy lands just after the next request, before
            // its reply: the program may be pausing between rows then.
            m = {F::Twice, calmSilent ? pick(0, T * 9 / 10)
                           : chance(0.5) ? frameGapNs + pick(0, requestNs + first)
                                         : pick(0, 2 * T)};
            break;
        default: m = {F::Late, pick(0, 4 * T)}; break;
        }
        // A refusing device's refusals lost, cut short or late too, now and then.
        (refuses && chance(0.5) ? s.device.requestMishaps : s.device.mishaps)[n] = m;
    }
    // A device switched on late, or still starting: it hears nothing of its
    // first requests.
    if (chance(0.1)) s.device.deafBefore = int(pick(1, 4));
    s.behavesFrom = std::max(s.behavesFrom, s.device.deafBefore + 1);
    s.retries = int(pick(0, 2));
    s.midRunEvents = true;
    return s;
}

std::string describe(quint64 seed, Protocol p, const Outcome& run) {
    std::ostringstream o;
    o << nameOf(p) << " schedule " << seed << ": " << run.failure << "\n  replay: QDT_SCHEDULE_SEED=" << seed
      << " QDT_SCHEDULE_PROTOCOL=" << nameOf(p);
    return o.str();
}

// The generated schedules in shares, each a test of its own, so that each stays
// short under the sanitizers on a loaded machine.
constexpr int kShares = 8;
constexpr quint64 kSchedulesPerShare = 750;  // per protocol: 6000

// QDT_SCHEDULE_COUNT=<n> explores n schedules per protocol instead (seeds 1..n).
quint64 schedulesPerShare() {
    const quint64 n = qgetenv("QDT_SCHEDULE_COUNT").toULongLong();
    return n > 0 ? (n + kShares - 1) / kShares : kSchedulesPerShare;
}

struct Share {
    Protocol protocol;
    int index;
};

void PrintTo(const Share& s, std::ostream* os) { *os << nameOf(s.protocol) << " share " << s.index; }

class ScheduleExplorer : public ::testing::TestWithParam<Share> {};

void runShare(const Share& share);

}  // namespace

TEST_P(ScheduleExplorer, NoCountedValueIsAnotherRequestsAndTheLineComesBack) {
    const QByteArray only = qgetenv("QDT_SCHEDULE_SEED");
    const Protocol p = GetParam().protocol;
    if (!only.isEmpty()) {
        if (GetParam().index != 0 || p != protocolNamed(qgetenv("QDT_SCHEDULE_PROTOCOL"))) GTEST_SKIP();
        const quint64 seed = only.toULongLong();
        const Outcome run = runSchedule(generate(seed, p));
        EXPECT_TRUE(run.failure.empty()) << describe(seed, p, run) << "\n" << run.steps;
        return;
    }
    runShare(GetParam());
}

namespace {

void runShare(const Share& share) {
    const Protocol p = share.protocol;
    int failures = 0;
    const quint64 perShare = schedulesPerShare();
    const quint64 first = quint64(share.index) * perShare + 1;
    // Every schedule runs, so that the share tells how many fail; the first
    // three are told, the first step by step.
    std::string seeds;
    for (quint64 seed = first; seed < first + perShare; ++seed) {
        const Outcome run = runSchedule(generate(seed, p), failures == 0);
        if (run.failure.empty()) continue;
        ++failures;
        seeds += " " + std::to_string(seed);
        if (failures <= 3)
            ADD_FAILURE() << describe(seed, p, run) << (failures == 1 ? "\n" + run.steps : std::string());
    }
    if (failures > 0) ADD_FAILURE() << failures << " of " << perShare << " schedules failed:" << seeds;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Shares, ScheduleExplorer, ::testing::ValuesIn([] {
                             std::vector<Share> out;
                             for (Protocol p : {Protocol::Maker, Protocol::Modbus})
                                 for (int i = 0; i < kShares; ++i) out.push_back({p, i});
                             return out;
                         }()),
                         [](const ::testing::TestParamInfo<Share>& info) {
                             return std::string(nameOf(info.param.protocol)) + std::to_string(info.param.index);
                         });

namespace {

// The sequences that gave rows another register's value before the line proved
// itself in step, each as a schedule. Rows 0102 and 0103 hold the same value.
struct FixedCase {
    const char* what;
    Schedule (*make)(Protocol);
};

Schedule fixedBase(Protocol p, qint64 answerMs) {
    Schedule s;
    s.device.protocol = p;
    s.baudRate = 19200;
    s.timeoutMs = 200;
    for (int i = 0; i < 8; ++i) {
        s.rows << comNo(i);
        s.writable.push_back(false);
        s.device.values[comNo(i)] = quint16(2000 + 13 * i);
    }
    s.device.values[comNo(3)] = s.device.values[comNo(2)];
    s.device.speeds = {{0, answerMs * kMs}};
    s.behavesFrom = 12;
    return s;
}

Schedule repeating(Protocol p, qint64 gapMs) {
    Schedule s = fixedBase(p, 10);
    s.device.repeats = true;
    s.device.repeatGapNs = gapMs * kMs;
    return s;
}

const FixedCase kFixedCases[] = {
    {"replies alike: held at a read, Retry fails, Ignore, back just after the next request",
     [](Protocol p) {
         Schedule s = fixedBase(p, 0);
         s.retries = 1;
         s.device.holds = {{2, 4, 1 * kMs}};
         return s;
     }},
    {"replies alike: two rows of the same value fail one after the other",
     [](Protocol p) {
         Schedule s = fixedBase(p, 0);
         s.device.holds = {{2, 4, 1 * kMs}};
         return s;
     }},
    {"a person's reopening after a failure, the held reply comes 1 ms after the next request",
     [](Protocol p) {
         Schedule s = fixedBase(p, 70);
         s.device.holds = {{3, 4, 1 * kMs}};
         s.reopenBefore[4] = Reopen::ByPerson;
         return s;
     }},
    {"a reopening through another line speed and back after a failure, the held reply comes after the next request",
     [](Protocol p) {
         Schedule s = fixedBase(p, 70);
         s.device.holds = {{3, 4, 1 * kMs}};
         s.reopenBefore[4] = Reopen::ThroughOtherSettings;
         return s;
     }},
    {"a reply a little after the time-out, and the device misses the next request while it sends",
     [](Protocol p) {
         Schedule s = fixedBase(p, 20);
         s.device.mishaps[3] = {DeviceScript::Fault::Late, 190 * kMs};
         s.device.missesBefore = 12;
         return s;
     }},
    {"a device that turns slow mid-run: every reply 425 ms after its request",
     [](Protocol p) {
         Schedule s = fixedBase(p, 10);
         s.device.speeds.push_back({4, 425 * kMs});
         s.device.speeds.push_back({40, 10 * kMs});
         s.behavesFrom = 40;
         return s;
     }},
    {"a 150 ms device that repeats each reply 5 ms after it, after a person's reopening",
     [](Protocol p) {
         Schedule s = fixedBase(p, 150);
         s.device.repeats = true;
         s.device.repeatGapNs = 5 * kMs;
         s.reopenBefore[2] = Reopen::ByPerson;
         return s;
     }},
    {"a device that repeats every reply 30 ms after it",
     [](Protocol p) { return repeating(p, 30); }},
    {"a device that repeats every reply 60 ms after it",
     [](Protocol p) { return repeating(p, 60); }},
    {"a device that repeats every reply 120 ms after it",
     [](Protocol p) { return repeating(p, 120); }},
    {"one reply repeated 94 ms after it, within the next read",
     [](Protocol p) {
         Schedule s = fixedBase(p, 97);
         s.device.mishaps[3] = {DeviceScript::Fault::Twice, 94 * kMs};
         return s;
     }},
    {"a 70 ms device held for one read, back 20 ms after the next request a second later",
     [](Protocol p) {
         Schedule s = fixedBase(p, 70);
         s.device.holds = {{3, 4, 20 * kMs}};
         s.pauseAfter[3] = 1000 * kMs;
         return s;
     }},
    {"a device that refuses the proof, held at a read and back just after the next request",
     [](Protocol p) {
         Schedule s = fixedBase(p, 70);
         s.device.proof = DeviceScript::Proof::Refuse;
         s.device.holds = {{3, 6, 1 * kMs}};
         s.retries = 2;
         return s;
     }},
    {"a write's echo after its time-out, the next write of the same register another value",
     [](Protocol p) {
         Schedule s = fixedBase(p, 20);
         s.writable[2] = true;
         s.runs = {{{2, true, 5, CmdWrite}, {2, true, 7, CmdWrite}}, {{2}}};
         s.device.writeMishaps[0] = {DeviceScript::Fault::Late, 190 * kMs};
         return s;
     }},
    {"a write refused after its time-out, the next write of another register taken",
     [](Protocol p) {
         Schedule s = fixedBase(p, 20);
         s.writable[1] = s.writable[2] = true;
         s.device.highest[comNo(1)] = 100;
         s.runs = {{{0}, {1}}, {{1, true, 500, CmdWrite}, {2, true, 7, CmdWrite}}, {{1}, {2}}};
         s.device.writeMishaps[0] = {DeviceScript::Fault::Late, 190 * kMs};
         return s;
     }},
    {"a device silent to the proof: a reply cut short, then reads the common way",
     [](Protocol p) {
         Schedule s = fixedBase(p, 30);
         s.device.proof = DeviceScript::Proof::Silent;
         s.device.mishaps[3] = {DeviceScript::Fault::CutShort, 2};
         return s;
     }},
};

}  // namespace

TEST(ScheduleExplorerFixed, TheSequencesThatOnceGaveRowsAnotherRegistersValueGiveNone) {
    for (Protocol p : {Protocol::Maker, Protocol::Modbus})
        for (const FixedCase& c : kFixedCases) {
            const Outcome run = runSchedule(c.make(p));
            EXPECT_TRUE(run.failure.empty()) << nameOf(p) << ", " << c.what << ": " << run.failure << "\n"
                                             << run.steps;
        }
}

// A device that refuses the proof, its refusal late enough to come cut in two by
// the end of the proof's wait: the line counts it once, whole, when its rest comes,
// and the next proof's refusal proves the line.
TEST(ScheduleExplorerFixed, ARefusalCutInTwoByTheEndOfAWaitCountsOnce) {
    for (qint64 lateUs = 126000; lateUs <= 132000; lateUs += 250) {
        Schedule s = fixedBase(Protocol::Modbus, 70);
        s.device.proof = DeviceScript::Proof::Refuse;
        s.device.mishaps[3] = {DeviceScript::Fault::Drop, 0};
        s.device.mishaps[4] = {DeviceScript::Fault::Late, lateUs * 1000};
        const Outcome run = runSchedule(s);
        EXPECT_TRUE(run.failure.empty()) << "refusal " << lateUs << " us late: " << run.failure << "\n" << run.steps;
    }
}

// Generated schedules that once showed a fault: each stays a case of its own
// even where the generator changes.
TEST(ScheduleExplorerFixed, TheGeneratedSchedulesThatShowedAFaultPass) {
    const struct {
        quint64 seed;
        const char* what;
    } seeds[] = {
        {4, "a device silent to the proof, six bytes after every reply: no run counted whole"},
        {47, "a device silent to the proof: no run counted whole"},
        {804, "a device silent to the proof: no run counted whole"},
        {5306, "an exception sent twice: the copy answered the next write, which the device took"},
        {2828, "a repeat taken for the next row, then a reply spoiled in its first byte passed over"},
        {2987, "a device that refuses the proof and repeats every reply: its refusals miscounted"},
        {1943, "through other settings and back, a first proof met by silence: read the common way for good, "
               "a late reply counted"},
        {245, "a refusing device deaf to its first request: a late reply counted at a closing proof met by a "
              "time-out's silence"},
        {1607, "a refusal lost mid-run: every later refusal taken for an older one's, the run's reads failed"},
        {1230, "a device silent to the proof that begins to repeat its replies: never read again"},
    };
    for (const auto& c : seeds) {
        const Outcome run = runSchedule(generate(c.seed, Protocol::Modbus));
        EXPECT_TRUE(run.failure.empty()) << describe(c.seed, Protocol::Modbus, run) << " (" << c.what << ")\n"
                                         << run.steps;
    }
}

// A refused write's exception sent again at any gap, the next write taken: that
// write is told it was taken, whether the copy came before its echo or not.
TEST(ScheduleExplorerFixed, AnExceptionSentAgainAnswersNoLaterWrite) {
    for (qint64 gapMs = 0; gapMs <= 260; gapMs += 4) {
        Schedule s = fixedBase(Protocol::Modbus, 20);
        s.writable[1] = s.writable[2] = true;
        s.device.highest[comNo(1)] = 100;
        s.runs = {{{0}, {1}}, {{1, true, 500, CmdWrite}, {2, true, 7, CmdWrite}, {2, true, 9, CmdWrite}}, {{1}, {2}}};
        s.device.writeMishaps[0] = {DeviceScript::Fault::Twice, gapMs * kMs};
        const Outcome run = runSchedule(s);
        EXPECT_TRUE(run.failure.empty()) << "copy " << gapMs << " ms after: " << run.failure << "\n" << run.steps;
    }
}

namespace {

// A fixed schedule's rows: their values, which are writable, and the highest
// value a row takes.
Schedule withRows(Protocol p, const std::vector<quint16>& values, const char* writable,
                  std::map<int, quint16> highest = {}) {
    Schedule s;
    s.device.protocol = p;
    for (int i = 0; i < int(values.size()); ++i) {
        s.rows << comNo(i);
        s.writable.push_back(writable[i] == '1');
        s.device.values[comNo(i)] = values[i];
    }
    for (const auto& [row, high] : highest) s.device.highest[comNo(row)] = high;
    return s;
}

}  // namespace

// Schedules that one check of the line's alone keeps from counting another
// row's value (each found by the generator with that check taken out).
TEST(ScheduleExplorerFixed, TheSchedulesOneCheckAloneCatchesPass) {
    const struct {
        const char* what;
        Schedule (*make)();
    } cases[] = {
        {"a proof's echo carries its own data: a device that turns 2.5 time-outs slow, so an older proof's echo "
         "comes within the next proof's wait",
         [] {
             Schedule s = withRows(Protocol::Modbus,
                                   {1737, 1737, 1737, 33172, 44125, 1737, 16262, 1737, 63122, 44125, 37204, 29995, 9243},
                                   "1100011110001");
             s.baudRate = 9600;
             s.timeoutMs = 500;
             s.device.speeds = {{2, 267 * kMs}, {3, 1253 * kMs}, {12, 770 * kMs}, {13, 57 * kMs}, {14, 80 * kMs}};
             s.behavesFrom = 14;
             return s;
         }},
        {"a refusal proves the line only when no other proof is pending: a refusing device that repeats every "
         "reply 322 ms after it and turns slower than two time-outs",
         [] {
             Schedule s = withRows(Protocol::Modbus,
                                   {51653, 38346, 54516, 14598, 63282, 1000, 13365, 28805, 12701, 55226, 54734, 10749,
                                    32523, 31763, 16649},
                                   "100111001101101", {{0, 51863}, {5, 40620}, {9, 34492}, {11, 49082}});
             s.baudRate = 38400;
             s.timeoutMs = 500;
             s.device.proof = DeviceScript::Proof::Refuse;
             s.device.repeats = true;
             s.device.repeatGapNs = 321548 * 1000;
             s.device.speeds = {{2, 371 * kMs}, {15, 1284 * kMs}, {54, 135 * kMs}};
             s.device.requestMishaps[3] = {DeviceScript::Fault::Twice, 175 * kMs};
             s.behavesFrom = 54;
             s.wayBack = false;
             return s;
         }},
        {"bytes passed over before a reply are a sign: one reply sent again 2 ms after it, the reply after the "
         "next spoiled in its first byte",
         [] {
             Schedule s = fixedBase(Protocol::Modbus, 10);
             s.device.mishaps[2] = {DeviceScript::Fault::Twice, 2 * kMs};
             s.device.mishaps[3] = {DeviceScript::Fault::Damage, 0};
             return s;
         }},
        {"a later proof watches after its reply: a refusing device that repeats every reply 93 ms after it, "
         "turning 2.8 time-outs slow (imports, selections and a dialog's writes)",
         [] {
             Schedule s = withRows(Protocol::Modbus, {38777, 38777, 57336, 57336, 25821, 25073, 60881}, "0010100",
                                   {{2, 8091}});
             s.baudRate = 9600;
             s.timeoutMs = 100;
             s.device.proof = DeviceScript::Proof::Refuse;
             s.device.repeats = true;
             s.device.repeatGapNs = 93341747;
             s.device.speeds = {{2, 26318919}, {7, 278759342}, {34, 8518896}};
             s.behavesFrom = 34;
             s.wayBack = false;
             s.planSeed = 6081809;
             return s;
         }},
    };
    for (const auto& c : cases) {
        const Outcome run = runSchedule(c.make());
        EXPECT_TRUE(run.failure.empty()) << c.what << ": " << run.failure << "\n" << run.steps;
    }
}
