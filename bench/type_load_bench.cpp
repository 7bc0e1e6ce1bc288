// Time to load one inverter type of 1500 parameters: type data file, capacity
// data file and the value grid.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/text_file.h"
#include "store/data_form.h"
#include "store/run_state.h"
#include "store/type_loader.h"
#include "ui/message_box.h"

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

void BM_LoadType1500(benchmark::State& state) {
    QTemporaryDir tmp;
    if (getenv("BENCH_KEEP")) tmp.setAutoRemove(false), fprintf(stderr, "%s\n", qPrintable(tmp.path()));
    writeType(tmp.path());
    ResetRunState();
    SelInverter.Type = "BNC";
    SelInverter.Capacity = "2-A75";
    LangPrefix = "Eng";
    TypeDir = CapDir = tmp.path();
    Parameters = new TParameters;
    bool boxShown = false;
    ui::setMessageBoxHandler([&](const ui::MessageBoxRequest&) {
        boxShown = true;
        return ui::MsgResult::Ok;
    });
    QStringList capPara, capParaR;
    for (auto _ : state) {
        LoadTypeData();
        LoadCapacityData(capPara, capParaR);
        BuildValueGrid();
    }
    if (LastIndex != 1499 || StartAborted || boxShown) state.SkipWithError("the type did not load cleanly");
    ui::setMessageBoxHandler({});
    delete Parameters;
    Parameters = nullptr;
}
BENCHMARK(BM_LoadType1500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
