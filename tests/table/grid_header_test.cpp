// The table's header row stays above the scrolled rows at every scroll position
// and never covers a data row.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTableView>

#include "table/data_form.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"

using namespace table;
using namespace store;
using testing_ui::TempWorkDir;

namespace {

QRect globalRect(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }

TEST(GridHeader, StaysAtTheTopAndCoversNoRowAtAnyScrollPosition) {
    TempWorkDir work;
    testing_ui::FixtureType t;
    t.type = "A";
    t.cpu = "100";
    t.capacity = "-2.2";
    for (int i = 1; i <= 120; ++i)
        t.inv << QString("%1,0,1,T%2,F%2,,2,0,0,100,0,0,,,RW,").arg(i, 4, 16, QChar('0')).arg(i);
    t.cap = {"0001,x,1"};
    ASSERT_TRUE(testing_ui::loadFixtureType(work, t));
    DisplayRange = LastUserIndex;
    testing_ui::ScriptedUi script;
    Parameter = new TParameter;
    Parameter->show();
    Parameter->ResetTable();
    ui::StringGrid* grid = Parameter->StringGrid1;
    ASSERT_EQ(grid->rowCount(), 121);
    auto* header = grid->findChild<QTableView*>("HeaderRow");
    ASSERT_NE(header, nullptr);
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    const auto checkHeader = [&](const char* where) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(header->isVisible());
        // At the top of the grid's frame, showing row 0 and nothing else.
        EXPECT_EQ(header->mapTo(grid, QPoint(0, 0)).y(), grid->frameWidth());
        EXPECT_EQ(header->indexAt(QPoint(2, 2)).row(), 0);
        EXPECT_EQ(header->indexAt(QPoint(2, 2)).column(), 0);
        // The first row in sight is a data row, and what shows of it is not under the header.
        const QModelIndex top = grid->indexAt(QPoint(2, 1));
        ASSERT_TRUE(top.isValid());
        EXPECT_GE(top.row(), 1);
        const QRect hr = globalRect(grid, header->geometry());
        const QRect shown = grid->visualRect(top) & grid->viewport()->rect();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_FALSE(hr.intersects(globalRect(grid->viewport(), shown)))
            << "row " << top.row() << " at " << grid->visualRect(top).y() << ", bar " << bar->value() << "/"
            << bar->maximum();
    };
    checkHeader("start");
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    checkHeader("one line down");
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    checkHeader("one page down");
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    checkHeader("end");
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    checkHeader("one page up");
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    checkHeader("back at the start");
    EXPECT_EQ(grid->indexAt(QPoint(2, 1)).row(), 1);

    // Every data row can be brought into sight, clear of the header.
    const QRect hr = globalRect(grid, header->geometry());
    for (int r = 1; r < grid->rowCount(); ++r) {
        const QModelIndex i = grid->model()->index(r, 3);
        grid->scrollTo(i);
        const QRect rect = grid->visualRect(i);
        ASSERT_TRUE(grid->viewport()->rect().contains(rect)) << "row " << r;
        ASSERT_FALSE(hr.intersects(globalRect(grid->viewport(), rect))) << "row " << r;
    }
    delete Parameter;
    Parameter = nullptr;
    testing_ui::destroyDataForm();
}

}  // namespace
