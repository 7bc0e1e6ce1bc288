// Building the parameter table from the store: the views, the marks, the limits
// that name other parameters, the caption, the find list and the column widths.
#include <gtest/gtest.h>
#include <functional>
#include <QTest>

#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"

using namespace table;
using namespace store;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

class Table : public ::testing::Test {
protected:
    void SetUp() override {
        testing_ui::FixtureType t;
        t.type = "A";
        t.cpu = "100";
        t.capacity = "-2.2";
        t.inv = {"0001,0,100,Acc,ACC,s,2,0,0,6000,0,1,#.#,10,RW,",   // 0
                 "0002,0,50,Ref,REF,,2,0,0,100,0,0,,,RW,",          // 1
                 "0003,0,0,Sym,SYM,Hz,2,0,0,1000,-1,0002,#.#,10,RW,",  // 2: low limit -(0002)
                 "0004,0,31,Mask,MSK,,2,0,0,65535,0,0,,,RW,",       // 3
                 "0005,0,7,Top,TOP,,2,0,1,0002,0,0,,,RW,",          // 4: high limit (0002)
                 "FB07,0,3,Typ,TYP,,2,0,0,255,0,0,,,,1"};           // hidden
        t.cap = {"0001,x,100"};
        ASSERT_TRUE(testing_ui::loadFixtureType(work, t));
        DisplayRange = LastUserIndex;
        Parameter = new TParameter;
    }
    void TearDown() override {
        delete Parameter;
        Parameter = nullptr;
        testing_ui::destroyDataForm();
    }
    void set(int col, int index, const QString& text) { Parameters->Store->setValue(col, index + 1, text); }
    ui::StringGrid* grid() const { return Parameter->StringGrid1; }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 1; r < grid()->rowCount(); ++r) out << grid()->cell(c, r);
        return out;
    }

    TempWorkDir work;
    ScriptedUi script;
};

}  // namespace

TEST_F(Table, ResetBuildsEveryUserParameterWithCaptionHeadersAndFindList) {
    EXPECT_EQ(Parameter->windowTitle(), "M17 A-2.2 (CPU Ver.100)");
    EXPECT_EQ(grid()->rowCount(), DisplayRange + 2);
    EXPECT_EQ(grid()->rowTexts(0), QStringList({"M18", "M19", "M20", "M22", "M23", "M24", "M25", ""}));
    EXPECT_EQ(column(1), QStringList({"0001", "0002", "0003", "0004", "0005"}));
    EXPECT_EQ(grid()->cell(0, 1), "ACC");
    EXPECT_EQ(grid()->cell(2, 1), "Acc");
    EXPECT_EQ(grid()->cell(6, 1), "s");
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "10.0");
    EXPECT_EQ(grid()->cell(5, 1).trimmed(), "600.0");
    // Limits that name another parameter: -(0002) and (0002).
    EXPECT_EQ(ValueCell(UP_LValue, 2), "-50");
    EXPECT_EQ(grid()->cell(4, 3).trimmed(), "-5.0");
    EXPECT_EQ(grid()->cell(5, 5).trimmed(), "50");
    EXPECT_EQ(Parameter->DummyList->lines(),
              QStringList({"0001,Acc", "0002,Ref", "0003,Sym", "0004,Mask", "0005,Top"}));
    EXPECT_EQ(Parameter->LastDataRow, 4);
    // The value routines find the rows of the built table.
    EXPECT_EQ(Parameter->FindGridRow(3), 3);
}

TEST_F(Table, ResetClearsTheMarksUnlessBlindAndRecomputesTheChangedMarks) {
    // Index 5 (FB07) is beyond DisplayRange: never touched.
    for (int i = 0; i <= 5; ++i)
        for (int c : {UP_SelectIndex, UP_ChangeIndex, UP_WriteIndex, UP_HexIndex, UP_BlindIndex}) set(c, i, "1");
    set(UP_Value, 1, "60");
    Parameter->ResetTable();
    for (int i = 0; i <= 4; ++i) {
        for (int c : {UP_SelectIndex, UP_WriteIndex, UP_HexIndex, UP_BlindIndex}) EXPECT_EQ(ValueCell(c, i), "0");
        EXPECT_EQ(ValueCell(UP_ChangeIndex, i), i == 1 ? "1" : "0") << i;
    }
    EXPECT_EQ(ValueCell(UP_SelectIndex, 5), "1");
    EXPECT_EQ(column(7), QStringList({"      ", "M27", "      ", "      ", "      "}));
    EXPECT_FALSE(Parameter->PopBlind->isChecked());
    EXPECT_FALSE(Parameter->PopDisp->isEnabled());
    EXPECT_FALSE(Parameter->PopUndo->isEnabled());
    EXPECT_EQ(Parameters->UndoEdit->text(), "0");
}

TEST_F(Table, BlindViewKeepsTheMarksAndLeavesTheBlindRowsOut) {
    BlindMode = true;
    BlindCount = 2;
    set(UP_BlindIndex, 1, "1");
    set(UP_BlindIndex, 3, "1");
    set(UP_SelectIndex, 2, "1");
    set(UP_HexIndex, 3, "1");
    Parameter->ResetTable();
    EXPECT_TRUE(Parameter->PopBlind->isChecked());
    EXPECT_TRUE(Parameter->PopDisp->isEnabled());
    EXPECT_EQ(Parameter->BlindLastRow, DisplayRange - 2);
    EXPECT_EQ(grid()->rowCount(), DisplayRange - BlindCount + 2);
    EXPECT_EQ(column(1), QStringList({"0001", "0003", "0005"}));
    EXPECT_EQ(ValueCell(UP_SelectIndex, 2), "1");
    EXPECT_EQ(ValueCell(UP_HexIndex, 3), "1");
    EXPECT_EQ(ValueCell(UP_BlindIndex, 3), "1");
    EXPECT_EQ(Parameter->DummyList->lineCount(), 3);
}

TEST_F(Table, ChangedOnlyViewAndHexadecimalValues) {
    set(UP_Value, 4, "9");
    Parameter->ResetTable();
    // The reset cleared every hexadecimal mark; one set afterwards shows.
    set(UP_HexIndex, 3, "1");
    Parameter->BuildTable();
    EXPECT_EQ(grid()->cell(3, 4), "h1F");
    // 'Changed' Only: a "0" mark leaves the parameter out, an empty one does not.
    set(UP_ChangeIndex, 2, "");
    Parameter->PopChgDisp->setChecked(true);
    Parameter->ChangedCount = 2;
    Parameter->BuildTable();
    EXPECT_EQ(column(1), QStringList({"0003", "0005"}));
    EXPECT_EQ(grid()->cell(7, 2), "M27");
    // ResetTable always leaves the view.
    Parameter->ResetTable();
    EXPECT_FALSE(Parameter->PopChgDisp->isChecked());
    EXPECT_EQ(grid()->rowCount(), DisplayRange + 2);
}

TEST_F(Table, TextsThatAreNoNumbersAreReportedOnceAndShownAsTheyAre) {
    set(UP_Value, 0, "12a");
    Parameters->Store->setDefinition(PD_Mul, 5, "x");  // row 5: index 4
    script.expectBox({"M9", true, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    Parameter->ResetTable();
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.boxes()[0].text.contains("0001 ACC: 12a"));
    EXPECT_TRUE(script.boxes()[0].text.contains("0005 TOP: x"));
    EXPECT_EQ(grid()->cell(3, 1), "12a");
    // The other rows are built.
    EXPECT_EQ(grid()->cell(3, 2).trimmed(), "50");
    EXPECT_EQ(grid()->cell(1, 5), "0005");
    script.verifyDone();
}

TEST_F(Table, ColumnWidthsAreSharesOfTheClientWidth) {
    Parameter->ApplyColumnWidths(1000);
    const int expected[8] = {88, 97, 354, 88, 88, 88, 88, 94};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(grid()->columnWidth(c), expected[c]) << c;
}

// A write to the store reaches the shown table without a refresh call: the written
// row and the limits that name the written parameter, redrawn once per batch.
TEST_F(Table, StoreChangeNoticeReachesTheShownTable) {
    Parameter->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Parameter));
    QAbstractItemModel* m = grid()->model();
    int redraws = 0, any = 0;
    QObject::connect(m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& tl, const QModelIndex& br) {
        ++any;
        if (tl.row() <= 5 && br.row() >= 5 && tl.column() <= 5 && br.column() >= 5) ++redraws;
    });
    ParaStore& s = *Parameters->Store;
    s.setRawValue(0, 250);
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "25.0");
    redraws = any = 0;
    {
        ParaStore::Batch batch(s);
        s.setRawValue(1, 60);  // 0002: the low limit of 0003 and the high limit of 0005
        s.setRawValue(1, 80);
        s.setFlag(UP_HexIndex, 3, true);
        EXPECT_EQ(any, 0);  // nothing drawn inside the batch
    }
    EXPECT_EQ(grid()->cell(3, 2).trimmed(), "80");
    EXPECT_EQ(grid()->cell(4, 3).trimmed(), "-8.0");
    EXPECT_EQ(grid()->cell(5, 5).trimmed(), "80");
    EXPECT_EQ(grid()->cell(3, 4), "h1F");
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(any, 1);
    EXPECT_EQ(grid()->model()->data(grid()->model()->index(2, 3)).toString().trimmed(), "80");
    script.verifyDone();
}

TEST_F(Table, TheGridKeepsNoCopyOfTheValues) {
    ParaStore& s = *Parameters->Store;
    // Writes from outside the table, inside a batch whose notice has not come yet:
    // the grid reads what the store holds, without a call to the table.
    ParaStore::Batch batch(s);
    s.setRawValue(0, 333);
    s.setDefinition(PD_FTitle, 2, "NEW");
    s.setDefinition(PD_Unit, 2, "kW");
    s.setRawValue(3, 255);
    s.setFlag(UP_HexIndex, 3, true);
    s.setFlag(UP_ChangeIndex, 3, true);
    s.setRawValue(1, 70);  // 0002 is the high limit of 0005 and minus the low limit of 0003
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "33.3");
    EXPECT_EQ(grid()->cell(0, 2), "NEW");
    EXPECT_EQ(grid()->cell(6, 2), "kW");
    EXPECT_EQ(grid()->cell(3, 4), "hFF");
    EXPECT_EQ(grid()->cell(7, 4), "M27");
    EXPECT_EQ(grid()->cell(5, 5).trimmed(), "70");
    EXPECT_EQ(grid()->cell(4, 3).trimmed(), "-7.0");
    s.setRawValue(0, 100);
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "10.0");

    // No cell of the grid's model can be written, neither through the model nor
    // through the grid.
    QAbstractItemModel* m = grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            EXPECT_FALSE(m->flags(i) & Qt::ItemIsEditable) << r << "," << c;
            EXPECT_FALSE(m->setData(i, "x")) << r << "," << c;
        }
    grid()->setCell(3, 1, "999");
    grid()->setRowCount(2);
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "10.0");
    EXPECT_EQ(grid()->rowCount(), DisplayRange + 2);
    script.verifyDone();
}

namespace {

// What a reset leaves: every value cell of the store and every cell of the grid.
QStringList resetState(const TParameter& t) {
    QStringList out;
    const ParaStore& s = *Parameters->Store;
    for (int r = 1; r < s.valueRows(); ++r) {
        QStringList cells;
        for (int c = 0; c < UP_ColCount; ++c) cells << s.value(c, r);
        out << cells.join('|');
    }
    for (int r = 0; r < t.StringGrid1->rowCount(); ++r) out << t.StringGrid1->rowTexts(r).join('|');
    out << t.DummyList->lines() << QString::number(t.Cursor.Row) << QString::number(t.LastDataRow)
        << QString::number(t.StringGrid1->currentIndex().isValid())
        << QString::number(t.StringGrid1->selectionModel()->hasSelection());
    return out;
}

}  // namespace

// A reset after a few writes visits only the rows written and the limits naming
// them, and leaves the table and the store as a full build does.
TEST_F(Table, AResetAfterSomeWritesLeavesWhatAFullBuildLeaves) {
    Parameter->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Parameter));
    int resets = 0;
    QObject::connect(grid()->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    ParaStore& s = *Parameters->Store;
    const std::function<void()> writes[] = {
        [&] { s.setRawValue(1, 80); },  // 0002: the limits of 0003 and 0005 follow
        [&] {
            s.setRawValue(0, 100);  // back to its shipment value
            s.setFlag(UP_SelectIndex, 2, true);
            s.setFlag(UP_HexIndex, 3, true);
            s.setFlag(UP_WriteIndex, 4, true);
        },
        [&] {
            ParaStore::Batch batch(s);
            s.setRawValue(2, -30);
            s.setRawValue(1, 20);
        },
        [&] { grid()->setCurrentCell(3, 4); },
    };
    int step = 0;
    for (const auto& write : writes) {
        SCOPED_TRACE(step++);
        write();
        Parameter->ResetTable();
        EXPECT_EQ(resets, 0);
        const QStringList incremental = resetState(*Parameter);
        TParameter full;  // built from nothing
        EXPECT_EQ(resetState(full), incremental);
    }
    EXPECT_EQ(grid()->cell(4, 3).trimmed(), "-2.0");
    EXPECT_EQ(grid()->cell(5, 5).trimmed(), "20");

    // A definition written, a view left: the whole table is built again.
    s.setDefinition(PD_FName, 2, "Renamed");
    Parameter->ResetTable();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Parameter->DummyList->line(1), "0002,Renamed");
    set(UP_Value, 3, "77");
    Parameter->PopChgDisp->setChecked(true);
    Parameter->ChangedCount = 1;
    Parameter->BuildTable();
    Parameter->ResetTable();
    EXPECT_EQ(grid()->rowCount(), DisplayRange + 2);
    TParameter full;
    EXPECT_EQ(resetState(full), resetState(*Parameter));

    // A text that is no number is said at every reset, as a full build says it.
    set(UP_Value, 0, "12a");
    for (int i = 0; i < 2; ++i) {
        script.expectBox({"M9", true, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        Parameter->ResetTable();
    }
    script.verifyDone();
}
