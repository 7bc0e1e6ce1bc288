#pragma once
// The small type of tests/fixtures/link in the store, a settings file written by
// the test, the simulated inverter on a pseudo-terminal when a test wants the
// link, and user folders of the test's own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "connection/comm_setup.h"
#include "inverter_sim.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"

namespace testing_ui {

class LinkedForms : public ::testing::Test {
protected:
    void SetUp() override {
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", userData.path().toUtf8());
        ASSERT_TRUE(loadLinkType(work));
        using namespace store;
        ASSERT_LT(LastUserIndex, LastIndex);
    }
    void TearDown() override {
        if (connection::RSset == rsset.get()) connection::RSset = nullptr;
        rsset.reset();
        destroyDataForm();
        inv.stop();
        qputenv("XDG_DATA_HOME", oldDataHome_);
    }

    // The settings file: [Comms] for the simulator when it runs, then the given
    // sections.
    void writeSettings(const QByteArray& sections) {
        QByteArray comms = "[Comms]\r\nAccessCode=612\r\nDelay=150\r\n";
        if (simOn_)
            comms += "Prtocol=0\r\nBaudrate=4\r\nDevice=" + inv.deviceName().toUtf8() + "\r\n";
        work.write("HQDT284.ini", comms + sections);
    }
    // Starts the simulator and creates the communication setup on it.
    void connectSim() {
        sim::SimConfig cfg;
        cfg.workDir = work.path();
        cfg.type = "LK1";
        cfg.cpu = "100";
        cfg.capacity = "2-A40";
        QString error;
        inv.stop();
        inv.clearFaults();
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(qlink::Protocol::Maker, &error)) << qPrintable(error);
        simOn_ = true;
        writeSettings("");
        rsset = std::make_unique<connection::TRSset>();
        connection::RSset = rsset.get();
        ASSERT_EQ(rsset->PortDevice(), inv.deviceName());
    }
    // The requests the simulator received, as "R 0000", "P FB91=612".
    QStringList requests() const {
        QStringList out;
        for (const sim::LoggedRequest& r : inv.log())
            out << (r.command == 'R' ? QString("R %1").arg(r.comNo)
                                     : QString("%1 %2=%3").arg(r.command).arg(r.comNo).arg(r.value));
        return out;
    }

    QTemporaryDir userData;
    TempWorkDir work;
    sim::InverterSim inv;
    std::unique_ptr<connection::TRSset> rsset;

private:
    QByteArray oldDataHome_;
    bool simOn_ = false;
};

}  // namespace testing_ui
