// The main window: both start paths, the first showing, the table's mirroring on
// the menus, and a picture of the two windows on the demo data when asked.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QTimer>
#include <QToolButton>

#include "app/main_window.h"
#include "app/program.h"
#include "connection/comm_setup.h"
#include "connection/environment_options.h"
#include "connection/startup_dialog.h"
#include "platform/ini_file.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"
#include "inverter_sim.h"

using namespace app;
using namespace connection;
using namespace table;
using namespace store;

using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

// One small type in the working folder: two user parameters and one hidden one,
// a type-info file that enables a few setting items, and the type's help file.
void writeWorkingFolder(TempWorkDir& wd) {
    testing_ui::FixtureType t;
    t.inv = {"0001,0,100,Acc,Acceleration time,s,2,0,0,6000,0,1,#.#,10,RW,",
             "0002,0,7,Cur,Motor current,A,2,0,0,9999,0,0,#.#,10,RW,",
             "0003,0,5,Sel,Selector,,2,0,0,9,0,0,,,RW,",
             "FB07,0,3,Typ,Type code,,2,0,0,255,0,0,,,,1"};
    t.cap = {"0002,x,42"};
    testing_ui::writeFixtureType(wd, t);
    wd.write("dat/TST(V1)/TST4-015.cap", "0002,x,99\r\n");
    wd.write("dat/TST(V1)/TST(Eng).ini",
             "[Info]\r\nType=TST\r\nCpu=V1\r\n[Menu Info]\r\nStd1=1\r\nStd2=0\r\nAdv6=1\r\nAdv7=1\r\nAdv8=1\r\n");
    wd.write("dat/TST(V1)/TST(Eng).hlp", "help\r\n");
    wd.write("dat/Inverter.ini", "[Type]\r\nTST=3\r\n[TST]\r\n2-A75=1\r\n4-015=2\r\n[TST CPU Ver]\r\nV1=100\r\n");
    wd.write("HQDT284.ini",
             "[Language]\r\nEnglish=0\r\nGerman=1\r\n[Default]\r\nLangNo=0\r\nInvType=0\r\nInvForm=1\r\nInvCpu=0\r\n"
             "[Options]\r\nCheckLang=1\r\nCheckInv=1\r\n[File]\r\nSavePath=/saved\r\n");
    ResetAllRunState();
    QDir::setCurrent(wd.path());
}

QByteArray fileText(const QStringList& lines) { return lines.join("\r\n").toUtf8() + "\r\n"; }

// A parameter data file of the fixture type.
QStringList goodFile() {
    return {"###", "TST", "2-A75", "V1", "english", "First commissioning", "0", "0",
            "0001,250,1,", "0002,42,,1"};
}

// A command-line start: the program file lies in the working folder.
void startWithFile(TempWorkDir& wd, const QString& argument) {
    CommandLineFile = argument;
    ProgramDir = wd.path();
    // The current folder is elsewhere: the program's own folder is the one used.
    QDir::setCurrent(QDir::tempPath());
    CreateAutoForms();
}

// Runs the message loop until the first showing ends it; false when it did not.
bool firstShowingEndsTheRun() {
    bool quit = false;
    QMetaObject::Connection c = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    Main->show();
    // Ends with this call: a guard left running would end a later case's run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(5); });
    guard.start(2000);
    const int code = QApplication::exec();
    QObject::disconnect(c);
    return quit && code == 0;
}

}  // namespace

TEST(CommandLineStart, LoadsTheFileFromTheProgramFolder) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    wd.write("files/plant A.HqDt", fileText(goodFile()));
    ScriptedUi script;  // no box, no start-up dialog
    startWithFile(wd, wd.file("files/plant A.HqDt"));
    ASSERT_FALSE(StartAborted);
    EXPECT_EQ(AppDir, QDir::cleanPath(wd.path()));
    EXPECT_EQ(SelInverter.Type, "TST");
    EXPECT_EQ(SelInverter.Capacity, "2-A75");
    EXPECT_EQ(LangName, "english");
    EXPECT_EQ(LangPrefix, "eng");
    EXPECT_EQ(LoadPath, QDir::cleanPath(wd.file("files")));
    EXPECT_EQ(CurFileName, "plant A.HqDt");
    EXPECT_EQ(SavePath, AppDir);
    EXPECT_EQ(SelInverter.TypeCount, 1);
    EXPECT_EQ(VoltageClass, 2);
    EXPECT_EQ(platform::IniFile(ProductIni).readInteger("Default", "LangNo", -1), 0);
    EXPECT_EQ(Main->windowTitle(), "HQDT284 TST2-A75 (CPU Ver.V1) M1plant A.HqDt (TST2-A75)");
    EXPECT_TRUE(Main->ParaSaveOverWrite->isEnabled());
    EXPECT_TRUE(Main->ToolBsavas->isEnabled());
    EXPECT_TRUE(Main->CommentsChk->isChecked());
    EXPECT_EQ(Main->CommentsBuff->text(), "First commissioning");
    EXPECT_EQ(Main->FileBuffer4->lineCount(), 0);
    // The file's values over the shipment values; a parameter the file does not
    // name keeps its shipment value.
    EXPECT_EQ(ValueCell(UP_Value, 0), "250");
    EXPECT_EQ(ValueCell(UP_Value, 1), "42");
    EXPECT_EQ(ValueCell(UP_Value, 2), "5");
    // The table shows them, and the changed mark follows the shipment value.
    ui::StringGrid* g = Parameter->StringGrid1;
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(3, 1).trimmed(), "25.0");
    EXPECT_EQ(g->cell(7, 1), "M27");
    EXPECT_EQ(g->cell(7, 2), "      ");
    script.verifyDone();
    DestroyAutoForms();
}

TEST(CommandLineStart, TheBlindLinesOfTheFileSetTheBlindView) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    QStringList lines = goodFile();
    lines[5] = "No Comments.";
    lines[6] = "1";
    lines[7] = "1";
    lines[9] = "0002,42,1,1";
    wd.write("p.hqdt", fileText(lines));
    ScriptedUi script;
    startWithFile(wd, wd.file("p.hqdt"));
    ASSERT_FALSE(StartAborted);
    EXPECT_FALSE(Main->CommentsChk->isChecked());
    EXPECT_TRUE(BlindMode);
    EXPECT_EQ(BlindCount, 1);
    // Blind view: DisplayRange - BlindCount + 2 rows; the blind parameter is not shown.
    ui::StringGrid* g = Parameter->StringGrid1;
    EXPECT_TRUE(Parameter->PopBlind->isChecked());
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cell(1, 1), "0001");
    EXPECT_EQ(g->cell(1, 2), "0003");
    // Blind keeps the marks of the file.
    EXPECT_EQ(ValueCell(UP_SelectIndex, 1), "1");
    Main->show();
    EXPECT_TRUE(Main->PopBlind2->isChecked());
    EXPECT_TRUE(Main->PopDisp2->isEnabled());
    script.verifyDone();
    DestroyAutoForms();
}

TEST(CommandLineStart, RefusedFilesEndTheRunWithTheirBox) {
    struct Case {
        const char* what;
        QString name;
        QStringList lines;
        QString caption;
    };
    const QString typeErr = "Confirmation (File-type error )", dataErr = "Confirmation (Data error)",
                  langErr = "Confirmation (Language error )";
    const auto with = [](int line, const QString& text) {
        QStringList l = goodFile();
        l[line] = text;
        return l;
    };
    const Case cases[] = {
        {"other extension", "p.qdt", goodFile(), typeErr},
        {"name shorter than the extension", "hqdt", goodFile(), typeErr},
        {"older header", "p.hqdt", with(0, "##"), dataErr},
        {"missing file", "", {}, dataErr},
        {"language not installed", "p.hqdt", with(4, "Klingon"), langErr},
        {"language leading out", "p.hqdt", with(4, "../English"), langErr},
        {"type not in the catalogue", "p.hqdt", with(1, "XYZ"), dataErr},
        {"type leading out", "p.hqdt", with(1, "../TST"), dataErr},
        {"capacity not in the catalogue", "p.hqdt", with(2, "9-999"), dataErr},
        {"capacity leading out", "p.hqdt", with(2, "/../../x"), dataErr},
        {"CPU version not in the catalogue", "p.hqdt", with(3, "V9"), dataErr},
        {"blind flag not a number", "p.hqdt", with(6, "yes"), dataErr},
        {"blind count not a number", "p.hqdt", with(7, "1.5"), dataErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir wd;
        writeWorkingFolder(wd);
        QString path = wd.file("missing.hqdt");
        if (!c.name.isEmpty()) {
            path = wd.file(c.name);
            wd.write(c.name, fileText(c.lines));
        }
        ScriptedUi script;
        script.expectBox({"Data is incorrect.", false, c.caption, ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        startWithFile(wd, path);
        EXPECT_TRUE(StartAborted);
        // Nothing was loaded and no type path was built.
        EXPECT_EQ(Parameters, nullptr);
        EXPECT_TRUE(TypeDir.isEmpty());
        EXPECT_FALSE(Parameter->isVisible());
        EXPECT_TRUE(firstShowingEndsTheRun());
        script.verifyDone();
        DestroyAutoForms();
    }
}

TEST(CommandLineStart, AParameterTheTypeLacksStopsTheReadingButNotTheRun) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    // A parameter the type lacks, a value that is no whole number (or is one only
    // up to a NUL), a mark that is no mark.
    for (const QString& bad : {QString("0009,1,0,0"), QString("0002,abc,0,0"), QString("0002,1.5,0,0"),
                               QString("0002,7") + QChar(0) + "9,0,0", QString("0002,7,a,0"), QString("0002,7,0,2")}) {
        SCOPED_TRACE(bad.toStdString());
        QStringList lines = goodFile();
        lines = {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], lines[7], "0001,250,0,0", bad,
                 "0003,9,0,0"};
        wd.write("p.hqdt", fileText(lines));
        ResetAllRunState();
        ScriptedUi script;
        script.expectBox({"M9", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        startWithFile(wd, wd.file("p.hqdt"));
        EXPECT_FALSE(StartAborted);
        EXPECT_EQ(ValueCell(UP_Value, 0), "250");
        EXPECT_EQ(ValueCell(UP_Value, 1), "42");  // shipment value of the capacity
        EXPECT_EQ(ValueCell(UP_Value, 2), "5");   // not read
        EXPECT_EQ(Main->windowTitle(), "HQDT284 TST2-A75 (CPU Ver.V1)");
        EXPECT_FALSE(Main->ParaSaveOverWrite->isEnabled());
        script.verifyDone();
        DestroyAutoForms();
    }
}

// A file whose last line has no line end may have been cut in its last value: the
// start asks, in the file's language, before it takes the data. Not wanted, the
// run goes on with the shipment values and no file, as when a line stops it.
TEST(CommandLineStart, AFileCutInItsLastLineIsTakenOnlyOnOk) {
    for (const ui::MsgResult answer : {ui::MsgResult::Ok, ui::MsgResult::Cancel}) {
        SCOPED_TRACE(int(answer));
        TempWorkDir wd;
        writeWorkingFolder(wd);
        QByteArray text = fileText(goodFile());
        text.chop(6);  // "0002,4": the line end, the marks and a digit are gone
        wd.write("p.hqdt", text);
        ScriptedUi script;
        script.expectBox({"p.hqdt", true, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::OkCancel, answer});
        startWithFile(wd, wd.file("p.hqdt"));
        script.verifyDone();
        EXPECT_FALSE(StartAborted);
        const bool taken = answer == ui::MsgResult::Ok;
        EXPECT_EQ(ValueCell(UP_Value, 0), taken ? "250" : "100");
        EXPECT_EQ(ValueCell(UP_Value, 1), taken ? "4" : "42");
        EXPECT_EQ(Main->windowTitle().contains("p.hqdt"), taken);
        EXPECT_EQ(Main->ParaSaveOverWrite->isEnabled(), taken);
        DestroyAutoForms();
    }
}

// The start reads as many data lines as Open: every line Save can write, and no
// more. Line 1507 is the 1500th data line, line 1508 the first one past it.
TEST(CommandLineStart, ReadsAsManyDataLinesAsOpen) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    QStringList lines = goodFile().mid(0, 8);
    while (lines.size() < 1507) lines << "0001,1,0,0";
    lines << "0002,77,0,0" << "0003,9,0,0";
    wd.write("p.hqdt", fileText(lines));
    ScriptedUi script;
    startWithFile(wd, wd.file("p.hqdt"));
    script.verifyDone();
    EXPECT_EQ(ValueCell(UP_Value, 0), "1");
    EXPECT_EQ(ValueCell(UP_Value, 1), "77");
    EXPECT_EQ(ValueCell(UP_Value, 2), "5");
    EXPECT_TRUE(Main->ParaSaveOverWrite->isEnabled());
    DestroyAutoForms();
}

TEST(InteractiveStart, ReadsTheFileFoldersAndLeavesSaveDisabled) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    ScriptedUi script;
    script.acceptModal("type");
    CreateAutoForms();
    ASSERT_FALSE(StartAborted);
    EXPECT_EQ(SavePath, "/saved");
    EXPECT_EQ(LoadPath, AppDir);  // no key: the working folder
    EXPECT_TRUE(CurFileName.isEmpty());
    EXPECT_FALSE(Main->ParaSaveOverWrite->isEnabled());
    EXPECT_FALSE(Main->ToolBsavas->isEnabled());
    EXPECT_EQ(Main->windowTitle(), "HQDT284 TST4-015 (CPU Ver.V1)");
    script.verifyDone();
    DestroyAutoForms();
}

TEST(FirstShowing, MenusFollowTheTypeAndTheHiddenItemsStayHidden) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    ScriptedUi script;
    script.acceptModal("type");
    CreateAutoForms();
    ASSERT_FALSE(StartAborted);
    EXPECT_EQ(Main->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(Main->size(), QSize(639, 77));
    EXPECT_EQ(Main->maximumHeight(), 77);
    Main->show();
    struct Item {
        QAction* item;
        bool enabled;
    } items[] = {{Main->StdMot, true}, {Main->StdInv, false}, {Main->StdTf1, false}, {Main->AdvPID, true},
                 {Main->AdvMot, false}};
    for (const Item& i : items) EXPECT_EQ(i.item->isEnabled(), i.enabled) << i.item->objectName().toStdString();
    // Hidden whatever the type enables; PID stays.
    for (QAction* a : {Main->MMIMt, Main->AdvCI, Main->AdvFB, Main->AdvTrq, Main->AdvDrp, Main->AdvOR, Main->AdvPat,
                       Main->AdvRep1})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_TRUE(Main->AdvPID->isVisible());
    EXPECT_TRUE(Main->StdWiz->isEnabled());
    // The type's help file exists: parameter help is offered in both menus.
    EXPECT_TRUE(Main->PopParaHelp2->isEnabled());
    EXPECT_TRUE(Parameter->PopParaHelp->isEnabled());
    QFile::remove(TypeHelp);
    Main->CheckParaHelp();
    EXPECT_FALSE(Main->PopParaHelp2->isEnabled());
    EXPECT_FALSE(Parameter->PopParaHelp->isEnabled());
    // Language texts: a key of the file, and the built-in default for a missing one.
    EXPECT_EQ(Main->ParaStd->title(), "Standard Menu");
    EXPECT_EQ(Main->StdMot->text(), "Motor information setting");
    EXPECT_EQ(Main->OpenDialog1.filter, "Parameter Data(*.hqdt)|*.hqdt|All Files(*.*)|*.*");
    // The table window's frame just below the main window's frame, 403 high.
    EXPECT_TRUE(Parameter->isVisible());
    // (A frame is known once the showing is through.)
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return Parameter->frameGeometry().top() == Main->frameGeometry().bottom() + 1; }, 2000))
        << Parameter->frameGeometry().top() << " " << Main->frameGeometry().bottom();
    EXPECT_EQ(Parameter->frameGeometry().left(), Main->frameGeometry().left());
    EXPECT_EQ(Parameter->frameGeometry().height(), 403);
    EXPECT_EQ(Parameter->width(), 639);
    EXPECT_EQ(Parameter->windowTitle(), "M17 TST4-015 (CPU Ver.V1)");
    script.verifyDone();
    DestroyAutoForms();
}

TEST(FirstShowing, PrintersAreListedOnlyWhenTheOptionAsks) {
    struct Case {
        const char* name;
        const char* listed;
    } cases[] = {{"Office", "Office"}, {"lab.printer.local", "lab"}, {".hidden", ""}};
    for (const Case& c : cases) EXPECT_EQ(TMain::PrinterListName(c.name), c.listed);

    TempWorkDir wd;
    writeWorkingFolder(wd);
    ScriptedUi script;
    script.acceptModal("type");
    CreateAutoForms();
    const bool anyPrinter = !QPrinterInfo::availablePrinterNames().isEmpty();
    QDTOption->PrinterChk->setChecked(false);
    Main->ListPrinters();
    EXPECT_TRUE(Main->Print->isEnabled());  // the design state stays
    EXPECT_EQ(Main->cbPrinter->count(), 0);
    QDTOption->PrinterChk->setChecked(true);
    Main->ListPrinters();
    EXPECT_EQ(Main->Print->isEnabled(), anyPrinter);
    EXPECT_EQ(Main->ToolBprint->isEnabled(), anyPrinter);
    EXPECT_EQ(Main->PrintSetup->isEnabled(), anyPrinter);
    EXPECT_EQ(Main->cbPrinter->count(), QPrinterInfo::availablePrinterNames().size());
    script.verifyDone();
    DestroyAutoForms();
}

TEST(FirstShowing, LanguageFileTextsReachMenusHintsAndFilters) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    QByteArray lang = testing_ui::numberedLanguageFile();
    lang += "[Main]\r\nOpenFile1=Data(*.hqdt)|*.hqdt\r\nMenu1=Datei\r\nMenu33=Motordaten\r\nMenu5=Klemmen\r\n"
            "ToolB1=Verbindung\r\nMenu29=Nur geaendert\r\n[Parameter]\r\nPopMenu1=Zu\r\n";
    wd.write("lng/English.ini", lang);
    ScriptedUi script;
    script.acceptModal("type");
    CreateAutoForms();
    Main->show();
    EXPECT_EQ(Main->FileMenu->title(), "Datei");
    EXPECT_EQ(Main->StdMot->text(), "Motordaten");
    EXPECT_EQ(Main->ParaTb->text(), "Klemmen");
    // Without an inverter the indicator shows the failure: how to get the link
    // back follows its hint.
    EXPECT_EQ(Main->ToolBline->toolTip().section('\n', 0, 0), "Verbindung");
    EXPECT_EQ(Main->ToolBnew->toolTip(), "New");
    EXPECT_EQ(Main->OpenDialog1.filter, "Data(*.hqdt)|*.hqdt");
    EXPECT_EQ(Main->PopChgDisp2->text(), "Nur geaendert");
    EXPECT_EQ(Parameter->PopChgDisp->text(), "Nur geaendert");
    EXPECT_EQ(Parameter->PopClose->text(), "Zu");
    script.verifyDone();
    DestroyAutoForms();
}

// The lettered images come whole from the program's resources: a rounded square
// reaching the edge of the 16 x 16 picture, in its group's colour (the line
// button's own image is a round lamp drawn by the program).
TEST(FirstShowing, TheToolButtonsShowTheirLetteredImages) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    ScriptedUi script;
    script.acceptModal("type");
    CreateAutoForms();
    for (QToolButton* b : {Main->ToolBnew, Main->ToolBopen, Main->ToolBpr, Main->ToolBhelp}) {
        SCOPED_TRACE(b->objectName().toStdString());
        const QImage image = b->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(image.pixel(1, 8)), 255);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
    // "New" is of the blue group.
    const QRgb edge = Main->ToolBnew->icon().pixmap(16, 16).toImage().pixel(1, 8);
    EXPECT_GT(qBlue(edge), qRed(edge) + 40);
    EXPECT_EQ(qAlpha(Main->ToolBline->icon().pixmap(16, 16).toImage().pixel(0, 8)), 0);
    script.verifyDone();
    DestroyAutoForms();
}

TEST(FirstShowing, TheTableIsMirroredOnTheMenusWhenShownAndClosed) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    ScriptedUi script;
    script.acceptModal("type");
    CreateAutoForms();
    Main->show();
    ASSERT_TRUE(Parameter->isVisible());
    const QList<QAction*> mirrored = {Main->PopUndo2, Main->PopCopy2, Main->PopDownLoad2, Main->PopChgDisp2,
                                      Main->PopBlind2, Main->PopFind2, Main->N5, Main->N13};
    const auto check = [&](bool shown) {
        EXPECT_EQ(Main->ParameterEditor->isEnabled(), !shown);
        EXPECT_EQ(Main->ToolBTable->isEnabled(), !shown);
        EXPECT_EQ(Main->ToolBfind->isEnabled(), shown);
        EXPECT_FALSE(Main->ToolBundo->isEnabled());
        for (QAction* a : mirrored) EXPECT_EQ(a->isVisible(), shown) << a->objectName().toStdString();
        // These stay whatever the table does.
        for (QAction* a : {Main->N4, Main->DownLoad, Main->UpLoad, Main->N7, Main->PopComp}) EXPECT_TRUE(a->isVisible());
    };
    check(true);
    Parameter->close();
    EXPECT_FALSE(Parameter->isVisible());
    check(false);
    EXPECT_FALSE(Main->ToolBpsr->isEnabled());
    Main->ParameterEditor->trigger();
    EXPECT_TRUE(Parameter->isVisible());
    check(true);
    script.verifyDone();
    DestroyAutoForms();
}

// The transfer commands stay at hand while the link is down: each tests the link
// itself, which opens the line anew.
// The meter item follows the link only on a type whose data offer it.
TEST(LinkCommands, TheLinkVerdictReachesTheMeterItemAndLeavesTheTransferCommands) {
    for (bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "not offered");
        TempWorkDir wd;
        writeWorkingFolder(wd);
        platform::IniFile(wd.file("dat/TST(V1)/TST(Eng).ini")).writeString("Menu Info", "Std6", offered ? "1" : "0");
        ScriptedUi script;
        script.acceptModal("type");
        CreateAutoForms();
        Main->TableShown();
        for (bool on : {false, true, false, true}) {
            emit RSset->transferCommandsEnabled(on);
            emit RSset->meterSettingEnabled(on);
            for (QAction* a : {Main->DownLoad, Main->UpLoad, Main->PopDownLoad2, Main->PopUpLoad2, Main->PopComp})
                EXPECT_TRUE(a->isEnabled());
            for (QToolButton* b : {Main->ToolBpr, Main->ToolBpw, Main->ToolBpsr, Main->ToolBpsw, Main->ToolBpcp})
                EXPECT_TRUE(b->isEnabled());
            EXPECT_EQ(Main->StdMet->isEnabled(), on && offered);
        }
        script.verifyDone();
        DestroyAutoForms();
    }
}

TEST(LinkCommands, TheLineButtonTestsTheLinkAndOpensTheSetupWhenItFails) {
    TempWorkDir wd;
    writeWorkingFolder(wd);
    platform::IniFile(wd.file("dat/TST(V1)/TST(Eng).ini")).writeString("Menu Info", "Std6", "1");
    wd.write("dat/TST(V1)/TST(Eng).inv",
             "0000,0,0,Std,Standard mode,,2,0,0,9,0,0,,,RW,\r\n0001,0,100,Acc,Acceleration time,s,2,0,0,6000,0,1,#.#,10,RW,"
             "\r\nFB07,0,3,Typ,Type code,,2,0,0,255,0,0,,,,1\r\n");
    wd.write("dat/TST(V1)/TST2-A75.cap", "0001,x,42\r\n");
    sim::InverterSim inv;
    sim::SimConfig cfg;
    cfg.workDir = wd.path();
    cfg.type = "TST";
    cfg.cpu = "V1";
    cfg.capacity = "2-A75";
    QString error;
    ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
    ASSERT_TRUE(inv.start(qlink::Protocol::Maker, &error)) << qPrintable(error);
    platform::IniFile(wd.file("HQDT284.ini")).writeString("Comms", "Device", inv.deviceName());
    platform::IniFile(wd.file("HQDT284.ini")).writeInteger("Default", "InvForm", 0);
    ScriptedUi script;
    script.acceptModal("type");
    CreateAutoForms();
    ASSERT_FALSE(StartAborted);
    Main->EnableMeterSetting(false);

    // The inverter answers: the meter item comes on, no dialog.
    Main->ToolBline->click();
    EXPECT_NE(Main->LineImage(), 0);
    EXPECT_TRUE(Main->StdMet->isEnabled());
    EXPECT_EQ(script.modals(), std::vector<QString>({"type"}));

    // The table becoming active tests the link too, and marks the table active.
    Main->EnableMeterSetting(false);
    Main->ParaTableAct->setChecked(false);
    const size_t before = inv.log().size();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(Parameter, &activate);
    EXPECT_EQ(inv.log().size(), before + 1);
    EXPECT_TRUE(Main->StdMet->isEnabled());
    EXPECT_TRUE(Main->ParaTableAct->isChecked());

    // It stays silent: the communication setup opens, then the link is tested again.
    inv.injectFault(sim::Fault::Silence, 2);
    script.acceptModal("RSset");
    const size_t beforeSilence = inv.log().size();
    Main->ToolBline->click();
    EXPECT_EQ(Main->LineImage(), 0);
    EXPECT_EQ(inv.log().size(), beforeSilence + 2);  // the test, then the test again after the setup
    script.verifyDone();
    DestroyAutoForms();
    inv.stop();
}

// Writes a picture of the main window with the table below it on the demo data
// when QDT_SCREENSHOT names a file.
TEST(FirstShowing, DemoDataPicture) {
    const QString target = qEnvironmentVariable("QDT_SCREENSHOT");
    TempWorkDir wd;
    wd.copyDemoData();
    ResetAllRunState();
    QDir::setCurrent(wd.path());
    ScriptedUi script;
    script.acceptModal("type");
    CreateAutoForms();
    Main->show();
    ASSERT_TRUE(Parameter->isVisible());
    QApplication::processEvents();
    ui::StringGrid* g = Parameter->StringGrid1;
    EXPECT_EQ(g->rowCount(), LastUserIndex + 2);
    // Every column is wide enough for its header.
    const QFontMetrics fm(g->font());
    for (int c = 0; c < 7; ++c)
        EXPECT_LE(fm.horizontalAdvance(g->cell(c, 0)) + 6, g->columnWidth(c)) << g->cell(c, 0).toStdString();
    if (!target.isEmpty()) {
        const QPixmap top = Main->grab(), table = Parameter->grab();
        QPixmap all(std::max(top.width(), table.width()), top.height() + table.height());
        all.fill(Qt::white);
        QPainter p(&all);
        p.drawPixmap(0, 0, top);
        p.drawPixmap(0, top.height(), table);
        p.end();
        EXPECT_TRUE(all.save(target));
    }
    script.verifyDone();
    DestroyAutoForms();
}
