// A full Parameter Import of the demo type through the transfer window, against
// the simulated inverter sending at 19200 or 38400 bps with a fixed reply delay:
// every row read, the value grid written back and the changed marks recomputed;
// in turns with it (A B A B) a plain client of its own (baseline/plain_client)
// sends the same reads one at a time to the same simulated inverter and waits for
// each reply (MODBUS-RTU through libmodbus, with the quiet time after each reply).
// Counters: "x_client" the import's time divided by the client's (median over the
// pairs; "x_client_best" the best pair; goal at most 1.02), "us_over_client/req"
// what the import spends per request beyond the client, "time/min" and
// "client/min" each one's time divided by the least time the line allows (bytes on
// the wire at 11 bits a character, the reply delays and, on MODBUS-RTU, the quiet
// time after each reply), and the load average (1 minute) before and after.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "inverter_sim.h"
#include "plain_client.h"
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
#include "paired_runs.h"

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

// The reads the import sends: one per row of the store, as the line minimum counts them.
void clientRequests(qlink::Protocol proto, std::vector<plain_client::Request>& maker,
                    std::vector<plain_client::Read>& modbus) {
    const qlink::Addressing plain;
    for (int i = 0; i <= LastIndex; ++i) {
        const qlink::ParamRef p{ParaCell(PD_ComNo, i), ParaCell(PD_Byte, i).trimmed().toInt() == 4};
        qlink::Request req;
        if (proto == qlink::Protocol::Maker) {
            if (!qlink::BuildInverterFrame(p, 0, QLatin1Char('R'), plain, req)) continue;
            maker.push_back({std::vector<uint8_t>(req.bytes.begin(), req.bytes.end()), req.expectedReplyLength});
        } else {
            if (!qlink::BuildModbusFrame(p, 0, QLatin1Char('R'), plain, false, req) || req.bytes.size() < 6) continue;
            const auto byte = [&req](int k) { return int(quint8(req.bytes[k])); };
            modbus.push_back({byte(0), byte(1), byte(2) << 8 | byte(3), byte(4) << 8 | byte(5)});
        }
    }
}

void BM_FullImport(benchmark::State& state) {
    const double loadBefore = loadAverage();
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
    std::vector<plain_client::Request> makerRequests;
    std::vector<plain_client::Read> modbusReads;
    clientRequests(proto, makerRequests, modbusReads);
    const size_t requests = proto == qlink::Protocol::Maker ? makerRequests.size() : modbusReads.size();
    plain_client::Line line;
    line.device = s.inv.deviceName().toStdString();
    line.baud = s.baud;
    const int quietUs = int(s.rsset->ModbusQuietUs());

    qint64 failures = 0, clientFailures = 0;
    std::vector<double> programNs, clientNs, ratio;
    for (auto _ : state) {
        TResultForm1 result;
        TransferMode = 0;
        CommRange = LastIndex;
        ResultAllowed = true;
        s.bar->show();
        QElapsedTimer t;
        t.start();
        s.bar->StBtnClick();
        const double program = double(t.nsecsElapsed());
        failures += s.bar->ErrorCount();

        // The client has the line to itself; the program's port opens again after it.
        s.rsset->ClosePort();
        const plain_client::Result client = proto == qlink::Protocol::Maker
                                                ? plain_client::RunMaker(line, makerRequests)
                                                : plain_client::RunModbus(line, modbusReads, quietUs);
        if (!client.opened || s.rsset->OpenPort() != 0) {
            state.SkipWithError("the line did not open for the client or again for the program");
            break;
        }
        clientFailures += client.failures;
        state.SetIterationTime(program / 1e9);
        programNs.push_back(program);
        clientNs.push_back(double(client.ns));
        ratio.push_back(program / double(client.ns));
    }
    SetTransferOptionsSource({});
    if (failures) state.SkipWithError("some reads of the import failed");
    if (clientFailures) state.SkipWithError("some reads of the client failed");
    const double program = median(programNs), client = median(clientNs);
    state.counters["params"] = LastIndex + 1;
    state.counters["failures"] = double(failures);
    state.counters["x_client"] = median(ratio);
    state.counters["x_client_best"] = ratio.empty() ? 0 : *std::min_element(ratio.begin(), ratio.end());
    state.counters["us_over_client/req"] = (program - client) / 1e3 / double(requests ? requests : 1);
    state.counters["time/min"] = program / minimum;
    state.counters["client/min"] = client / minimum;
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = loadAverage();
}

BENCHMARK(BM_FullImport)
    ->ArgsProduct({{int(qlink::Protocol::Maker), int(qlink::Protocol::Modbus)}, {19200, 38400}})
    ->ArgNames({"modbus", "bps"})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
