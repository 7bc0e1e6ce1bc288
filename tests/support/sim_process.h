#pragma once
// The simulator command as a child process, so that it can be stopped as a whole
// (SIGSTOP: it neither reads nor answers, and its pseudo-terminal fills), and the
// processor time this process has used. A test that includes it names the command
// in QDT_SIM_COMMAND (tests/CMakeLists.txt).
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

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
    // True once every thread of the process is stopped. The signal stops the
    // process when one of its threads takes it, on a loaded machine a while later;
    // until then another of its threads may still answer.
    bool stop() {
        const pid_t pid = pid_t(process_.processId());
        if (pid <= 0 || ::kill(pid, SIGSTOP) != 0) return false;
        QDeadlineTimer giveUp(20000);
        while (!stopped(pid)) {
            if (giveUp.hasExpired()) return false;
            QThread::msleep(1);
        }
        return true;
    }
    ~SimProcess() {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(pid_t(process_.processId()), SIGCONT);
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }
    QString device() const { return device_; }

private:
    static bool stopped(pid_t pid) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (ids.isEmpty()) return false;
        for (const QString& id : ids) {
            QFile stat(tasks.filePath(id + QStringLiteral("/stat")));
            if (!stat.open(QIODevice::ReadOnly)) return false;
            // "pid (name) S ...": the state follows the name's closing bracket.
            const QByteArray line = stat.readAll();
            const qsizetype at = line.lastIndexOf(") ");
            if (at < 0 || at + 2 >= line.size() || line[at + 2] != 'T') return false;
        }
        return true;
    }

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
