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
// - a write reaches the device once; one reported taken carries the value sent,
//   and the device took that value into that register by one of the row's
//   attempts; a write reported failed with
//   a reply (no time-out) whose own echo came whole and unspoiled before the
//   transfer ended was failed by another request's reply;
// - every row without a counted value is listed, and no row is both;
// - once the device behaves, within a few transactions every transfer succeeds
//   and every run counts whole.
// A failing schedule prints its seed and its steps; QDT_SCHEDULE_SEED=<seed>
// (with QDT_SCHEDULE_PROTOCOL=maker or modbus) replays it alone, step by step; QDT_SCHEDULE_COUNT=<n>
// explores n schedules per protocol rather than CI's 6000, and tells how many fail;
// QDT_SCHEDULE_SCRIPT=1 with a replay writes the schedule out as a fixed case's
// script (the device's ways and every step of its runs), runs it so and tells
// its outcome, which is the generated one's.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <iostream>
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

// One step of a run as the person and the program take it: a pause before it,
// the person's Stop asked for some time after it begins, or a reopening.
struct PlannedOp {
    Op op;
    qint64 pauseNs = 0;
    qint64 stopInNs = -1;  // -1: no stop
    Reopen reopen = Reopen::None;
};
// A run, after a pause and a reopening between runs.
struct PlannedRun {
    std::vector<PlannedOp> ops;
    qint64 pauseNs = 0;
    Reopen reopen = Reopen::None;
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
    // Or the runs step by step, with the person's pauses, stops and reopenings
    // (a fixed case's, or a generated schedule written out); after them, imports.
    std::vector<PlannedRun> plan;
    // A fixed case's device that is never silent while a proof awaits its
    // answer (its late replies come meanwhile): the line has no reason to take
    // it as silent to the proof, so no value is excused by a late next proof.
    bool checkEveryValue = false;
    // The link tests the person makes at other settings, at each such reopening
    // in turn (where none is left: none, or drawn for a generated schedule).
    std::vector<int> linkTests;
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
        written_ = s;
        written_.planSeed = 0;
        written_.midRunEvents = false;
        written_.runs.clear();
        written_.plan.clear();
        written_.linkTests.clear();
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
        if (cleanRuns_ > 0 && transaction_ - settledAt_ > kWayBack + kAfterSettled) return true;
        return oldRefusalMayAnswer() && transaction_ > 150;
    }

    // A refusing device's refusal of before the person's last reopening, come
    // after it, may be taken for the answer of a device put in its place that is
    // silent to the proof: the line then holds the new one to the proof, and its
    // reads fail until the person's next reopening. No master tells that refusal
    // from the new device's; the rules above still hold.
    bool oldRefusalMayAnswer() const {
        return modbus() && afreshAt_ >= 0 && world_.silentToProofFrom(afreshRequests_) &&
               world_.refusalOwedAt(afreshAt_);
    }
    void startedAfresh() {
        afreshAt_ = world_.now();
        afreshRequests_ = world_.requests();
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
            startedAfresh();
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
            // Given (a fixed case's: none unless it says), or drawn.
            int tests = 0;
            if (linkTestsGiven_ < s_.linkTests.size()) tests = s_.linkTests[linkTestsGiven_++];
            else if (s_.planSeed != 0) tests = int(pick(0, 2));
            written_.linkTests.push_back(tests);
            for (int k = tests; k > 0 && failure_.empty(); --k) {
                const TransferOutcome r = transfer({0, false, 0, CmdRead}, world_.now());
                if (r.ok) failure_ = "a read at another line speed than the device's was taken";
            }
            wrongSpeed_ = false;
            step("  person sets " + std::to_string(config_.line.baudRate) + " baud again\n");
            session_->setConfig(config_);
            session_->open();
            startedAfresh();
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
        if (!r.ok && !r.stopped && !refusedByDevice && !wrongSpeed_ && pastWayBack() && failure_.empty() &&
            !oldRefusalMayAnswer())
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
        // A write goes out once, whatever came: a command may act again.
        int reached = 0;
        for (const auto& t : world_.takes()) reached += t.request >= requestsBefore && t.comNo == com ? 1 : 0;
        if (reached > 1) {
            failure_ = "write " + com.toStdString() + "=" + std::to_string(op.value) + " reached the device " +
                       std::to_string(reached) + " times";
            return;
        }
        if (r.ok) {
            if (r.value != op.value) {
                failure_ = "write " + com.toStdString() + "=" + std::to_string(op.value) + " reported taken as " +
                           std::to_string(r.value);
                return;
            }
            // A late echo of an earlier write alike passes for this one. A maker
            // device that refuses a value echoes the one it keeps: where that is
            // the value sent, the register holds what was asked, and no master
            // tells the write from one taken.
            const qint64 from = world_.earliestOutstanding(com, true, op.value, rowStart);
            bool took = false;
            for (const auto& t : world_.takes())
                took = took || (t.comNo == com && t.value == op.value && t.requestAtNs >= from && t.atNs <= t1 &&
                                (t.taken || (!modbus() && world_.valueAt(com, t.atNs) == op.value)));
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

    void between(PlannedRun& run) {
        if (s_.planSeed != 0) {
            if (chance(0.3)) run.pauseNs = chance(0.2) ? 1500 * kMs : pick(0, 2 * s_.timeoutMs) * kMs;
            if (chance(0.12)) run.reopen = Reopen(pick(1, 3));
        }
        world_.advance(world_.now() + run.pauseNs);
        reopen(run.reopen);
    }

    void runOnce() {
        const bool given = s_.planSeed == 0 && planned_ < s_.plan.size();
        PlannedRun run = given ? s_.plan[planned_++] : PlannedRun{};
        between(run);
        written_.plan.push_back({{}, run.pauseNs, run.reopen});
        if (!failure_.empty()) return;
        world_.beginRun();
        noteSettled(true);
        reopenedInRun_ = false;
        stopped_ = false;
        stop_.reset();
        stopAt_ = -1;
        const bool mustCount = pastWayBack();
        step("  run begins\n");
        std::vector<PlannedOp> ops = run.ops;
        if (!given)
            for (const Op& op : nextRun_.empty() ? planRun() : std::exchange(nextRun_, {})) ops.push_back({op});
        std::vector<int> wanted;  // rows read, each once
        std::vector<int> listed;
        std::vector<int> writesFailed;
        taken_.clear();
        RunLedger ledger;
        for (PlannedOp& step : ops) {
            if (!failure_.empty()) return;
            const Op& op = step.op;
            if (!given && s_.planSeed != 0 && chance(0.03)) step.pauseNs = pick(0, 2 * s_.timeoutMs) * kMs;
            if (!given && s_.midRunEvents) betweenRows(step);
            world_.advance(world_.now() + step.pauseNs);
            if (step.stopInNs >= 0) stopAt_ = world_.now() + step.stopInNs;
            if (step.reopen != Reopen::None) {
                reopen(step.reopen);
                reopenedInRun_ = true;
            }
            written_.plan.back().ops.push_back(step);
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
            // A device that answers the proof, yet has not answered one since
            // the line was opened or the person reopened it, whose first proof
            // after the read was lost or answered later than the line waits for
            // it (the time-out, then a time-out of quiet), is one silent to it
            // so far as any master can tell: it may have been read the common
            // way. Once it has answered one, the line knows better. A refusal
            // names no proof: one that came later than the line waits for it
            // (or one owed from before the reopening) may be taken for a later
            // proof's, and the line is then a refusal behind.
            if (!s_.checkEveryValue && modbus() && world_.nextProofUnansweredWithin(2 * s_.timeoutMs * kMs, t.to) &&
                (!world_.proofAnsweredBetween(std::max<qint64>(afreshAt_, 0), t.to) ||
                 world_.nextProofRefused(t.to)))
                continue;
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
                for (const PlannedOp& p : ops)
                    refusedWrite = refusedWrite || (p.op.row == row && p.op.write && !takes(p.op));
                whole = whole && refusedWrite;
            }
            if (!whole && !oldRefusalMayAnswer()) {
                failure_ = "no way back: a run begun after the device settled did not count whole";
                return;
            }
            if (whole) ++cleanRuns_;
        }
    }

    // Between two rows of a run: the program pauses (a copy of a reply may land
    // meanwhile), the person stops the run, or reopens the line.
    void betweenRows(PlannedOp& step) {
        if (event(0.1)) step.pauseNs += eventPick(0, 2 * s_.timeoutMs * kMs);
        if (event(0.015)) step.stopInNs = eventPick(0, 3 * s_.timeoutMs * kMs);
        // The person's: the program opens the port anew only between runs.
        if (event(0.015)) step.reopen = event(0.5) ? Reopen::ByPerson : Reopen::ThroughOtherSettings;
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
    // The person's last reopening: when (-1: none), and the device's requests by then.
    qint64 afreshAt_ = -1;
    int afreshRequests_ = 0;
    std::map<int, Taken> taken_;
    std::vector<Op> nextRun_;
    std::size_t givenRuns_ = 0;
    std::size_t planned_ = 0;
    std::size_t linkTestsGiven_ = 0;

public:
    // What the person and the program did, step by step: replayed as a plan, it
    // runs the same schedule without drawing anything.
    Schedule written_;
    qint64 endNs() const { return world_.now(); }
};

const char* reopenName(Reopen r) {
    switch (r) {
    case Reopen::ByPerson: return "Reopen::ByPerson";
    case Reopen::ByProgram: return "Reopen::ByProgram";
    case Reopen::ThroughOtherSettings: return "Reopen::ThroughOtherSettings";
    default: return "Reopen::None";
    }
}

// A schedule written out as a fixed case's script (QDT_SCHEDULE_SCRIPT=1 with a
// replay): the device's ways and every step of its runs, up to `endNs`.
std::string scriptOf(const Schedule& w, qint64 endNs) {
    const DeviceScript& d = w.device;
    std::ostringstream o;
    const auto proof = [](DeviceScript::Proof p) {
        return p == DeviceScript::Proof::Echo ? "P::Echo" : p == DeviceScript::Proof::Refuse ? "P::Refuse" : "P::Silent";
    };
    const char* faults[] = {"F::Drop", "F::CutShort", "F::Damage", "F::HeadBefore", "F::Twice", "F::Late"};
    const auto mishaps = [&](const char* name, const std::map<int, DeviceScript::Mishap>& m) {
        if (m.empty()) return;
        o << "    s.device." << name << " = {";
        for (const auto& [n, x] : m) o << "{" << n << ", {" << faults[int(x.fault)] << ", " << x.param << "}}, ";
        o << "};\n";
    };
    o << "    Schedule s = withRows(Protocol::" << (d.protocol == Protocol::Modbus ? "Modbus" : "Maker") << ", {";
    for (const QString& r : w.rows) o << d.values.at(r) << ", ";
    o << "}, \"";
    for (bool b : w.writable) o << (b ? '1' : '0');
    o << "\", {";
    for (int i = 0; i < int(w.rows.size()); ++i)
        if (const auto h = d.highest.find(w.rows[i]); h != d.highest.end()) o << "{" << i << ", " << h->second << "}, ";
    o << "});\n    s.baudRate = " << w.baudRate << ";\n    s.timeoutMs = " << w.timeoutMs << ";\n";
    o << "    s.device.proof = " << proof(d.proof) << ";\n";
    if (d.addedHead) o << "    s.device.addedHead = " << d.addedHead << ";\n";
    if (d.addedZeros) o << "    s.device.addedZeros = " << d.addedZeros << ";\n";
    if (d.repeats) o << "    s.device.repeats = true;\n    s.device.repeatGapNs = " << d.repeatGapNs << ";\n";
    if (d.missesBefore) o << "    s.device.missesBefore = " << d.missesBefore << ";\n";
    if (d.deafBefore) o << "    s.device.deafBefore = " << d.deafBefore << ";\n";
    o << "    s.device.speeds = {";
    for (const auto& sp : d.speeds) o << "{" << sp.from << ", " << sp.answerNs << "}, ";
    o << "};\n";
    if (!d.holds.empty()) {
        o << "    s.device.holds = {";
        for (const auto& h : d.holds) o << "{" << h.from << ", " << h.releaseAfter << ", " << h.releaseNs << "}, ";
        o << "};\n";
    }
    mishaps("mishaps", d.mishaps);
    mishaps("requestMishaps", d.requestMishaps);
    mishaps("writeMishaps", d.writeMishaps);
    for (const auto& c : d.changesOfWays)
        o << "    s.device.changesOfWays.push_back({" << c.from << ", " << proof(c.proof) << ", " << c.addedHead << ", "
          << c.addedZeros << ", " << (c.repeats ? "true" : "false") << ", " << c.repeatGapNs << "});\n";
    for (int row = 0; row < int(w.rows.size()); ++row) {
        std::ostringstream live;
        for (const auto& c : d.changes)
            if (c.atNs <= endNs && c.comNo == w.rows[row]) live << "{" << c.atNs << ", " << c.value << "}, ";
        if (!live.str().empty()) o << "    changesOf(s, " << row << ", {" << live.str() << "});\n";
    }
    o << "    s.behavesFrom = " << w.behavesFrom << ";\n";
    if (!w.wayBack) o << "    s.wayBack = false;\n";
    if (w.retries) o << "    s.retries = " << w.retries << ";\n";
    if (w.beyondLimits) o << "    s.beyondLimits = true;\n";
    if (w.wayBackByRun) o << "    s.wayBackByRun = true;\n";
    if (w.reopenAfterRequest >= 0)
        o << "    s.reopenAfterRequest = " << w.reopenAfterRequest << ";\n    s.reopenAfterSwap = "
          << reopenName(w.reopenAfterSwap) << ";\n";
    if (!w.linkTests.empty()) {
        o << "    s.linkTests = {";
        for (int k : w.linkTests) o << k << ", ";
        o << "};\n";
    }
    o << "    s.plan = {\n";
    for (const PlannedRun& r : w.plan) {
        o << "        {{";
        for (const PlannedOp& p : r.ops) {
            o << "{{" << p.op.row;
            if (p.op.write) o << ", true, " << p.op.value << ", Cmd" << (p.op.command == CmdWrite ? "Write" : "Preset");
            o << "}";
            if (p.pauseNs) o << ", " << p.pauseNs;
            if (p.stopInNs >= 0 || p.reopen != Reopen::None) o << (p.pauseNs ? "" : ", 0") << ", " << p.stopInNs;
            if (p.reopen != Reopen::None) o << ", " << reopenName(p.reopen);
            o << "}, ";
        }
        o << "}";
        if (r.pauseNs || r.reopen != Reopen::None) o << ", " << r.pauseNs;
        if (r.reopen != Reopen::None) o << ", " << reopenName(r.reopen);
        o << "},\n";
    }
    o << "    };\n";
    return o.str();
}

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
// the proof but has answered none since the line was opened or reopened, or
// refuses it, whose proof after a read is lost or answered past twice the
// time-out), the values are checked once the line is back, or not at all; within
// one run a reply is not both sent again and lost (the device sees to that). A
// refusing device's refusal of before the person's reopening, come after it to a
// device silent to the proof put in its place, may leave no way back until the
// next reopening.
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
        if (!qgetenv("QDT_SCHEDULE_SCRIPT").isEmpty()) {
            // Written out step by step, and run again so: the same outcome.
            Runner runner(generate(seed, p), false);
            runner.run();
            const Outcome again = Runner(runner.written_, false).run();
            std::cout << scriptOf(runner.written_, runner.endNs()) << "written out: "
                      << (again.failure.empty() ? "passes" : again.failure) << "\n";
        }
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
    // Catches (maker) no wait of a time-out after a reply that did not come, and a
    // failed read that leaves the line in step.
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
    // Catches bytes before a proof's reply taken as no sign, and a run's end that
    // counts its values without a proof.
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
    // Catches a maker write's echo taken whatever value it carries, and (MODBUS) a
    // failed write that leaves the line in step.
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

using P = DeviceScript::Proof;
using F = DeviceScript::Fault;

// The register of row `row` changes by itself: to each value at its time.
void changesOf(Schedule& s, int row, const std::vector<std::pair<qint64, quint16>>& changes) {
    for (const auto& [at, v] : changes) s.device.changes.push_back({at, comNo(row), v});
}

}  // namespace

// Devices that showed a fault of the line's, each as a script: its ways
// (answer times, holds, mishaps by request, what follows its replies, changes
// of its ways) and the person's runs step by step with their pauses, stops and
// reopenings. Beside each, the fault it catches. (A generated schedule is
// written out so by QDT_SCHEDULE_SCRIPT=1 with its replay.)
TEST(ScheduleExplorerFixed, TheDevicesThatShowedAFaultAreReadRight) {
    const struct {
        const char* device;
        const char* catches;
        Schedule (*make)();
    } cases[] = {
        {"silent to the proof, bytes of a reply's head before two replies, the person's reopening before the first run",
         "what follows a reply read the common way not learned anew once the line knows what follows one",
         [] {
         Schedule s = withRows(Protocol::Modbus, {45365, 45365, 54973, 45365, 45365, 1304, 45365, 45365}, "10110010", {{2, 21535}, {3, 52993}});
         s.baudRate = 19200;
         s.timeoutMs = 100;
         s.device.proof = P::Silent;
         s.device.speeds = {{0, 72087224}, {4, 28573724}, {5, 17586228}, {8, 25475294}};
         s.device.mishaps = {{1, {F::HeadBefore, 3}}, {5, {F::HeadBefore, 4}}};
         changesOf(s, 4, {{32614196, 37284}, {86834083, 1293}, {141053970, 2287}, {195273857, 19913}, {249493744, 57025}, {303713631, 1605}, {357933518, 7992}, {412153405, 35428}, {466373292, 57775}, {520593179, 56377}, {574813066, 19720}, {629032953, 21517}, {683252840, 26214}, {737472727, 33987}, {791692614, 29601}, {845912501, 56040}, {900132388, 54141}, {954352275, 64467}, {1008572162, 62750}, {1062792049, 42111}, {1117011936, 36520}, {1171231823, 64377}, {1225451710, 55112}, {1279671597, 12635}, {1333891484, 22053}, {1388111371, 21140}, {1442331258, 36743}, {1496551145, 33773}, {1550771032, 54068}, {1604990919, 3773}, {1659210806, 37039}, {1713430693, 61233}, {1767650580, 23673}, {1821870467, 39789}, {1876090354, 39277}, {1930310241, 58846}, {1984530128, 43881}, {2038750015, 35527}, {2092969902, 58071}, {2147189789, 309}, {2201409676, 49894}, {2255629563, 56190}, {2309849450, 63151}, {2364069337, 29490}, {2418289224, 34523}, {2472509111, 24864}, {2526728998, 15996}, {2580948885, 50088}, {2635168772, 26035}, {2689388659, 51580}, {2743608546, 4914}, {2797828433, 55926}, {2852048320, 16118}, {2906268207, 34328}, {2960488094, 57624}, {3014707981, 35373}, {3068927868, 19496}, {3123147755, 30986}, {3177367642, 48428}, {3231587529, 29987}, {3285807416, 51065}, {3340027303, 45039}, {3394247190, 7286}, {3448467077, 14452}, {3502686964, 18250}, {3556906851, 17463}, {3611126738, 20554}, {3665346625, 51467}, {3719566512, 36258}, {3773786399, 58711}, {3828006286, 28072}, {3882226173, 19626}, {3936446060, 4417}, {3990665947, 13396}, {4044885834, 56499}, {4099105721, 25567}, {4153325608, 62097}, {4207545495, 43900}, {4261765382, 55504}, {4315985269, 7524}, {4370205156, 42672}, {4424425043, 19950}, {4478644930, 40907}, {4532864817, 24223}, {4587084704, 23956}, {4641304591, 64138}, {4695524478, 19981}, {4749744365, 31847}, {4803964252, 8335}, {4858184139, 31241}, {4912404026, 50285}, {4966623913, 29339}, {5020843800, 10869}, {5075063687, 36286}, {5129283574, 42963}, {5183503461, 20124}, {5237723348, 34316}, {5291943235, 46467}, {5346163122, 46928}, {5400383009, 54992}, {5454602896, 39920}, {5508822783, 45872}, {5563042670, 46493}, {5617262557, 50557}, {5671482444, 28811}, {5725702331, 57178}, {5779922218, 51736}, {5834142105, 3206}, {5888361992, 49514}, {5942581879, 29107}, {5996801766, 9311}, {6051021653, 35818}, {6105241540, 14883}, {6159461427, 14313}, {6213681314, 21937}, {6267901201, 36461}, {6322121088, 58811}, {6376340975, 38468}, {6430560862, 64113}, {6484780749, 46840}, {6539000636, 31094}, {6593220523, 41363}, {6647440410, 19846}, {6701660297, 12041}, {6755880184, 52005}, {6810100071, 10}, {6864319958, 2305}});
         s.behavesFrom = 8;
         s.plan = {
             {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}, 105501700}, {{6}}, {{7}}}, 0, Reopen::ByPerson},
             {{{{0}, 70991200}, {{1}}, {{2}}, {{3}, 0, 218738050}, {{4}}, {{5}}}},
             {{{{2}}, {{6}}}},
             {{{{2, true, 3327, CmdWrite}}, {{2}}, {{6}}}, 170000000},
             {{{{1}}, {{5}}}},
         };
             return s;
         }},
        {"silent to the proof, replies cut short, one sent twice, and from its 20th request every reply again 3 ms after it",
         "a copy of a reply read the common way not learned: the device that begins to repeat is never read again",
         [] {
         Schedule s = withRows(Protocol::Modbus, {48258, 48258, 48258, 61310, 63903, 22652, 28811, 15890, 31436, 29531, 10113, 10113, 29531, 21509}, "00111111011010", {{3, 5273}, {4, 825}, {5, 36261}, {6, 37071}, {7, 54671}, {10, 61853}, {12, 3764}});
         s.baudRate = 9600;
         s.timeoutMs = 100;
         s.device.proof = P::Silent;
         s.device.speeds = {{0, 7717842}, {13, 67362870}, {17, 50746760}, {23, 25730037}};
         s.device.mishaps = {{1, {F::CutShort, 1}}, {9, {F::Twice, 33413657}}, {10, {F::CutShort, 4}}, {15, {F::CutShort, 5}}};
         s.device.changesOfWays.push_back({20, P::Silent, 0, 0, true, 2901328});
         changesOf(s, 11, {{402349214, 8691}, {1131941480, 2082}, {1861533746, 37887}, {2591126012, 41953}, {3320718278, 4019}, {4050310544, 27390}});
         changesOf(s, 13, {{24500613, 33986}, {149360859, 26934}, {274221105, 8163}, {399081351, 11233}, {523941597, 64355}, {648801843, 9302}, {773662089, 50947}, {898522335, 53700}, {1023382581, 52783}, {1148242827, 33163}, {1273103073, 12554}, {1397963319, 27975}, {1522823565, 60269}, {1647683811, 31459}, {1772544057, 18455}, {1897404303, 4155}, {2022264549, 10115}, {2147124795, 50902}, {2271985041, 26735}, {2396845287, 21631}, {2521705533, 149}, {2646565779, 32621}, {2771426025, 28512}, {2896286271, 33046}, {3021146517, 47584}, {3146006763, 60892}, {3270867009, 2186}, {3395727255, 5140}, {3520587501, 41545}, {3645447747, 27767}, {3770307993, 26520}, {3895168239, 31654}, {4020028485, 7729}, {4144888731, 45514}, {4269748977, 33120}, {4394609223, 9699}, {4519469469, 54580}, {4644329715, 28987}});
         s.behavesFrom = 23;
         s.plan = {
             {{{{0}}, {{1}}, {{2}, 0, -1, Reopen::ByPerson}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}}, {{8}}, {{9}}, {{10}, 118193843}, {{11}}, {{12}}, {{13}}}},
         };
             return s;
         }},
        {"silent to the proof: replies cut short, spoiled, sent twice, bytes before one; the person through other settings and back",
         "bytes passed over before a reply not counted as a sign: a spoiled first byte hides a device a reply behind",
         [] {
         Schedule s = withRows(Protocol::Modbus, {57709, 25777, 25777, 22940, 18188, 64460, 30977, 47787, 55175}, "101010100", {{0, 6006}, {2, 19842}, {4, 62276}, {6, 40075}});
         s.baudRate = 38400;
         s.timeoutMs = 100;
         s.device.proof = P::Silent;
         s.device.speeds = {{0, 10402419}, {53, 9288780}};
         s.device.mishaps = {{0, {F::CutShort, 6}}, {2, {F::CutShort, 5}}, {11, {F::Damage, 3}}, {12, {F::Twice, 76625288}}, {15, {F::CutShort, 6}}, {18, {F::Damage, 3}}, {19, {F::HeadBefore, 2}}, {32, {F::Twice, 8777477}}, {33, {F::Damage, 7}}, {45, {F::Twice, 36354329}}, {50, {F::CutShort, 3}}, {51, {F::Twice, 67237471}}};
         changesOf(s, 1, {{1266532881, 37341}, {3289519946, 12359}});
         changesOf(s, 7, {{241189835, 4115}, {536165044, 32224}, {831140253, 39572}, {1126115462, 54599}, {1421090671, 28676}, {1716065880, 46326}, {2011041089, 32076}, {2306016298, 60039}, {2600991507, 56090}, {2895966716, 24241}, {3190941925, 49778}, {3485917134, 16428}, {3780892343, 34913}, {4075867552, 43364}, {4370842761, 34202}, {4665817970, 38574}});
         changesOf(s, 8, {{1704380794, 14009}, {3808704515, 51029}});
         s.behavesFrom = 53;
         s.retries = 2;
         s.linkTests = {1};
         s.plan = {
             {{{{0}}, {{3}}, {{7}}, {{8}}}},
             {{{{0}}, {{3}}, {{7}, 70000000}, {{8}}}},
             {{{{3}}, {{8}}}, 25000000, Reopen::ThroughOtherSettings},
             {{{{1}}, {{4}, 96801422}, {{5}}, {{7}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}}, {{8}}}},
         };
             return s;
         }},
        {"held at a read, late, a reply sent twice; then writes, one refused",
         "an exception to a write taken at once: the copy of an earlier exception fails a write the device took",
         [] {
         Schedule s = withRows(Protocol::Modbus, {40265, 40265, 27252, 44640, 26920, 11136, 40265, 48850, 48850, 20649, 24631, 15095, 57994, 45123, 13242, 12704}, "0111100011011111", {{2, 52911}, {8, 44927}, {9, 62710}, {11, 64119}, {12, 63365}, {13, 46270}, {14, 31772}, {15, 53136}});
         s.baudRate = 19200;
         s.timeoutMs = 100;
         s.device.proof = P::Echo;
         s.device.speeds = {{0, 22178904}, {12, 38559582}};
         s.device.holds = {{3, 6, 181887830}};
         s.device.mishaps = {{0, {F::Damage, 4}}, {1, {F::Late, 33794335}}, {5, {F::HeadBefore, 1}}, {9, {F::Twice, 79959698}}};
         changesOf(s, 10, {{15234373, 51349}, {51853311, 60932}, {88472249, 49641}, {125091187, 20324}, {161710125, 36399}, {198329063, 7109}, {234948001, 35965}, {271566939, 31837}, {308185877, 55729}, {344804815, 63190}, {381423753, 1602}, {418042691, 4196}, {454661629, 12143}, {491280567, 11036}, {527899505, 11751}, {564518443, 52875}, {601137381, 3809}, {637756319, 1966}, {674375257, 50450}, {710994195, 48163}, {747613133, 95}, {784232071, 9113}, {820851009, 48522}, {857469947, 34738}, {894088885, 65513}, {930707823, 15769}, {967326761, 36921}, {1003945699, 46246}, {1040564637, 55632}, {1077183575, 38584}, {1113802513, 17650}, {1150421451, 63288}, {1187040389, 11571}, {1223659327, 10447}, {1260278265, 65494}, {1296897203, 1468}, {1333516141, 25139}, {1370135079, 60179}, {1406754017, 12212}, {1443372955, 7555}, {1479991893, 46644}, {1516610831, 14902}, {1553229769, 15073}, {1589848707, 17355}, {1626467645, 28647}, {1663086583, 8217}, {1699705521, 51071}, {1736324459, 17682}, {1772943397, 58078}, {1809562335, 8857}, {1846181273, 47334}, {1882800211, 13912}, {1919419149, 28750}, {1956038087, 57210}, {1992657025, 37564}, {2029275963, 65271}, {2065894901, 2876}, {2102513839, 56788}, {2139132777, 18908}, {2175751715, 3967}, {2212370653, 62755}, {2248989591, 10422}, {2285608529, 2574}, {2322227467, 53186}, {2358846405, 1001}, {2395465343, 52599}, {2432084281, 18748}, {2468703219, 27405}, {2505322157, 41902}, {2541941095, 25957}, {2578560033, 61787}, {2615178971, 60022}, {2651797909, 626}, {2688416847, 11618}, {2725035785, 49333}, {2761654723, 12993}, {2798273661, 38061}, {2834892599, 46049}, {2871511537, 44197}, {2908130475, 4651}, {2944749413, 51289}, {2981368351, 9683}});
         s.behavesFrom = 12;
         s.plan = {
             {{{{1}}, {{6}, 139368794}, {{11}, 90599868}, {{12}, 162087587}, {{13}}}},
             {{{{1, true, 58869, CmdPreset}}, {{11, true, 64235, CmdPreset}}, {{12, true, 41791, CmdWrite}}, {{13, true, 25925, CmdPreset}}}},
         };
             return s;
         }},
        {"answers the proof, deaf to its first request, 2.9 time-outs slow from its 14th, replies spoiled and late",
         "a device whose first proof met silence read the common way for good: a late reply counted",
         [] {
         Schedule s = withRows(Protocol::Modbus, {44242, 56078, 5626, 20950, 60263, 20950}, "110011", {{4, 1303}});
         s.baudRate = 9600;
         s.timeoutMs = 100;
         s.device.proof = P::Echo;
         s.device.deafBefore = 1;
         s.device.speeds = {{0, 47642856}, {13, 287341968}, {54, 9465939}};
         s.device.mishaps = {{1, {F::Twice, 66706684}}, {8, {F::CutShort, 3}}, {10, {F::HeadBefore, 5}}, {12, {F::Damage, 7}}, {15, {F::Damage, 7}}, {34, {F::Late, 127054992}}, {42, {F::Late, 66629926}}, {53, {F::HeadBefore, 6}}};
         s.behavesFrom = 54;
         s.retries = 2;
         s.plan = {
             {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}}}, 118000000},
             {{{{0}}, {{1}, 90222235}, {{2}}, {{3}}, {{4}, 169915480}, {{5}}}},
         };
             return s;
         }},
        {"refuses the proof and turns 0.7 time-outs slow; the person tries other settings and comes back",
         "what the line learned kept through an opening at other settings",
         [] {
         Schedule s = withRows(Protocol::Modbus, {43755, 25217, 22419, 31694, 43755, 43755, 17854, 9876, 11515, 23358}, "1011011100", {{2, 2021}, {3, 39366}, {5, 21578}});
         s.baudRate = 19200;
         s.timeoutMs = 200;
         s.device.proof = P::Refuse;
         s.device.speeds = {{0, 30307788}, {1, 84641755}, {2, 103929975}, {6, 145944100}, {7, 63686690}};
         s.device.changesOfWays.push_back({4, P::Silent, 0, 2, false, 0});
         changesOf(s, 4, {{1375710936, 38661}, {3830522198, 49871}, {6285333460, 43894}, {8740144722, 49245}, {11194955984, 47885}, {13649767246, 59686}});
         changesOf(s, 9, {{2329654829, 52699}, {6170005859, 55417}, {10010356889, 24640}, {13850707919, 31280}});
         s.behavesFrom = 7;
         s.wayBackByRun = true;
         s.reopenAfterRequest = 7;
         s.reopenAfterSwap = Reopen::ThroughOtherSettings;
         s.linkTests = {0};
         s.plan = {
             {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}, 194207125}, {{8}}, {{9}}}, 294000000},
             {{{{5}, 136092218}}},
             {{{{5, true, 15272, CmdPreset}}, {{5}}}, 124000000},
             {{{{0}}, {{1}}}},
         };
             return s;
         }},
        {"refuses the proof, deaf to its first request, 2.5 time-outs slow at its 5th",
         "values read the common way counted at a closing proof met by silence without a further time-out of quiet",
         [] {
         Schedule s = withRows(Protocol::Modbus, {59221, 53995, 45528, 36517, 34453, 12018, 45528, 54983, 22031, 33722, 33722, 16320, 12018, 36517, 46811, 54964}, "1100000101000001", {{0, 17798}, {1, 34543}, {9, 60104}, {15, 43459}});
         s.baudRate = 9600;
         s.timeoutMs = 500;
         s.device.proof = P::Refuse;
         s.device.deafBefore = 1;
         s.device.speeds = {{0, 223715962}, {2, 16407408}, {3, 171213211}, {4, 1246364455}, {6, 10666458}};
         changesOf(s, 4, {{6762835064, 55986}});
         changesOf(s, 5, {{25558306, 46670}, {73007072, 43371}, {120455838, 61692}, {167904604, 15556}, {215353370, 15237}, {262802136, 62778}, {310250902, 45796}, {357699668, 45182}, {405148434, 2650}, {452597200, 56020}, {500045966, 61747}, {547494732, 32669}, {594943498, 47938}, {642392264, 25549}, {689841030, 40578}, {737289796, 19130}, {784738562, 286}, {832187328, 52513}, {879636094, 54275}, {927084860, 2012}, {974533626, 61784}, {1021982392, 55113}, {1069431158, 40267}, {1116879924, 43503}, {1164328690, 53903}, {1211777456, 48095}, {1259226222, 59614}, {1306674988, 14913}, {1354123754, 48499}, {1401572520, 59604}, {1449021286, 9803}, {1496470052, 13990}, {1543918818, 44910}, {1591367584, 50369}, {1638816350, 393}, {1686265116, 42045}, {1733713882, 24562}, {1781162648, 52208}, {1828611414, 20545}, {1876060180, 33106}, {1923508946, 44604}, {1970957712, 28957}, {2018406478, 46979}, {2065855244, 52581}, {2113304010, 46990}, {2160752776, 49771}, {2208201542, 50402}, {2255650308, 47423}, {2303099074, 39996}, {2350547840, 12346}, {2397996606, 37110}, {2445445372, 11428}, {2492894138, 8316}, {2540342904, 10595}, {2587791670, 3661}, {2635240436, 25714}, {2682689202, 32559}, {2730137968, 21588}, {2777586734, 7719}, {2825035500, 24420}, {2872484266, 6699}, {2919933032, 52925}, {2967381798, 6873}, {3014830564, 27026}, {3062279330, 26746}, {3109728096, 9329}, {3157176862, 33823}, {3204625628, 20858}, {3252074394, 26083}, {3299523160, 46175}, {3346971926, 55616}, {3394420692, 18828}, {3441869458, 36939}, {3489318224, 24361}, {3536766990, 2731}, {3584215756, 34926}, {3631664522, 25247}, {3679113288, 52633}, {3726562054, 43134}, {3774010820, 43356}, {3821459586, 45716}, {3868908352, 12042}, {3916357118, 25293}, {3963805884, 15239}, {4011254650, 56709}, {4058703416, 58479}, {4106152182, 22362}, {4153600948, 12188}, {4201049714, 48407}, {4248498480, 63047}, {4295947246, 25372}, {4343396012, 43074}, {4390844778, 57288}, {4438293544, 65284}, {4485742310, 19206}, {4533191076, 48639}, {4580639842, 3603}, {4628088608, 27661}, {4675537374, 15435}, {4722986140, 64720}, {4770434906, 46097}, {4817883672, 3416}, {4865332438, 47388}, {4912781204, 63189}, {4960229970, 47392}, {5007678736, 43004}, {5055127502, 57888}, {5102576268, 63732}, {5150025034, 22488}, {5197473800, 28996}, {5244922566, 15465}, {5292371332, 46768}, {5339820098, 8015}, {5387268864, 93}, {5434717630, 21267}, {5482166396, 47304}, {5529615162, 7431}, {5577063928, 32882}, {5624512694, 49065}, {5671961460, 42684}, {5719410226, 47352}, {5766858992, 47775}, {5814307758, 61542}, {5861756524, 25621}, {5909205290, 27556}, {5956654056, 40479}, {6004102822, 19341}, {6051551588, 54409}, {6099000354, 2151}, {6146449120, 56905}, {6193897886, 61858}, {6241346652, 45738}, {6288795418, 25789}, {6336244184, 58224}, {6383692950, 29714}, {6431141716, 23858}, {6478590482, 26429}, {6526039248, 23996}, {6573488014, 42123}, {6620936780, 29075}, {6668385546, 27321}, {6715834312, 29328}, {6763283078, 1068}, {6810731844, 14434}});
         changesOf(s, 13, {{555272338, 16039}, {3580408423, 3046}, {6605544508, 51878}});
         changesOf(s, 14, {{1022513, 60067}, {90423803, 61902}, {179825093, 26262}, {269226383, 19802}, {358627673, 8775}, {448028963, 51452}, {537430253, 38872}, {626831543, 22150}, {716232833, 65188}, {805634123, 35347}, {895035413, 4367}, {984436703, 28024}, {1073837993, 28863}, {1163239283, 51116}, {1252640573, 18921}, {1342041863, 45875}, {1431443153, 26558}, {1520844443, 51193}, {1610245733, 33683}, {1699647023, 6773}, {1789048313, 10029}, {1878449603, 18675}, {1967850893, 42608}, {2057252183, 32457}, {2146653473, 15718}, {2236054763, 8883}, {2325456053, 28892}, {2414857343, 15559}, {2504258633, 53883}, {2593659923, 6867}, {2683061213, 13244}, {2772462503, 18748}, {2861863793, 14581}, {2951265083, 57487}, {3040666373, 53637}, {3130067663, 18200}, {3219468953, 10688}, {3308870243, 27577}, {3398271533, 33588}, {3487672823, 5484}, {3577074113, 35783}, {3666475403, 65014}, {3755876693, 62088}, {3845277983, 62305}, {3934679273, 48444}, {4024080563, 43611}, {4113481853, 63121}, {4202883143, 2174}, {4292284433, 32937}, {4381685723, 49700}, {4471087013, 32557}, {4560488303, 13054}, {4649889593, 22552}, {4739290883, 21120}, {4828692173, 9096}, {4918093463, 50466}, {5007494753, 46366}, {5096896043, 54550}, {5186297333, 34339}, {5275698623, 51443}, {5365099913, 46921}, {5454501203, 33776}, {5543902493, 9548}, {5633303783, 29595}, {5722705073, 37990}, {5812106363, 52546}, {5901507653, 10533}, {5990908943, 9805}, {6080310233, 52252}, {6169711523, 22934}, {6259112813, 16166}, {6348514103, 30188}, {6437915393, 42161}, {6527316683, 11123}, {6616717973, 59735}, {6706119263, 11512}, {6795520553, 19990}});
         s.behavesFrom = 6;
         s.retries = 1;
         s.wayBackByRun = true;
         s.plan = {
             {{{{2}}, {{7}}, {{9}}, {{11}}, {{13}}}},
         };
             return s;
         }},
        {"refuses the proof, held at a read and 2.3 time-outs slow, a refusal lost mid-run, the person's reopening",
         "the catch-up after a failed proof keeps the count of refusals owed: every later refusal taken for an older one's",
         [] {
         Schedule s = withRows(Protocol::Modbus, {51505, 51505, 51505, 23761, 18679, 31920, 18679, 11873, 51505, 51505, 11873, 16005, 47619, 5055}, "01111010100100", {{1, 16129}, {3, 23345}, {4, 11720}, {6, 61655}, {8, 48157}, {11, 11803}});
         s.baudRate = 19200;
         s.timeoutMs = 500;
         s.device.proof = P::Refuse;
         s.device.addedZeros = 2;
         s.device.speeds = {{0, 12050528}, {3, 266131906}, {5, 1167898010}, {6, 381656788}, {7, 159173037}};
         s.device.holds = {{3, 4, 1075487667}};
         s.device.mishaps = {{5, {F::Drop, 0}}};
         s.device.changesOfWays.push_back({5, P::Refuse, 0, 2, false, 0});
         changesOf(s, 13, {{5012196402, 22385}, {12943561987, 366}, {20874927572, 30984}, {28806293157, 27564}, {36737658742, 16354}, {44669024327, 60073}, {52600389912, 36907}});
         s.behavesFrom = 7;
         s.retries = 1;
         s.wayBackByRun = true;
         s.plan = {
             {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}}, {{8}, 443606537}, {{9}}, {{10}, 856000000}, {{11}, 0, 1202329430}}, 0, Reopen::ByPerson},
             {{{{10}}, {{12}, 592774865}, {{13}}}, 965000000},
         };
             return s;
         }},
        {"is silent to the proof and repeats every reply 27 ms after it, replies cut short, spoiled and sent twice",
         "a reply without the copy the line learned to follow it taken as no sign",
         [] {
         Schedule s = withRows(Protocol::Modbus, {22310, 22310, 23656, 22310, 57366, 51085, 11859, 11859}, "01001010", {{6, 42859}});
         s.baudRate = 19200;
         s.timeoutMs = 200;
         s.device.proof = P::Silent;
         s.device.repeats = true;
         s.device.repeatGapNs = 26503978;
         s.device.speeds = {{0, 106708509}, {28, 60052087}, {58, 89660882}};
         s.device.mishaps = {{0, {F::CutShort, 6}}, {1, {F::Twice, 174051842}}, {3, {F::CutShort, 5}}, {20, {F::HeadBefore, 6}}, {23, {F::Damage, 6}}, {26, {F::Twice, 93589629}}, {39, {F::Damage, 7}}, {48, {F::Twice, 66829307}}, {57, {F::Damage, 1}}};
         changesOf(s, 7, {{2573628971, 39560}});
         s.behavesFrom = 58;
         s.wayBack = false;
         s.plan = {
             {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}}}},
         };
             return s;
         }},
        {"refuses the proof, adds three zero bytes to every reply, is held long, its refusals lost and spoiled, "
         "swapped at its 47th request for one silent to the proof",
         "a catch-up after a failed proof shorter than a time-out",
         [] {
         Schedule s = withRows(Protocol::Modbus, {59635, 57703, 10534, 90}, "0010", {{2, 38113}});
         s.baudRate = 9600;
         s.timeoutMs = 200;
         s.device.proof = P::Refuse;
         s.device.addedZeros = 3;
         s.device.speeds = {{0, 10132695}, {1, 103364217}, {53, 50921414}};
         s.device.holds = {{39, 50, 136196226}, {3, 36, 483164855}};
         s.device.mishaps = {{2, {F::Twice, 383875126}}, {19, {F::Twice, 7876626}}, {21, {F::CutShort, 5}}, {39, {F::HeadBefore, 2}}, {49, {F::Damage, 0}}};
         s.device.requestMishaps = {{1, {F::Drop, 0}}, {23, {F::Damage, 2}}, {43, {F::CutShort, 1}}, {52, {F::CutShort, 1}}};
         s.device.changesOfWays.push_back({47, P::Silent, 0, 3, false, 0});
         changesOf(s, 0, {{482091681, 16036}, {1003702948, 29863}, {1525314215, 57262}, {2046925482, 21273}, {2568536749, 40158}, {3090148016, 56100}, {3611759283, 12338}, {4133370550, 1044}, {4654981817, 13234}, {5176593084, 16917}, {5698204351, 4494}, {6219815618, 45913}, {6741426885, 38600}, {7263038152, 59691}, {7784649419, 60603}, {8306260686, 24232}, {8827871953, 53233}, {9349483220, 5126}, {9871094487, 62960}, {10392705754, 59995}, {10914317021, 4559}, {11435928288, 56245}, {11957539555, 35599}, {12479150822, 5735}, {13000762089, 57227}, {13522373356, 50448}, {14043984623, 36200}, {14565595890, 60629}, {15087207157, 28802}, {15608818424, 23904}, {16130429691, 2864}, {16652040958, 34648}, {17173652225, 61391}, {17695263492, 36453}, {18216874759, 43529}, {18738486026, 40466}, {19260097293, 32937}, {19781708560, 54612}, {20303319827, 50005}, {20824931094, 6445}, {21346542361, 15320}, {21868153628, 9216}, {22389764895, 19550}, {22911376162, 61398}, {23432987429, 34135}, {23954598696, 43315}, {24476209963, 22987}, {24997821230, 8471}, {25519432497, 62220}, {26041043764, 58634}, {26562655031, 21958}, {27084266298, 16337}, {27605877565, 44751}, {28127488832, 8679}, {28649100099, 12545}, {29170711366, 28438}, {29692322633, 5358}, {30213933900, 55551}, {30735545167, 17024}, {31257156434, 5277}, {31778767701, 53614}, {32300378968, 24577}, {32821990235, 62280}, {33343601502, 42586}, {33865212769, 36241}, {34386824036, 38856}, {34908435303, 23553}, {35430046570, 27628}, {35951657837, 60241}, {36473269104, 44077}, {36994880371, 32434}, {37516491638, 22052}, {38038102905, 12251}, {38559714172, 21306}, {39081325439, 15843}, {39602936706, 50351}, {40124547973, 13409}, {40646159240, 44335}, {41167770507, 63217}, {41689381774, 14105}, {42210993041, 8440}, {42732604308, 18341}, {43254215575, 52235}, {43775826842, 25245}, {44297438109, 17179}, {44819049376, 65004}, {45340660643, 47431}, {45862271910, 16186}, {46383883177, 62369}, {46905494444, 5878}, {47427105711, 19255}, {47948716978, 18343}, {48470328245, 64492}, {48991939512, 44644}, {49513550779, 20340}, {50035162046, 46804}, {50556773313, 5261}, {51078384580, 39261}, {51599995847, 57525}, {52121607114, 18748}, {52643218381, 37246}, {53164829648, 36550}, {53686440915, 28237}, {54208052182, 1682}, {54729663449, 39839}, {55251274716, 35687}, {55772885983, 20893}, {56294497250, 55117}, {56816108517, 8746}, {57337719784, 138}, {57859331051, 49313}, {58380942318, 14554}, {58902553585, 34624}, {59424164852, 14160}, {59945776119, 1499}});
         changesOf(s, 1, {{1551863232, 38344}, {5522392866, 44338}, {9492922500, 51331}, {13463452134, 21259}, {17433981768, 58806}, {21404511402, 7420}, {25375041036, 40853}, {29345570670, 12995}, {33316100304, 33909}, {37286629938, 49344}, {41257159572, 16443}, {45227689206, 24688}, {49198218840, 22194}, {53168748474, 39961}, {57139278108, 9621}});
         s.behavesFrom = 53;
         s.retries = 1;
         s.beyondLimits = true;
         s.wayBackByRun = true;
         s.reopenAfterRequest = 48;
         s.reopenAfterSwap = Reopen::ThroughOtherSettings;
         s.linkTests = {0, 0, 2};
         s.plan = {
             {{{{0}}, {{1}}, {{2}, 0, 534039228}}},
             {{{{0}, 74503746}, {{1}}, {{2}, 313000000}, {{3}}}},
             {{{{2}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{0}}, {{1}}, {{3}}}, 283000000, Reopen::ThroughOtherSettings},
             {{{{2}, 0, -1, Reopen::ByPerson}, {{3}}}},
             {{{{2, true, 13657, CmdPreset}, 293067498}}},
             {{{{2}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{0}}, {{1}, 356944142}, {{2}, 307452514}, {{3}}}, 300000000},
             {{{{0}}, {{1}}, {{2}, 323742989}, {{3}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}, 0, Reopen::ByProgram},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{3}, 0, -1, Reopen::ThroughOtherSettings}}},
             {{{{1}}, {{2}}}, 0, Reopen::ByProgram},
             {{{{0}}, {{1}}, {{2}, 262688613}, {{3}}}},
             {{{{2}}}},
             {{{{0}}, {{2}}}},
             {{{{1}}, {{3}}}},
             {{{{3}}}},
             {{{{0}, 0, 167520917}, {{1}}, {{2}}}},
             {{{{2}}}, 388000000},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{1}}}},
             {{{{2}}}},
             {{{{2, true, 54992, CmdWrite}}, {{2}}}, 348000000},
         };
             return s;
         }},
        {"repeats every reply 0.9 time-outs after it, and answers 1.5 time-outs late from its 3rd request to its 15th",
         "a first proof that watches what follows its reply only as long as the device took, not a whole time-out",
         [] {
             Schedule s = fixedBase(Protocol::Modbus, 50);
             s.baudRate = 9600;
             s.timeoutMs = 500;
             s.device.repeats = true;
             s.device.repeatGapNs = 450 * kMs;
             s.device.speeds = {{0, 50 * kMs}, {3, 750 * kMs}, {15, 50 * kMs}};
             s.behavesFrom = 15;
             return s;
         }},
        {"answers the proof, deaf to its first request, holds its replies from then until its 20th, replies cut "
         "short, late and sent twice",
         "a proof the device answers that leaves the values read the common way before it counted",
         [] {
         Schedule s = withRows(Protocol::Modbus, {16277, 45419, 48026, 55908, 58705, 47549, 28243, 28009}, "00010001", {});
         s.baudRate = 9600;
         s.timeoutMs = 100;
         s.device.proof = P::Echo;
         s.device.deafBefore = 1;
         s.device.speeds = {{0, 3104822}, {24, 31482861}};
         s.device.holds = {{0, 20, 116914179}, {5, 8, 50605323}};
         s.device.mishaps = {{7, {F::CutShort, 6}}, {8, {F::CutShort, 5}}, {14, {F::Twice, 8546188}}, {17, {F::Late, 148705951}}, {18, {F::CutShort, 2}}};
         changesOf(s, 4, {{2440340352, 23052}});
         changesOf(s, 5, {{23716830, 40799}, {92939067, 9164}, {162161304, 4660}, {231383541, 54045}, {300605778, 52248}, {369828015, 60047}, {439050252, 20162}, {508272489, 32869}, {577494726, 39742}, {646716963, 44617}, {715939200, 43979}, {785161437, 34073}, {854383674, 27499}, {923605911, 26150}, {992828148, 22766}, {1062050385, 34399}, {1131272622, 52453}, {1200494859, 42812}, {1269717096, 59397}, {1338939333, 2347}, {1408161570, 32208}, {1477383807, 20662}, {1546606044, 16424}, {1615828281, 26644}, {1685050518, 6047}, {1754272755, 56888}, {1823494992, 58302}, {1892717229, 13406}, {1961939466, 39970}, {2031161703, 24803}, {2100383940, 1979}, {2169606177, 31552}, {2238828414, 25540}, {2308050651, 19617}, {2377272888, 53433}, {2446495125, 6637}, {2515717362, 16998}, {2584939599, 55349}, {2654161836, 56689}, {2723384073, 56200}, {2792606310, 21976}, {2861828547, 27460}, {2931050784, 48191}, {3000273021, 41855}, {3069495258, 51701}, {3138717495, 44376}, {3207939732, 40685}, {3277161969, 64071}, {3346384206, 9281}, {3415606443, 11964}, {3484828680, 63932}});
         s.behavesFrom = 24;
         s.retries = 2;
         s.plan = {
             {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}, 194652583}}},
         };
             return s;
         }},
    };
    for (const auto& c : cases) {
        const Outcome run = runSchedule(c.make());
        EXPECT_TRUE(run.failure.empty()) << "a device that " << c.device << " (catches " << c.catches
                                         << "): " << run.failure << "\n" << run.steps;
    }
}

// A device that refuses the proof, late past the time-out, swapped for one
// silent to it, and the person's reopening: the old device's last refusal comes
// after it and is taken for the new one's answer, so the new one is held to the
// proof and its reads fail (no master tells the two refusals apart). The
// person's next reopening forgets that answer: the device is read the common
// way from then on, and its runs count whole.
TEST(ScheduleExplorerFixed, ARefusalOfBeforeAReopeningFailsASilentDeviceOnlyUntilTheNext) {
    for (const bool reopenAgain : {false, true}) {
        Schedule s = withRows(Protocol::Modbus, {46408, 46408, 37255, 44307, 42880, 46408, 44307, 31467, 41424, 37255, 65489}, "01111101001", {{2, 41973}});
        s.baudRate = 19200;
        s.timeoutMs = 500;
        s.device.proof = P::Refuse;
        s.device.speeds = {{0, 98968820}, {5, 501949138}, {11, 630595548}, {14, 170455026}, {16, 60515835}};
        s.device.mishaps = {{12, {F::HeadBefore, 6}}};
        s.device.requestMishaps = {{6, {F::Drop, 0}}};
        s.device.changesOfWays.push_back({8, P::Silent, 0, 0, false, 0});
        s.behavesFrom = 16;
        s.wayBackByRun = true;
        s.reopenAfterRequest = 8;
        s.reopenAfterSwap = Reopen::ByPerson;
        s.plan = {
            {{{{0}}, {{2}}, {{9}}}, 1500000000},
            {{{{2, true, 58837, CmdPreset}, 808000000}, {{0}}, {{2}}, {{9}}}},
            {{{{0}}, {{1}}, {{2}}, {{3}}}},
            {{{{4}}, {{5}}}},
        };
        if (reopenAgain) s.plan.push_back({{{{0}}, {{1}}}, 0, Reopen::ByPerson});
        const Outcome run = runSchedule(s);
        EXPECT_TRUE(run.failure.empty()) << (reopenAgain ? "reopened again: " : "") << run.failure << "\n"
                                         << run.steps;
    }
}

// Schedules that one check of the line's alone keeps from counting another
// row's value or failing its rows: each fails with that check taken out.
TEST(ScheduleExplorerFixed, TheSchedulesOneCheckAloneCatchesPass) {
    const struct {
        const char* what;
        Schedule (*make)();
    } cases[] = {
        {"a proof's echo counts only with its own data: a device that answers the proof, 2.5 time-outs slow from its 7th request, two replies lost",
         [] {
         Schedule s = withRows(Protocol::Modbus, {47961, 63659, 45716, 22088, 29515, 48491, 5991, 63659, 44036, 63659, 51223, 51223, 15553, 9745}, "10010101100110", {{5, 50757}, {7, 32097}, {8, 34435}, {12, 22343}});
         s.baudRate = 9600;
         s.timeoutMs = 200;
         s.device.proof = P::Echo;
         s.device.speeds = {{0, 129791665}, {2, 232132658}, {7, 510340152}, {9, 264435467}, {20, 18309979}};
         s.device.mishaps = {{11, {F::Drop, 0}}, {16, {F::Drop, 0}}};
         changesOf(s, 9, {{81170779, 58612}, {186763812, 4683}, {292356845, 53685}, {397949878, 62318}, {503542911, 45464}, {609135944, 26544}, {714728977, 36155}, {820322010, 35134}, {925915043, 55492}, {1031508076, 37468}, {1137101109, 53775}, {1242694142, 19569}, {1348287175, 62128}, {1453880208, 25570}, {1559473241, 65353}, {1665066274, 62532}, {1770659307, 31707}, {1876252340, 39500}, {1981845373, 8286}, {2087438406, 50990}, {2193031439, 29072}, {2298624472, 29243}, {2404217505, 6038}, {2509810538, 57264}, {2615403571, 36004}, {2720996604, 54541}, {2826589637, 48829}, {2932182670, 20792}, {3037775703, 54180}, {3143368736, 46679}, {3248961769, 25917}, {3354554802, 48956}, {3460147835, 30905}, {3565740868, 35226}, {3671333901, 3209}, {3776926934, 41476}, {3882519967, 6047}, {3988113000, 41459}, {4093706033, 43201}, {4199299066, 56753}, {4304892099, 33452}, {4410485132, 26420}, {4516078165, 16959}, {4621671198, 28263}, {4727264231, 25887}, {4832857264, 44326}, {4938450297, 52662}, {5044043330, 51885}, {5149636363, 45808}, {5255229396, 32797}, {5360822429, 18560}, {5466415462, 5386}, {5572008495, 46234}, {5677601528, 31290}, {5783194561, 45393}, {5888787594, 26075}, {5994380627, 21714}, {6099973660, 52225}, {6205566693, 50347}, {6311159726, 15302}, {6416752759, 61723}, {6522345792, 55041}, {6627938825, 63454}, {6733531858, 37133}, {6839124891, 47850}, {6944717924, 11787}, {7050310957, 39890}, {7155903990, 61885}, {7261497023, 59860}, {7367090056, 31265}, {7472683089, 44527}, {7578276122, 6552}});
         s.behavesFrom = 20;
         s.retries = 2;
         s.plan = {
             {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}, 223000000}, {{5}}, {{6}}, {{7}}, {{8}}, {{9}}, {{10}}, {{11}}, {{12}}, {{13}}}},
         };
             return s;
         }},
        {"a refusal proves the line only when no other proof is pending: a device that refuses the proof and repeats every reply 193 ms after it, held twice, refusals lost, late and spoiled, swapped at its 53rd request",
         [] {
         Schedule s = withRows(Protocol::Modbus, {29638, 24088, 29638, 27019}, "0100", {{1, 10355}});
         s.baudRate = 9600;
         s.timeoutMs = 100;
         s.device.proof = P::Refuse;
         s.device.repeats = true;
         s.device.repeatGapNs = 192740215;
         s.device.speeds = {{0, 40012687}, {11, 102762057}, {55, 144258798}, {56, 17622191}};
         s.device.holds = {{2, 24, 64251451}, {40, 47, 94345853}};
         s.device.mishaps = {{4, {F::Twice, 2746113}}, {7, {F::Drop, 0}}, {24, {F::HeadBefore, 6}}, {32, {F::Drop, 0}}, {34, {F::Damage, 1}}, {50, {F::Damage, 5}}, {54, {F::HeadBefore, 3}}};
         s.device.requestMishaps = {{2, {F::Drop, 0}}, {6, {F::HeadBefore, 4}}, {17, {F::Twice, 180326234}}, {40, {F::Late, 33079111}}, {46, {F::CutShort, 4}}, {52, {F::CutShort, 5}}, {53, {F::Late, 124677132}}};
         s.device.changesOfWays.push_back({53, P::Silent, 0, 0, false, 0});
         changesOf(s, 3, {{429837101, 10735}, {978604509, 42563}, {1527371917, 2897}, {2076139325, 59453}, {2624906733, 13877}, {3173674141, 3309}, {3722441549, 46415}, {4271208957, 8762}, {4819976365, 53498}, {5368743773, 64428}, {5917511181, 40129}, {6466278589, 57321}, {7015045997, 48531}, {7563813405, 34349}, {8112580813, 40143}, {8661348221, 5717}, {9210115629, 369}, {9758883037, 54010}, {10307650445, 32675}, {10856417853, 35950}, {11405185261, 47681}, {11953952669, 36239}, {12502720077, 3255}, {13051487485, 59418}, {13600254893, 38856}, {14149022301, 1421}, {14697789709, 60665}, {15246557117, 55945}, {15795324525, 47664}, {16344091933, 23858}, {16892859341, 23160}, {17441626749, 44349}, {17990394157, 60191}, {18539161565, 56898}, {19087928973, 13054}, {19636696381, 52751}, {20185463789, 58644}, {20734231197, 53332}, {21282998605, 13834}, {21831766013, 11178}, {22380533421, 47789}, {22929300829, 40314}, {23478068237, 25982}, {24026835645, 16255}, {24575603053, 3481}, {25124370461, 27309}, {25673137869, 51091}, {26221905277, 30667}, {26770672685, 48521}, {27319440093, 9623}, {27868207501, 53401}, {28416974909, 22510}, {28965742317, 53888}, {29514509725, 58815}, {30063277133, 14191}, {30612044541, 41168}, {31160811949, 50548}, {31709579357, 28632}, {32258346765, 41393}, {32807114173, 45092}, {33355881581, 898}, {33904648989, 9034}, {34453416397, 38328}, {35002183805, 5369}, {35550951213, 18675}, {36099718621, 34951}, {36648486029, 1079}, {37197253437, 32511}, {37746020845, 27127}, {38294788253, 22207}, {38843555661, 57344}, {39392323069, 6488}, {39941090477, 42424}, {40489857885, 51095}, {41038625293, 34323}, {41587392701, 24772}, {42136160109, 37535}, {42684927517, 48300}, {43233694925, 60257}, {43782462333, 63835}, {44331229741, 32148}, {44879997149, 26450}, {45428764557, 58386}, {45977531965, 57739}, {46526299373, 45238}});
         s.behavesFrom = 56;
         s.beyondLimits = true;
         s.wayBackByRun = true;
         s.reopenAfterRequest = 53;
         s.reopenAfterSwap = Reopen::ByPerson;
         s.linkTests = {0, 1, 0};
         s.plan = {
             {{{{1}}}},
             {{{{2}}, {{3}}}},
             {{{{0}}, {{1}}, {{2}, 198160359}, {{3}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{0}, 147000000}, {{1}}, {{2}}, {{3}}}, 197000000},
             {{{{0}}, {{3}}}},
             {{{{3}}}, 0, Reopen::ThroughOtherSettings},
             {{{{0}}, {{1}, 199421714}, {{2}}, {{3}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}, 0, 55606346}}, 27000000},
             {{{{2}}, {{3}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{1}}}},
             {{{{1, true, 35636, CmdWrite}}, {{1}}}, 68000000},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{1}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}, 137867664}}},
             {{{{3}}}, 66000000, Reopen::ByPerson},
             {{{{3}}}},
             {{{{3}}}},
             {{{{0}}, {{3}}}},
             {{{{0}}, {{1}}, {{2}, 82000000}, {{3}, 172323571, 244420860}}, 119000000},
             {{{{0}}, {{1}}, {{2}}, {{3}, 166528629}}},
             {{{{0}}, {{1}, 17607069}, {{2}}, {{3}}}, 167000000},
             {{{{1}}, {{2}}, {{3}}}, 1500000000},
             {{{{0}}, {{1}}, {{2}}, {{3}}}, 8000000},
             {{{{1}}}},
             {{{{1, true, 37848, CmdPreset}}}, 199000000},
             {{{{2}}}},
             {{{{0}}, {{1}, 168796775}, {{2}}, {{3}}}, 73000000},
             {{{{0}}, {{1}}, {{2}, 0, -1, Reopen::ThroughOtherSettings}, {{3}, 72477632}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
             {{{{1}}}},
             {{{{0}}, {{1}}}, 1500000000},
             {{{{1}}, {{2}}, {{3}}}, 0, Reopen::ThroughOtherSettings},
             {{{{3}, 87177016}}, 161000000, Reopen::ByProgram},
             {{{{3}, 0, 48012969}}, 104000000},
             {{{{1}}, {{2}}}},
             {{{{1, true, 9279, CmdWrite}}, {{1}}, {{2}}}},
             {{{{2}}}},
             {{{{2}}}, 128000000},
             {{{{2}, 183566226}, {{3}}}},
             {{{{0}}}},
             {{{{0}}}},
             {{{{0}}, {{1}}, {{2}}, {{3}}}},
         };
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
        {"a later proof watches after its reply for as long as the device took: a device that refuses the proof, held, 1.5 to 2 time-outs slow, refusals sent twice, late and lost",
         [] {
         Schedule s = withRows(Protocol::Modbus, {57966, 43153, 47030, 39572, 43153, 58106, 11926, 44634}, "10101100", {{0, 21778}, {2, 9490}, {5, 63209}});
         s.baudRate = 38400;
         s.timeoutMs = 200;
         s.device.proof = P::Refuse;
         s.device.speeds = {{0, 27449900}, {14, 310348355}, {17, 412953462}, {18, 306976426}, {19, 40717878}};
         s.device.holds = {{16, 16, 528113265}};
         s.device.mishaps = {{5, {F::Damage, 3}}, {11, {F::Damage, 6}}};
         s.device.requestMishaps = {{1, {F::Twice, 287816866}}, {4, {F::Twice, 6163180}}, {14, {F::Late, 276987623}}, {15, {F::Drop, 0}}};
         changesOf(s, 3, {{41545723, 49816}, {396141936, 23541}, {750738149, 2612}, {1105334362, 4269}, {1459930575, 62284}, {1814526788, 50454}, {2169123001, 3533}, {2523719214, 6970}, {2878315427, 7514}, {3232911640, 63296}, {3587507853, 679}, {3942104066, 17052}, {4296700279, 40578}, {4651296492, 10598}, {5005892705, 51490}, {5360488918, 3657}, {5715085131, 13834}, {6069681344, 17064}, {6424277557, 54651}, {6778873770, 52664}, {7133469983, 46480}});
         changesOf(s, 6, {{165532319, 10203}, {638076654, 38810}, {1110620989, 48421}, {1583165324, 13580}, {2055709659, 24541}, {2528253994, 30577}, {3000798329, 36775}, {3473342664, 46642}, {3945886999, 44145}, {4418431334, 49813}, {4890975669, 36003}, {5363520004, 1134}, {5836064339, 53978}, {6308608674, 47782}, {6781153009, 21184}});
         s.behavesFrom = 19;
         s.wayBackByRun = true;
         s.plan = {
             {{{{0}}, {{1}}, {{6}, 350933640}}, 0, Reopen::ByPerson},
             {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}}}},
         };
             return s;
         }},
    };
    for (const auto& c : cases) {
        const Outcome run = runSchedule(c.make());
        EXPECT_TRUE(run.failure.empty()) << c.what << ": " << run.failure << "\n" << run.steps;
    }
}

// A device that answers the proof, held after the person's reopening: its late
// replies come while the proofs after the reopening wait for theirs. Bytes
// heard tell of a device slow or held, not of one silent to the proof: the line
// never reads it the common way, so every value it counts is checked, however
// late the next proof's answer.
TEST(ScheduleExplorerFixed, ADeviceHeardWhileItsProofsWaitIsNeverTakenAsSilentToTheProof) {
    Schedule s = withRows(Protocol::Modbus, {37383, 7555, 52267, 17914, 8730, 1690, 3753, 5933, 1690, 34984, }, "1101001001", {{3, 61336}, {6, 7443}, {9, 14224}, });
    s.baudRate = 19200;
    s.timeoutMs = 100;
    s.device.proof = P::Echo;
    s.device.repeats = true;
    s.device.repeatGapNs = 179025014;
    s.device.speeds = {{0, 77644007}, {48, 15826853}, };
    s.device.holds = {{43, 45, 235187195}, {23, 47, 104380008}, };
    s.device.mishaps = {{4, {F::Late, 103734096}}, {9, {F::Drop, 0}}, {13, {F::CutShort, 6}}, {17, {F::Drop, 0}}, {24, {F::Twice, 17403807}}, {31, {F::Late, 247544251}}, {41, {F::Late, 322529725}}, {45, {F::Late, 179223851}}, };
    changesOf(s, 5, {{2240475784, 38363}, {4971051312, 14981}, {7701626840, 51109}, {10432202368, 55149}, {13162777896, 36574}, {15893353424, 38843}, {18623928952, 40415}, {21354504480, 27525}, {24085080008, 27519}, {26815655536, 15316}, {29546231064, 6096}, {32276806592, 51828}, {35007382120, 55049}, {37737957648, 62865}, {40468533176, 46193}, {43199108704, 28182}, });
    s.behavesFrom = 48;
    s.wayBack = false;
    s.linkTests = {0, 0, 1, };
    s.plan = {
        {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}}, {{8}}, {{9}, 0, 133403773}, }},
        {{{{0}, 0, 296386191}, {{1}}, }},
        {{{{2}}, {{5}}, {{7}}, }},
        {{{{1}}, }},
        {{{{1, true, 56439, CmdPreset}}, }},
        {{{{0}, 0, -1, Reopen::ThroughOtherSettings}, {{3}}, {{4}}, {{8}}, {{9}, 199000000}, }, 1500000000},
        {{{{0}}, {{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}}, {{8}}, {{9}}, }},
        {{{{7}}, }, 29000000},
        {{{{7}}, }},
        {{{{2}}, {{5}}, }},
        {{{{2}}, {{5}, 0, -1, Reopen::ByPerson}, }},
        {{{{1}}, {{8}}, }},
    };
    s.checkEveryValue = true;
    const Outcome run = runSchedule(s);
    EXPECT_TRUE(run.failure.empty()) << run.failure << "\n" << run.steps;
}
