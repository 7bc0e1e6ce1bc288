#pragma once
// What the start executables of the launch benchmark tell it: a line per step
// ("<step> <processor ms>") on the pipe named by LAUNCH_BENCH_FD, written when
// the step's windows have been painted and put on the screen. Qt only: the bare
// baselines include it too.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace launch_report {

inline double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// With LAUNCH_BENCH_MEMORY set, where the resident memory lies at each step
// (code and data of files, or memory of the process's own), on the error output.
inline void reportMemory(const char* step) {
    if (qEnvironmentVariableIsEmpty("LAUNCH_BENCH_MEMORY")) return;
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("Rss:") || l.startsWith("Anonymous:") || l.startsWith("Private_Clean:") ||
            l.startsWith("Shared_Clean:"))
            std::fprintf(stderr, "%s %s\n", step, l.simplified().constData());
}

inline void report(const char* step) {
    reportMemory(step);
    const QByteArray line = QByteArray(step) + ' ' + QByteArray::number(processorMs(), 'f', 3) + '\n';
    const int fd = qEnvironmentVariableIntValue("LAUNCH_BENCH_FD");
    if (fd > 0 && write(fd, line.constData(), size_t(line.size())) != line.size()) _exit(6);
}

// Notes the first paint of each watched widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::vector<QWidget*> widgets) : widgets_(std::move(widgets)), painted_(widgets_.size()) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool allPainted() const {
        for (bool p : painted_)
            if (!p) return false;
        return true;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            for (size_t i = 0; i < widgets_.size(); ++i)
                if (o == widgets_[i]) painted_[i] = true;
        return false;
    }

private:
    std::vector<QWidget*> widgets_;
    std::vector<bool> painted_;
};

// Runs the event loop until every widget has been painted. The paint and the
// flush to the screen happen in one pass of the loop, so on return the picture
// is out. False when the deadline passed first.
inline bool waitPainted(std::vector<QWidget*> widgets, int timeoutMs = 20000) {
    PaintWatch watch(std::move(widgets));
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake;  // the wait below ends at the deadline even when nothing comes
    wake.start(50);
    while (!watch.allPainted()) {
        if (deadline.hasExpired()) return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace launch_report
