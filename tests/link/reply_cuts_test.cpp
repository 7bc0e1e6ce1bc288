// One byte stream, one outcome: what a transaction makes of the bytes a device
// sends depends on what they are, never on how the line cut them into reads (a
// port may hand on a whole burst at once, or byte by byte). Each stream is sent
// whole, byte by byte and cut in two at every place, early and spread out, on a
// line of its own clock, by a device that answers the proof with its echo.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "link/session.h"
#include "support/virtual_line.h"
#include "support/virtual_session.h"

using namespace qlink;
using testing_ui::DeviceScript;
using testing_ui::VirtualLine;
using testing_ui::VirtualWorld;

namespace {

constexpr qint64 kUs = 1000;
constexpr qint64 kMs = 1'000'000;

QByteArray withCrc(QByteArray frame) {
    const quint16 crc = Crc16(frame, int(frame.size()));
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

QByteArray withSum(QByteArray frame) {
    frame.append(char(CheckSum8(frame, int(frame.size()) - 1)));
    return frame;
}

// What a person gets of the transaction: done or failed, the value, and (a
// read) whether it counts once its run is closed.
struct Verdict {
    bool ok = false;
    quint32 value = 0;
    bool counts = false;
    bool operator==(const Verdict&) const = default;
};

std::string text(const Verdict& v) {
    return std::string(v.ok ? "done " : "failed ") + std::to_string(v.value) + (v.counts ? ", counts" : ", does not count");
}

Verdict transactOver(Protocol protocol, QChar command, const QString& valueText, const std::vector<QByteArray>& chunks,
                     qint64 gapNs) {
    // A device that answers in order, 3 ms after each request: each proof with
    // its echo, the request under test (the first after the new line's proof)
    // with the stream, in the chunks given.
    DeviceScript d;
    d.protocol = protocol;
    d.address = 1;
    d.speeds = {{0, 3 * kMs}};
    d.values[QStringLiteral("0001")] = 3000;
    const int under = protocol == Protocol::Modbus ? 1 : 0;
    QByteArray stream;
    DeviceScript::Cuts cuts{{}, gapNs};
    for (const QByteArray& c : chunks) {
        stream += c;
        cuts.sizes.push_back(int(c.size()));
    }
    d.sends[under] = stream;
    d.cuts[under] = cuts;
    VirtualWorld world(d, 19200);
    world.setTracing(false);
    const TransportFactory before = setTransportFactory([&world] { return std::make_unique<VirtualLine>(world); });
    Verdict v;
    {
        LinkSession session;
        LinkConfig c;
        c.device = QStringLiteral("cuts");
        c.line = world.line();
        c.protocol = protocol;
        c.addressing = {true, false, 1};
        session.setConfig(c);
        EXPECT_TRUE(session.open());
        const TransferOutcome r = session.transfer({QStringLiteral("0001")}, false, valueText, command);
        session.closeRun();
        v = {r.ok, r.value, r.ok && session.fate(r.span) == SpanFate::Counted};
        EXPECT_GT(world.requests(), under) << "the request under test never went out";
        session.close();
    }
    setTransportFactory(before);
    return v;
}

// The stream whole, byte by byte, and cut in two at every place.
std::vector<std::pair<std::string, std::vector<QByteArray>>> cutsOf(const QByteArray& stream) {
    std::vector<std::pair<std::string, std::vector<QByteArray>>> cuts;
    cuts.push_back({"whole", {stream}});
    std::vector<QByteArray> bytes;
    for (char b : stream) bytes.push_back(QByteArray(1, b));
    cuts.push_back({"byte by byte", bytes});
    for (int at = 1; at < stream.size(); ++at)
        cuts.push_back({"cut after byte " + std::to_string(at), {stream.left(at), stream.mid(at)}});
    return cuts;
}

}  // namespace

TEST(ReplyCuts, AStreamGetsOneOutcomeHoweverTheLineCutsIt) {
    // MODBUS, inverter 1: a write of 0001 = 0x1234 and a read of 0001 (3000).
    const QByteArray writeEcho = QByteArray::fromHex("010600011234d57d");
    const QByteArray writeRefused = QByteArray::fromHex("0186030261");
    ASSERT_EQ(writeEcho, withCrc(QByteArray::fromHex("010600011234")));
    ASSERT_EQ(writeRefused, withCrc(QByteArray::fromHex("018603")));
    const QByteArray readReply = withCrc(QByteArray::fromHex("0103020bb8"));
    const QByteArray readRefused = withCrc(QByteArray::fromHex("018302"));
    // Maker protocol, inverter 1: the same read and write.
    const QByteArray makerRead = withSum(QByteArray::fromHex("2f015200010bb8"));
    const QByteArray makerEcho = withSum(QByteArray::fromHex("2f015700011234"));
    const QByteArray added(3, '\0');

    const Verdict written{true, 4660, true};
    const Verdict refused{false, 0, false};
    const Verdict readNotCounted{true, 3000, false};
    const Verdict readCounted{true, 3000, true};
    const struct {
        const char* what;
        Protocol protocol;
        QChar command;
        QByteArray stream;
        Verdict expected;
    } cases[] = {
        // The exception names no register: a copy of an earlier write's, with
        // this write's echo behind it, which answers the write.
        {"MODBUS write: exception, then the write's echo", Protocol::Modbus, 'W', writeRefused + writeEcho, written},
        // Bytes after the answer answer nothing asked now.
        {"MODBUS write: the echo, then an exception", Protocol::Modbus, 'W', writeEcho + writeRefused, written},
        {"MODBUS write: the echo with bytes added", Protocol::Modbus, 'W', writeEcho + added, written},
        {"MODBUS write: an exception with bytes added", Protocol::Modbus, 'W', writeRefused + added, refused},
        {"MODBUS write: an exception alone", Protocol::Modbus, 'W', writeRefused, refused},
        // A read's value is withdrawn by bytes the line did not learn to follow
        // a reply.
        {"MODBUS read: the answer alone", Protocol::Modbus, 'R', readReply, readCounted},
        {"MODBUS read: the answer with bytes added", Protocol::Modbus, 'R', readReply + added, readNotCounted},
        {"MODBUS read: the answer, then an exception", Protocol::Modbus, 'R', readReply + readRefused, readNotCounted},
        {"MODBUS read: an exception, then an answer", Protocol::Modbus, 'R', readRefused + readReply, refused},
        {"maker read: the answer with bytes added", Protocol::Maker, 'R', makerRead + added, readCounted},
        {"maker read: the answer twice", Protocol::Maker, 'R', makerRead + makerRead, readCounted},
        {"maker write: the echo with bytes added", Protocol::Maker, 'W', makerEcho + added, written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cuts that come together, and cuts a character time apart or more.
        for (const qint64 gapNs : {50 * kUs, 600 * kUs, 3 * kMs}) {
            for (const auto& [cut, chunks] : cutsOf(c.stream)) {
                const Verdict v = transactOver(c.protocol, c.command, "4660", chunks, gapNs);
                EXPECT_EQ(v, c.expected) << cut << ", " << gapNs / kUs << " us apart: " << text(v) << ", expected "
                                         << text(c.expected);
            }
        }
    }
}

namespace {

using testing_ui::HandOver;

// Each way a port hands bytes over: byte by byte, each burst whole, and cut at
// random places (a few seeds).
std::vector<HandOver> everyHandOver() {
    std::vector<HandOver> ways{{HandOver::Way::ByteByByte, 0}, {HandOver::Way::Whole, 0}};
    for (quint64 seed = 1; seed <= 8; ++seed) ways.push_back({HandOver::Way::RandomCuts, seed});
    return ways;
}

// The session on a virtual line whose port is handed bytes the given way.
class HandedLine : public testing_ui::SessionOnVirtualLine {
public:
    HandedLine(const DeviceScript& d, HandOver way)
        : SessionOnVirtualLine(d, 200, 19200, way, {}, {true, false, d.address}) {}

    TransferOutcome transfer(const QString& com, QChar command, const QString& value = {}) {
        const TransferOutcome r = session.transfer({com}, false, value, command);
        steps += world.takeTrace() + "  " + QString(command).toStdString() + " " + com.toStdString() + ": " +
                 (r.ok ? "done " + std::to_string(r.value) : std::string(r.timedOut ? "time-out" : "failed")) + "\n";
        return r;
    }

    std::string steps;
};

}  // namespace

// A device that answers the proof, its proofs lost or late until the line takes
// it as silent to them; the last one's echo comes in the wait of quiet before
// the next read. Whether the port hands that echo over whole or in pieces, the
// device answers the proof: the line is proved there, and the read gets its
// value, which counts.
TEST(ReplyCuts, ALateProofEchoInTheCommonWaysQuietProvesTheLineHoweverItIsHandedOver) {
    for (const HandOver& way : everyHandOver()) {
        SCOPED_TRACE(way.name());
        DeviceScript d;
        d.address = 1;
        d.speeds = {{0, 3 * kMs}};
        for (const char* com : {"0100", "0101", "0102", "0103"}) d.values[QString::fromLatin1(com)] = 3000;
        d.values[QStringLiteral("0103")] = 3103;
        using F = DeviceScript::Fault;
        d.mishaps[0] = {F::Drop, 0};          // the new line's proof: read the common way at once
        d.mishaps[1] = {F::Drop, 0};          // that read fails: a reply is due
        d.mishaps[2] = {F::Drop, 0};          // the proof before the next: lost
        d.mishaps[3] = {F::Late, 300 * kMs};  // and the next: answered after its time-out
        HandedLine line(d, way);
        for (const char* com : {"0100", "0101", "0102"}) EXPECT_FALSE(line.transfer(QString::fromLatin1(com), 'R').ok);
        const TransferOutcome r = line.transfer(QStringLiteral("0103"), 'R');
        const SpanFate fate = line.session.closeRun();
        line.steps += line.world.takeTrace();
        EXPECT_TRUE(r.ok && r.value == 3103) << line.steps;
        EXPECT_EQ(fate, SpanFate::Counted) << line.steps;
        EXPECT_EQ(line.session.fate(r.span), SpanFate::Counted) << line.steps;
    }
}

// A device read the common way answers the run's closing offer of the proof
// after its time-out, in the further wait of quiet: the value read the common
// way is withdrawn, the line is proved there, and the value read again counts.
TEST(ReplyCuts, AClosingOfferAnsweredInItsWaitOfQuietProvesTheLineHoweverItIsHandedOver) {
    for (const HandOver& way : everyHandOver()) {
        SCOPED_TRACE(way.name());
        DeviceScript d;
        d.address = 1;
        d.speeds = {{0, 3 * kMs}};
        d.values[QStringLiteral("0100")] = 3100;
        d.mishaps[0] = {DeviceScript::Fault::Drop, 0};          // read the common way at once
        d.mishaps[2] = {DeviceScript::Fault::Late, 300 * kMs};  // the closing offer, answered late
        HandedLine line(d, way);
        const TransferOutcome first = line.transfer(QStringLiteral("0100"), 'R');
        const SpanFate firstFate = line.session.closeRun();
        line.steps += line.world.takeTrace();
        EXPECT_TRUE(first.ok) << line.steps;
        EXPECT_EQ(firstFate, SpanFate::Withdrawn) << line.steps;
        const TransferOutcome again = line.transfer(QStringLiteral("0100"), 'R');
        const SpanFate fate = line.session.closeRun();
        line.steps += line.world.takeTrace();
        EXPECT_TRUE(again.ok && again.value == 3100) << line.steps;
        EXPECT_EQ(fate, SpanFate::Counted) << line.steps;
        // The offer, the proof after its late echo, and the closing proof of
        // the second run: no proof sent over and over.
        EXPECT_EQ(line.world.proofs(), 4) << line.steps;
    }
}

// A write read the common way whose echo came whole within the time-out, with
// another reply behind it: the echo names the register and the value, so the
// inverter took the write; it is done, sent once, however the port cut the
// bytes.
TEST(ReplyCuts, ACommonWayWriteWhoseEchoCameInTimeIsDoneWhateverFollowsIt) {
    const QByteArray echo = QByteArray::fromHex("010600011234d57d");
    const QByteArray otherReply = withCrc(QByteArray::fromHex("0103020bb8"));
    for (const HandOver& way : everyHandOver()) {
        SCOPED_TRACE(way.name());
        for (const bool together : {true, false}) {
            SCOPED_TRACE(together ? "the other reply in the same burst" : "the other reply after the echo");
            DeviceScript d;
            d.address = 1;
            d.proof = DeviceScript::Proof::Silent;
            d.speeds = {{0, 3 * kMs}};
            d.values[QStringLiteral("0001")] = 3000;
            // The new line's proof is met by silence: the write goes the common
            // way, and its echo comes with another reply behind it.
            d.sends[1] = echo + otherReply;
            if (!together) d.cuts[1] = {{int(echo.size())}, 30 * kMs};
            HandedLine line(d, way);
            const TransferOutcome w = line.transfer(QStringLiteral("0001"), 'W', QStringLiteral("4660"));
            line.session.closeRun();
            line.steps += line.world.takeTrace();
            EXPECT_TRUE(w.ok) << line.steps;
            EXPECT_EQ(w.value, 4660u) << line.steps;
            ASSERT_EQ(line.world.takes().size(), 1u) << "the write went out again\n" << line.steps;
            EXPECT_EQ(line.world.value(QStringLiteral("0001")), 4660) << line.steps;
        }
    }
}
