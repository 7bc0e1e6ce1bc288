// A run's values count only between two signs that the line was in step: the
// sequences that once gave rows another register's value without a sign, on the
// virtual line (no real time passes). Each run reads its rows, reads again the
// rows whose values the line withdrew, and ends with its closing proof.
#include <gtest/gtest.h>

#include <map>
#include <random>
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

QString comNo(int i) { return QStringLiteral("01%1").arg(i, 2, 16, QLatin1Char('0')).toUpper(); }

// Rows 0100.. with values of their own (and two alike, as registers may be).
DeviceScript device(Protocol p, int rows, qint64 answerNs) {
    DeviceScript d;
    d.protocol = p;
    d.speeds = {{0, answerNs}};
    for (int i = 0; i < rows; ++i) d.values[comNo(i)] = quint16(3000 + 17 * i);
    d.values[comNo(3)] = d.values[comNo(2)];
    return d;
}

// The session on a virtual line with its device.
class Line : public testing_ui::SessionOnVirtualLine {
public:
    Line(const DeviceScript& d, int timeoutMs = 200, qint32 baud = 19200) : SessionOnVirtualLine(d, timeoutMs, baud) {}

    TransferOutcome read(const QString& com) {
        const TransferOutcome r = session.transfer({com}, false, {}, 'R');
        steps << world.takeTrace() << "  read " << qPrintable(com) << ": "
              << (r.ok ? std::to_string(r.value) : std::string(r.timedOut ? "time-out" : "failed"))
              << (r.proved ? " (proved)" : "") << "\n";
        return r;
    }

    // One run over `rows` as the program's runs go: every counted value, and the
    // rows that failed or were given up.
    struct Run {
        std::map<QString, quint32> counted;
        std::set<QString> failed;
    };
    Run run(const QStringList& rows) {
        Run out;
        std::map<int, quint32> got;
        table::ReadRun run(table::RunLinkOf(session));
        const auto readRow = [&](int i) {
            const TransferOutcome r = read(rows[i]);
            got.erase(i);
            if (!r.ok) {
                out.failed.insert(rows[i]);
                return;
            }
            got[i] = r.value;
            ValueSpan = r.span;
            run.taken(i);
        };
        std::vector<int> all;
        for (int i = 0; i < rows.size(); ++i) all.push_back(i);
        const std::vector<int> givenUp = run.readAll(all, readRow);
        steps << world.takeTrace() << "  run closed\n";
        for (int i : givenUp) {
            got.erase(i);
            out.failed.insert(rows[i]);
        }
        for (const auto& [i, v] : got) {
            out.counted[rows[i]] = v;
            out.failed.erase(rows[i]);
        }
        return out;
    }

    // Every value counted is the device's own; `most` rows at most failed.
    void expectOwnValues(const Run& r, int rows, int mostFailed = 0) {
        for (const auto& [com, v] : r.counted) EXPECT_EQ(v, world.value(com)) << qPrintable(com) << "\n" << steps.str();
        EXPECT_LE(int(r.failed.size()), mostFailed) << steps.str();
        EXPECT_EQ(int(r.counted.size() + r.failed.size()), rows);
    }

    std::ostringstream steps;
};

QStringList rowsOf(int n) {
    QStringList rows;
    for (int i = 0; i < n; ++i) rows << comNo(i);
    return rows;
}

}  // namespace

// One reply in ten sent again 1-300 ms after it, before the next is answered:
// a repeat taken for the next read is found (bytes while no reply was due, or
// before the closing proof's reply), and the values since the last proof are
// read again. Three imports in a row, as a person makes them.
TEST(RunProof, ADeviceRepeatingOneReplyInTenGivesNoRowAnotherValue) {
    constexpr int kRows = 30;
    DeviceScript d = device(Protocol::Modbus, kRows, 4 * kMs);
    for (int n = 3; n < 2000; n += 10)
        d.mishaps[n] = {DeviceScript::Fault::Twice, (1 + (n * 37) % 300) * kMs};
    Line line(d);
    for (int import = 0; import < 3; ++import) {
        SCOPED_TRACE(import);
        const Line::Run r = line.run(rowsOf(kRows));
        // A repeat later than the time-out fails the read it holds up.
        line.expectOwnValues(r, kRows, kRows / 3);
    }
}

// Every reply sent again 30, 60 or 120 ms after it (past the short watch after
// a reply): the new line's first proof watches a whole time-out and learns it.
TEST(RunProof, ADeviceRepeatingEveryReplyAtAnyGapWithinTheTimeOutIsLearned) {
    constexpr int kRows = 12;
    for (int gapMs : {30, 60, 120}) {
        SCOPED_TRACE(gapMs);
        DeviceScript d = device(Protocol::Modbus, kRows, 3 * kMs);
        d.repeats = true;
        d.repeatGapNs = gapMs * kMs;
        Line line(d);
        for (int import = 0; import < 2; ++import) line.expectOwnValues(line.run(rowsOf(kRows)), kRows);
    }
}

// One repeat leaves the device a whole reply behind: each reply comes just after
// the next request, with no sign at all until the run's closing proof, whose
// reply comes after the last read's. The run reads those rows again.
TEST(RunProof, ADeviceLeftAWholeReplyBehindIsFoundByTheClosingProof) {
    constexpr int kRows = 20;
    DeviceScript d = device(Protocol::Modbus, kRows, 20 * kMs);
    // The new line's proof and the first reads go well; the repeat of request
    // 4's reply comes while request 5's reply is awaited.
    d.mishaps[4] = {DeviceScript::Fault::Twice, 10 * kMs};
    Line line(d);
    const Line::Run r = line.run(rowsOf(kRows));
    line.expectOwnValues(r, kRows);
    EXPECT_EQ(int(r.counted.size()), kRows);
}

// A failure at 19200 baud with the reply held back, the person tries 9600 in the
// communication setup, then 19200 again: a new line each time, whose first read
// is preceded by a proof. The held reply never answers the next read.
TEST(RunProof, AReopeningThroughOtherSettingsProvesBeforeTheFirstRead) {
    DeviceScript d = device(Protocol::Modbus, 8, 40 * kMs);
    // Request 3 (the read of 0102 below) is held until 1 ms after the next request.
    d.holds = {{3, 4, 1 * kMs}};
    Line line(d);
    ASSERT_TRUE(line.read(comNo(0)).ok);  // the proof and this read
    ASSERT_TRUE(line.read(comNo(1)).ok);
    EXPECT_FALSE(line.read(comNo(4)).ok);  // held
    LinkConfig these = line.session.config();
    LinkConfig other = these;
    other.line.baudRate = 9600;
    line.session.setConfig(other);
    ASSERT_TRUE(line.session.open());
    line.session.setConfig(these);
    ASSERT_TRUE(line.session.open());
    const TransferOutcome next = line.read(comNo(5));
    EXPECT_TRUE(next.proved);
    ASSERT_TRUE(next.ok) << line.steps.str();
    EXPECT_EQ(next.value, line.world.value(comNo(5))) << line.steps.str();
    EXPECT_EQ(line.session.closeRun(), SpanFate::Counted);
}

// A write's answer names what was written. Maker protocol: the echo of
// "W 0102=5" that comes after its time-out is not taken for "W 0102=7". MODBUS,
// on a line not in step: the late exception to one write does not answer the
// next one (a proof goes first), so the person is not told that a write the
// inverter took failed. Each side's answer is what the inverter holds.
TEST(RunProof, ALateAnswerToAWriteAnswersNoOtherWrite) {
    for (Protocol p : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(p == Protocol::Maker ? "maker" : "MODBUS");
        const bool modbus = p == Protocol::Modbus;
        DeviceScript d = device(p, 4, 2 * kMs);
        d.writeLimit = 100;
        // Request numbers: MODBUS 0 the new line's proof, 1 the read; maker 0 the read.
        const int first = modbus ? 2 : 1;
        // Answered 50 ms after its time-out: while the next write waits.
        d.mishaps[first] = {DeviceScript::Fault::Late, 250 * kMs};
        Line line(d);
        ASSERT_TRUE(line.read(comNo(2)).ok);
        // The first write (5 on the maker protocol; 900, refused, on MODBUS) is
        // answered after its time-out.
        const QString firstValue = modbus ? "900" : "5";
        const TransferOutcome late = line.session.transfer({comNo(2)}, false, firstValue, 'W');
        EXPECT_FALSE(late.ok);
        const TransferOutcome next = line.session.transfer({comNo(2)}, false, "7", 'W');
        EXPECT_TRUE(next.ok) << line.steps.str() << line.world.takeTrace();
        EXPECT_EQ(next.value, 7u);
        EXPECT_EQ(line.world.value(comNo(2)), 7u);
    }
}

// A run's values count only once its closing proof came: a value read after the
// last proof is open, and the close decides it.
TEST(RunProof, AValueIsOpenUntilTheRunsClosingProof) {
    Line line(device(Protocol::Modbus, 4, 2 * kMs));
    const TransferOutcome r = line.read(comNo(0));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(line.session.fate(r.span), SpanFate::Open);
    EXPECT_EQ(line.session.closeRun(), SpanFate::Counted);
    EXPECT_EQ(line.session.fate(r.span), SpanFate::Counted);
    // Bytes while no reply is due withdraw the open span.
    const TransferOutcome open = line.read(comNo(1));
    ASSERT_TRUE(open.ok);
    line.world.rx().append(QByteArray(3, '\x55'));
    EXPECT_EQ(line.session.closeRun(), SpanFate::Withdrawn);
    EXPECT_EQ(line.session.fate(open.span), SpanFate::Withdrawn);
    EXPECT_EQ(line.session.fate(r.span), SpanFate::Counted);
}

namespace {

// Answer times from request `from` on, `count` of them, each between half the
// time-out and one and a half (`timeoutMs`), in a spread that does not repeat
// often; then a 10 ms device again.
void aroundTheTimeOut(DeviceScript& d, int from, int count, int timeoutMs) {
    for (int n = 0; n < count; ++n)
        d.speeds.push_back({from + n, qint64(timeoutMs) * kMs * (50 + (n * 37 + from * 11) % 101) / 100});
    d.speeds.push_back({from + count, 10 * kMs});
}

// Runs imports until the device has had `requests` requests; every counted value
// is the device's own. Then one more import counts whole.
void importPast(Line& line, int requests, int rows) {
    for (int import = 0; import < 40 && line.world.requests() < requests; ++import)
        line.expectOwnValues(line.run(rowsOf(rows)), rows, rows);
    ASSERT_GE(line.world.requests(), requests) << line.steps.str();
    const Line::Run last = line.run(rowsOf(rows));
    line.expectOwnValues(last, rows);
}

}  // namespace

// The new line's first proof is lost: the device is read the common way, as one
// silent to the proof. The person reopens the line, and from then on its replies
// come around the time-out. The reopening starts the line afresh: the first
// value after it is proved, and no counted value is another row's (the common
// way would take each late reply for the next read's).
TEST(RunProof, ALostFirstProofThenAPersonsReopeningThenRepliesAroundTheTimeOutGiveNoRowAnotherValue) {
    constexpr int kRows = 8;
    for (int slowFrom : {9, 10, 11, 12, 14}) {
        SCOPED_TRACE(slowFrom);
        DeviceScript d = device(Protocol::Modbus, kRows, 10 * kMs);
        d.mishaps[0] = {DeviceScript::Fault::Drop, 0};
        aroundTheTimeOut(d, slowFrom, 80, 200);
        Line line(d);
        // Read the common way, then offered the closing proof, which it answers:
        // the values are read again, proved, and fail where the device is slow.
        line.expectOwnValues(line.run(rowsOf(kRows)), kRows, kRows);
        line.steps << "  person reopens\n";
        line.session.startAfresh();
        ASSERT_TRUE(line.session.open());
        // Reads until one gives a value: a proof went out before it.
        const int reopenedAt = line.world.requests();
        int reads = 0;
        TransferOutcome first;
        QString com;
        for (int i = 0; i < 3 * kRows && !first.ok; ++i) {
            ++reads;
            com = comNo(i % kRows);
            first = line.read(com);
        }
        ASSERT_TRUE(first.ok) << line.steps.str();
        EXPECT_GT(line.world.requests() - reopenedAt, reads) << "no proof before the first value\n"
                                                             << line.steps.str();
        if (line.session.closeRun() == SpanFate::Counted) {
            EXPECT_EQ(first.value, line.world.value(com)) << line.steps.str();
        }
        importPast(line, slowFrom + 80, kRows);
    }
}

// An inverter switched on a moment after the program began: its first requests
// (the new line's first proof among them) meet silence, then its replies come
// around the time-out. It answers the proof: it is offered it again, and no
// counted value is another row's.
TEST(RunProof, AnInverterSwitchedOnAfterTheFirstTriesGivesNoRowAnotherValue) {
    constexpr int kRows = 8;
    for (int off = 1; off <= 6; ++off) {
        SCOPED_TRACE(off);
        DeviceScript d = device(Protocol::Modbus, kRows, 10 * kMs);
        for (int n = 0; n < off; ++n) d.mishaps[n] = {DeviceScript::Fault::Drop, 0};
        aroundTheTimeOut(d, off, 80, 200);
        Line line(d);
        importPast(line, off + 80, kRows);
    }
}

// A device that answers the proof swapped, on the same port and settings, for
// one silent to it: after the person's reopening the new one is read (the line
// learned nothing of it yet), and every run counts whole.
TEST(RunProof, ADeviceSwappedForOneSilentToTheProofIsReadAfterAPersonsReopening) {
    constexpr int kRows = 8;
    DeviceScript first = device(Protocol::Modbus, kRows, 10 * kMs);
    Line line(first);
    line.expectOwnValues(line.run(rowsOf(kRows)), kRows);
    DeviceScript second = device(Protocol::Modbus, kRows, 15 * kMs);
    second.proof = DeviceScript::Proof::Silent;
    for (auto& [com, v] : second.values) v = quint16(v + 500);
    VirtualWorld swapped(second, line.world.line().baudRate);
    const TransportFactory before = setTransportFactory([&swapped] { return std::make_unique<VirtualLine>(swapped); });
    line.session.startAfresh();
    ASSERT_TRUE(line.session.open());
    for (int import = 0; import < 3; ++import) {
        SCOPED_TRACE(import);
        const Line::Run r = line.run(rowsOf(kRows));
        EXPECT_EQ(int(r.counted.size()), kRows) << line.steps.str();
        for (const auto& [com, v] : r.counted) EXPECT_EQ(v, swapped.value(com)) << qPrintable(com);
    }
    line.session.close();
    setTransportFactory(before);
}

// The last proof before the person's reopening answered late, after it, by the
// device that was there; from then on the device is silent to the proof (swapped,
// or set otherwise). That echo tells nothing of the device now: the line, started
// afresh, reads it the common way, and every run counts whole.
TEST(RunProof, AnEchoOfAProofFromBeforeTheReopeningTeachesNothingOfTheDeviceNow) {
    constexpr int kRows = 8;
    for (const qint64 lateMs : {250, 380, 600}) {
        SCOPED_TRACE(lateMs);
        DeviceScript d = device(Protocol::Modbus, kRows, 10 * kMs);
        d.mishaps[2] = {DeviceScript::Fault::Drop, 0};           // a read's reply lost: the next read proves
        d.mishaps[3] = {DeviceScript::Fault::Late, lateMs * kMs};  // that proof's echo comes after the time-out
        d.changesOfWays = {{4, DeviceScript::Proof::Silent}};
        Line line(d);
        EXPECT_TRUE(line.read(comNo(0)).ok) << line.steps.str();
        EXPECT_FALSE(line.read(comNo(1)).ok) << line.steps.str();
        EXPECT_FALSE(line.read(comNo(2)).ok) << line.steps.str();
        line.session.startAfresh();
        ASSERT_TRUE(line.session.open());
        for (int import = 0; import < 2; ++import) {
            SCOPED_TRACE(import);
            const Line::Run r = line.run(rowsOf(kRows));
            EXPECT_EQ(int(r.counted.size()), kRows) << line.steps.str();
            line.expectOwnValues(r, kRows);
        }
    }
}

// A device that refuses the proof, one refusal lost (the closing proof's, or a
// proof's after a lost read reply): the count of refusals owed ends with the
// run, so the next run's proofs are answered and its reads count whole.
TEST(RunProof, ALostRefusalDoesNotFailTheReadsOfTheNextRun) {
    constexpr int kRows = 8;
    const struct {
        const char* what;
        std::vector<int> lost;  // request numbers whose reply is lost
    } cases[] = {
        {"the closing proof's refusal", {9}},
        {"a read's reply, then the proof's refusal after it", {3, 4}},
        {"the refusals of two proofs in a row", {3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceScript d = device(Protocol::Modbus, kRows, 20 * kMs);
        d.proof = DeviceScript::Proof::Refuse;
        for (int n : c.lost) d.mishaps[n] = {DeviceScript::Fault::Drop, 0};
        Line line(d);
        line.expectOwnValues(line.run(rowsOf(kRows)), kRows, kRows);
        for (int import = 0; import < 2; ++import) {
            const Line::Run r = line.run(rowsOf(kRows));
            line.expectOwnValues(r, kRows);
        }
    }
}

// A refusing device whose closing proof is refused late: after that proof's
// wait and the next one's, yet within four time-outs. The run's end waits for
// the refusal owed, so the rows the failed closing proof withdrew are read
// again, proved, and none fails. Were the count ended after one time-out of
// quiet, the first proof of those rows would go out while the device still
// owed that refusal, meet silence, and fail its row.
TEST(RunProof, ALateRefusalOfTheClosingProofIsAwaitedAtTheRunsEnd) {
    constexpr int kRows = 6;
    for (const qint64 lateMs : {400, 550, 700}) {
        SCOPED_TRACE(testing::Message() << "refused " << lateMs << " ms late");
        DeviceScript d = device(Protocol::Modbus, kRows, 10 * kMs);
        d.proof = DeviceScript::Proof::Refuse;
        // Requests: 0 the new line's proof, 1-6 the reads, 7 the closing proof.
        d.mishaps[7] = {DeviceScript::Fault::Late, lateMs * kMs};
        Line line(d);
        for (int import = 0; import < 3; ++import) {
            SCOPED_TRACE(import);
            line.expectOwnValues(line.run(rowsOf(kRows)), kRows);
        }
    }
}

// A refusing device on a new line whose first refusal is late enough to come
// cut in two by the end of the proof's wait: its rest, come during the wait
// that follows, is counted with its head, so the device is known to refuse and
// the next proof's refusal proves the line. Only the read whose proof failed
// fails.
TEST(RunProof, AFirstRefusalCutInTwoByTheEndOfItsWaitCountsWhenItsRestComes) {
    constexpr int kRows = 8;
    for (qint64 lateUs = 126000; lateUs <= 132000; lateUs += 500) {
        SCOPED_TRACE(lateUs);
        DeviceScript d = device(Protocol::Modbus, kRows, 70 * kMs);
        d.proof = DeviceScript::Proof::Refuse;
        d.mishaps[0] = {DeviceScript::Fault::Late, lateUs * 1000};
        Line line(d);
        line.expectOwnValues(line.run(rowsOf(kRows)), kRows, 1);
        line.expectOwnValues(line.run(rowsOf(kRows)), kRows);
    }
}

// A device silent to the proof, one read's reply a little after the time-out:
// the common way's quiet runs from that failure, so the late reply falls in it
// and is dropped. Only the late row fails; the next read gets its own reply.
TEST(RunProof, AReplyJustAfterTheTimeOutFailsOnlyItsOwnRowOfADeviceSilentToTheProof) {
    constexpr int kRows = 8;
    for (qint64 lateUs = 181000; lateUs <= 199000; lateUs += 2000) {
        SCOPED_TRACE(lateUs);
        DeviceScript d = device(Protocol::Modbus, kRows, 20 * kMs);
        d.proof = DeviceScript::Proof::Silent;
        d.requestMishaps[5] = {DeviceScript::Fault::Late, lateUs * 1000};
        Line line(d);
        line.expectOwnValues(line.run(rowsOf(kRows)), kRows, 1);
    }
}

namespace {

// Another device on the line's port from the next opening on (another inverter
// number answered, or the device put in its place): the session's ports reach
// `world` while this lives.
class OnThePort {
public:
    explicit OnThePort(VirtualWorld& world)
        : before_(setTransportFactory([&world] { return std::make_unique<VirtualLine>(world); })) {}
    ~OnThePort() { setTransportFactory(before_); }
    OnThePort(const OnThePort&) = delete;
    OnThePort& operator=(const OnThePort&) = delete;

private:
    TransportFactory before_;
};

void expectEveryRowOf(const VirtualWorld& world, const Line::Run& r, int rows, const std::ostringstream& steps) {
    EXPECT_EQ(int(r.counted.size()), rows) << steps.str();
    for (const auto& [com, v] : r.counted) EXPECT_EQ(v, world.value(com)) << qPrintable(com) << "\n" << steps.str();
}

}  // namespace

// The communication setup's close box opens the port anew with the person's
// edits, without starting the line afresh as OK does. Another inverter number
// there names another device on the same port: the line learns it anew, as
// after the person's reopening, so a device silent to the proof after one that
// answers it (or the other way round) has every row of every import read.
TEST(RunProof, AnotherInverterNumberOnTheSamePortIsANewDevice) {
    constexpr int kRows = 8;
    const struct {
        const char* what;
        Addressing before, after;
        DeviceScript::Proof first, second;
    } cases[] = {
        {"number 5 set, silent to the proof", {}, {true, false, 5}, DeviceScript::Proof::Echo,
         DeviceScript::Proof::Silent},
        {"number 5 set, then 6", {true, false, 5}, {true, false, 6}, DeviceScript::Proof::Refuse,
         DeviceScript::Proof::Silent},
        {"from number 5 back to no number", {true, false, 5}, {}, DeviceScript::Proof::Echo,
         DeviceScript::Proof::Silent},
    };
    const auto addressOf = [](const Addressing& a) { return a.setNumber ? quint8(a.inverterNumber) : ModbusDefaultAddress; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceScript first = device(Protocol::Modbus, kRows, 10 * kMs);
        first.address = addressOf(c.before);
        first.proof = c.first;
        DeviceScript second = device(Protocol::Modbus, kRows, 15 * kMs);
        second.address = addressOf(c.after);
        second.proof = c.second;
        for (auto& [com, v] : second.values) v = quint16(v + 500);

        Line line(first);
        LinkConfig config = line.session.config();
        config.addressing = c.before;
        line.session.setConfig(config);
        ASSERT_TRUE(line.session.open());
        for (int import = 0; import < 2; ++import) expectEveryRowOf(line.world, line.run(rowsOf(kRows)), kRows, line.steps);

        VirtualWorld other(second, line.world.line().baudRate);
        const OnThePort swapped(other);
        config.addressing = c.after;
        line.session.setConfig(config);
        ASSERT_TRUE(line.session.open());
        for (int import = 0; import < 3; ++import) {
            SCOPED_TRACE(import);
            expectEveryRowOf(other, line.run(rowsOf(kRows)), kRows, line.steps);
        }
        line.session.close();
    }
}

// A refusing device whose first refusal on a new line is spoiled on its way:
// the one-row run fails, and the refusal it owes is lost, not late. The count
// ends with that run, so a minute later, every request answered in time, the
// next import's first proof is answered by its own refusal and every row is read.
TEST(RunProof, ARefusalSpoiledOnANewLineIsOwedNoLongerThanItsRun) {
    constexpr int kRows = 8;
    for (int spoiledByte = 0; spoiledByte < 5; ++spoiledByte) {
        SCOPED_TRACE(spoiledByte);
        DeviceScript d = device(Protocol::Modbus, kRows, 20 * kMs);
        d.proof = DeviceScript::Proof::Refuse;
        d.mishaps[0] = {DeviceScript::Fault::Damage, spoiledByte};
        Line line(d);
        const Line::Run first = line.run(rowsOf(1));
        EXPECT_TRUE(first.counted.empty()) << line.steps.str();
        line.world.advance(line.world.now() + 60'000 * kMs);
        for (int import = 0; import < 2; ++import) {
            SCOPED_TRACE(import);
            expectEveryRowOf(line.world, line.run(rowsOf(kRows)), kRows, line.steps);
        }
    }
}

// A device read the common way is offered the proof at every run's end, also at
// the end of a run that kept no value: swapped, without the person's reopening,
// for one that answers the proof and whose every read reply in a run is lost,
// it is found to answer the proof there, and read proved from then on.
TEST(RunProof, ARunThatKeptNoValueStillOffersTheProofToADeviceReadTheCommonWay) {
    constexpr int kRows = 8;
    DeviceScript silent = device(Protocol::Modbus, kRows, 10 * kMs);
    silent.proof = DeviceScript::Proof::Silent;
    Line line(silent);
    for (int import = 0; import < 2; ++import) expectEveryRowOf(line.world, line.run(rowsOf(kRows)), kRows, line.steps);

    DeviceScript answers = device(Protocol::Modbus, kRows, 10 * kMs);
    for (int n = 0; n < kRows; ++n) answers.requestMishaps[n] = {DeviceScript::Fault::Drop, 0};
    VirtualWorld other(answers, line.world.line().baudRate);
    {
        // The same port: the line is the one it was (swapped behind its back).
        const OnThePort swapped(other);
        ASSERT_TRUE(line.session.open());
        const Line::Run lost = line.run(rowsOf(kRows));
        EXPECT_TRUE(lost.counted.empty()) << line.steps.str();
        EXPECT_GE(other.proofs(), 1) << "the run's end offered no proof\n" << line.steps.str();

        const int before = other.requests();
        expectEveryRowOf(other, line.run(rowsOf(kRows)), kRows, line.steps);
        // Proved: each row read once, and the closing proof.
        EXPECT_LE(other.requests() - before, kRows + 2) << line.steps.str();
        line.session.close();
    }
}

// A device silent to the proof, each reply after the time-out for a while, in
// runs of two rows: taken as silent to the proof after two proofs met by
// silence, it meets the run's closing offer with silence too, and stays taken
// so. Once its replies come in time, the next run reads it the common way at
// once: the offer does not send it back to two proofs more at each run, which
// in runs this short would leave no read to go out at all.
TEST(RunProof, ADeviceMeetingTheRunsOfferWithSilenceIsReadTheCommonWayAtOnce) {
    constexpr int kRows = 2;
    for (int fastFrom = 4; fastFrom < 16; ++fastFrom) {
        SCOPED_TRACE(fastFrom);
        DeviceScript d = device(Protocol::Modbus, kRows, 150 * kMs);
        d.proof = DeviceScript::Proof::Silent;
        d.speeds.push_back({fastFrom, 10 * kMs});
        Line line(d, 100);
        for (int import = 0; import < 12 && line.world.requests() <= fastFrom; ++import) line.run(rowsOf(kRows));
        ASSERT_GT(line.world.requests(), fastFrom);
        // One run may still meet a reply of before; the next ones count whole.
        line.run(rowsOf(kRows));
        for (int import = 0; import < 3; ++import) {
            SCOPED_TRACE(import);
            expectEveryRowOf(line.world, line.run(rowsOf(kRows)), kRows, line.steps);
        }
    }
}

namespace {

// One reply in about thirty (of reads, not proofs) delayed in a pattern drawn
// from `seed`: by half a time-out to two, so some still come in time and most
// after the time-out, by more than a time-out or by less, as through a relay.
void lateNowAndThen(DeviceScript& d, quint32 seed, int requests, int timeoutMs) {
    std::mt19937 draw(seed);
    for (int n = 0; n < requests; ++n) {
        if (draw() % 100 >= 3) continue;
        const qint64 lateNs = qint64(timeoutMs) * kMs * (50 + qint64(draw() % 151)) / 100;
        d.requestMishaps[n] = {DeviceScript::Fault::Late, lateNs};
    }
}

}  // namespace

// A device read the common way (silent to the proof) with one reply in thirty
// late keeps its run as one that answers the proof does: a late reply costs its
// own row and the span it withdraws, not every value read before it, and the
// reads after it do not each wait out a time-out. Several imports in a row, as
// a person makes them: nine rows in ten kept in each; no value counts with
// another register's.
TEST(RunProof, ADeviceLateOneReplyInThirtyKeepsNineRowsInTenSilentToTheProofOrNot) {
    constexpr int kRows = 141;
    constexpr int kImports = 3;
    for (const auto proof : {DeviceScript::Proof::Silent, DeviceScript::Proof::Echo}) {
        for (quint32 seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(testing::Message() << (proof == DeviceScript::Proof::Silent ? "silent" : "echo")
                                            << " to the proof, seed " << seed);
            DeviceScript clean = device(Protocol::Modbus, kRows, 10 * kMs);
            clean.proof = proof;
            DeviceScript d = clean;
            lateNowAndThen(d, seed, 20 * kRows * kImports, 200);
            // A clean import of the same device (after its first), on the line's clock.
            Line cleanLine(clean);
            cleanLine.world.setTracing(false);
            cleanLine.run(rowsOf(kRows));
            const qint64 cleanFrom = cleanLine.world.now();
            cleanLine.run(rowsOf(kRows));
            const qint64 cleanNs = cleanLine.world.now() - cleanFrom;

            Line line(d);
            line.world.setTracing(false);
            for (int import = 0; import < kImports; ++import) {
                SCOPED_TRACE(import);
                const qint64 from = line.world.now();
                const Line::Run r = line.run(rowsOf(kRows));
                line.expectOwnValues(r, kRows, kRows);
                EXPECT_GE(10 * int(r.counted.size()), 9 * kRows) << r.counted.size() << " of " << kRows;
                // Late replies cost spans and their checks, not a time-out a read.
                EXPECT_LT(line.world.now() - from, 12 * cleanNs);
            }
        }
    }
}

// One reply of a device silent to the proof comes late, by half a time-out to
// nearly three: the read that waited for it fails at most, and no other. Past
// twice the time-out the late reply comes after the wait that follows the
// failure, into the next read, with that read's own reply behind it.
TEST(RunProof, ALateReplyOfADeviceSilentToTheProofCostsItsOwnRowAlone) {
    constexpr int kRows = 24;
    for (int lateMs = 100; lateMs <= 580; lateMs += 10) {
        SCOPED_TRACE(testing::Message() << "late by " << lateMs << " ms");
        DeviceScript d = device(Protocol::Modbus, kRows, 10 * kMs);
        d.proof = DeviceScript::Proof::Silent;
        d.requestMishaps[12] = {DeviceScript::Fault::Late, lateMs * kMs};
        Line line(d);
        for (int import = 0; import < 2; ++import) {
            SCOPED_TRACE(import);
            line.expectOwnValues(line.run(rowsOf(kRows)), kRows, import == 0 ? 1 : 0);
        }
    }
}

// A device silent to the proof falls behind by a reply later than the wait after
// a failure, and the reply after it later still: the first read after the
// failure takes the earlier row's reply. Requests: 0 the new line's proof, 1-4
// the reads of 0100-0103; the reply to 4 comes after the time-out of quiet
// that follows its failure, so the read of 0100 again (5) takes it. Whether
// the reply to 5 comes after that value's check, into the next read, or after
// that read's time-out, nothing shows it before the check has met silence and
// quiet: such a value counts only once a span read after it counts (or at the
// run's end), and a sign before that withdraws it.
TEST(RunProof, AValueTakenTheCommonWayWithALaterReplyBehindItCountsOnlyWithTheSpanReadAfterIt) {
    constexpr int kRows = 8;
    for (int first = 380; first <= 580; first += 40) {
        for (int second = 200; second <= 2000; second += 20) {
            SCOPED_TRACE(testing::Message() << "late by " << first << " and " << second << " ms");
            DeviceScript d = device(Protocol::Modbus, kRows, 10 * kMs);
            d.proof = DeviceScript::Proof::Silent;
            d.requestMishaps[4] = {DeviceScript::Fault::Late, first * kMs};
            d.requestMishaps[5] = {DeviceScript::Fault::Late, second * kMs};
            Line line(d);
            line.world.setTracing(false);
            for (int import = 0; import < 3; ++import) {
                SCOPED_TRACE(import);
                line.expectOwnValues(line.run(rowsOf(kRows)), kRows, kRows);
            }
        }
    }
}

// A device taken as silent to the proof (truly silent, or one whose first answer
// to it was lost) falls a reply behind, two replies a little past twice the
// time-out: the read again of the row the failure withdrew takes the failed
// row's reply, and its own reply comes just after the closing offer's wait, with
// the device's answer to the offer (where it gives one) behind it. The offer met
// by silence counts the values read the common way only after a further
// time-out of quiet, in which those come: the value is withdrawn, never counted
// with the other row's value, and the next run counts whole.
TEST(RunProof, AReplyJustAfterTheClosingOffersWaitWithdrawsTheValueReadTheCommonWay) {
    constexpr int kRows = 8;
    const struct {
        const char* what;
        DeviceScript::Proof proof;
    } devices[] = {
        {"silent to the proof", DeviceScript::Proof::Silent},
        {"refusing the proof, its first refusal lost", DeviceScript::Proof::Refuse},
        {"echoing the proof, its first echo lost", DeviceScript::Proof::Echo},
    };
    for (const auto& dev : devices) {
        for (qint64 lateMs = 400; lateMs <= 440; lateMs += 10) {
            SCOPED_TRACE(testing::Message() << dev.what << ", replies " << lateMs << " ms late");
            DeviceScript d = device(Protocol::Modbus, kRows, 10 * kMs);
            d.proof = dev.proof;
            // Requests: 0 the new line's proof (met by silence: the common way at
            // once), 1 and 2 the reads of 0100 and 0101, 3 0100 read again after
            // 2 failed, 4 the closing offer. The reply to 2 comes after the quiet
            // that follows its failure, so 3 takes it; the reply to 3 comes after
            // the offer's wait.
            d.mishaps[0] = {DeviceScript::Fault::Drop, 0};
            d.requestMishaps[2] = {DeviceScript::Fault::Late, lateMs * kMs};
            d.requestMishaps[3] = {DeviceScript::Fault::Late, lateMs * kMs};
            Line line(d);
            line.expectOwnValues(line.run(rowsOf(2)), 2, 2);
            EXPECT_GE(line.world.proofs(), 2) << line.steps.str();
            line.expectOwnValues(line.run(rowsOf(kRows)), kRows);
        }
    }
}

// A refusal names no proof: it proves the line only when it answers the last of
// the proofs sent, never while an earlier one still awaits its own. A device
// that echoed the proof refuses it from the second run's first proof on (set
// otherwise, or another put in its place), its first refusals late: the first
// proof's comes in the wait of the next, whose own comes later still. Taken for
// the second's, it would let a read go out with that refusal and the read's
// reply still owed, and the next row would take the earlier row's reply, which
// the run's closing proof, answered by the owed refusal, would count.
TEST(RunProof, ARefusalProvesTheLineOnlyWhenNoEarlierProofAwaitsOne) {
    constexpr int kRows = 8;
    for (const qint64 firstLateMs : {220, 300, 380})
        for (const qint64 secondLateMs : {420, 500, 580}) {
            SCOPED_TRACE(testing::Message() << "refusals " << firstLateMs << " and " << secondLateMs << " ms late");
            DeviceScript d = device(Protocol::Modbus, kRows, 10 * kMs);
            d.values[comNo(3)] = 4321;
            // Requests: 0-9 a clean import, echoes. Then 10, the read of 0100,
            // loses its reply; 11 and 12 are the proofs of the reads of 0101 and
            // 0102, refused late. Were 12 taken as proved by 11's refusal, 13
            // would be the read of 0102 (late past its time-out), 14 the proof of
            // 0103's read (taken as proved by 12's refusal), 15 that read, its
            // reply a little late, and 16 the closing proof.
            d.changesOfWays.push_back({11, DeviceScript::Proof::Refuse});
            d.requestMishaps[10] = {DeviceScript::Fault::Drop, 0};
            d.mishaps[11] = {DeviceScript::Fault::Late, firstLateMs * kMs};
            d.mishaps[12] = {DeviceScript::Fault::Late, secondLateMs * kMs};
            d.requestMishaps[13] = {DeviceScript::Fault::Late, 250 * kMs};
            d.requestMishaps[15] = {DeviceScript::Fault::Late, 40 * kMs};
            Line line(d);
            line.expectOwnValues(line.run(rowsOf(kRows)), kRows);
            line.expectOwnValues(line.run(rowsOf(4)), 4, 3);
            line.expectOwnValues(line.run(rowsOf(kRows)), kRows);
        }
}

// A device that sends each reply again a moment after it, set from request 11
// on to refuse the proof (another put in its place, or set otherwise), some of
// its replies late. Its refusals come twice, so how many of the proofs pending
// they answer is not known: none is taken as answered, and a proof fails until
// a catch-up has waited out the refusals owed. Were each copy taken for another
// proof's refusal, an earlier proof's refusal would pass for a later one's, a
// read would go out with the reply of the read before still owed and take it,
// and the refusal still owed, answering the next proof, would count that value.
TEST(RunProof, ARepeatingDevicesRefusalsSettleNoProofPending) {
    constexpr int kRows = 8;
    const struct {
        qint64 answerMs;
        qint64 repeatGapMs;
        std::map<int, qint64> lateMs;  // by request number
    } cases[] = {
        {22, 6, {{11, 714}, {14, 379}, {15, 176}, {17, 502}}},
        {14, 17, {{12, 519}, {14, 469}, {15, 310}, {17, 665}}},
        {17, 25, {{12, 632}, {15, 388}, {16, 290}, {18, 748}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "answers in " << c.answerMs << " ms, again " << c.repeatGapMs << " ms after");
        DeviceScript d = device(Protocol::Modbus, kRows, c.answerMs * kMs);
        d.values[comNo(3)] = 4321;
        d.repeats = true;
        d.repeatGapNs = c.repeatGapMs * kMs;
        DeviceScript::Ways refusing{11, DeviceScript::Proof::Refuse};
        refusing.repeats = true;
        refusing.repeatGapNs = d.repeatGapNs;
        d.changesOfWays.push_back(refusing);
        for (const auto& [n, late] : c.lateMs) d.mishaps[n] = {DeviceScript::Fault::Late, late * kMs};
        Line line(d);
        // Requests 0-9: a clean import, echoes.
        line.expectOwnValues(line.run(rowsOf(kRows)), kRows);
        line.expectOwnValues(line.run(rowsOf(kRows)), kRows, kRows);
        for (int import = 0; import < 2; ++import) line.expectOwnValues(line.run(rowsOf(kRows)), kRows);
    }
}

// A device not known to answer the proof goes the common way only after two
// proofs met by silence. A refusing device that sends each reply again 119 ms
// after it: the new line's first proof is lost (read the common way at once),
// then the next read's reply and the next proof's refusal come late. After one
// proof met by silence, the common way would take the late reply of the row
// before for the next row's, and the run would count it.
TEST(RunProof, ADeviceNotKnownToAnswerTheProofGoesTheCommonWayOnlyAfterTwoSilences) {
    DeviceScript d = device(Protocol::Modbus, 9, 2 * kMs);
    d.values[comNo(3)] = 4321;
    d.proof = DeviceScript::Proof::Refuse;
    d.repeats = true;
    d.repeatGapNs = 119 * kMs;
    // Requests: 0 the new line's proof, 1 the read of 0100, 2 the proof before
    // the read of 0101.
    d.mishaps[0] = {DeviceScript::Fault::Drop, 0};
    d.requestMishaps[1] = {DeviceScript::Fault::Late, 611 * kMs};
    d.mishaps[2] = {DeviceScript::Fault::Late, 683 * kMs};
    Line line(d);
    line.expectOwnValues(line.run(rowsOf(3)), 3, 3);
    for (const int rows : {9, 7, 9}) line.expectOwnValues(line.run(rowsOf(rows)), rows);
}

// A device that answered a proof is never read the common way: a proof it
// leaves unanswered fails its read and the line proves again, waiting out the
// refusals owed. A refusing device, three replies late in the third import, two
// of them to proofs in a row: taken after those two silences for a device
// silent to the proof, it would be read the common way while a refusal is still
// owed, and one row more would fail.
TEST(RunProof, ADeviceThatAnsweredAProofIsNeverReadTheCommonWay) {
    DeviceScript d = device(Protocol::Modbus, 9, 18 * kMs);
    d.values[comNo(3)] = 4321;
    d.proof = DeviceScript::Proof::Refuse;
    // Requests 0-7: the first two imports; 8-13 the third's first reads.
    d.requestMishaps[14] = {DeviceScript::Fault::Late, 546 * kMs};
    d.requestMishaps[20] = {DeviceScript::Fault::Late, 503 * kMs};
    d.mishaps[22] = {DeviceScript::Fault::Late, 700 * kMs};
    Line line(d);
    line.expectOwnValues(line.run(rowsOf(3)), 3);
    line.expectOwnValues(line.run(rowsOf(2)), 2);
    // The late replies cost their own rows and those of the proofs they hold up.
    line.expectOwnValues(line.run(rowsOf(9)), 9, 5);
    line.expectOwnValues(line.run(rowsOf(3)), 3);
    line.expectOwnValues(line.run(rowsOf(9)), 9);
}

// Generated: a device that answers the proof (with its echo or its refusal) and
// then loses replies or sends them late, proofs among them, so that two proofs in
// a row meet silence. Whatever it loses, no row counts another register's value
// and every row is counted or listed. (Seeds 0-2999; a failure names its seed.)
TEST(RunProof, ADeviceThatAnsweredAProofAndThenLostRepliesGivesNoRowAnotherValue) {
    for (int seed = 0; seed < 3000; ++seed) {
        std::mt19937 rng(seed);
        DeviceScript d = device(Protocol::Modbus, 9, 18 * kMs);
        d.values[comNo(3)] = 4321;
        d.proof = seed % 3 == 0 ? DeviceScript::Proof::Refuse : DeviceScript::Proof::Echo;
        // After the first run's opening proof and reads: drops and replies late
        // by half a time-out to four.
        const int faults = 2 + int(rng() % 4);
        for (int i = 0; i < faults; ++i) {
            const int at = 3 + int(rng() % 40);
            if (rng() % 2) d.mishaps[at] = {DeviceScript::Fault::Drop, 0};
            else d.mishaps[at] = {DeviceScript::Fault::Late, qint64(100 + rng() % 700) * kMs};
        }
        Line line(d);
        for (const int rows : {3, 9, 9, 9}) {
            const Line::Run r = line.run(rowsOf(rows));
            for (const auto& [com, v] : r.counted)
                ASSERT_EQ(v, line.world.value(com)) << "seed " << seed << ", " << qPrintable(com) << "\n"
                                                    << line.steps.str();
            ASSERT_EQ(int(r.counted.size() + r.failed.size()), rows) << "seed " << seed;
        }
    }
}
