// The program's launch beside a bare Qt program, each a process of its own started
// in the same run: from the start to the main window and the parameter table shown
// (offscreen, the start-up dialog answered at once, a simulated inverter on the
// line), against a bare Qt Widgets program that shows a main window with a table
// of 1500 rows. Both are this executable started again in a child mode, so they
// carry the same code and libraries; each tells the parent when its window is
// shown, then closes as it would. Counters: the wall and processor time of
// each and their ratios (of the fastest runs, which the load of a shared machine
// disturbs least), and the peak resident memory of each and its ratio.
// Goal: time ratio at most 1.3, memory ratio at most 1.15.
#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "demo_start.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "app/program.h"
#include "inverter_sim.h"
#include "platform/ini_file.h"
#include "platform/single_instance.h"
#include "store/run_state.h"
#include "table/parameter_table.h"
#include "ui/message_box.h"

namespace {

constexpr char kProgramMode[] = "--launch-child=program";
constexpr char kBareMode[] = "--launch-child=bare";
constexpr int kTableRows = 1500;

// --- the children: each tells the parent when its window is shown, with the
// processor time it took, and then ends as it would

constexpr char kReportFd[] = "LAUNCH_BENCH_FD";

void reportShown() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const QByteArray line = QByteArray::number(cpuMs, 'f', 3) + "\n";
    const int fd = qEnvironmentVariableIntValue(kReportFd);
    if (fd > 0 && write(fd, line.constData(), size_t(line.size())) != line.size()) _exit(6);
}

[[noreturn]] void endChild(bool shown) {
    std::fflush(nullptr);
    _exit(shown ? 0 : 3);
}

// The steps of the program's main(), with the start-up dialog answered at once.
[[noreturn]] void runProgram(int argc, char** argv) {
    UseOffscreenPlatform();
    app::TApplication a(argc, argv);
    platform::SingleInstanceLock lock("HQDT284-launch-bench");
    if (!lock.tryAcquire()) {
        std::fprintf(stderr, "another copy holds the lock\n");
        endChild(false);
    }
    QApplication::setApplicationName("HQDT284");
    app::ApplyApplicationFont();
    app::ProgramDir = QApplication::applicationDirPath();
    ui::setModalHandler([](QDialog* d) {
        d->accept();
        return d->result();
    });
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest& r) -> ui::MsgResult {
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(r.text));
        endChild(false);
    });
    app::CreateAutoForms();
    app::Main->show();
    QApplication::processEvents();
    const bool shown = table::Parameter && table::Parameter->isVisible() && table::Parameter->StringGrid1->rowCount() > 100;
    if (!shown) std::fprintf(stderr, "the table is not shown filled\n");
    if (shown) reportShown();
    // Closed as the program closes, so that the line is free for the next start.
    app::DestroyAutoForms();
    endChild(shown);
}

[[noreturn]] void runBare(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication a(argc, argv);
    QMainWindow w;
    auto* t = new QTableWidget(kTableRows, 8, &w);
    for (int r = 0; r < kTableRows; ++r)
        for (int c = 0; c < 8; ++c) t->setItem(r, c, new QTableWidgetItem(QString("cell %1.%2").arg(r).arg(c)));
    w.setCentralWidget(t);
    w.resize(640, 480);
    w.show();
    QApplication::processEvents();
    if (w.isVisible()) reportShown();
    endChild(w.isVisible());
}

// --- the parent

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    double rssMiB = 0;
    bool ok = false;
};

double nowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Run launch(const char* self, const char* mode, const QString& dir) {
    Run run;
    const QByteArray cwd = QFile::encodeName(dir);
    int report[2];
    if (pipe(report) != 0) return run;
    qputenv(kReportFd, QByteArray::number(report[1]));
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        ::close(report[0]);
        if (chdir(cwd.constData()) != 0) _exit(4);
        execl(self, self, mode, static_cast<char*>(nullptr));
        _exit(5);
    }
    ::close(report[1]);
    // Start to shown: the child's line comes when its window is shown.
    QByteArray line;
    char c = 0;
    while (read(report[0], &c, 1) == 1 && c != '\n') line += c;
    run.wallMs = nowMs() - start;
    ::close(report[0]);
    run.cpuMs = line.toDouble();
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.rssMiB = usage.ru_maxrss / 1024.0;  // KiB on Linux
    run.ok = !line.isEmpty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) std::fprintf(stderr, "%s ended with status %d\n", mode, status);
    return run;
}

QString selfPath;

void BM_Launch(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString work = tmp.path();
    sim::InverterSim inv;
    QString error;
    if (!PrepareDemoStart(work, inv, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QByteArray self = QFile::encodeName(selfPath);
    // One start of each before measuring: the system's file cache holds both then.
    launch(self.constData(), kBareMode, work);
    launch(self.constData(), kProgramMode, work);

    constexpr double inf = std::numeric_limits<double>::infinity();
    Run bestBare{inf, inf, 0, true}, bestProgram{inf, inf, 0, true};
    double bareWall = 0, programWall = 0, bareRss = 0, programRss = 0;
    bool ok = true;
    for (auto _ : state) {
        const Run bare = launch(self.constData(), kBareMode, work);
        const Run program = launch(self.constData(), kProgramMode, work);
        ok = ok && bare.ok && program.ok;
        state.SetIterationTime(program.wallMs / 1e3);
        bareWall += bare.wallMs;
        programWall += program.wallMs;
        bareRss = std::max(bareRss, bare.rssMiB);
        programRss = std::max(programRss, program.rssMiB);
        bestBare.wallMs = std::min(bestBare.wallMs, bare.wallMs);
        bestBare.cpuMs = std::min(bestBare.cpuMs, bare.cpuMs);
        bestProgram.wallMs = std::min(bestProgram.wallMs, program.wallMs);
        bestProgram.cpuMs = std::min(bestProgram.cpuMs, program.cpuMs);
    }
    inv.stop();
    if (!ok) {
        state.SkipWithError("a child did not show its window");
        return;
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bareWall / n;
    state.counters["program_ms"] = programWall / n;
    state.counters["best_bare_ms"] = bestBare.wallMs;
    state.counters["best_program_ms"] = bestProgram.wallMs;
    state.counters["time_ratio"] = bestProgram.wallMs / bestBare.wallMs;
    state.counters["cpu_ratio"] = bestProgram.cpuMs / bestBare.cpuMs;
    state.counters["bare_MiB"] = bareRss;
    state.counters["program_MiB"] = programRss;
    state.counters["rss_ratio"] = programRss / bareRss;
}
BENCHMARK(BM_Launch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kProgramMode) == 0) runProgram(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kBareMode) == 0) runBare(argc, argv);
    // The children find this executable again by its path.
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    selfPath = n > 0 ? QString::fromLocal8Bit(buf, n) : QString::fromLocal8Bit(argv[0]);
    UseOffscreenPlatform();
    QCoreApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
