#include "inference.h"
#include "pairs.h"
#include "table.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// The pairs of the analysis benchmarks as the lines give them, with their typed analysis.
struct TTyped {
    std::vector<brenvale::TDecimal> x, y;
    brenvale::TTypedAnalysis analysis;
};

TTyped MakeTyped(int n, int k) {
    const brenvale::bench::Pairs p = brenvale::bench::MakePairs(n);
    TTyped typed;
    for (std::size_t j = 0; j < p.x.size(); ++j) {
        for (const auto& [value, into] :
             {std::pair{p.x[j], &typed.x}, std::pair{p.y[j], &typed.y}}) {
            const std::string line = std::to_string(value);
            into->push_back(brenvale::DecimalOf(*brenvale::ScanNumber(line, '.')));
        }
    }
    typed.analysis = brenvale::AnalyseTyped(typed.x, typed.y, k);
    return typed;
}

// Every test on the data at once, as the details window, the report or the command line asks
// for them: effect sizes with the interval of eta squared, Levene's, Welch's and Kruskal-Wallis'
// tests, Tukey's comparisons of every pair and the intervals of the means. Its goal: at most
// 1 ms for 500 pairs in 10 groups.
void BM_Infer(benchmark::State& state) {
    const TTyped typed =
        MakeTyped(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::Infer(typed.x, typed.y, static_cast<int>(state.range(1)),
                                                 typed.analysis, ""));
    }
}
BENCHMARK(BM_Infer)
    ->ArgsProduct({{50, 500}, {2, 10}})
    ->ArgNames({"N", "k"})
    ->Unit(benchmark::kMicrosecond);

// The same with the tables' texts, each digit certain, as a view shows them.
void BM_InferTables(benchmark::State& state) {
    const int k = static_cast<int>(state.range(1));
    const TTyped typed = MakeTyped(static_cast<int>(state.range(0)), k);
    for (auto _ : state) {
        const brenvale::TInference inference =
            brenvale::Infer(typed.x, typed.y, k, typed.analysis, "");
        benchmark::DoNotOptimize(brenvale::EffectSizeTable(inference, '.'));
        benchmark::DoNotOptimize(brenvale::TestTable(inference, '.'));
        benchmark::DoNotOptimize(brenvale::TukeyTable(inference, k, '.'));
        benchmark::DoNotOptimize(brenvale::MeanIntervalTable(inference, '.'));
    }
}
BENCHMARK(BM_InferTables)
    ->ArgsProduct({{500}, {10}})
    ->ArgNames({"N", "k"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
