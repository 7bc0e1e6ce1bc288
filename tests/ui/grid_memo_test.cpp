/*
 * Pins how StringGrid keeps its own cells apart from a model lent to it, how little it repaints on
 * losing focus, and how Memo's line list and editor text follow each other. The grid's calls take
 * the column first, while Qt's model calls take the row first, so cell(3, 2) and item(2, 3) name
 * the same cell.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include "ui/memo.h"
#include "ui/string_grid.h"

TEST(StringGrid, CellsSurviveResizeAndOutOfRangeIsHarmless) {
    ui::StringGrid g(nullptr, 3, 2);
    g.setCell(2, 1, "x");
    g.setCell(0, 0, "a");
    // Writes outside the grid are dropped and reads there give an empty string.
    g.setCell(5, 5, "ignored");
    EXPECT_EQ(g.cell(5, 5), "");
    EXPECT_EQ(g.cell(-1, 0), "");
    g.setRowCount(10);
    g.setColCount(4);
    EXPECT_EQ(g.cell(2, 1), "x");
    EXPECT_EQ(g.cell(0, 0), "a");
    g.setRowCount(1);
    EXPECT_EQ(g.cell(2, 1), "");
    // Four entries, because the column count was raised to 4 above.
    EXPECT_EQ(g.rowTexts(0), QStringList({"a", "", "", ""}));
    g.setRowCount(2);
    EXPECT_EQ(g.cell(2, 1), "");  // cut rows do not come back
}

TEST(StringGrid, ShownGridReflectsCellsSetWhileHidden) {
    ui::StringGrid g(nullptr, 2, 2);
    g.setCell(1, 1, "before");
    g.show();
    EXPECT_EQ(g.model()->data(g.model()->index(1, 1), Qt::DisplayRole).toString(), "before");
    g.setCell(1, 1, "after");
    EXPECT_EQ(g.model()->data(g.model()->index(1, 1), Qt::DisplayRole).toString(), "after");
}

TEST(StringGrid, AnOwnersModelIsReadThroughAndNotWritten) {
    // Declared before the grids, so it is destroyed after them.
    QStandardItemModel m(3, 4);
    // Shown after the grid was made, or by a grid made showing it.
    ui::StringGrid later(nullptr, 2, 2);
    later.showModel(&m);
    ui::StringGrid fromStart(nullptr, &m);
    for (ui::StringGrid* g : {&later, &fromStart}) {
        SCOPED_TRACE(g == &later ? "later" : "from the start");
        // The model owns the item and deletes the one it replaces; a fresh one undoes the
        // "changed" left by the first pass.
        m.setItem(2, 3, new QStandardItem("shown"));
        EXPECT_EQ(g->model(), &m);
        EXPECT_EQ(g->rowCount(), 3);
        EXPECT_EQ(g->colCount(), 4);
        EXPECT_EQ(g->cell(3, 2), "shown");
        EXPECT_EQ(g->cell(4, 2), "");
        g->setCell(3, 2, "written");
        // The lent model keeps its 3 rows, but the grid remembers the 1 for its own cells, as
        // checked after the loop.
        g->setRowCount(1);
        EXPECT_EQ(g->cell(3, 2), "shown");
        EXPECT_EQ(g->rowCount(), 3);
        m.item(2, 3)->setText("changed");
        EXPECT_EQ(g->cell(3, 2), "changed");
        g->setCurrentCell(3, 2);
        EXPECT_EQ(g->currentCol(), 3);
        EXPECT_EQ(g->currentRow(), 2);
    }
    // Without the owner's model the grid shows and takes its own cells again (one
    // row of them, as set above).
    fromStart.showModel(nullptr);
    EXPECT_NE(fromStart.model(), &m);
    EXPECT_EQ(fromStart.rowCount(), 1);
    fromStart.setCell(1, 0, "own");
    EXPECT_EQ(fromStart.cell(1, 0), "own");
    EXPECT_EQ(fromStart.model()->data(fromStart.model()->index(0, 1)).toString(), "own");
}

TEST(StringGrid, LeavingTheWindowDrawsOnlyTheCurrentCellAgain) {
    struct Counting : QStyledItemDelegate {
        // Mutable because paint() is const.
        mutable int cells = 0;
        void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
            ++cells;
            QStyledItemDelegate::paint(p, o, i);
        }
    } counting;
    QWidget window, other;
    window.resize(300, 300);
    auto* g = new ui::StringGrid(&window, 4, 40);
    g->setGeometry(0, 0, 300, 300);
    g->setItemDelegate(&counting);
    g->setCurrentCell(1, 1);
    window.show();
    other.show();
    window.activateWindow();
    g->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->hasFocus(); }, 2000));
    // The first full drawing must be over before the counter is reset, or its late cells would be
    // counted as caused by the deactivation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counting.cells > 20; }, 2000));
    QApplication::processEvents();
    counting.cells = 0;
    // Another window becomes the active one: the grid loses the focus and its
    // window the activation; only the focus mark of the current cell changes.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isActiveWindow() && !g->hasFocus(); }, 2000));
    QApplication::processEvents();
    EXPECT_LE(counting.cells, 1);
    g->setItemDelegate(nullptr);
}

TEST(Memo, LinesAndTextStayInStep) {
    ui::Memo m;
    m.addLine("a");
    m.addLine("b");
    // The lines go from a, b to a, x, b, and then lose the first.
    m.insertLine(1, "x");
    m.deleteLine(0);
    EXPECT_EQ(m.lines(), QStringList({"x", "b"}));
    // text() ends every line with CR LF, the last one too, while the editor's plain text only
    // separates lines with LF.
    EXPECT_EQ(m.text(), "x\r\nb\r\n");
    m.show();
    EXPECT_EQ(m.toPlainText(), "x\nb");
    m.setPlainText("typed\nby user");  // edits made in the view reach the lines
    EXPECT_EQ(m.lines(), QStringList({"typed", "by user"}));
    m.clearLines();
    EXPECT_EQ(m.lineCount(), 0);
}
