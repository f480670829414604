#pragma once

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace tavo::bench {

// Runs the benchmarks of a program that paints or decodes pictures: Qt needs an application,
// offscreen unless a platform is named.
inline int runWithGuiApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tavo::bench
