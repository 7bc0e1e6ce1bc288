// The start-up dialog: the saved selection, the detection of the connected
// inverter over the start-up link, and what its close stores and publishes.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>

#include "connection/startup_dialog.h"
#include "inverter_sim.h"
#include "link/startup_link.h"
#include "platform/ini_file.h"
#include "platform/serial_ports.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"

using namespace connection;
using namespace qlink;
using namespace store;

using testing_ui::TempWorkDir;

namespace {

// The fixture sets up a work folder with a small inverter catalogue and two languages, a simulated
// inverter, and a port list that leads to it. A test usually starts the simulator, writes the
// settings, calls create(), where the dialog loads or detects its selection, and then close(),
// which stores and publishes it.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        work.copyIn(QDT_FIXTURES "/sim", ".");
        work.write("lng/English.ini", "[General]\r\n");
        work.write("lng/German.ini", "[General]\r\n");
        LangFile.clear();  // at program start no language is chosen yet
        // Replaces the machine's real ports. The first port cannot be opened and the second is the
        // simulator, so a detection has to get past a dead port. The device name is read at each
        // scan, which lets startSim run after this. The function holds this fixture and must be
        // taken out again in TearDown.
        old = setStartupPortSource([this](const QString&) {
            ++scans;
            return QList<StartupPort>{{"COM1", 0, "/nonexistent/ttyQ0"}, {"COM2", 1, inv.deviceName()}};
        });
    }
    // The dialog goes first, while the simulator and the port list it may use still exist. The
    // earlier port source is put back last, because the one installed here refers to this fixture.
    void TearDown() override {
        dlg.reset();
        inv.stop();
        setStartupPortSource(old);
    }
    // Loads the simulator from the same catalogue data that the dialog reads. A failing ASSERT
    // here only leaves this helper: the test is marked as failed but carries on.
    void startSim(const char* type, const char* cpu, const char* capacity, Protocol proto = Protocol::Maker) {
        sim::SimConfig cfg;
        cfg.workDir = QDT_FIXTURES "/sim";
        cfg.type = type;
        cfg.cpu = cpu;
        cfg.capacity = capacity;
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(proto, &error)) << qPrintable(error);
    }
    // Rewrites the whole file, so nothing from an earlier case or close remains. The text in more
    // follows the [Language] section and must begin with a section header of its own. English is
    // number 0 and German number 1.
    void settings(const QByteArray& more) { work.write("HQDT284.ini", "[Language]\r\nEnglish=0\r\nGerman=1\r\n" + more); }
    void create() { dlg = std::make_unique<Ttype>(nullptr); }
    // Goes through the OK button, since that is what saves the selection and fills the globals.
    void close() { dlg->ok->click(); }
    // Reads the file anew at each call. The marker tells a key that was never written from an
    // empty one.
    QString ini(const char* section, const char* key) const {
        return platform::IniFile(ProductIni).readString(section, key, "<none>");
    }
    // The parameters the simulator was asked for, in order.
    QStringList asked() const {
        // Joins the command letter and the parameter number, so a read of FB07 becomes RFB07.
        // Written values are left out and have to be checked in the log itself.
        QStringList out;
        for (const sim::LoggedRequest& r : inv.log()) out << QString(r.command) + r.comNo;
        return out;
    }

    TempWorkDir work;
    // Shared by the whole test, so boxes can be expected before create(), which may already show
    // them.
    testing_ui::ScriptedUi ui;
    sim::InverterSim inv;
    std::unique_ptr<Ttype> dlg;
    StartupPortSource old;
    // Counts the calls of the port source. It stays 0 when the saved selection is used without a
    // detection.
    int scans = 0;
};

TEST_F(Startup, FirstRunDetectsTheInverterAndStoresTheLink) {
    startSim("SX1", "100", "4-1A5");
    settings("");
    create();
    EXPECT_TRUE(dlg->DetectionRan());
    EXPECT_EQ(dlg->I_TypeForm->currentText(), "SX1");
    EXPECT_EQ(dlg->I_CpuForm->currentText(), "100");
    EXPECT_EQ(dlg->I_CapaForm->currentText(), "4-1A5");
    EXPECT_EQ(dlg->LangForm->currentText(), "English");
    // The first trial answered; the hidden parameters were opened before the codes were read.
    EXPECT_EQ(asked(), QStringList({"R0000", "PFB91", "RFB07", "RFE08", "RFB05"}));
    // Entry 0 of the log is the link test, so entry 1 is the write to FB91 that has to come before
    // the codes are read.
    EXPECT_EQ(inv.log()[1].value, 531u);

    close();
    EXPECT_EQ(ini("Default", "LangNo"), "0");
    EXPECT_EQ(ini("Default", "InvType"), "0");
    EXPECT_EQ(ini("Default", "InvForm"), "1");  // sorted: 2-A40, 4-1A5
    EXPECT_EQ(ini("Default", "InvCpu"), "0");
    EXPECT_EQ(ini("Comms", "Prtocol"), "0");
    // The item number of the second port in the list, the one that leads to the simulator.
    EXPECT_EQ(ini("Comms", "Commport"), "1");
    EXPECT_EQ(ini("Comms", "Device"), inv.deviceName());
    EXPECT_EQ(ini("Comms", "Baudrate"), "3");
    EXPECT_EQ(ini("Comms", "Parity"), "1");
    EXPECT_EQ(SelInverter.Type, "SX1");
    EXPECT_EQ(SelInverter.Capacity, "4-1A5");
    EXPECT_EQ(SelInverter.CpuVersion, "100");
    EXPECT_EQ(SelInverter.TypeCount, 3);
    // Both come from the name 4-1A5: the leading 4 is the class, and the A stands for the decimal
    // point in 1.5.
    EXPECT_EQ(VoltageClass, 4);
    EXPECT_EQ(MotorKwText, "1.5");
    EXPECT_EQ(LangName, "English");
    EXPECT_EQ(LangPrefix, "Eng");
    EXPECT_EQ(LangFile, work.file("lng/English.ini"));
    EXPECT_EQ(TypeDir, work.file("dat/SX1(100)"));
    // The folder is named after type and CPU version, and the file after type and language prefix.
    EXPECT_EQ(TypeIni, work.file("dat/SX1(100)/SX1(Eng).ini"));
    ui.verifyDone();
}

TEST_F(Startup, SavedModbusSettingsAreTriedFirstAndCostOneProbe) {
    startSim("SX1", "100", "2-A40", Protocol::Modbus);
    // The saved device, protocol, speed and parity all match the simulator, so the very first
    // trial has to succeed.
    settings("[Comms]\r\nPrtocol=1\r\nCommport=1\r\nBaudrate=5\r\nParity=0\r\nDevice=" + inv.deviceName().toUtf8() +
             "\r\nDelay=700\r\nID=4\r\n");
    create();
    EXPECT_EQ(dlg->I_CapaForm->currentText(), "2-A40");
    ASSERT_FALSE(inv.log().empty());
    EXPECT_EQ(inv.log()[0].protocol, Protocol::Modbus);
    EXPECT_EQ(inv.log()[0].station, 0xFB);  // never an inverter number
    // A single link test proves that the saved settings came first: any other trial before them
    // would have added another R0000.
    EXPECT_EQ(asked().count("R0000"), 1);
    close();
    EXPECT_EQ(ini("Comms", "Prtocol"), "1");
    EXPECT_EQ(ini("Comms", "Baudrate"), "5");
    EXPECT_EQ(ini("Comms", "Parity"), "0");
    EXPECT_EQ(ini("Comms", "Delay"), "700");  // the other keys stay
    EXPECT_EQ(ini("Comms", "ID"), "4");
}

TEST_F(Startup, TheOlderTypeIsFoundByItsCapacityCode) {
    // It has no FB07: three reads fail, then FB05 = 65 names it, FE08 its CPU
    // version and FB58 its capacity.
    startSim("SX0", "090", "2-A75");
    settings("");
    create();
    EXPECT_EQ(dlg->I_TypeForm->currentText(), "SX0");
    EXPECT_EQ(dlg->I_CpuForm->currentText(), "090");
    EXPECT_EQ(dlg->I_CapaForm->currentText(), "2-A75");
    // The repeated RFB07 is the failing read being tried three times. Only then does the dialog
    // take the other path, which asks for the type before the CPU version and ends with FB58.
    EXPECT_EQ(asked(), QStringList({"R0000", "PFB91", "RFB07", "RFB07", "RFB07", "RFB05", "RFE08", "RFB58"}));
}

TEST_F(Startup, CodesTheCatalogueDoesNotListGiveTheFirstEntries) {
    startSim("SX1", "100", "4-1A5");
    // The inverter still answers, but with a code that is not in the catalogue. Detection must
    // then fall back to position 0 in all three lists instead of leaving them without a selection.
    inv.injectFault(sim::Fault::OtherType, sim::UntilCleared, 12);
    settings("");
    create();
    EXPECT_EQ(dlg->I_TypeForm->currentIndex(), 0);
    EXPECT_EQ(dlg->I_CpuForm->currentIndex(), 0);
    EXPECT_EQ(dlg->I_CapaForm->currentIndex(), 0);
    close();
    EXPECT_EQ(ini("Comms", "Device"), inv.deviceName());  // the link itself was found
}

TEST_F(Startup, NoUsablePortSaysSoAndKeepsTheSavedLink) {
    // Only the dead port is offered, so no trial can succeed and no simulator is needed.
    setStartupPortSource([](const QString&) { return QList<StartupPort>{{"COM1", 0, "/nonexistent/ttyQ0"}}; });
    settings("[Comms]\r\nPrtocol=1\r\nCommport=2\r\nBaudrate=5\r\n");
    // Registered before create(), because the message appears while the dialog is being
    // constructed.
    ui.expectBox({"Usable serial port is not found.", false, QString("Confirmation"), ui::MsgIcon::Warning,
                  ui::MsgButtons::Ok});
    create();
    ui.verifyDone();
    EXPECT_EQ(dlg->I_TypeForm->currentText(), "SX1");
    EXPECT_EQ(dlg->I_CapaForm->currentText(), "2-A40");
    close();
    EXPECT_EQ(ini("Comms", "Prtocol"), "1");
    // The saved port number is kept although the list has no such item. A failed detection must
    // not replace the user's link settings with defaults.
    EXPECT_EQ(ini("Comms", "Commport"), "2");
    EXPECT_EQ(ini("Comms", "Baudrate"), "5");
    EXPECT_EQ(ini("Default", "InvType"), "0");
}

TEST_F(Startup, TheSavedSelectionIsTakenWhenTheOptionsSaySo) {
    startSim("SX0", "090", "2-A75");  // another type is connected: only a detection would see it
    // The lines put into [Options] and [Default], and whether the dialog then has to look for the
    // inverter itself.
    struct Case {
        const char* options;
        const char* defaults;
        bool detects;
    };
    // The saved positions 0, 1, 0 mean SX1 with 4-1A5, the second capacity in sorted order. They
    // count only when all three are present: without InvCpu the detection runs even with
    // CheckInv=1.
    const Case cases[] = {
        {"CheckLang=1\r\nCheckInv=1\r\n", "InvType=0\r\nInvForm=1\r\nInvCpu=0\r\n", false},
        {"", "InvType=0\r\nInvForm=1\r\nInvCpu=0\r\n", false},  // absent reads as on, as the options dialog shows it
        {"CheckInv=0\r\n", "InvType=0\r\nInvForm=1\r\nInvCpu=0\r\n", true},
        {"CheckInv=1\r\n", "InvType=0\r\nInvForm=1\r\n", true},  // no CPU position saved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + "|" + c.defaults);
        settings(QByteArray("[Options]\r\n") + c.options + "[Default]\r\n" + c.defaults);
        inv.clearLog();
        scans = 0;
        create();
        EXPECT_EQ(dlg->DetectionRan(), c.detects);
        EXPECT_EQ(scans, c.detects ? 1 : 0);
        // The connected SX0 differs from the saved SX1, so the type shown tells which way the
        // selection was made.
        EXPECT_EQ(dlg->I_TypeForm->currentText(), c.detects ? "SX0" : "SX1");
        EXPECT_EQ(dlg->I_CapaForm->currentText(), c.detects ? "2-A75" : "4-1A5");
        close();
        // Without a detection no link was found, so the close must not write a device.
        EXPECT_EQ(ini("Comms", "Device"), c.detects ? inv.deviceName() : "<none>");
        dlg.reset();
    }
}

TEST_F(Startup, TheLanguageListFollowsCheckLangAndStaysAtNew) {
    struct Case {
        const char* options;
        const char* shown;
    };
    const Case cases[] = {{"CheckLang=0\r\nCheckInv=1\r\n", "English"},
                          {"CheckLang=1\r\nCheckInv=1\r\n", "German"},
                          {"CheckInv=1\r\n", "German"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The inverter selection is complete, so no detection starts and the cases depend on the
        // language alone. LangNo=1 is German; with CheckLang=0 the list falls back to its first
        // entry, English.
        settings(QByteArray("[Options]\r\n") + c.options + "[Default]\r\nLangNo=1\r\nInvType=0\r\nInvForm=0\r\nInvCpu=0\r\n");
        create();
        EXPECT_EQ(dlg->LangForm->currentText(), c.shown);
        dlg.reset();
    }
    // New disables the list: the language in use stays, whatever was saved.
    settings("[Options]\r\nCheckLang=1\r\nCheckInv=1\r\n[Default]\r\nLangNo=0\r\nInvType=0\r\nInvForm=0\r\nInvCpu=0\r\n");
    // The language in use is German while the file says 0, English, so the two sources can be told
    // apart.
    LangName = "German";
    create();
    // Disabled after the creation and before the show, because the dialog takes over the language
    // in use when it is shown with the list disabled.
    dlg->LangForm->setEnabled(false);
    dlg->show();
    EXPECT_EQ(dlg->LangForm->currentText(), "German");
    close();
    // The close stores the language shown, so the saved 0 is replaced by 1.
    EXPECT_EQ(ini("Default", "LangNo"), "1");
}

TEST_F(Startup, ChangingTheTypeOrCpuRefillsTheListsSorted) {
    work.write("dat/SX1(100)/SX1S-A40.cap", "");  // on disk after the others; sorted first
    // The codes 11, 43 and 1 are not in rising order, so a list sorted by code or sorted apart
    // from its names would show up below.
    work.write("dat/Inverter.ini",
               "[Type]\r\nSX1=41\r\nSX0=65\r\n[SX1]\r\n2-A40=11\r\n4-1A5=43\r\nS-A40=1\r\n[SX1 CPU Ver]\r\n100=100\r\n"
               "[SX0]\r\n2-A75=3\r\n[SX0 CPU Ver]\r\n090=90\r\n");
    settings("[Options]\r\nCheckInv=1\r\n[Default]\r\nInvType=1\r\nInvForm=0\r\nInvCpu=0\r\n");
    create();
    EXPECT_EQ(dlg->I_TypeForm->currentText(), "SX0");
    dlg->I_TypeForm->setCurrentIndex(0);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to make the dialog refill its lists.
    emit dlg->I_TypeForm->activated(0);
    QStringList caps, codes;
    // I_CapaNo runs parallel to I_CapaForm: the code at a position belongs to the name at the same
    // position, so both must be sorted together.
    for (int i = 0; i < dlg->I_CapaForm->count(); ++i) {
        caps << dlg->I_CapaForm->itemText(i);
        codes << dlg->I_CapaNo->itemText(i);
    }
    EXPECT_EQ(caps, QStringList({"2-A40", "4-1A5", "S-A40"}));
    EXPECT_EQ(codes, QStringList({"11", "43", "1"}));
    EXPECT_EQ(dlg->I_CapaForm->currentIndex(), 0);
    dlg->I_CapaForm->setCurrentIndex(2);
    close();
    EXPECT_EQ(SelInverter.Capacity, "S-A40");
    // S-A40 has no leading digit for its class; the S counts as class 2.
    EXPECT_EQ(VoltageClass, 2);
    EXPECT_EQ(MotorKwText, "0.4");
}

TEST(StartupTexts, VoltageClassAndMotorPowerFromTheCapacityName) {
    struct Case {
        const char* capacity;
        int voltageClass;
        const char* kw;
    };
    // After the dash an A marks the decimal point: A75 gives 0.75, A40 gives 0.4 without the
    // trailing zero, and 1A5 gives 1.5. Without an A the leading zero is dropped, so 011 gives 11.
    // An empty name gives class 0 and an empty text.
    const Case cases[] = {{"2-A75", 2, "0.75"}, {"4-A40", 4, "0.4"}, {"2-1A5", 2, "1.5"},
                          {"4-011", 4, "11"},   {"S-A40", 2, "0.4"}, {"", 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(VoltageClassOf(c.capacity), c.voltageClass) << c.capacity;
        EXPECT_EQ(MotorKwOf(c.capacity), c.kw) << c.capacity;
    }
}

TEST_F(Startup, TheRealPortListFindsTheSimulatorNamedInTheSettings) {
    // An empty function switches back to the real port list. TearDown still restores the source
    // saved in SetUp.
    setStartupPortSource({});
    startSim("SX1", "100", "4-1A5");
    // Commport names item 0 whatever the simulator's place in the list, so the device name has to
    // be what finds it.
    settings("[Comms]\r\nCommport=0\r\nDevice=" + inv.deviceName().toUtf8() + "\r\n");
    create();
    EXPECT_EQ(dlg->I_CapaForm->currentText(), "4-1A5");
    EXPECT_EQ(asked().count("R0000"), 1);  // the saved device answered at once
    close();
    // The position depends on the ports of the machine, so the expected number is worked out with
    // the platform functions and not fixed here.
    const int item = platform::portItemOf(platform::portItemDevices(inv.deviceName()), inv.deviceName());
    EXPECT_EQ(ini("Comms", "Commport"), QString::number(item));
    EXPECT_EQ(ini("Comms", "Device"), inv.deviceName());
}

TEST_F(Startup, TheDemoTypesAreDetected) {
    // A second work folder with the demo catalogue takes the place of the fixture's own: settings
    // are written there, and TypeDir has to point into it.
    TempWorkDir demo;
    demo.copyDemoData();
    struct Case {
        const char* type;
        const char* cpu;
        const char* capacity;
    };
    for (const Case& c : {Case{"QV7", "110", "4-015"}, Case{"QL2", "090", "4-2A2"}, Case{"QM3", "200", "2-A75"}}) {
        SCOPED_TRACE(c.type);
        sim::SimConfig cfg;
        cfg.workDir = demo.path();
        cfg.type = c.type;
        cfg.cpu = c.cpu;
        cfg.capacity = c.capacity;
        QString error;
        // The simulator runs on from the case before and is stopped before another type is loaded.
        inv.stop();
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(Protocol::Maker, &error)) << qPrintable(error);
        // Neither options nor a saved selection are present, so each creation runs the detection.
        demo.write("HQDT284.ini", "[Language]\r\nEnglish=0\r\n");
        create();
        EXPECT_EQ(dlg->I_TypeForm->currentText(), c.type);
        EXPECT_EQ(dlg->I_CpuForm->currentText(), c.cpu);
        EXPECT_EQ(dlg->I_CapaForm->currentText(), c.capacity);
        close();
        EXPECT_EQ(TypeDir, demo.file(QString("dat/%1(%2)").arg(c.type, c.cpu)));
        dlg.reset();
    }
}

TEST_F(Startup, Screenshot) {
    settings("[Options]\r\nCheckInv=1\r\n[Default]\r\nInvType=0\r\nInvForm=1\r\nInvCpu=0\r\n");
    create();
    EXPECT_EQ(dlg->width(), 358);
    EXPECT_EQ(dlg->height(), 239);
    for (QWidget* w : std::initializer_list<QWidget*>{dlg->Label1, dlg->LangForm, dlg->Label5, dlg->I_TypeForm,
                                                       dlg->I_CapaForm, dlg->Label2, dlg->I_CpuForm, dlg->ok})
        EXPECT_TRUE(dlg->rect().contains(w->geometry())) << w->objectName().toStdString();
    // The picture fills its place: the dark title band above the light body.
    const QImage picture = dlg->Image1->pixmap().toImage();
    // Has to stop the test on a wrong size, since the pixels read next could lie outside the
    // picture.
    ASSERT_EQ(picture.size(), QSize(358, 239));
    EXPECT_LT(qGray(picture.pixel(5, 70)), 100);
    EXPECT_GT(qGray(picture.pixel(5, 230)), 180);
    dlg->show();
    // The image is only saved for viewing and is not compared with a reference; the checks above
    // decide the result.
    dlg->grab().save(QDir::temp().filePath("startup_dialog.png"));
    close();
}

}  // namespace
