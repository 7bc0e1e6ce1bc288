// An analog terminal chosen for a contact function, and an analog terminal's
// logic changed and cancelled, against the simulated inverter (QV7: inputs F, R,
// RES, S1..S5, VIA, VIB on 0110..0118 and 0108; 0109 holds both analog
// terminals' modes, 0 both analog, 1 VIB a sink contact, 3 both sink contacts).
// The person works the real controls: a click on a combo's list item, each box
// answered while the window system takes the activation away and gives it back
// to the dialog, as it does while a box is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "dialogs/wizard_state.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/pid_setting.h"
#include "settings/setting_pages.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/preset_speed_setting.h"
#include "store/run_state.h"
#include "support/terminal_dialog_fixture.h"
#include "table/data_form.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"

using namespace settings;
using namespace testing_ui;

namespace {

class AnalogChoice : public LinkedForms {
protected:
    AnalogChoice() : LinkedForms(FixtureChoice{"QV7", "100", "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        ResetSettingPages();
        ResetWizardState();
        table::InputErrorFlag = false;
        table::SetDoneFlag = false;
        away = std::make_unique<QWidget>();
        away->setWindowTitle("elsewhere");
        away->show();
    }
    void TearDown() override {
        if (dlg) dlg->hide();
        if (tb) tb->hide();
        away->hide();
        StdInvSet = nullptr;
        dlg.reset();
        terminals::TbFuncSet = nullptr;
        tb.reset();
        away.reset();
        ResetWizardState();
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    // The simulator with every input "Not used" but those given, 0109 at `modes`,
    // the run command from the terminals.
    void start(std::initializer_list<std::pair<Terminal, int>> inputs, int modes) {
        connectSim();
        for (const char* p : InputParams) inv.setValue(p, 0);
        for (const auto& [t, code] : inputs) inv.setValue(InputParams[t], code);
        inv.setValue("0109", modes);
        inv.setValue("0003", 0);
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
    }
    // The dialog shown as its launcher shows it, the log cleared after the showing.
    template <class D>
    D* open(std::function<D*()> make = [] { return new D; }) {
        dlg.reset(make());
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        inv.clearLog();
        return static_cast<D*>(dlg.get());
    }
    // The box answered with `answer`; while it is up the window system activates
    // another window and then gives the activation back to the dialog, the
    // events flowing as in the box's own loop.
    ExpectedBox handingBack(ExpectedBox b, ui::MsgResult answer = ui::MsgResult::Ok) {
        b.answer = answer;
        b.whileUp = [this] {
            QApplication::setActiveWindow(away.get());
            QApplication::processEvents();
            QApplication::setActiveWindow(dlg.get());
            QApplication::processEvents();
        };
        return b;
    }
    static ExpectedBox relationQuestion() {
        ExpectedBox b;
        b.text = store::Msg(94);
        b.textContains = true;
        b.buttons = ui::MsgButtons::OkCancel;
        return b;
    }
    // The writes of one parameter, in order ("W 0108=14", ...).
    QStringList writesOf(const char* comNo) const { return writes().filter(QStringLiteral("W %1=").arg(comNo)); }

    std::unique_ptr<QWidget> away;
    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<dialogs::TSettingDialog> dlg;
};

}  // namespace

// ---- A choice is one step: a window activation while its boxes are up splits nothing

// Preset speed 2 from S2 to VIB, which holds Acc./dec. 2: no relation to ask,
// the reassignment asked. The combo shows VIB and Set writes VIB's function and
// its contact mode (VIB a sink contact, VIA analog: 1), each once.
TEST_F(AnalogChoice, PresetSpeedTakesAnAnalogTerminalWhileTheDialogIsActivatedAgain) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        start({{S1, 12}, {S2, 14}, {VIB, 20}}, 0);
        inv.setValue("0012", 6000);
        inv.setValue("0013", 0);
        auto* d = open<TStdTfPsSet>();
        d->UsePsEdit->setText("3");
        ASSERT_TRUE(d->UsePsEditExit());
        ASSERT_EQ(d->SsCombo[1]->currentText(), "S2");
        {
            ScriptedUi ui;
            ui.expectBox(handingBack(reassignQuestion("VIB"), ok ? ui::MsgResult::Ok : ui::MsgResult::Cancel));
            clickListItem(d->SsCombo[1], "VIB");
            ui.verifyDone();
        }
        // Shown as the value shows it, Set right after.
        EXPECT_EQ(d->SsCombo[1]->currentText(), ok ? "VIB" : "S2");
        EXPECT_EQ(shownCode(terminals::Side::Input, VIB), ok ? "14" : "20");
        EXPECT_EQ(terminals::AnalogInputState(), ok ? "0-10" : "0-0-");
        d->BtnSet->click();
        ASSERT_FALSE(d->isVisible());
        const QStringList w = writes();
        if (ok) {
            EXPECT_EQ(writesOf("0108"), QStringList{"W 0108=14"}) << w.join(", ").toStdString();
            EXPECT_EQ(writesOf("0109"), QStringList{"W 0109=1"}) << w.join(", ").toStdString();
            EXPECT_TRUE(writesOf("0114").isEmpty()) << w.join(", ").toStdString();
            EXPECT_LT(w.indexOf("W 0109=1"), w.indexOf("W 0108=14"));
        } else {
            EXPECT_EQ(writesOf("0114"), QStringList{"W 0114=14"}) << w.join(", ").toStdString();
            EXPECT_TRUE(writesOf("0108").isEmpty()) << w.join(", ").toStdString();
            EXPECT_TRUE(writesOf("0109").isEmpty()) << w.join(", ").toStdString();
        }
        dlg.reset();
        tb.reset();
        terminals::TbFuncSet = nullptr;
        terminals::ResetTerminalState();
    }
}

// Forced forward jog from none to VIA, which holds Reset: the relations make VIB
// a sink contact too (both sink contacts: 3), then the reassignment. Refused at
// either box, nothing of the choice stands.
TEST_F(AnalogChoice, JoggingTakesAnAnalogTerminalWhileTheDialogIsActivatedAgain) {
    struct Case {
        const char* name;
        ui::MsgResult relation, reassignment;
    } cases[] = {
        {"both OK", ui::MsgResult::Ok, ui::MsgResult::Ok},
        {"relation refused", ui::MsgResult::Cancel, ui::MsgResult::Ok},
        {"reassignment refused", ui::MsgResult::Ok, ui::MsgResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({{S1, 8}, {VIA, 10}}, 0);
        inv.setValue("0260", 500);
        inv.setValue("0261", 0);
        auto* d = open<TAdvJogSet>();
        ASSERT_TRUE(d->f260cb->isChecked());
        if (!d->CheckBox2->isChecked()) QTest::mouseClick(d->CheckBox2, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(d->AFJogcob->isEnabled());
        const bool taken = c.relation == ui::MsgResult::Ok && c.reassignment == ui::MsgResult::Ok;
        {
            ScriptedUi ui;
            ui.expectBox(handingBack(relationQuestion(), c.relation));
            if (c.relation == ui::MsgResult::Ok) ui.expectBox(handingBack(reassignQuestion("VIA"), c.reassignment));
            clickListItem(d->AFJogcob, "VIA");
            ui.verifyDone();
        }
        EXPECT_EQ(d->AFJogcob->currentText(), taken ? QString("VIA") : store::MsgNoMatch);
        EXPECT_EQ(shownCode(terminals::Side::Input, VIA), taken ? "46" : "10");
        EXPECT_EQ(terminals::AnalogInputState(), taken ? "1010" : "0-0-");
        d->BtnSet->click();
        ASSERT_FALSE(d->isVisible());
        const QStringList w = writes();
        EXPECT_EQ(writesOf("0118"), taken ? QStringList{"W 0118=46"} : QStringList{}) << w.join(", ").toStdString();
        EXPECT_EQ(writesOf("0109"), taken ? QStringList{"W 0109=3"} : QStringList{}) << w.join(", ").toStdString();
        EXPECT_TRUE(writesOf("0108").isEmpty()) << w.join(", ").toStdString();
        EXPECT_EQ(writesOf("0260").size(), 1) << w.join(", ").toStdString();
        EXPECT_EQ(writesOf("0261").size(), 1) << w.join(", ").toStdString();
        if (taken) {
            EXPECT_LT(w.indexOf("W 0109=3"), w.indexOf("W 0118=46"));
        }
        dlg.reset();
        tb.reset();
        terminals::TbFuncSet = nullptr;
        terminals::ResetTerminalState();
    }
}

// Acc./dec. 2 from S1 to VIB, which holds Reset.
TEST_F(AnalogChoice, AccDecSelectionTakesAnAnalogTerminalWhileTheDialogIsActivatedAgain) {
    start({{S1, 20}, {VIB, 10}}, 0);
    for (const char* p : {"0505", "0513", "0517", "0502", "0503", "0512", "0516"}) inv.setValue(p, 0);
    for (const char* p : {"0009", "0010", "0500", "0501", "0510", "0511", "0514", "0515"}) inv.setValue(p, 100);
    inv.setValue("0504", 1);
    inv.setValue("0011", 8000);
    auto* d = open<TAdvTf2Set>();
    ASSERT_TRUE(d->RadioButton2->isChecked());
    ASSERT_EQ(d->TbCombo[0]->currentText(), "S1");
    {
        ScriptedUi ui;
        ui.expectBox(handingBack(reassignQuestion("VIB")));
        clickListItem(d->TbCombo[0], "VIB");
        ui.verifyDone();
    }
    EXPECT_EQ(d->TbCombo[0]->currentText(), "VIB");
    EXPECT_EQ(terminals::AnalogInputState(), "0-10");
    d->BtnSet->click();
    ASSERT_FALSE(d->isVisible());
    const QStringList w = writes();
    EXPECT_EQ(writesOf("0108"), QStringList{"W 0108=20"}) << w.join(", ").toStdString();
    EXPECT_EQ(writesOf("0109"), QStringList{"W 0109=1"}) << w.join(", ").toStdString();
    EXPECT_TRUE(writesOf("0113").isEmpty()) << w.join(", ").toStdString();
}

// ---- A logic change cancelled on the terminal dialog is written by no window

namespace {
// VIB's logic to source on the terminal dialog's input page, by a click.
void vibToSource(terminals::TTbFuncSet* tb) {
    tb->PageControl1->setCurrentWidget(tb->TabSheet1);
    ui::RadioGroup* logic = tb->InLogic[VIB];
    ASSERT_TRUE(logic->isEnabled());
    ASSERT_EQ(logic->itemIndex(), 0);
    QTest::mouseClick(logic->item(1), Qt::LeftButton, {}, QPoint(5, logic->item(1)->height() / 2));
    ASSERT_EQ(logic->itemIndex(), 1);
    EXPECT_EQ(terminals::AnalogInputState(), "0-11");
}
}  // namespace

TEST_F(AnalogChoice, ACancelledLogicIsNotWrittenByTheOperationDialog) {
    start({{F, 4}, {R, 6}}, 1);
    inv.setValue("0004", 1);  // VIA (0-10 V)
    auto* d = open<TStdInvSet>([] {
        auto* made = new TStdInvSet;
        StdInvSet = made;
        return made;
    });
    // The terminal dialog beside it: VIB to source, then Cancel.
    QTest::mouseClick(d->BtnTBSet, Qt::LeftButton);
    ASSERT_TRUE(tb->isVisible());
    QApplication::setActiveWindow(tb.get());
    vibToSource(tb.get());
    QTest::mouseClick(tb->Button2, Qt::LeftButton);
    ASSERT_FALSE(tb->isVisible());
    QApplication::setActiveWindow(d);
    EXPECT_EQ(terminals::AnalogInputState(), "0-10");
    // One command from VIA (0-10 V), chosen by the person.
    d->PageControl1->setCurrentIndex(1);
    QTest::mouseClick(d->RadioButton13, Qt::LeftButton, {}, QPoint(5, d->RadioButton13->height() / 2));
    QTest::mouseClick(d->RadioButton14, Qt::LeftButton, {}, QPoint(5, d->RadioButton14->height() / 2));
    ASSERT_TRUE(d->RadioButton14->isChecked());
    inv.clearLog();
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());
    const QStringList w = writes();
    EXPECT_FALSE(w.contains("W 0109=2")) << w.join(", ").toStdString();
    EXPECT_EQ(inv.value("0109"), 1) << w.join(", ").toStdString();
}

TEST_F(AnalogChoice, ACancelledLogicIsNotWrittenByPid) {
    start({}, 1);
    for (const auto& [com, v] : std::initializer_list<std::pair<const char*, int>>{
             {"0360", 1}, {"0004", 0}, {"0011", 8000}, {"0012", 6000}, {"0013", 0}, {"0201", 0}, {"0202", 0},
             {"0203", 100}, {"0204", 6000}})
        inv.setValue(com, v);
    table::Parameters->PIDDataLoad->setChecked(false);
    // The terminal dialog from the menu: VIB to source, then Cancel.
    ScriptedUi ui;
    tb->ShowOnPage(1);
    tb->setModal(true);
    tb->show();
    QApplication::setActiveWindow(tb.get());
    vibToSource(tb.get());
    QTest::mouseClick(tb->Button2, Qt::LeftButton);
    ASSERT_FALSE(tb->isVisible());
    EXPECT_EQ(terminals::AnalogInputState(), "0-10");
    // PID with its feedback on VIA (0-10 V), Set as shown.
    auto* d = open<TAdvPIDSet>();
    ASSERT_EQ(d->FBTBcob->currentIndex(), 0);
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ui.verifyDone();
    ASSERT_FALSE(d->isVisible());
    const QStringList w = writes();
    EXPECT_FALSE(w.contains("W 0109=2")) << w.join(", ").toStdString();
    EXPECT_EQ(inv.value("0109"), 1) << w.join(", ").toStdString();
}
