// The link session against a scripted inverter on a virtual clock: thousands of
// generated schedules of answer times, holds, drops, repeats, damaged and added
// bytes, missed requests, Retry and Ignore and reopenings, each checked against
// the rules: no read takes another register's value, every row that got no value
// is reported, and once the device behaves the reads succeed again within a few
// transactions. A failing schedule prints its seed; QDT_SCHEDULE_SEED=<seed>
// (with QDT_SCHEDULE_PROTOCOL=maker or modbus) replays it alone, step by step.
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

// What the person (or the transfer window for them) does, and when.
struct Schedule {
    DeviceScript device;
    qint32 baudRate = 19200;
    int timeoutMs = 200;
    QStringList rows;
    // Request number from which the device behaves: answers in time, holds nothing,
    // no mishap.
    int behavesFrom = 0;
    enum class Reopen { None, ByPerson, ByProgram };
    std::map<int, Reopen> reopenBefore;  // by transaction number
    std::map<int, qint64> pauseAfter;    // by transaction number: the person's wait
    int retries = 0;                     // Retry answers before Ignore, per failed row
};

// The rules a run is checked against, kept apart from the session: a read that
// succeeds carries its own register's value; a row without one is reported; once
// the device has settled, at most `kWayBack` transactions fail before all succeed.
constexpr int kWayBack = 4;
constexpr int kAfterSettled = 8;

struct Outcome {
    std::string failure;  // empty: every rule held
    std::string steps;
};

Outcome runSchedule(const Schedule& s) {
    Outcome run;
    std::ostringstream steps;
    const DeviceScript& d = s.device;
    steps << "  device: proof " << int(d.proof) << ", timeout " << s.timeoutMs << " ms, " << s.baudRate
          << " baud, added head " << d.addedHead << ", zeros " << d.addedZeros << ", repeats "
          << (d.repeats ? std::to_string(d.repeatGapNs / 1000) + "us" : std::string("no")) << ", misses before "
          << d.missesBefore << ", behaves from " << s.behavesFrom << ", retries " << s.retries << "\n  speeds:";
    for (const auto& sp : d.speeds) steps << " #" << sp.from << "=" << sp.answerNs / 1000 << "us";
    steps << "\n  holds:";
    for (const auto& h : d.holds) steps << " #" << h.from << "..#" << h.releaseAfter << "+" << h.releaseNs / 1000 << "us";
    steps << "\n  mishaps:";
    for (const auto& [n, m] : d.mishaps) steps << " #" << n << ":" << int(m.fault) << "/" << m.param;
    steps << "\n";
    VirtualWorld world(s.device, s.baudRate);
    const TransportFactory before = setTransportFactory([&world] { return std::make_unique<VirtualLine>(world); });
    {
        LinkSession session;
        LinkConfig c;
        c.device = QStringLiteral("virtual");
        c.line = world.line();
        c.protocol = s.device.protocol;
        c.replyTimeoutMs = s.timeoutMs;
        session.setConfig(c);
        session.open();
        int transaction = 0;
        int settledAt = -1;
        QStringList reported;
        for (int row = 0; run.failure.empty(); row = (row + 1) % int(s.rows.size())) {
            const QString& com = s.rows[row];
            bool gotValue = false;
            for (int attempt = 0; attempt <= s.retries && !gotValue && run.failure.empty(); ++attempt) {
                if (settledAt < 0 && world.settled(s.behavesFrom)) settledAt = transaction;
                const auto reopen = s.reopenBefore.find(transaction);
                if (reopen != s.reopenBefore.end() && reopen->second != Schedule::Reopen::None) {
                    const bool person = reopen->second == Schedule::Reopen::ByPerson;
                    steps << (person ? "  person reopens\n" : "  program reopens\n");
                    if (person) {
                        session.startAfresh();
                        // The way back counts from the person's reopening too.
                        if (settledAt >= 0) settledAt = transaction;
                    }
                    session.open();
                }
                const qint64 t0 = world.now();
                const TransferOutcome r = session.transfer({com}, false, {}, 'R');
                steps << world.takeTrace();
                steps << "  #" << transaction << " t=" << (t0 / 1000) << "us read " << qPrintable(com) << ": "
                      << (r.ok ? "ok " + std::to_string(r.value) : std::string(r.timedOut ? "time-out" : "failed"))
                      << (r.proved ? " (proved)" : "") << " device requests " << world.requests() << "\n";
                if (r.ok && r.value != world.value(com))
                    run.failure = "read " + com.toStdString() + " took " + std::to_string(r.value) + ", its own is " +
                                  std::to_string(world.value(com));
                if (!r.ok && (r.refused || r.lineLost)) run.failure = "a read failed without reason";
                if (!r.ok && settledAt >= 0 && transaction - settledAt >= kWayBack)
                    run.failure = "no way back: a read failed " + std::to_string(transaction - settledAt) +
                                  " transactions after the device settled";
                gotValue = r.ok;
                const auto pause = s.pauseAfter.find(transaction);
                if (pause != s.pauseAfter.end()) world.advance(world.now() + pause->second);
                ++transaction;
            }
            // The row that got no value is listed: the list the window shows.
            if (!gotValue) reported << com;
            if (settledAt >= 0 && transaction - settledAt > kWayBack + kAfterSettled) break;
            if (transaction > 3000) run.failure = "the device never settled";
        }
        session.close();
    }
    setTransportFactory(before);
    run.steps = steps.str();
    return run;
}

Protocol protocolNamed(const QByteArray& name) { return name == "maker" ? Protocol::Maker : Protocol::Modbus; }
const char* nameOf(Protocol p) { return p == Protocol::Maker ? "maker" : "modbus"; }

QString comNo(int i) { return QStringLiteral("01%1").arg(i, 2, 16, QLatin1Char('0')).toUpper(); }

// A schedule from a seed. The device always answers in the order the requests
// came (what any master relies on). What follows each reply (repeats, added bytes)
// is the device's own and stays; a reply sent twice now and then comes within a
// frame gap of the first. A device silent to the proof is read the common way:
// its replies come within the time-out, and it holds, drops or misses no request
// (see the README's limits).
Schedule generate(quint64 seed, Protocol protocol) {
    std::mt19937_64 rng(seed);
    const auto pick = [&rng](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(rng); };
    const auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    Schedule s;
    s.device.protocol = protocol;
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
    }
    const bool modbus = protocol == Protocol::Modbus;
    const int proof = int(pick(0, 9));
    // A device that refuses the proof is proved by counting its refusals, each
    // the same: its own fixed cases cover it.
    s.device.proof = proof < 7 ? DeviceScript::Proof::Echo : DeviceScript::Proof::Silent;
    const bool silent = modbus && s.device.proof == DeviceScript::Proof::Silent;
    const bool refuses = modbus && s.device.proof == DeviceScript::Proof::Refuse;
    // A device silent to the proof that repeats its replies: the common way
    // cannot tell the repeat from a next reply alike (see the README).
    switch (pick(0, 5)) {
    case 0: s.device.addedHead = int(pick(1, 6)); break;
    case 1: s.device.addedZeros = int(pick(1, 4)); break;
    case 2:
        if (silent) break;
        s.device.repeats = true;
        s.device.repeatGapNs = pick(0, 15 * kMs);
        break;
    default: break;
    }
    s.behavesFrom = int(pick(5, 60));
    s.device.missesBefore = !silent && !refuses && chance(0.2) ? s.behavesFrom : 0;
    const qint64 first = pick(0, T * 8 / 10);
    s.device.speeds = {{0, first}};
    for (int k = int(pick(0, 3)); k > 0; --k)
        s.device.speeds.push_back({int(pick(1, s.behavesFrom - 1)), silent ? pick(0, T * 9 / 10) : pick(0, 3 * T)});
    std::sort(s.device.speeds.begin(), s.device.speeds.end(), [](auto& a, auto& b) { return a.from < b.from; });
    s.device.speeds.push_back({s.behavesFrom, pick(0, T / 2)});
    if (!silent)
        for (int k = int(pick(0, 2)); k > 0; --k) {
            const int from = int(pick(1, s.behavesFrom - 1));
            s.device.holds.push_back({from, int(pick(from, s.behavesFrom - 1)), pick(0, 3 * T)});
        }
    LinkConfig line;
    line.line.baudRate = s.baudRate;
    const qint64 frameGapNs = ModbusQuietUs(line) * 1000;
    // A device that refuses the proof answers each proof alike: the line counts
    // the refusals, and one lost would leave it unproven until the person reopens
    // it. Its mishaps meet its reads alone (see the README's limits).
    for (int n = 0; n < s.behavesFrom; ++n) {
        if (!chance(0.15)) continue;
        using F = DeviceScript::Fault;
        DeviceScript::Mishap m;
        switch (pick(silent ? 1 : 0, silent ? 4 : 5)) {
        case 0: m = {F::Drop, 0}; break;
        case 1: m = {F::CutShort, pick(1, 6)}; break;
        case 2: m = {F::Damage, pick(0, 7)}; break;
        case 3: m = {F::HeadBefore, pick(1, 6)}; break;
        case 4: m = {F::Twice, modbus ? pick(0, frameGapNs / 2) : pick(0, 3 * T)}; break;
        default: m = {F::Late, pick(0, 4 * T)}; break;
        }
        (refuses ? s.device.readMishaps : s.device.mishaps)[n] = m;
    }
    // A device that answers the proof has shown it once before its troubles:
    // until then the line cannot tell it from one silent to it.
    if (modbus && !silent) {
        s.device.mishaps.erase(1);
        s.device.readMishaps.erase(1);
        s.device.mishaps[0] = {DeviceScript::Fault::Drop, 0};
        for (auto& sp : s.device.speeds) sp.from = std::max(sp.from, 2);
        for (auto& h : s.device.holds) h.from = std::max(h.from, 2);
        for (auto& h : s.device.holds) h.releaseAfter = std::max(h.releaseAfter, h.from);
    }
    for (int t = 0; t < 3000; ++t) {
        if (chance(0.03)) s.reopenBefore[t] = chance(0.5) ? Schedule::Reopen::ByPerson : Schedule::Reopen::ByProgram;
        if (chance(0.1)) s.pauseAfter[t] = chance(0.2) ? 1500 * kMs : pick(0, 2 * T);
    }
    s.retries = int(pick(0, 2));
    return s;
}

std::string describe(quint64 seed, Protocol p, const Outcome& run) {
    std::ostringstream o;
    o << nameOf(p) << " schedule " << seed << ": " << run.failure << "\n  replay: QDT_SCHEDULE_SEED=" << seed
      << " QDT_SCHEDULE_PROTOCOL=" << nameOf(p);
    return o.str();
}

}  // namespace

TEST(ScheduleExplorer, NoReadTakesAnotherRegistersValueAndTheLineComesBackOnEveryGeneratedSchedule) {
    const QByteArray only = qgetenv("QDT_SCHEDULE_SEED");
    if (!only.isEmpty()) {
        const quint64 seed = only.toULongLong();
        const Protocol p = protocolNamed(qgetenv("QDT_SCHEDULE_PROTOCOL"));
        const Outcome run = runSchedule(generate(seed, p));
        EXPECT_TRUE(run.failure.empty()) << describe(seed, p, run) << "\n" << run.steps;
        return;
    }
    constexpr int kSchedules = 6000;  // per protocol
    for (Protocol p : {Protocol::Maker, Protocol::Modbus}) {
        int failures = 0;
        for (quint64 seed = 1; seed <= kSchedules && failures < 5; ++seed) {
            const Outcome run = runSchedule(generate(seed, p));
            if (run.failure.empty()) continue;
            ++failures;
            ADD_FAILURE() << describe(seed, p, run);
        }
    }
}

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
        s.device.values[comNo(i)] = quint16(2000 + 13 * i);
    }
    s.device.values[comNo(3)] = s.device.values[comNo(2)];
    s.device.speeds = {{0, answerMs * kMs}};
    s.behavesFrom = 12;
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
         s.reopenBefore[4] = Schedule::Reopen::ByPerson;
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
         s.reopenBefore[2] = Schedule::Reopen::ByPerson;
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
    {"a device silent to the proof: a reply cut short, then reads the common way",
     [](Protocol p) {
         Schedule s = fixedBase(p, 30);
         s.device.proof = DeviceScript::Proof::Silent;
         s.device.mishaps[3] = {DeviceScript::Fault::CutShort, 2};
         return s;
     }},
};

}  // namespace

TEST(ScheduleExplorer, TheSequencesThatOnceGaveRowsAnotherRegistersValueGiveNone) {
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
TEST(ScheduleExplorer, ARefusalCutInTwoByTheEndOfAWaitCountsOnce) {
    for (qint64 lateUs = 126000; lateUs <= 132000; lateUs += 250) {
        Schedule s = fixedBase(Protocol::Modbus, 70);
        s.device.proof = DeviceScript::Proof::Refuse;
        s.device.mishaps[3] = {DeviceScript::Fault::Drop, 0};
        s.device.mishaps[4] = {DeviceScript::Fault::Late, lateUs * 1000};
        const Outcome run = runSchedule(s);
        EXPECT_TRUE(run.failure.empty()) << "refusal " << lateUs << " us late: " << run.failure << "\n" << run.steps;
    }
}
