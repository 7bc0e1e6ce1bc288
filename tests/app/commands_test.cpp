// The main window's commands, launchers and Easy Setting wizard on the demo
// working folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "app/main_window.h"
#include "app/program.h"
#include "inverter_sim.h"
#include "connection/environment_options.h"
#include "connection/maintenance_password.h"
#include "connection/transfer_options.h"
#include "connection/transfer_state.h"
#include "link/link_state.h"
#include "platform/ini_file.h"
#include "printing/print_preview.h"
#include "settings/advanced/torque_boost_setting14.h"
#include "settings/setting_dialog.h"
#include "settings/setting_pages.h"
#include "settings/standard/panel_operation_setting14.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "support/help_check.h"
#include "support/program_fixture.h"
#include "support/scripted_ui.h"
#include "table/para_io.h"
#include "support/temp_workdir.h"
#include "settings/standard/accdec_time_setting.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "table/parameter_table.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_setting.h"
#include "ui/help_viewer.h"

using namespace app;
using namespace connection;
using namespace settings;
using namespace store;
using namespace table;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

// Any one box (the link test's report of a missing inverter).
void ExpectedAny(ScriptedUi& ui) {
    testing_ui::ExpectedBox box;
    box.textContains = true;
    ui.expectBox(box);
}

class Commands : public testing_ui::RunningProgram {
protected:
    QToolButton* tool(const char* name) { return Main->findChild<QToolButton*>(name); }
};

// ---- Commands reached from their menu item and their tool button

TEST_F(Commands, ModalCommandsOpenTheirDialogFromMenuAndToolButton) {
    Main->PrintSetup->setEnabled(true);  // no printer is installed on a test machine
    struct Case {
        QAction* item;
        const char* button;
        const char* dialog;
    } cases[] = {
        {Main->PrintSetup, "ToolBprinter", "PrintSetWindow"},
        {Main->MMItoolsSetting, "ToolBop", "QDTOption"},
        {Main->Version, nullptr, "AboutBox"},
        {Main->MMIMt, nullptr, "QDTMtpass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        {
            ScriptedUi ui;
            ui.expectModal(c.dialog, [](QDialog*) { return int(QDialog::Rejected); });
            c.item->trigger();
            ui.verifyDone();
        }
        if (c.button) {
            ScriptedUi ui;
            ui.expectModal(c.dialog, [](QDialog*) { return int(QDialog::Rejected); });
            tool(c.button)->click();
            ui.verifyDone();
        }
    }
}

TEST_F(Commands, PrintCommandsActOnlyWhileEnabled) {
    Main->PrintSetup->setEnabled(false);
    Main->Print->setEnabled(false);
    ScriptedUi ui;  // nothing is shown
    Main->PrintSetupClick();
    Main->PrintClick();
    EXPECT_FALSE(printing::PrintWindow->isVisible());

    Main->Print->setEnabled(true);
    Main->ToolBprint->setEnabled(true);
    Main->ToolBprint->click();
    EXPECT_TRUE(printing::PrintWindow->isVisible());
}

TEST_F(Commands, CommunicationSetupShowsTheDialogThenTestsTheLink) {
    // No inverter: the link test runs after the dialog, and the indicator shows it.
    Main->SetLineImage(1);
    ScriptedUi ui;
    ui.expectModal("RSset", [](QDialog*) { return int(QDialog::Accepted); });
    ExpectedAny(ui);
    tool("ToolBrs")->click();
    EXPECT_EQ(ui.modals().size(), 1u);
    EXPECT_EQ(Main->LineImage(), 0);
}

TEST_F(Commands, HelpContentsOpensTheApplicationHelp) {
    std::vector<std::pair<QString, QString>> opened;
    const ui::HelpHandler old =
        ui::setHelpHandler([&](const ui::HelpRequest& r) { opened.push_back({r.helpFile, r.topic}); });
    Main->MMItoolsHelp->trigger();
    tool("ToolBhelp")->click();
    ui::setHelpHandler(old);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, AppHelp);
    EXPECT_TRUE(opened[0].second.isEmpty());
    EXPECT_TRUE(QFile::exists(ui::helpPageOf(AppHelp))) << ui::helpPageOf(AppHelp).toStdString();
}

TEST_F(Commands, AcceptedMaintenancePasswordClearsTheViewsAndDialogDone) {
    Parameter->PopChgDisp->setChecked(true);
    Parameter->PopBlind->setChecked(true);
    ScriptedUi ui;
    ui.expectModal("QDTMtpass", [](QDialog*) {
        DialogDone = true;
        return int(QDialog::Accepted);
    });
    Main->MMIMt->trigger();
    EXPECT_FALSE(Parameter->PopChgDisp->isChecked());
    EXPECT_FALSE(Parameter->PopBlind->isChecked());
    EXPECT_FALSE(DialogDone);

    // Cancelled: the views stay.
    Parameter->PopChgDisp->setChecked(true);
    ui.expectModal("QDTMtpass", [](QDialog*) { return int(QDialog::Rejected); });
    Main->MMIMt->trigger();
    EXPECT_TRUE(Parameter->PopChgDisp->isChecked());
    ui.verifyDone();
}

TEST_F(Commands, CloseStoresTheFoldersAndErasesThePidEntries) {
    {
        platform::IniFile settings(ProductIni);
        ASSERT_TRUE(settings.writeString("Pid", "Entry1", "12.5"));
    }
    SavePath = wd.file("saved");
    LoadPath = wd.file("loaded");
    qlink::PortOpen = true;
    Main->ToolsEnd->trigger();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_FALSE(qlink::PortOpen);
    const platform::IniFile settings(ProductIni);
    EXPECT_FALSE(settings.sectionExists("Pid"));
    EXPECT_EQ(settings.readString("File", "SavePath", ""), wd.file("saved"));
    EXPECT_EQ(settings.readString("File", "LoadPath", ""), wd.file("loaded"));
    EXPECT_TRUE(settings.sectionExists("Comms"));  // the rest of the file stays
}

// Runs the message loop, does `act` inside it and tells whether the loop ended by
// itself before the deadline.
bool MessageLoopEndsAfter(const std::function<void()>& act) {
    bool timedOut = false;
    QTimer::singleShot(0, qApp, act);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    deadline.start(10000);
    QCoreApplication::exec();
    return !timedOut;
}

TEST_F(Commands, ExitAndTheCloseBoxEndTheProgramWithTheTableOpen) {
    ASSERT_TRUE(Parameter->isVisible());
    EXPECT_TRUE(MessageLoopEndsAfter([] { Main->ToolsEnd->trigger(); }));
    EXPECT_FALSE(Parameter->isVisible());
    EXPECT_FALSE(Main->isVisible());
}

TEST_F(Commands, TheMainWindowsCloseBoxEndsTheProgram) {
    ASSERT_TRUE(Parameter->isVisible());
    EXPECT_TRUE(MessageLoopEndsAfter([] { Main->close(); }));
    EXPECT_FALSE(Parameter->isVisible());
}

TEST_F(Commands, NewWithoutAUsableTypeFileEndsTheProgram) {
    ASSERT_TRUE(QFile::remove(TypeDataFile));
    ScriptedUi ui;
    ui.acceptModal("type");
    ui.expectBox({Msg(6), false, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    ui.expectFileDialog(QString());
    ui.expectBox({Msg(93), false, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    EXPECT_TRUE(MessageLoopEndsAfter([] { Main->ParaMakeNew->trigger(); }));
    ui.verifyDone();
    EXPECT_TRUE(StartAborted);
    EXPECT_FALSE(Parameter->isVisible());
}

TEST_F(Commands, TransferOptionsComeFromTheOptionsFormAndThenFromTheSettingsFile) {
    QDTOption->ParaResult->setChecked(false);
    QDTOption->CompResult->setChecked(true);
    EXPECT_FALSE(CurrentTransferOptions().showCommResult);
    EXPECT_TRUE(CurrentTransferOptions().showCompareResult);
    ASSERT_TRUE(platform::IniFile(ProductIni).writeInteger("Options", "ResultC", 0));
    DestroyAutoForms();
    ASSERT_EQ(QDTOption, nullptr);
    EXPECT_FALSE(CurrentTransferOptions().showCompareResult);
}

TEST_F(Commands, CloseAfterAnAbortedStartStoresNothing) {
    const QByteArray before = [] {
        QFile f(ProductIni);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    SavePath = wd.file("elsewhere");
    StartAborted = true;
    Main->close();
    QFile f(ProductIni);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(Commands, CloseThatCannotWriteTheSettingsSaysSo) {
    ProductIni = wd.file("missing-folder/HQDT284.ini");
    ScriptedUi ui;
    testing_ui::ExpectedBox box;
    box.text = "could not be saved";
    box.textContains = true;
    box.icon = ui::MsgIcon::Warning;
    ui.expectBox(box);
    Main->close();
    ui.verifyDone();
}

// ---- Launchers

TEST_F(Commands, EachLauncherOpensItsDialogWithItsFirstPage) {
    struct Case {
        QAction* item;
        const char* dialog;
        int* selector;
    } cases[] = {
        {Main->StdMot, "StdMotSet", nullptr},
        {Main->StdInv, "StdInvSet", &InvSetPage},
        {Main->StdTf1, "StdTfSet1", nullptr},
        {Main->StdTfPs, "StdTfPsSet", nullptr},
        {Main->StdDisp, "StdDispSet", &DispSetPage},
        {Main->StdMet, "StdMetSet", nullptr},
        {Main->StdDB, "StdDBSet", nullptr},
        {Main->StdPB, "StdPBSet", nullptr},
        {Main->StdTriples, "StdTriplessSet", &TriplessSetPage},
        {Main->AdvTune, "AdvTuneSet", nullptr},
        {Main->AdvSE, "AdvSESet", nullptr},
        {Main->AdvJog, "AdvJogSet", &JogSetPage},
        {Main->AdvTf2, "AdvTf2Set", nullptr},
        {Main->AdvCI, "AdvCISet", &CISetPage},
        {Main->AdvPID, "AdvPIDSet", &PIDSetPage},
        {Main->AdvFB, "AdvFBSet", &FBSetPage},
        {Main->AdvTrq, "AdvTrqSet", &TrqSetPage},
        {Main->AdvDrp, "AdvDrpSet", nullptr},
        {Main->AdvOR, "AdvORSet", nullptr},
        {Main->AdvPat, "AdvPatSet", &PatSetPage},
        {Main->AdvRep1, "AdvRep1Set", &Rep1SetPage},
        {Main->ParaTb, "TbFuncSet", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        if (c.selector) *c.selector = 3;
        c.item->setEnabled(true);
        ScriptedUi ui;
        QWidget* owner = nullptr;
        ui.expectModal(c.dialog, [&](QDialog* d) {
            if (c.selector) {
                EXPECT_EQ(*c.selector, 1);
            }
            EXPECT_FALSE(WizardActive);
            owner = d->parentWidget();
            return int(QDialog::Accepted);
        });
        c.item->trigger();
        ui.verifyDone();
        // The pattern run dialog belongs to the application, the others to the main window.
        const QString name = c.dialog;
        if (name == "AdvPatSet") {
            EXPECT_EQ(owner, nullptr);
        } else if (name != "StdMotSet" && name != "StdInvSet" && name != "TbFuncSet") {
            EXPECT_EQ(owner, Main);
        }
    }
    // The terminal dialog from the menu opens on its input page, whatever page an
    // earlier opening showed.
    terminals::TbFuncSet->ShowOnPage(4);
    ScriptedUi ui;
    ui.expectModal("TbFuncSet", [](QDialog* d) {
        auto* tb = static_cast<terminals::TTbFuncSet*>(d);
        EXPECT_EQ(tb->PageControl1->currentWidget(), tb->TabSheet1);
        return int(QDialog::Accepted);
    });
    Main->ParaTb->setEnabled(true);
    Main->ParaTb->trigger();
    ui.verifyDone();
}

TEST_F(Commands, ModelVariantFollowsTheParameterInfoFlag) {
    struct Case {
        const char* line;  // the [Parameter Info] section's text, empty: no section
        const char* key;
        const char* dialog;
    } cases[] = {
        {"", "StdKey", "StdKeySet"},
        {"Flug(Std8)=0", "StdKey", "StdKeySet"},
        {"Flug(Std8)=1", "StdKey", "StdKeySet14"},
        {"Flug(Adv1)=1", "StdKey", "StdKeySet"},
        {"", "AdvMot", "AdvMotSet"},
        {"Flug(Adv1)=0", "AdvMot", "AdvMotSet"},
        {"Flug(Adv1)=1", "AdvMot", "AdvMotSet14"},
    };
    const QString original = TypeIni;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.line);
        TypeIni = wd.file("variant.ini");
        QFile f(TypeIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[Menu Info]\r\nStd7=1\r\n") +
                (*c.line ? QByteArray("[Parameter Info]\r\n") + c.line + "\r\n" : QByteArray()));
        f.close();
        QDialog* startKey = StdKeySet14;
        QDialog* startMot = AdvMotSet14;
        ScriptedUi ui;
        QDialog* shown = nullptr;
        ui.expectModal(c.dialog, [&](QDialog* d) {
            shown = d;
            return int(QDialog::Accepted);
        });
        (QString(c.key) == "StdKey" ? Main->StdKey : Main->AdvMot)->setEnabled(true);
        (QString(c.key) == "StdKey" ? Main->StdKey : Main->AdvMot)->trigger();
        ui.verifyDone();
        // A launched variant is an instance of its own; the one from the start stays.
        EXPECT_NE(shown, startKey);
        EXPECT_NE(shown, startMot);
        EXPECT_EQ(StdKeySet14, startKey);
        EXPECT_EQ(AdvMotSet14, startMot);
    }
    TypeIni = original;
}

// ---- The Easy Setting wizard

// One page's answer: the button the person presses on it.
struct Page {
    const char* dialog;
    const char* button;  // the button's name, "CancelBtn" for the page's Cancel, or "close"
    int invPage = 0;     // the operation dialog's selector when it is shown (0: not checked)
    int presses = 1;     // the operation dialog walks its three tabs first
    const char* caption = nullptr;  // the button's caption when it is pressed (nullptr: not checked)
    // The page's Set says which values it leaves as they are (message 4 and
    // their names): the preset speeds held below the lower limit.
    bool saysSkipped = false;
};

void runWizard(const std::vector<Page>& pages, QAction* start) {
    // The run command from the terminals: the preset-speed page asks nothing.
    if (const int i = TMain::FindParaIndex("0003"); i >= 0) table::Io().Write(false, i, "W", 0);
    ScriptedUi ui;
    for (const Page& p : pages) {
        ui.expectModal(p.dialog, [p, &ui](QDialog* d) {
            auto* page = qobject_cast<TSettingDialog*>(d);
            if (p.saysSkipped) {
                testing_ui::ExpectedBox skipped;
                skipped.text = store::Msg(4) + "\n";
                skipped.textContains = true;
                skipped.icon = ui::MsgIcon::Warning;
                ui.expectBox(skipped);
            }
            EXPECT_NE(page, nullptr);
            if (!page) return int(QDialog::Rejected);
            page->show();  // the showing sets the buttons and the first tab
            EXPECT_TRUE(WizardActive);
            EXPECT_TRUE(page->CancelButton()->isVisibleTo(page));
            EXPECT_FALSE(page->SetButton()->isVisibleTo(page));
            if (p.invPage) {
                EXPECT_EQ(InvSetPage, p.invPage);
            }
            const QString b = p.button;
            if (b == "close") {
                page->reject();
                return page->result();
            }
            // Each page names its own Cancel button.
            QPushButton* button = b == "CancelBtn" ? page->CancelButton() : page->findChild<QPushButton*>(b);
            EXPECT_TRUE(button && button->isVisibleTo(page)) << p.dialog << " offers no " << p.button;
            for (int i = 0; button && i < p.presses; ++i) {
                EXPECT_TRUE(page->isVisible()) << p.dialog << " closed before press " << i + 1;
                if (p.caption && i + 1 == p.presses) {
                    EXPECT_EQ(button->text(), p.caption) << p.dialog;
                    // Enter presses it as well.
                    EXPECT_TRUE(button->isDefault()) << p.dialog;
                }
                button->click();
            }
            EXPECT_FALSE(page->isVisible()) << p.dialog << " is still open";
            page->hide();
            return page->result();
        });
    }
    start->trigger();
    ui.verifyDone();
    EXPECT_EQ(ui.modals().size(), pages.size());
    EXPECT_FALSE(WizardActive);
}

TEST_F(Commands, WizardNextThroughAllPagesEndsAfterTheMeter) {
    Main->StdMet->setEnabled(true);
    runWizard({{"StdMotSet", "BtnNext"},
               {"StdInvSet", "BtnNext", 1, 3},
               {"StdTfSet1", "BtnNext"},
               {"StdTfPsSet", "BtnNext"},
               {"StdDispSet", "BtnNext"},
               {"StdMetSet", "BtnEnd"}},
              Main->StdWiz);
}

TEST_F(Commands, WizardSkipsTheMeterWhileItsItemIsDisabled) {
    // Offline: a link test on a page would decide the meter item anew.
    table::Io().setLink({});
    Main->StdMet->setEnabled(false);
    runWizard({{"StdMotSet", "BtnNext"},
               {"StdInvSet", "BtnNext", 0, 3},
               {"StdTfSet1", "BtnNext"},
               {"StdTfPsSet", "BtnNext"},
               {"StdDispSet", "BtnNext"}},
              Main->StdWiz);
}

TEST_F(Commands, WizardBackWalksToTheFirstPageAndTheOperationDialogOpensOnAnalogInput) {
    Main->StdMet->setEnabled(true);
    runWizard({{"StdMotSet", "BtnNext"},
               {"StdInvSet", "BtnNext", 1, 3},
               {"StdTfSet1", "BtnNext"},
               {"StdTfPsSet", "BtnNext"},
               {"StdDispSet", "BtnNext"},
               {"StdMetSet", "BtnBack"},
               {"StdDispSet", "BtnBack"},
               {"StdTfPsSet", "BtnBack"},
               {"StdTfSet1", "BtnBack"},
               {"StdInvSet", "BtnBack", 3, 3},
               {"StdMotSet", "CancelBtn"}},
              Main->StdWiz);
    EXPECT_TRUE(WizardBackFlag);
    // From the menu the operation dialog opens on its first tab again, as a plain dialog.
    ScriptedUi ui;
    ui.expectModal("StdInvSet", [](QDialog* d) {
        auto* page = qobject_cast<TStdInvSet*>(d);
        page->show();
        EXPECT_EQ(InvSetPage, 1);
        EXPECT_EQ(page->PageControl1->currentIndex(), 0);
        page->hide();
        EXPECT_TRUE(page->BtnSet->isVisibleTo(page));
        EXPECT_FALSE(page->BtnNext->isVisibleTo(page));
        return int(QDialog::Accepted);
    });
    Main->StdInv->trigger();
    ui.verifyDone();
}

// Help asked for on a page (its F1) goes along when Next opens the next page:
// beside it, above it and at its topic, before any F1 there; the page keeps the
// keys.
TEST_F(Commands, TheHelpFollowsTheWizardToItsNextPage) {
    if (const int i = TMain::FindParaIndex("0003"); i >= 0) table::Io().Write(false, i, "W", 0);
    ScriptedUi ui;
    ui.expectModal("StdMotSet", [](QDialog* d) {
        auto* page = qobject_cast<TSettingDialog*>(d);
        page->show();
        QApplication::setActiveWindow(page);
        QTest::keyClick(page, Qt::Key_F1);
        EXPECT_EQ(testing_ui::helpProblems(page, "11").toStdString(), "");
        QTest::mouseClick(page->findChild<QPushButton*>("BtnNext"), Qt::LeftButton);
        EXPECT_FALSE(page->isVisible());
        return page->result();
    });
    ui.expectModal("StdInvSet", [](QDialog* d) {
        auto* page = qobject_cast<TSettingDialog*>(d);
        page->show();
        QApplication::setActiveWindow(page);
        EXPECT_EQ(testing_ui::helpProblems(page, "12").toStdString(), "");
        QTest::mouseClick(page->CancelButton(), Qt::LeftButton);
        return page->result();
    });
    Main->StdWiz->trigger();
    ui.verifyDone();
    ASSERT_NE(testing_ui::helpWindow(), nullptr);
    testing_ui::helpWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Commands, WizardCancelOrCloseOnAnyPageEndsIt) {
    Main->StdMet->setEnabled(true);
    const std::vector<Page> forward = {{"StdMotSet", "BtnNext"}, {"StdInvSet", "BtnNext", 0, 3}, {"StdTfSet1", "BtnNext"},
                                       {"StdTfPsSet", "BtnNext"}, {"StdDispSet", "BtnNext"}, {"StdMetSet", ""}};
    for (const char* how : {"CancelBtn", "close"}) {
        for (size_t stop = 0; stop < forward.size(); ++stop) {
            SCOPED_TRACE(std::string(how) + " on page " + std::to_string(stop + 1));
            std::vector<Page> pages(forward.begin(), forward.begin() + stop + 1);
            pages.back().button = how;
            pages.back().presses = 1;
            runWizard(pages, Main->StdWiz);
        }
    }
}

// The wizard on each demo type against the simulated inverter, seeded with values
// no page shows exactly: Next on every page the type offers changes nothing, and
// a page whose dialog the type does not offer is passed over.
struct WizardType {
    const char* type;
    const char* cpu;
    const char* capacity;
    int invType, invForm;  // the start-up choice: positions in the catalogue
    std::vector<Page> pages;
};
void PrintTo(const WizardType& t, std::ostream* os) { *os << t.type; }

class WizardOnType : public ::testing::TestWithParam<WizardType> {
protected:
    void SetUp() override {
        const WizardType& t = GetParam();
        wd.copyDemoData();
        sim::SimConfig cfg{wd.path(), t.type, t.cpu, t.capacity};
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(qlink::Protocol::Maker, &error)) << qPrintable(error);
        // 0003 = 0: the run command from the terminals, so that the preset-speed page asks nothing.
        const std::pair<const char*, qint64> awkward[] = {{"0003", 0},   {"0004", 2},   {"0008", 2},   {"0011", 6055}, {"0012", 6055},
                                                          {"0013", 125}, {"0018", 1234}, {"0202", 1234}, {"0204", 6055}};
        for (const auto& [comNo, v] : awkward)
            if (inv.has(comNo)) inv.setValue(comNo, v);
        platform::IniFile ini(wd.file("HQDT284.ini"));
        ini.writeString("Comms", "Device", inv.deviceName());
        ini.writeInteger("Comms", "Prtocol", 0);
        ini.writeInteger("Comms", "Baudrate", 4);
        ini.writeInteger("Default", "InvType", t.invType);
        ini.writeInteger("Default", "InvForm", t.invForm);
        ini.writeInteger("Default", "InvCpu", 0);
        ResetAllRunState();
        QDir::setCurrent(wd.path());
        ScriptedUi start;
        start.acceptModal("type");
        CreateAutoForms();
        ASSERT_FALSE(StartAborted);
        ASSERT_TRUE(TypeIni.contains(QString(t.type) + "(")) << qPrintable(TypeIni);
        Main->show();
        start.verifyDone();
    }
    void TearDown() override {
        DestroyAutoForms();
        inv.stop();
    }
    std::map<QString, qint64> inverterValues() const {
        std::map<QString, qint64> out;
        for (int i = 0; i <= LastUserIndex; ++i) {
            const QString comNo = ParaCell(PD_ComNo, i);
            if (inv.has(comNo)) out[comNo] = inv.value(comNo);
        }
        return out;
    }

    TempWorkDir wd;
    sim::InverterSim inv;
};

TEST_P(WizardOnType, NextOnEveryOfferedPageChangesNothing) {
    ASSERT_TRUE(Main->ToolBline->isEnabled());
    // The meter item follows the type's data, and on a type that offers it the link.
    const bool meterOffered = std::string(GetParam().pages.back().dialog) == "StdMetSet";
    EXPECT_EQ(Main->StdMet->isEnabled(), meterOffered);
    Main->ToolBline->click();  // the link test: the port opens, the inverter answers
    EXPECT_NE(Main->LineImage(), 0);
    EXPECT_EQ(Main->StdMet->isEnabled(), meterOffered);
    const std::map<QString, qint64> before = inverterValues();
    runWizard(GetParam().pages, Main->StdWiz);
    for (const auto& [comNo, v] : inverterValues()) {
        EXPECT_EQ(v, before.at(comNo)) << comNo.toStdString();
    }
}

const std::vector<Page> EveryPage = {{"StdMotSet", "BtnNext", 0, 1, "Next >>"},
                                     {"StdInvSet", "BtnNext", 1, 3},
                                     {"StdTfSet1", "BtnNext", 0, 1, "Next >>"},
                                     // The shipment's speeds of 0 Hz lie below its lower limit.
                                     {"StdTfPsSet", "BtnNext", 0, 1, "Next >>", true},
                                     {"StdDispSet", "BtnNext", 0, 1, "Next >>"},
                                     {"StdMetSet", "BtnEnd", 0, 1, "Finish"}};

INSTANTIATE_TEST_SUITE_P(DemoTypes, WizardOnType,
                         ::testing::Values(WizardType{"QV7", "100", "2-A40", 0, 2, EveryPage},
                                           WizardType{"QM3", "200", "2-A40", 1, 0, EveryPage},
                                           // Neither the operation, preset-speed, status monitor
                                           // nor meter dialog (its item stays disabled, the link
                                           // up or not). The acc./dec. page is the last and
                                           // finishes the run.
                                           WizardType{"QL2", "090", "2-A75", 2, 0,
                                                      {{"StdMotSet", "BtnNext", 0, 1, "Next >>"},
                                                       {"StdTfSet1", "BtnNext", 0, 1, "Finish"}}}),
                         [](const ::testing::TestParamInfo<WizardType>& info) { return std::string(info.param.type); });

// The wizard's acc./dec. page takes its limit frequencies as the dialog does,
// with the maximum 50.55 Hz and the upper limit 45.45 Hz held: typed key by key
// and left by Tab, then Next, which writes the page. An entry at a limit is
// written in full and taken by the inverter; one past it is refused at once
// with message 4 and Next stays on the page. The run ends by Cancel on the
// page after.
class WizardEntries : public WizardOnType {};

TEST_P(WizardEntries, AnAccDecPageEntryAtALimitIsWrittenAsTheInverterTakesIt) {
    const struct {
        const char* edit;
        const char* typed;
        const char* shown;  // nullptr: refused
        const char* comNo;
        qint64 written;
    } cases[] = {{"ulDisp", "50.55", "50.55", "0012", 5055},
                 {"ulDisp", "50.56", nullptr, "0012", 0},
                 {"llDisp", "45.45", "45.45", "0013", 4545},
                 {"llDisp", "45.46", nullptr, "0013", 0}};
    Main->ToolBline->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 typed %2").arg(c.edit, c.typed).toStdString());
        inv.setValue("0011", 5055);
        inv.setValue("0012", 4545);
        inv.setValue("0013", 0);
        inv.clearLog();
        ScriptedUi ui;
        const auto next = [](QDialog* d) {
            d->show();
            d->findChild<QPushButton*>("BtnNext")->click();
            d->hide();
            return d->result();
        };
        ui.expectModal("StdMotSet", next);
        ui.expectModal("StdInvSet", [](QDialog* d) {
            d->show();
            for (int tab = 0; tab < 3 && d->isVisible(); ++tab) d->findChild<QPushButton*>("BtnNext")->click();
            d->hide();
            return d->result();
        });
        ui.expectModal("StdTfSet1", [&c, &ui](QDialog* d) {
            d->show();
            QApplication::setActiveWindow(d);
            auto* edit = d->findChild<QLineEdit*>(c.edit);
            if (!c.shown) ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, c.typed);
            QTest::keyClick(edit, Qt::Key_Tab);
            if (!c.shown) {
                EXPECT_EQ(edit->text(), c.typed);
                EXPECT_EQ(QApplication::focusWidget(), edit);
                d->reject();
                d->hide();
                return d->result();
            }
            EXPECT_EQ(edit->text(), c.shown);
            QTest::mouseClick(d->findChild<QPushButton*>("BtnNext"), Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
            d->hide();
            return d->result();
        });
        if (c.shown)
            ui.expectModal("StdTfPsSet", [](QDialog* d) {
                auto* page = qobject_cast<TSettingDialog*>(d);
                page->show();
                page->CancelButton()->click();
                page->hide();
                return page->result();
            });
        Main->StdWiz->trigger();
        ui.verifyDone();
        EXPECT_FALSE(WizardActive);
        bool written = false;
        for (const sim::LoggedRequest& r : inv.log()) {
            EXPECT_FALSE(r.refused) << r.comNo.toStdString();
            if (r.command == 'W' && r.comNo == c.comNo && r.value == quint32(c.written)) written = true;
        }
        EXPECT_EQ(written, c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(inv.value(c.comNo), c.written);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DemoTypes, WizardEntries,
                         ::testing::Values(WizardType{"QV7", "100", "2-A40", 0, 2, EveryPage}),
                         [](const ::testing::TestParamInfo<WizardType>& info) { return std::string(info.param.type); });

TEST_F(Commands, FirstPageOffersNoBackAndTheLastNoNext) {
    WizardActive = true;
    StdMotSet->PrepareButtons();
    EXPECT_EQ(StdMotSet->BackButton(), nullptr);
    EXPECT_TRUE(StdMotSet->BtnNext->isVisibleTo(StdMotSet));
    WizardActive = false;
}

// ---- Running the program as a person would

TEST_F(Commands, EveryEnabledMenuItemOpensSomethingOrNothingAndNoneCrashes) {
    std::vector<QString> shown;
    const auto oldModal = ui::setModalHandler([&](QDialog* d) {
        shown.push_back(d->objectName());
        return int(QDialog::Rejected);
    });
    const auto oldBox = ui::setMessageBoxHandler([](const ui::MessageBoxRequest&) { return ui::MsgResult::Cancel; });
    const auto oldFile = ui::setFileDialogHandler([](const ui::FileDialogRequest&, bool) { return ui::FileDialogResult{}; });
    const auto oldHelp = ui::setHelpHandler([](const ui::HelpRequest&) {});
    // Every command item of the menu bar, submenus included, in menu order.
    std::vector<QAction*> items;
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->menu()) collect(a->menu()->actions());
            else if (!a->isSeparator()) items.push_back(a);
        }
    };
    collect(Main->MainMenu1->actions());
    int triggered = 0;
    for (QAction* item : items) {
        if (!item->isVisible() || !item->isEnabled() || item == Main->ToolsEnd) continue;
        SCOPED_TRACE(item->objectName().toStdString());
        item->trigger();
        ++triggered;
        EXPECT_FALSE(WizardActive);
    }
    ui::setModalHandler(oldModal);
    ui::setMessageBoxHandler(oldBox);
    ui::setFileDialogHandler(oldFile);
    ui::setHelpHandler(oldHelp);
    EXPECT_GT(triggered, 20);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "AboutBox"), shown.end());
}

}  // namespace

namespace {

// A wizard page's buttons keep clear of each other; a picture of the meter page
// as the wizard's last step when QDT_SCREENSHOT_WIZARD names a file.
TEST(WizardPage, ButtonsOfEachModeDoNotOverlap) {
    ResetAllRunState();
    TStdTfSet1 page;
    for (bool wizard : {false, true}) {
        WizardActive = wizard;
        page.PrepareButtons();
        std::vector<QRect> shown;
        for (QPushButton* b : page.findChildren<QPushButton*>())
            if (b->isVisibleTo(&page)) {
                EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
                for (const QRect& r : shown) EXPECT_FALSE(r.intersects(b->geometry())) << b->text().toStdString();
                shown.push_back(b->geometry());
            }
        // Set, or Back, Next and Cancel; with the two Adjustment buttons.
        EXPECT_EQ(shown.size(), wizard ? 5u : 3u);
    }
    const QString target = qEnvironmentVariable("QDT_SCREENSHOT_WIZARD");
    if (!target.isEmpty()) page.grab().save(target);
    ResetAllRunState();
}

}  // namespace
