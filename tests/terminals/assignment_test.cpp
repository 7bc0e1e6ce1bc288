#include <gtest/gtest.h>

#include <QComboBox>

#include "table/data_form.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "terminal_fixture.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_assignment.h"
#include "terminals/terminal_value.h"
#include "terminals/terminal_vocabulary.h"

using namespace terminals;
using namespace terminal_tests;
using testing_ui::ExpectedBox;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

// Ten input terminals T0..T9 and three outputs O0..O2 over ten functions Fn0..Fn9
// (codes k, or 2k with paired codes); the data form's buffers hold the codes.
class Assignment : public ::testing::Test {
protected:
    void SetUp() override {
        testing_ui::createDataForm();
        for (int k = 0; k < 10; ++k) {
            v.InputTBName << "T" + QString::number(k);
            v.InputTBFunc << "Fn" + QString::number(k);
            v.OutputTBFunc << "Out" + QString::number(k);
            v.in[k].name = v.InputTBName.last();
        }
        v.OutputTBName = {"O0", "O1", "O2"};
        setCodes(1);
        for (TerminalRow& r : v.in) r.functions = v.InputTBFunc;
    }
    void TearDown() override {
        SetDuplicateWarningOption(nullptr);
        testing_ui::destroyDataForm();
    }
    void setCodes(int step) {
        v.TBFuncPairs = step == 2;
        v.InputTBValue.clear();
        v.OutputTBValue.clear();
        for (int k = 0; k < 10; ++k) {
            v.InputTBValue << QString::number(k * step);
            v.OutputTBValue << QString::number(k * step);
        }
    }
    // Column 0 of input rows 0.. := codes; column 1 of rows 0 to 10 := "-1".
    static void holdInputs(const QStringList& codes, Side side = Side::Input) {
        for (int r = 0; r < 12; ++r) buffers::setCell(side, 0, r, itemAt(codes, r));
        buffers::resetPending();
    }
    static QString pendingCell(int row, Side side = Side::Input) { return buffers::cell(side, 1, row); }

    TempWorkDir wd;
    TerminalVocabulary v;
};

}  // namespace

TEST_F(Assignment, FindTerminalOfFunctionTriesCombinedKeysFirst) {
    v.InTBFuncName = {"TB(F+)", "TB(R+)", "TB(F+JOG)"};
    v.InTBFuncNo = {"2", "3", "40"};
    struct Case {
        const char* what;
        QStringList held;
        bool paired;
        FoundFunction expected;
    } cases[] = {
        {"combined key held", {"9", "8", "2", "40", "5"}, false, {3, 40, FontMark::Blue}},
        {"plain key held", {"9", "8", "7", "6", "5", "2"}, false, {5, 2, FontMark::WindowText}},
        {"the first terminal", {"2", "8", "7"}, false, {0, 2, FontMark::WindowText}},
        {"negative logic, paired", {"9", "8", "7", "6", "3"}, true, {4, 3, FontMark::WindowText}},
        {"negative logic of a combined key", {"9", "41"}, true, {1, 41, FontMark::Blue}},
        {"nothing holds it", {"9", "8", "7"}, false, {-1, 999, FontMark::WindowText}},
        {"odd code unpaired is another function", {"3"}, false, {-1, 999, FontMark::WindowText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v.TBFuncPairs = c.paired;
        holdInputs(c.held);
        const FoundFunction f = TerminalAssignment(v).findTerminalOfFunction("F+");
        EXPECT_EQ(f.row, c.expected.row);
        EXPECT_EQ(f.code, c.expected.code);
        EXPECT_EQ(f.mark, c.expected.mark);
    }
    // The data form keeps the keys and codes of the last search.
    EXPECT_EQ(table::Parameters->InTBFuncNameBuff->count(), 2);
    EXPECT_EQ(table::Parameters->InTBFuncNoBuff->itemText(1), "40");
}

TEST_F(Assignment, FindTerminalOfFunctionWithoutACodeFindsNothing) {
    holdInputs({"2", "0", "40"});
    v.InTBFuncName = {"TB(F+)", "TB(R+)", "TB(F+JOG)"};
    for (const QStringList& codes : {QStringList{"-", "3", "x"}, QStringList{"", "3", ""}}) {
        v.InTBFuncNo = codes;
        const FoundFunction f = TerminalAssignment(v).findTerminalOfFunction("F+");
        EXPECT_EQ(f.row, -1);
        EXPECT_EQ(f.code, 999);
    }
    v.InTBFuncNo = {"2", "3", "40"};
    EXPECT_EQ(TerminalAssignment(v).findTerminalOfFunction("X+").row, -1);  // no key names it
    EXPECT_EQ(TerminalAssignment(v).findTerminalOfFunction("").row, -1);
    // A combined key without a code is passed over; the plain key still counts.
    v.InTBFuncNo = {"2", "3", "-"};
    EXPECT_EQ(TerminalAssignment(v).findTerminalOfFunction("F+").row, 0);

    // Paired, the largest code has no partner above it; a code beyond int is none.
    v.TBFuncPairs = true;
    v.InTBFuncNo = {"2147483647", "3", "2147483648"};
    holdInputs({"9", "8"});
    EXPECT_EQ(TerminalAssignment(v).findTerminalOfFunction("F+").row, -1);
    holdInputs({"9", "2147483647"});
    const FoundFunction f = TerminalAssignment(v).findTerminalOfFunction("F+");
    EXPECT_EQ(f.row, 1);
    EXPECT_EQ(f.code, 2147483647);
}

TEST_F(Assignment, AssignAsksBeforeReplacingATerminalsFunction) {
    holdInputs({"0", "1", "3", "4", "5"});
    buffers::setCell(Side::Input, 1, 4, "5");
    ScriptedUi ui;
    // Pending there already: no question.
    EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(4, 1, 5, 9), 4);

    ui.expectBox({"'T2' M57 'Fn3' M58\nM59 'Fn6' M60", false, "M0", ui::MsgIcon::Warning, ui::MsgButtons::OkCancel,
                  ui::MsgResult::Ok});
    EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(2, 1, 6, 9), 2);
    EXPECT_EQ(pendingCell(2), "6");

    const ExpectedBox cancel{"", true, {}, {}, {}, ui::MsgResult::Cancel};
    ui.expectBox(cancel).expectBox(cancel);
    EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(3, 3, 7, 5), 3);
    EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(3, 6, 7, 5), -1);  // previous was the placeholder
    EXPECT_EQ(pendingCell(3), "-1");

    // An empty pending cell is nothing pending: the question comes.
    buffers::setCell(Side::Input, 1, 1, "");
    ui.expectBox({"'T1' M57 'Fn1' M58\nM59 'Fn8' M60", false, {}, {}, {}, ui::MsgResult::Ok});
    EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(1, 0, 8, 9), 1);
    // The placeholder row has nothing to take.
    EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(-1, 0, 8, 9), -1);
    ui.verifyDone();
}

TEST_F(Assignment, AssignNamesPairedAndUnknownCodes) {
    setCodes(2);
    holdInputs({"7", "99"});
    holdInputs({"5", "0", "2"}, Side::Output);
    ScriptedUi ui;
    // 7 is the negative logic of 6 (Fn3); 9 is at position 4.
    ui.expectBox({"'T0' M57 'Fn3' M58\nM59 'Fn4' M60", false, {}, {}, {}, ui::MsgResult::Ok});
    EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(0, 2, 9, 9), 0);
    // A code outside the lists has an empty name.
    ui.expectBox({"'T1' M57 '' M58\nM59 '' M60", false, {}, {}, {}, ui::MsgResult::Ok});
    EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(1, 2, 80, 9), 1);
    // The output twin uses the output lists and buffer.
    ui.expectBox({"'O0' M57 'Out2' M58\nM59 'Out1' M60", false, {}, {}, {}, ui::MsgResult::Ok});
    EXPECT_EQ(TerminalAssignment(v).assignOutputTerminal(0, 1, 2, 2), 0);
    EXPECT_EQ(pendingCell(0, Side::Output), "2");
    EXPECT_EQ(pendingCell(0), "9");
    ui.verifyDone();
}

// A terminal without a function (the type's code for none, here the first of
// the list, either logic with paired codes) is free: it takes the code without
// a question. The question names the function the terminal is to carry, a
// pending one before the one it holds; the outputs know no free function.
TEST_F(Assignment, AFreeTerminalIsAssignedWithoutAQuestion) {
    for (int step : {1, 2}) {
        SCOPED_TRACE(step == 2 ? "paired" : "unpaired");
        setCodes(step);
        v.InputNoFunction = 0;
        holdInputs({"0", QString::number(step - 1), "0", "3"});
        holdInputs({"0"}, Side::Output);
        ScriptedUi ui;
        EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(0, -1, 5 * step, 9), 0);
        EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(1, -1, 6 * step, 9), 1);
        EXPECT_EQ(pendingCell(0), QString::number(5 * step));
        EXPECT_EQ(pendingCell(1), QString::number(6 * step));
        // Pending for another function of the caller's: that one is named.
        buffers::setCell(Side::Input, 1, 2, QString::number(4 * step));
        ui.expectBox({"'T2' M57 'Fn4' M58\nM59 'Fn7' M60", false, {}, {}, {}, ui::MsgResult::Ok});
        EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(2, -1, 7 * step, 9), 2);
        // A function pending to be taken off leaves the terminal free.
        buffers::setCell(Side::Input, 1, 3, "0");
        EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(3, -1, 8 * step, 9), 3);
        ui.expectBox({"'O0' M57 'Out0' M58\nM59 'Out1' M60", false, {}, {}, {}, ui::MsgResult::Ok});
        EXPECT_EQ(TerminalAssignment(v).assignOutputTerminal(0, -1, step, 2), 0);
        ui.verifyDone();
    }
}

// What counts as no function is the type's own code, wherever its function
// stands in the list: a type whose first function is a real one asks before a
// terminal carrying it takes another, and the duplicate warning names it.
TEST_F(Assignment, NoFunctionIsTheTypesOwnCodeNotTheFirstOfTheList) {
    struct Case {
        const char* what;
        int step;
        int none;  // the type's code for no function
        QStringList held;
        int row;  // the terminal taking Fn5
        QString question;  // "" none
    } cases[] = {
        {"the first function is real", 1, 9, {"0"}, 0, "'T0' M57 'Fn0' M58\nM59 'Fn5' M60"},
        {"none is the last function", 1, 9, {"0", "9"}, 1, ""},
        {"its negative logic, paired", 2, 18, {"0", "19"}, 1, ""},
        {"the first function paired", 2, 18, {"1"}, 0, "'T0' M57 'Fn0' M58\nM59 'Fn5' M60"},
        {"the type names none", 1, 999, {"0"}, 0, "'T0' M57 'Fn0' M58\nM59 'Fn5' M60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCodes(c.step);
        v.InputNoFunction = c.none;
        holdInputs(c.held);
        ScriptedUi ui;
        if (!c.question.isEmpty()) ui.expectBox({c.question, false, {}, {}, {}, ui::MsgResult::Ok});
        EXPECT_EQ(TerminalAssignment(v).assignInputTerminal(c.row, -1, 5 * c.step, 9), c.row);
        EXPECT_EQ(pendingCell(c.row), QString::number(5 * c.step));
        ui.verifyDone();
    }
    // Two terminals on the first function: warned of, as of any function.
    setCodes(1);
    v.InputNoFunction = 9;
    holdInputs({"0", "0"});
    buffers::setCell(Side::Input, 1, 1, "0");
    SetDuplicateWarningOption([] { return true; });
    ScriptedUi ui;
    ui.expectBox({"M98Fn0M99", false, {}, {}, {}, ui::MsgResult::Ok});
    TerminalAssignment(v).warnDuplicateInputFunction(1);
    ui.verifyDone();
}

TEST_F(Assignment, DuplicateWarningOnlyWithTheOptionAndAPendingCode) {
    holdInputs({"0", "1", "2", "4", "5", "6", "4"});
    buffers::setCell(Side::Input, 1, 1, "4");
    ScriptedUi ui;
    TerminalAssignment(v).warnDuplicateInputFunction(1);  // option off: nothing

    bool option = true;
    SetDuplicateWarningOption([&] { return option; });
    // Two rows hold it: one box, naming the function that would sit twice.
    ui.expectBox({"M98Fn4M99", false, "M0", ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    TerminalAssignment(v).warnDuplicateInputFunction(1);
    ui.verifyDone();

    // The row that holds it itself does not count.
    buffers::setCell(Side::Input, 1, 2, "2");
    TerminalAssignment(v).warnDuplicateInputFunction(2);
    // Nothing pending: "-1", an empty cell (row 10 is empty) or the placeholder row.
    buffers::setCell(Side::Input, 1, 1, "");
    TerminalAssignment(v).warnDuplicateInputFunction(1);
    TerminalAssignment(v).warnDuplicateInputFunction(3);
    TerminalAssignment(v).warnDuplicateInputFunction(-1);

    holdInputs({"3", "8"}, Side::Output);
    buffers::setCell(Side::Output, 1, 1, "3");
    ui.expectBox({"M98Out3M99", false, {}, {}, {}, ui::MsgResult::Ok});
    TerminalAssignment(v).warnDuplicateOutputFunction(1);
    option = false;
    TerminalAssignment(v).warnDuplicateOutputFunction(1);
    ui.verifyDone();

    // Any number of terminals may carry no function: no warning names it.
    option = true;
    v.InputNoFunction = 0;
    holdInputs({"0", "1", "0"});
    buffers::setCell(Side::Input, 1, 1, "0");
    TerminalAssignment(v).warnDuplicateInputFunction(1);
    ui.verifyDone();
}

TEST_F(Assignment, PruningKeepsTheTerminalsThatCanTakeTheFunction) {
    // Rows 2 and 7 allow only functions 0 to 3; row 9 has no name.
    v.in[2].functions = v.in[7].functions = v.InputTBFunc.mid(0, 4);
    v.in[9].name = v.InputTBName[9] = "-";
    const QStringList kept = {"T0", "T1", "T3", "T4", "T5", "T6", "T8"};
    for (bool lastFirst : {true, false}) {
        SCOPED_TRACE(lastFirst);
        QComboBox combo;
        combo.addItems(v.InputTBName);
        const int n = combo.count();
        for (int i = 0; i < n; ++i) TerminalAssignment(v).pruneTerminalItem(&combo, lastFirst ? n - 1 - i : i, 5);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
        // In either order the items removed are those of the terminals that cannot take it.
        EXPECT_EQ(items, kept);
    }
    // A code beyond the list: every terminal goes, once each.
    QComboBox combo;
    combo.addItems(v.InputTBName.mid(0, 3));
    for (int i = 2; i >= 0; --i) TerminalAssignment(v).pruneTerminalItem(&combo, i, 50);
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(Assignment, TerminalButtonProtocolThroughTheBuffers) {
    FakePort port;
    const int numbers[] = {110, 111, 112, 113, 114, 116, 117, 118, 108};  // no 0115
    for (int n : numbers) port.add({QString("%1").arg(n, 4, 10, QChar('0')), 0, 255, 1, true, double(n % 100)});
    TerminalAssignment(v).loadCurrentInputCodes(port, true);
    const QStringList expected = {"10", "11", "12", "13", "14", "-1", "16", "17", "18", "8"};
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(buffers::cell(Side::Input, 0, r), expected[r]);
        EXPECT_EQ(pendingCell(r), "-1");
    }
    EXPECT_TRUE(port.reads.front().online);
    // A missing terminal does not end the searches.
    EXPECT_EQ(table::Parameters->FindInTbFuncRow(8), 9);

    // The buffers show the terminals' value: a choice is the pending cell.
    terminals::Terminals().choose(Side::Input, 2, 40);
    terminals::Terminals().choose(Side::Input, -1, 40);  // nothing for the placeholder
    EXPECT_EQ(pendingCell(2), "40");
    EXPECT_EQ(table::Parameters->InTBFuncBuff->cell(1, 2), "40");
    EXPECT_EQ(pendingCell(0), "-1");
    EXPECT_EQ(pendingCell(9), "-1");
}
