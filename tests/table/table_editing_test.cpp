// Typing values into the parameter table, the undo and redo of those values, and
// how each cell is drawn.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/cell_pictures.h"
#include "table/cell_style.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"

using namespace table;
using namespace store;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

const QString kNoMark = "      ";

// The table window over a type of the given parameters.
class TableOfType : public ::testing::Test {
protected:
    void open(const QStringList& inv) {
        testing_ui::FixtureType t;
        t.type = "A";
        t.cpu = "100";
        t.capacity = "-2.2";
        t.inv = inv;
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
    ui::StringGrid* grid() const { return Parameter->StringGrid1; }

    TempWorkDir work;
    ScriptedUi script;
};

class Editing : public TableOfType {
protected:
    void SetUp() override {
        open({"0001,0,100,Acc,ACC,s,2,0,0,1000,0,0,#.#,10,RW,",          // 0: Mul 10
              "0002,0,5,Ref,REF,,2,0,0,1000,0,0,,1,RW,",                 // 1
              "0003,0,0,Cnt,CNT,,4,0,0,4294967295,0,0,,1,RW,",           // 2: 32-bit
              "0004,0,7,Flg,FLG,,2,0,0,100,0,0,,1,RW,2",                 // 3: Flag 2
              "0005,0,-3,Sgn,SGN,,2,0,0,100,0,-100,,1,RW,",              // 4: signed
              "FB07,0,3,Typ,TYP,,2,0,0,255,0,0,,,,1"});
    }
    void key(int k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        QCoreApplication::sendEvent(grid(), &e);
    }
    void type(const QString& text) {
        for (QChar c : text) key(c.toUpper().unicode(), QString(c));
    }
    void enter() { key(Qt::Key_Return); }
    void go(int row) { grid()->setCurrentCell(3, row); }
    // Types `text` into grid row `row` and commits it.
    void commit(int row, const QString& text) {
        go(row);
        type(text);
        enter();
    }
    QString value(int index, int col = UP_Value) const { return ValueCell(col, index); }
    void set(int index, const QString& text, int col = UP_Value) { Parameters->Store->setValue(col, index + 1, text); }
};

}  // namespace

TEST_F(Editing, EnterStoresTypedDecimalAndHexadecimalValues) {
    Parameter->MoveOnEnter = [] { return false; };
    struct Case {
        int row;
        const char* typed;
        const char* stored;
        const char* shown;
        const char* hex;
    } cases[] = {
        {2, "H1f", "31", "h1F", "1"},
        {1, "1.5", "15", "     1.5", "0"},
        {1, "1.23", "12", "     1.2", "0"},  // raw values are integers: rounded once
        {1, "-0", "0", "     0.0", "0"},
        {3, "4000000001", "4000000001", "4000000001", "0"},  // every digit of a 32-bit value
        {3, "hFFFFFFFF", "4294967295", "hFFFFFFFF", "1"},
    };
    for (const Case& c : cases) {
        const int index = c.row - 1;
        commit(c.row, c.typed);
        EXPECT_EQ(value(index), c.stored) << c.typed;
        EXPECT_EQ(grid()->cell(3, c.row), c.shown) << c.typed;
        EXPECT_EQ(value(index, UP_HexIndex), c.hex) << c.typed;
        EXPECT_EQ(value(index, UP_WriteIndex), "1") << c.typed;
        EXPECT_EQ(value(index, UP_ChangeIndex), "1") << c.typed;
        EXPECT_EQ(grid()->cell(7, c.row), "M27") << c.typed;
        EXPECT_FALSE(Parameter->Editing);
        EXPECT_EQ(Parameter->Cursor.Len, 0);
    }
    // A parameter with a negative low limit takes hexadecimal digits as signed.
    commit(5, "hFFFFFFFF");
    EXPECT_EQ(value(4), "-1");
    EXPECT_EQ(grid()->cell(3, 5), "hFFFFFFFF");

    // Back at the shipment value: the mark goes, but the value still is not in the
    // inverter.
    commit(2, "5");
    EXPECT_EQ(value(1), "5");
    EXPECT_EQ(grid()->cell(7, 2), kNoMark);
    EXPECT_EQ(value(1, UP_ChangeIndex), "0");
    EXPECT_EQ(value(1, UP_WriteIndex), "1");
    script.verifyDone();
}

// A number is read as every dialog's edit reads it: in the decimal mark the
// language shows. Where that is a comma, the shown text typed back as it stands
// is taken, and a point is no number ("1.000" is one thousand to a German
// reader, never 1.0); where it is a point, a comma is none.
TEST_F(Editing, ANumberIsTakenInTheDecimalMarkShownOnly) {
    Parameter->MoveOnEnter = [] { return false; };
    struct Case {
        bool comma;
        const char* typed;
        const char* stored;  // nullptr: message 10, nothing stored
        const char* shown;
    } cases[] = {
        {true, "5,0", "50", "5,0"},  {true, "1,25", "13", "1,3"}, {true, ",5", "5", "0,5"},
        {true, "2.5", nullptr, ""},  {true, "1.000", nullptr, ""}, {true, "1.000,5", nullptr, ""},
        {false, "2.5", "25", "2.5"}, {false, "2,5", nullptr, ""},  {false, "1,000", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DecimalComma = c.comma;
        set(0, "7");
        Parameter->ResetTable();
        const QString before = grid()->cell(3, 1);
        if (!c.stored) script.expectBox({"M10", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        commit(1, c.typed);
        script.verifyDone();
        if (c.stored) {
            EXPECT_EQ(value(0), c.stored);
            EXPECT_EQ(grid()->cell(3, 1).trimmed(), c.shown);
            continue;
        }
        EXPECT_EQ(value(0), "7");
        EXPECT_EQ(value(0, UP_WriteIndex), "0");
        EXPECT_EQ(grid()->cell(3, 1), before);
        key(Qt::Key_Escape);
    }
    DecimalComma = false;
}

TEST_F(Editing, ValuesBeyondTheLimitsAreHeldAtTheLimitWithAWarning) {
    Parameter->MoveOnEnter = [] { return false; };
    script.expectBox({"M4", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    commit(2, "2000");
    EXPECT_EQ(value(1), "1000");
    EXPECT_EQ(grid()->cell(3, 2).trimmed(), "1000");
    commit(2, "1000");  // at the limit: no box
    script.expectBox("M4", ui::MsgIcon::Warning);
    commit(5, "-101");
    EXPECT_EQ(value(4), "-100");
    script.verifyDone();
}

TEST_F(Editing, KeysBuildTheEntryAndEscOrACursorMoveTakesItBack) {
    go(2);
    const QString before = grid()->cell(3, 2);
    type("1h2H");  // H only as the first character
    EXPECT_EQ(grid()->cell(3, 2), "12");
    type("x+ ");   // no such characters in a value
    EXPECT_EQ(Parameter->Cursor.Text, "12");
    key(Qt::Key_Backspace);
    EXPECT_EQ(grid()->cell(3, 2), "1");
    type("23456789012345");
    EXPECT_EQ(Parameter->Cursor.Text, "123456789012");  // twelve at most
    EXPECT_EQ(Parameter->Cursor.Len, 12);
    key(Qt::Key_Escape);
    EXPECT_EQ(grid()->cell(3, 2), before);
    EXPECT_FALSE(Parameter->Editing);
    EXPECT_EQ(Parameter->Cursor.Len, 0);

    // The typing goes to the value cell of the cursor row whatever the column.
    grid()->setCurrentCell(2, 3);
    type("7");
    EXPECT_EQ(grid()->cell(3, 3), "7");
    key(Qt::Key_Down);
    EXPECT_EQ(grid()->cell(3, 3).trimmed(), "0");
    EXPECT_FALSE(Parameter->Editing);

    // While an entry is typed only its cell shows it; a value written meanwhile
    // (by a dialog, an import) is what comes back with Esc.
    go(2);
    type("42");
    set(1, "77");
    EXPECT_EQ(grid()->cell(3, 2), "42");
    EXPECT_EQ(grid()->cell(3, 3).trimmed(), "0");
    key(Qt::Key_Escape);
    EXPECT_EQ(grid()->cell(3, 2).trimmed(), "77");
    EXPECT_EQ(value(1), "77");

    // A click elsewhere: the former text back, the cursor on the new row.
    go(1);
    type("9");
    go(4);
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "10.0");
    EXPECT_EQ(Parameter->Cursor.Row, 4);
    EXPECT_EQ(value(0), "100");

    // Ctrl with a letter is no typing.
    key(Qt::Key_A, "\x01", Qt::ControlModifier);
    EXPECT_FALSE(Parameter->Editing);

    // Del asks for the shipment value.
    QSignalSpy shipment(Parameter->PopDef, &QAction::triggered);
    key(Qt::Key_Delete);
    EXPECT_EQ(shipment.count(), 1);
    script.verifyDone();
}

TEST_F(Editing, RejectedEntriesShowTheFormerTextAndChangeNothing) {
    Parameter->MoveOnEnter = [] { return false; };
    set(1, "1", UP_WriteIndex);
    Parameter->BuildTable();
    struct Case {
        const char* typed;
        int backspaces;
        const char* message;
    } cases[] = {
        {"12", 2, "M11"},     // everything taken back
        {"h", 0, "M11"},      // "h" with nothing after it
        {"1.2.3", 0, "M10"},  // not a number
        {"--1", 0, "M10"},
        {"1,5", 0, "M10"},    // the system's separator is a point
        {"h-1", 0, "M10"},    // no hexadecimal number
        {"h123456789", 0, "M10"},
    };
    for (const Case& c : cases) {
        go(2);
        type(c.typed);
        for (int i = 0; i < c.backspaces; ++i) key(Qt::Key_Backspace);
        script.expectBox({c.message, false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        enter();
        EXPECT_EQ(grid()->cell(3, 2).trimmed(), "5") << c.typed;
        EXPECT_EQ(value(1), "5") << c.typed;
        EXPECT_EQ(value(1, UP_HexIndex), "0") << c.typed;
        EXPECT_EQ(Parameter->Cursor.Len, 0);
        EXPECT_TRUE(Parameter->Editing) << "a following Esc puts back the same text";
        EXPECT_EQ(Parameters->UndoComNo->lineCount(), 0);
        key(Qt::Key_Escape);
    }
    // After a refused entry the next character starts a new text.
    type("h");
    script.expectBox("M11", ui::MsgIcon::Warning);
    enter();
    type("8");
    enter();
    EXPECT_EQ(value(1), "8");
    script.verifyDone();
}

TEST_F(Editing, EnterWithNothingTypedChangesNothingAndMovesOn) {
    set(0, "1", UP_WriteIndex);
    go(1);
    enter();
    EXPECT_EQ(value(0), "100");
    EXPECT_EQ(value(0, UP_WriteIndex), "1");
    EXPECT_EQ(Parameters->UndoComNo->lineCount(), 0);
    EXPECT_FALSE(Parameter->CanUndo());
    EXPECT_EQ(Parameter->Cursor.Row, 2);

    // "Move to Cell on Enter Key": one row down after a commit, never past the
    // last row; off, the cursor stays.
    commit(5, "1");
    EXPECT_EQ(Parameter->Cursor.Row, 5);
    EXPECT_EQ(grid()->currentRow(), 5);
    commit(3, "1");
    EXPECT_EQ(grid()->currentRow(), 4);
    Parameter->MoveOnEnter = [] { return false; };
    commit(3, "2");
    EXPECT_EQ(grid()->currentRow(), 3);
    script.verifyDone();
}

TEST_F(Editing, UndoAndRedoRestoreValuesInOrderWithinTheDepth) {
    Parameter->MoveOnEnter = [] { return false; };
    Parameter->UndoDepth = [] { return 2; };
    Parameter->ResetTable();
    QSignalSpy state(Parameter, &TParameter::undoStateChanged);
    commit(1, "12.5");  // 100 -> 125
    ASSERT_EQ(state.count(), 1);
    EXPECT_EQ(state.last(), QVariantList({true, false}));
    set(1, "1", UP_HexIndex);
    commit(2, "h10");  // 5 -> 16
    commit(2, "17");   // 16 -> 17, the oldest step is dropped
    EXPECT_EQ(Parameter->UndoCount, 2);
    EXPECT_EQ(Parameters->UndoComNo->lines(), QStringList({"0002", "0002"}));
    EXPECT_EQ(Parameters->UndoEdit->text(), "2");

    set(1, "1", UP_HexIndex);  // a row shown in hexadecimal shows the undone value so
    Parameter->PopUndoClick();
    EXPECT_EQ(value(1), "16");
    EXPECT_EQ(grid()->cell(3, 2), "h10");
    EXPECT_EQ(state.last(), QVariantList({true, true}));
    Parameter->PopUndoClick();
    EXPECT_EQ(value(1), "5");
    EXPECT_EQ(grid()->cell(7, 2), kNoMark);
    EXPECT_EQ(state.last(), QVariantList({false, true}));
    EXPECT_FALSE(Parameter->CanUndo());
    Parameter->PopUndoClick();  // disabled: nothing
    EXPECT_EQ(value(1), "5");
    EXPECT_EQ(value(0), "125");

    Parameter->PopRedoClick();
    EXPECT_EQ(value(1), "16");
    EXPECT_EQ(grid()->cell(7, 2), "M27");
    EXPECT_EQ(Parameter->RedoCount, 1);
    // A new commit empties the redo store.
    set(1, "0", UP_HexIndex);
    commit(1, "7");
    EXPECT_FALSE(Parameter->CanRedo());
    EXPECT_EQ(Parameters->RedoComNo->lineCount(), 0);
    EXPECT_EQ(state.last(), QVariantList({true, false}));
    EXPECT_EQ(Parameter->UndoCount, 2);
    // Undo of 125 with Mul 10 and "#.#" shows 12.5; the text comes back exactly.
    Parameter->PopUndoClick();
    EXPECT_EQ(value(0), "125");
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "12.5");
    EXPECT_EQ(grid()->currentRow(), 1);

    // Depth 0 keeps nothing; a lowered depth trims at the next commit.
    Parameter->UndoDepth = [] { return 0; };
    Parameter->ResetTable();
    commit(2, "3");
    EXPECT_FALSE(Parameter->CanUndo());
    EXPECT_EQ(Parameter->UndoCount, 0);
    UndoLimit = 10;
    for (int i = 0; i < 8; ++i) commit(2, QString::number(i));
    UndoLimit = 3;
    commit(2, "50");
    EXPECT_EQ(Parameters->UndoVal->lines(), QStringList({"5", "6", "7"}));
    script.verifyDone();
}

TEST_F(Editing, InAFilteredViewEditsAndUndoTouchOnlyTheEditedRow) {
    Parameter->MoveOnEnter = [] { return false; };
    set(3, "1", UP_ChangeIndex);
    set(4, "1", UP_ChangeIndex);
    Parameter->ChangedCount = 2;
    Parameter->PopChgDisp->setChecked(true);
    Parameter->BuildTable();
    ASSERT_EQ(grid()->cell(1, 1), "0004");
    ASSERT_EQ(grid()->cell(1, 2), "0005");

    commit(1, "8");
    commit(2, "9");
    EXPECT_EQ(value(4), "9");
    EXPECT_EQ(grid()->cell(3, 2).trimmed(), "9");
    EXPECT_EQ(value(1), "5");
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "8");
    Parameter->PopUndoClick();
    EXPECT_EQ(value(4), "-3");
    EXPECT_EQ(grid()->cell(3, 2).trimmed(), "-3");
    EXPECT_EQ(grid()->cell(3, 1).trimmed(), "8");
    EXPECT_EQ(value(1), "5");

    // A step whose parameter the view no longer shows changes the store only.
    set(4, "0", UP_ChangeIndex);
    Parameter->ChangedCount = 1;
    Parameter->BuildTable();
    ASSERT_EQ(grid()->rowCount(), 2);
    const QStringList shown = grid()->rowTexts(1);
    Parameter->PopRedoClick();
    EXPECT_EQ(value(4), "9");
    EXPECT_EQ(grid()->rowTexts(1), shown);
    EXPECT_EQ(value(3), "8");
    script.verifyDone();
}

namespace {

// Forty plain parameters, each holding its own row number, in a window tall
// enough for a page of rows, driven by mouse and keys as a person drives it.
class CursorMoves : public TableOfType {
protected:
    void SetUp() override {
        QStringList inv;
        for (int i = 1; i <= kRows; ++i)
            inv << QString("%1,0,%2,Name%2,P%2,,2,0,0,1000,0,0,,1,RW,").arg(i, 4, 10, QChar('0')).arg(i);
        open(inv);
        ASSERT_TRUE(Parameter);
        Parameter->resize(639, 300);
        Parameter->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Parameter));
    }
    QPoint centre(int row, int col) const {
        const QModelIndex i = grid()->model()->index(row, col);
        grid()->scrollTo(i);
        return grid()->visualRect(i).center();
    }
    void click(int row, int col = 3, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, mods, centre(row, col));
    }
    // The popup menu opens on the right button; Esc closes it again.
    void rightClick(int row) {
        const QPoint at = centre(row, 3);
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid()->viewport(), &menu);
        if (Parameter->PopupMenu1->isVisible()) QTest::keyClick(Parameter->PopupMenu1, Qt::Key_Escape);
    }
    void key(int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(grid(), static_cast<Qt::Key>(k), mods); }
    void type(const QString& text) { QTest::keyClicks(grid(), text); }
    QStringList values() const {
        QStringList v;
        for (int i = 0; i < kRows; ++i) v << ValueCell(UP_Value, i);
        return v;
    }

    static constexpr int kRows = 40;
};

}  // namespace

// Whatever moved the cursor, what is typed next lands in the row the cursor is on
// and nowhere else.
TEST_F(CursorMoves, TypingLandsInTheRowTheCursorMovedTo) {
    constexpr int kCursorRow = -1;  // the row the grid's cursor went to
    struct Case {
        const char* what;
        int start;
        std::function<void()> move;
        int row;
    } cases[] = {
        {"click on a row below", 5, [&] { click(12); }, 12},
        {"click on a row above", 12, [&] { click(5); }, 5},
        {"click on another cell of the same row", 8, [&] { click(8, 2); }, 8},
        {"click on another column of a row below", 8, [&] { click(9, 6); }, 9},
        {"two clicks", 3, [&] { click(20); click(7); }, 7},
        {"arrow down twice", 8, [&] { key(Qt::Key_Down); key(Qt::Key_Down); }, 10},
        {"arrow up", 8, [&] { key(Qt::Key_Up); }, 7},
        {"arrow right keeps the row", 8, [&] { key(Qt::Key_Right); }, 8},
        {"page down", 2, [&] { key(Qt::Key_PageDown); }, kCursorRow},
        {"page up", 30, [&] { key(Qt::Key_PageUp); }, kCursorRow},
        {"ctrl+end", 4, [&] { key(Qt::Key_End, Qt::ControlModifier); }, kRows},
        {"ctrl+home", 30, [&] { key(Qt::Key_Home, Qt::ControlModifier); }, 1},
        {"click after Enter moved the cursor", 9,
         [&] { type("77"); key(Qt::Key_Return); click(14); }, 14},
        {"click while an entry is open", 3, [&] { type("66"); click(9); }, 9},
        {"right click then left click below", 6, [&] { rightClick(10); click(15); }, 15},
        {"right click then left click above", 16, [&] { rightClick(10); click(4); }, 4},
        {"right click", 6, [&] { rightClick(11); }, 11},
        {"shift+click below: the top of the range", 4, [&] { click(7, 3, Qt::ShiftModifier); }, 4},
        {"shift+click above: the top of the range", 9, [&] { click(6, 3, Qt::ShiftModifier); }, 6},
        {"shift+down shrinking a range upwards", 8,
         [&] { for (int i = 0; i < 3; ++i) key(Qt::Key_Up, Qt::ShiftModifier); key(Qt::Key_Down, Qt::ShiftModifier); }, 6},
        {"click inside a range", 4, [&] { click(8, 3, Qt::ShiftModifier); click(6); }, 6},
    };
    int typed = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        key(Qt::Key_Escape);
        grid()->setCurrentCell(3, c.start);
        c.move();
        const int row = c.row == kCursorRow ? grid()->currentRow() : c.row;
        if (c.row == kCursorRow) {
            EXPECT_NE(row, c.start);
        }
        const QStringList start = values();  // a case may commit on its way
        type(QString::number(++typed));
        EXPECT_EQ(grid()->cell(3, row).trimmed(), QString::number(typed));
        key(Qt::Key_Return);
        QStringList expected = start;
        expected[row - 1] = QString::number(typed);
        EXPECT_EQ(values(), expected);
        // Nothing typed on the way was left in another row's cell.
        for (int r = 1; r <= kRows; ++r) {
            if (r == row) continue;
            EXPECT_EQ(grid()->cell(3, r).trimmed(), expected[r - 1]) << "row " << r;
        }
    }
    script.verifyDone();
}

TEST(CellStyle, ColoursFollowTheFlagsAndTheSelection) {
    const CellColours colours{QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3)};
    const CellFlags plain{"", "0", "0", "0"};
    struct Case {
        const char* what;
        int col;
        CellFlags flags;
        bool selected;
        QColor back;
        std::optional<QColor> text;
        bool bold;
    } cases[] = {
        {"value column", 3, plain, false, QColor(1, 1, 1), std::nullopt, false},
        {"other data column", 5, plain, false, QColor(2, 2, 2), std::nullopt, false},
        {"flag 1 red", 2, {"1", "0", "0", "0"}, false, QColor(2, 2, 2), kFlagRed, false},
        {"flag 2 silver", 7, {"2", "0", "0", "0"}, false, QColor(2, 2, 2), kSilver, false},
        {"not written: bold", 3, {"", "1", "0", "0"}, false, QColor(1, 1, 1), std::nullopt, true},
        {"bold only in the value", 4, {"", "1", "0", "0"}, false, QColor(2, 2, 2), std::nullopt, false},
        {"failed write silver", 3, {"1", "0", "1", "0"}, false, QColor(1, 1, 1), kSilver, false},
        {"marked value white on blue", 3, {"2", "1", "1", "1"}, false, kMarkedValueBack, QColor(Qt::white), true},
        {"mark only in the value", 2, {"2", "0", "0", "1"}, false, QColor(2, 2, 2), kSilver, false},
        {"selected", 3, {"1", "0", "0", "1"}, true, kSelectedBack, QColor(3, 3, 3), false},
        {"outside its limits", 3, {"", "0", "0", "0", true}, false, kOutsideLimitsBack, std::nullopt, false},
        {"marked wins over outside", 3, {"", "0", "0", "1", true}, false, kMarkedValueBack, QColor(Qt::white), false},
    };
    for (const Case& c : cases) {
        const CellStyle s = StyleOfCell(c.col, 4, c.flags, c.selected, colours);
        EXPECT_FALSE(s.fixed) << c.what;
        EXPECT_EQ(s.background, c.back) << c.what;
        EXPECT_EQ(s.text, c.text) << c.what;
        EXPECT_EQ(s.bold, c.bold) << c.what;
    }
    // Header row and title column keep the fixed look, also for a flagged row.
    EXPECT_TRUE(StyleOfCell(3, 0, std::nullopt, false, colours).fixed);
    EXPECT_TRUE(StyleOfCell(0, 2, CellFlags{"2", "1", "1", "1"}, true, colours).fixed);
    // A row without a parameter takes the column colours only.
    const CellStyle empty = StyleOfCell(3, 9, std::nullopt, false, colours);
    EXPECT_EQ(empty.background, QColor(1, 1, 1));
    EXPECT_FALSE(empty.text.has_value());
    // Alignment by column.
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment expected[8] = {Qt::AlignCenter, Qt::AlignCenter, left, Qt::AlignCenter,
                                       right, right, right, Qt::AlignCenter};
    for (int col = 0; col < 8; ++col) EXPECT_EQ(StyleOfCell(col, 1, plain, false, colours).alignment, expected[col]) << col;
}

TEST_F(Editing, TheTableDrawsEachRowByItsParameter) {
    Parameter->ValueCellColour = [] { return QColor(10, 20, 30); };
    set(3, "1", UP_WriteIndex);
    set(3, "1", UP_SelectIndex);
    EXPECT_EQ(Parameter->CellStyleAt(3, 4, false).background, kMarkedValueBack);
    EXPECT_EQ(Parameter->CellStyleAt(3, 4, false).text, QColor(Qt::white));
    EXPECT_TRUE(Parameter->CellStyleAt(3, 4, false).bold);
    EXPECT_EQ(Parameter->CellStyleAt(5, 4, false).text, kSilver);  // Flag 2
    EXPECT_EQ(Parameter->CellStyleAt(3, 1, false).background, QColor(10, 20, 30));
    EXPECT_TRUE(Parameter->CellStyleAt(0, 4, false).fixed);
}

// The pictures kept of drawn cells show what drawing the cells anew shows: marks,
// colours, a selection, a cut text, and colours changed after a picture was kept.
TEST_F(Editing, KeptCellPicturesShowWhatDrawingAnewShows) {
    set(3, "1", UP_WriteIndex);
    set(3, "1", UP_SelectIndex);
    set(1, "1", UP_CommErrIndex);
    Parameter->show();
    grid()->setColumnWidth(2, 22);  // "Ref", "Flg" cut with an ellipsis
    grid()->setCurrentCell(3, 2);
    grid()->selectCells(3, 2, 5, 3);
    QCoreApplication::processEvents();
    const auto render = [&](QImage::Format format) {
        QImage image(Parameter->size(), format);
        image.fill(Qt::black);
        Parameter->render(&image);
        return image;
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(format);
        SetCellPicturesEnabled(false);
        const QImage anew = render(format);
        SetCellPicturesEnabled(true);
        // Drawn once, drawn again and kept, copied.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(render(format), anew) << i;
        Parameter->ValueCellColour = [] { return QColor(10, 20, 30); };
        SetCellPicturesEnabled(false);
        const QImage recoloured = render(format);
        EXPECT_NE(recoloured, anew);
        SetCellPicturesEnabled(true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(render(format), recoloured) << i;
        Parameter->ValueCellColour = [] { return QColor(255, 255, 255); };
    }
}
