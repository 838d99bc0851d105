// Reading one data file of 500 pairs as the command line reads it, from its bytes: the values as
// the rows are found, the reader's own scanner (cells as views, and as strings for the window),
// the reader as it was on libcsv, libcsv alone fed the whole buffer with callbacks that only
// count, and the floor's split of lines with memchr; then the whole of one file, the floor's and
// the command line's.
#include "analysis.h"
#include "cli.h"
#include "datafile.h"
#include "floor_cell.h"
#include "libcsv_reader.h"
#include "pairs.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <chrono>
#include <cstring>
#include <csv.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Shortest(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The bytes of the command line's benchmark file: a header, then "x,y" lines.
const std::string& Bytes() {
    static const std::string bytes = [] {
        const brenvale::bench::Pairs pairs = brenvale::bench::MakePairs(500);
        std::string text = "x,y\n";
        for (std::size_t j = 0; j < pairs.x.size(); ++j) {
            text += Shortest(pairs.x[j]) + "," + Shortest(pairs.y[j]) + "\n";
        }
        return text;
    }();
    return bytes;
}

void BM_ReadDataFileViews(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::ReadDataFileViews(Bytes()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytes().size()));
}
BENCHMARK(BM_ReadDataFileViews)->Unit(benchmark::kMicrosecond);

// The command line's reading of such a file: the values as the rows are found.
void BM_ReadPlainDataFile(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            brenvale::ReadPlainDataFile(Bytes(), std::nullopt, brenvale::MaxPairs));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytes().size()));
}
BENCHMARK(BM_ReadPlainDataFile)->Unit(benchmark::kMicrosecond);

void BM_ReadDataFile(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::ReadDataFile(Bytes()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytes().size()));
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMicrosecond);

void BM_LibcsvReader(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::fuzz::ReadWithLibcsv(Bytes(), std::nullopt));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytes().size()));
}
BENCHMARK(BM_LibcsvReader)->Unit(benchmark::kMicrosecond);

// The least a reader built on libcsv does: one call over the whole buffer, callbacks that count.
void BM_LibcsvWholeBuffer(benchmark::State& state) {
    struct TCounts {
        std::size_t cells = 0, rows = 0;
    };
    const auto cell = [](void*, std::size_t, void* counts) {
        ++static_cast<TCounts*>(counts)->cells;
    };
    const auto row = [](int, void* counts) { ++static_cast<TCounts*>(counts)->rows; };
    for (auto _ : state) {
        csv_parser parser;
        csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
        TCounts counts;
        csv_parse(&parser, Bytes().data(), Bytes().size(), cell, row, &counts);
        csv_fini(&parser, cell, row, &counts);
        csv_free(&parser);
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytes().size()));
}
BENCHMARK(BM_LibcsvWholeBuffer)->Unit(benchmark::kMicrosecond);

// The floor's split: lines with memchr, each line's two cells at its comma.
void BM_SplitFloor(benchmark::State& state) {
    for (auto _ : state) {
        const char* at = Bytes().data();
        const char* const end = at + Bytes().size();
        std::size_t cells = 0;
        while (at < end) {
            const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', end - at));
            lineEnd = lineEnd != nullptr ? lineEnd : end;
            const std::string_view line(at, static_cast<std::size_t>(lineEnd - at));
            at = lineEnd + 1;
            const std::size_t comma = line.find(',');
            benchmark::DoNotOptimize(line.substr(0, comma));
            benchmark::DoNotOptimize(line.substr(comma + 1));
            cells += 2;
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytes().size()));
}
BENCHMARK(BM_SplitFloor)->Unit(benchmark::kMicrosecond);

// One file's bytes to its printed block, in one process: the floor's steps (the split, each cell
// read and stored as the program does, the analysis), and the command line's (the reader, the
// run with the values as typed, the block's text).
float FileFloor(std::vector<float>& x, std::vector<float>& y) {
    brenvale::bench::SplitAndStore(Bytes(), x, y);
    return brenvale::AnalyseDispersion(x, y, 10).FactorInfluence;
}

std::string FileCommandLine() {
    const std::optional<brenvale::TPlainDataFile> file =
        brenvale::ReadPlainDataFile(Bytes(), std::nullopt, brenvale::MaxPairs);
    const brenvale::TRunOutcome outcome = brenvale::RunAnalysis(file->x, file->y, "10");
    return brenvale::cli::RunText(*outcome.run, false);
}

void BM_FileFloor(benchmark::State& state) {
    brenvale::ApplyArithmeticSettings();
    std::vector<float> x, y;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FileFloor(x, y));
    }
}
BENCHMARK(BM_FileFloor)->Unit(benchmark::kMicrosecond);

void BM_FileCommandLine(benchmark::State& state) {
    brenvale::ApplyArithmeticSettings();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FileCommandLine());
    }
}
BENCHMARK(BM_FileCommandLine)->Unit(benchmark::kMicrosecond);

// The two in turns, each iteration one of each, so that both meet the same load of a shared
// machine; ratio is the command line's time over the floor's, typed the share of the analysis of
// the values as typed in the command line's.
void BM_FileCommandLineOverFloor(benchmark::State& state) {
    brenvale::ApplyArithmeticSettings();
    std::vector<float> x, y;
    const std::optional<brenvale::TPlainDataFile> file =
        brenvale::ReadPlainDataFile(Bytes(), std::nullopt, brenvale::MaxPairs);
    const brenvale::TRunOutcome outcome = brenvale::RunAnalysis(file->x, file->y, "10");
    const brenvale::TRun& run = *outcome.run;
    double floor = 0, commandLine = 0, typed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FileFloor(x, y));
        const auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FileCommandLine());
        const auto typedStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(brenvale::AnalyseTyped(run.typedX, run.typedY, run.groupCount));
        const auto end = std::chrono::steady_clock::now();
        floor += std::chrono::duration<double>(middle - start).count();
        commandLine += std::chrono::duration<double>(typedStart - middle).count();
        typed += std::chrono::duration<double>(end - typedStart).count();
    }
    state.counters["ratio"] = commandLine / floor;
    state.counters["typed_share"] = typed / commandLine;
}
BENCHMARK(BM_FileCommandLineOverFloor)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
