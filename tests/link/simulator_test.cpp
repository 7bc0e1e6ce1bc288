// The simulated inverter, driven over its pseudo-terminal the way the program
// drives a real port: frames from the link's builders, replies judged by its checks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <optional>

#include "inverter_sim.h"
#include "link/frames.h"

using namespace qlink;

using qlink::Addressing;
using qlink::ParamRef;
using qlink::Protocol;
using qlink::Request;

namespace {

const QString kFixture = QStringLiteral(QDT_FIXTURES "/sim");

sim::SimConfig fixtureConfig(const QString& type = "SX1", const QString& cpu = "100", const QString& cap = "2-A40") {
    sim::SimConfig c;
    c.workDir = kFixture;
    c.type = type;
    c.cpu = cpu;
    c.capacity = cap;
    return c;
}

// The program's side of the line.
class Line {
public:
    explicit Line(const QString& device) : port_(device) {
        // Settings before open; parity means nothing on a pseudo-terminal.
        port_.setBaudRate(QSerialPort::Baud9600);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::EvenParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(QSerialPort::NoFlowControl);
        ok_ = port_.open(QIODevice::ReadWrite);
        port_.setRequestToSend(true);  // fails on a pseudo-terminal; not an error
    }
    bool ok() const { return ok_; }

    void send(const QByteArray& bytes) {
        port_.clear();
        port_.write(bytes);
        port_.waitForBytesWritten(1000);
    }
    // Everything that arrives until `count` bytes are there (or a whole MODBUS
    // exception reply) or the time is up.
    QByteArray receive(int count, int timeoutMs = 2000) {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        auto exception = [&got] { return got.size() == 5 && (quint8(got[1]) & 0x80); };
        while (got.size() < count && !exception()) {
            got += port_.readAll();
            if (got.size() >= count || exception()) break;
            const qint64 left = timeoutMs - t.elapsed();
            if (left <= 0 || !port_.waitForReadyRead(int(left))) break;
        }
        got += port_.readAll();
        return got;
    }
    QByteArray exchange(const QByteArray& request, int count, int timeoutMs = 2000) {
        send(request);
        return receive(count, timeoutMs);
    }

private:
    QSerialPort port_;
    bool ok_ = false;
};

QByteArray withCrc(QByteArray frame) {
    const quint16 crc = qlink::Crc16(frame, int(frame.size()));
    return frame.append(char(crc & 0xFF)).append(char(crc >> 8));
}

// The code of a well-formed MODBUS exception reply to `function`; -1 for anything else.
int exceptionCode(const QByteArray& reply, quint8 function) {
    if (reply.size() != 5 || quint8(reply[1]) != (function | 0x80)) return -1;
    if (qlink::Crc16(reply, 3) != quint16(quint8(reply[3]) | (quint8(reply[4]) << 8))) return -1;
    return quint8(reply[2]);
}

Request maker(const char* com, char cmd, qint32 value = 0, bool wide = false, Addressing a = {}) {
    Request r;
    EXPECT_TRUE(qlink::BuildInverterFrame({com, wide}, value, QLatin1Char(cmd), a, r)) << com;
    return r;
}

Request modbus(const char* com, char cmd, qint32 value = 0, Addressing a = {}) {
    Request r;
    EXPECT_TRUE(qlink::BuildModbusFrame({com, false}, value, QLatin1Char(cmd), a, false, r)) << com;
    return r;
}

class SimLink : public ::testing::Test {
protected:
    void startWith(Protocol proto, const sim::SimConfig& cfg = fixtureConfig()) {
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(proto, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.deviceName().startsWith("/dev/")) << qPrintable(inv.deviceName());
        line = std::make_unique<Line>(inv.deviceName());
        ASSERT_TRUE(line->ok());
        proto_ = proto;
    }
    // One transaction as the program runs it; the reply's value, or nullopt on failure.
    // The simulator logs a request before it answers, so a request it does not
    // answer needs no waiting for a time-out.
    std::optional<quint32> transact(const Request& r, const ParamRef& p = {}, Addressing a = {}) {
        last.clear();
        if (!sendAndSeeHandled(r.bytes)) return std::nullopt;
        const QByteArray reply = line->receive(r.expectedReplyLength, 2000);
        last = reply;
        if (!qlink::CheckReply(proto_, r, reply)) return std::nullopt;
        bool error = false;
        const quint32 v = proto_ == Protocol::Maker ? qlink::ParseInverterReply(reply, p, a, error)
                                                   : qlink::ParseModbusReply(reply, error);
        if (error) return std::nullopt;
        return v;
    }
    // Sends and waits until the simulator has dealt with the request; true when it replied.
    bool sendAndSeeHandled(const QByteArray& bytes) {
        const int before = int(inv.log().size());
        line->send(bytes);
        if (!inv.waitForLog(before + 1, 2000)) return false;
        return inv.log().back().replied;
    }
    void openAccess() {
        const Request r = proto_ == Protocol::Maker ? maker("FB91", 'P', 531) : modbus("FB91", 'P', 531);
        ASSERT_EQ(transact(r), 531u);
        ASSERT_TRUE(inv.accessOpen());
    }

    sim::InverterSim inv;
    std::unique_ptr<Line> line;
    QByteArray last;
    Protocol proto_ = Protocol::Maker;
};

}  // namespace

TEST(SimLoad, ShipmentValuesAndCodes) {
    sim::InverterSim inv;
    QString error;
    ASSERT_TRUE(inv.load(fixtureConfig(), &error)) << qPrintable(error);
    struct Case {
        const char* com;
        qint64 value;
    } cases[] = {
        {"0000", 0},
        {"8009", 100},            // the capacity file over the type data
        {"0009", 100},            // a reference to it
        {"0010", 100},            // a reference to a reference
        {"0011", 6000},           // capacity value of a user parameter
        {"0012", -50},            // signed 16-bit
        {"0013", -70000},         // signed 32-bit (lower limit by a negated reference)
        {"0014", 4000000000LL},   // unsigned 32-bit from 2^31 up
        {"FC10", 7},
        {"FB07", 41}, {"FB05", 11}, {"FE08", 100}, {"FB91", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(inv.value(c.com), c.value) << c.com;
    EXPECT_FALSE(inv.has("FB58"));
    EXPECT_FALSE(inv.accessOpen());
    EXPECT_EQ(inv.typeCode(), 41);
    EXPECT_EQ(inv.capacityCode(), 11);
    EXPECT_EQ(inv.cpuCode(), 100);

    // The capacity file ends at its first empty line.
    EXPECT_EQ(inv.value("0000"), 0);

    // The older type reports 65 in FB05 and its capacity in FB58, and has no FB07.
    ASSERT_TRUE(inv.load(fixtureConfig("SX0", "090", "2-A75"), &error)) << qPrintable(error);
    EXPECT_EQ(inv.value("FB05"), 65);
    EXPECT_EQ(inv.value("FB58"), 3);
    EXPECT_EQ(inv.value("FE08"), 90);
    EXPECT_FALSE(inv.has("FB07"));

    // Names are found whatever their letter case in the catalogue and on disk.
    ASSERT_TRUE(inv.load(fixtureConfig("sx1", "100", "4-1a5"), &error)) << qPrintable(error);
    EXPECT_EQ(inv.value("8009"), 200);
    EXPECT_EQ(inv.value("FB05"), 43);
}

TEST(SimLoad, RefusesWhatItCannotServe) {
    struct Case {
        const char* what;
        sim::SimConfig cfg;
    } cases[] = {
        {"type not in the catalogue", fixtureConfig("SX9")},
        {"capacity not in the catalogue", fixtureConfig("SX1", "100", "9-X99")},
        {"CPU version not in the catalogue", fixtureConfig("SX1", "999")},
        {"no type folder", fixtureConfig("SX2", "100", "2-A40")},
        {"capacity without a file", fixtureConfig("SX0", "090", "4-2A2")},
        {"a name leading out of the folder", fixtureConfig("../SX1")},
    };
    for (const Case& c : cases) {
        sim::InverterSim inv;
        QString error;
        EXPECT_FALSE(inv.load(c.cfg, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_FALSE(inv.start(Protocol::Maker, &error)) << c.what;
    }
    sim::SimConfig noFolder = fixtureConfig();
    noFolder.workDir = "/nonexistent";
    sim::InverterSim inv;
    EXPECT_FALSE(inv.load(noFolder, nullptr));
}

TEST(SimLoad, DemoDataWhenPresent) {
    const QString demo = QStringLiteral(QDT_DEMO_DATA);
    if (!QFileInfo::exists(demo + "/dat/Inverter.ini")) GTEST_SKIP() << "no demo data";
    sim::InverterSim inv;
    sim::SimConfig cfg;
    cfg.workDir = demo;
    cfg.type = "QV7";
    cfg.cpu = "100";
    cfg.capacity = "4-1A5";
    QString error;
    ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
    EXPECT_EQ(inv.value("FB07"), 71);
    EXPECT_EQ(inv.value("FB05"), 43);
    EXPECT_EQ(inv.value("FE08"), 100);
    EXPECT_TRUE(inv.has("0000"));
}

TEST_F(SimLink, MakerReadsAndWrites) {
    startWith(Protocol::Maker);
    EXPECT_EQ(transact(maker("0000", 'R')), 0u);
    EXPECT_EQ(transact(maker("0009", 'R')), 100u);

    // A negative value goes out in two's complement and comes back unsigned.
    EXPECT_EQ(transact(maker("0012", 'P', -5)), 65531u);
    EXPECT_EQ(inv.value("0012"), -5);
    EXPECT_FALSE(inv.lastWriteWasW("0012"));
    EXPECT_EQ(transact(maker("0012", 'W', 7)), 7u);
    EXPECT_TRUE(inv.lastWriteWasW("0012"));
    EXPECT_EQ(transact(maker("0012", 'R')), 7u);

    // 4-byte parameters carry all 32 bits.
    EXPECT_EQ(transact(maker("0014", 'R', 0, true), {"0014", true}), 4000000000u);
    qint32 bits = 0;
    ASSERT_TRUE(qlink::WireValueFromText("4294967295", true, bits));
    EXPECT_EQ(transact(maker("0014", 'W', bits, true), {"0014", true}), 4294967295u);
    EXPECT_EQ(inv.value("0014"), 4294967295LL);
    EXPECT_EQ(transact(maker("0013", 'R', 0, true), {"0013", true}), quint32(-70000));

    // Its own number and the broadcast number are answered, with the number byte repeated.
    const Addressing own{true, false, 1}, other{true, false, 2}, all{false, true, 0};
    EXPECT_EQ(transact(maker("0011", 'R', 0, true, own), {"0011", true}, own), 6000u);
    EXPECT_EQ(quint8(last[1]), 1);
    EXPECT_EQ(transact(maker("0012", 'P', 3, false, all), {"0012"}, all), 3u);
    EXPECT_EQ(quint8(last[1]), 0xFF);
    EXPECT_FALSE(sendAndSeeHandled(maker("0012", 'P', 9, false, other).bytes));
    EXPECT_FALSE(inv.log().back().forUs);
    EXPECT_EQ(inv.value("0012"), 3) << "a frame for another inverter changes nothing";

    // FC10 is read with the 15-byte reply.
    openAccess();
    const Request fc10 = maker("FC10", 'R');
    EXPECT_EQ(transact(fc10), 7u);
    EXPECT_EQ(last.size(), 15);

    // Unknown parameters get no reply on this protocol.
    EXPECT_FALSE(sendAndSeeHandled(maker("0777", 'R').bytes));
}

TEST_F(SimLink, ModbusReadsAndWrites) {
    startWith(Protocol::Modbus);
    EXPECT_EQ(transact(modbus("0009", 'R')), 100u);
    EXPECT_EQ(transact(modbus("0012", 'W', -5)), 65531u);
    EXPECT_EQ(inv.value("0012"), -5);
    EXPECT_EQ(transact(modbus("0012", 'R')), 65531u);
    EXPECT_TRUE(inv.lastWriteWasW("0012"));

    // A 32-bit parameter travels as 16 bits.
    EXPECT_EQ(transact(modbus("0011", 'R')), 6000u);
    EXPECT_EQ(transact(modbus("0011", 'W', 12000)), 12000u);
    EXPECT_EQ(inv.value("0011"), 12000);

    // Own address answers; a broadcast write is carried out without a reply.
    const Addressing own{true, false, 1}, other{true, false, 7}, all{false, true, 0};
    EXPECT_EQ(transact(modbus("0000", 'R', 0, own)), 0u);
    EXPECT_EQ(quint8(last[0]), 1);
    const Request bc = modbus("0012", 'W', 44, all);
    EXPECT_FALSE(bc.expectsReply);
    EXPECT_FALSE(sendAndSeeHandled(bc.bytes));
    EXPECT_EQ(inv.value("0012"), 44);
    EXPECT_FALSE(sendAndSeeHandled(modbus("0012", 'W', 45, other).bytes));
    EXPECT_EQ(inv.value("0012"), 44);

    // Exception replies: unknown register, other count, other function.
    struct Case {
        const char* what;
        QByteArray frame;
        int code;
    } cases[] = {
        {"unknown register", modbus("0777", 'R').bytes, 2},
        {"count 2", withCrc(QByteArray::fromHex("FB0300110002")), 3},
        {"function 04", withCrc(QByteArray::fromHex("FB0400110001")), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exceptionCode(line->exchange(c.frame, 5), quint8(c.frame[1])), c.code) << c.what;
}

TEST_F(SimLink, ModbusAnswersOtherFunctionsAndLengthsWithException01) {
    startWith(Protocol::Modbus);
    const Request read = modbus("0009", 'R');
    struct Case {
        const char* what;
        QByteArray frame;
    } cases[] = {
        {"function 04", withCrc(QByteArray::fromHex("FB0400090001"))},
        {"function 03, 6 bytes", withCrc(QByteArray::fromHex("FB030009"))},
        {"function 03, 9 bytes", withCrc(QByteArray::fromHex("FB030009000100"))},
        {"function 06, 10 bytes", withCrc(QByteArray::fromHex("FB0600120005AAAA"))},
        {"function 16 with its byte count", withCrc(QByteArray::fromHex("FB1000120001020005"))},
        {"4 bytes to its own address", withCrc(QByteArray::fromHex("0107"))},
        {"a function without a known layout", withCrc(QByteArray::fromHex("0141070809"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exceptionCode(line->exchange(c.frame, 5), quint8(c.frame[1])), 1);
        ASSERT_TRUE(inv.waitForLog(1, 1000));
        EXPECT_EQ(inv.log().back().bytes, c.frame) << "taken at its whole length";
        EXPECT_EQ(transact(read), 100u) << "nothing left over";
        inv.clearLog();
    }
    EXPECT_EQ(inv.value("0012"), -50) << "no write of another form is carried out";

    // A wrong frame followed at once by a good one: each gets its answer.
    for (const char* hex : {"FB030009", "FB03000900010000"}) {
        const QByteArray wrong = withCrc(QByteArray::fromHex(hex));
        line->send(wrong + read.bytes);
        QByteArray reply = line->receive(5);  // stops at a whole exception reply
        reply += line->receive(5 + read.expectedReplyLength - int(reply.size()));
        EXPECT_EQ(exceptionCode(reply.left(5), 0x03), 1) << hex;
        EXPECT_TRUE(qlink::CheckReply(Protocol::Modbus, read, reply.mid(5))) << hex;
    }

    // Silence for a broadcast, another inverter and a bad CRC; the link goes on.
    QByteArray badCrc = withCrc(QByteArray::fromHex("FB0400090001"));
    badCrc[7] = char(badCrc[7] ^ 0x01);
    for (const QByteArray& frame : {withCrc(QByteArray::fromHex("000400090001")),
                                    withCrc(QByteArray::fromHex("070400090001")), badCrc})
        EXPECT_TRUE(line->exchange(frame, 5, 150).isEmpty()) << qPrintable(qlink::HexBytes(frame));
    EXPECT_EQ(transact(read), 100u);
}

TEST_F(SimLink, ModbusFrameIsTakenAtItsFunctionsLength) {
    startWith(Protocol::Modbus);
    // A write whose value is the CRC of its first four bytes: its first six bytes
    // make a whole frame of their own.
    const quint16 crc = qlink::Crc16(QByteArray::fromHex("FB060014"), 4);
    const qint32 word = qint32((crc & 0xFF) << 8 | (crc >> 8));
    const Request w = modbus("0014", 'W', word);
    ASSERT_EQ(qlink::Crc16(w.bytes, 4), quint16(quint8(w.bytes[4]) | (quint8(w.bytes[5]) << 8)));
    EXPECT_EQ(transact(w), quint32(word));
    EXPECT_EQ(inv.value("0014"), word);
    EXPECT_EQ(inv.log().size(), 1u);

    // Those six bytes alone end when the line goes quiet: too short for function 06.
    EXPECT_EQ(exceptionCode(line->exchange(w.bytes.left(6), 5), 0x06), 1);
    EXPECT_EQ(inv.value("0014"), word);
}

namespace {

// A type whose limits take every form: figures, another parameter's value, minus it.
class SimLimits : public SimLink {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QDir root(dir.path());
        ASSERT_TRUE(root.mkpath("dat/LT1(100)"));
        const struct {
            const char* path;
            const char* text;
        } files[] = {
            {"dat/Inverter.ini", "[Type]\r\nLT1=61\r\n\r\n[LT1]\r\n2-A40=11\r\n\r\n[LT1 CPU Ver]\r\n100=100\r\n"},
            {"dat/LT1(100)/LT1(Eng).inv",
             "0001,0,10,\"Plain\",\"PL\",,2,0,0,500,0,5,#,1,-,0\r\n"
             "0002,0,0,\"Signed\",\"SG\",,2,1,0,100,0,-100,#,1,-,0\r\n"
             "0003,0,3000,\"Top\",\"TP\",,2,0,0,40000,0,1000,#,1,-,0\r\n"
             "0004,0,100,\"Between\",\"BT\",,2,0,1,0003,1,0001,#,1,-,0\r\n"
             "0005,0,0,\"Mirrored\",\"MR\",,4,1,1,0003,-1,0003,#,1,-,0\r\n"
             "0006,0,0,\"Full\",\"FL\",,2,0,0,65535,0,0,#,1,-,0\r\n"
             "0007,0,0,\"Dangling\",\"DG\",,2,0,1,0999,0,0,#,1,-,0\r\n"},
            {"dat/LT1(100)/LT12-A40.cap", "0001,\"PL\",10\r\n"},
        };
        for (const auto& f : files) {
            QFile out(root.filePath(f.path));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << f.path;
            out.write(f.text);
        }
        cfg = fixtureConfig("LT1", "100", "2-A40");
        cfg.workDir = dir.path();
    }

    QTemporaryDir dir;
    sim::SimConfig cfg;
};

}  // namespace

TEST_F(SimLimits, WritesOutsideTheLimitsAreRefusedAndTheValueKept) {
    struct Case {
        const char* com;
        qint32 value;
        bool taken;
    } cases[] = {
        {"0001", 5, true}, {"0001", 500, true}, {"0001", 4, false}, {"0001", 501, false}, {"0001", 0, false},
        // Signed: a negative low limit; the register read as -32768..32767.
        {"0002", -100, true}, {"0002", 100, true}, {"0002", -5, true}, {"0002", -101, false}, {"0002", 101, false},
        // Unsigned up to 65535.
        {"0006", 65535, true}, {"0006", 40000, true},
        // Another parameter's value: 0003 (3000) above, 0001 below.
        {"0004", 3000, true}, {"0004", 3001, false}, {"0001", 20, true}, {"0004", 20, true}, {"0004", 19, false},
        // Minus 0003's value below, on a 4-byte parameter.
        {"0005", -3000, true}, {"0005", 3000, true}, {"0005", -3001, false}, {"0005", 3001, false},
        // The limit follows the live value.
        {"0003", 5000, true}, {"0004", 5000, true}, {"0005", -5000, true}, {"0005", -5001, false},
        // A limit naming no parameter does not limit.
        {"0007", 65000, true},
    };
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(proto == Protocol::Maker ? "maker" : "modbus");
        inv.stop();
        startWith(proto, cfg);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.com) + " = " + std::to_string(c.value));
            const bool wide = proto == Protocol::Maker && QString(c.com) == "0005";
            const qint64 before = inv.value(c.com);
            const Request r = proto == Protocol::Maker ? maker(c.com, 'W', c.value, wide) : modbus(c.com, 'W', c.value);
            const std::optional<quint32> echo = transact(r, {c.com, wide});
            const qint64 now = c.taken ? c.value : before;
            EXPECT_EQ(inv.value(c.com), now);
            EXPECT_EQ(inv.log().back().refused, !c.taken);
            if (c.taken) {
                EXPECT_EQ(echo, quint32(c.value) & (wide ? 0xFFFFFFFFu : 0xFFFFu));
            } else if (proto == Protocol::Maker) {
                // No refusal on this protocol: the echo carries the value kept.
                EXPECT_EQ(echo, quint32(now) & (wide ? 0xFFFFFFFFu : 0xFFFFu));
            } else {
                EXPECT_EQ(exceptionCode(last, 0x06), 3) << "illegal data value";
            }
        }
    }

    // A refused write leaves which command wrote last as it was.
    inv.setProtocol(Protocol::Maker);
    proto_ = Protocol::Maker;
    EXPECT_EQ(transact(maker("0001", 'P', 30)), 30u);
    EXPECT_EQ(transact(maker("0001", 'W', 600)), 30u);
    EXPECT_FALSE(inv.lastWriteWasW("0001"));

    // A broadcast write outside the limits is neither carried out nor answered.
    inv.setProtocol(Protocol::Modbus);
    proto_ = Protocol::Modbus;
    EXPECT_FALSE(sendAndSeeHandled(modbus("0001", 'W', 600, {false, true, 0}).bytes));
    EXPECT_TRUE(inv.log().back().refused);
    EXPECT_EQ(inv.value("0001"), 30);
}

TEST_F(SimLink, LenientModeKeepsTheOldAnswers) {
    inv.setLenient(true);
    startWith(Protocol::Modbus);
    // Any write is taken.
    EXPECT_EQ(transact(modbus("0009", 'W', 0)), 0u);
    EXPECT_EQ(transact(modbus("0012", 'W', -101)), quint32(quint16(-101)));
    EXPECT_EQ(inv.value("0012"), -101);
    // Only 8-byte frames count: another length is noise; another function still gets 01.
    for (const char* hex : {"FB030009", "FB030009000100"})
        EXPECT_TRUE(line->exchange(withCrc(QByteArray::fromHex(hex)), 5, 150).isEmpty()) << hex;
    EXPECT_EQ(exceptionCode(line->exchange(withCrc(QByteArray::fromHex("FB0400090001")), 5), 0x04), 1);
    EXPECT_EQ(transact(modbus("0009", 'R')), 0u);

    inv.setProtocol(Protocol::Maker);
    proto_ = Protocol::Maker;
    EXPECT_EQ(transact(maker("0009", 'W', 40000)), 40000u);

    // It lasts over a new start until switched off.
    inv.stop();
    startWith(Protocol::Maker);
    EXPECT_TRUE(inv.lenient());
    EXPECT_EQ(transact(maker("0009", 'W', 36001)), 36001u);
    inv.setLenient(false);
    EXPECT_EQ(transact(maker("0009", 'W', 36002)), 36001u);
    EXPECT_EQ(transact(maker("0009", 'W', 36000)), 36000u);
}

TEST_F(SimLink, HiddenParametersNeedTheAccessCode) {
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(proto == Protocol::Maker ? "maker" : "modbus");
        inv.stop();
        startWith(proto);
        auto read = [&](const char* com) { return transact(proto == Protocol::Maker ? maker(com, 'R') : modbus(com, 'R')); };
        auto preset = [&](const char* com, qint32 v) {
            return transact(proto == Protocol::Maker ? maker(com, 'P', v) : modbus(com, 'P', v));
        };

        EXPECT_EQ(read("FB07"), std::nullopt);
        EXPECT_EQ(preset("8009", 1), std::nullopt) << "locked for writes as well";
        if (proto == Protocol::Modbus) {
            ASSERT_EQ(last.size(), 5);
            EXPECT_EQ(quint8(last[2]), 2) << "illegal data address";
        }
        EXPECT_EQ(preset("FB91", 530), 530u) << "FB91 itself is always reachable";
        EXPECT_EQ(read("FB07"), std::nullopt);

        EXPECT_EQ(preset("FB91", 531), 531u);
        EXPECT_EQ(read("FB07"), 41u);
        EXPECT_EQ(read("FB05"), 11u);
        EXPECT_EQ(read("FE08"), 100u);
        EXPECT_EQ(read("0000"), 0u);

        EXPECT_EQ(preset("FB91", 0), 0u);
        EXPECT_EQ(read("FE08"), std::nullopt);
        EXPECT_EQ(read("0000"), 0u) << "user parameters stay open";
    }

    // The code is a setting.
    inv.stop();
    sim::SimConfig cfg = fixtureConfig();
    cfg.accessCode = 123;
    startWith(Protocol::Maker, cfg);
    EXPECT_EQ(transact(maker("FB91", 'P', 531)), 531u);
    EXPECT_EQ(transact(maker("FB07", 'R')), std::nullopt);
    EXPECT_EQ(transact(maker("FB91", 'P', 123)), 123u);
    EXPECT_EQ(transact(maker("FB07", 'R')), 41u);
}

TEST_F(SimLink, OlderTypeAnswersThroughFb05AndFb58) {
    startWith(Protocol::Maker, fixtureConfig("SX0", "090", "2-A75"));
    openAccess();
    EXPECT_EQ(transact(maker("FB07", 'R')), std::nullopt);
    EXPECT_EQ(transact(maker("FB05", 'R')), 65u);
    EXPECT_EQ(transact(maker("FB58", 'R')), 3u);
    inv.injectFault(sim::Fault::OtherCapacity, 1, 21);
    EXPECT_EQ(transact(maker("FB05", 'R')), 65u) << "FB05 is not the capacity here";
    EXPECT_EQ(transact(maker("FB58", 'R')), 21u);
}

TEST_F(SimLink, InjectedFaults) {
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(proto == Protocol::Maker ? "maker" : "modbus");
        inv.stop();
        startWith(proto);
        openAccess();
        const Request r0000 = proto == Protocol::Maker ? maker("0009", 'R') : modbus("0009", 'R');
        const int n = r0000.expectedReplyLength;
        ASSERT_EQ(transact(r0000), 100u);

        struct Case {
            const char* what;
            sim::Fault fault;
            int param;
            int receivedLength;  // bytes that arrive
            bool good;           // the reply passes the program's check
        } cases[] = {
            {"bad check", sim::Fault::BadCheck, -1, n, false},
            {"short reply", sim::Fault::ShortReply, -1, n - 1, false},
            {"two bytes short", sim::Fault::ShortReply, 2, n - 2, false},
            {"long reply", sim::Fault::LongReply, -1, n + 2, true},
            {"garbage first", sim::Fault::Garbage, -1, n + 3, false},
            {"one garbage byte", sim::Fault::Garbage, 1, n + 1, false},
            {"delayed", sim::Fault::Delay, 150, n, true},
        };
        for (const Case& c : cases) {
            inv.injectFault(c.fault, 1, c.param);
            const QByteArray reply = line->exchange(r0000.bytes, c.receivedLength, 2000);
            EXPECT_EQ(reply.size(), c.receivedLength) << c.what;
            EXPECT_TRUE(line->receive(1, 30).isEmpty()) << c.what << ": nothing more";
            EXPECT_EQ(qlink::CheckReply(proto, r0000, reply), c.good) << c.what;
            EXPECT_EQ(transact(r0000), 100u) << c.what << ": one request only";
        }

        // Exception replies are a MODBUS matter; the maker protocol ignores the fault.
        inv.injectFault(sim::Fault::Exception, 1, 6);
        if (proto == Protocol::Modbus) {
            const QByteArray reply = line->exchange(r0000.bytes, 5);
            ASSERT_EQ(reply.size(), 5);
            EXPECT_EQ(quint8(reply[1]), 0x83);
            EXPECT_EQ(quint8(reply[2]), 6);
            EXPECT_FALSE(qlink::CheckReply(proto, r0000, reply));
        }
        EXPECT_EQ(transact(r0000), 100u);
        inv.clearFaults();

        // Silence: the request is lost, for the next N requests or until cleared.
        inv.injectFault(sim::Fault::Silence, 2);
        const Request write = proto == Protocol::Maker ? maker("0012", 'W', 9) : modbus("0012", 'W', 9);
        EXPECT_FALSE(sendAndSeeHandled(write.bytes));
        EXPECT_EQ(inv.value("0012"), -50) << "a lost write is not carried out";
        EXPECT_FALSE(sendAndSeeHandled(r0000.bytes));
        EXPECT_EQ(transact(r0000), 100u);
        inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(sendAndSeeHandled(r0000.bytes)) << i;
        inv.clearFaults();
        EXPECT_EQ(transact(r0000), 100u);

        // Another type or capacity, only on the reads of the code parameters.
        const Request fb07 = proto == Protocol::Maker ? maker("FB07", 'R') : modbus("FB07", 'R');
        const Request fb05 = proto == Protocol::Maker ? maker("FB05", 'R') : modbus("FB05", 'R');
        inv.injectFault(sim::Fault::OtherType);
        inv.injectFault(sim::Fault::OtherCapacity, 1, 77);
        EXPECT_EQ(transact(r0000), 100u);
        EXPECT_EQ(transact(fb07), 52u) << "the catalogue's next type";
        EXPECT_EQ(transact(fb05), 77u);
        EXPECT_EQ(transact(fb07), 41u);
        EXPECT_EQ(transact(fb05), 11u);
        inv.injectFault(sim::Fault::OtherCapacity);
        EXPECT_EQ(transact(fb05), 43u) << "the type's other capacity";
    }
}

TEST_F(SimLink, FindsFramesAmongNoise) {
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(proto == Protocol::Maker ? "maker" : "modbus");
        inv.stop();
        startWith(proto);
        const Request good = proto == Protocol::Maker ? maker("0009", 'R') : modbus("0009", 'R');
        // The start-up dialog's repeat probe without its first byte, garbage, a
        // frame with a bad check value, then the real request, all in one burst.
        QByteArray burst = good.bytes.mid(1) + QByteArray::fromHex("00FF2F2F");
        QByteArray broken = good.bytes;
        broken[broken.size() - 1] = char(broken.back() ^ 0x01);
        burst += broken + good.bytes;
        line->send(burst);
        const QByteArray reply = line->receive(good.expectedReplyLength);
        EXPECT_TRUE(qlink::CheckReply(proto, good, reply)) << qPrintable(qlink::HexBytes(reply));
        ASSERT_TRUE(inv.waitForLog(1, 1000));
        EXPECT_EQ(inv.log().size(), 1u);

        // A partial frame does not swallow the next request.
        inv.clearLog();
        line->send(good.bytes.left(3));
        line->receive(1, 150);  // nothing comes; the partial frame goes stale
        EXPECT_EQ(transact(good), 100u);
        EXPECT_EQ(inv.log().size(), 1u);
    }
}

TEST_F(SimLink, LogRecordsEveryRequest) {
    startWith(Protocol::Maker);
    const Addressing own{true, false, 1};
    const Request w = maker("0011", 'W', 7000, true, own);
    ASSERT_EQ(transact(w, {"0011", true}, own), 7000u);
    ASSERT_EQ(transact(maker("0777", 'R')), std::nullopt);
    const auto log = inv.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].bytes, w.bytes);
    EXPECT_EQ(log[0].command, QLatin1Char('W'));
    EXPECT_EQ(log[0].comNo, "0011");
    EXPECT_EQ(log[0].value, 7000u);
    EXPECT_TRUE(log[0].wide);
    EXPECT_EQ(log[0].station, 1);
    EXPECT_TRUE(log[0].forUs);
    EXPECT_TRUE(log[0].replied);
    EXPECT_EQ(log[0].protocol, Protocol::Maker);
    EXPECT_EQ(log[1].comNo, "0777");
    EXPECT_EQ(log[1].station, -1);
    EXPECT_FALSE(log[1].replied);
    EXPECT_LE(log[0].timeMs, log[1].timeMs);
    inv.clearLog();
    EXPECT_TRUE(inv.log().empty());
}

TEST_F(SimLink, PacedRepliesArriveWhole) {
    startWith(Protocol::Modbus);
    // 1200 bps, 8E1: 11 bits a character, about 9 ms a byte, plus a reply delay.
    inv.setTiming(1200, 8, 1, 1, 20);
    const Request r = modbus("0009", 'R');
    EXPECT_EQ(transact(r), 100u);
    EXPECT_EQ(transact(modbus("0012", 'W', 1)), 1u);
    inv.setTiming(0);
    EXPECT_EQ(transact(r), 100u);
}

TEST_F(SimLink, ProtocolCanBeSwitchedAndTheSimulatorRestarted) {
    startWith(Protocol::Maker);
    EXPECT_EQ(transact(maker("0009", 'R')), 100u);
    inv.setProtocol(Protocol::Modbus);
    proto_ = Protocol::Modbus;
    EXPECT_EQ(transact(modbus("0009", 'R')), 100u);

    // The program closes and opens the port between link tests.
    line.reset();
    line = std::make_unique<Line>(inv.deviceName());
    ASSERT_TRUE(line->ok());
    EXPECT_EQ(transact(modbus("0009", 'R')), 100u);

    inv.stop();
    EXPECT_FALSE(inv.running());
    EXPECT_TRUE(inv.deviceName().isEmpty());
}

namespace {

// A client that takes the line as a serial library does (exclusive use, its own
// settings: local line, parity bits ignored, even parity asked for) and is killed
// before it can give them back. The process's id, or -1.
pid_t killableClient(const QString& device) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const QByteArray path = device.toLocal8Bit();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
        termios t{};
        if (fd < 0 || ::ioctl(fd, TIOCEXCL) != 0 || ::tcgetattr(fd, &t) != 0) ::_exit(1);
        ::cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD | PARENB;
        t.c_iflag |= IGNPAR;
        t.c_cc[VMIN] = 0;
        ::cfsetspeed(&t, B9600);
        if (::tcsetattr(fd, TCSANOW, &t) != 0) ::_exit(1);
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "1", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    const bool up = pid > 0 && ::poll(&p, 1, 5000) == 1 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    if (pid > 0 && !up) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// A client killed while it holds the line (the program killed instead of
// closed) leaves it to the next, which opens it and is answered.
TEST_F(SimLink, TheNextClientTakesTheLineAfterAKilledOne) {
    startWith(Protocol::Maker);
    line.reset();
    const pid_t first = killableClient(inv.deviceName());
    ASSERT_GT(first, 0);
    ASSERT_EQ(::kill(first, SIGKILL), 0);
    ASSERT_EQ(::waitpid(first, nullptr, 0), first);
    // The simulator learns of the end a moment later (once the line has been left
    // alone for 50 ms: each try to open it counts as a use).
    QElapsedTimer waited;
    waited.start();
    line = std::make_unique<Line>(inv.deviceName());
    while (!line->ok() && waited.elapsed() < 3000) {
        QThread::msleep(100);
        line = std::make_unique<Line>(inv.deviceName());
    }
    ASSERT_TRUE(line->ok());
    EXPECT_EQ(transact(maker("0009", 'R')), 100u);
}

// A link of a fixed name reaches the pseudo-terminal of every start; what else lies
// at that name is not touched.
TEST_F(SimLink, AStableLinkNamesThePseudoTerminal) {
    startWith(Protocol::Maker);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("sim-port");
    ASSERT_TRUE(QFile::link("/dev/null", path));  // left by an earlier run
    QString error;
    ASSERT_TRUE(sim::MakeDeviceLink(path, inv.deviceName(), &error)) << qPrintable(error);
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), inv.deviceName());
    line.reset();  // one opener at a time
    line = std::make_unique<Line>(path);
    ASSERT_TRUE(line->ok());
    EXPECT_EQ(transact(maker("0009", 'R')), 100u);
    line.reset();

    sim::RemoveDeviceLink(path, inv.deviceName());
    EXPECT_FALSE(QFileInfo(path).isSymLink());

    const QString plain = dir.filePath("notes");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    EXPECT_FALSE(sim::MakeDeviceLink(plain, inv.deviceName(), &error));
    EXPECT_FALSE(QFileInfo(plain).isSymLink());
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep");
}

}  // namespace
