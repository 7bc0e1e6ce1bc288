// The link session against the simulated inverter: no window takes part.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "inverter_sim.h"
#include "link/comm_settings.h"
#include "link/session.h"

using namespace qlink;

using qlink::LinkConfig;
using qlink::LinkSession;
using qlink::Protocol;

namespace {

class Session : public ::testing::Test {
protected:
    void start(Protocol proto, int replyTimeoutMs, int baudIndex = 4) {
        sim::SimConfig cfg;
        cfg.workDir = QDT_FIXTURES "/link";
        cfg.type = "LK1";
        cfg.cpu = "100";
        cfg.capacity = "2-A40";
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(proto, &error)) << qPrintable(error);
        qlink::CommSettings s;
        s.protocol = int(proto);
        s.baudRate = baudIndex;
        s.replyTimeoutMs = replyTimeoutMs;
        session.setConfig(qlink::ConfigFromSettings(s, inv.deviceName()));
        ASSERT_TRUE(session.open()) << qPrintable(session.errorString());
    }
    void setAddressing(bool setNumber, bool broadcast, int number) {
        LinkConfig c = session.config();
        c.addressing = {setNumber, broadcast, number};
        session.setConfig(c);
    }

    sim::InverterSim inv;
    LinkSession session;
};

TEST_F(Session, ASilentInverterFailsAfterTheConfiguredTimeOut) {
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        for (int timeoutMs : {100, 400}) {
            SCOPED_TRACE(std::to_string(int(proto)) + " " + std::to_string(timeoutMs) + " ms");
            start(proto, timeoutMs);
            inv.injectFault(sim::Fault::Silence);
            QElapsedTimer clock;
            clock.start();
            const qlink::TransferOutcome r = session.transfer({"0001"}, false, {}, 'R');
            const qint64 took = clock.elapsed();
            EXPECT_FALSE(r.ok);
            // The time-out runs from the request having left the line (a few ms at
            // 19200 baud): never sooner, and not much later.
            EXPECT_GE(took, timeoutMs);
            EXPECT_LE(took, timeoutMs + 150);
            // The next request is answered as usual.
            EXPECT_TRUE(session.transfer({"0001"}, false, {}, 'R').ok);
            inv.stop();
        }
    }
}

TEST_F(Session, ABroadcastWriteIsDoneOnceSentAndTheNextRequestWaitsTheTurnaround) {
    start(Protocol::Modbus, 300);
    setAddressing(false, true, 0);
    QElapsedTimer clock;
    clock.start();
    const qlink::TransferOutcome w = session.transfer({"0001"}, false, "301", 'W');
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.value, 301u);
    EXPECT_LT(clock.elapsed(), 300);  // nobody answers: no waiting for a reply

    setAddressing(false, false, 0);
    const qlink::TransferOutcome r = session.transfer({"0001"}, false, {}, 'R');
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 301u);
    ASSERT_TRUE(inv.waitForLog(2, 2000));
    const auto log = inv.log();
    // The read goes out no sooner than the reply time-out after the broadcast.
    EXPECT_GE(log[1].timeMs - log[0].timeMs, 300 - 5);
}

TEST_F(Session, RepliesAboutFc10GoWithoutTheirCheckButMustAnswer) {
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(int(proto));
        start(proto, 200);
        // FC10 is a hidden parameter: open the access first.
        ASSERT_TRUE(session.transfer({"FB91"}, false, "531", 'P').ok);
        for (char cmd : {'R', 'W'}) {
            inv.injectFault(sim::Fault::BadCheck);
            EXPECT_TRUE(session.transfer({"FC10"}, false, "7", cmd).ok) << cmd;
        }
        // Any other parameter with a bad check fails.
        inv.injectFault(sim::Fault::BadCheck);
        EXPECT_FALSE(session.transfer({"0001"}, false, {}, 'R').ok);
        inv.stop();
    }
}

TEST_F(Session, QuietTimeFollowsTheSerialLineRules) {
    struct Case {
        int baudIndex;
        qint64 quietUs;
    } cases[] = {
        {0, 32084},  // 1200 baud, 11 bits: 3.5 characters are longer than the table's 24 ms
        {3, 4011},   // 9600: 3.5 characters over the table's 3 ms
        {4, 2006},   // 19200: 3.5 characters, just over the table's 2 ms
        {5, 1750},   // 38400: the fixed 1.75 ms above 19200, over the table's 1 ms
    };
    for (const Case& c : cases) {
        qlink::CommSettings s;
        s.baudRate = c.baudIndex;
        EXPECT_NEAR(qlink::ModbusQuietUs(qlink::ConfigFromSettings(s, {})), c.quietUs, 2) << c.baudIndex;
    }
}

}  // namespace
