// A simulated inverter that stops (SIGSTOP: it neither reads nor answers, and its
// pseudo-terminal fills) costs the waiting program no processor: every wait blocks
// until data, its deadline or an abort.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include <signal.h>
#include <time.h>

#include "link/comm_settings.h"
#include "link/session.h"

using namespace qlink;

namespace {

// The simulator command as a child process, so that it can be stopped as a whole.
class SimProcess {
public:
    bool start(Protocol proto) {
        process_.setProgram(QStringLiteral(QDT_SIM_COMMAND));
        process_.setArguments({"-d", QDT_FIXTURES "/link", "-t", "LK1", "-c", "100", "-k", "2-A40", "-p",
                               proto == Protocol::Modbus ? "modbus" : "maker"});
        process_.start();
        if (!process_.waitForStarted(10000)) return false;
        QElapsedTimer clock;
        clock.start();
        while (!process_.canReadLine() && clock.elapsed() < 20000) process_.waitForReadyRead(1000);
        const QByteArray line = process_.readLine().trimmed();
        if (!line.startsWith("Device: ")) return false;
        device_ = QString::fromLocal8Bit(line.mid(8));
        return true;
    }
    void stop() { ::kill(pid_t(process_.processId()), SIGSTOP); }
    ~SimProcess() {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(pid_t(process_.processId()), SIGCONT);
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }
    QString device() const { return device_; }

private:
    QProcess process_;
    QString device_;
};

qint64 processCpuNs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

TEST(StoppedInverter, TransactionsWaitWithoutUsingTheProcessor) {
    // The simulator's pseudo-terminal belongs to its own process: the port is the
    // program's own, not the test line that keeps to this process's terminals.
    const TransportFactory testLine = setTransportFactory({});
    struct PutBack {
        TransportFactory f;
        ~PutBack() { setTransportFactory(std::move(f)); }
    } putBack{testLine};
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(int(proto));
        SimProcess sim;
        ASSERT_TRUE(sim.start(proto));
        CommSettings s;
        s.protocol = int(proto);
        s.baudRate = 4;
        s.replyTimeoutMs = 150;
        LinkSession session;
        session.setConfig(ConfigFromSettings(s, sim.device()));
        ASSERT_TRUE(session.open()) << qPrintable(session.errorString());
        ASSERT_TRUE(session.transfer({"0001"}, false, {}, 'R').ok);
        sim.stop();

        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = processCpuNs();
        int failed = 0;
        while (wall.elapsed() < 1500) {
            failed += !session.transfer({"0001"}, false, {}, 'R').ok;
            failed += !session.transfer({"0011"}, false, "5000", 'W').ok;
        }
        const double cpu = double(processCpuNs() - cpuBefore) / 1e6;
        const double ms = double(wall.elapsed());
        EXPECT_GT(failed, 4);
        EXPECT_LT(cpu / ms, 0.3) << cpu << " ms of processor in " << ms << " ms";
    }
}
