// A full Parameter Import of the demo type through the transfer window, against
// the simulated inverter sending at 19200 or 38400 bps with a fixed reply delay:
// every row read, the value grid written back and the changed marks recomputed.
// The counter "time/min" is the time taken divided by the least time the line
// allows for the reads (bytes on the wire at 11 bits a character, the reply delays
// and, on MODBUS-RTU, the quiet time after each reply); "us_over/req" is the time
// per request beyond that least time. Goal, on a quiet machine: at most 1.05 for
// both protocols at both rates.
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
#include "connection/result_window.h"
#include "connection/transfer_options.h"
#include "connection/transfer_state.h"
#include "connection/transfer_window.h"
#include "link/frames.h"
#include "platform/ini_file.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "table/parameter_table.h"
#include "ui/message_box.h"

using namespace connection;
using namespace qlink;
using namespace store;
using namespace table;

namespace {

using bench_line::kBaud;
using bench_line::kReplyDelayMs;
constexpr int kAccessCode = 531;

struct Setup {
    QTemporaryDir settingsDir;
    sim::InverterSim inv;
    std::unique_ptr<TParameters> store;
    std::unique_ptr<table::TParameter> tableWindow;
    std::unique_ptr<TRSset> rsset;
    std::unique_ptr<TWorkBar> bar;
    QString error;

    int baud = kBaud;

    bool setUp(qlink::Protocol proto, int lineBaud) {
        baud = lineBaud;
        ResetRunState();
        const QString demo = QStringLiteral(QDT_DEMO_DATA);
        SetWorkingFolder(demo);
        ProductIni = QDir(settingsDir.path()).filePath("HQDT284.ini");  // the demo folder stays untouched
        AppDir = settingsDir.path();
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
        tableWindow = std::make_unique<table::TParameter>();
        table::Parameter = tableWindow.get();

        sim::SimConfig cfg;
        cfg.workDir = demo;
        cfg.type = SelInverter.Type;
        cfg.cpu = SelInverter.CpuVersion;
        cfg.capacity = SelInverter.Capacity;
        cfg.accessCode = kAccessCode;
        if (!inv.load(cfg, &error)) return false;
        inv.setTiming(baud, 8, 1, 1, kReplyDelayMs);
        if (!inv.start(proto, &error)) return false;

        platform::IniFile ini(ProductIni);
        ini.writeInteger("Comms", "Prtocol", int(proto));
        ini.writeInteger("Comms", "Baudrate", baud == 38400 ? 5 : 4);
        ini.writeInteger("Comms", "Parity", 1);
        ini.writeInteger("Comms", "Delay", 500);
        ini.writeString("Comms", "Device", inv.deviceName());
        rsset = std::make_unique<TRSset>();
        RSset = rsset.get();
        if (rsset->OpenPort() != 0) {
            error = "the simulator's port does not open";
            return false;
        }
        // The whole store, as in the maintenance mode: the hidden rows answer once
        // the access code is in.
        bool failed = false;
        rsset->TransferParameter(FindParaIndex("FB91"), QString::number(kAccessCode), failed, "P");
        if (failed) error = "the access code was not taken";
        bar = std::make_unique<TWorkBar>();
        WorkBar = bar.get();
        return !failed;
    }

    ~Setup() {
        bar.reset();
        WorkBar = nullptr;
        rsset.reset();
        RSset = nullptr;
        inv.stop();
        tableWindow.reset();
        table::Parameter = nullptr;
        store.reset();
        Parameters = nullptr;
    }

    // Least time one read of every parameter takes on the line, in ns.
    double minimumNs(qlink::Protocol proto) const {
        return bench_line::MinimumNs(proto, rsset->ModbusQuietUs(), baud);
    }
};

void BM_FullImport(benchmark::State& state) {
    const auto proto = static_cast<qlink::Protocol>(state.range(0));
    Setup s;
    if (!s.setUp(proto, int(state.range(1)))) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    // No box: a failed row is only listed.
    SetTransferOptionsSource([] {
        TransferOptions o;
        o.showCommError = false;
        o.typeCheck = false;
        return o;
    });
    const double minimum = s.minimumNs(proto);
    qint64 failures = 0, spentNs = 0, runs = 0;
    for (auto _ : state) {
        TResultForm1 result;
        TransferMode = 0;
        CommRange = LastIndex;
        ResultAllowed = true;
        s.bar->show();
        QElapsedTimer t;
        t.start();
        s.bar->StBtnClick();
        spentNs += t.nsecsElapsed();
        failures += s.bar->ErrorCount();
        ++runs;
    }
    SetTransferOptionsSource({});
    if (failures) state.SkipWithError("some reads failed");
    state.counters["params"] = LastIndex + 1;
    state.counters["failures"] = double(failures);
    state.counters["time/min"] = double(spentNs) / (double(runs) * minimum);
    // What each request costs beyond the line's least time, in microseconds.
    state.counters["us_over/req"] = (double(spentNs) / double(runs) - minimum) / 1e3 / double(LastIndex + 1);
}

BENCHMARK(BM_FullImport)
    ->ArgsProduct({{int(qlink::Protocol::Maker), int(qlink::Protocol::Modbus)}, {19200, 38400}})
    ->ArgNames({"modbus", "bps"})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
