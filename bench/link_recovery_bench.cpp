// What a failure costs on MODBUS-RTU: the simulated inverter at 19200 bps answering
// each request after a fixed delay, read through the link session. Taken in turns
// (A B A B): a read on a clean line; a run's closing proof after it ("closing
// proof / clean": its request and reply, then the learned trailer and a watch of
// at least 20 ms); the read right after a failed one ("after failure / clean":
// the proof's request and reply, a watch of a whole reply time-out after it, the
// first after a sign, then the read); a read of a dead line against its
// reply time-out ("dead / time-out", about 1); and, for a device silent to the
// proof, read the common way, the run's closing proof it is offered and meets
// with silence, against the reply time-out ("silent closing / time-out").
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

#include "inverter_sim.h"
#include "link/comm_settings.h"
#include "link/session.h"
#include "paired_runs.h"

using namespace qlink;

namespace {

constexpr int kReplyDelayMs = 20;
constexpr int kTimeoutMs = 200;
constexpr int kPairs = 15;

void BM_FailureCost(benchmark::State& state) {
    sim::InverterSim inv;
    sim::SimConfig cfg;
    cfg.workDir = QStringLiteral(QDT_DEMO_DATA);
    cfg.type = "QV7";
    cfg.cpu = "100";
    cfg.capacity = "4-1A5";
    QString error;
    if (!inv.load(cfg, &error) || !inv.start(Protocol::Modbus, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    inv.setTiming(19200, 8, 1, 1, kReplyDelayMs);
    CommSettings s;
    s.protocol = 1;
    s.baudRate = 4;
    s.replyTimeoutMs = kTimeoutMs;
    LinkSession session;
    session.setConfig(ConfigFromSettings(s, inv.deviceName()));
    if (!session.open()) {
        state.SkipWithError("the simulator's port does not open");
        return;
    }
    const auto timedRead = [&session](bool& ok) {
        QElapsedTimer t;
        t.start();
        ok = session.transfer({"0001"}, false, {}, 'R').ok;
        return double(t.nsecsElapsed());
    };
    bool ok = true;
    timedRead(ok);  // the line's first reply is watched once
    const auto timedClose = [&session] {
        QElapsedTimer t;
        t.start();
        session.closeRun();
        return double(t.nsecsElapsed());
    };
    std::vector<double> afterFailure, closing, dead, silentClosing;
    double load = 0;
    for (auto _ : state) {
        std::vector<double> clean, after, closes, deadRuns;
        for (int i = 0; i < kPairs; ++i) {
            bool good = false;
            clean.push_back(timedRead(good));
            ok = ok && good;
            closes.push_back(timedClose());
            inv.injectFault(sim::Fault::Silence);
            timedRead(good);
            after.push_back(timedRead(good));
            ok = ok && good;
            timedClose();
            inv.hold(true);
            deadRuns.push_back(timedRead(good));
            inv.hold(false);
            // The held request is answered now: the next read proves the line
            // again, and its run ends, so the next clean read is a span's first.
            timedRead(good);
            timedClose();
        }
        // The same inverter silent to the proof, after the person's reopening.
        inv.setDiagnostics(sim::InverterSim::Diagnostics::Silent);
        session.startAfresh();
        session.open();
        std::vector<double> silentCloses;
        for (int i = 0; i < kPairs; ++i) {
            bool good = false;
            timedRead(good);
            ok = ok && good;
            silentCloses.push_back(timedClose());
        }
        inv.setDiagnostics(sim::InverterSim::Diagnostics::Echo);
        session.startAfresh();
        session.open();
        bool back = false;
        timedRead(back);
        ok = ok && back;
        timedClose();
        silentClosing.push_back(median(silentCloses) / (kTimeoutMs * 1e6));
        afterFailure.push_back(median(after) / median(clean));
        closing.push_back(median(closes) / median(clean));
        dead.push_back(median(deadRuns) / (kTimeoutMs * 1e6));
        load = loadAverage();
    }
    if (!ok) state.SkipWithError("a read that should have succeeded failed");
    state.counters["after failure / clean"] = median(afterFailure);
    state.counters["closing proof / clean"] = median(closing);
    state.counters["dead / time-out"] = median(dead);
    state.counters["silent closing / time-out"] = median(silentClosing);
    state.counters["load"] = load;
}

BENCHMARK(BM_FailureCost)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    QCoreApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
