// The link test, the type and capacity check and the access write of the
// communication setup form, against the simulated inverter.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <memory>

#include "table/para_io.h"
#include "connection/comm_setup.h"
#include "inverter_sim.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"

using namespace connection;
using namespace qlink;
using namespace store;
using namespace table;

using testing_ui::ExpectedBox;
using testing_ui::TempWorkDir;

namespace {

// A stopped simulator's pseudo-terminal number is free for the next one, and a
// test running beside this one may take it at once: while the device is held
// open here its number stays taken, so the stopped line stays gone.
class HeldDevice {
public:
    explicit HeldDevice(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~HeldDevice() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldDevice(const HeldDevice&) = delete;
    HeldDevice& operator=(const HeldDevice&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// The store holds type SX1, capacity 4-1A5 of the simulator's fixture; the
// simulator serves the same with the access code of the settings file.
class LinkCheck : public ::testing::Test {
protected:
    void SetUp() override {
        work.copyIn(QDT_FIXTURES "/sim", ".");
        work.write("lng/English.ini", testing_ui::numberedLanguageFile());
        LangName = "English";
        LangPrefix = "Eng";
        LangFile = work.file("lng/English.ini");
        SelInverter.Type = "SX1";
        SelInverter.CpuVersion = "100";
        SelInverter.Capacity = "4-1A5";
        TypeDir = CapDir = work.file("dat/SX1(100)");
    }
    void loadStore() {
        testing_ui::createDataForm();
        ASSERT_TRUE(LoadTypeData());
        QStringList capPara, capParaR;
        ASSERT_TRUE(LoadCapacityData(capPara, capParaR));
        ASSERT_EQ(BuildValueGrid(), BuildResult::Done);
    }
    void TearDown() override {
        dlg.reset();
        inv.stop();
        testing_ui::destroyDataForm();
    }
    void connectTo(Protocol proto, int accessCode = 612) {
        sim::SimConfig cfg;
        cfg.workDir = QDT_FIXTURES "/sim";
        cfg.type = "SX1";
        cfg.cpu = "100";
        cfg.capacity = "4-1A5";
        cfg.accessCode = accessCode;
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(proto, &error)) << qPrintable(error);
        // Every request that must be answered is given as long as a loaded machine may
        // take to run the simulator's thread.
        work.write("HQDT284.ini", "[Comms]\r\nPrtocol=" + QByteArray::number(int(proto)) +
                                      "\r\nBaudrate=4\r\nDelay=1000\r\nAccessCode=612\r\nDevice=" +
                                      inv.deviceName().toUtf8() + "\r\n");
        dlg = std::make_unique<TRSset>();
        QObject::connect(dlg.get(), &TRSset::transferCommandsEnabled, [this](bool on) { transfer.push_back(on); });
        QObject::connect(dlg.get(), &TRSset::meterSettingEnabled, [this](bool on) { meter.push_back(on); });
    }
    // The requests the simulator saw, as "command comNo[=value]".
    QStringList requests() const {
        QStringList out;
        for (const sim::LoggedRequest& r : inv.log())
            out << QString(r.command) + " " + r.comNo + (r.command == 'R' ? QString() : "=" + QString::number(r.value));
        return out;
    }

    TempWorkDir work;
    testing_ui::ScriptedUi ui;
    sim::InverterSim inv;
    std::unique_ptr<TRSset> dlg;
    std::vector<bool> transfer, meter;
};

TEST_F(LinkCheck, TheLinkTestSwitchesTheTransferCommandsAndTheMeterSetting) {
    loadStore();
    connectTo(Protocol::Maker);
    // The inverter answers: all on.
    EXPECT_TRUE(dlg->OpenAndCheckLink());
    EXPECT_EQ(transfer, std::vector<bool>{true});
    EXPECT_EQ(meter, std::vector<bool>{true});
    EXPECT_EQ(requests(), QStringList{"R 0000"});

    // The port opens but nothing answers: the transfer commands go off, the meter
    // setting stays on, and nothing is said here.
    inv.injectFault(sim::Fault::Silence);
    EXPECT_FALSE(dlg->OpenAndCheckLink());
    EXPECT_EQ(transfer.back(), false);
    EXPECT_EQ(meter.back(), true);

    // The port cannot be opened: message 28, everything off.
    const HeldDevice held(inv.deviceName());
    ASSERT_TRUE(held.held());
    inv.stop();
    // With its warning icon and how to get the link back.
    ui.expectBox(table::WithLinkHint("M28"), ui::MsgIcon::Warning);
    EXPECT_FALSE(dlg->OpenAndCheckLink());
    EXPECT_EQ(transfer.back(), false);
    EXPECT_EQ(meter.back(), false);
    ui.verifyDone();
}

TEST_F(LinkCheck, ATypeWithoutTheFixedParametersSendsNoFrame) {
    // The loaded type lacks "0000" and FB91; the simulator still has them.
    QFile f(work.file("dat/SX1(100)/SX1(Eng).inv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray kept;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.startsWith("0000,") && !line.startsWith("FB91,") && !line.isEmpty()) kept += line + "\n";
    f.close();
    work.write("dat/SX1(100)/SX1(Eng).inv", kept);
    loadStore();
    ASSERT_LT(FindParaIndex("0000"), 0);
    connectTo(Protocol::Maker);
    EXPECT_FALSE(dlg->OpenAndCheckLink());
    EXPECT_EQ(transfer, std::vector<bool>{false});
    EXPECT_EQ(meter, std::vector<bool>{true});
    EXPECT_FALSE(dlg->WriteAccessCode("612"));
    EXPECT_TRUE(requests().isEmpty());
    ui.verifyDone();
}

TEST_F(LinkCheck, TheTypeCheckShowsAtMostOneBox) {
    loadStore();
    struct Case {
        const char* what;
        std::vector<std::pair<sim::Fault, int>> faults;
        const char* box;  // "" for none
    };
    const Case cases[] = {
        {"same type and capacity", {}, ""},
        {"type code not in the catalogue", {{sim::Fault::OtherType, 12}}, "M86ErrErr\n\nM84\nM85"},
        {"another type and capacity", {{sim::Fault::OtherType, 52}, {sim::Fault::OtherCapacity, 11}},
         "M86SX22-A40\n\nM82\nM83"},
        {"another type, the same capacity name", {{sim::Fault::OtherType, 52}, {sim::Fault::OtherCapacity, 11}},
         "M86SX22-A40\n\nM82\n"},
        {"another capacity", {{sim::Fault::OtherCapacity, 11}}, "M86SX12-A40\n\nM83\n"},
        {"capacity code not in the catalogue", {{sim::Fault::OtherCapacity, 77}}, "M86SX1Err\n\nM85\n"},
        // A silent inverter is said to be silent, not of an unknown type.
        {"no answer", {{sim::Fault::Silence, sim::UntilCleared}}, "M2+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
            SCOPED_TRACE(int(proto));
            inv.stop();
            connectTo(proto);
            ASSERT_EQ(dlg->OpenPort(), 0);
            inv.clearFaults();
            // The link test's read before it, as the program runs the check: a new
            // line's first MODBUS request is a proof.
            bool error = false;
            dlg->TransferParameter(FindParaIndex("0000"), QString(), error, "R");
            ASSERT_FALSE(error);
            ASSERT_TRUE(inv.waitForLog(proto == Protocol::Modbus ? 2 : 1, 2000));
            inv.clearLog();
            inv.clearFaults();
            for (auto [fault, param] : c.faults)
                inv.injectFault(fault, fault == sim::Fault::Silence ? sim::UntilCleared : 1, param);
            SelInverter.Capacity = QString(c.what) == "another type, the same capacity name" ? "2-A40" : "4-1A5";
            // "M2+": message 2 with how to get the link back.
            const QString text = QString(c.box) == "M2+" ? table::WithLinkHint("M2") : QString(c.box);
            if (*c.box) ui.expectBox({text, false, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok});
            dlg->CheckTypeForm();
            ui.verifyDone();
            // The access code of the settings file goes in first, and stays.
            // (MODBUS has one write request for "P" and "W".)
            const QString access = proto == Protocol::Maker ? "P FB91=612" : "W FB91=612";
            const QStringList sent = requests();
            ASSERT_FALSE(sent.isEmpty());
            EXPECT_EQ(sent.front(), access);
            if (QString(c.box) != "M2+") {
                EXPECT_EQ(sent, QStringList({access, "R FB07", "R FB05"}));
                EXPECT_TRUE(inv.accessOpen());
            }
        }
    }
}

TEST_F(LinkCheck, NamesByCodeFromTheCatalogue) {
    work.write("dat/Inverter.ini", "[Type]\r\nAA1=5\r\nAA2=5\r\nAA3=\r\nAA4=x7\r\n[AA1]\r\n2-A40=11\r\n4-A40=11\r\n");
    work.write("HQDT284.ini", "");
    dlg = std::make_unique<TRSset>();
    struct Case {
        const char* type;  // nullptr: a type lookup
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {nullptr, "5", "AA1"},  // the first in file order wins
        {nullptr, "6", "Err"},
        {nullptr, "", "AA3"},   // an empty code is a code
        {nullptr, "99", "Err"},
        {"AA1", "11", "2-A40"},
        {"AA1", "12", "Err"},
        {"Err", "11", "Err"},  // no section [Err]
        {"AA2", "0", "Err"},   // no section for the type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type ? c.type : "type") + " " + c.code);
        EXPECT_EQ(c.type ? dlg->CapacityNameFromCode(c.type, c.code) : dlg->TypeNameFromCode(c.code), c.name);
    }
    EXPECT_EQ(dlg->I_TypeNo->count(), 4);  // the hidden lists hold the last look-up
    QFile::remove(InverterIni);            // a missing catalogue reads as empty
    EXPECT_EQ(dlg->TypeNameFromCode("5"), "Err");
}

}  // namespace
