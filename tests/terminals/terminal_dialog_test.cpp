// The terminal setting dialog on the demo types against the simulated inverter.
// QV7: paired codes, ten inputs (VIA and VIB analog terminals on 0109), three
// outputs with OUT2 shared with the FM meter (fmsl(Out) 31), second output
// functions on 0137/0138, every time and analog parameter. QM3: four inputs, two
// outputs, no time rows, no 0200 and no RR/RX points.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "support/linked_forms.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"

using namespace terminals;
using namespace testing_ui;

namespace {

// Points: 0 = 0201 .. 3 = 0204, 4 = 0210 .., 8 = 0216 .. 11 = 0219.
constexpr int P201 = 0, P202 = 1, P216 = 8, P217 = 9, P218 = 10;

class TerminalDialog : public LinkedForms {
protected:
    explicit TerminalDialog(const char* type = "QV7", const char* cpu = "100", const char* capacity = "2-1A5",
                            const char* language = "English")
        : LinkedForms(FixtureChoice{type, cpu, capacity, true, language}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        ResetTerminalState();
        table::InputErrorFlag = false;
        table::SetDoneFlag = false;
    }
    void TearDown() override {
        if (dlg) dlg->hide();
        TbFuncSet = nullptr;
        dlg.reset();
        ResetTerminalState();
        LinkedForms::TearDown();
    }
    // The run's dialog on the loaded type.
    TTbFuncSet* make() {
        dlg = std::make_unique<TTbFuncSet>();
        TbFuncSet = dlg.get();
        return dlg.get();
    }
    // Shown as from the menu's page 1, the log cleared after the showing.
    TTbFuncSet* open(int page = 1) {
        if (!dlg) make();
        dlg->ShowOnPage(page);
        // As the menu shows it.
        dlg->setModal(true);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        inv.clearLog();
        return dlg.get();
    }
    // The numbers written, in order.
    QStringList writtenNumbers() const {
        QStringList out;
        for (const QString& w : writes()) out << w.mid(2, 4);
        return out;
    }
    static bool grey(QWidget* w) { return fontColour(w) == markColour(FontMark::BtnShadow); }
    // An output code no item names shows no function, as an input row does: Set
    // without a change keeps it, and the item the person then picks (the first,
    // which the row showed before) is the code written, not the unlisted one.
    void unlistedOutputCodes(qint64 unlisted) {
        int rows = 0;
        for (int i = 0; i < OutputRows; ++i) {
            const QString param = QString("%1").arg(130 + i, 4, 10, QLatin1Char('0'));
            if (!inv.has(param)) continue;
            SCOPED_TRACE(param.toStdString());
            const qint64 old = inv.value(param);
            inv.setValue(param, unlisted);
            ScriptedUi ui;
            TTbFuncSet* d = open();
            if (!d->OutFunc[i]->isEnabled()) {
                d->close();
                inv.setValue(param, old);
                continue;
            }
            ++rows;
            EXPECT_EQ(d->OutFunc[i]->currentIndex(), -1);
            EXPECT_EQ(d->OutFunc[i]->currentText(), "");
            QTest::mouseClick(d->BtnSet, Qt::LeftButton);
            ASSERT_FALSE(d->isVisible());
            EXPECT_EQ(inv.value(param), unlisted);

            d = open();
            d->PageControl1->setCurrentWidget(d->TabSheet2);
            // The FM row serving the meter asks before the terminal output takes it.
            if (grey(d->OutFunc[i])) ui.expectBox({store::Msg(94), true, {}, {}, {}, ui::MsgResult::Ok});
            d->OutFunc[i]->setFocus();
            QTest::keyClick(d->OutFunc[i], Qt::Key_Down);  // the first item
            ASSERT_EQ(d->OutFunc[i]->currentIndex(), 0);
            const QString chosen = d->OutFunc[i]->currentText();
            QTest::mouseClick(d->BtnSet, Qt::LeftButton);
            ASSERT_FALSE(d->isVisible());
            EXPECT_NE(inv.value(param), unlisted);
            d = open();
            EXPECT_EQ(d->OutFunc[i]->currentText(), chosen);
            d->close();
            ui.verifyDone();
            inv.setValue(param, old);
        }
        EXPECT_GT(rows, 0);
    }

    std::unique_ptr<TTbFuncSet> dlg;
};

class TerminalDialogReduced : public TerminalDialog {
protected:
    TerminalDialogReduced() : TerminalDialog("QM3", "200") {}
};

// QL2, the older type: four inputs F, R, S1, S2 (0110-0113) and one output OUT
// (0130) with unpaired codes, and the VI signal with its points 0201-0204.
struct Language {
    const char* name;
    const char* forward;    // code 2
    const char* speed2;     // code 6
    const char* freeRun;    // code 7
    const char* fault;      // output code 3
    const char* alarm;      // output code 4
};

class OlderTypeTerminals : public TerminalDialog, public ::testing::WithParamInterface<Language> {
protected:
    OlderTypeTerminals() : TerminalDialog("QL2", "090", "2-A75", GetParam().name) {}
    static QString u(const char* s) { return QString::fromUtf8(s); }
};

}  // namespace

TEST_F(TerminalDialog, RowsShowPairedCodesAndNoFunctionForAnUnlistedOutputCode) {
    connectSim();
    inv.setValue("0110", 5);   // code 4 (forward run), negative logic
    inv.setValue("0111", 8);   // code 8, positive
    inv.setValue("0130", 200); // no output function has it
    inv.setValue("0131", 4);
    ScriptedUi ui;
    TTbFuncSet* d = open();
    EXPECT_EQ(d->InFunc[0]->currentText(), "Forward run");
    EXPECT_EQ(d->InLogic[0]->itemIndex(), 1);
    EXPECT_EQ(d->InFunc[1]->currentText(), "Jog run");
    EXPECT_EQ(d->InLogic[1]->itemIndex(), 0);
    // Not in the list: no function shown, as on an input row.
    EXPECT_EQ(d->OutFunc[0]->currentIndex(), -1);
    EXPECT_EQ(d->OutFunc[1]->currentText(), "Run");
    EXPECT_EQ(d->PageControl1->currentWidget(), d->TabSheet1);
    EXPECT_EQ(d->windowTitle(), "Terminal setting");
    EXPECT_FALSE(d->PageControl1->isTabVisible(d->PageControl1->indexOf(d->TabSheet5)));
    // Analog terminals in analog use (0109 = 0): their rows are grey and take no logic.
    EXPECT_EQ(d->InLabel[8]->text(), "VIA");
    EXPECT_TRUE(grey(d->InFunc[8]));
    EXPECT_FALSE(d->InLogic[8]->isEnabled());
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(TerminalDialog, AnUnlistedOutputCodeIsKeptUntilAnItemIsChosen) {
    connectSim();
    unlistedOutputCodes(200);
}

TEST_F(TerminalDialogReduced, AnUnlistedOutputCodeIsKeptUntilAnItemIsChosen) {
    connectSim();
    unlistedOutputCodes(50);
}

TEST_F(TerminalDialog, SecondOutputFunctionsGiveOneBox) {
    connectSim();
    struct Case {
        int first, second;
        QStringList lines;
    } cases[] = {{255, 255, {}},
                 {255, 4, {"OUT2 : Run"}},
                 {2, 6, {"OUT1 : Speed reach", "OUT2 : Fault"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join("|").toStdString());
        inv.setValue("0137", c.first);
        inv.setValue("0138", c.second);
        ScriptedUi ui;
        if (!c.lines.isEmpty())
            ui.expectBox(store::Msg(95) + "\n\n" + c.lines.join("\n"), ui::MsgIcon::Warning);
        open();
        ui.verifyDone();
        dlg->reject();
    }
}

TEST_F(TerminalDialog, GreyFmRowAsksOnEachChoiceAndSetWritesTheMeterOnlyAfterOk) {
    connectSim();
    inv.setValue("0005", 0);
    ScriptedUi ui;
    TTbFuncSet* d = open(2);
    QComboBox* fm = d->OutFunc[1];
    EXPECT_EQ(d->OutLabel[1]->text(), "OUT2");
    ASSERT_TRUE(grey(fm));
    const QString question = store::Msg(94) + "\n" + store::Msg(96) + " -> " + store::Msg(97);
    ui.expectBox({question, false, store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel,
                  ui::MsgResult::Cancel});
    fm->setCurrentIndex(5);
    ui.verifyDone();
    EXPECT_TRUE(grey(fm));
    EXPECT_EQ(ui.boxes().size(), 1u);

    // Set with the row grey: its function is written, 0005 is not.
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0131=10"));
    EXPECT_FALSE(writtenNumbers().contains("0005"));

    // OK gives the terminal its output function: Set writes 0005 := 31 at once,
    // before the row codes.
    open(2);
    ui.expectBox({question, false, {}, {}, {}, ui::MsgResult::Ok});
    fm->setCurrentIndex(2);
    ui.verifyDone();
    EXPECT_FALSE(grey(fm));
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    const QStringList order = writtenNumbers();
    ASSERT_TRUE(order.contains("0005"));
    EXPECT_TRUE(writes().contains("W 0005=31"));
    EXPECT_LT(order.indexOf("0005"), order.indexOf("0130"));
}

TEST_F(TerminalDialog, SetWritesInTheSpecifiedOrder) {
    connectSim();
    inv.setValue("0004", 1);   // signal 1: VI
    inv.setValue("0207", 2);   // signal 2: II
    inv.setValue("0110", 5);
    inv.setValue("0201", 50);
    inv.setValue("0204", 6000);
    ScriptedUi ui;
    TTbFuncSet* d = open();
    EXPECT_EQ(d->FreqSig1->currentIndex(), 0);
    EXPECT_EQ(d->FreqSig2->currentIndex(), 1);
    EXPECT_EQ(d->Points[0][P201].disp->text(), "5.0");
    EXPECT_EQ(d->Points[1][P201].disp->text(), "10.0");
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());

    // Both signals name VIA, in analog use: its mode for each, then the rows.
    const QStringList expected = {"0109", "0109", "0110", "0111", "0112", "0113", "0114", "0115", "0116", "0117",
                                  "0118", "0108", "0130", "0131", "0132", "0140", "0141", "0142", "0143", "0144",
                                  "0150", "0151", "0152", "0160", "0161", "0162", "0201", "0202", "0203", "0204",
                                  "0201", "0202", "0203", "0204"};
    EXPECT_EQ(writtenNumbers(), expected);
    const QStringList w = writes();
    EXPECT_EQ(w[2], "W 0110=5");
    // 5.0 V × 10 and 10.0 mA × 5 both give 50 %.
    EXPECT_EQ(w[26], "W 0201=50");
    EXPECT_EQ(w[30], "W 0201=50");
    EXPECT_EQ(w[33], "W 0204=6000");
    EXPECT_TRUE(table::SetDoneFlag);
}

TEST_F(TerminalDialog, SetWritesNoModeForRxAndPairsLogicWithTheCode) {
    connectSim();
    inv.setValue("0004", 4);  // RX
    inv.setValue("0207", 3);  // RR
    inv.setValue("0216", -100);
    inv.setValue("0219", 6000);
    ScriptedUi ui;
    TTbFuncSet* d = open();
    ASSERT_EQ(d->FreqSig1->currentIndex(), 3);
    ASSERT_EQ(d->FreqSig2->currentIndex(), 2);
    EXPECT_EQ(d->Points[0][P216].disp->text(), "-10.0");
    EXPECT_EQ(d->Points[0][P216].ud->position(), 0);
    d->InFunc[2]->setCurrentIndex(2);  // code 4
    d->InLogic[2]->setItemIndex(1);
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    const QStringList order = writtenNumbers();
    // RR names VIB: its mode once; RX none.
    EXPECT_EQ(order.count("0109"), 1);
    EXPECT_TRUE(writes().contains("W 0112=5"));
    EXPECT_EQ(order.mid(order.size() - 8),
              QStringList({"0216", "0217", "0218", "0219", "0210", "0211", "0212", "0213"}));
    // -1.0 V as signed 16 bits on the wire.
    EXPECT_TRUE(writes().contains("W 0216=65436"));
}

TEST_F(TerminalDialog, ARejectedEntryWritesNothing) {
    connectSim();
    ScriptedUi ui;
    TTbFuncSet* d = open(3);
    struct Case {
        QLineEdit* edit;
        const char* text;
        int message;
        ui::MsgIcon icon;
    } cases[] = {{d->RespEdit[4], "999", 4, ui::MsgIcon::Warning},
                 {d->HoldEdit[1], "abc", 10, ui::MsgIcon::Error},
                 {d->Points[0][P202].disp, "70000", 4, ui::MsgIcon::Warning}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString old = c.edit->text();
        c.edit->setText(c.text);
        inv.clearLog();
        ui.expectBox(store::Msg(c.message), c.icon);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ui.verifyDone();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
        EXPECT_EQ(QApplication::focusWidget(), c.edit);
        c.edit->setText(old);
    }
    // Cancel after a rejected entry closes at once.
    d->RespEdit[4]->setText("999");
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(TerminalDialog, ARejectedTimeLeftForAnotherPageBringsItsPageBack) {
    connectSim();
    ScriptedUi ui;
    TTbFuncSet* d = open(3);
    QLineEdit* edit = d->RespEdit[4];
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->setText("999");
    ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
    d->PageControl1->setCurrentWidget(d->TabSheet1);
    ui.verifyDone();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->PageControl1->currentWidget() == d->TabSheet3; }, 2000));
    EXPECT_EQ(d->PageControl1->currentWidget(), d->TabSheet3);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), "999");
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(TerminalDialog, TerminalButtonTakesPendingCodesAndKeepsTheModesSignals) {
    connectSim();
    inv.setValue("0004", 3);  // RR
    inv.setValue("0111", 10);  // Reset
    make();
    // An opener's visit: row 3 chosen (code 8, negative logic), the others not yet known.
    terminals::Terminals().beginVisit();
    buffers::setCell(Side::Input, 1, 3, "9");
    table::SetDoneFlag = true;                  // the opener's state
    table::InputErrorFlag = true;
    ScriptedUi ui;
    QWidget opener;
    ShowTerminalsBeside(&opener);
    TTbFuncSet* d = dlg.get();
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    // A terminal the value does not know yet: what the inverter holds now.
    EXPECT_EQ(d->InFunc[1]->currentText(), "Reset");
    EXPECT_FALSE(terminals::Terminals().chosen(Side::Input, 1));
    EXPECT_EQ(d->InFunc[3]->currentText(), "Jog run");
    EXPECT_EQ(d->InLogic[3]->itemIndex(), 1);
    // No Adjustment asked for a signal: the modes' signal stays.
    EXPECT_EQ(d->FreqSig1->currentIndex(), 2);
    d->reject();
    EXPECT_TRUE(table::SetDoneFlag);
    EXPECT_TRUE(table::InputErrorFlag);

    // An Adjustment button names the signal to edit, once.
    ShowAnalogAdjustment(7, nullptr);
    EXPECT_EQ(d->PageControl1->currentWidget(), d->TabSheet4);
    EXPECT_EQ(d->FreqSig2->currentIndex(), 2);
    EXPECT_EQ(d->ActiveSignal, 1);
    d->reject();
    ShowTerminalsBeside(&opener);
    EXPECT_EQ(d->ActiveSignal, 0);
    EXPECT_EQ(d->FreqSig1->currentIndex(), 2);
    d->reject();
}

TEST_F(TerminalDialog, PointEditsKeepTheTwinGroupInStep) {
    connectSim();
    inv.setValue("0004", 1);  // VI
    inv.setValue("0207", 2);  // II
    ScriptedUi ui;
    TTbFuncSet* d = open(4);
    QLineEdit* vi = d->Points[0][P201].disp;
    vi->setFocus();
    vi->setText("5.0");
    QTest::keyClick(vi, Qt::Key_Return);
    EXPECT_EQ(d->Points[0][P201].ud->position(), 50);
    EXPECT_EQ(d->Points[1][P201].ud->position(), 50);
    EXPECT_EQ(d->Points[1][P201].disp->text(), "10.0");

    // RX edits: limits at positions 0 and 200, and values truncated before the
    // offset so that +30.5 and -30.5 lie symmetric.
    struct Case {
        int point;
        const char* typed;
        int position;
        const char* shown;
    } cases[] = {{P216, "-10.0", 0, "-10.0"},
                 {P218, "10.0", 200, "10.0"},
                 {P217, "-30.5", 470, "-30.0"},
                 {P217, "30.5", 530, "30.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* e = d->Points[1][c.point].disp;  // hidden: the twin follows anyway
        e->setText(c.typed);
        EXPECT_TRUE(d->PointExit(1, c.point));
        EXPECT_EQ(d->Points[1][c.point].ud->position(), c.position);
        EXPECT_EQ(d->Points[1][c.point].disp->text(), c.shown);
        EXPECT_EQ(d->Points[0][c.point].ud->position(), c.position);
        EXPECT_EQ(d->Points[0][c.point].disp->text(), c.shown);
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// A point frequency takes its own limits, up to the maximum frequency itself:
// with the maximum 50.55 Hz (the points show one decimal) point 2 typed as
// 50.55 is taken whole, shown so and written; past it, however little,
// refused at once with message 4. Typed key by key, left by Tab, then Set; the inverter takes each
// value written (a refused write would raise a box the script does not expect).
TEST_F(TerminalDialog, APointFrequencyTakesTheMaximumItselfAsWritten) {
    connectSim();
    inv.setValue("0004", 1);  // VI
    inv.setValue("0207", 2);  // II
    inv.setValue("0011", 5055);
    inv.setValue("0204", 5000);
    constexpr int P204 = 3;
    const struct {
        const char* typed;
        bool comma;
        const char* shown;  // nullptr: refused
        int written;
    } cases[] = {{"50.55", false, "50.55", 5055}, {"50.554", false, nullptr, 0},     {"50.56", false, nullptr, 0},
                 {"50.6", false, nullptr, 0},     {"50.5", false, "50.5", 5050},     {"50,55", true, "50,55", 5055},
                 {"0", false, "0.0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        store::DecimalComma = c.comma;
        TTbFuncSet* d = open(4);
        QLineEdit* point2 = d->Points[0][P204].disp;
        EXPECT_EQ(point2->text(), c.comma ? "50,0" : "50.0");
        ScriptedUi ui;
        if (!c.shown) ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        typeKeysAndLeave(point2, c.typed);
        ui.verifyDone();
        if (!c.shown) {
            EXPECT_EQ(point2->text(), c.typed);
            EXPECT_EQ(QApplication::focusWidget(), point2);
            d->reject();
            continue;
        }
        EXPECT_EQ(point2->text(), c.shown);
        EXPECT_EQ(d->Points[1][P204].disp->text(), c.shown);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ui.verifyDone();
        ASSERT_FALSE(d->isVisible());
        EXPECT_TRUE(writes().contains(QString("W 0204=%1").arg(c.written))) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0204"), c.written);
        inv.setValue("0204", 5000);
    }
    store::DecimalComma = false;
}

// Points nobody touched are checked as held, not as their one decimal shows
// them: point 2 held at the maximum 50.55 Hz (shown 50.6) passes and is
// written back as read. Once the maximum is lowered elsewhere under it, Set
// keeps the dialog open with message 4 and writes nothing, rather than a value
// the inverter refuses; brought under the new maximum, it is written.
TEST_F(TerminalDialog, UntouchedPointsAreCheckedAsHeldAgainstTheMaximumAsItStands) {
    connectSim();
    inv.setValue("0004", 1);  // VI
    inv.setValue("0011", 5055);
    inv.setValue("0204", 5055);
    inv.setValue("0213", 3000);  // the other group's point 2, under either maximum
    constexpr int P204 = 3;
    {
        ScriptedUi ui;
        TTbFuncSet* d = open(4);
        EXPECT_EQ(d->Points[0][P204].disp->text(), "50.6");
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ui.verifyDone();
        ASSERT_FALSE(d->isVisible());
        EXPECT_EQ(inv.value("0204"), 5055);
        for (const sim::LoggedRequest& r : inv.log()) EXPECT_FALSE(r.refused) << r.comNo.toStdString();
    }
    TTbFuncSet* d = open(4);
    // The table writes a lower maximum while the dialog is up.
    table::Io().Write(true, store::FindParaIndex("0011"), "W", 4000);
    ASSERT_EQ(inv.value("0011"), 4000);
    inv.clearLog();
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ui.verifyDone();
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), d->Points[0][P204].disp);
    ScriptedUi ui;
    typeKeysAndLeave(d->Points[0][P204].disp, "40");
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ui.verifyDone();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(inv.value("0204"), 4000);
    for (const sim::LoggedRequest& r : inv.log()) EXPECT_FALSE(r.refused) << r.comNo.toStdString();
}

TEST_F(TerminalDialog, EqualInputPointsShowNoBox) {
    connectSim();
    inv.setValue("0004", 1);
    ScriptedUi ui;
    TTbFuncSet* d = open(4);
    d->Points[0][P201].disp->setText("5.0");
    d->Points[0][P201 + 2].disp->setText("5.0");
    EXPECT_TRUE(d->PointExit(0, P201));
    EXPECT_TRUE(d->PointExit(0, P201 + 2));
    EXPECT_FALSE(d->Chart().hasLine);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(TerminalDialogReduced, PaddedRowsAbsentTimesAndNoSecondarySignal) {
    connectSim();
    inv.setValue("0112", 40);  // no function has this code
    inv.setValue("0113", 7);
    ScriptedUi ui;
    TTbFuncSet* d = open();
    EXPECT_EQ(d->InFunc[2]->currentIndex(), -1);
    EXPECT_EQ(d->InFunc[3]->currentText(), "Preset speed 2");
    for (int r = 4; r < 10; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(d->InFunc[r]->count(), 1);
        EXPECT_EQ(d->InFunc[r]->itemText(0), store::MsgNoMatch);
        EXPECT_FALSE(d->InFunc[r]->isEnabled());
    }
    EXPECT_FALSE(d->RespEdit[2]->isEnabled());
    EXPECT_FALSE(d->DlyEdit[0]->isEnabled());
    // No 0200: the secondary group is disabled throughout.
    EXPECT_FALSE(d->FreqSig2->isEnabled());
    EXPECT_FALSE(d->Points[1][P201].disp->isEnabled());
    EXPECT_TRUE(d->Points[0][P201].disp->isEnabled());
    // The preselected II is missing on this type: its only signal is shown.
    EXPECT_EQ(d->FreqSig1->currentIndex(), 0);
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    const QStringList order = writtenNumbers();
    // A row without a selected function keeps its value.
    EXPECT_EQ(order, QStringList({"0110", "0111", "0113", "0130", "0131", "0201", "0202", "0203", "0204"}))
        << order.join(",").toStdString();
}

TEST_F(TerminalDialog, ARefusedModeChangeBringsThePreviousSignalBack) {
    connectSim();
    inv.setValue("0109", 3);  // both analog terminals are sink contacts
    inv.setValue("0004", 2);  // II
    ScriptedUi ui;
    TTbFuncSet* d = open(4);
    ASSERT_EQ(d->FreqSig1->currentIndex(), 1);
    EXPECT_EQ(d->findChild<QLabel*>("Label28")->text(), "(mA)-");
    const QString state = AnalogInputState();

    // RR names VIB: made analog, it would force VIA too; the person refuses.
    ui.expectBox({store::Msg(94), true, {}, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel, ui::MsgResult::Cancel});
    d->FreqSig1->setCurrentIndex(2);
    ui.verifyDone();
    EXPECT_EQ(d->FreqSig1->currentIndex(), 1);
    EXPECT_EQ(d->findChild<QLabel*>("Label28")->text(), "(mA)-");
    EXPECT_FALSE(d->Points[0][P201].disp->isHidden());
    EXPECT_TRUE(d->Points[0][4].disp->isHidden());
    EXPECT_EQ(AnalogInputState(), state);
    EXPECT_EQ(d->VIBRadioGroup->itemIndex(), 1);

    // Agreed, the signal changes and its terminal becomes an analog input.
    ui.expectBox({store::Msg(94), true, {}, {}, {}, ui::MsgResult::Ok});
    d->FreqSig1->setCurrentIndex(2);
    ui.verifyDone();
    EXPECT_EQ(d->FreqSig1->currentIndex(), 2);
    EXPECT_EQ(d->findChild<QLabel*>("Label28")->text(), "(V)-");
    EXPECT_FALSE(d->Points[0][4].disp->isHidden());
    EXPECT_EQ(d->Label42->text(), d->FreqSig1->currentText());
    EXPECT_EQ(d->VIBRadioGroup->itemIndex(), 3);
    EXPECT_TRUE(grey(d->InFunc[9]));
    // Both analog now, as the relations made them: the value's choice.
    EXPECT_EQ(AnalogInputState(), "0-0-");
}

TEST_F(TerminalDialog, ARefusedLogicClickOnAnAnalogTerminalIsUndone) {
    connectSim();
    inv.setValue("0109", 3);  // both analog terminals are sink contacts
    ScriptedUi ui;
    TTbFuncSet* d = open();
    ui::RadioGroup* logic = d->InLogic[8];  // VIA
    ASSERT_TRUE(logic->isEnabled());
    ASSERT_EQ(logic->itemIndex(), 0);
    EXPECT_FALSE(grey(d->InFunc[8]));
    const QString state = AnalogInputState();
    ui.expectBox({store::Msg(94), true, {}, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel, ui::MsgResult::Cancel});
    logic->setItemIndex(1);
    ui.verifyDone();
    EXPECT_EQ(logic->itemIndex(), 0);
    EXPECT_EQ(d->VIARadioGroup->itemIndex(), 1);
    EXPECT_EQ(AnalogInputState(), state);
    EXPECT_TRUE(d->EventsArmed);

    // Agreed: the logic stays and Set gives VIA its contact mode with it.
    ui.expectBox({store::Msg(94), true, {}, {}, {}, ui::MsgResult::Ok});
    logic->setItemIndex(1);
    ui.verifyDone();
    EXPECT_EQ(logic->itemIndex(), 1);
    EXPECT_EQ(AnalogInputState().mid(0, 2), "11");
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writtenNumbers().contains("0109"));
    EXPECT_TRUE(writes().contains(QString("W 0118=%1").arg(inv.value("0118"))));
}

TEST_F(TerminalDialog, AChangedSignalKeepsThePointsNobodyTouched) {
    connectSim();
    inv.setValue("0004", 1);  // VI
    inv.setValue("0207", 3);  // RR
    // Hundredths of a hertz on points nobody will touch.
    QMap<QString, qint64> seeded = {{"0217", -1235}, {"0219", 5115}, {"0211", 215}, {"0213", 5885},
                                          {"0202", 1234}, {"0201", 12}};
    for (auto it = seeded.begin(); it != seeded.end(); ++it) inv.setValue(it.key(), it.value());
    ScriptedUi ui;
    TTbFuncSet* d = open(4);
    QStringList shown[2];
    for (int g = 0; g < 2; ++g)
        for (int p = 0; p < 12; ++p) shown[g] << d->Points[g][p].disp->text();
    ASSERT_EQ(shown[1][5], "2.2");  // RR point 1 frequency in the secondary group
    // One point the person types: it keeps what was typed too.
    QLineEdit* typed = d->Points[1][P201 + 7].disp;  // RR point 2 frequency
    typed->setFocus();
    typed->selectAll();
    QTest::keyClicks(typed, "33.3");
    QTest::keyClick(typed, Qt::Key_Tab);
    shown[0][P201 + 7] = shown[1][P201 + 7] = "33.3";
    seeded["0213"] = 3330;

    // The person chooses RX for the primary signal with the keyboard, and nothing else.
    d->FreqSig1->setFocus();
    QTest::keyClick(d->FreqSig1, Qt::Key_End);
    ASSERT_EQ(d->FreqSig1->currentIndex(), 3);
    ASSERT_FALSE(d->Points[0][P217].disp->isHidden());
    for (int g = 0; g < 2; ++g)
        for (int p = 0; p < 12; ++p) {
            SCOPED_TRACE(QString("group %1 point %2").arg(g).arg(p).toStdString());
            if (p == P201) continue;  // hidden in the primary group, VI in neither now
            EXPECT_EQ(d->Points[g][p].disp->text(), shown[g][p]);
        }
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());
    for (auto it = seeded.begin(); it != seeded.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(inv.value(it.key()), it.value());
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(TerminalDialog, AStoredPointBeyondTheRangeIsClampedWhenItsSignalIsChosen) {
    connectSim();
    inv.setValue("0004", 1);  // VI
    inv.setValue("0207", 1);  // VI
    inv.setValue("0011", 6000);
    inv.setValue("0219", -7000);  // beyond -60 Hz
    inv.setValue("0217", 1250);
    ScriptedUi ui;
    TTbFuncSet* d = open(4);
    EXPECT_EQ(d->Points[0][P217 + 2].disp->text(), "-70.0");
    EXPECT_EQ(d->Points[0][P217 + 2].ud->position(), 440);

    d->FreqSig2->setFocus();
    QTest::keyClick(d->FreqSig2, Qt::Key_End);
    ASSERT_EQ(d->FreqSig2->currentIndex(), 3);
    // The chosen signal's range holds it: shown at its end in both groups.
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(d->Points[g][P217 + 2].disp->text(), "-60.0");
        EXPECT_EQ(d->Points[g][P217].disp->text(), "12.5");
    }
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());
    EXPECT_EQ(inv.value("0219"), -6000);
    EXPECT_EQ(inv.value("0217"), 1250);
}

// RX point 1 frequency (F217) is 4 bytes wide with a negative low limit: on
// MODBUS-RTU it travels as one signed register, read at the showing and written
// by Set.
TEST_F(TerminalDialog, ANegativeRxPointFrequencyTravelsAsASignedRegisterOnModbus) {
    protocol = qlink::Protocol::Modbus;
    connectSim();
    inv.setValue("0004", 4);  // RX
    inv.setValue("0217", -1235);
    ScriptedUi ui;
    TTbFuncSet* d = open(4);
    QLineEdit* f217 = d->Points[0][P217].disp;
    EXPECT_EQ(f217->text(), "-12.4");
    EXPECT_EQ(d->Points[0][P217].ud->position(), 500 - 12);
    f217->setFocus();
    f217->setText("-20.0");
    QTest::keyClick(f217, Qt::Key_Return);
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(ui.boxes().empty());
    // The register's 16 bits on the wire, two's complement.
    EXPECT_TRUE(writes().contains("W 0217=63536")) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value("0217"), -2000);
    EXPECT_EQ(store::ValueCell(store::UP_Value, store::FindParaIndex("0217")), "-2000");
}

TEST_P(OlderTypeTerminals, ShowsItsTerminalsAndSetWritesTheChosenFunctions) {
    connectSim();
    // The shipment: F forward, R reverse, S1 and S2 preset speeds 1 and 2, OUT fault.
    for (const char* p : {"0110", "0111", "0112", "0113", "0130", "0201", "0204"}) ASSERT_TRUE(inv.has(p)) << p;
    ASSERT_EQ(inv.value("0113"), 6);
    ASSERT_EQ(inv.value("0130"), 3);
    TTbFuncSet* d = open();

    const QStringList names = {"F", "R", "S1", "S2"};
    for (int k = 0; k < InputRows; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d->InFunc[k]->isEnabled(), k < 4);
        if (k < 4) {
            EXPECT_EQ(d->InLabel[k]->text(), names[k]);
            EXPECT_EQ(d->InFunc[k]->count(), 9);
        }
        // Unpaired codes: no logic to choose.
        EXPECT_FALSE(d->InLogic[k]->isEnabled());
    }
    EXPECT_EQ(d->InFunc[0]->currentText(), u(GetParam().forward));
    EXPECT_EQ(d->InFunc[3]->currentText(), u(GetParam().speed2));
    EXPECT_EQ(d->OutLabel[0]->text(), "OUT");
    EXPECT_TRUE(d->OutFunc[0]->isEnabled());
    EXPECT_EQ(d->OutFunc[0]->count(), 7);
    EXPECT_EQ(d->OutFunc[0]->currentText(), u(GetParam().fault));
    for (int k = 1; k < OutputRows; ++k) EXPECT_FALSE(d->OutFunc[k]->isEnabled()) << k;

    // The analog page shows the VI signal the type has, with its points.
    d->PageControl1->setCurrentWidget(d->TabSheet4);
    EXPECT_EQ(d->FreqSig1->currentText(), "VI (0-10 V)");
    EXPECT_TRUE(d->Points[0][0].disp->isEnabled());
    EXPECT_EQ(d->Points[0][3].disp->text(), "60.0");

    // S2 to free run, OUT to alarm, by the keyboard.
    d->PageControl1->setCurrentWidget(d->TabSheet1);
    d->InFunc[3]->setFocus();
    QTest::keyClick(d->InFunc[3], Qt::Key_Down);
    ASSERT_EQ(d->InFunc[3]->currentText(), u(GetParam().freeRun));
    d->PageControl1->setCurrentWidget(d->TabSheet2);
    d->OutFunc[0]->setFocus();
    QTest::keyClick(d->OutFunc[0], Qt::Key_Down);
    ASSERT_EQ(d->OutFunc[0]->currentText(), u(GetParam().alarm));
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0113=7")) << writes().join(", ").toStdString();
    EXPECT_TRUE(writes().contains("W 0130=4")) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value("0110"), 2);

    d = open();
    EXPECT_EQ(d->InFunc[3]->currentText(), u(GetParam().freeRun));
    EXPECT_EQ(d->OutFunc[0]->currentText(), u(GetParam().alarm));
    d->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, OlderTypeTerminals,
                         ::testing::Values(Language{"English", "Forward run", "Preset speed 2", "Free run", "Fault",
                                                    "Alarm"},
                                           Language{"German", "Vorwärtslauf", "Festdrehzahl 2", "Freilauf",
                                                    "Störung", "Warnung"}),
                         [](const ::testing::TestParamInfo<Language>& i) { return std::string(i.param.name); });
