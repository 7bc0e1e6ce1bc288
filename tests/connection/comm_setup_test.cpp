/*
 * Drives the communication setup dialog TRSset the way a person does and checks what comes out:
 * widget states, keys in the settings file, globals such as PortName, QuietTimeMs, PortOpen and
 * CommError, and the ports it opens. The fixture puts a recording transport behind qlink's
 * factory, so an open becomes a log entry. Language and settings files have to be written before a
 * dialog is created, because creation reads them. An expected message box is scripted before the
 * action that raises it, and verifyDone() settles the account afterwards. The last test swaps the
 * recorder for simulated devices and reads rows through the dialog's session.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "table/para_io.h"
#include "connection/comm_setup.h"
#include "platform/ini_file.h"
#include "platform/serial_ports.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "support/virtual_line.h"
#include "table/para_transfer.h"
#include "link/link_state.h"
#include "ui/form_style.h"

using namespace connection;
using namespace qlink;
using namespace store;
using namespace table;

using testing_ui::byName;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

// A port that only records how it was opened: the dialog tests must not depend on
// the serial devices of the machine they run on.
struct OpenedPorts {
    // One entry per open call, in call order and including refused ones, so both the count and the
    // device with its line settings can be checked.
    std::vector<std::pair<QString, qlink::LineSettings>> opens;
    // Looked up at the moment of opening, so a test can flip it between two opens of the same
    // dialog.
    bool succeed = true;
};

// Everything past opening reports failure or emptiness at once, so an exchange attempted over this
// port ends without data and without waiting.
class RecordingTransport : public qlink::SerialTransport {
public:
    explicit RecordingTransport(OpenedPorts& log) : log_(log) {}
    bool open(const QString& device, const qlink::LineSettings& line) override {
        // Logged before the outcome is decided: an open that is made to fail still counts as an
        // attempt.
        log_.opens.emplace_back(device, line);
        open_ = log_.succeed;
        return open_;
    }
    bool isOpen() const override { return open_; }
    void close() override { open_ = false; }
    QString errorString() const override { return {}; }
    bool purge() override { return true; }
    bool setRts(bool) override { return false; }
    bool write(const QByteArray&) override { return false; }
    bool waitWritten(const QDeadlineTimer&) override { return false; }
    qint64 bytesAvailable() const override { return 0; }
    bool waitForMore(const QDeadlineTimer&) override { return false; }
    QByteArray peek(qint64) override { return {}; }
    QByteArray read(qint64) override { return {}; }

private:
    // Refers to the fixture's log, which therefore has to outlive the transports made from it.
    OpenedPorts& log_;
    bool open_ = false;
};

// Describes an OK-only box. The caption is message 0, which the test language file spells "M0"; in
// the same way the text "M9" stands for message 9 and "M4" for message 4.
testing_ui::ExpectedBox box(const QString& text, ui::MsgIcon icon) {
    testing_ui::ExpectedBox b;
    b.text = text;
    b.caption = QString("M0");
    b.icon = icon;
    b.buttons = ui::MsgButtons::Ok;
    return b;
}

// Set-up and tear-down mirror each other: factory, language file and data form go up in that
// order, then the test makes its dialog; the dialog goes first on the way down and the factory is
// put back last.
class CommSetup : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda holds this fixture's address, so the previous factory is kept and has to be
        // restored before the fixture is gone.
        oldFactory_ = qlink::setTransportFactory([this] { return std::make_unique<RecordingTransport>(ports); });
        // An empty [RS232C] section makes the dialog use its built-in texts unless a test writes
        // its own lines.
        writeLanguage("");
        testing_ui::createDataForm();
    }
    void TearDown() override {
        dlg.reset();
        testing_ui::destroyDataForm();
        qlink::setTransportFactory(oldFactory_);
    }
    // Message n reads "M<n>"; extra lines go into [RS232C].
    void writeLanguage(const QByteArray& rs232c) {
        // The extra lines land directly after the section header, so they must be complete
        // key=value lines ending in \r\n.
        work.write("lng/English.ini", testing_ui::numberedLanguageFile() + "[RS232C]\r\n" + rs232c);
        LangFile = work.file("lng/English.ini");
    }
    // Replaces the whole file rather than merging into it. Tests that loop over cases depend on
    // this: a key left out of the next case must count as missing.
    void writeComms(const QByteArray& keys) { work.write("HQDT284.ini", "[Comms]\r\n" + keys); }
    // The new dialog is constructed before the assignment destroys the old one, so two exist for a
    // moment. References obtained from an earlier call dangle afterwards.
    TRSset& create() {
        dlg = std::make_unique<TRSset>();
        return *dlg;
    }
    // Needed where a test checks focus, visibility or the list of ports, since that list is built
    // on showing.
    TRSset& createShown() {
        create().show();
        return *dlg;
    }
    QByteArray settingsFile() const {
        QFile f(ProductIni);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    QString saved(const char* key) const {
        return platform::IniFile(ProductIni).readString("Comms", key, "<none>");
    }
    // Types into an edit that has the focus and presses Enter, as a user does.
    static void enter(QLineEdit* edit, const QString& text) {
        // Focus comes first because several tests check afterwards where it stayed. setText()
        // emits no textEdited, so the Return key is what stands for finishing an entry.
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void enter(QComboBox* combo, const QString& text) {
        combo->setFocus();
        // Changes the text in the box but not the current index; turning the text into an item is
        // left to the dialog.
        combo->setEditText(text);
        // The key goes to the inner line edit, which exists because the combo is editable and
        // which is where a person's typing arrives.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    }

    TempWorkDir work;
    ScriptedUi ui;
    OpenedPorts ports;
    // Declared last so that it is destroyed first, ahead of the log its port refers to.
    std::unique_ptr<TRSset> dlg;

private:
    qlink::TransportFactory oldFactory_;
};

TEST_F(CommSetup, CreationLaysOutTheFormWithItsLanguageTexts) {
    // Four keys are given and the rest left out, so the checks below see both translated and
    // default texts. ParityItems2 counts from one: it names the item at index 1.
    writeLanguage("Form=Kommunikation\r\nCheck11=Nummer\r\nParityItems2=Gerade\r\nLabel3=Wartezeit\r\n");
    TRSset& d = create();
    EXPECT_EQ(d.objectName(), "RSset");
    EXPECT_EQ(d.windowTitle(), "Kommunikation");
    EXPECT_EQ(byName<QCheckBox>(&d, "AppendNo")->text(), "Nummer");
    EXPECT_EQ(byName<QCheckBox>(&d, "Douhou")->text(), "Broadcast");  // default for a missing key
    EXPECT_EQ(byName<QGroupBox>(&d, "GroupBox4")->title(), "Wartezeit");
    EXPECT_EQ(byName<QGroupBox>(&d, "GroupBox3")->title(), "Communication setting");
    EXPECT_EQ(byName<QLabel>(&d, "StaticText1")->text(), "Baud rate");
    EXPECT_EQ(d.CommParity->itemText(1), "Gerade");
    // Index 1 is also the default parity, so replacing that item's text has to show in the closed
    // box as well as in the list.
    EXPECT_EQ(d.CommParity->currentText(), "Gerade");  // the loaded parity shows the new text
    EXPECT_EQ(byName<QPushButton>(&d, "CancelBtn")->text(), "Cancel");

    // The protocol choice sits outside the client area and cannot be used.
    const struct {
        const char* name;
        QRect geometry;
    } places[] = {
        {"ProtocolGr1", {282, 8, 235, 61}}, {"GroupBox1", {10, 6, 235, 69}}, {"GroupBox2", {10, 82, 99, 53}},
        {"GroupBox4", {124, 82, 121, 53}},  {"GroupBox3", {10, 144, 235, 69}}, {"OkBtn", {80, 224, 75, 25}},
        {"CancelBtn", {168, 224, 75, 25}},  {"IdNmb", {160, 18, 41, 21}},
    };
    for (const auto& p : places) EXPECT_EQ(byName<QWidget>(&d, p.name)->geometry(), p.geometry) << p.name;
    EXPECT_FALSE(d.ProtocolGr1->isEnabled());
    EXPECT_EQ(d.y(), 99);
    // The design width, widened only as far as the window manager needs for the title.
    EXPECT_EQ(d.width(), std::max(254, ui::TitleBarWidth(d.windowTitle())));
    // QRect::bottom() is top + height - 1, here 224 + 25 - 1 = 248, so the form must be at least
    // that high to show the buttons.
    EXPECT_LE(d.OkBtn->geometry().bottom(), d.height());

    QStringList items;
    for (int i = 0; i < d.CommPort->count(); ++i) items << d.CommPort->itemText(i);
    EXPECT_EQ(items.size(), 15);
    EXPECT_EQ(items.first(), "COM1");
    EXPECT_EQ(items.last(), "COM15");
    // Line rates without a group separator, which reads as a decimal mark in German.
    EXPECT_EQ(d.CommSpeed->itemText(4), "  19200");
    for (int i = 0; i < d.CommSpeed->count(); ++i)
        EXPECT_FALSE(d.CommSpeed->itemText(i).contains(',') || d.CommSpeed->itemText(i).contains('.'));
    // isHidden() is asked rather than isVisible(), because the form has not been shown and
    // isVisible() would be false for its other children too.
    for (const char* hidden : {"CommSize", "CommStop", "StaticText3", "StaticText4", "Label3", "Label4", "I_TypeForm",
                               "I_TypeNo", "I_CapaForm", "I_CapaNo"})
        EXPECT_TRUE(byName<QWidget>(&d, hidden)->isHidden()) << hidden;
    EXPECT_EQ(d.Timer1->interval(), 300);
    EXPECT_FALSE(d.Timer1->isActive());
    EXPECT_EQ(d.UpDown1->associate(), d.IdNmb);
    // The number's up-down runs on from one end of its range to the other, while the one for the
    // delay stops at its ends.
    EXPECT_TRUE(d.UpDown1->wrap());
    EXPECT_EQ(d.UpDown2->associate(), d.Edit1);
    EXPECT_FALSE(d.UpDown2->wrap());
    EXPECT_TRUE(ports.opens.empty());  // creation does not open the port
}

TEST_F(CommSetup, AnAbortedStartLeavesTheDesignState) {
    writeComms("Baudrate=5\r\n");
    // Has to be set before the dialog is created, since the constructor is where the layout, texts
    // and settings would be applied.
    StartAborted = true;
    TRSset& d = create();
    EXPECT_EQ(d.ProtocolGr1->x(), 10);
    EXPECT_EQ(d.OkBtn->y(), 296);
    EXPECT_EQ(d.windowTitle(), "Communication Setup");
    // The file asks for index 5, so a different index shows that the settings were not loaded. The
    // checks above do the same for layout (x stays 10 instead of 282) and title.
    EXPECT_NE(d.CommSpeed->currentIndex(), 5);
}

// With no settings file at all, the dialog has to come up usable, and OK has to leave a complete
// [Comms] section behind.
TEST_F(CommSetup, WithoutCommsTheDefaultsHoldAndOkWritesEveryKey) {
    TRSset& d = createShown();
    EXPECT_EQ(d.CommPort->currentText(), "COM1");
    // Index 3 is 9600 baud; with parity 1, size 1 and stop 0 it gives the 9600, even, 8 and 1 that
    // the opened line is checked for further down.
    EXPECT_EQ(d.CommSpeed->currentIndex(), 3);
    EXPECT_EQ(d.CommParity->currentIndex(), 1);
    EXPECT_EQ(d.CommSize->currentIndex(), 1);
    EXPECT_EQ(d.CommStop->currentIndex(), 0);
    EXPECT_EQ(d.IdNmb->text(), "0");
    EXPECT_FALSE(d.AppendNo->isChecked());
    EXPECT_FALSE(d.Douhou->isChecked());
    EXPECT_FALSE(d.IdNmb->isEnabled());
    EXPECT_EQ(d.Edit1->text(), "200");
    EXPECT_EQ(d.ProtocolIndex(), 0);
    EXPECT_EQ(d.ReplyTimeout(), 200);
    // Follows the line rate: 24 at index 0, 3 at index 3, 2 at index 4 and 1 at index 5, as the
    // other cases show.
    EXPECT_EQ(QuietTimeMs, 3);
    EXPECT_EQ(d.focusWidget(), d.OkBtn);

    // Raised beforehand so that OK clearing it can be seen.
    CommError = true;
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(CommError);
    // The names must match the file's spelling exactly, or saved() finds no key. Device is checked
    // apart from these ten because its value depends on the ports of the machine running the test.
    const struct {
        const char* key;
        const char* value;
    } keys[] = {{"Prtocol", "0"}, {"Commport", "0"}, {"Baudrate", "3"}, {"Parity", "1"}, {"Stopbits", "0"},
                {"Bytesize", "1"}, {"ID", "0"},       {"AppendNo", "0"}, {"Douhou", "0"},  {"Delay", "200"}};
    for (const auto& k : keys) EXPECT_EQ(saved(k.key), k.value) << k.key;
    EXPECT_EQ(saved("Device"), d.PortDevices().value(0));

    // ASSERT rather than EXPECT, because opens[0] is read next and does not exist if nothing was
    // opened.
    ASSERT_EQ(ports.opens.size(), 1u);
    EXPECT_EQ(ports.opens[0].first, d.PortDevices().value(0));
    const qlink::LineSettings& line = ports.opens[0].second;
    EXPECT_EQ(line.baudRate, 9600);
    EXPECT_EQ(line.dataBits, 8);
    EXPECT_EQ(line.parity, qlink::LineParity::Even);
    EXPECT_EQ(line.stopBits, qlink::LineStopBits::One);
    EXPECT_TRUE(PortOpen);
    ui.verifyDone();
}

TEST_F(CommSetup, SettingsLoadAndUnusableValuesFallBackToTheDefaults) {
    struct Case {
        const char* comms;
        // Filled by position, in an order that differs from the key order in the text. The first
        // case's 1, 0, 9, 2, 2, 0 means protocol 1, speed 0, port 9, parity 2, stop 2, size 0.
        int protocol, speed, port, parity, stop, size;
        const char* id;
        bool appendNo, douhou;
        const char* delay;
        int quiet;
    };
    // The bad values sit right at the limits: Baudrate 6, Commport 15, Parity 3 and Bytesize 2 are
    // one past the last index, ID 64 is one over 63 and Delay 29 one under 30. Fallback works key
    // by key: Baudrate=4 is kept while missing keys take their defaults.
    const Case cases[] = {
        {"Prtocol=1\r\nBaudrate=0\r\nCommport=9\r\nParity=2\r\nStopbits=2\r\nBytesize=0\r\nID=12\r\nAppendNo=1\r\n"
         "Delay=1000\r\n",
         1, 0, 9, 2, 2, 0, "12", true, false, "1000", 24},
        // Indexes outside their lists and values outside their ranges.
        {"Prtocol=2\r\nBaudrate=6\r\nCommport=15\r\nParity=3\r\nStopbits=-1\r\nBytesize=2\r\nID=64\r\nDelay=29\r\n", 0,
         3, 0, 1, 0, 1, "0", false, false, "200", 3},
        {"Baudrate=fast\r\nCommport=-1\r\nID=-1\r\nDelay=abc\r\n", 0, 3, 0, 1, 0, 1, "0", false, false, "200", 3},
        {"Baudrate=4\r\nDelay=5000\r\nID=63\r\n", 0, 4, 0, 1, 0, 1, "63", false, false, "5000", 2},
        {"Baudrate=5\r\nDelay=30\r\n", 0, 5, 0, 1, 0, 1, "0", false, false, "30", 1},
        // Both boxes ticked in the file: the later one loaded, Broadcast, wins.
        {"AppendNo=1\r\nDouhou=1\r\nID=5\r\n", 0, 3, 0, 1, 0, 1, "5", false, true, "200", 3},
    };
    for (const Case& c : cases) {
        writeComms(c.comms);
        // Created but not shown, which proves that loading belongs to construction and does not
        // wait for the form to appear.
        TRSset& d = create();
        SCOPED_TRACE(c.comms);
        EXPECT_EQ(d.ProtocolIndex(), c.protocol);
        EXPECT_EQ(d.CommSpeed->currentIndex(), c.speed);
        EXPECT_EQ(d.CommPort->currentIndex(), c.port);
        EXPECT_EQ(d.CommParity->currentIndex(), c.parity);
        EXPECT_EQ(d.CommStop->currentIndex(), c.stop);
        EXPECT_EQ(d.CommSize->currentIndex(), c.size);
        EXPECT_EQ(d.IdNmb->text(), c.id);
        EXPECT_EQ(d.AppendNo->isChecked(), c.appendNo);
        EXPECT_EQ(d.Douhou->isChecked(), c.douhou);
        // The number can be edited only while AppendNo is ticked, but it is loaded regardless:
        // ID=63 without AppendNo gives the text "63" in a disabled edit.
        EXPECT_EQ(d.IdNmb->isEnabled(), c.appendNo);
        EXPECT_EQ(d.UpDown1->isEnabled(), c.appendNo);
        EXPECT_EQ(d.Edit1->text(), c.delay);
        EXPECT_EQ(d.ReplyTimeout(), QString(c.delay).toInt());
        EXPECT_EQ(QuietTimeMs, c.quiet);
    }
    // None of these indexes equals its default (3, 1, 0 and 1 in this order), so a conversion that
    // ignored the loaded values would be noticed.
    writeComms("Baudrate=0\r\nBytesize=0\r\nStopbits=2\r\nParity=2\r\n");
    const qlink::LineSettings line = create().LineSettings();
    EXPECT_EQ(line.baudRate, 1200);
    EXPECT_EQ(line.dataBits, 7);
    EXPECT_EQ(line.parity, qlink::LineParity::Odd);
    EXPECT_EQ(line.stopBits, qlink::LineStopBits::Two);
}

TEST_F(CommSetup, NumberAndBroadcastExcludeEachOther) {
    TRSset& d = createShown();
    // click() emits clicked as a mouse press would; setChecked() emits only toggled and could miss
    // a handler.
    d.AppendNo->click();
    EXPECT_TRUE(d.IdNmb->isEnabled());
    EXPECT_TRUE(d.UpDown1->isEnabled());
    // Ticking Broadcast has to do both things, untick the number and lock its edit together with
    // its up-down.
    d.Douhou->click();
    EXPECT_FALSE(d.AppendNo->isChecked());
    EXPECT_FALSE(d.IdNmb->isEnabled());
    EXPECT_FALSE(d.UpDown1->isEnabled());
    d.AppendNo->click();
    EXPECT_FALSE(d.Douhou->isChecked());
    EXPECT_TRUE(d.IdNmb->isEnabled());
    // The first click ticks Broadcast, which unticks the number; the second clears it again, and
    // the number must not come back by itself.
    d.Douhou->click();
    d.Douhou->click();  // unticking Broadcast changes nothing else
    EXPECT_FALSE(d.AppendNo->isChecked());
    EXPECT_FALSE(d.IdNmb->isEnabled());
}

TEST_F(CommSetup, NumberEntriesAreCheckedWhenEntered) {
    struct Case {
        const char* edit;
        const char* typed;
        const char* message;  // nullptr: accepted
        const char* textAfter;
        // Compared for accepted entries only.
        int position;  // of the up-down after the entry
    };
    // Fractions are cut, so 12.7 becomes 12, but the range is checked before cutting: 63.5 is over
    // 63 and refused although cutting would give 63. A number out of range is replaced by the
    // nearest limit (message 4); text that is no number stays as typed (message 9).
    const Case cases[] = {
        {"IdNmb", "17", nullptr, "17", 17},   {"IdNmb", "12.7", nullptr, "12", 12}, {"IdNmb", " 63 ", nullptr, "63", 63},
        {"IdNmb", "", "M9", "", 0},           {"IdNmb", "x1", "M9", "x1", 0},         {"IdNmb", "-1", "M4", "0", 0},
        {"IdNmb", "64", "M4", "63", 0},       {"IdNmb", "63.5", "M4", "63", 0},       {"Edit1", "25", "M4", "30", 200},
        {"Edit1", "5001", "M4", "5000", 200}, {"Edit1", "30", nullptr, "30", 30},     {"Edit1", "abc", "M9", "abc", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        // Ticks the number so that its edit is enabled; a disabled edit takes neither focus nor
        // keys.
        writeComms("AppendNo=1\r\n");
        TRSset& d = createShown();
        auto* edit = byName<QLineEdit>(&d, c.edit);
        auto* upDown = edit == d.IdNmb ? d.UpDown1 : d.UpDown2;
        // The box opens within the key press itself, so it has to be scripted before Enter is
        // sent.
        if (c.message) ui.expectBox(box(c.message, ui::MsgIcon::Error));
        enter(edit, c.typed);
        ui.verifyDone();
        EXPECT_EQ(edit->text(), c.textAfter);
        if (c.message) {
            // Focus stays on the refused entry so that it can be corrected right away.
            EXPECT_EQ(d.focusWidget(), edit);
        } else {
            EXPECT_EQ(upDown->position(), c.position);
        }
        EXPECT_TRUE(d.isVisible());  // Enter never closes the dialog
    }
}

TEST_F(CommSetup, ListEntriesMustBeItemsOfTheirList) {
    struct Case {
        const char* combo;
        const char* typed;
        int index;  // -1: rejected with message 9
    };
    // Letter case is ignored ("com3" is index 2), and so are padding and group marks in rates
    // ("19,200" and "9.600" match), but the digits must be complete: 1920 is not taken for 19200.
    const Case cases[] = {
        {"CommPort", "COM16", -1},     {"CommPort", "", -1},     {"CommPort", "com3", 2},
        {"CommPort", "COM15", 14},     {"CommSpeed", "19,200", 4}, {"CommSpeed", "   1200", 0},
        {"CommSpeed", "19200", 4},     {"CommSpeed", "9.600", 3},  {"CommSpeed", "1920", -1},
        {"CommParity", "odd", 2},      {"CommParity", "None", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + " " + c.typed);
        TRSset& d = createShown();
        auto* combo = byName<QComboBox>(&d, c.combo);
        // A refused text must leave the selection where it was, so the index is remembered before
        // typing.
        const int before = combo->currentIndex();
        if (c.index < 0) ui.expectBox(box("M9", ui::MsgIcon::Error));
        enter(combo, c.typed);
        ui.verifyDone();
        if (c.index < 0) {
            EXPECT_EQ(combo->currentIndex(), before);
            EXPECT_EQ(combo->currentText(), c.typed);  // a rejected text stays as typed
            EXPECT_EQ(d.focusWidget(), combo);
        } else {
            EXPECT_EQ(combo->currentIndex(), c.index);
            // An accepted text is rewritten in the item's own form: "com3" turns into "COM3" and
            // "19,200" into the padded "  19200".
            EXPECT_EQ(combo->currentText(), combo->itemText(c.index));
        }
    }
}

TEST_F(CommSetup, CloseIsRefusedWhileAnEntryIsRejected) {
    TRSset& d = createShown();
    // Set without pressing Enter, so these entries are still unchecked when OK is clicked and
    // closing has to check them itself.
    d.IdNmb->setText("70");
    d.CommPort->setEditText("COM16");
    d.Edit1->setText("4000");
    // One click reports both bad entries: 70 is over 63 and gives message 4, COM16 is not in the
    // list and gives message 9. The check does not stop at the first refusal.
    ui.expectBox(box("M4", ui::MsgIcon::Error)).expectBox(box("M9", ui::MsgIcon::Error));
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    ui.verifyDone();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.IdNmb->text(), "63");
    // Saving and opening wait until the entries have passed, so a refused close leaves no
    // half-written settings, not even the valid delay of 4000.
    EXPECT_EQ(saved("Commport"), "<none>");  // nothing written
    EXPECT_TRUE(ports.opens.empty());

    // The close box asks the same.
    ui.expectBox(box("M9", ui::MsgIcon::Error));
    // One box this time: the first attempt already replaced 70 by 63, which passes, while COM16 is
    // still refused.
    d.close();
    ui.verifyDone();
    EXPECT_TRUE(d.isVisible());

    // Only typed, not selected; OK has to resolve it to index 1 before saving.
    d.CommPort->setEditText("COM2");
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(saved("Commport"), "1");
    EXPECT_EQ(saved("ID"), "63");
    EXPECT_EQ(saved("Delay"), "4000");
    EXPECT_EQ(d.ReplyTimeout(), 4000);
    ui.verifyDone();
}

TEST_F(CommSetup, CancelAndEscapeReloadTheSavedSettingsAndReopenThePort) {
    writeComms("Baudrate=3\r\nDelay=500\r\n");
    // Taken as bytes before the dialog exists, to show later that neither way of leaving touched
    // the file.
    const QByteArray file = settingsFile();
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        // The log belongs to the fixture and would otherwise still hold the open from the previous
        // round.
        ports.opens.clear();
        TRSset& d = createShown();
        d.CommSpeed->setCurrentIndex(4);
        d.AppendNo->click();
        d.Edit1->setText("1");  // would be refused, but Cancel restores it first
        if (escape)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.CommSpeed->currentIndex(), 3);
        EXPECT_FALSE(d.AppendNo->isChecked());
        EXPECT_EQ(d.Edit1->text(), "500");
        EXPECT_EQ(settingsFile(), file);
        ASSERT_EQ(ports.opens.size(), 1u);
        // Index 4, or 19200, was on screen when the dialog was left. Opening at 9600 shows that
        // the reload comes before the open.
        EXPECT_EQ(ports.opens[0].second.baudRate, 9600);
    }
    ui.verifyDone();
}

// Cancel leaves the settings as they were, in the file byte for byte and in the
// line it opens: also while the stored device is absent (the simulated inverter
// stopped, an adapter pulled) and so missing from the port list, and when the
// file lacks keys. Once the device is back, the line opens it again.
TEST_F(CommSetup, CancelLeavesTheFileByteForByteAndTheLineOnTheStoredDevice) {
    // A path that is not created, so the device counts as absent, whereas ttyHERE exists as an
    // empty file and counts as present.
    const QString gone = work.file("ttyGONE");
    work.write("ttyHERE", "");
    const QString here = work.file("ttyHERE");
    // Asked from the platform because the device behind the first item differs between machines.
    const QString firstItem = platform::portItemDevices().value(0);
    const struct {
        const char* name;
        QByteArray file;
        // The device expected on the line after Cancel. A stored Device decides this even where
        // Commport names another item or the device is absent.
        QString opened;
    } cases[] = {
        {"no [Comms]", "[Options]\r\nCheckInv=1\r\n", firstItem},
        {"only an absent device", "[Comms]\r\nDevice=" + gone.toUtf8() + "\r\n", gone},
        {"every key, the device absent",
         "[Comms]\r\nPrtocol=0\r\nCommport=0\r\nBaudrate=3\r\nParity=1\r\nStopbits=0\r\nBytesize=1\r\nID=0\r\n"
         "AppendNo=0\r\nDouhou=0\r\nDelay=200\r\nDevice=" + gone.toUtf8() + "\r\n",
         gone},
        {"a device listed at another item", "[Comms]\r\nCommport=3\r\nDevice=" + here.toUtf8() + "\r\n", here},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        work.write("HQDT284.ini", c.file);
        ports.opens.clear();
        TRSset& d = createShown();
        EXPECT_EQ(d.CommPort->toolTip(), c.opened);  // the box names the line it opens
        // What a person changes before thinking better of it.
        d.CommPort->setCurrentIndex(d.CommPort->currentIndex() == 5 ? 6 : 5);
        // Index 0 is 1200 baud. The case files hold either Baudrate=3 or no rate, which defaults
        // to 3, so 9600 below can only come from the reload.
        d.CommSpeed->setCurrentIndex(0);
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(settingsFile(), c.file);
        ASSERT_EQ(ports.opens.size(), 1u);
        EXPECT_EQ(ports.opens[0].first, c.opened);
        // The first open is the one Cancel makes.
        EXPECT_EQ(ports.opens[0].second.baudRate, 9600);
        // The next link test opens the same line, the device back or not.
        d.OpenAndCheckLink();
        ASSERT_EQ(ports.opens.size(), 2u);
        EXPECT_EQ(ports.opens[1].first, c.opened);
        EXPECT_EQ(PortName, c.opened);
        // Shown again and cancelled again: still nothing written.
        d.show();
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
        EXPECT_EQ(settingsFile(), c.file);
        EXPECT_EQ(ports.opens.back().first, c.opened);
    }
    ui.verifyDone();
}

// The close box saves and applies the entries as OK does, but a link error raised earlier stays
// raised.
TEST_F(CommSetup, TheCloseBoxKeepsTheEditsButOnlyOkClearsTheLinkError) {
    TRSset& d = createShown();
    enter(d.Edit1, "1000");
    d.CommSpeed->setCurrentIndex(0);
    CommError = true;
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(CommError);
    EXPECT_EQ(saved("Delay"), "1000");
    EXPECT_EQ(saved("Baudrate"), "0");
    EXPECT_EQ(d.ReplyTimeout(), 1000);
    // 24 belongs to 1200 baud, so the new rate is in force at once and not merely saved.
    EXPECT_EQ(QuietTimeMs, 24);
    ui.verifyDone();
}

TEST_F(CommSetup, APortThatCannotBeOpenedIsReportedAndTheDialogClosesAnyway) {
    ports.succeed = false;
    TRSset& d = createShown();
    std::vector<int> images;
    // Collects the signal's values so that the test can check both their number and their content:
    // a single 0 for the failed open.
    QObject::connect(&d, &TRSset::lineImageChanged, [&](int i) { images.push_back(i); });
    ui.expectBox(box(table::WithLinkHint("M28"), ui::MsgIcon::Warning));
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    ui.verifyDone();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(PortOpen);
    EXPECT_EQ(images, std::vector<int>{0});
    EXPECT_EQ(saved("Baudrate"), "3");  // the settings are kept all the same

    // And directly: 1, not open.
    ui.expectBox(box(table::WithLinkHint("M28"), ui::MsgIcon::Warning));
    EXPECT_EQ(d.OpenPort(), 1);
    // The port reads this flag at its next open, so the same dialog now succeeds and returns 0
    // instead of 1.
    ports.succeed = true;
    EXPECT_EQ(d.OpenPort(), 0);
    EXPECT_TRUE(PortOpen);
    d.ClosePort();
    EXPECT_FALSE(PortOpen);
    ui.verifyDone();
}

TEST_F(CommSetup, AStoredDeviceWinsOverThePortIndex) {
    work.write("ttyFAKE0", "");  // stands for a device the system does not list
    const QString device = work.file("ttyFAKE0");
    // Where the device lands depends on the other ports of the machine, so the expected item is
    // computed with the platform functions instead of being written down.
    const QStringList expectedList = platform::portItemDevices(device);
    const int item = platform::portItemOf(expectedList, device);
    ASSERT_GE(item, 0);

    // Makes index and device disagree on purpose: 3 normally, or 4 if the device happens to sit at
    // item 3. Otherwise the test could pass by following the index.
    writeComms("Commport=" + QByteArray::number(item == 3 ? 4 : 3) + "\r\nDevice=" + device.toUtf8() + "\r\n");
    TRSset& d = createShown();
    EXPECT_EQ(d.CommPort->currentIndex(), item);
    EXPECT_EQ(d.PortDevice(), device);
    EXPECT_EQ(PortName, device);
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    // OK also brings the stored index into line with the device.
    EXPECT_EQ(saved("Commport"), QString::number(item));
    EXPECT_EQ(saved("Device"), device);
    ASSERT_EQ(ports.opens.size(), 1u);
    EXPECT_EQ(ports.opens[0].first, device);

    // Another port chosen: its own device is stored with it.
    const int other = item == 0 ? 1 : 0;
    // The same dialog again, so this also checks that a stored device does not hold on to the line
    // once a person picks another item.
    d.show();
    d.CommPort->setCurrentIndex(other);
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    EXPECT_EQ(saved("Commport"), QString::number(other));
    EXPECT_EQ(saved("Device"), expectedList.value(other));

    // A device that is gone keeps the item it has while present, and stays the
    // line: it is opened again once it is back.
    const QString gone = work.file("ttyGONE");
    // The second argument asks for a place for a device that is not present; without it, an absent
    // device is not found and gives -1.
    const int goneItem = platform::portItemOf(platform::portItemDevices(gone, true), gone);
    ASSERT_GE(goneItem, 0);
    writeComms("Commport=" + QByteArray::number(goneItem == 4 ? 5 : 4) + "\r\nDevice=" + gone.toUtf8() + "\r\n");
    // Replaces the first dialog, so d must not be used from here on.
    TRSset& d2 = createShown();
    EXPECT_EQ(d2.CommPort->currentIndex(), goneItem);
    EXPECT_EQ(d2.CommPort->itemData(goneItem, Qt::ToolTipRole).toString(), gone);
    QTest::mouseClick(d2.OkBtn, Qt::LeftButton);
    EXPECT_EQ(saved("Commport"), QString::number(goneItem));
    EXPECT_EQ(saved("Device"), gone);
    EXPECT_EQ(ports.opens.back().first, gone);

    // Other writers of the port setting keep both keys together.
    ASSERT_TRUE(WriteCommPortSetting(2, "/dev/ttyX"));
    // The two keys have to change together, because the stored device wins over the index on
    // loading: a new index beside an old device would have no effect.
    EXPECT_EQ(saved("Commport"), "2");
    EXPECT_EQ(saved("Device"), "/dev/ttyX");
    ui.verifyDone();
}

// Runs of digits compare by value, so ttyS2 comes before ttyS10 and ttyS01 before ttyS2, while
// ttyS31 precedes ttyUSB0 because the letters already decide. Equal names are not less than each
// other, as std::sort requires.
TEST(SerialPorts, DevicesSortInNaturalOrder) {
    const struct {
        const char *a, *b;
        bool less;
    } cases[] = {
        {"/dev/ttyS2", "/dev/ttyS10", true},   {"/dev/ttyS10", "/dev/ttyS2", false},
        {"/dev/ttyACM0", "/dev/ttyS0", true},  {"/dev/ttyS31", "/dev/ttyUSB0", true},
        {"/dev/ttyS1", "/dev/ttyS1", false},   {"/dev/ttyS01", "/dev/ttyS2", true},
        {"/dev/ttyS", "/dev/ttyS0", true},     {"COM9", "COM10", true},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::naturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;

    // Uses whatever ports the machine has; with none, the comparison holds for two empty lists.
    const QStringList system = platform::systemSerialDevices();
    QStringList sorted = system;
    std::sort(sorted.begin(), sorted.end(), platform::naturalLess);
    EXPECT_EQ(system, sorted);
    // Asking for an extra device must not push the list past the number of items the box offers.
    EXPECT_LE(platform::portItemDevices("/no/such/device").size(), platform::PortItemCount);
    EXPECT_EQ(platform::portItemOf(platform::portItemDevices("/no/such/device"), "/no/such/device"), -1);
}

}  // namespace

namespace {

// The system device behind each port item is shown to the person choosing it: on
// the item in the list, and on the box for the chosen one. The list is built when
// the form is shown; until then the stored device is the one opened.
TEST_F(CommSetup, EachPortItemShowsTheDeviceItOpens) {
    work.write("port-link", "");
    writeComms("Device=" + work.file("port-link").toUtf8() + "\r\n");
    TRSset& hidden = create();
    EXPECT_EQ(hidden.PortDevice(), work.file("port-link"));
    EXPECT_EQ(PortName, work.file("port-link"));
    // Destroys the dialog behind hidden, which must not be used after this.
    TRSset& d = createShown();
    const int item = d.CommPort->currentIndex();
    ASSERT_GE(item, 0);
    EXPECT_EQ(d.CommPort->itemData(item, Qt::ToolTipRole).toString(), work.file("port-link"));
    EXPECT_EQ(d.CommPort->toolTip(), work.file("port-link"));
    for (int i = 0; i < d.CommPort->count(); ++i) {
        // UserRole carries the device an item opens. Where an item has none, both sides are empty
        // strings and agree.
        const QString dev = d.CommPort->itemData(i, Qt::UserRole).toString();
        EXPECT_EQ(d.CommPort->itemData(i, Qt::ToolTipRole).toString(), dev) << i;
    }
}

}  // namespace

namespace {

// Builds a row's number as "01" plus two upper-case hex digits: 10 gives "010A". Two is a minimum
// width, so i has to stay below 256 for a four-character result.
QString rowComNo(int i) { return QStringLiteral("01%1").arg(i, 2, 16, QLatin1Char('0')).toUpper(); }

// A MODBUS device at `address` with rows 0100.. of its own values.
testing_ui::DeviceScript modbusDevice(quint8 address, testing_ui::DeviceScript::Proof proof, int rows, int base) {
    testing_ui::DeviceScript d;
    d.address = address;
    d.proof = proof;
    d.speeds = {{0, 10'000'000}};
    // Steps of 17 give each row its own value, so a reply credited to the wrong row shows. Eight
    // rows from 3000 end at 3119 and eight from 5000 at 5119, so the two devices cannot be
    // confused either.
    for (int i = 0; i < rows; ++i) d.values[rowComNo(i)] = quint16(base + 17 * i);
    return d;
}

// One run over the rows as an import makes it: the rows whose values count,
// each checked against what the device holds.
int rowsCounted(qlink::LinkSession& session, const testing_ui::VirtualWorld& world, int rows) {
    // Holds at most one value per row, keyed by row index.
    std::map<int, quint32> got;
    table::ReadRun run(table::RunLinkOf(session));
    std::vector<int> all;
    for (int i = 0; i < rows; ++i) all.push_back(i);
    const std::vector<int> givenUp = run.readAll(all, [&](int i) {
        const qlink::TransferOutcome r = session.transfer({rowComNo(i)}, false, {}, 'R');
        // Dropped before the outcome is looked at: if a row is read again and fails, its earlier
        // value must not count.
        got.erase(i);
        if (!r.ok) return;
        got[i] = r.value;
        qlink::ValueSpan = r.span;
        // Reached only after a successful transfer, so the run hears of rows whose value has been
        // stored.
        run.taken(i);
    });
    // A row the run gave up does not count, even if a value for it had been stored.
    for (int i : givenUp) got.erase(i);
    // Checks content apart from quantity: a wrong value fails here although its row still adds to
    // the count.
    for (const auto& [i, v] : got) EXPECT_EQ(v, world.value(rowComNo(i))) << qPrintable(rowComNo(i));
    return int(got.size());
}

}  // namespace

// A device that answers the proof; the person sets inverter number 5, a device
// silent to the proof on the same port, and leaves the dialog by its close box,
// which opens the port anew without starting the line afresh as OK does. The
// other number names another device: every row of every import is read.
TEST_F(CommSetup, AnotherNumberLeftByTheCloseBoxIsReadAsANewDevice) {
    constexpr int kRows = 8;
    using Proof = testing_ui::DeviceScript::Proof;
    // Index 4 is 19200 baud, the figure both simulated worlds are given.
    writeComms("Prtocol=1\r\nBaudrate=4\r\n");
    testing_ui::VirtualWorld first(modbusDevice(qlink::ModbusDefaultAddress, Proof::Echo, kRows, 3000), 19200);
    testing_ui::VirtualWorld fifth(modbusDevice(5, Proof::Silent, kRows, 5000), 19200);
    testing_ui::VirtualWorld* onLine = &first;
    // Captures the pointer by reference, so pointing onLine elsewhere takes effect for the next
    // transport made. TearDown() still puts back the factory kept by the fixture.
    qlink::setTransportFactory([&onLine] { return std::make_unique<testing_ui::VirtualLine>(*onLine); });

    TRSset& d = createShown();
    // The port lets go of its world before the worlds go, however the test ends.
    struct PortClosed {
        TRSset& d;
        // Declared after the worlds and therefore destroyed before them, also when an ASSERT
        // leaves the test early.
        ~PortClosed() { d.ClosePort(); }
    } portClosed{d};
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    ASSERT_TRUE(PortOpen);
    // Reading twice lets the session settle on the first device before the number changes.
    for (int import = 0; import < 2; ++import) EXPECT_EQ(rowsCounted(d.Session(), first, kRows), kRows);

    d.show();
    QTest::mouseClick(d.AppendNo, Qt::LeftButton);
    // Typing into a disabled edit would have no effect and the old number would remain, so the
    // test stops here if the tick did not unlock it.
    ASSERT_TRUE(d.IdNmb->isEnabled());
    enter(d.IdNmb, "5");
    // Must come before close(), which opens the port anew and would otherwise reach the first
    // device again.
    onLine = &fifth;
    d.close();
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(PortOpen);
    EXPECT_EQ(saved("ID"), "5");
    // Several imports in a row, since something carried over from the first device might show only
    // after the first read.
    for (int import = 0; import < 3; ++import) {
        SCOPED_TRACE(import);
        EXPECT_EQ(rowsCounted(d.Session(), fifth, kRows), kRows);
    }
    ui.verifyDone();
}
