// A loaded machine: the session's thread does not run for a while just after it
// looked at the line, and bytes come meanwhile. What came then is as much a
// sign as what it saw, never dropped unseen: a device left a reply behind by a
// repeat, whose next reply comes just then, would otherwise be back in step
// with no sign, and each row read while it was behind would count with the
// value of the row before it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "link/link_state.h"
#include "link/session.h"
#include "support/virtual_line.h"
#include "table/para_transfer.h"

using namespace qlink;
using testing_ui::DeviceScript;
using testing_ui::VirtualLine;
using testing_ui::VirtualWorld;

namespace {

constexpr qint64 kMs = 1'000'000;

QString rowCom(int i) { return QStringLiteral("02%1").arg(i, 2, 16, QLatin1Char('0')).toUpper(); }

// The virtual line, with the session's thread waking `lateNs` late after one
// look at what came (the look number `lateAfter`, counted from the line's
// opening): the look is taken, then the machine runs other threads.
class WakingLateLine : public VirtualLine {
public:
    WakingLateLine(VirtualWorld& w, int lateAfter, qint64 lateNs, int& looks)
        : VirtualLine(w), w_(w), lateAfter_(lateAfter), lateNs_(lateNs), looks_(looks) {}
    QByteArray drain() override {
        const QByteArray got = VirtualLine::drain();
        if (looks_++ == lateAfter_) w_.advance(w_.now() + lateNs_);
        return got;
    }

private:
    VirtualWorld& w_;
    const int lateAfter_;
    const qint64 lateNs_;
    int& looks_;
};

struct Outcome {
    std::map<QString, quint32> counted;
    std::set<QString> failed;
    std::string steps;
};

// Imports `rows` rows twice from the device, each as the program's runs go.
// `looks`: how many looks at the line the session took.
std::vector<Outcome> importTwice(const DeviceScript& d, int rows, int lateAfter, qint64 lateNs, int& looks) {
    VirtualWorld world(d, 19200);
    looks = 0;
    const TransportFactory before =
        setTransportFactory([&] { return std::make_unique<WakingLateLine>(world, lateAfter, lateNs, looks); });
    std::vector<Outcome> outcomes;
    {
        LinkSession session;
        LinkConfig c;
        c.device = QStringLiteral("virtual");
        c.line = world.line();
        c.protocol = d.protocol;
        c.replyTimeoutMs = 200;
        session.setConfig(c);
        EXPECT_TRUE(session.open());
        for (int import = 0; import < 2; ++import) {
            Outcome out;
            std::ostringstream steps;
            std::map<int, quint32> got;
            table::ReadRun run(table::RunLinkOf(session));
            std::vector<int> all;
            for (int i = 0; i < rows; ++i) all.push_back(i);
            const std::vector<int> givenUp = run.readAll(all, [&](int i) {
                const TransferOutcome r = session.transfer({rowCom(i)}, false, {}, 'R');
                steps << world.takeTrace() << "  read " << qPrintable(rowCom(i)) << ": "
                      << (r.ok ? std::to_string(r.value) : std::string("failed")) << (r.proved ? " (proved)" : "")
                      << "\n";
                got.erase(i);
                if (!r.ok) return;
                got[i] = r.value;
                ValueSpan = r.span;
                run.taken(i);
            });
            steps << world.takeTrace() << "  run closed\n";
            for (int i : givenUp) got.erase(i);
            for (int i = 0; i < rows; ++i)
                if (got.count(i)) out.counted[rowCom(i)] = got[i];
                else out.failed.insert(rowCom(i));
            out.steps = steps.str();
            outcomes.push_back(out);
        }
        session.close();
    }
    setTransportFactory(before);
    return outcomes;
}

}  // namespace

// One reply sent again 94 ms after it, before the next request is answered: the
// device is a reply behind from then on. The session wakes late once, after any
// one of its looks at the line in two imports, by up to past the device's answer
// time, the watch after a proof and the reply time-out: where the device's reply comes while it did
// not run, it sees it and reads the rows since the last proof again. Every row
// counts with its own register's value, and none fails.
TEST(RunProof, ASessionWakingLateAfterLookingAtTheLineGivesNoRowAnotherValue) {
    constexpr int kRows = 8;
    DeviceScript d;
    d.protocol = Protocol::Modbus;
    d.speeds = {{0, 5 * kMs}};
    for (int i = 0; i < kRows; ++i) d.values[rowCom(i)] = quint16(200 + 11 * i);
    // Request 0 is the new line's proof; request 2 reads the second row.
    d.mishaps[2] = {DeviceScript::Fault::Twice, 94 * kMs};
    // Past the device's answer time, the watch after a reply, the reply time-out.
    std::vector<int> lateness;
    for (int ms = 1; ms <= 40; ++ms) lateness.push_back(ms);
    for (int ms : {60, 100, 150, 199, 201, 250, 450, 900}) lateness.push_back(ms);
    int looks = 0;
    importTwice(d, kRows, -1, 0, looks);
    int wrong = 0;
    for (int look = 0; look < looks; ++look) {
        for (const int lateMs : lateness) {
            int looksThen = 0;
            const std::vector<Outcome> imports = importTwice(d, kRows, look, lateMs * kMs, looksThen);
            for (const Outcome& o : imports) {
                bool own = o.failed.empty();
                for (const auto& [com, v] : o.counted) own = own && v == d.values.at(com);
                // The first few schedules that go wrong, in full.
                if (!own && ++wrong <= 3)
                    ADD_FAILURE() << "waking " << lateMs << " ms late after look " << look << ": "
                                  << o.failed.size() << " failed\n"
                                  << o.steps;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}
