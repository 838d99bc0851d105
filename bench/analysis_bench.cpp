#include "analysis.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

struct Pairs {
    std::vector<float> x, y;
};

// Normal scatter around a linear trend: every group gets members, and the run succeeds.
Pairs MakePairs(int n) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> xs(0, 100);
    std::normal_distribution<float> noise(0, 4);
    Pairs p;
    for (int j = 0; j < n; ++j) {
        const float x = xs(random);
        p.x.push_back(x);
        p.y.push_back(0.3f * x + noise(random));
    }
    return p;
}

void BM_AnalyseDispersion(benchmark::State& state) {
    const Pairs p = MakePairs(static_cast<int>(state.range(0)));
    const int k = static_cast<int>(state.range(1));
    brenvale::ApplyArithmeticSettings();
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::AnalyseDispersion(p.x, p.y, k));
    }
}
BENCHMARK(BM_AnalyseDispersion)->ArgsProduct({{50, 500}, {2, 10}})->ArgNames({"N", "k"});

void BM_TextToWide(benchmark::State& state) {
    const std::string line = "  -1234.5678e-2";
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::StoreSample(brenvale::TextToWide(line, '.')));
    }
}
BENCHMARK(BM_TextToWide);

void BM_FormatIndex(benchmark::State& state) {
    float value = 0.903614461f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::FormatIndex(value));
    }
}
BENCHMARK(BM_FormatIndex);

} // namespace
