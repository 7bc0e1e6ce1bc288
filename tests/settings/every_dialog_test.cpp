// What every setting dialog must do, tested once over each dialog's factory, in
// both demo languages, against the simulated inverter: nothing clipped, F1 opens
// its help topic, Escape and the close box write nothing, Set without a change
// writes back what was read (so no parameter changes), and the wizard buttons
// where the dialog is a page of the Easy Setting wizard.
//
// A new dialog joins with one line in EveryDialog below.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "dialogs/setting_dialog.h"
#include "settings/advanced/control_characteristic_setting.h"
#include "settings/advanced/torque_boost_setting.h"
#include "settings/advanced/torque_boost_setting14.h"
#include "settings/standard/accdec_time_setting.h"
#include "settings/standard/dc_braking_setting.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/panel_operation_setting.h"
#include "settings/standard/panel_operation_setting14.h"
#include "settings/standard/preset_speed_setting.h"
#include "settings/standard/meter_setting.h"
#include "settings/standard/dynamic_braking_setting.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/drooping_setting.h"
#include "settings/advanced/override_setting.h"
#include "settings/advanced/replacement_setting.h"
#include "settings/advanced/auto_tuning_setting.h"
#include "settings/advanced/speed_feedback_setting.h"
#include "settings/advanced/torque_control_setting.h"
#include "settings/advanced/pid_setting.h"
#include "settings/advanced/pattern_run_setting.h"
#include "settings/standard/status_monitor_setting.h"
#include "settings/standard/tripless_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/layout_check.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/form_style.h"
#include "ui/help_viewer.h"

using namespace testing_ui;

namespace {

struct DialogRow {
    const char* name;                  // the dialog's object name
    std::function<QDialog*()> make;    // a new dialog, as its launcher creates it
    const char* help;                  // the topic F1 opens (nullptr: none)
    bool wizard;                       // a page of the Easy Setting wizard
    // The boxes Set without a change raises, answered so that nothing changes.
    std::function<void(ScriptedUi&)> setBoxes = {};
    // The parameters whose Set applies the dialog's own set-up whatever was read.
    QStringList setsAnew = {};
};

// ---- Every setting dialog: one line each.
const DialogRow EveryDialog[] = {
    {"StdMotSet", [] { return new settings::TStdMotSet; }, "11", true},
    {"StdInvSet", [] { return new settings::TStdInvSet; }, "12", true},
    {"StdTfSet1", [] { return new settings::TStdTfSet1; }, "13", true},
    {"StdTfPsSet", [] { return new settings::TStdTfPsSet; }, "14", true,
     [](ScriptedUi& ui) {
         // The run command comes from the panel: the question whether the terminals
         // should take it, answered No.
         ExpectedBox b;
         b.text = store::Msg(69) + "\n" + store::Msg(70);
         b.answer = ui::MsgResult::No;
         ui.expectBox(b);
     }},
    {"StdDispSet", [] { return new settings::TStdDispSet; }, "15", true},
    {"StdKeySet", [] { return new settings::TStdKeySet; }, "17", false},
    {"StdKeySet14", [] { return new settings::TStdKeySet14; }, nullptr, false},
    {"StdDBSet", [] { return new settings::TStdDBSet; }, "18", false},
    {"StdTriplessSet", [] { return new settings::TStdTriplessSet; }, "20", false},
    {"TbFuncSet", [] { return new terminals::TTbFuncSet; }, "50", false},
    {"AdvMotSet", [] { return new settings::TAdvMotSet; }, "31", false},
    {"AdvMotSet14", [] { return new settings::TAdvMotSet14; }, nullptr, false},
    {"AdvSESet", [] { return new settings::TAdvSESet; }, "33", false},
    // The wizard's last page ends it with its own finish button (its own tests).
    {"StdMetSet", [] { return new settings::TStdMetSet; }, "16", false},
    {"StdPBSet", [] { return new settings::TStdPBSet; }, "19", false},
    {"AdvTf2Set", [] { return new settings::TAdvTf2Set; }, "35", false},
    {"AdvJogSet", [] { return new settings::TAdvJogSet; }, "34", false},
    {"AdvCISet", [] { return new settings::TAdvCISet; }, "36", false},
    {"AdvDrpSet", [] { return new settings::TAdvDrpSet; }, "40", false},
    {"AdvORSet", [] { return new settings::TAdvORSet; }, "41", false},
    {"AdvRep1Set", [] { return new settings::TAdvRep1Set; }, "43", false, {},
     {"0412", "0014", "0306", "0600", "0017", "0015"}},
    {"AdvTuneSet", [] { return new settings::TAdvTuneSet; }, "32", false},
    {"AdvFBSet", [] { return new settings::TAdvFBSet; }, "38", false},
    {"AdvTrqSet", [] { return new settings::TAdvTrqSet; }, "39", false},
    {"AdvPIDSet", [] { return new settings::TAdvPIDSet; }, "37", false},
    {"AdvPatSet", [] { return new settings::TAdvPatSet; }, "42", false},
};

// Values a dialog's controls show with fewer decimals or without a choice of
// their own: Set without a change must keep them as they are.
const std::pair<const char*, qint64> AwkwardValues[] = {
    {"0011", 6055}, {"0012", 6055}, {"0013", 125}, {"0250", 125}, {"0018", 1234},
    {"0202", 1234}, {"0204", 6055}, {"0003", 2},   {"0008", 2},
};

struct Case {
    const DialogRow* row;
    const char* language;
};

std::vector<Case> everyCase() {
    std::vector<Case> out;
    for (const DialogRow& row : EveryDialog)
        for (const char* language : {"English", "German"}) out.push_back({&row, language});
    return out;
}

class EveryDialogTest : public LinkedForms, public ::testing::WithParamInterface<Case> {
protected:
    EveryDialogTest() : LinkedForms(FixtureChoice{"QV7", "100", "2-1A5", true, GetParam().language}) {}
    void SetUp() override {
        oldFont_ = QApplication::font();
        ui::ApplyFormLook();
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        dialogs::WizardActive = false;
        table::InputErrorFlag = table::SetDoneFlag = false;
        connectSim();
        store::AppHelp = work.file("HQDT284(" + store::LangPrefix + ").hlp");
        for (const auto& [comNo, v] : AwkwardValues) inv.setValue(comNo, v);
        // The terminal dialog every dialog that assigns a terminal works with.
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
    }
    void TearDown() override {
        dlg.reset();
        terminals::TbFuncSet = nullptr;
        tb.reset();
        dialogs::WizardActive = false;
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
        QApplication::setFont(oldFont_);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    }
    const DialogRow& row() const { return *GetParam().row; }
    QDialog* open() {
        // The terminal dialog is the one the others work with too.
        if (row().name != std::string("TbFuncSet")) dlg.reset(row().make());
        else if (!dlg) dlg.reset(tb.release());
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        return dlg.get();
    }
    // Every user parameter of the type as the inverter holds it now.
    std::map<QString, qint64> inverterValues() const {
        std::map<QString, qint64> out;
        for (int i = 0; i <= store::LastUserIndex; ++i) {
            const QString comNo = store::ParaCell(store::PD_ComNo, i);
            if (inv.has(comNo)) out[comNo] = inv.value(comNo);
        }
        return out;
    }

    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<QDialog> dlg;
    QFont oldFont_;
};

TEST_P(EveryDialogTest, NothingIsClipped) {
    QDialog* d = open();
    d->ensurePolished();
    for (QWidget* w : d->findChildren<QWidget*>()) w->ensurePolished();
    for (const QString& p : layoutProblems(d)) ADD_FAILURE() << p.toStdString();
}

TEST_P(EveryDialogTest, F1OpensTheDialogsHelpTopic) {
    QDialog* d = open();
    QStringList topics;
    const ui::HelpHandler old = ui::setHelpHandler([&topics](const ui::HelpRequest& r) { topics << r.topic; });
    QTest::keyClick(d, Qt::Key_F1);
    ui::setHelpHandler(old);
    EXPECT_EQ(topics, row().help ? QStringList{row().help} : QStringList{});
}

TEST_P(EveryDialogTest, EscapeAndTheCloseBoxWriteNothing) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        QDialog* d = open();
        inv.clearLog();
        if (escape) QTest::keyClick(d, Qt::Key_Escape);
        else d->close();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    }
}

TEST_P(EveryDialogTest, SetWithoutAChangeWritesBackWhatWasRead) {
    QDialog* d = open();
    const std::map<QString, qint64> before = inverterValues();
    inv.clearLog();
    {
        ScriptedUi ui;
        if (row().setBoxes) row().setBoxes(ui);
        byName<QPushButton>(d, "BtnSet")->click();
        ui.verifyDone();
    }
    EXPECT_FALSE(d->isVisible());
    const std::map<QString, qint64> after = inverterValues();
    for (const auto& [comNo, v] : before) {
        if (row().setsAnew.contains(comNo)) continue;
        const auto it = after.find(comNo);
        EXPECT_TRUE(it != after.end() && it->second == v)
            << comNo.toStdString() << ": " << v << " became " << (it != after.end() ? it->second : -1);
    }
}

TEST_P(EveryDialogTest, InTheWizardNextBackAndCancelShowInPlaceOfSet) {
    if (!row().wizard) GTEST_SKIP() << "no page of the wizard";
    dialogs::WizardActive = true;
    auto* d = static_cast<dialogs::TSettingDialog*>(open());
    EXPECT_FALSE(d->SetButton()->isVisible());
    ASSERT_NE(d->NextButton(), nullptr);
    EXPECT_TRUE(d->NextButton()->isVisible());
    EXPECT_TRUE(d->NextButton()->isDefault());
    EXPECT_EQ(d->BackButton() && d->BackButton()->isVisible(), d->Role() != dialogs::WizardRole::First);
    ASSERT_NE(d->CancelButton(), nullptr);
    EXPECT_TRUE(d->CancelButton()->isVisible());
    // Cancel writes nothing and ends the wizard.
    inv.clearLog();
    d->CancelButton()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(dialogs::WizardActive);
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialogTest, ::testing::ValuesIn(everyCase()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.row->name) + "_" + info.param.language;
                         });


// A read that fails while the dialog is shown (a time-out under load, a noisy cable):
// the parameter's value is the table's, not the inverter's. The person is told
// once which parameters could not be read, and Set without a change writes none
// of them, so the inverter keeps what it holds.
TEST_P(EveryDialogTest, ALostReadIsNeitherShownAsReadNorWrittenBack) {
    // What the dialog reads on showing, the link test aside.
    open();
    QStringList read;
    for (const QString& r : requests())
        if (r.startsWith("R ") && r != "R 0000" && !read.contains(r.mid(2))) read << r.mid(2);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    ASSERT_FALSE(read.isEmpty());
    // The inverter holds other values than the table now, and none of its
    // replies to those reads comes back whole.
    QStringList titles;
    for (const QString& comNo : read) {
        inv.setValue(comNo, inv.value(comNo) + 1);
        inv.injectFault(sim::Fault::SpoiledRead, sim::UntilCleared, comNo.toInt(nullptr, 16));
        titles << store::TheStore->title(store::FindParaIndex(comNo));
    }
    const std::map<QString, qint64> before = inverterValues();
    inv.clearLog();
    {
        ScriptedUi ui;
        ExpectedBox lost;
        lost.text = store::Msg(8) + "\n" + store::Msg(40) + "\n";
        lost.textContains = true;
        lost.icon = ui::MsgIcon::Error;
        ui.expectBox(lost);
        open();
        ui.verifyDone();
        ASSERT_EQ(ui.boxes().size(), 1u);
        QStringList named = ui.boxes().front().text.split('\n').mid(2);
        named.sort();
        titles.sort();
        EXPECT_EQ(named, titles);
    }
    {
        ScriptedUi ui;
        if (row().setBoxes) row().setBoxes(ui);
        byName<QPushButton>(dlg.get(), "BtnSet")->click();
        ui.verifyDone();
    }
    EXPECT_FALSE(dlg->isVisible());
    for (const QString& w : writes())
        EXPECT_FALSE(read.contains(w.mid(2, 4)) && !row().setsAnew.contains(w.mid(2, 4)))
            << w.toStdString() << " writes a value it could not read";
    const std::map<QString, qint64> after = inverterValues();
    for (const auto& [comNo, v] : before) {
        if (row().setsAnew.contains(comNo)) continue;
        const auto it = after.find(comNo);
        EXPECT_TRUE(it != after.end() && it->second == v)
            << comNo.toStdString() << ": " << v << " became " << (it != after.end() ? it->second : -1);
    }
}

}  // namespace
