#include "analysis.h"
#include "pairs.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using brenvale::bench::MakePairs;
using brenvale::bench::Pairs;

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

// What GO reads at most: 500 lines in each of the two fields.
void BM_ReadLines(benchmark::State& state) {
    const std::vector<std::string> lines = brenvale::bench::TypicalLines(1000);
    brenvale::ApplyArithmeticSettings();
    for (auto _ : state) {
        for (const std::string& line : lines) {
            benchmark::DoNotOptimize(brenvale::StoreSample(brenvale::TextToWide(line, '.')));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_ReadLines);

void BM_FormatIndex(benchmark::State& state) {
    float value = 0.903614461f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::FormatIndex(value));
    }
}
BENCHMARK(BM_FormatIndex);

} // namespace
