// The maintenance-mode dialog: each level with the link up and down (what reaches
// FB91, which boxes, which flags and ranges), wrong passwords, Enter and Cancel,
// and codes from the settings file.
#include <QSignalSpy>
#include <QTest>

#include "connection/environment_options.h"
#include "connection/maintenance_password.h"
#include "connection/transfer_state.h"
#include "link/link_state.h"
#include "linked_forms_fixture.h"
#include "platform/ini_file.h"
#include "platform/password_hash.h"
#include "support/temp_workdir.h"

using namespace connection;
using namespace store;
using namespace table;
using testing_ui::ScriptedUi;

namespace {

testing_ui::ExpectedBox box(const QString& text, ui::MsgIcon icon) {
    testing_ui::ExpectedBox b;
    b.text = text;
    b.caption = MsgCaption;
    b.icon = icon;
    b.buttons = ui::MsgButtons::Ok;
    return b;
}

class Maintenance : public testing_ui::LinkedForms {
protected:
    void SetUp() override {
        // Cases with the link down wait for replies that never come.
        replyTimeoutMs = 300;
        LinkedForms::SetUp();
        startCase();
    }
    // A fresh inverter, fresh forms and the mode off.
    void startCase() {
        QDTMtpass = nullptr;
        QDTOption = nullptr;
        dlg.reset();
        options.reset();
        connectSim();
        Parameters->MainteFlug->setChecked(false);
        Parameters->SMainteFlug->setChecked(false);
        ScriptedUi quiet;
        options = std::make_unique<TQDTOption>();
        QDTOption = options.get();
        dlg = std::make_unique<TQDTMtpass>();
        QDTMtpass = dlg.get();
        inv.clearLog();
        CommRange = DisplayRange = LastUserIndex;
        DialogDone = false;
    }
    void TearDown() override {
        QDTMtpass = nullptr;
        QDTOption = nullptr;
        dlg.reset();
        options.reset();
        LinkedForms::TearDown();
    }
    // Shows the dialog, types the password and presses OK.
    void enter(const QString& password) {
        dlg->show();
        dlg->Pass->setText(password);
        QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    }
    void expectModeOff() {
        EXPECT_FALSE(Parameters->MainteFlug->isChecked());
        EXPECT_FALSE(Parameters->SMainteFlug->isChecked());
        EXPECT_EQ(DisplayRange, LastUserIndex);
        EXPECT_EQ(CommRange, LastUserIndex);
        EXPECT_FALSE(DialogDone);
    }

    std::unique_ptr<TQDTOption> options;
    std::unique_ptr<TQDTMtpass> dlg;
};

}  // namespace

TEST_F(Maintenance, EachLevelWithTheLinkUpAndDown) {
    const QString hello = "Hello, the master.";
    struct Case {
        const char* password;
        bool linkDown;
        QStringList sent;      // requests the inverter received
        QStringList boxes;     // all with the warning icon
        bool master;
    };
    const Case cases[] = {
        {"9ab07d3", false, {"R 0000", "P FB91=612"}, {"M48"}, false},
        {"(WQRM)", false, {"R 0000", "P FB91=612"}, {"M48"}, false},
        {"(wqrm)", false, {"R 0000", "P FB91=612"}, {"M48"}, false},
        {"9ab07d3", true, {"R 0000"}, {"M48"}, false},  // no write, no message 2
        {"5d8f0ab", false, {"R 0000"}, {"M48\nM49"}, false},
        {"5d8f0ab", true, {"R 0000"}, {"M48\nM49"}, false},
        {"c73a92", false, {"R 0000", "P FB91=612"}, {hello}, true},
        {"86d2b1c", false, {"R 0000", "P FB91=612"}, {hello}, true},
        {"Pelgra", false, {"R 0000", "P FB91=612"}, {hello}, true},
        {"c73a92", true, {"R 0000", "P FB91=612"}, {"M2", hello}, true},  // written all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password) + (c.linkDown ? " link down" : ""));
        startCase();
        if (c.linkDown) inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
        QSignalSpy masterSpy(dlg.get(), &TQDTMtpass::masterLevelEntered);
        ScriptedUi ui;
        for (const QString& text : c.boxes) ui.expectBox(box(text, ui::MsgIcon::Warning));
        enter(c.password);
        ui.verifyDone();
        EXPECT_EQ(requests(), c.sent);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        EXPECT_TRUE(DialogDone);
        EXPECT_TRUE(Parameters->MainteFlug->isChecked());
        EXPECT_EQ(Parameters->SMainteFlug->isChecked(), c.master);
        EXPECT_EQ(options->AdminTabVisible(), c.master);
        EXPECT_EQ(masterSpy.count(), c.master ? 1 : 0);
        EXPECT_EQ(DisplayRange, LastIndex);
        EXPECT_EQ(CommRange, LastIndex);
    }
}

TEST_F(Maintenance, AWrongPasswordChangesNothingAndKeepsTheEntry) {
    for (const char* wrong : {"(WqRm)", "9ab07d3 ", " c73a92", "pelgra", "PELGRA", "5D8F0AB", ""}) {
        SCOPED_TRACE(wrong);
        inv.clearLog();
        ScriptedUi ui;
        ui.expectBox(box("M50", ui::MsgIcon::Error));
        enter(wrong);
        ui.verifyDone();
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->Pass->text(), wrong);
        EXPECT_EQ(requests(), QStringList({"R 0000"}));  // the link test only
        expectModeOff();
        EXPECT_FALSE(options->AdminTabVisible());
    }
}

TEST_F(Maintenance, EnterActsAsOkAndCancelChangesNothing) {
    ScriptedUi ui;
    dlg->show();
    EXPECT_EQ(dlg->Pass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg->Pass->maxLength(), 10);
    QTest::mouseClick(dlg->Button2, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    expectModeOff();
    EXPECT_TRUE(inv.log().empty());

    // Each showing starts with an empty entry.
    dlg->Pass->setText("left over");
    ui.expectBox(box("M48\nM49", ui::MsgIcon::Warning));
    dlg->show();
    EXPECT_EQ(dlg->Pass->text(), "");
    QTest::keyClicks(dlg->Pass, "5d8f0ab");
    QTest::keyClick(dlg->Pass, Qt::Key_Return);
    ui.verifyDone();  // one box: Enter ran OK once
    EXPECT_TRUE(DialogDone);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(Maintenance, CodesFromTheSettingsFileReplaceTheBuiltInOnes) {
    const QString entry = MaintenanceCodeEntry(MaintenanceLevel::Master, "field-42");
    EXPECT_FALSE(entry.contains("field-42"));
    writeSettings(("[Maintenance]\r\nCode1=nowrite:not a hash\r\nCode2=" + entry + "\r\n").toUtf8());
    EXPECT_EQ(LoadMaintenanceCodes(ProductIni).size(), 1u);  // the malformed entry is skipped
    ScriptedUi ui;
    ui.expectBox(box("M50", ui::MsgIcon::Error));
    enter("c73a92");
    ui.expectBox(box("Hello, the master.", ui::MsgIcon::Warning));
    enter("field-42");
    ui.verifyDone();
    EXPECT_TRUE(Parameters->SMainteFlug->isChecked());
    EXPECT_EQ(MatchMaintenanceCode(BuiltInMaintenanceCodes(), "c73a92"), MaintenanceLevel::Master);
    EXPECT_EQ(MatchMaintenanceCode(BuiltInMaintenanceCodes(), "field-42"), MaintenanceLevel::None);
}

// What a settings file can make one password check cost is bounded: a code of
// more iterations than the cap is skipped (checking one of a million took 1.5 s),
// and codes after the tenth are ignored, since a wrong password tries them all.
TEST(MaintenanceCodes, TheSettingsFileCannotMakeThePasswordCheckSlow) {
    testing_ui::TempWorkDir wd;
    const QString atCap = platform::MakePasswordHash("field-42", "salt-of-16-bytes", MaxMaintenanceIterations);
    QString overCap = atCap;
    overCap.replace(QString("$%1$").arg(MaxMaintenanceIterations), QString("$%1$").arg(MaxMaintenanceIterations + 1));
    QString million = atCap;
    million.replace(QString("$%1$").arg(MaxMaintenanceIterations), "$1000000$");
    ASSERT_TRUE(platform::IsPasswordHash(overCap));
    ASSERT_TRUE(platform::IsPasswordHash(million));
    QByteArray ini = "[Maintenance]\r\nCode1=master:" + million.toUtf8() + "\r\nCode2=master:" + overCap.toUtf8() +
                     "\r\nCode3=master:" + atCap.toUtf8() + "\r\n";
    // Cheap codes of passwords p4 to p13.
    for (int n = 4; n <= 13; ++n)
        ini += QString("Code%1=nowrite:%2\r\n")
                   .arg(n)
                   .arg(platform::MakePasswordHash(QString("p%1").arg(n), "salt", 1))
                   .toUtf8();
    wd.write("HQDT284.ini", ini);
    const std::vector<MaintenanceCode> codes = LoadMaintenanceCodes(wd.file("HQDT284.ini"));
    ASSERT_EQ(codes.size(), size_t(MaxMaintenanceCodes));
    EXPECT_EQ(MatchMaintenanceCode(codes, "field-42"), MaintenanceLevel::Master);
    EXPECT_EQ(MatchMaintenanceCode(codes, "p12"), MaintenanceLevel::NoWrite);
    EXPECT_EQ(MatchMaintenanceCode(codes, "p13"), MaintenanceLevel::None);
}
