// An import that waits on a stopped inverter (SIGSTOP: it neither reads nor
// answers, and its pseudo-terminal fills) costs the program no processor: every
// row fails at the reply time-out, and Abort in the row's box ends the run at once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <memory>

#include "connection/comm_setup.h"
#include "connection/transfer_starters.h"
#include "connection/transfer_window.h"
#include "link/serial_transport.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/sim_process.h"
#include "support/store_fixture.h"
#include "table/data_form.h"
#include "table/parameter_table.h"
#include "table/type_loader.h"

using namespace connection;
using namespace store;
using namespace table;
using testing_ui::processCpuNs;

namespace {

class StoppedImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_ui::loadDemoType(work, "QV7", "100", "2-1A5"));
        table = std::make_unique<TParameter>();
        Parameter = table.get();
        bar = std::make_unique<TWorkBar>();
        WorkBar = bar.get();
    }
    void TearDown() override {
        bar.reset();
        WorkBar = nullptr;
        rs.reset();
        RSset = nullptr;
        table.reset();
        Parameter = nullptr;
        testing_ui::destroyDataForm();
    }

    testing_ui::TempWorkDir work;
    std::unique_ptr<TParameter> table;
    std::unique_ptr<TRSset> rs;
    std::unique_ptr<TWorkBar> bar;
};

}  // namespace

TEST_F(StoppedImport, RowsFailAtTheReplyTimeOutWithoutUsingTheProcessorAndAbortEndsTheRun) {
    // The simulator's pseudo-terminal belongs to its own process: the port is the
    // program's own, not the test line that keeps to this process's terminals.
    const qlink::TransportFactory testLine = qlink::setTransportFactory({});
    struct PutBack {
        qlink::TransportFactory f;
        ~PutBack() { qlink::setTransportFactory(std::move(f)); }
    } putBack{testLine};
    // The shortest reply time-out the settings take, and a window long enough
    // that a wait which spins shows whatever the load.
    constexpr int kReplyMs = 30;
    constexpr int kWindowMs = 1500;
    // The line check before the run must be answered by a simulator in a process of
    // its own, which a loaded machine may leave unscheduled for longer than 30 ms:
    // the check runs at the longest time-out the settings take, the rows at the
    // shortest.
    constexpr int kCheckMs = 5000;
    for (int proto : {0, 1}) {
        SCOPED_TRACE(proto);
        testing_ui::SimProcess sim;
        ASSERT_TRUE(sim.start({"-d", work.path(), "-t", "QV7", "-c", "100", "-k", "2-1A5", "-p",
                               proto == 1 ? "modbus" : "maker"}));
        // Every row of the store (hundreds of requests: the line fills), a box
        // after each failed one.
        const auto settings = [&](int replyMs) {
            work.write("HQDT284.ini", "[Comms]\r\nPrtocol=" + QByteArray::number(proto) +
                                          "\r\nBaudrate=4\r\nDelay=" + QByteArray::number(replyMs) +
                                          "\r\nDevice=" + sim.device().toUtf8() +
                                          "\r\n\r\n[Options]\r\nMainte=1\r\nComDisp=1\r\nResult=0\r\n");
        };
        settings(kCheckMs);
        rs = std::make_unique<TRSset>();
        RSset = rs.get();

        QElapsedTimer wall;
        qint64 cpuBefore = 0, cpuNs = 0, waitedMs = 0, endedMs = -1;
        int failed = 0;
        testing_ui::ScriptedUi ui;
        ui.expectModal("WorkBar", [&](QDialog* d) {
            d->show();
            // The line check has passed; the run's requests use the time-out loaded now.
            settings(kReplyMs);
            rs->LoadCommSettings();
            EXPECT_EQ(rs->Session().config().replyTimeoutMs, kReplyMs);
            EXPECT_TRUE(sim.stop());
            wall.start();
            cpuBefore = testing_ui::processCpuNs();
            QTest::mouseClick(static_cast<TWorkBar*>(d)->StBtn, Qt::LeftButton);
            endedMs = wall.elapsed() - waitedMs;
            return d->result();
        });
        // Each failed row asks; Ignore goes on with the next row until the window
        // has passed, then Abort.
        const ui::MessageBoxHandler script = ui::setMessageBoxHandler([&](const ui::MessageBoxRequest&) {
            ++failed;
            if (wall.elapsed() < kWindowMs) return ui::MsgResult::Ignore;
            cpuNs = testing_ui::processCpuNs() - cpuBefore;
            waitedMs = wall.elapsed();
            return ui::MsgResult::Abort;
        });
        const TransferRun r = StartTransfer(0, TransferStart{});
        ui::setMessageBoxHandler(script);
        ui.verifyDone();
        EXPECT_TRUE(r.started);
        EXPECT_TRUE(r.aborted);
        // Row by row, each after the whole reply time-out.
        EXPECT_GE(failed, 3);
        EXPECT_GE(waitedMs, qint64(failed - 1) * kReplyMs);
        const double cpuMs = double(cpuNs) / 1e6;
        EXPECT_LT(cpuMs / double(std::max<qint64>(waitedMs, 1)), 0.3)
            << cpuMs << " ms of processor in " << waitedMs << " ms, " << failed << " rows";
        EXPECT_LT(endedMs, 500) << "Abort ended the run after " << endedMs << " ms";
        rs.reset();
        RSset = nullptr;
    }
}
