// The table's views, selection marks, hexadecimal/decimal/shipment display, Copy,
// Find and parameter help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"
#include "ui/help_viewer.h"

using namespace table;
using namespace store;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

// Drives the table window by calling its menu handlers, or by sending real keys and clicks, and
// checks the grid text, the store's flag columns and the message boxes that follow. Each test gets
// a fresh window over the same small parameter type, held in the global Parameter that the
// handlers work on. A typical test writes to the store, calls BuildTable to bring flags and grid
// up to date, selects cells and then calls a handler. A message box must be scripted before the
// call that raises it. In the full view, grid row n shows store index n - 1.
class Views : public ::testing::Test {
protected:
    void SetUp() override {
        testing_ui::FixtureType t;
        t.type = "A";
        t.cpu = "100";
        t.capacity = "-2.2";
        // The shipment values are 100, 5, 0, 7 and -3. The fourth name has two words, so that a
        // whole-word search can match inside it, and the fifth has a low limit below zero, so that
        // it may hold negative values.
        t.inv = {"0001,0,100,Acc,ACC,s,2,0,0,1000,0,0,#.#,10,RW,",      // 0: Mul 10
                 "0002,0,5,Ref,REF,,2,0,0,1000,0,0,,1,RW,",             // 1
                 "0003,0,0,Cnt,CNT,,4,0,0,4294967295,0,0,,1,RW,",       // 2: 32-bit
                 "0004,0,7,\"Ref ACC\",FLG,,2,0,0,100,0,0,,1,RW,1",         // 3: not written
                 "0005,0,-3,Sgn,SGN,,2,0,0,100,0,-100,,1,RW,",          // 4: signed
                 "FB07,0,3,Typ,TYP,,2,0,0,255,0,0,,,,1"};
        t.cap = {"0001,x,100"};
        ASSERT_TRUE(testing_ui::loadFixtureType(work, t));
        // This range keeps FB07 out of the grid: six parameters are loaded, but the full view has
        // five rows.
        DisplayRange = LastUserIndex;
        // These two are globals and outlive the window, so a Blind left on by one test would
        // otherwise carry into the next.
        BlindMode = false;
        BlindCount = 0;
        // Made last, once the type is loaded and the globals are set.
        Parameter = new TParameter;
    }
    void TearDown() override {
        // The window goes before the data form, because it works on the form's store.
        delete Parameter;
        Parameter = nullptr;
        testing_ui::destroyDataForm();
    }
    ui::StringGrid* grid() const { return Parameter->StringGrid1; }
    QString value(int index, int col = UP_Value) const { return ValueCell(col, index); }
    // ValueCell counts parameters from 0, the store's rows from 1, hence the + 1. The write goes
    // past the table: the change flag stays as it was until BuildTable.
    void set(int index, const QString& text, int col = UP_Value) { Parameters->Store->setValue(col, index + 1, text); }
    // Selects the value cells of rows top..bottom with the cursor on top.
    void select(int top, int bottom, int left = 3, int right = 3) {
        // The current cell is set first and the block laid over it afterwards. Both calls take the
        // column before the row.
        grid()->setCurrentCell(left, top);
        grid()->selectCells(left, top, right, bottom);
        Parameter->Cursor.Row = top;
    }
    // Column 1 holds the parameter numbers; mid(1) drops the header text.
    QStringList shownComNos() const { return grid()->colTexts(1).mid(1); }
    int rows() const { return grid()->rowCount() - 1; }

    TempWorkDir work;
    ScriptedUi script;
};

TEST_F(Views, ChangedOnlyTogglesAndRefusesWhenNothingDiffers) {
    ASSERT_EQ(rows(), 5);
    // Nothing differs from shipment: message 44, the view stays off.
    script.expectBox({"M44", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    // The handler is called directly here, without the menu item having flipped its check mark, so
    // it has to work out the new state itself.
    Parameter->PopChgDispClick();
    EXPECT_FALSE(Parameter->PopChgDisp->isChecked());
    EXPECT_EQ(rows(), 5);

    set(1, "9");
    set(4, "-4");
    Parameter->BuildTable();  // renews ChangeIndex
    Parameter->PopChgDispClick();
    EXPECT_TRUE(Parameter->PopChgDisp->isChecked());
    // Index 1 went from 5 to 9 and index 4 from -3 to -4, so just these two rows are left.
    EXPECT_EQ(shownComNos(), QStringList({"0002", "0005"}));
    EXPECT_FALSE(Parameter->PopBlind->isEnabled());
    EXPECT_FALSE(Parameter->FindAllowed);
    EXPECT_TRUE(Parameter->PopDisp->isEnabled());

    // Twice returns to the full view (here through the menu item, which flips
    // its own mark first).
    Parameter->PopChgDisp->trigger();
    EXPECT_FALSE(Parameter->PopChgDisp->isChecked());
    EXPECT_EQ(rows(), 5);
    EXPECT_TRUE(Parameter->PopBlind->isEnabled());
    EXPECT_TRUE(Parameter->FindAllowed);
    EXPECT_FALSE(Parameter->PopDisp->isEnabled());
}

TEST_F(Views, SettingDialogRefreshAfterResetTable) {
    set(1, "9");
    Parameter->BuildTable();
    Parameter->PopChgDispClick();
    ASSERT_TRUE(Parameter->PopChgDisp->isChecked());
    // A setting dialog put the value back, reset the table and asks for the view.
    ChgDispSaved = Parameter->PopChgDisp->isChecked();
    set(1, "5");
    // The view's mark was saved before this reset. The click below therefore asks for the view
    // anew, and as 5 is the shipment value again, nothing differs and message 44 comes.
    Parameter->ResetTable();
    script.expectBox("M44", ui::MsgIcon::Warning);
    if (ChgDispSaved) Parameter->PopChgDispClick();
    EXPECT_FALSE(Parameter->PopChgDisp->isChecked());
    EXPECT_EQ(rows(), 5);
    script.verifyDone();
}

TEST_F(Views, SelectTogglesOnlyWithTheValueColumn) {
    select(1, 2, 0, 2);  // title to name: no value column
    Parameter->PopSlctClick();
    EXPECT_EQ(value(0, UP_SelectIndex), "0");
    // Columns 6 and 7 lie to the right of the value column 3, so this block misses it as well.
    select(1, 2, 6, 7);
    Parameter->PopSlctClick();
    EXPECT_EQ(value(1, UP_SelectIndex), "0");

    select(1, 2, 2, 4);
    Parameter->PopSlctClick();
    EXPECT_EQ(value(0, UP_SelectIndex), "1");
    EXPECT_EQ(value(1, UP_SelectIndex), "1");
    EXPECT_EQ(value(2, UP_SelectIndex), "0");
    // Overlaps the block before in row 2 only, which shows that each row is toggled by itself and
    // not set to one common state.
    select(2, 3);
    Parameter->PopSlctClick();  // row 2 off again, row 3 on
    EXPECT_EQ(value(1, UP_SelectIndex), "0");
    EXPECT_EQ(value(2, UP_SelectIndex), "1");

    Parameter->PopSlctUnlockClick();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(value(i, UP_SelectIndex), "0") << i;
}

TEST_F(Views, BlindHidesSelectedAndAllParametersShowsThemAgain) {
    set(0, "1", UP_SelectIndex);
    set(2, "1", UP_SelectIndex);
    // Row 4 is selected in the grid but has no Select mark. It must stay visible: the marks on
    // indexes 0 and 2 decide what is hidden.
    select(4, 4);
    Parameter->PopBlindClick();
    EXPECT_TRUE(Parameter->PopBlind->isChecked());
    EXPECT_FALSE(Parameter->PopChgDisp->isEnabled());
    EXPECT_TRUE(Parameter->PopDisp->isEnabled());
    EXPECT_TRUE(BlindMode);
    EXPECT_EQ(BlindCount, 2);
    EXPECT_EQ(shownComNos(), QStringList({"0002", "0004", "0005"}));
    // DummyList follows the view, one "number,name" line for each row shown, and is back to five
    // lines once all parameters are shown.
    EXPECT_EQ(Parameter->DummyList->lines(), QStringList({"0002,Ref", "0004,Ref ACC", "0005,Sgn"}));
    // The marks of the grid selection were for Blind only.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(value(i, UP_OneSelectIndex), "0") << i;

    Parameter->PopDispClick();
    EXPECT_FALSE(Parameter->PopBlind->isChecked());
    EXPECT_FALSE(Parameter->PopDisp->isEnabled());
    EXPECT_FALSE(BlindMode);
    EXPECT_EQ(BlindCount, 0);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(value(0, UP_SelectIndex), "1");  // Select marks stay
    EXPECT_EQ(value(2, UP_SelectIndex), "1");
    EXPECT_EQ(Parameter->DummyList->lineCount(), 5);
}

TEST_F(Views, RefusedBlindTakesItsMarksBack) {
    struct Case {
        QList<int> selected;
        const char* message;
    };
    // With no Select mark there is nothing to hide, even though rows 2 and 3 are selected in the
    // grid; with all five marked no row would be left.
    const Case cases[] = {{{}, "M45"}, {{0, 1, 2, 3, 4}, "M51"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        for (int i = 0; i < 5; ++i) set(i, c.selected.contains(i) ? "1" : "0", UP_SelectIndex);
        select(2, 3);
        script.expectBox(c.message, ui::MsgIcon::Warning);
        Parameter->PopBlindClick();
        EXPECT_FALSE(Parameter->PopBlind->isChecked());
        EXPECT_EQ(rows(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(value(i, UP_BlindIndex), "0") << i;
            EXPECT_EQ(value(i, UP_OneSelectIndex), "0") << i;
        }
    }
    // A later Blind hides only what is selected then.
    for (int i = 0; i < 5; ++i) set(i, i == 1 ? "1" : "0", UP_SelectIndex);
    // Only index 1 is marked now. Had the refused attempt with all five left its blind marks
    // behind, more than one row would vanish here.
    Parameter->PopBlindClick();
    EXPECT_EQ(BlindCount, 1);
    EXPECT_EQ(shownComNos(), QStringList({"0001", "0003", "0004", "0005"}));
    script.verifyDone();
}

TEST_F(Views, HexAndDecShowMarkedRowsOnly) {
    set(4, "-1");
    set(0, "125");
    Parameter->BuildTable();
    set(0, "1", UP_SelectIndex);
    select(5, 5);  // the cursor on the signed parameter
    Parameter->PopHexDispClick();
    // Hexadecimal shows the raw stored value, not the scaled one: 125 is 7 * 16 + 13, so h7D,
    // while decimal divides by Mul 10 and gives 12.5.
    EXPECT_EQ(grid()->cell(3, 1), "h7D");
    // -1 is shown as its 32-bit two's complement.
    EXPECT_EQ(grid()->cell(3, 5), "hFFFFFFFF");
    EXPECT_EQ(grid()->cell(3, 2).trimmed(), "5");  // neither selected nor marked
    EXPECT_EQ(value(4, UP_HexIndex), "1");
    EXPECT_EQ(value(1, UP_HexIndex), "0");
    EXPECT_EQ(value(4), "-1");  // the display only
    for (int i = 0; i < 5; ++i) EXPECT_EQ(value(i, UP_OneSelectIndex), "0") << i;

    // The Select mark on row 1 and the grid selection on row 5 still stand, so the same two rows
    // go back to decimal.
    Parameter->PopDecDispClick();
    EXPECT_EQ(grid()->cell(3, 5).trimmed(), "-1");
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "12.5");
    EXPECT_EQ(value(0, UP_HexIndex), "0");
}

TEST_F(Views, ShipmentShowsAndStoresTheShipmentValue) {
    set(0, "250");
    Parameter->BuildTable();
    ASSERT_EQ(value(0, UP_ChangeIndex), "1");
    ASSERT_EQ(grid()->cell(7, 1), "M27");
    set(0, "1", UP_HexIndex);
    select(1, 2);  // row 2 already holds its shipment value
    Parameter->PopDefClick();
    // The raw shipment value 100 divided by Mul 10. The row was set to hexadecimal before, and the
    // handler also turns that off.
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "10.0");
    EXPECT_EQ(grid()->cell(7, 1), "      ");
    EXPECT_EQ(value(0), "100");
    EXPECT_EQ(value(0, UP_WriteIndex), "1");
    EXPECT_EQ(value(0, UP_ChangeIndex), "0");
    EXPECT_EQ(value(0, UP_HexIndex), "0");
    EXPECT_EQ(value(1, UP_WriteIndex), "0");  // unchanged: not to be written
}

TEST_F(Views, DelKeyAsksForTheShipmentValueOfTheCursorRow) {
    set(1, "9");
    Parameter->BuildTable();
    select(2, 2);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent returns after the key has been handled, so the store can be checked at once.
    QCoreApplication::sendEvent(grid(), &del);
    EXPECT_EQ(value(1), "5");
    EXPECT_EQ(grid()->cell(3, 2).trimmed(), "5");
    EXPECT_EQ(value(1, UP_WriteIndex), "1");
}

TEST_F(Views, CopyGivesTheHeaderAndTheSelectedBlock) {
    select(2, 3, 2, 3);
    Parameter->PopCopyClick();
    const QStringList lines = Parameter->CopyBuffer->lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "M18\tM20\tM22");
    // The block starts at column 2, yet each line begins with the title column's text. The value
    // keeps the padding that aligns it in the grid.
    EXPECT_EQ(lines[1], "REF\tRef\t       5");
    EXPECT_EQ(lines[2], "CNT\tCnt\t       0");
}

TEST_F(Views, FindByCaseAndWholeWordWithoutWrap) {
    select(1, 1, 0, 0);
    Parameter->ShowFindDialog();
    EXPECT_TRUE(Parameter->FindDialog1->isVisible());
    EXPECT_FALSE(Parameter->FindDialog1->isModal());
    EXPECT_EQ(Parameter->FindText->text(), "ACC");  // from the selected cell

    struct Case {
        const char* text;
        bool matchCase, wholeWord;
        QList<int> rows;  // the rows found one after another; then message 46
    };
    // Numbers and names are searched, the title column is not: "ACC" with matching case skips row
    // 1, whose title is "ACC" but whose name is "Acc". "AC" as a whole word finds nothing, as it
    // is only part of a word.
    const Case cases[] = {
        {"0004", false, false, {4}},
        {"ref", false, false, {2, 4}},
        {"ref", true, false, {}},
        {"ACC", true, false, {4}},
        {"AC", false, true, {}},
        {"acc", false, true, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case has to start again from the top: the first one ends on row 4, and "ref" must
        // then find row 2 before row 4.
        Parameter->ShowFindDialog();
        Parameter->FindText->setText(c.text);
        Parameter->FindMatchCase->setChecked(c.matchCase);
        Parameter->FindWholeWord->setChecked(c.wholeWord);
        for (int row : c.rows) {
            Parameter->FindDialog1Find();
            EXPECT_EQ(grid()->currentRow(), row);
            // The cursor goes to the value column whichever column matched, so a value can be
            // typed right away.
            EXPECT_EQ(grid()->currentCol(), 3);
            EXPECT_EQ(Parameter->Cursor.Row, row);
        }
        script.expectBox({"M46", false, QString("M0"), ui::MsgIcon::Error, ui::MsgButtons::Ok});
        Parameter->FindDialog1Find();  // no wrap
        script.verifyDone();
    }
}

TEST_F(Views, CtrlFInTheGridOpensFindWithTheCellTextReadyToBeTypedOver) {
    Parameter->show();
    Parameter->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Parameter));
    select(1, 1, 0, 0);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Parameter->FindDialog1->isVisible());
    EXPECT_EQ(Parameter->FindText->text(), "ACC");
    // The whole text is selected, so the first key typed replaces it; otherwise "REF" would be
    // added to "ACC".
    EXPECT_EQ(Parameter->FindText->selectedText(), "ACC");
    QTest::keyClicks(Parameter->FindText, "REF");
    EXPECT_EQ(Parameter->FindText->text(), "REF");
    Parameter->FindDialog1Find();
    EXPECT_EQ(grid()->currentRow(), 2);
}

// Enter in "Find what" searches, however the dialog was closed before: Cancel
// clicked after a Find Next (the click gives Cancel the focus, and with it the
// default), Cancel reached by Tab and pressed, Escape, the close box.
TEST_F(Views, EnterInTheFindTextSearchesHoweverTheDialogWasClosed) {
    Parameter->show();
    Parameter->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Parameter));
    QDialog* find = Parameter->FindDialog1;
    auto* next = find->findChild<QPushButton*>("FindNext");
    auto* cancel = find->findChild<QPushButton*>("FindCancel");
    const auto focused = [] { return QApplication::focusWidget(); };
    // Ctrl+F in the grid, as a person opens it, and the window taking the keys.
    const auto openFind = [&] {
        Parameter->activateWindow();
        if (!QTest::qWaitForWindowActive(Parameter)) return false;
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_F, Qt::ControlModifier);
        return find->isVisible() && QTest::qWaitFor([&] { return focused() == Parameter->FindText; }, 5000);
    };
    struct Closer {
        const char* name;
        std::function<void()> close;
    };
    const Closer closers[] = {
        {"Cancel clicked", [&] { QTest::mouseClick(cancel, Qt::LeftButton); }},
        {"Cancel by Tab and Space",
         [&] {
             // The limit of eight ends the loop if Tab never reaches Cancel. Space then presses
             // some other control, and the check that the dialog has closed fails.
             for (int i = 0; i < 8 && focused() != cancel; ++i) QTest::keyClick(focused(), Qt::Key_Tab);
             QTest::keyClick(focused(), Qt::Key_Space);
         }},
        {"Escape", [&] { QTest::keyClick(focused(), Qt::Key_Escape); }},
        {"close box", [&] { find->close(); }},
    };
    for (const Closer& c : closers) {
        SCOPED_TRACE(c.name);
        // The round before left the cursor on row 4; back on row 1, the dialog takes "ACC" again.
        select(1, 1, 0, 0);
        ASSERT_TRUE(openFind());
        QTest::mouseClick(next, Qt::LeftButton);  // "ACC", from the selected cell
        EXPECT_EQ(grid()->currentRow(), 1);
        c.close();
        ASSERT_FALSE(find->isVisible());

        ASSERT_TRUE(openFind());
        QTest::keyClicks(focused(), "0004");
        // If Cancel were still the default button, Return would close the dialog and leave the
        // cursor on row 1.
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_TRUE(find->isVisible());
        EXPECT_EQ(grid()->currentRow(), 4);
        find->close();
        script.verifyDone();
    }
}

TEST_F(Views, ParameterHelpOpensAtTheCursorParameter) {
    std::vector<ui::HelpRequest> asked;
    // The handler writes into the local list, so the old one is put back before the test ends.
    const ui::HelpHandler old = ui::setHelpHandler([&](const ui::HelpRequest& r) { asked.push_back(r); });
    TypeHelp = work.file("dat/A(100)/A(Eng).hlp");
    Parameter->Cursor.Row = 3;
    Parameter->PopParaHelpClick();  // no help file: nothing
    EXPECT_TRUE(asked.empty());

    // Written to the very path TypeHelp already names: the second click differs from the first
    // only in that the files now exist.
    work.write("dat/A(100)/A(Eng).hlp", "help");
    work.write("dat/A(100)/A(Eng).html", "<html><body><a name=\"0003\"></a></body></html>");
    Parameter->PopParaHelpClick();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].helpFile, TypeHelp);
    // The topic is the number of the parameter in cursor row 3, which is also the anchor name in
    // the page.
    EXPECT_EQ(asked[0].topic, "0003");
    ui::setHelpHandler(old);
}

}  // namespace
