// The link session against the simulated inverter: no window takes part.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <thread>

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
    // A reply time-out far above what a loaded machine adds to one transfer, so
    // that "waited for a reply" and "did not" stay apart.
    constexpr int timeoutMs = 1000;
    start(Protocol::Modbus, timeoutMs);
    setAddressing(false, true, 0);
    QElapsedTimer clock;
    clock.start();
    const qlink::TransferOutcome w = session.transfer({"0001"}, false, "301", 'W');
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.value, 301u);
    EXPECT_LT(clock.elapsed(), timeoutMs);  // nobody answers: no waiting for a reply

    setAddressing(false, false, 0);
    const qlink::TransferOutcome r = session.transfer({"0001"}, false, {}, 'R');
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 301u);
    // The read goes out no sooner than the reply time-out after the broadcast,
    // which went out after the clock started; the inverter answers at once.
    // Measured here, where load can only lengthen it.
    EXPECT_GE(clock.elapsed(), timeoutMs);
    ASSERT_TRUE(inv.waitForLog(2, 2000));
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

namespace {

// A pseudo-terminal pair whose far end the test writes.
struct PtyPair {
    int master = -1;
    QString slave;
    PtyPair() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        slave = QString::fromLocal8Bit(ptsname(master));
    }
    ~PtyPair() {
        if (master >= 0) ::close(master);
    }
    bool send(const QByteArray& b) const { return ::write(master, b.constData(), size_t(b.size())) == b.size(); }
};

}  // namespace

// The reply wait ends when the bytes asked for are all there, or at the deadline
// with what came; a refused RTS call is no failure, however often it is made.
TEST(SerialTransport, WaitsForTheBytesStillExpected) {
    PtyPair pty;
    ASSERT_FALSE(pty.slave.isEmpty());
    QtSerialTransport port;
    ASSERT_TRUE(port.open(pty.slave, LineSettings{}));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(port.setRts(true));
    EXPECT_TRUE(port.write("x"));

    ASSERT_TRUE(pty.send("abc"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(port.waitForBytes(5, QDeadlineTimer(150)));
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_EQ(port.bytesAvailable(), 3);

    // The rest comes from another thread while the wait blocks.
    std::thread later([&] {
        QThread::msleep(30);
        pty.send("de");
        QThread::msleep(30);
        pty.send("fgh");
    });
    EXPECT_TRUE(port.waitForBytes(8, QDeadlineTimer(5000)));
    later.join();
    EXPECT_EQ(port.read(32), "abcdefgh");
    // Bytes already in hand need no wait at all.
    ASSERT_TRUE(pty.send("ij"));
    EXPECT_TRUE(port.waitForBytes(2, QDeadlineTimer(5000)));
    EXPECT_TRUE(port.waitForBytes(1, QDeadlineTimer(0)));
    EXPECT_EQ(port.read(32), "ij");
}
