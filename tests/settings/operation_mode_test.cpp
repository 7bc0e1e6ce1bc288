// The operation and frequency command mode dialog on the demo types against the
// simulated inverter. QV7: paired codes (forward run 4, reverse run 6, frequency
// mode switch 32 on 0200 = 1), panel 0004 = 0, volume 5, signals VI 1, II 2, RR 3,
// RX 4; VIA is the I-type analog terminal on 0109. QM3: no forward/reverse keys,
// no 0105, 0200, 0207, 0208.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <map>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "settings/standard/operation_mode_setting.h"
#include "support/demo_types.h"
#include "support/linked_forms.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/up_down.h"

using namespace settings;
using namespace testing_ui;
using terminals::Side;

namespace {

// Input terminal rows of QV7: F, R, RES, S1 .. S5, VIA, VIB.
constexpr int RowVIA = 8;

class OperationMode : public LinkedForms {
protected:
    explicit OperationMode(const char* type = "QV7", const char* cpu = "100", const char* capacity = "2-1A5")
        : LinkedForms(FixtureChoice{type, cpu, capacity, true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        ResetWizardState();
        InvSetPage = 1;
        table::InputErrorFlag = false;
        table::SetDoneFlag = false;
        SetWizardChoiceReceiver([this](int item) { choices << item; });
    }
    void TearDown() override {
        if (dlg) dlg->hide();
        if (tb) tb->hide();
        StdInvSet = nullptr;
        terminals::TbFuncSet = nullptr;
        dlg.reset();
        tb.reset();
        SetWizardChoiceReceiver({});
        ResetWizardState();
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    // The run's terminal dialog and this dialog on the loaded type.
    void make() {
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
        dlg = std::make_unique<TStdInvSet>();
        StdInvSet = dlg.get();
    }
    // Shown as its launcher shows it; the log cleared after the showing.
    TStdInvSet* open(int page = 1) {
        if (!dlg) make();
        InvSetPage = page;
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        inv.clearLog();
        return dlg.get();
    }
    // The type data without a parameter, loaded again (before the simulator starts).
    void dropParameter(const QString& comNo) {
        QFile file(work.file("dat/QV7(100)/QV7(Eng).inv"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray data = file.readAll();
        file.close();
        ASSERT_TRUE(data.contains("\r\n" + comNo.toUtf8() + ","));
        work.write("dat/QV7(100)/QV7(Eng).inv", data.replace("\r\n" + comNo.toUtf8() + ",", "\r\n0996,"));
        ASSERT_TRUE(loadType(work, "QV7", "100", "2-1A5"));
    }
    // A click on a button, with its page shown first.
    void click(QAbstractButton* b) {
        for (QWidget* w = b; w && dlg; w = w->parentWidget())
            if (dlg->PageControl1->indexOf(w) >= 0) dlg->PageControl1->setCurrentWidget(w);
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        b->click();
    }
    // Forward run on F, reverse run on R, reset on RES.
    void plainTerminals() {
        inv.setValue("0110", 4);
        inv.setValue("0111", 6);
        inv.setValue("0112", 10);
    }
    // The reassignment question, answered.
    static ExpectedBox question(ui::MsgResult answer) {
        return {store::Msg(59), true, store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel, answer};
    }
    QStringList writtenNumbers() const {
        QStringList out;
        for (const QString& w : writes()) out << w.mid(2, 4);
        return out;
    }

    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<TStdInvSet> dlg;
    QList<int> choices;
};

class OperationModeReduced : public OperationMode {
protected:
    OperationModeReduced() : OperationMode("QM3", "200") {}
};

}  // namespace

// ---- showing

TEST_F(OperationMode, ShowsTheInvertersChoicesAndTerminals) {
    connectSim();
    plainTerminals();
    inv.setValue("0003", 0);     // terminal block
    inv.setValue("0105", 1);
    inv.setValue("0311", 2);
    inv.setValue("0111", 7);     // R: reverse run, negative logic
    inv.setValue("0113", 32);    // S1: frequency mode switch
    inv.setValue("0004", 3);     // RR
    inv.setValue("0200", 1);     // switched by a terminal
    inv.setValue("0207", 2);     // II
    ScriptedUi ui;
    TStdInvSet* d = open();
    EXPECT_EQ(d->windowTitle(), "Operation and frequency command");
    EXPECT_TRUE(d->RadioButton8->isChecked());
    EXPECT_TRUE(d->ComboBox6->isEnabled());
    EXPECT_FALSE(d->RadioButton3->isEnabled());
    EXPECT_TRUE(d->RadioButton6->isChecked());
    EXPECT_TRUE(d->RadioButton24->isChecked());
    EXPECT_EQ(d->ComboBox6->currentText(), "F");
    EXPECT_EQ(d->Fud->position(), 4);
    EXPECT_EQ(d->ComboBox5->currentText(), "R");
    EXPECT_EQ(d->Rud->position(), 7);
    EXPECT_TRUE(d->RadioButton9->isChecked());
    EXPECT_TRUE(d->RadioButton2->isChecked());
    EXPECT_EQ(d->ComboBox4->currentText(), "S1");
    EXPECT_TRUE(d->ComboBox4->isEnabled());
    EXPECT_FALSE(d->f208Disp->isEnabled());
    EXPECT_TRUE(d->RadioButton16->isChecked());
    EXPECT_TRUE(d->RadioButton19->isChecked());
    EXPECT_EQ(d->ComboBox3->itemText(0), d->RadioButton16->text());
    // The functions found are pending for their terminals.
    EXPECT_EQ(shownCode(Side::Input, 0), "4");
    EXPECT_EQ(shownCode(Side::Input, 3), "32");
    EXPECT_TRUE(d->BtnSet->isVisible());
    EXPECT_FALSE(d->BtnNext->isVisible());
    EXPECT_TRUE(d->BtnTBSet->isVisible());
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(OperationModeReduced, TypeWithoutRunFunctionsDisablesTheirCombos) {
    connectSim();
    inv.setValue("0003", 0);
    ScriptedUi ui;
    TStdInvSet* d = open();
    EXPECT_EQ(d->FRun->code(), 999);
    EXPECT_EQ(d->RRun->code(), 999);
    EXPECT_TRUE(d->RadioButton8->isChecked());
    EXPECT_FALSE(d->ComboBox6->isEnabled());
    EXPECT_FALSE(d->ComboBox5->isEnabled());
    EXPECT_FALSE(d->Label6->isEnabled());
    // No 0105, no 0200: no priority, no second command; its switching value is absent.
    EXPECT_FALSE(d->RadioButton5->isEnabled());
    EXPECT_FALSE(d->RadioButton9->isEnabled());
    EXPECT_EQ(d->F200Value, 999);
    // Set on terminal operation writes no terminal.
    click(d->BtnSet);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writtenNumbers(), QStringList({"0003", "0311", "0004"}));
}

// Jog on RES, as the jogging dialog puts it there, is no forward run: the
// forward search finds F, and Set writes no terminal.
TEST_F(OperationMode, AJogTerminalIsNoForwardRunTerminal) {
    connectSim();
    plainTerminals();
    inv.setValue("0003", 0);
    inv.setValue("0112", 8);
    TStdInvSet* d = open();
    EXPECT_EQ(d->ComboBox6->currentText(), "F");
    EXPECT_EQ(d->ComboBox5->currentText(), "R");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(inv.value("0110"), 4);
    EXPECT_EQ(inv.value("0112"), 8);
}

TEST_F(OperationMode, WithoutSecondModeTheFirstSignalComesFromThePriority) {
    dropParameter("0207");
    connectSim();
    inv.setValue("0200", 2);  // II
    inv.setValue("0004", 1);
    ScriptedUi ui;
    TStdInvSet* d = open();
    EXPECT_TRUE(d->RadioButton15->isChecked());  // II
    EXPECT_TRUE(d->RadioButton20->isChecked());  // RR
    EXPECT_TRUE(d->RadioButton13->isChecked());

    // One command on such a type: 0004 = 0 and the signal to 0200.
    click(d->RadioButton14);  // VI
    click(d->BtnSet);
    ASSERT_FALSE(d->isVisible());
    const QStringList w = writes();
    EXPECT_TRUE(w.contains("W 0004=0")) << w.join(", ").toStdString();
    EXPECT_TRUE(w.contains("W 0200=1"));
    EXPECT_LT(w.indexOf("W 0004=0"), w.indexOf("W 0200=1"));
}

TEST_F(OperationMode, ModeEqualToPotentiometerAndPanelShowsThePotentiometer) {
    connectSim();
    platform::IniFile(store::TypeIni).writeInteger("Parameter Info", "fmod(P)", 5);
    inv.setValue("0004", 5);
    ScriptedUi ui;
    make();
    TStdInvSet* d = open();
    EXPECT_TRUE(d->RadioButton12->isChecked());
    EXPECT_FALSE(d->RadioButton11->isChecked());
    // Neither analog group is in use with the potentiometer.
    EXPECT_FALSE(d->RadioButton14->isEnabled());
    EXPECT_FALSE(d->Button8->isEnabled());
}

// ---- terminal combos

TEST_F(OperationMode, NoTerminalGivesTheEditablePlaceholderThatTheListDrops) {
    connectSim();
    inv.setValue("0003", 0);
    inv.setValue("0111", 2);  // no terminal has reverse run
    ScriptedUi ui;
    TStdInvSet* d = open();
    QComboBox* c = d->ComboBox5;
    EXPECT_TRUE(c->isEditable());
    EXPECT_EQ(c->currentIndex(), -1);
    EXPECT_EQ(c->currentText(), store::MsgNoMatch);
    EXPECT_EQ(d->Rud->position(), 999);
    EXPECT_EQ(d->RRun->row(), -1);
    const int items = c->count();

    // Leaving keeps the none text as an extra item; the list drops it again.
    c->setFocus();
    d->BtnSet->setFocus();
    EXPECT_FALSE(c->isEditable());
    ASSERT_EQ(c->count(), items + 1);
    EXPECT_EQ(c->currentText(), store::MsgNoMatch);
    c->showPopup();
    c->hidePopup();
    EXPECT_EQ(c->count(), items);
    EXPECT_TRUE(ui.boxes().empty());

    // Set writes no terminal for it, and never 999.
    click(d->BtnSet);
    for (const QString& w : writes()) EXPECT_FALSE(w.endsWith("=999")) << w.toStdString();
    EXPECT_FALSE(writtenNumbers().contains("0111"));
}

TEST_F(OperationMode, CancelledReassignmentRestoresThePreviousChoice) {
    connectSim();
    plainTerminals();
    inv.setValue("0003", 0);
    inv.setValue("0111", 2);  // reverse run nowhere
    ScriptedUi ui;
    TStdInvSet* d = open();
    struct Case {
        QComboBox* combo;
        const char* before;
        bool none;
    } cases[] = {{d->ComboBox6, "F", false}, {d->ComboBox5, nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo->objectName().toStdString());
        ui.expectBox(question(ui::MsgResult::Cancel));
        c.combo->setCurrentIndex(c.combo->findText("RES"));
        ui.verifyDone();
        if (c.none) {
            EXPECT_EQ(c.combo->currentIndex(), -1);
            EXPECT_EQ(c.combo->currentText(), store::MsgNoMatch);
            EXPECT_EQ(d->Rud->position(), 999);
        } else {
            EXPECT_EQ(c.combo->currentText(), c.before);
        }
        // Nothing became pending on the terminal refused.
        EXPECT_FALSE(terminals::Terminals().chosen(Side::Input, 2));
    }
    click(d->BtnSet);
    EXPECT_FALSE(writtenNumbers().contains("0112"));
    EXPECT_FALSE(writtenNumbers().contains("0111"));
    EXPECT_TRUE(writes().contains("W 0110=4"));
}

TEST_F(OperationMode, ATerminalChosenTwiceWritesNothing) {
    connectSim();
    plainTerminals();
    inv.setValue("0003", 0);
    ScriptedUi ui;
    TStdInvSet* d = open();
    ui.expectBox(question(ui::MsgResult::Ok));
    d->ComboBox5->setCurrentIndex(d->ComboBox5->findText("F"));
    ui.verifyDone();
    ASSERT_EQ(d->ComboBox5->currentText(), "F");
    ui.expectBox({store::Msg(100) + "F" + store::Msg(101), false, store::MsgCaption, ui::MsgIcon::Warning,
                  ui::MsgButtons::Ok});
    click(d->BtnSet);
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    EXPECT_FALSE(table::SetDoneFlag);

    // With the panel chosen the terminal combos are not compared.
    click(d->RadioButton7);
    click(d->BtnSet);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(OperationMode, ChoosingTheITypeTerminalSwitchesItToContactUseBeforeTheRunMode) {
    connectSim();
    plainTerminals();
    inv.setValue("0003", 0);
    // VIA analog, VIB a contact input (sink).
    inv.setValue("0109", 1);
    ScriptedUi ui;
    TStdInvSet* d = open();
    ui.expectBox(question(ui::MsgResult::Ok));
    d->ComboBox6->setCurrentIndex(d->ComboBox6->findText("VIA"));
    ui.verifyDone();
    EXPECT_FALSE(d->AnalogUseChosen);
    click(d->BtnSet);
    ASSERT_FALSE(d->isVisible());
    const QStringList order = writtenNumbers();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), "0109");
    EXPECT_EQ(inv.value("0109"), 3);  // both contact inputs, sink
    EXPECT_LT(order.indexOf("0109"), order.indexOf("0003"));
    // Forward run on VIA (0118) in its row.
    EXPECT_TRUE(writes().contains("W 0118=4"));
    EXPECT_EQ(shownCode(Side::Input, RowVIA), "4");
}

TEST_F(OperationMode, ItemsFollowTheTerminalNamesWhenAnEarlierTerminalCannotTakeTheFunction) {
    // R's function list starts at code 20: it cannot carry forward run and is left
    // out of the forward combo, so the items after it sit one place before their rows.
    QFile file(work.file("dat/QV7(100)/QV7(Eng).inv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    for (QByteArray& l : lines) {
        if (!l.startsWith("0111,")) continue;
        QList<QByteArray> f = l.split(',');
        f[11] = "20";
        l = f.join(',');
    }
    work.write("dat/QV7(100)/QV7(Eng).inv", lines.join('\n'));
    ASSERT_TRUE(loadType(work, "QV7", "100", "2-1A5"));
    connectSim();
    inv.setValue("0003", 0);
    inv.setValue("0110", 10);
    inv.setValue("0111", 20);
    inv.setValue("0112", 10);
    inv.setValue("0113", 4);  // S1, row 3
    ScriptedUi ui;
    TStdInvSet* d = open();
    ASSERT_EQ(d->ComboBox6->findText("R"), -1);
    EXPECT_EQ(d->ComboBox6->currentText(), "S1");
    EXPECT_EQ(d->FRun->row(), 3);
    // RES (row 2) chosen: its row becomes pending and Set writes its parameter.
    ui.expectBox(question(ui::MsgResult::Ok));
    d->ComboBox6->setCurrentIndex(d->ComboBox6->findText("RES"));
    ui.verifyDone();
    EXPECT_EQ(d->FRun->row(), 2);
    EXPECT_EQ(shownCode(Side::Input, 2), "4");
    click(d->BtnSet);
    EXPECT_TRUE(writes().contains("W 0112=4")) << writes().join(", ").toStdString();
}

// ---- Set

TEST_F(OperationMode, SetWritesEachChoiceInItsOrder) {
    connectSim();
    plainTerminals();
    inv.setValue("0113", 32);
    inv.setValue("0004", 1);
    inv.setValue("0207", 3);
    inv.setValue("0201", 0);
    inv.setValue("0203", 100);
    struct Case {
        const char* name;
        std::function<void(TStdInvSet*)> choose;
        QStringList expected;
    } cases[] = {
        {"panel",
         [this](TStdInvSet* d) {
             click(d->RadioButton7);
             click(d->RadioButton4);
             click(d->RadioButton23);
             click(d->RadioButton11);
         },
         {"W 0003=1", "W 0311=1", "W 0008=1", "W 0004=0"}},
        {"terminals, one command",
         [this](TStdInvSet* d) {
             click(d->RadioButton8);
             click(d->RadioButton6);
             click(d->RadioButton22);
             click(d->RadioButton13);
             click(d->RadioButton15);  // II
         },
         {"W 0003=0", "W 0311=0", "W 0110=4", "W 0111=6", "W 0105=1", "W 0004=2", "W 0200=0"}},
        {"two commands switched at a frequency",
         [this](TStdInvSet* d) {
             click(d->RadioButton8);
             click(d->RadioButton5);
             click(d->RadioButton22);
             click(d->RadioButton9);
             click(d->RadioButton1);
             click(d->RadioButton14);  // VI
             click(d->RadioButton20);  // RR
             d->ComboBox3->setCurrentIndex(1);
             d->f208Disp->setText("12.5");
         },
         {"W 0003=0", "W 0311=0", "W 0110=4", "W 0111=6", "W 0105=0", "W 0004=1", "W 0200=2", "W 0207=3",
          "W 0208=1250"}},
        {"two commands switched by a terminal",
         [this](TStdInvSet* d) {
             click(d->RadioButton8);
             click(d->RadioButton5);
             click(d->RadioButton22);
             click(d->RadioButton9);
             click(d->RadioButton2);
             click(d->RadioButton14);
             click(d->RadioButton21);  // RX
         },
         {"W 0003=0", "W 0311=0", "W 0110=4", "W 0111=6", "W 0105=0", "W 0004=1", "W 0200=1", "W 0207=4",
          "W 0113=32"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        TStdInvSet* d = open();
        c.choose(d);
        // Analog-mode writes of the analog radios are another test's.
        d->AnalogUseChosen = false;
        inv.clearLog();
        click(d->BtnSet);
        ui.verifyDone();
        ASSERT_FALSE(d->isVisible());
        QStringList w = writes();
        w.removeAll("W 0109=0");
        EXPECT_EQ(w, c.expected);
        EXPECT_TRUE(table::SetDoneFlag);
    }
}

TEST_F(OperationMode, OneCommandWithSecondModeWritesTheSignalToTheFirstMode) {
    connectSim();
    inv.setValue("0004", 3);  // RR
    ScriptedUi ui;
    TStdInvSet* d = open(2);
    ASSERT_TRUE(d->RadioButton13->isChecked());
    EXPECT_TRUE(d->RadioButton16->isChecked());
    EXPECT_FALSE(d->RadioButton18->isEnabled());  // group 2 is not in use
    click(d->BtnSet);
    EXPECT_TRUE(writes().contains("W 0004=3"));
    EXPECT_TRUE(writes().contains("W 0200=0"));
    EXPECT_FALSE(writtenNumbers().contains("0207"));
}

TEST_F(OperationMode, ARejectedSwitchingFrequencyWritesNothing) {
    connectSim();
    inv.setValue("0200", 3);
    inv.setValue("0004", 1);
    ScriptedUi ui;
    TStdInvSet* d = open(2);
    // Switching at a frequency is read back as such, mode 1 below it.
    ASSERT_TRUE(d->RadioButton9->isChecked());
    ASSERT_TRUE(d->RadioButton1->isChecked());
    EXPECT_EQ(d->ComboBox3->currentIndex(), 0);
    d->f208Disp->setText("900");
    ui.expectBox({store::Msg(4), false, store::MsgCaption, {}, ui::MsgButtons::Ok});
    click(d->BtnSet);
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    d->f208Disp->setText("5");
    click(d->BtnSet);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0200=3"));
    EXPECT_EQ(writes().last(), "W 0208=500");
}

// The switching frequency takes what 0208's own limits take, 0 to the maximum
// frequency (50.55 Hz here, shown with one decimal): typed as a person types
// it, left by Tab, then Set. Refused at once with message 4, or written as
// shown and taken by the inverter.
TEST_F(OperationMode, TheSwitchingFrequencyTakesZeroToTheMaximumAsWritten) {
    connectSim();
    inv.setValue("0200", 3);
    inv.setValue("0004", 1);
    inv.setValue("0011", 5055);
    const struct {
        const char* typed;
        bool comma;
        const char* shown;  // nullptr: refused
        int written;
    } cases[] = {{"0", false, "0.0", 0},           {"0.5", false, "0.5", 50},   {"50.55", false, "50.55", 5055},
                 {"50.5", false, "50.5", 5050},    {"50.56", false, nullptr, 0}, {"50.6", false, nullptr, 0},
                 {"-0.1", false, nullptr, 0},      {"50,55", true, "50,55", 5055}, {"0,04", true, "0,0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        store::DecimalComma = c.comma;
        TStdInvSet* d = open(2);
        ASSERT_TRUE(d->RadioButton1->isChecked());
        ScriptedUi ui;
        if (!c.shown) ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        typeKeysAndLeave(d->f208Disp, c.typed);
        ui.verifyDone();
        if (!c.shown) {
            EXPECT_EQ(d->f208Disp->text(), c.typed);
            EXPECT_EQ(QApplication::focusWidget(), d->f208Disp);
            d->reject();
            continue;
        }
        EXPECT_EQ(d->f208Disp->text(), c.shown);
        inv.clearLog();
        click(d->BtnSet);
        ui.verifyDone();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(writes().contains(QString("W 0208=%1").arg(c.written))) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0208"), c.written);
    }
    store::DecimalComma = false;
}

// The maximum frequency lowered behind the switching frequency held (the table
// wrote it): Set left untouched keeps the dialog open with message 4 and
// writes nothing, rather than a value the inverter refuses.
TEST_F(OperationMode, ASwitchingFrequencyHeldAboveALoweredMaximumKeepsTheDialogOpen) {
    connectSim();
    inv.setValue("0200", 3);
    inv.setValue("0004", 1);
    inv.setValue("0208", 5000);
    inv.setValue("0011", 4000);
    TStdInvSet* d = open(2);
    EXPECT_EQ(d->f208Disp->text(), "50.0");
    ScriptedUi ui;
    ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
    click(d->BtnSet);
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    EXPECT_FALSE(table::SetDoneFlag);
    // Brought inside, it is written.
    typeKeysAndLeave(d->f208Disp, "40");
    click(d->BtnSet);
    ui.verifyDone();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0208=4000")) << writes().join(", ").toStdString();
}

// ---- with the terminal dialog

TEST_F(OperationMode, ReloadsTheTerminalsAfterTheTerminalDialog) {
    connectSim();
    plainTerminals();
    inv.setValue("0003", 0);
    ScriptedUi ui;
    TStdInvSet* d = open();
    ASSERT_EQ(d->ComboBox6->currentText(), "F");
    click(d->BtnTBSet);
    ASSERT_TRUE(tb->isVisible());
    QApplication::setActiveWindow(tb.get());
    // The terminal dialog moves forward run to S2 and writes.
    tb->InFunc[0]->setCurrentIndex(0);
    tb->InFunc[4]->setCurrentIndex(2);
    click(tb->BtnSet);
    ASSERT_FALSE(tb->isVisible());
    EXPECT_EQ(inv.value("0114"), 4);
    QApplication::setActiveWindow(d);
    EXPECT_EQ(d->ComboBox6->currentText(), "S2");
    EXPECT_EQ(d->FRun->row(), 4);
}

TEST_F(OperationMode, TerminalDialogFromTheModalDialogTakesTheInputAndKeepsItsFlags) {
    connectSim();
    ScriptedUi ui;
    make();
    dlg->setModal(true);
    open();
    ASSERT_EQ(QApplication::activeModalWidget(), dlg.get());
    table::SetDoneFlag = false;
    click(dlg->BtnTBSet);
    ASSERT_TRUE(tb->isVisible());
    // Not blocked under the operation dialog: the click goes through its window.
    QTest::mouseClick(tb->windowHandle(), Qt::LeftButton, {}, tb->BtnSet->mapTo(tb.get(), tb->BtnSet->rect().center()));
    EXPECT_FALSE(tb->isVisible());
    EXPECT_FALSE(table::SetDoneFlag);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(OperationMode, TerminalButtonKeepsTheSignalThatSetWrites) {
    connectSim();
    inv.setValue("0004", 3);  // RR
    ScriptedUi ui;
    TStdInvSet* d = open();
    click(d->BtnTBSet);
    QApplication::setActiveWindow(tb.get());
    tb->reject();
    QApplication::setActiveWindow(d);
    EXPECT_TRUE(d->RadioButton16->isChecked());
    inv.clearLog();
    click(d->BtnSet);
    EXPECT_TRUE(writes().contains("W 0004=3")) << writes().join(", ").toStdString();
}

TEST_F(OperationMode, AdjustmentOfTheSecondCommandNamesItsSignal) {
    connectSim();
    inv.setValue("0004", 1);
    inv.setValue("0200", 1);
    inv.setValue("0207", 3);  // RR
    inv.setValue("0113", 32);
    ScriptedUi ui;
    TStdInvSet* d = open(3);
    ASSERT_TRUE(d->RadioButton9->isChecked());
    ASSERT_TRUE(d->RadioButton20->isChecked());
    click(d->Button8);
    ASSERT_TRUE(tb->isVisible());
    EXPECT_EQ(tb->PageControl1->currentWidget(), tb->TabSheet4);
    EXPECT_EQ(tb->FreqSig2->currentIndex(), 2);
    EXPECT_EQ(tb->ActiveSignal, 1);
}

// ---- the analog signals shown: what the inverter holds, or what the person chose

namespace {

// QV7's frequency mode codes of the signals in the radio order VI, II, RR, RX.
constexpr int SignalCode[4] = {1, 2, 3, 4};

// The radio checked in a group (-1 none).
int checkedIn(const std::array<QRadioButton*, 4>& group) {
    for (int k = 0; k < 4; ++k)
        if (group[k]->isChecked()) return k;
    return -1;
}

}  // namespace

class OperationModeSignals : public OperationMode {
protected:
    using OperationMode::OperationMode;
    // A mouse click as a person gives it, on the button's page.
    void press(QAbstractButton* b) {
        for (QWidget* w = b; w; w = w->parentWidget()) {
            if (dlg && dlg->PageControl1->indexOf(w) >= 0) dlg->PageControl1->setCurrentWidget(w);
            if (tb && tb->PageControl1->indexOf(w) >= 0) tb->PageControl1->setCurrentWidget(w);
        }
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
    }
    // The terminal dialog from its menu item: shown, closed by Cancel.
    void terminalDialogFromMenu(int* shown1 = nullptr, int* shown2 = nullptr) {
        tb->ShowOnPage(1);
        tb->show();
        QApplication::setActiveWindow(tb.get());
        if (shown1) *shown1 = tb->FreqSig1->currentIndex();
        if (shown2) *shown2 = tb->FreqSig2->currentIndex();
        press(tb->Button2);
        ASSERT_FALSE(tb->isVisible());
    }
    // Back in this dialog from the terminal dialog beside it.
    void backFromTerminalDialog() {
        ASSERT_FALSE(tb->isVisible());
        QApplication::setActiveWindow(dlg.get());
    }
    // The last signal of a terminal dialog list (RX, which has no terminal mode to
    // confirm), chosen by its key.
    void chooseLastByKey(QComboBox* list) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        ASSERT_EQ(list->currentIndex(), list->count() - 1);
    }
    // Two terminal commands switched by S1, signal 1 on `mode1`, signal 2 on `mode2`.
    void twoCommands(int mode1, int mode2) {
        inv.setValue("0113", 32);
        inv.setValue("0200", 1);
        inv.setValue("0004", mode1);
        inv.setValue("0207", mode2);
    }
};

// After the terminal dialog was shown once, every signal chosen here for either
// command is what Set writes and what the page shows when opened again; the
// terminal dialog's lists then show it too.
TEST_F(OperationModeSignals, EachSignalChosenReopensAsSetAfterTheTerminalDialog) {
    connectSim();
    twoCommands(1, 2);
    ScriptedUi ui;
    make();
    terminalDialogFromMenu();
    for (int group : {1, 2}) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(QString("group %1, signal %2").arg(group).arg(k).toStdString());
            TStdInvSet* d = open(3);
            const auto& radios = group == 1 ? d->Signal1Radio : d->Signal2Radio;
            press(radios[k]);
            ASSERT_TRUE(radios[k]->isChecked());
            press(d->BtnSet);
            ASSERT_FALSE(d->isVisible());
            const QString mode = group == 1 ? "0004" : "0207";
            EXPECT_TRUE(writes().contains(QString("W %1=%2").arg(mode).arg(SignalCode[k])))
                << writes().join(", ").toStdString();
            EXPECT_EQ(inv.value(mode), SignalCode[k]);
            open(3);
            EXPECT_EQ(checkedIn(group == 1 ? d->Signal1Radio : d->Signal2Radio), k);
            d->close();
            int list1 = -1, list2 = -1;
            terminalDialogFromMenu(&list1, &list2);
            EXPECT_EQ(group == 1 ? list1 : list2, k);
        }
    }
    ui.verifyDone();
}

// Untouched, the page keeps what the inverter holds, also after the inverter's
// value changed elsewhere; switching between one and two commands writes the
// signal shown, which is the one held.
TEST_F(OperationModeSignals, SetWritesTheSignalsTheInverterHolds) {
    connectSim();
    twoCommands(4, 1);
    ScriptedUi ui;
    make();
    terminalDialogFromMenu();
    TStdInvSet* d = open(3);
    EXPECT_EQ(checkedIn(d->Signal1Radio), 3);
    press(d->BtnSet);
    EXPECT_EQ(inv.value("0004"), 4);
    EXPECT_EQ(inv.value("0207"), 1);

    // Changed on the inverter: shown and kept.
    inv.setValue("0004", 3);
    inv.setValue("0207", 4);
    open(3);
    EXPECT_EQ(checkedIn(d->Signal1Radio), 2);
    EXPECT_EQ(checkedIn(d->Signal2Radio), 3);
    press(d->BtnSet);
    EXPECT_EQ(inv.value("0004"), 3);
    EXPECT_EQ(inv.value("0207"), 4);

    // Two commands to one: signal 1 as held.
    open(2);
    ASSERT_TRUE(d->RadioButton9->isChecked());
    press(d->RadioButton13);
    inv.clearLog();
    press(d->BtnSet);
    EXPECT_TRUE(writes().contains("W 0004=3")) << writes().join(", ").toStdString();
    EXPECT_TRUE(writes().contains("W 0200=0")) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value("0004"), 3);

    // And back to two: both signals as held.
    inv.setValue("0207", 2);
    open(2);
    ASSERT_TRUE(d->RadioButton13->isChecked());
    EXPECT_EQ(checkedIn(d->Signal1Radio), 2);
    press(d->RadioButton9);
    press(d->RadioButton2);
    EXPECT_EQ(checkedIn(d->Signal2Radio), 1);
    press(d->BtnSet);
    EXPECT_EQ(inv.value("0004"), 3);
    EXPECT_EQ(inv.value("0207"), 2);
    EXPECT_EQ(inv.value("0200"), 1);
    ui.verifyDone();
}

// A signal is one choice of the visit, read and changed by both windows: the
// one clicked here shows on the terminal dialog opened from here (its Adjustment
// or Terminal button); one chosen there shows here and Set writes it, unless
// the terminal dialog was left by Cancel, Escape or its close box, which put
// back what was shown before (the click here, or what the inverter holds).
TEST_F(OperationModeSignals, ASignalChosenOnTheTerminalDialogOpenedHereIsTakenOver) {
    connectSim();
    twoCommands(1, 2);
    enum Leave { BySet, ByCancel, ByEscape, ByCloseBox };
    struct Case {
        const char* name;
        bool adjustment;  // else the Terminal button
        int group;
        bool clickFirst;  // a signal clicked here before
        Leave leave;      // how the terminal dialog is left
    } cases[] = {
        {"adjustment of command 1, Set", true, 1, true, BySet},
        {"adjustment of command 2, Set", true, 2, true, BySet},
        {"terminal button, command 1, Set", false, 1, true, BySet},
        {"terminal button, command 2, Set", false, 2, true, BySet},
        {"terminal button, command 1, nothing clicked, Set", false, 1, false, BySet},
        {"adjustment of command 1, Cancel", true, 1, true, ByCancel},
        {"terminal button, command 2, Cancel", false, 2, true, ByCancel},
        {"terminal button, command 1, nothing clicked, Cancel", false, 1, false, ByCancel},
        {"adjustment of command 2, nothing clicked, Escape", true, 2, false, ByEscape},
        {"terminal button, command 1, Escape", false, 1, true, ByEscape},
        {"adjustment of command 1, nothing clicked, close box", true, 1, false, ByCloseBox},
        {"terminal button, command 2, close box", false, 2, true, ByCloseBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inv.setValue("0004", 1);
        inv.setValue("0207", 2);
        ScriptedUi ui;
        TStdInvSet* d = open(3);
        const auto& radios = c.group == 1 ? d->Signal1Radio : d->Signal2Radio;
        QComboBox* list = c.group == 1 ? tb->FreqSig1 : tb->FreqSig2;
        // Held: VI for command 1, II for command 2; clicked here: the other one.
        const int held = c.group == 1 ? 0 : 1;
        const int before = c.clickFirst ? 1 - held : held;
        ASSERT_EQ(checkedIn(radios), held);
        if (c.clickFirst) press(radios[before]);
        press(c.adjustment ? (c.group == 1 ? d->Button3 : d->Button8) : d->BtnTBSet);
        ASSERT_TRUE(tb->isVisible());
        QApplication::setActiveWindow(tb.get());
        EXPECT_EQ(list->currentIndex(), before);
        chooseLastByKey(list);
        switch (c.leave) {
        case BySet: press(tb->BtnSet); break;
        case ByCancel: press(tb->Button2); break;
        case ByEscape: QTest::keyClick(tb.get(), Qt::Key_Escape); break;
        case ByCloseBox: tb->close(); break;
        }
        backFromTerminalDialog();
        const int shown = c.leave == BySet ? 3 : before;
        EXPECT_EQ(checkedIn(radios), shown);
        // Opened again, the terminal dialog shows the same; left by Cancel, the click here stands.
        press(d->BtnTBSet);
        QApplication::setActiveWindow(tb.get());
        EXPECT_EQ(list->currentIndex(), shown);
        press(tb->Button2);
        backFromTerminalDialog();
        EXPECT_EQ(checkedIn(radios), shown);
        inv.clearLog();
        press(d->BtnSet);
        ASSERT_FALSE(d->isVisible());
        EXPECT_EQ(inv.value(c.group == 1 ? "0004" : "0207"), SignalCode[shown]) << writes().join(", ").toStdString();
        // The next visit shows what the inverter holds now, on both windows.
        open(3);
        EXPECT_EQ(checkedIn(radios), shown);
        press(d->BtnTBSet);
        QApplication::setActiveWindow(tb.get());
        EXPECT_EQ(list->currentIndex(), shown);
        press(tb->Button2);
        backFromTerminalDialog();
        d->close();
        ui.verifyDone();
    }
}

// The opener's Cancel drops a signal chosen on the terminal dialog beside it and
// written there by Set: nothing of it is written, and the next visit shows what
// the inverter holds on both windows.
TEST_F(OperationModeSignals, TheOpenersCancelDropsTheSignalChosenBesideIt) {
    connectSim();
    twoCommands(1, 2);
    ScriptedUi ui;
    TStdInvSet* d = open(3);
    press(d->Button8);
    QApplication::setActiveWindow(tb.get());
    chooseLastByKey(tb->FreqSig2);
    press(tb->BtnSet);
    backFromTerminalDialog();
    ASSERT_EQ(checkedIn(d->Signal2Radio), 3);
    inv.clearLog();
    press(d->Button4);
    ASSERT_FALSE(d->isVisible());
    EXPECT_FALSE(writes().contains("W 0207=4")) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value("0207"), 2);
    open(3);
    EXPECT_EQ(checkedIn(d->Signal2Radio), 1);
    press(d->BtnTBSet);
    QApplication::setActiveWindow(tb.get());
    EXPECT_EQ(tb->FreqSig2->currentIndex(), 1);
    press(tb->Button2);
    backFromTerminalDialog();
    d->close();
    ui.verifyDone();
}

// ---- the Frequency page's choices: the person's of this visit, else what the inverter holds

namespace {

// Every parameter the dialog's Set may write.
const char* const Written[] = {"0003", "0008", "0105", "0311", "0004", "0200", "0207", "0208", "0109", "0110",
                               "0111", "0112", "0113", "0114", "0115", "0116", "0117", "0118", "0108"};

}  // namespace

class OperationModeChoices : public OperationModeSignals {
protected:
    using OperationModeSignals::OperationModeSignals;
    // What the inverter holds of them now.
    std::map<QString, qint64> held() const {
        std::map<QString, qint64> out;
        for (const char* p : Written)
            if (inv.has(p)) out[p] = inv.value(p);
        return out;
    }
    // The writes since the log was cleared that gave a value other than `before`'s.
    QStringList changedFrom(const std::map<QString, qint64>& before) const {
        QStringList out;
        for (const QString& w : writes()) {
            const auto it = before.find(w.mid(2, 4));
            if (it == before.end() || QString::number(it->second) != w.mid(7)) out << w;
        }
        return out;
    }
    // The Terminal button, and back from the terminal dialog closed by its Set or Cancel.
    void terminalDialogAndBack(bool bySet) {
        press(dlg->BtnTBSet);
        ASSERT_TRUE(tb->isVisible());
        QApplication::setActiveWindow(tb.get());
        press(bySet ? tb->BtnSet : tb->Button2);
        backFromTerminalDialog();
    }
};

class OperationModeChoicesReduced : public OperationModeChoices {
protected:
    OperationModeChoicesReduced() : OperationModeChoices("QM3", "200") {}
};

// A mode clicked on the Frequency page stands on the way back from the terminal
// dialog, closed by Cancel or by a Set that moved no switching function, and Set
// writes it; untouched, the way there and back changes nothing and Set writes
// back what the inverter holds.
TEST_F(OperationModeChoices, AFrequencyModeClickedStandsAfterTheTerminalDialog) {
    connectSim();
    inv.setValue("0004", 0);  // the panel
    inv.setValue("0200", 0);
    struct Case {
        const char* name;
        bool clicked;  // one terminal command, else nothing
        bool bySet;    // the terminal dialog closed by its Set, else Cancel
    } cases[] = {
        {"one command clicked, Cancel", true, false},
        {"one command clicked, Set", true, true},
        {"untouched, Cancel", false, false},
        {"untouched, Set", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        TStdInvSet* d = open(2);
        ASSERT_TRUE(d->RadioButton11->isChecked());
        if (c.clicked) press(d->RadioButton13);
        terminalDialogAndBack(c.bySet);
        EXPECT_EQ(d->RadioButton13->isChecked(), c.clicked);
        EXPECT_EQ(d->RadioButton11->isChecked(), !c.clicked);
        const std::map<QString, qint64> before = held();
        inv.clearLog();
        press(d->BtnSet);
        ASSERT_FALSE(d->isVisible());
        // One command on its first signal: VI in 0004, 0200 as the second command's.
        EXPECT_EQ(changedFrom(before), c.clicked ? QStringList({"W 0004=1"}) : QStringList());
        inv.setValue("0004", 0);
        ui.verifyDone();
    }
}

// The type without a second command: the panel clicked over one terminal command.
TEST_F(OperationModeChoicesReduced, ThePanelClickedStandsAfterTheTerminalDialog) {
    connectSim();
    inv.setValue("0004", 0);  // one terminal command
    ScriptedUi ui;
    TStdInvSet* d = open(2);
    ASSERT_TRUE(d->RadioButton13->isChecked());
    press(d->RadioButton11);
    terminalDialogAndBack(false);
    EXPECT_TRUE(d->RadioButton11->isChecked());
    const std::map<QString, qint64> before = held();
    inv.clearLog();
    press(d->BtnSet);
    EXPECT_EQ(changedFrom(before), QStringList({"W 0004=1"}));
    ui.verifyDone();
}

// What the radios stand on moved by the terminal dialog's Set: two commands
// switched by S1, S1 given another function there. Untouched, the page shows one
// command, and Set writes what one command writes (0200 = 0, the signals as
// held); two commands clicked with the switching at a frequency stand.
TEST_F(OperationModeChoices, TheTerminalDialogsSetMovingTheSwitchingTerminalIsFollowedUnlessClicked) {
    connectSim();
    for (bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "switching at a frequency clicked" : "untouched");
        inv.setValue("0004", 1);
        inv.setValue("0200", 1);
        inv.setValue("0207", 2);
        inv.setValue("0113", 32);  // S1: frequency mode switch
        ScriptedUi ui;
        TStdInvSet* d = open(2);
        ASSERT_TRUE(d->RadioButton9->isChecked());
        ASSERT_TRUE(d->RadioButton2->isChecked());
        if (clicked) press(d->RadioButton1);
        press(d->BtnTBSet);
        QApplication::setActiveWindow(tb.get());
        tb->InFunc[3]->setCurrentIndex(tb->InFunc[3]->findText("Reset"));
        press(tb->BtnSet);
        backFromTerminalDialog();
        EXPECT_EQ(inv.value("0113"), 10);
        EXPECT_EQ(d->RadioButton9->isChecked(), clicked);
        EXPECT_EQ(d->RadioButton13->isChecked(), !clicked);
        if (clicked) {
            EXPECT_TRUE(d->RadioButton1->isChecked());
        }
        const std::map<QString, qint64> before = held();
        inv.clearLog();
        press(d->BtnSet);
        ASSERT_FALSE(d->isVisible());
        const QStringList changed = changedFrom(before);
        if (clicked) {
            EXPECT_TRUE(changed.contains("W 0200=3")) << changed.join(", ").toStdString();
        } else {
            EXPECT_EQ(changed, QStringList({"W 0200=0"}));
        }
        EXPECT_EQ(inv.value("0113"), 10);
        ui.verifyDone();
    }
}

// Clicks of a visit closed without Set are gone at the next opening: the page
// shows what the inverter holds, and choices made then start from it.
TEST_F(OperationModeChoices, AnEarlierVisitsCancelledClicksAreNeitherShownNorWritten) {
    connectSim();
    inv.setValue("0004", 1);   // VI
    inv.setValue("0200", 0);
    inv.setValue("0207", 2);
    inv.setValue("0113", 32);  // S1: frequency mode switch
    ScriptedUi ui;
    TStdInvSet* d = open(3);
    press(d->Signal1Radio[2]);  // RR
    press(d->RadioButton9);
    press(d->RadioButton1);  // switching at a frequency
    d->close();
    ASSERT_FALSE(d->isVisible());
    EXPECT_EQ(inv.value("0004"), 1);

    // Then the panel, set elsewhere: no signal shown, and Set keeps it.
    inv.setValue("0004", 0);
    open(3);
    EXPECT_EQ(checkedIn(d->Signal1Radio), -1);
    d->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(d->RadioButton11->isChecked());
    std::map<QString, qint64> before = held();
    inv.clearLog();
    press(d->BtnSet);
    EXPECT_EQ(changedFrom(before), QStringList());

    // One command chosen: its first signal, not the one clicked before.
    open(2);
    press(d->RadioButton13);
    EXPECT_EQ(checkedIn(d->Signal1Radio), 0);
    before = held();
    inv.clearLog();
    press(d->BtnSet);
    EXPECT_EQ(changedFrom(before), QStringList({"W 0004=1"}));

    // Two commands chosen: switched by the terminal that carries the switching.
    inv.setValue("0004", 0);
    open(2);
    press(d->RadioButton9);
    EXPECT_TRUE(d->RadioButton2->isChecked());
    EXPECT_EQ(d->ComboBox4->currentText(), "S1");
    inv.clearLog();
    press(d->BtnSet);
    EXPECT_EQ(inv.value("0200"), 1);
    EXPECT_FALSE(writes().contains("W 0200=3")) << writes().join(", ").toStdString();
    ui.verifyDone();
}

// The switching combo followed the terminal dialog's Set (the switching from S1
// to S2) while the mode shown stayed: untouched, Set writes back what the
// inverter holds, as without the trip. A type without 0207, where two commands
// write 0004 = 0: a 0004 that names no choice (VI) is kept.
TEST_F(OperationModeChoices, AFollowedSwitchingTerminalLeavesTheRestAsHeld) {
    dropParameter("0207");
    connectSim();
    for (bool trip : {false, true}) {
        SCOPED_TRACE(trip ? "after the terminal dialog" : "opened and set");
        inv.setValue("0004", 1);
        inv.setValue("0200", 1);
        inv.setValue("0113", 32);  // S1: frequency mode switch
        inv.setValue("0114", 0);
        ScriptedUi ui;
        TStdInvSet* d = open(2);
        ASSERT_TRUE(d->RadioButton9->isChecked() && d->RadioButton2->isChecked());
        if (trip) {
            press(d->BtnTBSet);
            QApplication::setActiveWindow(tb.get());
            pickByKeys(tb->InFunc[3], "Reset");
            pickByKeys(tb->InFunc[4], "Frequency mode switch");
            press(tb->BtnSet);
            backFromTerminalDialog();
            ASSERT_EQ(inv.value("0114"), 32);
            EXPECT_EQ(d->ComboBox4->currentText(), "S2");
            EXPECT_TRUE(d->RadioButton9->isChecked() && d->RadioButton2->isChecked());
        }
        const std::map<QString, qint64> before = held();
        inv.clearLog();
        press(d->BtnSet);
        ASSERT_FALSE(d->isVisible());
        EXPECT_EQ(changedFrom(before), QStringList());
        EXPECT_EQ(inv.value("0004"), 1);
        ui.verifyDone();
    }
}

// 0200 holds two commands switched by a terminal, but no terminal switches (RES
// given back Reset by the terminal dialog, or so held when opened): the page
// shows one terminal command, and Set writes what one command writes (0200 = 0
// beside 0207), also after two commands were clicked and one again.
TEST_F(OperationModeChoices, OneCommandShownWhereNoTerminalSwitchesIsWhatSetWrites) {
    connectSim();
    enum Way { AfterTerminalDialog, Opened, ClickedTwoAndBack };
    for (Way way : {AfterTerminalDialog, Opened, ClickedTwoAndBack}) {
        SCOPED_TRACE(int(way));
        inv.setValue("0004", 1);
        inv.setValue("0200", 1);
        inv.setValue("0207", 2);
        inv.setValue("0112", way == AfterTerminalDialog ? 32 : 10);  // RES: frequency mode switch, else Reset
        ScriptedUi ui;
        TStdInvSet* d = open(2);
        if (way == AfterTerminalDialog) {
            ASSERT_TRUE(d->RadioButton9->isChecked());
            press(d->BtnTBSet);
            QApplication::setActiveWindow(tb.get());
            pickByKeys(tb->InFunc[2], "Reset");
            press(tb->BtnSet);
            backFromTerminalDialog();
            ASSERT_EQ(inv.value("0112"), 10);
        }
        EXPECT_TRUE(d->RadioButton13->isChecked());
        if (way == ClickedTwoAndBack) {
            press(d->RadioButton9);
            press(d->RadioButton13);
        }
        inv.clearLog();
        press(d->BtnSet);
        ASSERT_FALSE(d->isVisible());
        EXPECT_TRUE(writes().contains("W 0200=0")) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0004"), 1);
        EXPECT_EQ(inv.value("0200"), 0);
        EXPECT_EQ(inv.value("0207"), 2);
        // Opened again: one command, and nothing more changes.
        open(2);
        EXPECT_TRUE(d->RadioButton13->isChecked());
        const std::map<QString, qint64> before = held();
        inv.clearLog();
        press(d->BtnSet);
        EXPECT_EQ(changedFrom(before), QStringList());
        ui.verifyDone();
    }
}

// S1 switches the two commands with negative logic (0113 = 33): untouched, Set
// keeps it; the switching terminal chosen by the person is written with the
// function's own code.
TEST_F(OperationModeChoices, TheSwitchingTerminalKeepsItsLogicUntilThePersonChoosesIt) {
    connectSim();
    for (bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "S2 chosen" : "untouched");
        inv.setValue("0004", 1);
        inv.setValue("0200", 1);
        inv.setValue("0207", 2);
        inv.setValue("0113", 33);
        inv.setValue("0114", 0);
        ScriptedUi ui;
        TStdInvSet* d = open(2);
        ASSERT_TRUE(d->RadioButton9->isChecked() && d->RadioButton2->isChecked());
        ASSERT_EQ(d->ComboBox4->currentText(), "S1");
        if (chosen) {
            d->ComboBox4->setFocus();
            QTest::keyClick(d->ComboBox4, Qt::Key_Down);  // S2, free: nothing is asked
            ASSERT_EQ(d->ComboBox4->currentText(), "S2");
        }
        const std::map<QString, qint64> before = held();
        inv.clearLog();
        press(d->BtnSet);
        ASSERT_FALSE(d->isVisible());
        EXPECT_EQ(changedFrom(before), chosen ? QStringList({"W 0114=32"}) : QStringList())
            << writes().join(", ").toStdString();
        ui.verifyDone();
    }
}

// ---- charts

TEST_F(OperationMode, EqualInputPointsMarkTheChartWithoutABox) {
    connectSim();
    inv.setValue("0004", 1);
    inv.setValue("0201", 40);
    inv.setValue("0203", 40);
    inv.setValue("0210", 0);
    inv.setValue("0212", 100);
    ScriptedUi ui;
    TStdInvSet* d = open(3);
    EXPECT_TRUE(d->ChartPointsEqual(1));
    click(d->RadioButton16);  // RR has a line
    EXPECT_FALSE(d->ChartPointsEqual(1));
    EXPECT_TRUE(d->Chart(1).hasLine);
    EXPECT_TRUE(ui.boxes().empty());
    // The line is drawn in the chart.
    const QImage img = d->PaintBox1->renderToImage();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);

    // A maximum frequency of 0 draws the frequencies at the bottom, without a box.
    d->hide();
    inv.setValue("0011", 0);
    open(3);
    click(d->RadioButton16);
    EXPECT_TRUE(d->Chart(1).hasLine);
    EXPECT_TRUE(ui.boxes().empty());
}

// ---- wizard

TEST_F(OperationMode, NextAndBackTurnThePagesAndNextWritesTheSeenOnes) {
    connectSim();
    WizardActive = true;
    ScriptedUi ui;
    TStdInvSet* d = open();
    EXPECT_TRUE(d->BtnNext->isVisible());
    EXPECT_TRUE(d->BtnBack->isVisible());
    EXPECT_FALSE(d->BtnSet->isVisible());
    click(d->BtnNext);
    EXPECT_EQ(d->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(table::SetDoneFlag);
    // Only the operation page was written.
    EXPECT_TRUE(writtenNumbers().contains("0003"));
    EXPECT_FALSE(writtenNumbers().contains("0004"));
    click(d->BtnNext);
    EXPECT_EQ(d->PageControl1->currentIndex(), 2);
    EXPECT_TRUE(writtenNumbers().contains("0004"));
    click(d->BtnBack);
    EXPECT_EQ(d->PageControl1->currentIndex(), 1);
    click(d->BtnBack);
    EXPECT_EQ(d->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(choices.isEmpty());
    click(d->BtnBack);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(choices, QList<int>({1}));
    EXPECT_TRUE(WizardBackFlag);
    EXPECT_TRUE(WizardActive);

    // From the last page Next closes with the choice Next.
    choices.clear();
    open(3);
    click(d->BtnNext);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(choices, QList<int>({0}));
    EXPECT_TRUE(WizardActive);
    EXPECT_TRUE(table::SetDoneFlag);
}

TEST_F(OperationMode, CloseBoxAfterNextEndsTheWizard) {
    connectSim();
    WizardActive = true;
    ScriptedUi ui;
    TStdInvSet* d = open();
    click(d->BtnNext);
    ASSERT_TRUE(d->isVisible());
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(WizardActive);
    EXPECT_TRUE(choices.isEmpty());
}

TEST_F(OperationMode, LoadingAnotherTypeResetsTheSwitchingValue) {
    ScriptedUi ui;
    make();
    EXPECT_EQ(dlg->F200Value, 1);
    EXPECT_EQ(dlg->Switching->code(), 32);
    ASSERT_TRUE(loadDemoType(work, "QM3", "200", "2-1A5"));
    tb->LoadParameterInfo();
    dlg->LoadParameterInfo();
    EXPECT_EQ(dlg->F200Value, 999);
    EXPECT_EQ(dlg->Switching->code(), 999);
    EXPECT_FALSE(dlg->ComboBox4->isEnabled());
    EXPECT_EQ(dlg->ComboBox6->count(), 0);
}

// The analog page's signal radios on the reduced type, which names one signal: a
// radio whose signal the type does not name is hidden, stays disabled and is
// never the checked one, whatever the stored source.
TEST_F(OperationModeReduced, UnnamedSignalsAreHiddenAndNeverChosen) {
    connectSim();
    for (int source : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(source);
        inv.setValue("0004", source);
        ScriptedUi ui;
        TStdInvSet* d = open();
        int named = 0;
        for (const auto& group : {d->Signal1Radio, d->Signal2Radio}) {
            for (QRadioButton* r : group) {
                if (!r->text().isEmpty()) {
                    EXPECT_FALSE(r->isHidden()) << r->objectName().toStdString();
                    ++named;
                    continue;
                }
                EXPECT_TRUE(r->isHidden()) << r->objectName().toStdString();
                EXPECT_FALSE(r->isEnabled()) << r->objectName().toStdString();
                EXPECT_FALSE(r->isChecked()) << r->objectName().toStdString();
            }
        }
        EXPECT_GT(named, 0);
        d->close();
    }
}

// ---- every frequency source on every demo type

namespace {

using testing_ui::DemoType;

class EveryFrequencySource : public OperationMode, public ::testing::WithParamInterface<DemoType> {
protected:
    EveryFrequencySource() : OperationMode(GetParam().name, GetParam().cpu, GetParam().capacity) {}
};

// The frequency page as a person reads it: the source, how two commands switch,
// and the signals in use.
QStringList frequencyPage(const TStdInvSet* d) {
    const auto checked = [](const std::array<QRadioButton*, 4>& group) {
        for (QRadioButton* r : group)
            if (r->isChecked()) return r->objectName();
        return QString("none");
    };
    QStringList page;
    for (QRadioButton* r : {d->RadioButton11, d->RadioButton12, d->RadioButton13, d->RadioButton9})
        if (r->isChecked()) page << r->objectName();
    if (d->RadioButton13->isChecked() || d->RadioButton9->isChecked()) page << checked(d->Signal1Radio);
    if (d->RadioButton9->isChecked()) {
        page << (d->RadioButton2->isChecked() ? "by terminal " + d->ComboBox4->currentText()
                                              : "at a frequency, below " + d->ComboBox3->currentText());
        if (d->Signal2Radio[0]->isEnabled() || d->Signal2Radio[1]->isEnabled() || d->Signal2Radio[2]->isEnabled() ||
            d->Signal2Radio[3]->isEnabled())
            page << checked(d->Signal2Radio);
    }
    return page;
}

}  // namespace

// Every choice the frequency page offers, chosen and set, reopens as chosen: the
// codes written mean that choice on the type (the reduced types have no 0200
// or 0207, and the terminal command must not come back as the panel).
TEST_P(EveryFrequencySource, EachChoiceReopensAsChosen) {
    connectSim();
    inv.setValue("0113", 32);  // S1: frequency mode switch where the type has it
    struct Choice {
        QString name;
        std::function<bool(TStdInvSet*)> choose;  // false: the type does not offer it
    };
    const auto clickIf = [](QAbstractButton* b) {
        if (!b->isEnabled() || b->isHidden()) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
        return b->isChecked();
    };
    std::vector<Choice> choices = {
        {"panel", [=](TStdInvSet* d) { return clickIf(d->RadioButton11); }},
        {"potentiometer", [=](TStdInvSet* d) { return clickIf(d->RadioButton12); }},
        // Over the potentiometer, which names no signal: the command alone.
        {"one command clicked alone", [=](TStdInvSet* d) { return clickIf(d->RadioButton13); }},
    };
    // A type that names no signal has the command alone.
    for (int k = -1; k < 4; ++k)
        choices.push_back({QString("one command, signal %1").arg(k), [=](TStdInvSet* d) {
                               const bool named = std::any_of(d->Signal1Radio.begin(), d->Signal1Radio.end(),
                                                              [](QRadioButton* r) { return !r->isHidden(); });
                               if (!clickIf(d->RadioButton13)) return false;
                               if (k < 0) return !named;
                               return d->Signal1Radio[k]->isChecked() || clickIf(d->Signal1Radio[k]);
                           }});
    for (int k = 0; k < 4; ++k)
        choices.push_back({QString("two commands by a terminal, second signal %1").arg(k), [=](TStdInvSet* d) {
                               return clickIf(d->RadioButton9) && clickIf(d->RadioButton2) &&
                                      (d->Signal2Radio[k]->isChecked() || clickIf(d->Signal2Radio[k]));
                           }});
    for (int below = 0; below < 2; ++below)
        choices.push_back({QString("two commands at a frequency, below %1").arg(below), [=](TStdInvSet* d) {
                               if (!clickIf(d->RadioButton9) || !clickIf(d->RadioButton1)) return false;
                               d->ComboBox3->setCurrentIndex(below);
                               return true;
                           }});
    int offered = 0;
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name.toStdString());
        ScriptedUi ui;
        TStdInvSet* d = open(2);
        if (!c.choose(d)) {
            d->close();
            continue;
        }
        ++offered;
        const QStringList chosen = frequencyPage(d);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        const QStringList written = writes();
        open(2);
        EXPECT_EQ(frequencyPage(d), chosen) << written.join(", ").toStdString();
        d->close();
        ui.verifyDone();
    }
    // Panel, potentiometer and the terminal command on every type.
    EXPECT_GE(offered, 3);
}

INSTANTIATE_TEST_SUITE_P(DemoTypes, EveryFrequencySource,
                         ::testing::ValuesIn(testing_ui::DemoTypes),
                         [](const auto& info) { return std::string(info.param.name); });
