// The interactive start in the demo folder with no saved selection and the
// simulated inverter on the line: the start-up dialog detects it and the main
// window comes up with its data.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "app/main_window.h"
#include "app/program.h"
#include "connection/comm_setup.h"
#include "link/link_state.h"
#include "connection/startup_dialog.h"
#include "inverter_sim.h"
#include "link/startup_link.h"
#include "platform/ini_file.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"

using namespace app;
using namespace connection;
using namespace store;

TEST(StartupDetection, TheDemoTypeIsDetectedAndTheMainWindowComesUp) {
    testing_ui::TempWorkDir wd;
    wd.copyDemoData();
    sim::InverterSim inv;
    sim::SimConfig cfg{wd.path(), "QV7", "100", "2-1A5"};
    QString error;
    ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
    ASSERT_TRUE(inv.start(qlink::Protocol::Maker, &error)) << qPrintable(error);
    // No saved selection; the simulator's device is named as a person would name it.
    wd.write("HQDT284.ini", "[Language]\r\nEnglish=0\r\nGerman=1\r\n[Comms]\r\nDevice=" + inv.deviceName().toUtf8() +
                                "\r\n");
    const qlink::StartupPortSource old = qlink::setStartupPortSource([&](const QString& configured) {
        return QList<qlink::StartupPort>{{"COM1", 0, configured}};
    });
    ResetAllRunState();
    QDir::setCurrent(wd.path());

    testing_ui::ScriptedUi script;
    script.expectModal("type", [](QDialog* d) {
        auto* t = static_cast<Ttype*>(d);
        EXPECT_EQ(t->I_TypeForm->currentText(), "QV7");
        EXPECT_EQ(t->I_CapaForm->currentText(), "2-1A5");
        t->ok->click();
        return 1;
    });
    CreateAutoForms();
    EXPECT_FALSE(StartAborted);
    EXPECT_EQ(SelInverter.Type, "QV7");
    EXPECT_EQ(SelInverter.Capacity, "2-1A5");
    EXPECT_GE(FindParaIndex("0000"), 0);
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(Main->windowTitle(), "HQDT284 QV72-1A5 (CPU Ver.100)");
    EXPECT_EQ(platform::IniFile(ProductIni).readString("Comms", "Device", ""), inv.deviceName());
    script.verifyDone();
    DestroyAutoForms();
    qlink::setStartupPortSource(old);
}

// New while the program talks to the inverter: the line holds the port (an
// exclusive device), so the start-up detection must have it for its scan and
// probes, and the line must have it back afterwards without the person opening
// it anew.
TEST(StartupDetection, NewWhileConnectedFindsTheConnectedInverterAndTheLineWorksAfterwards) {
    testing_ui::TempWorkDir wd;
    wd.copyDemoData();
    sim::InverterSim inv;
    sim::SimConfig cfg{wd.path(), "QM3", "200", "4-A75"};
    QString error;
    ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
    ASSERT_TRUE(inv.start(qlink::Protocol::Modbus, &error)) << qPrintable(error);
    // Detected at every start and New, on MODBUS at the saved settings.
    wd.write("HQDT284.ini", "[Language]\r\nEnglish=0\r\nGerman=1\r\n[Comms]\r\nPrtocol=1\r\nBaudrate=4\r\nParity=1\r\n"
                            "Delay=1000\r\nDevice=" +
                                inv.deviceName().toUtf8() + "\r\n[Options]\r\nCheckLang=1\r\nCheckInv=0\r\n");
    const qlink::StartupPortSource old = qlink::setStartupPortSource([&](const QString& configured) {
        return QList<qlink::StartupPort>{{"COM1", 0, configured}};
    });
    ResetAllRunState();
    QDir::setCurrent(wd.path());

    testing_ui::ScriptedUi script;
    script.acceptModal("type");
    CreateAutoForms();
    ASSERT_FALSE(StartAborted);
    EXPECT_EQ(SelInverter.Type, "QM3");
    Main->show();
    // The line is in use: the table's link test has opened it and read.
    ASSERT_TRUE(RSset->OpenAndCheckLink());
    ASSERT_TRUE(qlink::PortOpen);
    script.verifyDone();

    // The person has chosen another capacity since; New offers what is connected.
    QString offeredType, offeredCapacity;
    script.expectModal("type", [&](QDialog* d) {
        auto* t = static_cast<Ttype*>(d);
        offeredType = t->I_TypeForm->currentText();
        offeredCapacity = t->I_CapaForm->currentText();
        QTest::mouseClick(t->ok, Qt::LeftButton);
        return 1;
    });
    inv.clearLog();
    Main->ParaMakeNew->trigger();
    script.verifyDone();
    EXPECT_EQ(offeredType, "QM3");
    EXPECT_EQ(offeredCapacity, "4-A75");
    EXPECT_EQ(SelInverter.Type, "QM3");
    EXPECT_FALSE(inv.log().empty()) << "the detection never reached the inverter";

    // The line works again as it was left: a read without a new opening.
    EXPECT_TRUE(qlink::PortOpen);
    const int before = int(inv.log().size());
    bool failed = true;
    const quint32 v = RSset->TransferParameter(FindParaIndex("FB07"), QString(), failed, "R");
    EXPECT_FALSE(failed);
    EXPECT_EQ(qint64(v), inv.typeCode());
    EXPECT_EQ(int(inv.log().size()), before + 1);
    script.verifyDone();
    DestroyAutoForms();
    qlink::setStartupPortSource(old);
}
