// Reading every parameter of the demo type through the single transaction, against
// the simulated inverter sending at 19200 bps with a fixed reply delay. The counter
// "time/min" is the time taken divided by the least time the line allows: bytes on
// the wire (request and reply) at 11 bits a character, the reply delays and, on
// MODBUS-RTU, the quiet time after each reply. Goal: at most 1.10.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "inverter_sim.h"
#include "line_minimum.h"
#include "connection/comm_setup.h"
#include "link/frames.h"
#include "platform/ini_file.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "ui/message_box.h"

using namespace connection;
using namespace qlink;
using namespace store;
using namespace table;

namespace {

using bench_line::kBaud;
using bench_line::kReplyDelayMs;
constexpr int kAccessCode = 531;

struct Link {
    QTemporaryDir settingsDir;
    sim::InverterSim inv;
    std::unique_ptr<TParameters> store;
    std::unique_ptr<TRSset> rsset;
    QString error;

    bool setUp(qlink::Protocol proto) {
        ResetRunState();
        const QString demo = QStringLiteral(QDT_DEMO_DATA);
        SetWorkingFolder(demo);
        ProductIni = QDir(settingsDir.path()).filePath("HQDT284.ini");  // the demo folder stays untouched
        LangName = "English";
        LangPrefix = "Eng";
        LangFile = QDir(demo).filePath("lng/English.ini");
        SelInverter.Type = "QV7";
        SelInverter.CpuVersion = "100";
        SelInverter.Capacity = "4-1A5";
        TypeDir = CapDir = QDir(demo).filePath("dat/QV7(100)");
        store = std::make_unique<TParameters>();
        Parameters = store.get();
        QStringList capPara, capParaR;
        if (!LoadTypeData() || !LoadCapacityData(capPara, capParaR) || BuildValueGrid() != BuildResult::Done) {
            error = "the demo type does not load";
            return false;
        }

        sim::SimConfig cfg;
        cfg.workDir = demo;
        cfg.type = SelInverter.Type;
        cfg.cpu = SelInverter.CpuVersion;
        cfg.capacity = SelInverter.Capacity;
        cfg.accessCode = kAccessCode;
        if (!inv.load(cfg, &error)) return false;
        inv.setTiming(kBaud, 8, 1, 1, kReplyDelayMs);
        if (!inv.start(proto, &error)) return false;

        platform::IniFile ini(ProductIni);
        ini.writeInteger("Comms", "Prtocol", int(proto));
        ini.writeInteger("Comms", "Baudrate", 4);
        ini.writeInteger("Comms", "Parity", 1);
        ini.writeInteger("Comms", "Delay", 500);
        ini.writeString("Comms", "Device", inv.deviceName());
        rsset = std::make_unique<TRSset>();
        if (rsset->OpenPort() != 0) {
            error = "the simulator's port does not open";
            return false;
        }
        // Hidden parameters answer once the access code is in.
        bool failed = false;
        rsset->TransferParameter(FindParaIndex("FB91"), QString::number(kAccessCode), failed, "P");
        if (failed) error = "the access code was not taken";
        return !failed;
    }

    ~Link() {
        rsset.reset();
        inv.stop();
        store.reset();
        Parameters = nullptr;
    }

    // Least time one read of every parameter takes on the line, in ns.
    double minimumNs(qlink::Protocol proto) const { return bench_line::MinimumNs(proto, rsset->ModbusQuietUs()); }
};

void BM_ReadEveryParameter(benchmark::State& state) {
    const auto proto = static_cast<qlink::Protocol>(state.range(0));
    Link link;
    if (!link.setUp(proto)) {
        state.SkipWithError(qPrintable(link.error));
        return;
    }
    const double minimum = link.minimumNs(proto);
    qint64 failures = 0, spentNs = 0, runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i <= LastIndex; ++i) {
            bool failed = false;
            benchmark::DoNotOptimize(link.rsset->TransferParameter(i, QString(), failed, "R"));
            failures += failed;
        }
        spentNs += t.nsecsElapsed();
        ++runs;
    }
    if (failures) state.SkipWithError("some reads failed");
    state.counters["params"] = LastIndex + 1;
    state.counters["failures"] = double(failures);
    state.counters["time/min"] = double(spentNs) / (double(runs) * minimum);
}

BENCHMARK(BM_ReadEveryParameter)
    ->Arg(int(qlink::Protocol::Maker))
    ->Arg(int(qlink::Protocol::Modbus))
    ->ArgName("modbus")
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
