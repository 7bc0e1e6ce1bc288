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
