// A simulated inverter that stops (SIGSTOP: it neither reads nor answers, and its
// pseudo-terminal fills) costs the waiting program no processor: every wait blocks
// until data, its deadline or an abort.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "link/comm_settings.h"
#include "link/session.h"
#include "support/sim_process.h"

using namespace qlink;
using testing_ui::processCpuNs;
using testing_ui::SimProcess;

TEST(StoppedInverter, TransactionsWaitWithoutUsingTheProcessor) {
    // The simulator's pseudo-terminal belongs to its own process: the port is the
    // program's own, not the test line that keeps to this process's terminals.
    const TransportFactory testLine = setTransportFactory({});
    struct PutBack {
        TransportFactory f;
        ~PutBack() { setTransportFactory(std::move(f)); }
    } putBack{testLine};
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(int(proto));
        SimProcess sim;
        ASSERT_TRUE(sim.start({"-d", QDT_FIXTURES "/link", "-t", "LK1", "-c", "100", "-k", "2-A40", "-p",
                               proto == Protocol::Modbus ? "modbus" : "maker"}));
        CommSettings s;
        s.protocol = int(proto);
        s.baudRate = 4;
        // The first read must be answered by a process of its own, which a loaded
        // machine may leave unscheduled for a while: it may take as long as the
        // settings allow; the waits on the stopped simulator are short.
        s.replyTimeoutMs = 5000;
        LinkSession session;
        session.setConfig(ConfigFromSettings(s, sim.device()));
        ASSERT_TRUE(session.open()) << qPrintable(session.errorString());
        ASSERT_TRUE(session.transfer({"0001"}, false, {}, 'R').ok);
        s.replyTimeoutMs = 150;
        session.setConfig(ConfigFromSettings(s, sim.device()));
        ASSERT_TRUE(sim.stop());

        // So many transactions, not so long a time: a loaded machine that runs
        // this program late makes each take longer, never fewer of them fail.
        constexpr int kRounds = 5;
        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = processCpuNs();
        int failed = 0;
        for (int i = 0; i < kRounds; ++i) {
            failed += !session.transfer({"0001"}, false, {}, 'R').ok;
            failed += !session.transfer({"0011"}, false, "5000", 'W').ok;
        }
        const double cpu = double(processCpuNs() - cpuBefore) / 1e6;
        const double ms = double(wall.elapsed());
        EXPECT_EQ(failed, 2 * kRounds) << "a stopped inverter answers nothing";
        // Each waited its time-out (load can only lengthen that), and the waiting
        // used next to no processor.
        EXPECT_GE(ms, 2 * kRounds * 150);
        EXPECT_LT(cpu / ms, 0.3) << cpu << " ms of processor in " << ms << " ms";
    }
}
