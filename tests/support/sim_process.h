#pragma once
// The simulator command as a child process, so that it can be stopped as a whole
// (SIGSTOP: it neither reads nor answers, and its pseudo-terminal fills), and the
// processor time this process has used. A test that includes it names the command
// in QDT_SIM_COMMAND (tests/CMakeLists.txt).
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <signal.h>
#include <time.h>

namespace testing_ui {

class SimProcess {
public:
    // `args`: the command's options (folder, type, CPU version, capacity, protocol).
    bool start(const QStringList& args) {
        process_.setProgram(QStringLiteral(QDT_SIM_COMMAND));
        process_.setArguments(args);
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

// Processor time of this whole process (every thread), in nanoseconds.
inline qint64 processCpuNs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace testing_ui
