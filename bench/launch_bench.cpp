// The program's start beside bare Qt programs of their own (baseline/), each a
// process started in turns with the program (A B A B), under the display the
// benchmark runs on (a real one when DISPLAY is set, else offscreen; the label
// says which), with a simulated inverter on the line. Timed from the start of the
// process to the windows painted on the screen:
//   dialog      the program's start-up dialog painted, beside the bare window
//               program's main window with its 1500-row table painted (goal at
//               most 1.1) and beside the bare dialog program's dialog
//   ok_to_table from the start-up dialog's OK to the main window and table painted
//   start       the whole start, the start-up dialog answered at once, beside the
//               bare window (goal at most 1.3)
//   rss         peak resident memory of that start beside the bare window's
//               (goal at most 1.15)
// Each ratio is given as the median over the pairs and as the best pair, with the
// load average (1 minute) before and after the run.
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
#include <map>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "inverter_sim.h"
#include "paired_runs.h"

namespace {

struct Step {
    double wallMs = 0;
    double cpuMs = 0;
};

struct Run {
    std::map<std::string, Step> steps;
    double rssMiB = 0;
    bool ok = false;
};

double nowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Starts `program` in `dir` and reads its step lines, each timed from the start.
Run launch(const QString& program, const char* mode, const QString& dir) {
    Run run;
    const QByteArray exe = QFile::encodeName(program);
    const QByteArray cwd = QFile::encodeName(dir);
    int report[2];
    if (pipe(report) != 0) return run;
    qputenv("LAUNCH_BENCH_FD", QByteArray::number(report[1]));
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        ::close(report[0]);
        if (chdir(cwd.constData()) != 0) _exit(4);
        execl(exe.constData(), exe.constData(), mode, static_cast<char*>(nullptr));
        _exit(5);
    }
    ::close(report[1]);
    QByteArray line;
    char c = 0;
    while (read(report[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        const QList<QByteArray> fields = line.split(' ');
        run.steps[fields.value(0).toStdString()] = {nowMs() - start, fields.value(1).toDouble()};
        line.clear();
    }
    ::close(report[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.rssMiB = usage.ru_maxrss / 1024.0;  // KiB on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) std::fprintf(stderr, "%s %s ended with status %d\n", qPrintable(program), mode ? mode : "", status);
    return run;
}

QString bin(const char* name) { return QStringLiteral(QDT_BENCH_BIN "/") + name; }

void BM_Launch(benchmark::State& state) {
    const double loadBefore = loadAverage();
    QTemporaryDir tmp;
    const QString work = tmp.path();
    sim::InverterSim inv;
    QString error;
    if (!PrepareDemoStart(work, inv, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    // LAUNCH_BENCH_PROGRAM names another build's start program, to set one build beside another.
    const QString bareWindow = bin("bare_window"), bareDialog = bin("bare_dialog"),
                  program = qEnvironmentVariable("LAUNCH_BENCH_PROGRAM", bin("program_start"));
    // One start of each before measuring: the system's file cache holds them all then.
    launch(bareWindow, nullptr, work);
    launch(bareDialog, nullptr, work);
    launch(program, "--seen", work);

    std::vector<double> bareWindowMs, dialogMs, dialogRatio, dialogToBareDialog, okToTableMs, startMs, startRatio,
        seenStartRatio, cpuRatio, bareRss, programRss, rssRatio;
    bool ok = true;
    for (auto _ : state) {
        // In turns: bare window, program (dialog seen), bare window, program (at once), bare dialog.
        const Run w1 = launch(bareWindow, nullptr, work);
        const Run seen = launch(program, "--seen", work);
        const Run w2 = launch(bareWindow, nullptr, work);
        const Run atOnce = launch(program, "--at-once", work);
        const Run d = launch(bareDialog, nullptr, work);
        ok = ok && w1.ok && seen.ok && w2.ok && atOnce.ok && d.ok;
        if (!ok) break;
        const double window1 = w1.steps.at("window").wallMs, window2 = w2.steps.at("window").wallMs;
        const Step dialog = seen.steps.at("dialog"), seenTable = seen.steps.at("table"),
                   table = atOnce.steps.at("table");
        state.SetIterationTime(table.wallMs / 1e3);
        bareWindowMs.push_back(window1);
        bareWindowMs.push_back(window2);
        dialogMs.push_back(dialog.wallMs);
        dialogRatio.push_back(dialog.wallMs / window1);
        dialogToBareDialog.push_back(dialog.wallMs / d.steps.at("dialog").wallMs);
        okToTableMs.push_back(seenTable.wallMs - dialog.wallMs);
        seenStartRatio.push_back(seenTable.wallMs / window1);
        startMs.push_back(table.wallMs);
        startRatio.push_back(table.wallMs / window2);
        cpuRatio.push_back(table.cpuMs / w2.steps.at("window").cpuMs);
        bareRss.push_back(w2.rssMiB);
        programRss.push_back(atOnce.rssMiB);
        rssRatio.push_back(atOnce.rssMiB / w2.rssMiB);
    }
    inv.stop();
    if (!ok) {
        state.SkipWithError("a start did not paint its windows");
        return;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    state.SetLabel(platform.isEmpty() ? "display " + qgetenv("DISPLAY").toStdString() : platform.toStdString());
    state.counters["bare_window_ms"] = median(bareWindowMs);
    state.counters["dialog_ms"] = median(dialogMs);
    state.counters["dialog_x"] = median(dialogRatio);
    state.counters["dialog_x_best"] = best(dialogRatio);
    state.counters["dialog_x_bare_dialog"] = median(dialogToBareDialog);
    state.counters["ok_to_table_ms"] = median(okToTableMs);
    state.counters["seen_start_x"] = median(seenStartRatio);
    state.counters["start_ms"] = median(startMs);
    state.counters["start_x"] = median(startRatio);
    state.counters["start_x_best"] = best(startRatio);
    state.counters["start_cpu_x"] = median(cpuRatio);
    state.counters["bare_MiB"] = median(bareRss);
    state.counters["program_MiB"] = median(programRss);
    state.counters["rss_x"] = median(rssRatio);
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = loadAverage();
}
BENCHMARK(BM_Launch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    // A real display when there is one; the started programs inherit the choice.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) UseOffscreenPlatform();
    QCoreApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
