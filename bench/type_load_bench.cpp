// Time to load one inverter type of 1500 parameters: type data file, capacity
// data file and the value grid; once for a type like the shipped ones and once
// for a type whose shipment values form one chain through all 1500 parameters.
#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "bench_type.h"

#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/text_file.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "ui/message_box.h"

using namespace store;
using namespace table;

namespace {

QString comNo(int i) { return QString("%1").arg(i < 1000 ? i : 0x8000 + i, 4, 16, QChar('0')).toUpper(); }

void writeType(const QString& dir) {
    QStringList inv, cap;
    for (int i = 0; i < 1500; ++i) {
        const QString no = comNo(i);
        // Every tenth parameter takes its shipment value and upper limit from an earlier one.
        const bool ref = i % 10 == 5;
        const QString prev = comNo(i - 5);
        inv << QString("%1,%2,%3,\"F%4\",\"Parameter title %4\",\"Hz\",%5,0,%6,%7,%8,%9,#.##,100,-,")
                   .arg(no, ref ? "1" : "0", ref ? prev : QString::number(i * 3))
                   .arg(i)
                   .arg(i % 7 == 0 ? "4" : "2", ref ? "1" : "0", ref ? prev : "60000", i % 9 == 0 ? "-1" : "0",
                        i % 9 == 0 && i > 0 ? comNo(i - 1) : "0");
        if (i % 25 == 1) cap << no + ",\"capacity row\"," + QString::number(i + 1);
    }
    platform::writeLines(QDir(dir).filePath("BNC(Eng).inv"), inv);
    platform::writeLines(QDir(dir).filePath("BNC2-A75.cap"), cap);
}

// Parameter i takes its shipment value, upper and lower limit from parameter i + 1.
void writeChain(const QString& dir) {
    QStringList inv;
    for (int i = 0; i < 1500; ++i) {
        const bool last = i == 1499;
        const QString next = last ? QString() : comNo(i + 1);
        inv << QString("%1,%2,%3,\"F%4\",\"Chained parameter %4\",\"Hz\",2,0,%5,%6,%7,%8,#.##,100,-,")
                   .arg(comNo(i), last ? "0" : "1", last ? "7" : next)
                   .arg(i)
                   .arg(last ? "0" : "1", last ? "60000" : next, last ? "0" : "-1", last ? "0" : next);
    }
    platform::writeLines(QDir(dir).filePath("BNC(Eng).inv"), inv);
    platform::writeLines(QDir(dir).filePath("BNC2-A75.cap"), {comNo(1499) + ",\"capacity row\",7"});
}

void loadType(benchmark::State& state, void (*write)(const QString&), const char* lastValue) {
    QTemporaryDir tmp;
    if (getenv("BENCH_KEEP")) tmp.setAutoRemove(false), fprintf(stderr, "%s\n", qPrintable(tmp.path()));
    write(tmp.path());
    UseBenchType(tmp.path());
    bool boxShown = false;
    const ui::MessageBoxHandler previous = ui::setMessageBoxHandler([&](const ui::MessageBoxRequest&) {
        boxShown = true;
        return ui::MsgResult::Ok;
    });
    Parameters = new TParameters;
    QStringList capPara, capParaR;
    for (auto _ : state) {
        LoadTypeData();
        LoadCapacityData(capPara, capParaR);
        BuildValueGrid();
    }
    if (LastIndex != 1499 || StartAborted || boxShown || ValueCell(UP_Value, 0) != lastValue)
        state.SkipWithError("the type did not load cleanly");
    ui::setMessageBoxHandler(previous);
    delete Parameters;
    Parameters = nullptr;
}

void BM_LoadType1500(benchmark::State& state) { loadType(state, writeType, "0"); }
BENCHMARK(BM_LoadType1500)->Unit(benchmark::kMillisecond);

void BM_LoadShipmentChain1500(benchmark::State& state) { loadType(state, writeChain, "7"); }
BENCHMARK(BM_LoadShipmentChain1500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
