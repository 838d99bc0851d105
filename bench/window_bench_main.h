// The entry point of a benchmark program that times the windows: the program's own start-up
// settings and application object first, as the windows expect them.
#pragma once

#include <benchmark/benchmark.h>
#include <shell.h>

inline int RunWindowBenchmarks(int argc, char** argv) {
    brenvale::ApplyStartUpSettings();
    brenvale::TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
