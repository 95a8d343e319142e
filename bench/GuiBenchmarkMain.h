// The main of a benchmark program whose work needs the application object (the store's
// thread, timers) or a GUI one (measuring text): on the offscreen platform unless another is
// asked for.
#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>

inline int runBenchmarksInGuiApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
