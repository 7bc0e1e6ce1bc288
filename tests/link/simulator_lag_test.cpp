// A simulated inverter in the test process answers only when the machine runs its
// thread. Time in which it did not run is no silence of the device's: the reply
// time-out of a test's line does not count it, while a reply the simulator holds,
// delays or leaves out by its own choice still fails at the time-out.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "inverter_sim.h"
#include "link/comm_settings.h"
#include "link/session.h"
#include "support/link_fixture.h"

using namespace qlink;

namespace {

constexpr int kReplyMs = 100;

struct LagCase {
    const char* what;
    void (*arrange)(sim::InverterSim&);
    bool answered;
};

const LagCase kCases[] = {
    // The thread is not run for six reply time-outs before it takes the request.
    {"not run", [](sim::InverterSim& inv) { inv.lag(6 * kReplyMs); }, true},
    // Its reply delay is well within the time-out, but the thread wakes from it late.
    {"not woken from its reply delay",
     [](sim::InverterSim& inv) {
         inv.setTiming(0, 8, 0, 1, 1);
         inv.lagAfterDelay(6 * kReplyMs);
     },
     true},
    {"silent", [](sim::InverterSim& inv) { inv.injectFault(sim::Fault::Silence); }, false},
    {"answers late", [](sim::InverterSim& inv) { inv.injectFault(sim::Fault::Delay, 1, 6 * kReplyMs); }, false},
    {"held", [](sim::InverterSim& inv) { inv.hold(true); }, false},
};

}  // namespace

TEST(SimulatorLag, TimeTheSimulatorWasNotRunIsNoSilenceItsOwnDelaysAre) {
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        for (const LagCase& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + (proto == Protocol::Modbus ? " MODBUS" : " maker"));
            sim::InverterSim inv;
            QString error;
            ASSERT_TRUE(inv.load(testing_ui::LinkFixtureConfig(), &error)) << qPrintable(error);
            ASSERT_TRUE(inv.start(proto, &error)) << qPrintable(error);
            inv.setValue("0001", 1234);
            CommSettings s;
            s.protocol = int(proto);
            s.baudRate = 4;
            s.replyTimeoutMs = kReplyMs;
            LinkSession session;
            session.setConfig(ConfigFromSettings(s, inv.deviceName()));
            ASSERT_TRUE(session.open()) << qPrintable(session.errorString());
            // The new line's first read proves it: the case is the read after it.
            ASSERT_TRUE(session.transfer({"0001"}, false, {}, 'R').ok);

            c.arrange(inv);
            QElapsedTimer clock;
            clock.start();
            const TransferOutcome r = session.transfer({"0001"}, false, {}, 'R');
            EXPECT_EQ(r.ok, c.answered);
            if (c.answered) {
                EXPECT_EQ(r.value, 1234u);
                EXPECT_GE(clock.elapsed(), 6 * kReplyMs);
            } else {
                EXPECT_TRUE(r.timedOut);
            }
            inv.hold(false);
        }
    }
}
