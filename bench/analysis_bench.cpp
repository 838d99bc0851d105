#include "analysis.h"
#include "pairs.h"
#include "run.h"
#include "wide.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

// The floor of the analysis: its dependent chains alone, with the same stores. The running sum
// of y (step 1), its mean, then the total and the residual sums of squares side by side (steps 3
// and 9), each step a wide operation stored to a single; the grouping, the group means and the
// indices run beside these chains or after them.
struct TChains {
    float sum, sst, ssr;
};

TChains Chains(std::span<const float> y) {
    using brenvale::Wide;
    using brenvale::detail::Store;
    float s = 0;
    for (const float v : y) {
        s = Store(s + Wide{v});
    }
    const float m = Store(brenvale::detail::Divide(s, static_cast<Wide>(y.size())));
    float sst = 0;
    float ssr = 0;
    for (const float v : y) {
        sst = Store((Wide{v} - m) * (Wide{v} - m) + sst);
        ssr = Store((Wide{v} - m) * (Wide{v} - m) + ssr);
    }
    return {s, sst, ssr};
}

void BM_ChainsFloor(benchmark::State& state) {
    const Pairs p = MakePairs(static_cast<int>(state.range(0)));
    brenvale::ApplyArithmeticSettings();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Chains(p.y));
    }
}
BENCHMARK(BM_ChainsFloor)->Arg(50)->Arg(500)->ArgName("N");

// Two jobs in turns, a batch of each an iteration, so that both meet the same load of a shared
// machine: the first's time over the second's.
template <class First, class Second>
double InTurns(benchmark::State& state, First first, Second second) {
    constexpr int Batch = 16;
    double firstTime = 0, secondTime = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Batch; ++i) {
            first();
        }
        const auto middle = std::chrono::steady_clock::now();
        for (int i = 0; i < Batch; ++i) {
            second();
        }
        const auto end = std::chrono::steady_clock::now();
        firstTime += std::chrono::duration<double>(middle - start).count();
        secondTime += std::chrono::duration<double>(end - middle).count();
    }
    return firstTime / secondTime;
}

// The analysis and its floor in turns: the counter ratio is the analysis's time over the chains'.
void BM_AnalysisOverChains(benchmark::State& state) {
    const Pairs p = MakePairs(static_cast<int>(state.range(0)));
    const int k = static_cast<int>(state.range(1));
    brenvale::ApplyArithmeticSettings();
    state.counters["ratio"] = InTurns(
        state, [&] { benchmark::DoNotOptimize(brenvale::AnalyseDispersion(p.x, p.y, k)); },
        [&] { benchmark::DoNotOptimize(Chains(p.y)); });
}
BENCHMARK(BM_AnalysisOverChains)->Args({500, 10})->Args({50, 2})->ArgNames({"N", "k"});

// The lines of 500 pairs as GO reads them from the fields.
struct TLines {
    std::vector<std::string> x, y;
    std::vector<std::string_view> xViews, yViews;
};

TLines MakeLines() {
    const Pairs p = MakePairs(brenvale::MaxPairs);
    TLines lines;
    for (std::size_t j = 0; j < p.x.size(); ++j) {
        lines.x.push_back(std::to_string(p.x[j]));
        lines.y.push_back(std::to_string(p.y[j]));
    }
    lines.xViews.assign(lines.x.begin(), lines.x.end());
    lines.yViews.assign(lines.y.begin(), lines.y.end());
    return lines;
}

// The whole run below the window, 500 pairs in 10 groups: reading, analysis, formatting, and
// the analysis of the values as typed with its warning.
void BM_RunAnalysis(benchmark::State& state) {
    const TLines lines = MakeLines();
    brenvale::ApplyArithmeticSettings();
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::RunAnalysis(lines.xViews, lines.yViews, "10", '.'));
    }
}
BENCHMARK(BM_RunAnalysis)->Unit(benchmark::kMicrosecond);

// The pairs' values as their lines of six decimals read.
std::pair<std::vector<brenvale::TDecimal>, std::vector<brenvale::TDecimal>>
DecimalsOf(const Pairs& p) {
    std::vector<brenvale::TDecimal> x, y;
    for (std::size_t j = 0; j < p.x.size(); ++j) {
        for (const auto& [value, into] : {std::pair{p.x[j], &x}, std::pair{p.y[j], &y}}) {
            const std::string line = std::to_string(value);
            into->push_back(brenvale::DecimalOf(*brenvale::ScanNumber(line, '.')));
        }
    }
    return {x, y};
}

// The analysis of the values as typed alone, on the same pairs as BM_AnalyseDispersion read from
// their lines: its goal is at most twice the analysis of the stored singles.
void BM_AnalyseTyped(benchmark::State& state) {
    const Pairs p = MakePairs(static_cast<int>(state.range(0)));
    const int k = static_cast<int>(state.range(1));
    const auto [x, y] = DecimalsOf(p);
    brenvale::ApplyArithmeticSettings();
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::AnalyseTyped(x, y, k));
    }
}
BENCHMARK(BM_AnalyseTyped)->ArgsProduct({{50, 500}, {2, 10}})->ArgNames({"N", "k"});

// The two analyses of the same 500 pairs in turns: the counter ratio is the typed analysis's time
// over the singles'.
void BM_TypedOverSingles(benchmark::State& state) {
    const Pairs p = MakePairs(500);
    // Not a structured binding, which Clang before 16 cannot capture in a lambda.
    const auto decimals = DecimalsOf(p);
    brenvale::ApplyArithmeticSettings();
    state.counters["ratio"] = InTurns(
        state,
        [&] {
            benchmark::DoNotOptimize(brenvale::AnalyseTyped(decimals.first, decimals.second, 10));
        },
        [&] { benchmark::DoNotOptimize(brenvale::AnalyseDispersion(p.x, p.y, 10)); });
}
BENCHMARK(BM_TypedOverSingles);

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
