#pragma once
// What every benchmark program does around its benchmarks: Qt without a display,
// and a message box that shows is a fault of the run (nobody answers it).
#include <benchmark/benchmark.h>

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "ui/message_box.h"

inline void UseOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline int RunBenchmarks(int argc, char** argv) {
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest& r) -> ui::MsgResult {
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(r.text));
        std::exit(2);
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
