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
#include "support/link_fixture.h"

using namespace qlink;

using qlink::LinkConfig;
using qlink::LinkSession;
using qlink::Protocol;

namespace {

class Session : public ::testing::Test {
protected:
    void start(Protocol proto, int replyTimeoutMs, int baudIndex = 4) {
        sim::SimConfig cfg = testing_ui::LinkFixtureConfig();
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(proto, &error)) << qPrintable(error);
        qlink::CommSettings s;
        s.protocol = int(proto);
        s.baudRate = baudIndex;
        s.replyTimeoutMs = replyTimeoutMs;
        session.setConfig(qlink::ConfigFromSettings(s, inv.deviceName()));
        ASSERT_TRUE(session.open()) << qPrintable(session.errorString());
        // The new line's first read proves it (MODBUS): a fault put in for "the
        // next request" then meets the read it is meant for.
        ASSERT_TRUE(session.transfer({"0001"}, false, {}, 'R').ok);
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
            // The next request is answered as usual, given as long as a loaded
            // machine may take to run the simulator's thread.
            qlink::LinkConfig c = session.config();
            c.replyTimeoutMs = 1000;
            session.setConfig(c);
            EXPECT_TRUE(session.transfer({"0001"}, false, {}, 'R').ok);
            inv.stop();
        }
    }
}

// A reply cut short came from the inverter: it is a reply that did not fit, not
// silence. So is one whose first byte was spoiled on the line: no reply can begin
// with its bytes, yet they came.
TEST_F(Session, OnlyNothingAtAllIsATimeOut) {
    struct Case {
        const char* what;
        sim::Fault fault;
        int param;
        bool timedOut;
    } cases[] = {
        {"silence", sim::Fault::Silence, -1, true},
        {"one byte short", sim::Fault::ShortReply, 1, false},
        {"all but one byte short", sim::Fault::ShortReply, 6, false},
        {"bad check", sim::Fault::BadCheck, -1, false},
        {"first byte spoiled", sim::Fault::SpoiledStart, -1, false},
    };
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        // A time-out that a loaded machine's scheduling of the simulator's thread
        // stays within: a reply cut short is never taken for silence, and the next
        // request is answered.
        start(proto, 1000);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(proto == Protocol::Maker ? "maker " : "MODBUS ") + c.what);
            inv.injectFault(c.fault, 1, c.param);
            const qlink::TransferOutcome r = session.transfer({"0001"}, false, {}, 'R');
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.timedOut, c.timedOut);
            EXPECT_FALSE(r.stopped);
            EXPECT_TRUE(session.transfer({"0001"}, false, {}, 'R').ok);
            // The run ends: the next case's fault meets its read, not a proof.
            EXPECT_EQ(session.closeRun(), SpanFate::Counted);
        }
        inv.stop();
    }
}

// A clean line pays nothing. After a failure, however long ago, a MODBUS read first
// proves the line in step with one request of its own ("return query data", which
// the inverter echoes); a maker read needs none, its reply names its parameter.
TEST_F(Session, AfterAFailureAModbusReadProvesTheLineWithOneRequestAndAMakerReadWithNone) {
    struct Failure {
        const char* what;
        sim::Fault fault;
        int param;
    } failures[] = {
        {"no reply", sim::Fault::Silence, -1},
        {"a reply cut short", sim::Fault::ShortReply, 2},
        {"a reply that does not fit", sim::Fault::BadCheck, -1},
    };
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(proto == Protocol::Maker ? "maker" : "MODBUS");
        const bool modbus = proto == Protocol::Modbus;
        start(proto, 1000);
        for (int i = 0; i < 3; ++i) {
            const qlink::TransferOutcome r = session.transfer({"0001"}, false, {}, 'R');
            EXPECT_TRUE(r.ok);
            EXPECT_FALSE(r.proved);
        }
        // The new line's proof and read (MODBUS), then the three reads.
        ASSERT_TRUE(inv.waitForLog(modbus ? 5 : 4, 2000));
        for (bool pause : {false, true}) {
            for (const Failure& f : failures) {
                SCOPED_TRACE(testing::Message() << f.what << (pause ? ", a second's pause after it" : ""));
                inv.injectFault(f.fault, 1, f.param);
                EXPECT_FALSE(session.transfer({"0001"}, false, {}, 'R').ok);
                // The person reads the error box: the line is quiet meanwhile.
                if (pause) QThread::msleep(1000);
                const int before = int(inv.log().size());
                const qlink::TransferOutcome next = session.transfer({"0001"}, false, {}, 'R');
                EXPECT_TRUE(next.ok);
                EXPECT_EQ(next.proved, modbus);
                ASSERT_TRUE(inv.waitForLog(before + (modbus ? 2 : 1), 2000));
                const auto log = inv.log();
                ASSERT_EQ(int(log.size()), before + (modbus ? 2 : 1));
                if (modbus) {
                    EXPECT_EQ(quint8(log[before].bytes.at(1)), qlink::ModbusDiagnostics);
                }
                // A span withdrawn (the reads before the failure): the line proves
                // again after one value, then after two, four...: ever less often.
                int proofs = 0;
                for (int i = 0; i < 8; ++i) {
                    const qlink::TransferOutcome after = session.transfer({"0001"}, false, {}, 'R');
                    EXPECT_TRUE(after.ok);
                    proofs += after.proved;
                    if (i == 7) {
                        EXPECT_FALSE(after.proved) << "the clean line pays nothing again";
                    }
                }
                EXPECT_LE(proofs, 3);
            }
        }
        inv.stop();
    }
}

// The program's own reopening keeps the line as it was (a failure it has not got
// over included); a person's starts it afresh, and an opening at other settings
// (then these again) is a new line: the next MODBUS read proves it.
TEST_F(Session, APersonsReopeningMakesTheNextReadProveTheLine) {
    start(Protocol::Modbus, 1000);
    ASSERT_TRUE(session.transfer({"0001"}, false, {}, 'R').ok);
    enum class Way { Again, Afresh, ThroughOtherSettings };
    for (Way way : {Way::Again, Way::Afresh, Way::ThroughOtherSettings, Way::Again}) {
        SCOPED_TRACE(int(way));
        if (way == Way::Afresh) session.startAfresh();
        if (way == Way::ThroughOtherSettings) {
            const LinkConfig these = session.config();
            LinkConfig other = these;
            other.line.baudRate = 9600;
            session.setConfig(other);
            ASSERT_TRUE(session.open());
            session.setConfig(these);
        }
        ASSERT_TRUE(session.open());
        const qlink::TransferOutcome next = session.transfer({"0001"}, false, {}, 'R');
        EXPECT_TRUE(next.ok);
        EXPECT_EQ(next.proved, way != Way::Again);
        // The run ends with its proof: the next read is no span's second.
        EXPECT_EQ(session.closeRun(), SpanFate::Counted);
    }
    inv.injectFault(sim::Fault::ShortReply, 1, 2);
    EXPECT_FALSE(session.transfer({"0001"}, false, {}, 'R').ok);
    ASSERT_TRUE(session.open());
    const qlink::TransferOutcome next = session.transfer({"0001"}, false, {}, 'R');
    EXPECT_TRUE(next.ok);
    EXPECT_TRUE(next.proved) << "the failure holds over the program's own reopening";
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

// LK1: 0012 2-byte signed (-100..100), 0013 4-byte signed (-100000..100000),
// 0014 4-byte unsigned (0..4294967295).
TEST_F(Session, ModbusCarriesASignedParameterAsOneTwosComplementRegisterWhateverItsWidth) {
    struct Case {
        const char* com;
        bool fourByte;
        bool isSigned;
        const char* value;
        bool sent;
        quint16 register_;  // on the wire, both ways
        quint32 value32;    // what the session hands on: the echo and the read back
        qint64 held;        // what the inverter keeps
    } cases[] = {
        {"0013", true, true, "-1235", true, 0xFB2D, quint32(-1235), -1235},
        {"0013", true, true, "-32768", true, 0x8000, quint32(-32768), -32768},
        {"0013", true, true, "32767", true, 0x7FFF, 32767, 32767},
        {"0013", true, true, "-1", true, 0xFFFF, 0xFFFFFFFF, -1},
        {"0013", true, true, "-32769", false, 0, 0, 0},  // no register holds it
        {"0013", true, true, "40000", false, 0, 0, 0},   // 16 bits, but not with a sign
        {"0012", false, true, "-5", true, 0xFFFB, 0xFFFB, -5},  // 2 bytes: as it came
        {"0014", true, false, "65535", true, 0xFFFF, 0xFFFF, 65535},
        {"0014", true, false, "65536", false, 0, 0, 0},
        {"0014", true, false, "-1", false, 0, 0, 0},
    };
    start(Protocol::Modbus, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.com) + " = " + c.value);
        const qlink::ParamRef p{c.com, c.fourByte};
        const qint64 before = inv.value(c.com);
        const size_t logged = inv.log().size();
        const qlink::TransferOutcome w = session.transfer(p, c.isSigned, c.value, 'W');
        EXPECT_EQ(w.ok, c.sent);
        EXPECT_EQ(w.refused, !c.sent);
        if (!c.sent) {
            EXPECT_TRUE(w.request.bytes.isEmpty());
            EXPECT_EQ(inv.log().size(), logged) << "nothing went out";
            EXPECT_EQ(inv.value(c.com), before);
            continue;
        }
        ASSERT_TRUE(inv.waitForLog(int(logged) + 1, 2000));
        EXPECT_EQ(inv.log().back().value, c.register_);
        EXPECT_FALSE(inv.log().back().refused);
        EXPECT_EQ(w.value, c.value32);
        EXPECT_EQ(inv.value(c.com), c.held);
        const qlink::TransferOutcome r = session.transfer(p, c.isSigned, {}, 'R');
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.value, c.value32);
    }
    inv.stop();

    // The maker protocol carries all 32 bits of a 4-byte parameter, and refuses a
    // 2-byte value beyond 16 bits as before.
    start(Protocol::Maker, 1000);
    const qlink::TransferOutcome wide = session.transfer({"0013", true}, true, "-70001", 'W');
    EXPECT_TRUE(wide.ok);
    EXPECT_EQ(wide.value, quint32(-70001));
    EXPECT_EQ(inv.value("0013"), -70001);
    const qlink::TransferOutcome narrow = session.transfer({"0012", false}, true, "70000", 'W');
    EXPECT_FALSE(narrow.ok);
    EXPECT_TRUE(narrow.refused);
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
