// Every form at the program's own font and look: captions fit their controls, and
// the controls of a group box lie inside its frame, clear of its caption.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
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
#include "printing/page_setup.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/standard/accdec_time_setting.h"
#include "settings/standard/dc_braking_setting.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/panel_operation_setting.h"
#include "settings/standard/panel_operation_setting14.h"
#include "settings/standard/preset_speed_list.h"
#include "settings/standard/preset_speed_setting.h"
#include "settings/standard/s_pattern_setting.h"
#include "settings/standard/status_monitor_setting.h"
#include "settings/standard/tripless_setting.h"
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

class FormLayout : public ::testing::Test {
protected:
    void SetUp() override {
        oldFont_ = QApplication::font();
        ui::ApplyFormLook();
        wd.copyDemoData();
        ResetAllRunState();
        QDir::setCurrent(wd.path());
        ScriptedUi start;
        start.acceptModal("type");
        CreateAutoForms();
        ASSERT_FALSE(store::StartAborted);
        start.verifyDone();
    }
    void TearDown() override {
        DestroyAutoForms();
        QApplication::setFont(oldFont_);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    }
    TempWorkDir wd;
    QFont oldFont_;
};

TEST_F(FormLayout, CaptionsFitAndGroupsHoldTheirControls) {
    std::vector<std::unique_ptr<QWidget>> own;
    own.emplace_back(new settings::TStdDispSet);
    own.emplace_back(new settings::TStdKeySet);
    own.emplace_back(new settings::TStdKeySet14);
    own.emplace_back(new settings::TStdTriplessSet);
    own.emplace_back(new connection::TResultForm1);
    own.emplace_back(new settings::TStdTfSet1);
    own.emplace_back(new settings::TStdDBSet(app::Main));
    own.emplace_back(new settings::TStdSSet);
    QList<QWidget*> forms{connection::RSset, connection::QDTOption, connection::QDTMtpass,
                          printing::PrintSetWindow, settings::StdMotSet, terminals::TbFuncSet,
                          settings::StdInvSet};
    for (const auto& f : own) forms << f.get();
    auto presetSpeed = std::make_unique<settings::TStdTfPsSet>();
    forms << presetSpeed.get() << new settings::TStdFrqSet(presetSpeed.get());
    for (QWidget* f : forms) {
        ASSERT_NE(f, nullptr);
        f->ensurePolished();
        for (QWidget* w : f->findChildren<QWidget*>()) w->ensurePolished();
        for (const QString& p : layoutProblems(f)) ADD_FAILURE() << p.toStdString();
    }
}

// Both pages of the jogging and the switching dialogs, shown on the store's
// values, in every shipped language.
TEST_F(FormLayout, TerminalDialogsFitInEveryLanguage) {
    const QString english = store::LangFile;
    for (const char* lang : {"English", "German"}) {
        SCOPED_TRACE(lang);
        store::LangFile = QDir(wd.path()).filePath(QString("lng/%1.ini").arg(lang));
        settings::TAdvJogSet jog;
        settings::TAdvCISet switching;
        for (QDialog* d : std::initializer_list<QDialog*>{&jog, &switching}) {
            d->show();
            for (QWidget* w : d->findChildren<QWidget*>()) w->ensurePolished();
            for (const QString& p : layoutProblems(d)) ADD_FAILURE() << p.toStdString();
            d->hide();
        }
    }
    store::LangFile = english;
}

}  // namespace
