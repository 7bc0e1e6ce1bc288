/*
 * Runs whole program starts in temporary working folders, along with smaller checks of the pieces
 * a start relies on. A test that starts the program fills a TempWorkDir, resets the run state,
 * makes the folder current and queues the expected boxes and dialogs in a ScriptedUi.
 * CreateAutoForms then runs the start-up dialog and builds the windows before it returns, so the
 * answers must be queued before that call. The outcome is read from run-wide variables such as
 * StartAborted, SelInverter and LastIndex, from the windows and from the settings file.
 * DestroyAutoForms ends each such run, because the next start happens in the same process.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/program.h"
#include "connection/comm_setup.h"
#include "connection/startup_dialog.h"
#include "platform/ini_file.h"
#include "platform/single_instance.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/parameter_table.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/help_viewer.h"
#include "settings/setting_pages.h"

using namespace app;
using namespace connection;
using namespace settings;
using namespace table;
using namespace terminals;
using namespace store;

using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

// A working folder with one small type in the catalogue and a saved selection.
void writeWorkingFolder(TempWorkDir& wd, bool savedSelection) {
    testing_ui::FixtureType t;
    // Three records, so the last valid index is 2. FB07 carries a 1 in its final field and stands
    // last, which leaves two records, indexes 0 and 1, for the user's part of the table.
    t.inv = {"0001,0,100,Acc,Acceleration time,s,2,0,0,6000,0,1,#.#,10,RW,",
             "0002,0,7,Cur,Motor current,A,2,0,0,9999,0,0,#.#,10,RW,",
             "FB07,0,3,Typ,Type code,,2,0,0,255,0,0,,,,1"};
    t.cap = {"0002,x,42"};
    testing_ui::writeFixtureType(wd, t);
    // The second capacity gives 0002 the value 99 where the fixture's own capacity line gives 42,
    // so the loaded value tells which capacity file was read.
    wd.write("dat/TST(V1)/TST4-015.cap", "0002,x,99\r\n");
    wd.write("dat/Inverter.ini", "[Type]\r\nTST=3\r\n[TST]\r\n2-A75=1\r\n4-015=2\r\n[TST CPU Ver]\r\nV1=100\r\n");
    QByteArray settings = "[Language]\r\nEnglish=0\r\nGerman=1\r\n";
    // The saved numbers are list positions counted from 0, not the numbers in Inverter.ini:
    // InvForm=1 means the second capacity, 4-015, although the catalogue writes 4-015=2. InvType=0
    // is TST and InvCpu=0 is V1.
    if (savedSelection)
        settings += "[Default]\r\nLangNo=0\r\nInvType=0\r\nInvForm=1\r\nInvCpu=0\r\n[Options]\r\nCheckLang=1\r\nCheckInv=1\r\n";
    wd.write("HQDT284.ini", settings);
    // Run-wide variables outlive a test, so they go back to their initial values before each
    // start. The start takes its folder from the current directory, which therefore has to be set
    // before CreateAutoForms.
    ResetAllRunState();
    QDir::setCurrent(wd.path());
}

}  // namespace

// Checks the state ResetAllRunState leaves, with no window created. LastIndex is 0 here as well as
// after loading a single record, so it cannot by itself tell an empty table from one with one
// entry.
TEST(Startup, RunWideValuesBeforeTheFirstWindow) {
    ResetAllRunState();
    for (int page : {InvSetPage, DispSetPage, MetSetPage, TriplessSetPage, JogSetPage, CISetPage, PIDSetPage,
                     FBSetPage, TrqSetPage, PatSetPage, Rep1SetPage})
        EXPECT_EQ(page, 1);
    // No analog terminal's mode is known before the first window reads one.
    EXPECT_EQ(AnalogInputState(), "----");
    EXPECT_EQ(DialogTopOffset, 77);
    EXPECT_FALSE(StartAborted);
    EXPECT_EQ(LastIndex, 0);
    EXPECT_TRUE(AppDir.isEmpty());
}

TEST(Startup, InteractiveStartLoadsTheSavedSelectionFromTheCurrentFolder) {
    TempWorkDir wd;
    writeWorkingFolder(wd, true);
    ScriptedUi script;
    // The checks run while the start-up dialog is up, before ok is clicked: the saved positions
    // must already be shown as the chosen type, capacity and language.
    script.expectModal("type", [](QDialog* d) {
        auto* t = static_cast<Ttype*>(d);
        EXPECT_EQ(t->I_TypeForm->currentText(), "TST");
        EXPECT_EQ(t->I_CapaForm->currentText(), "4-015");
        EXPECT_EQ(t->LangForm->currentText(), "English");
        t->ok->click();
        return t->result();
    });
    CreateAutoForms();
    EXPECT_EQ(AppDir, QDir::cleanPath(wd.path()));
    EXPECT_EQ(ProductIni, wd.file("HQDT284.ini"));
    EXPECT_FALSE(StartAborted);
    EXPECT_EQ(SelInverter.Type, "TST");
    EXPECT_EQ(SelInverter.Capacity, "4-015");
    // Both values come out of the capacity name 4-015: the digit before the dash gives the voltage
    // class 4, and 015 loses its leading zero to give the motor text 15.
    EXPECT_EQ(VoltageClass, 4);
    EXPECT_EQ(MotorKwText, "15");
    EXPECT_EQ(LastIndex, 2);
    EXPECT_EQ(LastUserIndex, 1);
    EXPECT_EQ(DisplayRange, 1);
    // The capacity file wins over the type's record: 0002 has 7 in the .inv line and 99 in
    // TST4-015.cap, and 99 is what the table holds.
    EXPECT_EQ(ValueCell(UP_Value, FindParaIndex("0002")), "99");
    EXPECT_EQ(Main->windowTitle(), "HQDT284 TST4-015 (CPU Ver.V1)");
    EXPECT_EQ(Main->height(), 77);
    EXPECT_EQ(Main->width(), 639);
    EXPECT_EQ(Main->CapPara->count(), 1);
    ASSERT_NE(Parameters, nullptr);
    EXPECT_EQ(Parameters->parent(), Main);
    EXPECT_EQ(Msg(0), "M0");
    // Every window of the run exists.
    EXPECT_NE(RSset, nullptr);
    EXPECT_NE(Parameter, nullptr);
    EXPECT_NE(TbFuncSet, nullptr);
    // The close of the start-up dialog stored the selection.
    const platform::IniFile settings(ProductIni);
    // The fallback -5 is no list position, so a missing key fails the check instead of passing as
    // a choice.
    EXPECT_EQ(settings.readInteger("Default", "InvForm", -5), 1);
    // The parameter window appears with the first showing of the main window. After an aborted
    // start the same call leaves it hidden.
    Main->show();
    EXPECT_TRUE(Parameter->isVisible());
    script.verifyDone();
    DestroyAutoForms();
}

TEST(Startup, FirstRunWritesTheLanguagesAndTakesTheFirstType) {
    TempWorkDir wd;
    writeWorkingFolder(wd, false);
    // Replaces the settings the helper wrote with an empty file, so that even the language list
    // has to be produced by the start itself.
    wd.write("HQDT284.ini", "");
    wd.write("lng/Deutsch.ini", "[General]\r\nMessage1=Bestätigung\r\n");
    ScriptedUi script;
    // No serial port in a test: the start-up scan says so, and the first entries are taken.
    script.expectBox("Usable serial port is not found.", ui::MsgIcon::Warning);
    script.expectModal("type", [](QDialog* d) {
        auto* t = static_cast<Ttype*>(d);
        // Written before the dialog opened: the languages whose files are there,
        // English first; without a saved selection the first language, type,
        // capacity and CPU version are chosen.
        EXPECT_EQ(t->LangForm->currentText(), "English");
        EXPECT_EQ(t->I_CapaForm->currentText(), "2-A75");
        t->ok->click();
        return 1;
    });
    CreateAutoForms();
    const platform::IniFile settings(ProductIni);
    // Deutsch sorts before English, so this order shows that English is put first on purpose and
    // the list is not simply alphabetical.
    EXPECT_EQ(settings.sectionKeys("Language"), QStringList({"English", "Deutsch"}));
    EXPECT_EQ(SelInverter.Capacity, "2-A75");
    EXPECT_EQ(LangName, "English");
    EXPECT_FALSE(StartAborted);
    // The settings file was empty before the start, so a 0 here, rather than the fallback -1,
    // proves that the dialog's choice was stored.
    EXPECT_EQ(settings.readInteger("Default", "LangNo", -1), 0);
    script.verifyDone();
    DestroyAutoForms();
}

TEST(Startup, AbortedStartCreatesEveryFormAndEndsAtTheFirstShowing) {
    TempWorkDir wd;
    writeWorkingFolder(wd, true);
    // Without the type data file the start warns, asks for a file and then warns again. The texts
    // M6 and M93 are the fixture's own messages, numbered like Msg(0), which is M0.
    QFile::remove(wd.file("dat/TST(V1)/TST(Eng).inv"));
    ScriptedUi script;
    script.acceptModal("type").expectBox("M6", ui::MsgIcon::Warning).expectFileDialog("").expectBox("M93", ui::MsgIcon::Warning);
    CreateAutoForms();
    EXPECT_TRUE(StartAborted);
    // An abort does not cut the creation short: the windows exist all the same, so code that
    // refers to them finds them until the program ends.
    EXPECT_NE(TbFuncSet, nullptr);
    bool quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    Main->show();
    EXPECT_FALSE(Parameter->isVisible());
    // The guard has to be armed before exec, which blocks until the loop is left. If the first
    // showing failed to end the program, the test would hang; with the guard it fails with exit
    // code 5 instead of 0.
    QTimer::singleShot(2000, qApp, [] { QCoreApplication::exit(5); });
    EXPECT_EQ(QApplication::exec(), 0);  // ended by the first showing, not the guard timer
    script.verifyDone();
    DestroyAutoForms();
}

TEST(Startup, NonIntegerDIndexRunsTheInteractiveStartAgain) {
    TempWorkDir wd;
    writeWorkingFolder(wd, true);
    // The second field of a record must be an integer; the z here makes the load of TST fail. The
    // type OK has a valid record, so the repeated start can succeed with it.
    wd.write("dat/TST(V1)/TST(Eng).inv", "0001,z,100,Acc,Acceleration time,s,2,0,0,6000,0,1,#.#,10,RW,\r\n");
    wd.write("dat/OK(V1)/OK(Eng).inv", "0001,0,5,Acc,Acceleration time,s,2,0,0,6000,0,1,#.#,10,RW,\r\n");
    wd.write("dat/OK(V1)/OK2-A75.cap", "0001,x,6\r\n");
    wd.write("dat/Inverter.ini", "[Type]\r\nTST=3\r\nOK=4\r\n[TST CPU Ver]\r\nV1=1\r\n[OK CPU Ver]\r\nV1=1\r\n");
    ScriptedUi script;
    // The bad record ends in an error box, not in an aborted start: the start-up dialog comes a
    // second time, which is why two type dialogs are queued.
    script.expectBox({"M9", false, QString("M0"), ui::MsgIcon::Error, ui::MsgButtons::Ok});
    script.expectModal("type", [](QDialog* d) {
        static_cast<Ttype*>(d)->ok->click();
        return 1;
    });
    script.expectModal("type", [](QDialog* d) {
        auto* t = static_cast<Ttype*>(d);
        t->I_TypeForm->setCurrentIndex(1);
        // The index is set by code, not by a person's choice, so the change handler is called by
        // hand to let the dialog follow the new type before ok is clicked.
        t->I_TypeFormChange();
        t->ok->click();
        return 1;
    });
    CreateAutoForms();
    EXPECT_FALSE(StartAborted);
    EXPECT_EQ(SelInverter.Type, "OK");
    // The 6 comes from OK2-A75.cap and replaces the 5 in the type's record, so both files of the
    // second choice were read and nothing of TST remains at index 0.
    EXPECT_EQ(ValueCell(UP_Value, 0), "6");
    script.verifyDone();
    DestroyAutoForms();
}

TEST(Startup, SecondInstanceIsRefusedWithItsOwnBox) {
    TempWorkDir wd;
    // Both locks use the same name and folder, which makes them rivals even within one process.
    // The first stays in scope until the end of the test, so it is still there when the second
    // tries.
    platform::SingleInstanceLock first("HQDT284", wd.path());
    ASSERT_TRUE(AcquireSingleInstance(first));
    platform::SingleInstanceLock second("HQDT284", wd.path());
    ScriptedUi script;
    // The text is fixed English and the title is the program's name, since no language file has
    // been loaded at this point.
    script.expectBox({"Already running.", false, QString("HQDT284"), ui::MsgIcon::Error, ui::MsgButtons::Ok});
    EXPECT_FALSE(AcquireSingleInstance(second));
    script.verifyDone();
}

TEST(Startup, WorkingFolderIsTheCurrentOneWhenItHoldsTheDataFolders) {
    TempWorkDir wd;
    wd.write("prog/data/dat/x", "");
    // The current folder has neither dat nor lng yet, so the choice falls on data below the
    // program's folder. Once both exist in the current folder, it is preferred, although prog/data
    // is still there.
    EXPECT_EQ(ChooseWorkingFolder(wd.path(), wd.file("prog")), wd.file("prog/data"));
    wd.write("dat/x", "");
    wd.write("lng/x", "");
    EXPECT_EQ(ChooseWorkingFolder(wd.path(), wd.file("prog")), QDir::cleanPath(wd.path()));
}

// Starts the program on the demo working folder in `wd`, choosing the language at
// `position` in the start-up dialog.
void startDemo(TempWorkDir& wd, ScriptedUi& script, int position) {
    wd.copyDemoData();
    // Callers start the program several times in one test, so each start begins from reset
    // variables. The windows are left standing for the caller, who has to call DestroyAutoForms
    // before the next round.
    ResetAllRunState();
    QDir::setCurrent(wd.path());
    script.expectModal("type", [position](QDialog* d) {
        auto* t = static_cast<Ttype*>(d);
        t->LangForm->setCurrentIndex(position);
        t->ok->click();
        return 1;
    });
    CreateAutoForms();
}

TEST(Startup, DemoWorkingFolderStartsWithoutAnyBoxInEveryLanguage) {
    struct Case {
        int position;
        const char* language;
        bool decimalComma;
        const char* yes;  // Qt's own button text follows the language
    } cases[] = {{0, "English", false, "&Yes"}, {1, "German", true, "&Ja"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TempWorkDir wd;
        ScriptedUi script;  // any box fails the test
        startDemo(wd, script, c.position);
        EXPECT_FALSE(StartAborted);
        EXPECT_EQ(LangName, c.language);
        EXPECT_EQ(DecimalComma, c.decimalComma);
        {
            // The box is created after the start because its button texts are taken from the
            // translation in force at that moment.
            QMessageBox box;
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(box.button(QMessageBox::Yes)->text(), c.yes);
        }
        EXPECT_GT(LastIndex, 300);
        EXPECT_GT(LastUserIndex, 100);
        EXPECT_LT(LastUserIndex, LastIndex);
        for (const char* hidden : {"0000", "FB05", "FB07", "FB58", "FB91", "FE08"})
            EXPECT_GE(FindParaIndex(hidden), 0) << hidden;
        // LastIndex is itself a valid index, hence the <=. The loop covers the hidden parameters
        // beyond LastUserIndex too, and each failure names the parameter by its number.
        for (int i = 0; i <= LastIndex; ++i) {
            ASSERT_NE(ValueCell(UP_Value, i), "Err.") << ParaCell(PD_ComNo, i).toStdString();
            ASSERT_NE(ValueCell(UP_HValue, i), "Err.") << ParaCell(PD_ComNo, i).toStdString();
            ASSERT_NE(ValueCell(UP_LValue, i), "Err.") << ParaCell(PD_ComNo, i).toStdString();
        }
        // The file counts messages from 1 and the program from 0, so Message1 is Msg(0). The
        // fallback ? keeps a missing key from matching.
        EXPECT_EQ(Msg(0), platform::IniFile(LangFile).readString("General", "Message1", "?"));
        EXPECT_FALSE(Msg(0).isEmpty());
        EXPECT_EQ(script.modals(), std::vector<QString>({"type"}));
        DestroyAutoForms();
    }
}

// Qt's widgets take the chosen language's locale, and a help that cannot be shown
// is said so in that language.
TEST(Startup, QtsWidgetsAndTheHelpBoxSpeakTheChosenLanguage) {
    const struct {
        int position;
        QLocale::Language locale;
        const char* notShown;
    } cases[] = {{0, QLocale::English, "The help cannot be shown: its file %1 was not found."},
                 {1, QLocale::German, "Die Hilfe kann nicht angezeigt werden: Ihre Datei %1 wurde nicht gefunden."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        TempWorkDir wd;
        ScriptedUi script;
        startDemo(wd, script, c.position);
        ASSERT_FALSE(StartAborted);
        // A widget without a parent takes the application's default locale, so a temporary one is
        // enough to see what the start has set.
        EXPECT_EQ(QWidget().locale().language(), c.locale);
        // The path is put in the platform's own separators because the box shows it that way;
        // otherwise the comparison would fail where the separator is a backslash.
        const QString page = QDir::toNativeSeparators(ui::helpPageOf(AppHelp));
        ASSERT_TRUE(QFile::remove(ui::helpPageOf(AppHelp)));
        script.expectBox({QString::fromUtf8(c.notShown).arg(page), false, Msg(0), ui::MsgIcon::Warning, {}});
        Main->MMItoolsHelp->trigger();
        script.verifyDone();
        DestroyAutoForms();
    }
    // The last round ran in German; the reset keeps its run-wide values from reaching the tests
    // that follow.
    ResetAllRunState();
}

TEST(Startup, AnExceptionInAnEventHandlerIsShownAndTheLoopGoesOn) {
    // Qt does not catch exceptions from event handlers; the application object has to do it while
    // delivering the event. With a plain QApplication the throw below would leave sendEvent, so
    // the test first makes sure of the object's type.
    ASSERT_NE(dynamic_cast<TApplication*>(QCoreApplication::instance()), nullptr);
    struct Thrower : QObject {
        bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
    } thrower;
    ScriptedUi script;
    script.expectBox({"handler failed", false, QString("HQDT284"), ui::MsgIcon::Error, ui::MsgButtons::Ok});
    QEvent e(QEvent::User);
    // The false result means the event counts as not handled, and that control came back normally
    // after the box.
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &e));
    script.verifyDone();
}

namespace {

TEST(Startup, AMissingLanguageFileIsSaidInEnglishAndEveryLaterBoxHasItsText) {
    // A language whose file is not in the folder, and one whose name would make
    // the file ":English.ini", which Qt reads from its resource space: refused,
    // as any name that leads out of the folder is.
    for (const char* language : {"Klingon", ":English"}) {
        SCOPED_TRACE(language);
        TempWorkDir wd;
        writeWorkingFolder(wd, true);
        // LangNo=1 picks the second language in the list, the one under test, while English stays
        // at position 0.
        wd.write("HQDT284.ini", "[Language]\r\nEnglish=0\r\n" + QByteArray(language) +
                                    "=0\r\n[Default]\r\nLangNo=1\r\nInvType=0\r\nInvForm=0\r\nInvCpu=0\r\n"
                                    "[Options]\r\nCheckLang=1\r\nCheckInv=1\r\n");
        ScriptedUi script;
        script.acceptModal("type")
            .expectBox({"cannot be read. English texts are used.", true, QString("HQDT284"), ui::MsgIcon::Warning, ui::MsgButtons::Ok})
            // No type data file for this language: the built-in texts speak.
            .expectBox({"The inverter type data file cannot be opened.", true, QString("Confirmation"), ui::MsgIcon::Warning, ui::MsgButtons::Ok})
            .expectFileDialog("")
            .expectBox({"No usable data file was chosen.", true, QString("Confirmation"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        CreateAutoForms();
        // The chosen name is kept even though English texts are used in its place; only the file
        // path must be empty or lie below lng.
        EXPECT_EQ(LangName, language);
        EXPECT_TRUE(LangFile.isEmpty() || LangFile.startsWith(wd.path() + "/lng/")) << qPrintable(LangFile);
        EXPECT_TRUE(StartAborted);
        script.verifyDone();
        DestroyAutoForms();
    }
}

TEST(Startup, NamesFromTheCatalogueNeverLeadOutOfTheirFolder) {
    const struct {
        const char* what;
        QByteArray catalogue;
    } cases[] = {
        // "TST(../../x)" would clean up to "dat/x)": a folder that must not be used.
        {"CPU version leading out", "[Type]\r\nTST=3\r\n[TST]\r\n2-A75=1\r\n[TST CPU Ver]\r\n../../x=100\r\n"},
        // ":TST(V1)" would be a folder of Qt's resource space.
        {"type in the resource space", "[Type]\r\n:TST=3\r\n[:TST]\r\n2-A75=1\r\n[:TST CPU Ver]\r\nV1=100\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir wd;
        writeWorkingFolder(wd, true);
        wd.write("dat/Inverter.ini", c.catalogue);
        // These files lie exactly where the first case's name would lead once cleaned up: in
        // dat/TST(../../x) the .. cancels the part TST(.. and leaves dat/x). A start that followed
        // the name would find usable data and not abort.
        wd.write("dat/x)/TST(Eng).inv", "0001,0,100,Acc,Acceleration time,s,2,0,0,6000,0,1,#.#,10,RW,\r\n");
        wd.write("dat/x)/TST2-A75.cap", "0001,x,42\r\n");
        ScriptedUi script;
        script.acceptModal("type")
            .expectBox("M6", ui::MsgIcon::Warning)
            .expectFileDialog("")
            .expectBox("M93", ui::MsgIcon::Warning);
        CreateAutoForms();
        EXPECT_TRUE(StartAborted);
        EXPECT_EQ(TypeDir, QString());
        EXPECT_EQ(LastIndex, 0);
        script.verifyDone();
        DestroyAutoForms();
    }
}

}  // namespace
