// What a person gets from the link on a scripted device (the virtual line, no
// real time passes): a write's verdict and the value stored for it, the rows a
// run keeps when its line goes before the closing proof, and a proof's echo come
// late while a device read the common way is waited on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "link/link_state.h"
#include "link/session.h"
#include "support/virtual_line.h"
#include "support/virtual_session.h"
#include "table/para_transfer.h"

using namespace qlink;
using testing_ui::DeviceScript;
using testing_ui::VirtualLine;
using testing_ui::VirtualWorld;

namespace {

constexpr qint64 kMs = 1'000'000;
using F = DeviceScript::Fault;

QString comNo(int i) { return QStringLiteral("01%1").arg(i, 2, 16, QLatin1Char('0')).toUpper(); }

DeviceScript device(DeviceScript::Proof proof, qint64 answerNs) {
    DeviceScript d;
    d.protocol = Protocol::Modbus;
    d.proof = proof;
    d.speeds = {{0, answerNs}};
    for (int i = 0; i < 4; ++i) d.values[comNo(i)] = quint16(3000 + 17 * i);
    return d;
}

// A MODBUS read's reply carrying `value`, as the device at the default address sends it.
QByteArray readReply(quint16 value) {
    QByteArray r;
    r.append(char(ModbusDefaultAddress));
    r.append(char(ModbusRead));
    r.append(char(2));
    r.append(char(value >> 8));
    r.append(char(value & 0xFF));
    const quint16 crc = Crc16(r, int(r.size()));
    r.append(char(crc & 0xFF));
    r.append(char(crc >> 8));
    return r;
}

QByteArray writeEcho(int row, quint16 value) {
    Request q;
    EXPECT_TRUE(BuildModbusFrame({comNo(row)}, value, 'W', Addressing{}, false, q));
    return q.bytes;
}

// The virtual line, unplugged when the test says so: every wait then ends with
// the line lost.
class UnpluggableLine : public VirtualLine {
public:
    UnpluggableLine(VirtualWorld& w, const bool& unplugged) : VirtualLine(w), unplugged_(unplugged) {}
    bool lost() const override { return unplugged_; }
    bool write(const QByteArray& data) override { return !unplugged_ && VirtualLine::write(data); }

private:
    const bool& unplugged_;
};

// The session on a virtual line with its device.
// (The plug comes first: the line holds on to it from the session's opening.)
struct Plug {
    bool unplugged = false;
};
class Line : public Plug, public testing_ui::SessionOnVirtualLine {
public:
    explicit Line(const DeviceScript& d, int timeoutMs = 200)
        : SessionOnVirtualLine(d, timeoutMs, 19200, testing_ui::HandOver::fromEnvironment(),
                               [this](VirtualWorld& w) { return std::make_unique<UnpluggableLine>(w, unplugged); }) {}

    TransferOutcome transfer(int row, char command, quint16 value = 0) {
        const TransferOutcome r =
            session.transfer({comNo(row)}, false, command == 'R' ? QString() : QString::number(value), command);
        steps << world.takeTrace() << "  " << command << " " << qPrintable(comNo(row)) << ": "
              << (r.ok ? "ok " + std::to_string(r.value) : std::string(r.timedOut ? "time-out" : "failed")) << "\n";
        return r;
    }

    // One run over rows 0..rows-1 as a selected import and a dialog's reads on
    // showing go (table::ReadRun::readAll): the values kept and the rows given up.
    // `afterRead` runs after each row's read.
    struct Run {
        std::map<int, quint32> kept;
        std::set<int> failed;
    };
    Run run(int rows, const std::function<void(int)>& afterRead = {}) {
        Run out;
        table::ReadRun run(table::RunLinkOf(session));
        std::vector<int> all;
        for (int i = 0; i < rows; ++i) all.push_back(i);
        const auto read = [&](int i) {
            const TransferOutcome r = transfer(i, 'R');
            out.kept.erase(i);
            if (r.ok) {
                out.kept[i] = r.value;
                ValueSpan = r.span;
                run.taken(i);
            } else {
                out.failed.insert(i);
            }
            if (afterRead) afterRead(i);
        };
        for (int i : run.readAll(all, read)) {
            out.kept.erase(i);
            out.failed.insert(i);
        }
        for (const auto& [i, v] : out.kept) out.failed.erase(i);
        steps << world.takeTrace() << "  run closed\n";
        return out;
    }

    // The writes the device carried out (or refused) into `row`.
    int writesInto(int row) const {
        int n = 0;
        for (const auto& t : world.takes()) n += t.comNo == comNo(row) ? 1 : 0;
        return n;
    }

    std::ostringstream steps;
};

}  // namespace

// A write is reported done only with its own echo, the value stored for it is
// the value sent, and it goes out once: a command may act again.
TEST(RunProof, AWriteIsDoneOnlyByItsOwnEchoAndGoesOutOnce) {
    const struct {
        const char* what;
        DeviceScript (*make)();
        // The transactions before the write of 7 into row 2, by command and row.
        std::vector<std::pair<char, int>> before;
    } cases[] = {
        {"the echo of the write of 5 sent again, 10 ms after it: it comes in the next write's wait",
         [] {
             DeviceScript d = device(DeviceScript::Proof::Echo, 20 * kMs);
             d.writeMishaps[0] = {F::Twice, 10 * kMs};
             return d;
         },
         {{'W', 2}}},
        {"read the common way (silent to the proof, a read lost): another reply behind the write's echo",
         [] {
             DeviceScript d = device(DeviceScript::Proof::Silent, 20 * kMs);
             // #0 the proof, #1 read row 0, #2 read row 1 (lost), #3 the write.
             d.mishaps[2] = {F::Drop, 0};
             d.sends[3] = writeEcho(2, 7) + readReply(3000);
             return d;
         },
         {{'R', 0}, {'R', 1}}},
        {"read the common way: another reply behind a spoiled echo of the write (not done, and not sent again)",
         [] {
             DeviceScript d = device(DeviceScript::Proof::Silent, 20 * kMs);
             d.mishaps[2] = {F::Drop, 0};
             QByteArray spoiled = writeEcho(2, 7);
             spoiled[spoiled.size() - 1] = char(spoiled.back() ^ 0x5A);
             d.sends[3] = spoiled + readReply(3000);
             return d;
         },
         {{'R', 0}, {'R', 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line(c.make());
        for (const auto& [command, row] : c.before) line.transfer(row, command, 5);
        const int writesBefore = line.writesInto(2);
        const TransferOutcome r = line.transfer(2, 'W', 7);
        // Whatever the verdict, the device saw the write once.
        EXPECT_EQ(line.writesInto(2) - writesBefore, 1) << line.steps.str();
        // Done: the value stored is the one sent, and the inverter took it.
        if (r.ok) {
            EXPECT_EQ(r.value, 7u) << line.steps.str();
            ASSERT_FALSE(line.world.takes().empty());
            EXPECT_EQ(line.world.takes().back().value, 7) << line.steps.str();
            EXPECT_TRUE(line.world.takes().back().taken) << line.steps.str();
        }
    }
}

// A selected import or a dialog's reads on showing whose line is unplugged after
// the last read, before the closing proof: the values of the open span never
// counted, and one of them is another row's (a copy of row 0100's reply taken for
// 0101). The rows are given up, none kept.
TEST(RunProof, ARunWhoseLineGoesBeforeItsClosingProofKeepsNoValueOfItsOpenSpan) {
    DeviceScript d = device(DeviceScript::Proof::Echo, 20 * kMs);
    // #0 the proof, #1 read 0100: its reply again 10 ms after it, in 0101's wait.
    d.mishaps[1] = {F::Twice, 10 * kMs};
    Line line(d);
    const Line::Run r = line.run(2, [&line](int row) { line.unplugged = row == 1; });
    EXPECT_TRUE(r.kept.empty()) << line.steps.str();
    EXPECT_EQ(r.failed, (std::set<int>{0, 1})) << line.steps.str();
}

// A device that answers the proof, its first proof lost: read the common way,
// then offered the proof at the run's end, whose echo comes 300 ms late, within
// the further time-out of quiet that offer waits. However the port hands the
// echo over (whole, as a common adapter does, or byte by byte), the values read
// the common way are read again, proved, and every row keeps its own value.
TEST(RunProof, AClosingProofsEchoComeLateInTheQuietAfterItIsTheDevicesAnswerHoweverItIsHandedOver) {
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "handed over whole" : "byte by byte");
        DeviceScript d = device(DeviceScript::Proof::Echo, 20 * kMs);
        // #0 the first proof, lost; #1..#3 the reads; #4 the run's closing proof.
        d.mishaps[0] = {F::Drop, 0};
        d.mishaps[4] = {F::Late, 300 * kMs};
        if (whole) d.cuts[4] = {{8}, 0};
        Line line(d);
        const Line::Run r = line.run(3);
        EXPECT_TRUE(r.failed.empty()) << line.steps.str();
        for (const auto& [row, v] : r.kept) EXPECT_EQ(v, line.world.value(comNo(row))) << row << "\n" << line.steps.str();
        EXPECT_EQ(r.kept.size(), 3u) << line.steps.str();
    }
}
