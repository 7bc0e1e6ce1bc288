// Late and stray replies: a reply counts only for the request it answers. An
// inverter that stops and goes on answers the requests that piled up meanwhile;
// one that answers after the time-out answers the previous request. Neither may
// give a read another parameter's value, and the link is back in step once the
// inverter answers in time again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <thread>

#include "inverter_sim.h"
#include "link/comm_settings.h"
#include "link/session.h"
#include "support/forwarding_line.h"
#include "support/link_fixture.h"

using namespace qlink;

namespace {

constexpr int kParams = 16;
constexpr int kTimeoutMs = 150;
// Where a real clock decides what a read should give: half of it is a margin
// that a loaded machine keeps.
constexpr int kLongTimeoutMs = 400;

QString comNo(int i) { return QStringLiteral("01%1").arg(i, 2, 16, QLatin1Char('0')).toUpper(); }
quint32 valueOf(int i) { return quint32(1000 + 7 * i); }

const char* name(Protocol p) { return p == Protocol::Maker ? "maker" : "MODBUS"; }

// The serial line, with this program stopped for a while at one point of each
// transaction, as a loaded machine or a window busy painting stops it.
class StallingLine : public testing_ui::ForwardingLine {
public:
    enum class At { Nowhere, AfterQueueingTheRequest, BeforeWaitingForTheReply };
    At at = At::Nowhere;
    int stallMs = 0;

    bool write(const QByteArray& data) override {
        const bool ok = real_.write(data);
        replyWaited_ = false;
        if (at == At::AfterQueueingTheRequest) stall();
        return ok;
    }
    bool waitForBytes(qint64 n, const QDeadlineTimer& deadline) override {
        if (at == At::BeforeWaitingForTheReply && !replyWaited_) stall();
        replyWaited_ = true;
        return real_.waitForBytes(n, deadline);
    }

private:
    void stall() const { std::this_thread::sleep_for(std::chrono::milliseconds(stallMs)); }

    bool replyWaited_ = false;
};

// The serial line as the program opens it; once armed, the next request written
// lets a held simulator go on a moment after it: the device comes back just after
// the next request went out and answers every request that piled up, in turn.
class ReleasingLine : public testing_ui::ForwardingLine {
public:
    ~ReleasingLine() override { join(); }
    void releaseAfterNextRequest(sim::InverterSim* inv, int afterMs) {
        inv_ = inv;
        afterMs_ = afterMs;
        armed_ = true;
    }
    bool write(const QByteArray& data) override {
        const bool ok = real_.write(data);
        if (armed_.exchange(false)) {
            join();
            releaser_ = std::thread([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(afterMs_));
                inv_->hold(false);
            });
        }
        return ok;
    }
    void join() {
        if (releaser_.joinable()) releaser_.join();
    }

private:
    sim::InverterSim* inv_ = nullptr;
    int afterMs_ = 1;
    std::atomic<bool> armed_{false};
    std::thread releaser_;
};

class LateReply : public ::testing::TestWithParam<Protocol> {
protected:
    void SetUp() override {
        sim::SimConfig cfg = testing_ui::LinkFixtureConfig();
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        // Parameters of their own, each with a value no other one has.
        for (int i = 0; i < kParams; ++i) inv.setValue(comNo(i), valueOf(i));
        ASSERT_TRUE(inv.start(GetParam(), &error)) << qPrintable(error);
        // The line's byte timing at 9600 baud: a backlog of requests is answered
        // one reply after the other, as a device does.
        inv.setTiming(9600);
        CommSettings s;
        s.protocol = int(GetParam());
        s.baudRate = 3;
        s.replyTimeoutMs = kTimeoutMs;
        session.setConfig(ConfigFromSettings(s, inv.deviceName()));
        ASSERT_TRUE(session.open()) << qPrintable(session.errorString());
    }

    // The session's line opened anew through a test's own in front of the port.
    template <class Line>
    Line* reopenThrough() {
        Line* line = nullptr;
        const TransportFactory before = setTransportFactory([&line] {
            auto made = std::make_unique<Line>();
            line = made.get();
            return made;
        });
        session.close();
        const bool opened = session.open();
        setTransportFactory(before);
        EXPECT_TRUE(opened) << qPrintable(session.errorString());
        return opened ? line : nullptr;
    }
    // Rows 0102 and 0103 hold the same value from now on.
    void makeTwoRowsAlike() {
        inv.setValue(comNo(3), valueOf(2));
        rowsAlike = true;
    }
    quint32 own(int i) const { return rowsAlike && i == 3 ? valueOf(2) : valueOf(i); }
    // Reads parameter i; counts a read that returned another parameter's value.
    bool read(int i) {
        const TransferOutcome r = session.transfer({comNo(i)}, false, {}, 'R');
        if (r.ok && r.value != own(i)) {
            ++wrong;
            ADD_FAILURE() << name(GetParam()) << ": " << qPrintable(comNo(i)) << " read " << r.value << ", its own "
                          << own(i);
        }
        return r.ok;
    }
    // Reads the table once over; the number of reads that succeeded.
    int readAll() {
        int ok = 0;
        for (int i = 0; i < kParams; ++i) ok += read(i);
        return ok;
    }
    // A whole pass reads every value within a few passes (a loaded machine may
    // let one reply come late); a link out of step never does.
    bool backInStep() {
        for (int pass = 0; pass < 4; ++pass)
            if (readAll() == kParams) return true;
        return false;
    }

    sim::InverterSim inv;
    LinkSession session;
    int wrong = 0;
    bool rowsAlike = false;
};

}  // namespace

TEST_P(LateReply, AnInverterStoppedAndContinuedMidRunGivesNoReadAnotherValueAndTheLinkGetsBackInStep) {
    ASSERT_TRUE(backInStep());
    // Stopped for several time-outs in the middle of a pass, then continued while
    // the program goes on reading: the requests sent meanwhile are all answered.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::thread held([this] {
            inv.hold(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * kTimeoutMs));
            inv.hold(false);
        });
        QElapsedTimer clock;
        clock.start();
        // Reads go on through the stop and well past it.
        for (int i = 0; clock.elapsed() < 12 * kTimeoutMs; i = (i + 1) % kParams) read(i);
        held.join();
        EXPECT_TRUE(backInStep());
    }
    EXPECT_EQ(wrong, 0);
}

// Every reply later than the time-out, by a little (it comes while the next
// request's reply is awaited), by more than twice the time-out (after the next
// request has failed too) and by more: each would be taken for the answer to a
// later request. Once replies come in time again, every read succeeds.
TEST_P(LateReply, RepliesLaterThanTheTimeOutFailAndReadsSucceedOnceTheyComeInTimeAgain) {
    ASSERT_TRUE(backInStep());
    for (int lateMs : {kTimeoutMs + 30, 2 * kTimeoutMs + 120, 4 * kTimeoutMs}) {
        SCOPED_TRACE(lateMs);
        inv.setTiming(9600, 8, 0, 1, lateMs);
        for (int i = 0; i < 10; ++i) read(i);
        inv.setTiming(9600);
        EXPECT_TRUE(backInStep());
    }
    EXPECT_EQ(wrong, 0);
}

// A device that answers 70 ms after each request (well inside the time-out) is
// held for one read and comes back just after the next request went out: the
// held reply comes at once, the next request's own 70 ms after it left. Whether
// the next read follows at once or after a person's wait at the error box, no
// read takes the held reply for its own.
TEST_P(LateReply, ASlowDeviceBackJustAfterTheNextRequestGivesNoReadTheHeldValue) {
    inv.setTiming(9600, 8, 0, 1, 70);
    ASSERT_TRUE(backInStep());
    for (int pauseMs : {0, 1500}) {
        SCOPED_TRACE(pauseMs);
        inv.holdNextReply(1);
        EXPECT_FALSE(read(3));
        if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));  // the quiet is the point
        read(4);
        EXPECT_TRUE(backInStep());
    }
    EXPECT_EQ(wrong, 0);
}

// Bytes that cannot begin the reply (its head is known from the request) are
// passed over: the read gets its own value, and nothing is left to spoil the next.
TEST_P(LateReply, StrayBytesBeforeAReplyArePassedOver) {
    ASSERT_EQ(readAll(), kParams);
    for (int bytes : {1, 2, 5}) {
        SCOPED_TRACE(bytes);
        inv.injectFault(sim::Fault::Garbage, 1, bytes);
        EXPECT_TRUE(read(0));
        // One late wake-up on a loaded machine is allowed for.
        EXPECT_GE(readAll(), kParams - 1) << "reads succeed from the next request on";
    }
    EXPECT_EQ(wrong, 0);
}

// A device that stops answering (busy, or held) fails a read; long after, once the
// line has been quiet for a second, it comes back just after the next request went
// out and answers the old request first. A maker reply names its parameter: the
// old one is passed over. A MODBUS read reply does not name its register: the line
// proves first that it is in step, and every byte before the proof's reply goes.
TEST_P(LateReply, AnInverterThatComesBackLongAfterAFailureGivesNoReadTheOldRequestsValue) {
    ASSERT_EQ(readAll(), kParams);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Both replies in one piece: nothing comes between them, however loaded
        // the machine.
        inv.holdNextReply(20, sim::InverterSim::Release::Together);
        EXPECT_FALSE(read(3));
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the quiet is the point, not a wait
        EXPECT_TRUE(read(4));
        EXPECT_TRUE(backInStep());
    }
    EXPECT_EQ(wrong, 0);
}

// Retry after a freeze: the held reply and the repeated request's own come back
// to back and carry the same bytes. Whichever answers the retry, its value is
// right, and the retry succeeds.
TEST_P(LateReply, ARetryAfterAFreezeTakesTheValueBothRepliesCarry) {
    ASSERT_TRUE(backInStep());
    inv.holdNextReply(20, sim::InverterSim::Release::Together);
    EXPECT_FALSE(read(3));
    EXPECT_TRUE(read(3));
    EXPECT_TRUE(backInStep());
    EXPECT_EQ(wrong, 0);
}

TEST_P(LateReply, AWaitOnASilentLineEndsAtAStopAndTheNextRequestAfterItIsAnsweredAlone) {
    WaitStop stop;
    session.setWaitStop(&stop);
    // A long time-out: only the stop ends the wait soon.
    LinkConfig c = session.config();
    c.replyTimeoutMs = 5000;
    session.setConfig(c);
    inv.hold(true);
    QElapsedTimer clock;
    QTimer::singleShot(100, [&] {
        clock.start();
        stop.request();
    });
    const TransferOutcome r = session.transfer({comNo(3)}, false, {}, 'R');
    const qint64 tookMs = clock.elapsed();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.timedOut);
    EXPECT_LT(tookMs, 2500) << "the stop ended a wait of up to 5 s";
    // A stop asked for before a transaction sends nothing.
    EXPECT_TRUE(session.transfer({comNo(4)}, false, {}, 'R').stopped);

    // The inverter answers the stopped request late; the next read is not fooled.
    stop.reset();
    c.replyTimeoutMs = kTimeoutMs;
    session.setConfig(c);
    inv.hold(false);
    read(5);
    EXPECT_TRUE(backInStep());
    EXPECT_EQ(wrong, 0);
    session.setWaitStop(nullptr);
}

// A transaction's time-outs are the line's: time in which this program itself did
// not run (longer than the time-out) fails no request the line took in time and no
// reply that came in time, whether the waits keep the window's events flowing or not.
TEST_P(LateReply, TimeInWhichThisProgramDidNotRunFailsNoTransaction) {
    StallingLine* line = reopenThrough<StallingLine>();
    ASSERT_NE(line, nullptr);
    // A time-out that a loaded machine's scheduling of the simulator's thread
    // stays within: only this program's own stall is longer.
    constexpr int timeoutMs = 400;
    LinkConfig c = session.config();
    c.replyTimeoutMs = timeoutMs;
    session.setConfig(c);
    line->stallMs = 2 * timeoutMs;
    WaitStop stop;
    for (bool responsive : {false, true}) {
        session.setWaitStop(responsive ? &stop : nullptr);
        using At = StallingLine::At;
        for (At at : {At::AfterQueueingTheRequest, At::BeforeWaitingForTheReply}) {
            SCOPED_TRACE(testing::Message() << (responsive ? "responsive" : "blocking") << " wait, stalled "
                                            << (at == At::AfterQueueingTheRequest ? "before the request left"
                                                                                   : "before the reply was taken in"));
            line->at = at;
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(read(i)) << "read " << i;
        }
    }
    // A line that takes the request and never answers still times out.
    line->at = StallingLine::At::Nowhere;
    inv.hold(true);
    const TransferOutcome r = session.transfer({comNo(4)}, false, {}, 'R');
    EXPECT_TRUE(r.timedOut);
    inv.hold(false);
    session.setWaitStop(nullptr);
    c.replyTimeoutMs = kTimeoutMs;
    session.setConfig(c);
    EXPECT_TRUE(backInStep());
    EXPECT_EQ(wrong, 0);
}

// A device (or line adapter) that adds two bytes to every reply: its replies never
// stand alone, yet they are no late replies. One failure must not leave it unread,
// a reply that really comes late is still not taken for the next one's answer, and
// at the line's byte timing the added bytes do not spoil the next reply.
TEST_P(LateReply, ADeviceThatAddsBytesToEveryReplyIsReadAgainAfterAFailure) {
    inv.injectFault(sim::Fault::LongReply, sim::UntilCleared, 2);
    // Each reply comes in one piece, its added bytes with it.
    inv.setTiming(0);
    int settled = 0;
    for (int i = 0; i < 5; ++i) settled += read(i);
    ASSERT_EQ(settled, 5) << "bytes after a whole reply are ignored on a settled line";
    struct Case {
        const char* what;
        sim::Fault fault;
        int param;
        int fewestOk;  // of the 5 reads after the failure
    } cases[] = {
        {"lost read", sim::Fault::Silence, -1, 4},
        // A program that wakes late may still take a reply that came after the
        // time-out as its own (it is): only another read's value would be wrong.
        {"reply after the time-out", sim::Fault::Delay, kTimeoutMs + 30, 4},
        // Comes while the next read waits: that read fails rather than take it.
        {"reply after the next request", sim::Fault::Delay, 2 * kTimeoutMs + 30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inv.injectFault(c.fault, 1, c.param);
        if (c.fault == sim::Fault::Silence) {
            EXPECT_FALSE(read(6));
        } else {
            read(6);
        }
        int ok = 0;
        for (int i = 7; i < 12; ++i) ok += read(i);
        // One late wake-up on a loaded machine is allowed for.
        EXPECT_GE(ok, c.fewestOk);
    }

    // Byte by byte, the added bytes are still on their way when the reply is whole
    // and the next request goes out.
    inv.setTiming(9600);
    int ok = 0;
    for (int i = 0; i < 20; ++i) ok += read(i % kParams);
    EXPECT_GE(ok, 17);
    EXPECT_EQ(wrong, 0);
}



// The sequences that once gave rows another register's value, in real time
// against the simulated inverter.
TEST_P(LateReply, TheSequencesThatOnceGaveRowsAnotherRegistersValueGiveNone) {
    makeTwoRowsAlike();
    ASSERT_TRUE(backInStep());
    {
        SCOPED_TRACE("replies alike: held, Retry fails, Ignore, back just after the next request");
        inv.holdNextReply(1);
        EXPECT_FALSE(read(2));
        read(2);
        read(3);
        EXPECT_TRUE(backInStep());
    }
    {
        SCOPED_TRACE("a person's reopening after a failure, a 70 ms device");
        inv.setTiming(9600, 8, 0, 1, 70);
        inv.holdNextReply(1);
        EXPECT_FALSE(read(3));
        session.startAfresh();
        ASSERT_TRUE(session.open());
        read(4);
        EXPECT_TRUE(backInStep());
    }
    {
        SCOPED_TRACE("a 70 ms device held for one read, back 20 ms after the next request a second later");
        inv.holdNextReply(20);
        EXPECT_FALSE(read(3));
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the quiet is the point
        read(4);
        EXPECT_TRUE(backInStep());
        inv.setTiming(9600);
    }
    {
        // A program that wakes late takes the reply as its own, rightly: it is.
        // The virtual line plays this timing exactly; here only no other
        // register's value counts.
        SCOPED_TRACE("a reply a little after the time-out, the next request missed while it is sent");
        inv.setMissWhileSending(true);
        inv.injectFault(sim::Fault::Delay, 1, kTimeoutMs + 5);
        read(3);
        read(4);
        inv.setMissWhileSending(false);
        EXPECT_TRUE(backInStep());
    }
    {
        // Half a time-out either side: the request failed, and the next one came
        // while the device was still to answer it.
        SCOPED_TRACE("a reply in the middle of the next request's wait, that request missed");
        LinkConfig c = session.config();
        c.replyTimeoutMs = kLongTimeoutMs;
        session.setConfig(c);
        inv.setMissWhileSending(true);
        inv.injectFault(sim::Fault::Delay, 1, kLongTimeoutMs * 3 / 2);
        EXPECT_FALSE(read(3));
        read(4);
        inv.setMissWhileSending(false);
        c.replyTimeoutMs = kTimeoutMs;
        session.setConfig(c);
        EXPECT_TRUE(backInStep());
    }
    {
        SCOPED_TRACE("a device that turns slow mid-run");
        inv.setTiming(9600, 8, 0, 1, 2 * kTimeoutMs + 125);
        for (int i = 0; i < 8; ++i) read(i);
        inv.setTiming(9600);
        EXPECT_TRUE(backInStep());
    }
    {
        SCOPED_TRACE("a device that sends each reply twice, 5 ms apart, after a person's reopening");
        inv.setTiming(9600, 8, 0, 1, 60);
        inv.injectFault(sim::Fault::Twice, sim::UntilCleared, 5);
        session.startAfresh();
        ASSERT_TRUE(session.open());
        EXPECT_TRUE(backInStep());
        inv.clearFaults();
        inv.setTiming(9600);
        session.startAfresh();
        EXPECT_TRUE(backInStep());
    }
    EXPECT_EQ(wrong, 0);
}

// Two requests left unanswered while the device stood still (a Retry that failed
// again, or two rows holding the same value failing one after the other), and the
// device back just after the next request, answering all three in turn: the first
// two replies are alike or the next row's own, and none of them may be taken.
TEST_P(LateReply, TwoHeldRepliesReleasedJustAfterTheNextRequestGiveNoRowAnotherValue) {
    ReleasingLine* line = reopenThrough<ReleasingLine>();
    ASSERT_NE(line, nullptr);
    makeTwoRowsAlike();
    ASSERT_TRUE(backInStep());
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry fails again, then Ignore" : "two rows alike fail one after the other");
        inv.hold(true);
        EXPECT_FALSE(read(retry ? 1 : 2));
        EXPECT_FALSE(read(retry ? 1 : 3));
        line->releaseAfterNextRequest(&inv, 1);
        read(retry ? 2 : 4);
        line->join();
        EXPECT_TRUE(backInStep());
    }
    EXPECT_EQ(wrong, 0);
}

// A device without the diagnostics function refuses the proof with an exception;
// one that says nothing to it is read as common masters read after a failure.
TEST_P(LateReply, ADeviceThatRefusesOrIgnoresTheProofIsReadAgainAfterAFailure) {
    for (auto answer : {sim::InverterSim::Diagnostics::Silent, sim::InverterSim::Diagnostics::Refuse}) {
        SCOPED_TRACE(int(answer));
        inv.setDiagnostics(answer);
        // Each on a line of its own: what the line learned of one device is not
        // the other's.
        LinkConfig c = session.config();
        c.line.parity = answer == sim::InverterSim::Diagnostics::Silent ? LineParity::None : LineParity::Odd;
        session.setConfig(c);
        ASSERT_TRUE(session.open());
        ASSERT_TRUE(backInStep());
        inv.injectFault(sim::Fault::Silence);
        EXPECT_FALSE(read(3));
        EXPECT_TRUE(backInStep());
        inv.holdNextReply(1);
        EXPECT_FALSE(read(5));
        read(6);
        EXPECT_TRUE(backInStep());
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(BothProtocols, LateReply, ::testing::Values(Protocol::Maker, Protocol::Modbus),
                         [](const ::testing::TestParamInfo<Protocol>& i) {
                             return std::string(i.param == Protocol::Maker ? "Maker" : "Modbus");
                         });
