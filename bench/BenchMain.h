#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <functional>

// The body of a benchmark program's main: an application of type `App`, on the offscreen platform
// unless QT_QPA_PLATFORM names another, runs the benchmarks the command line asks for; `avantFin`
// then closes what they kept open (connections, windows) while the application still lives.
template <class App = QGuiApplication>
int ExecuterBenchmarks(int& argc, char** argv, const std::function<void()>& avantFin = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (avantFin)
        avantFin();
    return 0;
}
