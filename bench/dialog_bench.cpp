// A setting dialog's life cycle offline on the demo type QV7: a dialog with 20
// bound parameters (edit, up-down and hidden edit each) shown and closed by Set,
// the table window existing as in the program (its refresh runs twice); beside it
// a bare Qt dialog with 20 edits and 20 spin boxes shown and closed the same way.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cstdlib>

#include "app/program.h"
#include "settings/setting_dialog.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "table/parameter_table.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

using namespace store;
using namespace table;

namespace {

class TBenchDialog : public settings::TSettingDialog {
public:
    explicit TBenchDialog(int count) : TSettingDialog(nullptr, "BenchDialog") {
        resize(400, 40 + 26 * count);
        for (int i = 0, found = 0; found < count && i <= LastUserIndex; ++i) {
            const QString comNo = ParaCell(PD_ComNo, i);
            auto* edit = ui::create<QLineEdit>(this, "Disp", {8, 8 + 26 * found, 80, 21});
            auto* hidden = ui::create<QLineEdit>(this, "Dmy");
            hidden->hide();
            auto* upDown = ui::create<ui::UpDown>(this, "ud", {88, 8 + 26 * found, 15, 21});
            upDown->setAssociate(hidden);
            upDown->setRange(-32767, 32767);
            Bind<settings::EditBound>(comNo, edit, upDown, hidden).decimals(2).positionFactor(100);
            ++found;
        }
        BtnSet = ui::create<QPushButton>(this, "BtnSet", {8, 10 + 26 * count, 75, 25});
        UseButtons(BtnSet);
        FormCreate();
    }
    QPushButton* BtnSet;
};

void BM_DialogSet(benchmark::State& state) {
    ResetRunState();
    SelInverter.Type = "QV7";
    SelInverter.CpuVersion = "100";
    SelInverter.Capacity = "2-1A5";
    LangPrefix = "Eng";
    LangFile = QDir(QDT_DEMO_DATA).filePath("lng/English.ini");
    TypeDir = CapDir = QDir(QDT_DEMO_DATA).filePath("dat/QV7(100)");
    TypeIni = QDir(TypeDir).filePath("QV7(Eng).ini");
    Parameters = new TParameters;
    QStringList capPara, capParaR;
    if (!LoadTypeData() || !LoadCapacityData(capPara, capParaR) || BuildValueGrid() != BuildResult::Done) {
        state.SkipWithError("the demo type did not load");
        return;
    }
    DisplayRange = LastUserIndex;
    table::Parameter = new table::TParameter;
    // The program's event loop has run before a person opens a dialog: the table
    // windows' pending events are not left for every freed widget to search.
    QCoreApplication::sendPostedEvents();
    int written = 0;
    for (auto _ : state) {
        TBenchDialog d(20);
        d.show();
        d.BtnSet->click();
        written += d.isVisible() ? 0 : 1;
    }
    if (written != state.iterations()) state.SkipWithError("a dialog did not close by Set");
    delete table::Parameter;
    table::Parameter = nullptr;
    delete Parameters;
    Parameters = nullptr;
}
BENCHMARK(BM_DialogSet)->Unit(benchmark::kMillisecond);

void BM_BareDialogSet(benchmark::State& state) {
    constexpr int count = 20;
    int closed = 0;
    for (auto _ : state) {
        QDialog d;
        d.resize(400, 40 + 26 * count);
        for (int i = 0; i < count; ++i) {
            auto* edit = new QLineEdit(&d);
            edit->setGeometry(8, 8 + 26 * i, 80, 21);
            edit->setText(QString::number(i * 1.25, 'f', 2));
            auto* spin = new QSpinBox(&d);
            spin->setGeometry(96, 8 + 26 * i, 80, 21);
            spin->setRange(-32767, 32767);
            spin->setValue(i);
        }
        auto* set = new QPushButton("Set", &d);
        set->setGeometry(8, 10 + 26 * count, 75, 25);
        QObject::connect(set, &QPushButton::clicked, &d, &QDialog::accept);
        d.show();
        set->click();
        closed += d.isVisible() ? 0 : 1;
    }
    if (closed != state.iterations()) state.SkipWithError("the bare dialog did not close");
}
BENCHMARK(BM_BareDialogSet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    app::TApplication app(argc, argv);
    app::ApplyApplicationFont();
    return RunBenchmarks(argc, argv);
}
