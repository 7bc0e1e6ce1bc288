// The environment options: every option read from and written to [Options], the
// undo maximum's check, the result options, and what the form does at creation
// (the maintenance option over the link, the file-type registration).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include "connection/environment_options.h"
#include "linked_forms_fixture.h"
#include "platform/ini_file.h"

using namespace connection;
using namespace store;
using namespace table;
using testing_ui::ScriptedUi;

namespace {

// The fixture keeps one options dialog at a time in form and mirrors it in the global QDTOption,
// where the other forms look for it. The dialog reads its settings while it is constructed, so a
// test calls writeSettings first and create() after it. A second create() stands for the next
// program start.
class Options : public testing_ui::LinkedForms {
protected:
    // The global is cleared before the form dies, so that it never points at a destroyed dialog,
    // and only if it still points at this one. The base class takes down its own forms last.
    void TearDown() override {
        if (QDTOption == form.get()) QDTOption = nullptr;
        form.reset();
        LinkedForms::TearDown();
    }
    // The old form is reset before the new one is made. A plain assignment would run the new
    // constructor while the old dialog still existed, and both would act on the same settings
    // file.
    TQDTOption* create() {
        form.reset();
        form = std::make_unique<TQDTOption>();
        QDTOption = form.get();
        return form.get();
    }
    // Closes as the window's close button does; true when the form closed.
    bool closeForm() {
        // Without the show, isVisible() would be false anyway and a refused close would pass for a
        // successful one.
        form->show();
        form->close();
        return !form->isVisible();
    }
    // Reads the file through a fresh IniFile, not the form, so it sees just what the close wrote.
    // The fallback text keeps a missing key apart from one stored with an empty value.
    QString stored(const char* key) const {
        return platform::IniFile(ProductIni).readString("Options", key, "(absent)");
    }

    std::unique_ptr<TQDTOption> form;
};

// Ties a key of [Options] to the object name of its check box. The third field is the state the
// box must show when the key is absent or unreadable.
struct Flag {
    const char* key;
    const char* box;
    bool def;
};
// Fifteen flags. Together with UndoMax, MCC and MBC they make the 18 keys that a close writes, so
// a new option changes that count in the test of the unreadable values too.
const Flag kFlags[] = {
    {"CheckLang", "StartLang", true},       {"CheckInv", "StartInv", true},
    {"CheckPrt", "PrinterChk", false},      {"CheckInvTyp", "TypCapChk", false},
    {"Eeprom", "EEPWriteEnable", true},     {"ChgPara1", "WriteNotChgPara", true},
    {"ComDisp", "ParaErrDisp", false},      {"Result", "ParaResult", true},
    {"CompDisp", "CompMsgDisp", false},     {"ResultC", "CompResult", true},
    {"Mainte", "SUMode", false},            {"ChgPara2", "SaveNotChgPara", false},
    {"SkipFile", "ParaSkipSave", false},    {"RegistFile", "FileRegist", true},
    {"Entkey", "ParaEnt", true},
};

// A box with the message caption and an OK button.
testing_ui::ExpectedBox box(const QString& text, ui::MsgIcon icon, bool contains = false) {
    testing_ui::ExpectedBox b;
    b.text = text;
    // With contains set, the given text need only occur in the message, for boxes whose full
    // wording a test does not fix.
    b.textContains = contains;
    b.caption = MsgCaption;
    b.icon = icon;
    b.buttons = ui::MsgButtons::Ok;
    return b;
}

// The lookup by object name lets one loop over kFlags check every box without naming the form's
// members.
bool ticked(QObject* form, const char* name) { return testing_ui::byName<QCheckBox>(form, name)->isChecked(); }

}  // namespace

TEST_F(Options, FirstRunShowsTheDefaults) {
    writeSettings("");
    ScriptedUi ui;
    create();
    for (const Flag& f : kFlags) EXPECT_EQ(ticked(form.get(), f.box), f.def) << f.key;
    EXPECT_EQ(form->UndoMaxSet->position(), 10);
    // 16777215 is 0xFFFFFF, all three channels at 255: white.
    EXPECT_EQ(TQDTOption::ColorToValue(TQDTOption::ShapeColor(form->PCellC)), 16777215);
    EXPECT_EQ(TQDTOption::ShapeColor(form->PBackC), QColor(255, 255, 224));
    // Result and ResultC are both on by default, and that pair disables the automatic save.
    EXPECT_FALSE(form->ParaSkipSave->isEnabled());
    EXPECT_TRUE(form->SUMode->isHidden());
    EXPECT_FALSE(form->AdminTabVisible());
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_EQ(CommRange, LastUserIndex);
    EXPECT_EQ(DisplayRange, LastUserIndex);
    // Captions from the language file's defaults where it has no [Options].
    EXPECT_EQ(form->windowTitle(), "Environment Options");
    EXPECT_EQ(form->Label3->text(), "Times of Undo Max.");
}

TEST_F(Options, EveryOptionIsReadAndWrittenBackOnClose) {
    // Every flag the other way round from its default, in the file's spellings.
    QByteArray options = "[Options]\r\n";
    // Flags that are on by default get 0 and the others 2. The 2 shows that a number other than 1
    // also reads as on.
    for (const Flag& f : kFlags) options += QByteArray(f.key) + "=" + (f.def ? "0" : "2") + "\r\n";
    // The colours are single decimal numbers with red in the lowest byte: 255 is 0x0000FF, pure
    // red, and 16711680 is 0xFF0000, pure blue.
    options += "UndoMax=37\r\nMCC=255\r\nMBC=16711680\r\nMaster=1\r\n";
    writeSettings(options);
    ScriptedUi ui;
    create();
    for (const Flag& f : kFlags) EXPECT_EQ(ticked(form.get(), f.box), !f.def) << f.key;
    EXPECT_EQ(form->UndoMaxSet->position(), 37);
    EXPECT_EQ(form->Edit1->text(), "37");
    EXPECT_EQ(TQDTOption::ShapeColor(form->PCellC), QColor(255, 0, 0));  // 0x00BBGGRR
    EXPECT_EQ(TQDTOption::ShapeColor(form->PBackC), QColor(0, 0, 255));

    // One flag and the undo entry are changed by hand, so the file can only match if the close
    // writes the form's present state and not the values it loaded.
    form->StartLang->setChecked(true);
    form->Edit1->setText("64");
    ASSERT_TRUE(closeForm());
    for (const Flag& f : kFlags) {
        const bool want = QByteArray(f.key) == "CheckLang" ? true : !f.def;
        // What was read as 2 is written as 1: the close stores the state of the box, not the
        // spelling found in the file.
        EXPECT_EQ(stored(f.key), want ? "1" : "0") << f.key;
    }
    EXPECT_EQ(stored("UndoMax"), "64");
    EXPECT_EQ(stored("MCC"), "255");
    EXPECT_EQ(stored("MBC"), "16711680");
    // Read back by the next start.
    create();
    EXPECT_TRUE(form->StartLang->isChecked());
    EXPECT_EQ(form->UndoMaxSet->position(), 64);
}

// Each bad value falls back in its own way: yes and x1 are no numbers and give the flag's default,
// on for Eeprom and off for CheckPrt. White gives the default colour, while 500 is a number and is
// only limited to 100.
TEST_F(Options, UnreadableValuesTakeTheDefaultsAndCloseWritesAllKeysButMaster) {
    writeSettings("[Options]\r\nEeprom=yes\r\nCheckPrt=x1\r\nUndoMax=500\r\nMCC=white\r\n");
    ScriptedUi ui;
    create();
    EXPECT_TRUE(form->EEPWriteEnable->isChecked());
    EXPECT_FALSE(form->PrinterChk->isChecked());
    EXPECT_EQ(form->UndoMaxSet->position(), 100);  // kept in the up-down's range
    EXPECT_EQ(TQDTOption::ColorToValue(TQDTOption::ShapeColor(form->PCellC)), 16777215);
    ASSERT_TRUE(closeForm());
    const QStringList keys = platform::IniFile(ProductIni).sectionKeys("Options");
    // The fifteen flags of kFlags plus UndoMax, MCC and MBC. The file held four keys before, so
    // the others were added by the close.
    EXPECT_EQ(keys.size(), 18) << keys.join(",").toStdString();
    // Master is read from the file but not written by the form, so a close must not create it.
    EXPECT_FALSE(keys.contains("Master", Qt::CaseInsensitive));
    EXPECT_EQ(stored("Eeprom"), "1");
    EXPECT_EQ(stored("UndoMax"), "100");
}

TEST_F(Options, UndoMaximumIsCheckedAndTheCloseRefusedUntilValid) {
    // One entry typed into the undo field and its fate at the close. A position of -1 marks an
    // entry that the form cannot correct and leaves as typed.
    struct Case {
        const char* entry;
        const char* box;        // nullptr: accepted
        const char* corrected;  // the edit after the box
        int position;           // written at the close that succeeds
    };
    // A number outside 0 to 100 brings M4 and is replaced by the nearer limit: 101 becomes 100 and
    // -1 becomes 0. A fraction is cut without a box, 12.9 to 12. Text that is no number brings M9
    // and stays in the field.
    const Case cases[] = {
        {"101", "M4", "100", 100},
        {"-1", "M4", "0", 0},
        {"12.9", nullptr, "12", 12},
        {"0", nullptr, "0", 0},
        {"", "M9", "", -1},
        {"abc", "M9", "abc", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        writeSettings("");
        ScriptedUi ui;
        create();
        form->show();
        form->Edit1->setText(c.entry);
        // The expected box is registered before the close, because it appears while close() is
        // still running.
        if (c.box) ui.expectBox(box(c.box, ui::MsgIcon::Error));
        form->close();
        ui.verifyDone();
        EXPECT_EQ(form->Edit1->text(), c.corrected);
        // An accepted entry closes at the first attempt and is stored in its cut form, so 12.9
        // reaches the file as 12.
        if (!c.box) {
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(stored("UndoMax"), QString::number(c.position));
            continue;
        }
        // Refused: nothing written yet.
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->UndoEntryRejected());
        // The settings began empty, so a missing key proves that the refused close stopped before
        // writing.
        EXPECT_EQ(stored("UndoMax"), "(absent)");
        if (c.position >= 0) {
            // A corrected value is taken at the next attempt.
            form->close();
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(stored("UndoMax"), QString::number(c.position));
        } else {
            // The entry is still no number, so a second close must bring the same box again. Only
            // a new valid entry, here 7, lets the form go.
            ui.expectBox(box(c.box, ui::MsgIcon::Error));
            form->close();
            EXPECT_TRUE(form->isVisible());
            form->Edit1->setText("7");
            form->close();
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(stored("UndoMax"), "7");
        }
        ui.verifyDone();
    }
}

// Enter runs the same check as the close, but the form must stay open afterwards. 250 is above the
// limit and becomes 100.
TEST_F(Options, EnterInTheUndoEntryChecksIt) {
    writeSettings("");
    ScriptedUi ui;
    create();
    form->show();
    form->Edit1->setText("250");
    ui.expectBox(box("M4", ui::MsgIcon::Error));
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    ui.verifyDone();
    EXPECT_EQ(form->Edit1->text(), "100");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Options, BothResultDisplaysOnDisableTheAutomaticSave) {
    // The two result flags as stored in the file, and whether the automatic save may then be
    // chosen. Only the pair 1 and 1 forbids it.
    struct Case {
        const char* result;
        const char* resultC;
        bool saveEnabled;
    };
    const Case cases[] = {{"1", "1", false}, {"0", "1", true}, {"1", "0", true}, {"0", "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + c.resultC);
        writeSettings(QByteArray("[Options]\r\nSkipFile=1\r\nResult=") + c.result + "\r\nResultC=" + c.resultC + "\r\n");
        ScriptedUi ui;
        create();
        EXPECT_EQ(form->ParaSkipSave->isEnabled(), c.saveEnabled);
        // Disabling must not clear the tick, or SkipFile=1 would be lost at the next close
        // although the user never changed it.
        EXPECT_TRUE(form->ParaSkipSave->isChecked());  // the box keeps its tick
    }
    // Clicking either display follows at once.
    form->show();
    // The form left from the last case has both displays off, so these two clicks turn both on.
    // The point near the left edge hits the box itself; the centre of a wide check box can lie
    // beyond its label, where a click does nothing.
    QTest::mouseClick(form->ParaResult, Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(form->CompResult, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(form->ParaResult->isChecked());
    EXPECT_FALSE(form->ParaSkipSave->isEnabled());
    // Switched by code and not by a click, so the save option has to follow the state of the box.
    form->CompResult->setChecked(false);
    EXPECT_TRUE(form->ParaSkipSave->isEnabled());
}

TEST_F(Options, MaintenanceOptionWritesTheAccessCodeFromTheSettingsAtCreation) {
    connectSim();
    // The value of Mainte, whether the inverter keeps silent, and the requests that one creation
    // must send. R 0000 tests the link first, and FB91 is written only after an answer: 612 for
    // on, 0 for off.
    struct Case {
        const char* mainte;
        bool silent;
        QStringList sent;
    };
    const Case cases[] = {
        {"1", false, {"R 0000", "P FB91=612"}},
        {"0", false, {"R 0000", "P FB91=0"}},
        {"1", true, {"R 0000"}},  // no answer: nothing written, no box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mainte) + (c.silent ? " silent" : ""));
        writeSettings(QByteArray("[Options]\r\nMainte=") + c.mainte + "\r\n");
        // The log and the fault outlast a case, so both are cleared here. Otherwise requests()
        // would include those of the previous creation.
        inv.clearLog();
        inv.clearFaults();
        if (c.silent) inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
        ScriptedUi ui;
        create();
        EXPECT_EQ(requests(), c.sent);
        // After creation both ranges follow the data form's maintenance flag.
        EXPECT_EQ(CommRange, LastUserIndex);
        EXPECT_EQ(DisplayRange, LastUserIndex);
    }
    // The silence of the last case lasts until it is cleared. If it stayed, the creation below
    // would get no answer and would not write 612.
    inv.clearFaults();
    // With the maintenance mode on, the ranges cover every parameter.
    Parameters->MainteFlug->setChecked(true);
    writeSettings("[Options]\r\nMainte=1\r\n");
    ScriptedUi ui;
    create();
    EXPECT_EQ(CommRange, LastIndex);
    EXPECT_EQ(DisplayRange, LastIndex);
    EXPECT_EQ(inv.value("FB91"), 612u);
}

TEST_F(Options, FileTypeIsRegisteredOnlyWhenAbsentAndRemovedOnlyWhenOurs) {
    const platform::FileTypeSpec spec = TQDTOption::ParaFileType();
    platform::FileTypeRegistry registry = platform::FileTypeRegistry::forCurrentUser();
    // Must hold before the first create(): the registry writes and deletes files of the current
    // user, and this stops the test unless they lie in its temporary folder.
    ASSERT_TRUE(registry.packagePath(spec).startsWith(userData.path()));
    ScriptedUi ui;

    writeSettings("");  // RegistFile absent: on
    create();
    EXPECT_TRUE(registry.isOurs(spec));
    QFile entry(registry.desktopEntryPath(spec));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The path is quoted so that a folder name with spaces stays one argument, and %f stands for
    // the file being opened.
    EXPECT_TRUE(entry.readAll().contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" %f"));
    entry.close();

    writeSettings("[Options]\r\nRegistFile=0\r\n");
    create();
    EXPECT_FALSE(QFileInfo::exists(registry.packagePath(spec)));
    EXPECT_FALSE(QFileInfo::exists(registry.desktopEntryPath(spec)));

    // Another program's type of the extension: never replaced, never removed.
    const QString other = QDir(userData.path()).filePath("mime/packages/other.xml");
    // work.write takes a path relative to the work folder, while this file belongs in the user
    // data folder, hence the conversion.
    work.write(QDir(work.path()).relativeFilePath(other),
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
               "<mime-type type=\"application/x-other\"><glob pattern=\"*.hqdt\"/></mime-type></mime-info>");
    ASSERT_TRUE(QFileInfo::exists(other));
    // With 1 the form must not register over the other type, and with 0 it must not delete it. In
    // both cases no package of its own may appear.
    for (const char* regist : {"1", "0"}) {
        writeSettings(QByteArray("[Options]\r\nRegistFile=") + regist + "\r\n");
        create();
        EXPECT_TRUE(QFileInfo::exists(other));
        EXPECT_FALSE(QFileInfo::exists(registry.packagePath(spec)));
    }

    // Unticking the box removes it at once, ticking registers (when absent).
    QFile::remove(other);
    form->show();
    // The last form was created with RegistFile=0, so its box starts unticked: the first click
    // registers and the second removes.
    QTest::mouseClick(form->FileRegist, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(form->FileRegist->isChecked());
    EXPECT_TRUE(registry.isOurs(spec));
    QTest::mouseClick(form->FileRegist, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_FALSE(QFileInfo::exists(registry.packagePath(spec)));
}

TEST_F(Options, AdministratorTabAndBufferView) {
    writeSettings("");
    ScriptedUi ui;
    create();
    form->show();
    EXPECT_FALSE(form->AdminTabVisible());
    form->hide();
    // Shown by the master level: stays for the run.
    form->SetAdminTabVisible(true);
    form->show();
    EXPECT_TRUE(form->AdminTabVisible());
    form->hide();
    // The tab is hidden again first, so that its return below can only come from the Master key.
    form->SetAdminTabVisible(false);
    // Written after the creation, which shows that Master is looked up when the form is shown. No
    // new form is needed.
    writeSettings("[Options]\r\nMaster=1\r\n");
    form->show();
    EXPECT_TRUE(form->AdminTabVisible());

    EXPECT_FALSE(Parameters->isVisible());
    form->DispBuffer->setChecked(true);
    EXPECT_TRUE(Parameters->isVisible());
    // The link works both ways: ticking the box shows the window, and closing the window clears
    // the tick.
    Parameters->close();
    EXPECT_FALSE(form->DispBuffer->isChecked());
}

TEST_F(Options, ColourSamplesTakeTheChosenColour) {
    writeSettings("");
    ScriptedUi ui;
    create();
    form->show();
    // The page with the samples is made available and brought to the front, so that the double
    // clicks land on visible widgets.
    form->PageControl1->setTabVisible(form->PageControl1->indexOf(form->TabSheet4), true);
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    // The handler is queued before the double click, because the colour dialog runs inside it. It
    // first checks that the dialog opens with the sample's present colour.
    ui.expectModal("ColorDialog1", [](QDialog* d) {
        auto* c = static_cast<QColorDialog*>(d);
        EXPECT_EQ(c->currentColor(), QColor(255, 255, 255));
        c->setCurrentColor(QColor(1, 2, 3));
        return int(QDialog::Accepted);
    });
    QTest::mouseDClick(form->PCell, Qt::LeftButton);
    // A colour is picked here as well, but the dialog is rejected, so the sample must keep its old
    // one.
    ui.expectModal("ColorDialog1", [](QDialog* d) {
        static_cast<QColorDialog*>(d)->setCurrentColor(QColor(9, 9, 9));
        return int(QDialog::Rejected);
    });
    QTest::mouseDClick(form->PBack, Qt::LeftButton);
    ui.verifyDone();
    EXPECT_EQ(TQDTOption::ShapeColor(form->PCellC), QColor(1, 2, 3));
    EXPECT_EQ(TQDTOption::ShapeColor(form->PBackC), QColor(255, 255, 224));
    ASSERT_TRUE(closeForm());
    // Red counts 1, green 256 and blue 65536, so the colour 1, 2, 3 gives 1 + 512 + 196608 =
    // 197121.
    EXPECT_EQ(stored("MCC"), QString::number(1 + 2 * 256 + 3 * 65536));
    // The untouched default 255, 255, 224 in the same coding: 255 + 255 * 256 + 224 * 65536.
    EXPECT_EQ(stored("MBC"), "14745599");
}

TEST_F(Options, ASettingsFileThatCannotBeWrittenIsReported) {
    writeSettings("");
    ScriptedUi ui;
    create();
    QFile::remove(ProductIni);
    // A folder cannot be opened as a file for writing, whatever rights the user has. The file has
    // to go first, since mkpath cannot create a folder over it.
    ASSERT_TRUE(QDir().mkpath(ProductIni));  // a folder in the file's place
    ui.expectBox(box("The options could not be saved in the settings file:", ui::MsgIcon::Warning, true));
    EXPECT_TRUE(closeForm());  // the options stay in force for the run
    ui.verifyDone();
}
