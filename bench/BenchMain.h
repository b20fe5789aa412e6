#pragma once

#include <QGuiApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>

// Whether the run asks for the large variants (200,000 films, or gigabytes of writes): "--large" on
// the command line (taken out of it, for Google Benchmark's own flags) or MAROVINTA_BENCH_LARGE=1.
inline bool GrandesVariantes(int& argc, char** argv) {
    bool large = qEnvironmentVariableIntValue("MAROVINTA_BENCH_LARGE") == 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--large") == 0) {
            large = true;
            std::copy(argv + i + 1, argv + argc + 1, argv + i); // argv[argc] is the null pointer
            --argc;
            --i;
        }
    }
    return large;
}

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
