// A setting dialog's life cycle offline on the demo type QV7: a dialog with 20
// bound parameters (edit, up-down and hidden edit each) shown and closed by Set,
// taken in turns with a bare Qt dialog of 20 edits and 20 spin boxes shown and
// closed the same way. Two runs:
//   BM_DialogSet         Set writes back the values read, the table window hidden
//   BM_DialogSetChanged  every bound value changed before Set, the table window
//                        shown and repainted after it (as is the bare window's
//                        table beside the bare dialog)
// Counters: the median and the best pair of dialog ÷ bare dialog (goal at most
// 1.0), each one's median time, and the load average (1 minute) before and after.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/program.h"
#include "settings/setting_dialog.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "table/parameter_table.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "ui/up_down.h"
#include "baseline/bare_forms.h"
#include "paired_runs.h"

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
            rows.push_back(i);
            edits.push_back(edit);
            ++found;
        }
        BtnSet = ui::create<QPushButton>(this, "BtnSet", {8, 10 + 26 * count, 75, 25});
        UseButtons(BtnSet);
        FormCreate();
    }
    QPushButton* BtnSet;
    std::vector<int> rows;
    std::vector<QLineEdit*> edits;
};

// The bare dialog, shown and closed by Set; `change` types a new number in every edit first.
bool bareDialogSet(bool change) {
    BareDialog d;
    d.dialog.show();
    if (change)
        for (int i = 0; i < BareDialog::Count; ++i) {
            d.edits[size_t(i)]->setText(QString::number(i * 1.25 + 0.01, 'f', 2));
            emit d.edits[size_t(i)]->editingFinished();
            d.spins[size_t(i)]->setValue(i + 1);
        }
    d.set->click();
    return !d.dialog.isVisible();
}

bool loadDemoType() {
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
    if (!LoadTypeData() || !LoadCapacityData(capPara, capParaR) || BuildValueGrid() != BuildResult::Done) return false;
    DisplayRange = LastUserIndex;
    return true;
}

// A raw value one step away from the one held, inside the limits.
double nextRaw(int row) {
    const ParaStore& st = *Parameters->Store;
    const double raw = st.rawValue(row);
    return raw + 1 <= st.highLimit(row) ? raw + 1 : raw - 1;
}

void dialogSet(benchmark::State& state, bool change) {
    const double loadBefore = loadAverage();
    if (!loadDemoType()) {
        state.SkipWithError("the demo type did not load");
        return;
    }
    table::Parameter = new table::TParameter;
    QTableView bareTable;
    BareRows bareRows;
    bareTable.setModel(&bareRows);
    if (change) {
        table::Parameter->show();
        bareTable.resize(table::Parameter->size());
        bareTable.show();
        QApplication::processEvents();
    }
    // The program's event loop has run before a person opens a dialog: the table
    // windows' pending events are not left for every freed widget to search.
    QCoreApplication::sendPostedEvents();
    std::vector<double> programMs, bareMs, ratio;
    bool ok = true;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        {
            TBenchDialog d(20);
            d.show();
            std::vector<double> wanted;
            if (change)
                for (size_t i = 0; i < d.rows.size(); ++i) {
                    const int row = d.rows[i];
                    wanted.push_back(nextRaw(row));
                    d.edits[i]->setText(QString::number(wanted.back() / Parameters->Store->mul(row), 'f', 2));
                    emit d.edits[i]->editingFinished();
                }
            d.BtnSet->click();
            if (change) QApplication::processEvents();
            ok = ok && !d.isVisible();
            for (size_t i = 0; i < wanted.size(); ++i)
                ok = ok && Parameters->Store->rawValue(d.rows[i]) == wanted[i];
        }
        const double program = t.nsecsElapsed() / 1e6;
        t.restart();
        ok = bareDialogSet(change) && ok;
        if (change) {
            bareRows.changed();
            QApplication::processEvents();
        }
        const double bare = t.nsecsElapsed() / 1e6;
        state.SetIterationTime(program / 1e3);
        programMs.push_back(program);
        bareMs.push_back(bare);
        ratio.push_back(program / bare);
    }
    if (!ok) state.SkipWithError(change ? "a dialog did not write every changed value" : "a dialog did not close by Set");
    state.counters["dialog_ms"] = median(programMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["dialog_x"] = median(ratio);
    state.counters["dialog_x_best"] = ratio.empty() ? 0 : *std::min_element(ratio.begin(), ratio.end());
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = loadAverage();
    delete table::Parameter;
    table::Parameter = nullptr;
    delete Parameters;
    Parameters = nullptr;
}

void BM_DialogSet(benchmark::State& state) { dialogSet(state, false); }
BENCHMARK(BM_DialogSet)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DialogSetChanged(benchmark::State& state) { dialogSet(state, true); }
BENCHMARK(BM_DialogSetChanged)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    app::TApplication app(argc, argv);
    app::ApplyApplicationFont();
    return RunBenchmarks(argc, argv);
}
