// The parameter table and the start: ResetTable on a type of 1500 user
// parameters (hidden, and shown as after the first showing), built in full (a
// definition changed before each) or after a dialog's writes, beside a bare Qt
// table view that resets a plain model of the same texts and repaints, and the time from
// the program's start to the first showing of the main window with the filled
// table on the demo working folder, with a simulated inverter on the line.
#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "bench_type.h"
#include "demo_start.h"

#include <cstdlib>
#include <vector>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QDir>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "app/program.h"
#include "inverter_sim.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "table/parameter_table.h"
#include "ui/message_box.h"

using namespace store;
using namespace table;

namespace {

// 1500 user parameters; every tenth takes its shipment value from an earlier one,
// every ninth its low limit from the one before it.
void writeType(const QString& dir) {
    QStringList inv, cap;
    const auto comNo = [](int i) { return QString("%1").arg(i, 4, 16, QChar('0')).toUpper(); };
    for (int i = 0; i < 1500; ++i) {
        const bool ref = i % 10 == 5;
        const QString prev = comNo(i - 5);
        inv << QString("%1,%2,%3,\"F%4\",\"Parameter title %4\",\"Hz\",2,0,0,60000,%5,%6,#.##,100,-,")
                   .arg(comNo(i), ref ? "1" : "0", ref ? prev : QString::number(i * 3))
                   .arg(i)
                   .arg(i % 9 == 0 && i > 0 ? "1" : "0", i % 9 == 0 && i > 0 ? comNo(i - 1) : "0");
        if (i % 25 == 1) cap << comNo(i) + ",\"capacity row\"," + QString::number(i + 1);
    }
    platform::writeLines(QDir(dir).filePath("BNC(Eng).inv"), inv);
    platform::writeLines(QDir(dir).filePath("BNC2-A75.cap"), cap);
}

// The type above loaded from `dir`, all its user parameters in view.
void loadType(const QString& dir) {
    writeType(dir);
    UseBenchType(dir);
    Parameters = new TParameters;
    QStringList capPara, capParaR;
    LoadTypeData();
    LoadCapacityData(capPara, capParaR);
    BuildValueGrid();
    DisplayRange = LastUserIndex;
}

// How the table was changed before each reset: by one definition
// (the whole table is built again), or by values as a dialog's Set writes them
// (only those rows are reset).
enum class Before { Definition, TwentyValues };

void resetTable(benchmark::State& state, bool shown, Before before = Before::Definition) {
    QTemporaryDir tmp;
    loadType(tmp.path());
    Parameter = new TParameter;
    if (shown) {
        Parameter->show();
        QApplication::processEvents();
    }
    // A dialog's writes land in rows the person sees: twenty rows of the view's
    // first screen (grid row r shows parameter r - 1), spread over it.
    std::vector<int> written;
    bool fewInView = false;
    if (before == Before::TwentyValues) {
        const ui::StringGrid* grid = Parameter->StringGrid1;
        const int lastRow = grid->QTableView::rowAt(grid->viewport()->height() - 1);
        const int inView = shown && lastRow > 1 ? lastRow : 20;  // hidden: the rows the first showing puts in view
        for (int i = 0; i < 20; ++i) written.push_back(i * inView / 20);
        fewInView = shown && lastRow < 20;
    }
    int round = 0;
    for (auto _ : state) {
        ++round;
        if (before == Before::Definition) {
            Parameters->Store->setDefinition(PD_Unit, 700, round % 2 ? "Hz" : "kHz");
        } else if (before == Before::TwentyValues) {
            for (size_t i = 0; i < written.size(); ++i)
                Parameters->Store->setRawValue(written[i], round % 2 ? int(i) * 7 : int(i) * 3);
        }
        Parameter->ResetTable();
        if (shown) QApplication::processEvents();
    }
    if (LastUserIndex != 1499 || Parameter->StringGrid1->rowCount() != 1501 ||
        Parameter->StringGrid1->cell(1, 1500) != "05DB")
        state.SkipWithError("the table was not built");
    if (fewInView) state.SkipWithError("fewer than twenty rows in view");
    delete Parameter;
    Parameter = nullptr;
    delete Parameters;
    Parameters = nullptr;
}

void BM_ResetTable1500(benchmark::State& state) { resetTable(state, false); }
BENCHMARK(BM_ResetTable1500)->Unit(benchmark::kMillisecond);

void BM_ResetTable1500Shown(benchmark::State& state) { resetTable(state, true); }
BENCHMARK(BM_ResetTable1500Shown)->Unit(benchmark::kMillisecond);

// The refresh after a dialog's Set: twenty values written, the table shown.
void BM_ResetTable1500AfterSet(benchmark::State& state) { resetTable(state, true, Before::TwentyValues); }
BENCHMARK(BM_ResetTable1500AfterSet)->Unit(benchmark::kMillisecond);

// The same rows in a bare Qt table view: a plain model holding the texts the
// table shows, in a window of the table's size with its row height and column
// widths, reset and repainted.
class PlainTextModel : public QAbstractTableModel {
public:
    PlainTextModel(std::vector<QString> cells, int cols) : cells_(std::move(cells)), cols_(cols) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(cells_.size()) / cols_;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return cells_[static_cast<size_t>(index.row() * cols_ + index.column())];
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    std::vector<QString> cells_;
    int cols_;
};

void BM_BareResetTable1500Shown(benchmark::State& state) {
    // The texts and geometry of the program's table, taken once.
    QTemporaryDir tmp;
    loadType(tmp.path());
    Parameter = new TParameter;
    Parameter->show();
    QApplication::processEvents();
    const ui::StringGrid* grid = Parameter->StringGrid1;
    const int cols = grid->colCount();
    std::vector<QString> cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < cols; ++c) cells.push_back(grid->cell(c, r));
    std::vector<int> widths;
    for (int c = 0; c < cols; ++c) widths.push_back(grid->columnWidth(c));
    const QSize size = Parameter->size();
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    delete Parameter;
    Parameter = nullptr;
    delete Parameters;
    Parameters = nullptr;

    PlainTextModel model(std::move(cells), cols);
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(rowHeight);
    view.verticalHeader()->setMinimumSectionSize(rowHeight);
    for (int c = 0; c < cols; ++c) view.setColumnWidth(c, widths[static_cast<size_t>(c)]);
    view.resize(size);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        model.reset();
        QApplication::processEvents();
    }
    if (model.rowCount() != 1501 || model.index(1500, 1).data().toString() != "05DB")
        state.SkipWithError("the bare table was not built");
}
BENCHMARK(BM_BareResetTable1500Shown)->Unit(benchmark::kMillisecond);

// From creating the run's windows (start-up dialog answered at once) to the
// main window and the table shown, on a copy of the demo working folder.
void BM_StartToFirstShowing(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString work = tmp.path();
    sim::InverterSim inv;
    QString error;
    if (!PrepareDemoStart(work, inv, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QString oldCwd = QDir::currentPath();
    ui::setModalHandler([](QDialog* d) {
        d->accept();
        return d->result();
    });
    bool filled = true;
    for (auto _ : state) {
        app::ResetAllRunState();
        QDir::setCurrent(work);
        app::CreateAutoForms();
        app::Main->show();
        QApplication::processEvents();
        filled = filled && Parameter && Parameter->isVisible() && Parameter->StringGrid1->rowCount() > 100;
        state.PauseTiming();
        app::DestroyAutoForms();
        state.ResumeTiming();
    }
    if (!filled) state.SkipWithError("the table was not shown filled");
    ui::setModalHandler({});
    QDir::setCurrent(oldCwd);
    inv.stop();
}
BENCHMARK(BM_StartToFirstShowing)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    app::TApplication app(argc, argv);
    app::ApplyApplicationFont();
    return RunBenchmarks(argc, argv);
}
