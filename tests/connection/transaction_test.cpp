// The single transaction against the simulated inverter on a pseudo-terminal, and
// against a scripted port where the line itself must misbehave.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <memory>

#include "inverter_sim.h"
#include "connection/comm_setup.h"
#include "link/frames.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "link/link_state.h"
#include "support/link_fixture.h"

using namespace connection;
using namespace qlink;
using namespace store;
using namespace table;

using qlink::Protocol;
using testing_ui::TempWorkDir;

namespace {

const char* name(Protocol p) { return p == Protocol::Maker ? "maker" : "MODBUS"; }

// The store holds the small type of tests/fixtures/link, the simulator serves the same.
class StoreWithType : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_ui::loadLinkType(work));
    }
    void TearDown() override {
        dlg.reset();
        testing_ui::destroyDataForm();
    }
    void createDialog(const QByteArray& comms) {
        work.write("HQDT284.ini", "[Comms]\r\n" + comms);
        dlg = std::make_unique<TRSset>();
        images.clear();
        QObject::connect(dlg.get(), &TRSset::lineImageChanged, [this](int i) { images.push_back(i); });
    }
    struct Result {
        quint32 value;
        bool error;
    };
    Result transfer(const char* com, const QString& value, const QString& cmd) {
        bool error = false;
        const quint32 v = dlg->TransferParameter(FindParaIndex(com), value, error, cmd);
        return {v, error};
    }

    TempWorkDir work;
    testing_ui::ScriptedUi ui;  // no box is expected from a transaction
    std::unique_ptr<TRSset> dlg;
    std::vector<int> images;
};

class Transaction : public StoreWithType {
protected:
    void TearDown() override {
        StoreWithType::TearDown();
        inv.stop();
    }
    // The reply time-out: a request that must be answered is given as long as a
    // loaded machine may take to run the simulator's thread.
    static constexpr int kReplyMs = 1000;
    // Starts the simulator and opens it through the dialog's settings, the device
    // named in [Comms] as a user would name it.
    void connectTo(Protocol proto, const QByteArray& comms = "Delay=" + QByteArray::number(kReplyMs) + "\r\n") {
        inv.stop();
        inv.clearFaults();
        sim::SimConfig cfg = testing_ui::LinkFixtureConfig(work.path());
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(proto, &error)) << qPrintable(error);
        createDialog("Prtocol=" + QByteArray::number(int(proto)) + "\r\nBaudrate=4\r\nDevice=" +
                     inv.deviceName().toUtf8() + "\r\n" + comms);
        ASSERT_EQ(dlg->PortDevice(), inv.deviceName());
        ASSERT_EQ(dlg->OpenPort(), 0);
        // A new line's first MODBUS request proves it: the cases start on a line in
        // step, their faults meeting the requests they are put in for.
        ASSERT_FALSE(transfer("0001", "", "R").error);
        endRun();
        // MODBUS: the proof, the read, the run's closing proof.
        ASSERT_TRUE(inv.waitForLog(proto == Protocol::Modbus ? 3 : 1, 2000));
        inv.clearLog();
        images.clear();
    }
    // The run ends with its proof: the next read begins a span of its own, so a
    // fault put in for it meets it rather than a proof.
    void endRun() { EXPECT_NE(dlg->Session().closeRun(), SpanFate::Withdrawn); }
    int logged() const { return int(inv.log().size()); }

    sim::InverterSim inv;
};

TEST_F(Transaction, ReadsAndWritesInBothProtocols) {
    struct Case {
        const char* com;
        const char* value;
        const char* cmd;
        qint64 maker;   // result, -1: the transaction fails
        qint64 modbus;  // the same on MODBUS-RTU
        bool sent[2];   // whether a request went out (maker, MODBUS)
    };
    const Case cases[] = {
        {"0001", "", "R", 100, 100, {true, true}},
        {"0001", "250", "W", 250, 250, {true, true}},
        {"0001", "260", "P", 260, 260, {true, true}},
        {"0001", "36000", "W", 36000, 36000, {true, true}},  // its upper limit
        {"0001", "70000", "W", -1, -1, {false, false}},  // does not fit 16 bits: not sent at all
        {"0012", "-5", "W", 0xFFFB, 0xFFFB, {true, true}},  // a signed value goes out in two's complement
        {"0011", "", "R", 6000, 6000, {true, true}},
        {"0014", "", "R", 4000000000LL, 4000000000LL & 0xFFFF, {true, true}},  // 16 bits per MODBUS register
        {"0013", "-70001", "W", 0xFFFEEE8FLL, -1, {true, false}},            // 32 bits on the maker protocol only
        {"8009", "", "R", -1, -1, {true, true}},                             // hidden until the access code is in
        {"FB91", "531", "P", 531, 531, {true, true}},
        {"8009", "", "R", 120, 120, {true, true}},
        {"FC10", "", "R", 7, 7, {true, true}},  // the 15-byte long reply on the maker protocol
        {"0001", "1", "X", -1, -1, {false, false}},  // not a command
        {"0001", "", "RW", -1, -1, {false, false}},
    };
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        connectTo(proto);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name(proto)) + " " + c.cmd + " " + c.com + " " + c.value);
            const qint64 want = proto == Protocol::Maker ? c.maker : c.modbus;
            const int before = logged();
            const int imageBefore = dlg->LineImage();
            const Result r = transfer(c.com, c.value, c.cmd);
            EXPECT_EQ(r.error, want < 0);
            EXPECT_EQ(r.value, want < 0 ? 0u : quint32(want));
            const bool sent = c.sent[proto == Protocol::Maker ? 0 : 1];
            // A write refused before sending leaves the line as it was.
            const bool refused = !sent && (QString(c.cmd) == "W" || QString(c.cmd) == "P");
            EXPECT_EQ(dlg->LineImage(), refused ? imageBefore : want < 0 ? 0 : 2);
            EXPECT_EQ(images.back(), dlg->LineImage());
            if (sent) {
                ASSERT_TRUE(inv.waitForLog(before + 1, 2000));
            }
            ASSERT_EQ(logged(), before + (sent ? 1 : 0));
            if (!sent) continue;
            const sim::LoggedRequest req = inv.log().back();
            EXPECT_EQ(req.comNo, c.com);
            const bool write = QString(c.cmd) != "R";
            EXPECT_EQ(req.command, proto == Protocol::Modbus && write ? QChar('W') : QChar(c.cmd[0]));
            if (write && want >= 0) {
                EXPECT_EQ(inv.value(c.com), qlink::ValueTextToInt64(c.value));
                EXPECT_EQ(inv.lastWriteWasW(c.com), QString(c.cmd) == "W" || proto == Protocol::Modbus);
            }
        }
        EXPECT_EQ(inv.value("0013"), proto == Protocol::Maker ? -70001 : -70000);  // MODBUS never sent it
    }
    ui.verifyDone();
}

TEST_F(Transaction, AddressingReachesOneInverterOrAll) {
    // The simulator is inverter number 1.
    struct Case {
        Protocol proto;
        bool setNumber, broadcast;
        int number;
        const char* com;
        const char* cmd;
        const char* value;
        bool ok;
        int station;  // in the request; -1 none; -2 nothing sent
    };
    const Case cases[] = {
        {Protocol::Maker, false, false, 0, "0001", "R", "", true, -1},
        {Protocol::Maker, true, false, 1, "0001", "R", "", true, 1},
        {Protocol::Maker, true, false, 1, "0011", "R", "", true, 1},  // 4 bytes and a number: 11-byte reply
        {Protocol::Maker, true, false, 7, "0001", "R", "", false, 7},  // another inverter's number: silence
        {Protocol::Maker, false, true, 0, "0011", "R", "", true, 0xFF},
        {Protocol::Maker, false, true, 0, "0001", "W", "300", true, 0xFF},
        {Protocol::Modbus, false, false, 0, "0001", "R", "", true, 0xFB},
        {Protocol::Modbus, true, false, 1, "0001", "R", "", true, 1},
        {Protocol::Modbus, true, false, 7, "0001", "R", "", false, 7},
        // A broadcast write is answered by nobody: done once sent. A broadcast read
        // cannot be answered: it fails without being sent.
        {Protocol::Modbus, false, true, 0, "0001", "W", "301", true, 0},
        {Protocol::Modbus, false, true, 0, "0001", "R", "", false, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.proto)) + " " + c.com + " " + c.cmd + " number " + std::to_string(c.number) +
                     (c.broadcast ? " broadcast" : ""));
        connectTo(c.proto);
        dlg->AppendNo->setChecked(c.setNumber);
        dlg->Douhou->setChecked(c.broadcast);
        dlg->UpDown1->setPosition(c.number);
        const Result r = transfer(c.com, c.value, c.cmd);
        EXPECT_EQ(r.error, !c.ok);
        if (c.station == -2) {
            EXPECT_EQ(logged(), 0);
            continue;
        }
        ASSERT_TRUE(inv.waitForLog(1, 2000));
        EXPECT_EQ(inv.log().back().station, c.station);
        if (c.ok && QString(c.cmd) == "W") {
            EXPECT_EQ(r.value, QString(c.value).toUInt());
            EXPECT_EQ(inv.value(c.com), QString(c.value).toInt());
        } else if (c.ok) {
            EXPECT_EQ(r.value, quint32(inv.value(c.com)));
        }
    }
    ui.verifyDone();
}

TEST_F(Transaction, EveryFaultOnTheLineFailsTheTransactionAndTheNextOneRecovers) {
    struct Case {
        sim::Fault fault;
        int param;
        const char* what;
        bool makerOnly, modbusOnly;
    };
    const Case cases[] = {
        {sim::Fault::Silence, -1, "silence", false, false},
        {sim::Fault::BadCheck, -1, "bad sum or CRC", false, false},
        {sim::Fault::ShortReply, 1, "one byte short", false, false},
        {sim::Fault::Exception, 2, "exception reply", false, true},
        {sim::Fault::Delay, kReplyMs + 300, "reply after the time-out", false, false},
    };
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        connectTo(proto);
        for (const Case& c : cases) {
            if ((c.makerOnly && proto != Protocol::Maker) || (c.modbusOnly && proto != Protocol::Modbus)) continue;
            SCOPED_TRACE(std::string(name(proto)) + " " + c.what);
            inv.injectFault(c.fault, 1, c.param);
            const Result bad = transfer("0011", "", "R");
            EXPECT_TRUE(bad.error);
            EXPECT_EQ(bad.value, 0u);
            EXPECT_EQ(images.back(), 0);
            EXPECT_FALSE(dlg->Timer1->isActive());
            // Let what is left of the bad reply arrive: the next request purges it.
            QThread::msleep(c.fault == sim::Fault::Delay ? 300 : 50);
            const Result good = transfer("0011", "", "R");
            EXPECT_FALSE(good.error);
            EXPECT_EQ(good.value, 6000u);
            endRun();
        }
        // Bytes after a whole reply take no part: the reply counts.
        inv.injectFault(sim::Fault::LongReply, 1, 2);
        const Result longer = transfer("0001", "", "R");
        EXPECT_FALSE(longer.error) << name(proto);
        EXPECT_EQ(longer.value, 100u);
        EXPECT_EQ(transfer("0011", "", "R").value, 6000u);
        // Bytes before where the reply can begin are passed over: the reply counts.
        inv.injectFault(sim::Fault::Garbage, 1, 3);
        const Result after = transfer("0001", "", "R");
        EXPECT_FALSE(after.error) << name(proto);
        EXPECT_EQ(after.value, 100u);
        EXPECT_EQ(transfer("0011", "", "R").value, 6000u);
    }
    ui.verifyDone();
}

TEST_F(Transaction, AReplyThatDoesNotAnswerTheRequestFails) {
    // A reply delayed past the time-out arrives while the next request waits. It
    // names what it answers (a maker reply its parameter, a MODBUS write's echo its
    // register): it is passed over, and the next request gets its own answer.
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(name(proto));
        connectTo(proto);
        // Two 2-byte parameters: the stale reply is a whole, well-formed frame. A
        // MODBUS read reply carries no register; its write echo does.
        const char* cmd = proto == Protocol::Maker ? "R" : "W";
        inv.injectFault(sim::Fault::Delay, 1, kReplyMs * 3 / 2);
        EXPECT_TRUE(transfer("0001", "111", cmd).error);
        const Result next = transfer("0012", "7", cmd);
        EXPECT_FALSE(next.error);
        EXPECT_EQ(next.value, proto == Protocol::Maker ? 0xFFCEu : 7u);
        const Result good = transfer("0012", "8", cmd);
        EXPECT_FALSE(good.error);
        EXPECT_EQ(good.value, proto == Protocol::Maker ? 0xFFCEu : 8u);  // -50 as 16 bits

        // A read: a maker reply names its parameter; a MODBUS read's reply names no
        // register, and the late one is dropped before the proof's reply. Either
        // way the next read gets its own value.
        inv.setValue("0001", 1111);
        inv.setValue("0012", 12);
        inv.injectFault(sim::Fault::Delay, 1, kReplyMs * 3 / 2);
        EXPECT_TRUE(transfer("0001", "", "R").error);
        const Result read = transfer("0012", "", "R");
        EXPECT_FALSE(read.error);
        EXPECT_EQ(read.value, 12u);
    }
    ui.verifyDone();
}

// A write's answer names what was written. The answer to one write comes after
// its time-out, while the next write of the same parameter waits: on the maker
// protocol the echo of "W 0001=5" is not taken for "W 0001=7" (its value is
// another); on MODBUS the late exception to a refused write does not answer the
// next write (the line is not in step: a proof goes first). The next write is
// told as the inverter took it.
TEST_F(Transaction, ALateAnswerToAWriteAnswersNoOtherWrite) {
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(name(proto));
        connectTo(proto);
        // MODBUS: above the upper limit (36000), refused with an exception.
        const char* first = proto == Protocol::Maker ? "5" : "40000";
        inv.injectFault(sim::Fault::Delay, 1, kReplyMs + 500);
        EXPECT_TRUE(transfer("0001", first, "W").error);
        const Result next = transfer("0001", "7", "W");
        EXPECT_FALSE(next.error);
        EXPECT_EQ(next.value, 7u);
        EXPECT_EQ(inv.value("0001"), 7);
    }
    ui.verifyDone();
}

TEST_F(Transaction, LineIndicatorShowsBusyThenIdleOrFailed) {
    connectTo(Protocol::Maker);
    EXPECT_FALSE(transfer("0001", "", "R").error);
    EXPECT_EQ(images, std::vector<int>{2});
    EXPECT_TRUE(dlg->Timer1->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->LineImage() == 1; }, 5000));  // the idle timer fired
    EXPECT_EQ(images, (std::vector<int>{2, 1}));
    EXPECT_FALSE(dlg->Timer1->isActive());

    inv.injectFault(sim::Fault::Silence);
    EXPECT_TRUE(transfer("0001", "", "R").error);
    EXPECT_EQ(images, (std::vector<int>{2, 1, 2, 0}));
    QTest::qWait(400);  // no timer runs after a failure: the failure stays shown
    EXPECT_EQ(dlg->LineImage(), 0);

    EXPECT_FALSE(transfer("0001", "", "R").error);
    EXPECT_EQ(dlg->LineImage(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->LineImage() == 1; }, 5000));

    // No parameter, no port: failures as well, and nothing crashes.
    for (int index : {-1, LastIndex + 1, 100000}) {
        bool error = false;
        EXPECT_EQ(dlg->TransferParameter(index, "", error, "R"), 0u) << index;
        EXPECT_TRUE(error) << index;
        EXPECT_EQ(dlg->LineImage(), 0);
    }
    dlg->ClosePort();
    EXPECT_TRUE(transfer("0001", "", "R").error);
    EXPECT_EQ(inv.log().size(), 3u);
    ui.verifyDone();
}

// A port whose behaviour the test scripts: what the program did, and when.
struct PortScript {
    QByteArray reply;        // handed out once the request is written
    bool stuck = false;      // the request never leaves
    std::vector<std::pair<QString, qint64>> calls;  // name, microseconds since start
    QElapsedTimer clock;
    bool deadlineForever = false;
};

class ScriptedPort : public qlink::SerialTransport {
public:
    explicit ScriptedPort(PortScript& s) : s_(s) {}
    bool open(const QString&, const qlink::LineSettings&) override { return open_ = true; }
    bool isOpen() const override { return open_; }
    void close() override { open_ = false; }
    QString errorString() const override { return {}; }
    bool purge() override {
        note("purge");
        pending_.clear();
        return true;
    }
    bool setRts(bool on) override {
        note(on ? "rts on" : "rts off");
        return false;  // as on a pseudo-terminal
    }
    bool write(const QByteArray& data) override {
        note("write " + qlink::HexBytes(data));
        written_ = data;
        return true;
    }
    bool waitWritten(const QDeadlineTimer& deadline) override {
        if (!s_.stuck) {
            // A MODBUS proof is echoed, as a device with the function does.
            const bool proof = written_.size() == 8 && quint8(written_.at(1)) == qlink::ModbusDiagnostics;
            pending_ = proof ? written_ : s_.reply;
            return true;
        }
        s_.deadlineForever = deadline.isForever();
        if (!deadline.isForever()) QThread::msleep(static_cast<unsigned long>(deadline.remainingTime()));
        return false;
    }
    qint64 bytesAvailable() const override { return pending_.size(); }
    bool waitForMore(const QDeadlineTimer& deadline) override {
        if (!deadline.isForever()) QThread::msleep(static_cast<unsigned long>(deadline.remainingTime()));
        return false;
    }
    QByteArray peek(qint64 n) override { return pending_.left(n); }
    QByteArray read(qint64 n) override {
        note("read");
        const QByteArray out = pending_.left(n);
        pending_.remove(0, out.size());
        return out;
    }

private:
    void note(const QString& what) { s_.calls.emplace_back(what, s_.clock.nsecsElapsed() / 1000); }
    PortScript& s_;
    QByteArray pending_;
    QByteArray written_;
    bool open_ = false;
};

class ScriptedLine : public StoreWithType {
protected:
    void SetUp() override {
        StoreWithType::SetUp();
        script.clock.start();
        old_ = qlink::setTransportFactory([this] { return std::make_unique<ScriptedPort>(script); });
    }
    void TearDown() override {
        StoreWithType::TearDown();
        qlink::setTransportFactory(old_);
    }
    void open(const QByteArray& comms) {
        createDialog(comms);
        ASSERT_EQ(dlg->OpenPort(), 0);
    }
    QStringList callNames() const {
        QStringList out;
        for (const auto& c : script.calls) out << c.first;
        return out;
    }
    qint64 at(const QString& call) const {
        for (const auto& c : script.calls)
            if (c.first == call) return c.second;
        return -1;
    }
    static QByteArray withCrc(QByteArray frame) {
        const quint16 crc = qlink::Crc16(frame, int(frame.size()));
        frame.append(char(crc & 0xFF));
        frame.append(char(crc >> 8));
        return frame;
    }

    PortScript script;

private:
    qlink::TransportFactory old_;
};

TEST_F(ScriptedLine, AStuckLineFailsTheTransactionInsteadOfHanging) {
    open("Delay=50\r\n");
    script.stuck = true;
    const Result r = transfer("0001", "", "R");
    EXPECT_TRUE(r.error);
    EXPECT_FALSE(script.deadlineForever);
    EXPECT_EQ(dlg->LineImage(), 0);
    EXPECT_EQ(callNames(), (QStringList{"purge", "rts on", "write 2F 52 00 01 82", "rts off"}));
}

TEST_F(ScriptedLine, ModbusKeepsTheQuietTimeAfterTheReplyBeforeLoweringRts) {
    // 1200 bps, even parity: 11 bits a character, so 3.5 characters last longer than
    // the 24 ms of the rate table.
    open("Prtocol=1\r\nBaudrate=0\r\n");
    EXPECT_EQ(QuietTimeMs, 24);
    EXPECT_GE(dlg->ModbusQuietUs(), 3.5 * 11 * 1e6 / 1200);
    script.reply = withCrc(QByteArray::fromHex("FB03020064"));
    // The new line's proof first; the read after it is the case.
    ASSERT_FALSE(transfer("0001", "", "R").error);
    script.calls.clear();
    const Result r = transfer("0001", "", "R");
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.value, 100u);
    const QString request = "write " + qlink::HexBytes(withCrc(QByteArray::fromHex("FB0300010001")));
    // Nothing is purged before a MODBUS request: what came is looked at, never dropped unseen.
    EXPECT_EQ(callNames(), (QStringList{"rts on", request, "read", "rts off"}));
    EXPECT_GE(at("rts off") - at("read"), dlg->ModbusQuietUs());

    // The quiet time at every rate: the table's value, never under 3.5 characters,
    // and never under 1.75 ms above 19200 baud.
    const int table[] = {24, 12, 6, 3, 2, 1};
    const double baud[] = {1200, 2400, 4800, 9600, 19200, 38400};
    for (int i = 0; i < 6; ++i) {
        dlg->CommSpeed->setCurrentIndex(i);
        QuietTimeMs = table[i];
        dlg->UpdateLinkConfig();
        const double gap = baud[i] > 19200 ? 1750.0 : 3.5 * 11 * 1e6 / baud[i];
        EXPECT_GE(dlg->ModbusQuietUs(), std::max(gap, table[i] * 1000.0)) << baud[i];
        EXPECT_LE(dlg->ModbusQuietUs(), std::max(gap, table[i] * 1000.0) + 5) << baud[i];
    }
}

}  // namespace
