#pragma once
// The whole program started on a copy of the demo working folder, its start-up
// dialog answered with OK and the main window shown; torn down after each test.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTest>

#include "app/main_window.h"
#include "app/program.h"
#include "connection/result_window.h"
#include "connection/transfer_window.h"
#include "platform/ini_file.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"

namespace testing_ui {

// Parameter Import from the main window, its work window started by a click as
// a person does; the lines of the result window it ends with.
inline QStringList ImportFromMainWindow(ScriptedUi& ui) {
    QStringList shown;
    ui.expectModal("WorkBar", [](QDialog* d) {
        d->show();
        QTest::mouseClick(static_cast<connection::TWorkBar*>(d)->StBtn, Qt::LeftButton);
        return d->result();
    });
    ui.expectModal("ResultForm1", [&shown](QDialog* d) {
        shown = static_cast<connection::TResultForm1*>(d)->ResultLines();
        return int(QDialog::Accepted);
    });
    app::Main->DownLoad->trigger();
    ui.verifyDone();
    return shown;
}

class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override {
        wd.copyDemoData();
        if (languageNo) platform::IniFile(wd.file("HQDT284.ini")).writeInteger("Default", "LangNo", languageNo);
        if (typeNo) {
            platform::IniFile ini(wd.file("HQDT284.ini"));
            ini.writeInteger("Default", "InvType", typeNo);
            ini.writeInteger("Default", "InvForm", 0);
            ini.writeInteger("Default", "InvCpu", 0);
        }
        BeforeStart();
        if (HasFatalFailure()) return;
        app::ResetAllRunState();
        QDir::setCurrent(wd.path());
        ScriptedUi start;
        start.acceptModal("type");
        ExpectAtStart(start);
        app::CreateAutoForms();
        ASSERT_FALSE(store::StartAborted);
        app::Main->show();
        start.verifyDone();
    }
    void TearDown() override { app::DestroyAutoForms(); }
    // The start reaches the inverter on `device`: the maker protocol at 19200 bps.
    void PointLineAt(const QString& device) {
        platform::IniFile ini(wd.file("HQDT284.ini"));
        ini.writeString("Comms", "Device", device);
        ini.writeInteger("Comms", "Prtocol", 0);
        ini.writeInteger("Comms", "Baudrate", 4);
    }
    // What a test class adds to the working folder before the program starts.
    virtual void BeforeStart() {}
    // The boxes a test class expects the start to show (none unless it says so).
    virtual void ExpectAtStart(ScriptedUi&) {}

    TempWorkDir wd;
    // The language the start offers (the settings file's LangNo): 0 English, 1 German.
    int languageNo = 0;
    // The type the start offers, in the catalogue's order (0 QV7, 1 QM3, 2 QL2),
    // with its first capacity and CPU version.
    int typeNo = 0;
};

}  // namespace testing_ui
