// Every form at the program's own font and look: captions fit their controls, and
// the controls of a group box lie inside its frame, clear of its caption.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <memory>

#include "app/main_window.h"
#include "app/program.h"
#include "connection/comm_setup.h"
#include "connection/environment_options.h"
#include "connection/maintenance_password.h"
#include "connection/result_window.h"
#include "connection/transfer_state.h"
#include "connection/transfer_window.h"
#include "platform/ini_file.h"
#include "printing/page_setup.h"
#include "printing/print_preview.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/auto_tuning_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/drooping_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/override_setting.h"
#include "settings/advanced/speed_feedback_setting.h"
#include "settings/advanced/torque_control_setting.h"
#include "settings/standard/accdec_time_setting.h"
#include "settings/standard/dc_braking_setting.h"
#include "settings/standard/dynamic_braking_setting.h"
#include "settings/standard/meter_setting.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/panel_operation_setting.h"
#include "settings/standard/panel_operation_setting14.h"
#include "settings/standard/preset_speed_list.h"
#include "settings/standard/preset_speed_setting.h"
#include "settings/standard/s_pattern_setting.h"
#include "settings/standard/status_monitor_setting.h"
#include "settings/standard/tripless_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/layout_check.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"
#include "terminals/terminal_setting.h"
#include "ui/form_style.h"

using namespace app;
using testing_ui::layoutProblems;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

// Each demo language: English, then German.
class FormLayout : public ::testing::TestWithParam<int> {
protected:
    // Builds the program anew for each test, in the language of the test's parameter. The order
    // matters: the language number is in the ini file, and the scripted answer is waiting, before
    // CreateAutoForms runs.
    void SetUp() override {
        // Font and style belong to the whole application, so the old font is kept before
        // ApplyFormLook for TearDown to put back.
        oldFont_ = QApplication::font();
        ui::ApplyFormLook();
        wd.copyDemoData();
        platform::IniFile(wd.file("HQDT284.ini")).writeInteger("Default", "LangNo", GetParam());
        ResetAllRunState();
        QDir::setCurrent(wd.path());
        ScriptedUi start;
        // Queued beforehand because the "type" dialog comes up inside CreateAutoForms; verifyDone
        // then checks that it was really asked.
        start.acceptModal("type");
        CreateAutoForms();
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_FALSE(store::StartAborted);
        start.verifyDone();
    }
    void TearDown() override {
        // The forms go first, so that none is left to be restyled when the font and style change.
        DestroyAutoForms();
        QApplication::setFont(oldFont_);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    }
    TempWorkDir wd;
    QFont oldFont_;
};

TEST_P(FormLayout, CaptionsFitAndGroupsHoldTheirControls) {
    // Without this check a language setting that was ignored would let both runs measure the same
    // texts and pass.
    ASSERT_EQ(store::LangName, GetParam() == 0 ? "English" : "German");
    // Holds the forms made only for this test. They are deleted when the body returns, before
    // TearDown, so the main window handed to TStdDBSet is still there.
    std::vector<std::unique_ptr<QWidget>> own;
    own.emplace_back(new settings::TStdDispSet);
    own.emplace_back(new settings::TStdKeySet);
    own.emplace_back(new settings::TStdKeySet14);
    own.emplace_back(new settings::TStdTriplessSet);
    own.emplace_back(new connection::TResultForm1);
    own.emplace_back(new settings::TStdTfSet1);
    own.emplace_back(new settings::TStdDBSet(app::Main));
    own.emplace_back(new settings::TStdSSet);
    own.emplace_back(new settings::TAdvDrpSet);
    own.emplace_back(new settings::TAdvORSet);
    own.emplace_back(new settings::TStdMetSet);
    own.emplace_back(new settings::TStdPBSet);
    own.emplace_back(new settings::TAdvTf2Set);
    own.emplace_back(new settings::TAdvJogSet);
    own.emplace_back(new settings::TAdvCISet);
    own.emplace_back(new settings::TAdvTuneSet);
    own.emplace_back(new settings::TAdvFBSet);
    // These belong to the running program and are only borrowed, so they stay out of the owning
    // list.
    QList<QWidget*> forms{connection::RSset, connection::QDTOption, connection::QDTMtpass,
                          printing::PrintSetWindow, printing::PrintWindow, settings::StdMotSet, terminals::TbFuncSet,
                          settings::StdInvSet};
    for (const auto& f : own) forms << f.get();
    // Kept in a variable of its own because TStdFrqSet is built with a pointer to it.
    auto presetSpeed = std::make_unique<settings::TStdTfPsSet>();
    forms << presetSpeed.get() << new settings::TStdFrqSet(presetSpeed.get());
    // The torque dialog's characteristic window goes with the dialog.
    auto torque = std::make_unique<settings::TAdvTrqSet>();
    forms << torque.get() << new settings::TTbFuncSetT(torque.get());
    // The maintenance dialog takes its texts when it is shown.
    connection::QDTMtpass->show();
    for (QWidget* f : forms) {
        ASSERT_NE(f, nullptr);
        // Qt puts off polishing until a widget is first shown, and most of these forms never are.
        // Without this step the texts could be measured before the style has settled their fonts.
        f->ensurePolished();
        for (QWidget* w : f->findChildren<QWidget*>()) w->ensurePolished();
        // ADD_FAILURE does not stop the test, so one run reports the problems of all the forms.
        for (const QString& p : layoutProblems(f)) ADD_FAILURE() << p.toStdString();
    }
    connection::QDTMtpass->hide();
}

// The import, export and compare window with the instruction and title of each
// mode, the export's note on changed rows included.
TEST_P(FormLayout, TransferWindowTextsFitInEveryMode) {
    connection::TWorkBar bar;
    // One window serves all three rounds, so each round sets its texts again: mode 0 takes message
    // 35, mode 1 message 36 and mode 2 message 78.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        // Set before ApplyLanguage, as nothing else in the loop tells the window which mode it is
        // in.
        connection::TransferMode = mode;
        bar.ApplyLanguage();
        // The instruction FormShow writes (without its type check over the link).
        bar.Label1->setText(store::Msg(mode == 0 ? 35 : mode == 1 ? 36 : 78));
        bar.Label2->setText(store::Msg(91));
        // The window itself is not shown; this only clears the label's own hidden state. It is
        // done in every mode, so the note is laid out beside each instruction.
        bar.Label2->show();
        // An empty caption fits anywhere, so a missing text must fail here instead of passing the
        // layout check.
        ASSERT_FALSE(bar.Label1->text().isEmpty());
        bar.ensurePolished();
        for (QWidget* w : bar.findChildren<QWidget*>()) w->ensurePolished();
        for (const QString& p : layoutProblems(&bar)) ADD_FAILURE() << p.toStdString();
    }
    // The mode is a global that outlives the test, and the loop leaves it at 2.
    connection::TransferMode = 0;
}

// Runs each test twice, with GetParam() 0 and 1. The lambda turns the number into the suffix of
// the test name, so parameter 1 ends in "/German".
INSTANTIATE_TEST_SUITE_P(Languages, FormLayout, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 0 ? "English" : "German"; });

}  // namespace
