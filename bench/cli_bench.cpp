// brenvale-cli as a whole process: one run on one 500-pair file, and one run reading many such
// files, next to a bare C++ program started the same way.
#include "pairs.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int ManyFiles = 1000;

std::string Shortest(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The benchmark pairs as a spreadsheet writes them: a header, then "x,y" lines.
fs::path WriteFiles() {
    const fs::path folder = fs::temp_directory_path() / ("cli_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const brenvale::bench::Pairs pairs = brenvale::bench::MakePairs(500);
    std::string text = "x,y\n";
    for (std::size_t j = 0; j < pairs.x.size(); ++j) {
        text += Shortest(pairs.x[j]) + "," + Shortest(pairs.y[j]) + "\n";
    }
    for (int f = 0; f < ManyFiles; ++f) {
        std::ofstream(folder / (std::to_string(f) + ".csv"), std::ios::binary) << text;
    }
    return folder;
}

const fs::path& Folder() {
    static const fs::path folder = WriteFiles();
    return folder;
}

// Starts the program with the arguments, its output to /dev/null; the seconds to its end.
double RunProcess(benchmark::State& state, std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!ran) {
        state.SkipWithError("the program did not end with status 0");
    }
    return seconds;
}

void Bare(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(RunProcess(state, {BARE_PROGRAM}));
    }
}
BENCHMARK(Bare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void OneFile(benchmark::State& state) {
    const std::string file = (Folder() / "0.csv").string();
    for (auto _ : state) {
        state.SetIterationTime(RunProcess(state, {BRENVALE_CLI, "--groups", "10", file}));
    }
}
BENCHMARK(OneFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// The same run writing its report: only this loads the report module and Qt.
void OneFileWithReport(benchmark::State& state) {
    const std::string file = (Folder() / "0.csv").string();
    const std::string format = state.range(0) == 0 ? "pdf" : "html";
    const std::string report = (Folder() / ("report." + format)).string();
    for (auto _ : state) {
        state.SetIterationTime(
            RunProcess(state, {BRENVALE_CLI, "--groups", "10", "--report", report, file}));
    }
    state.SetLabel(format);
}
BENCHMARK(OneFileWithReport)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Items are analyses: items_per_second is whole analyses a second, reading included.
void ManyFilesOneProcess(benchmark::State& state) {
    std::vector<std::string> words = {BRENVALE_CLI, "--groups", "10"};
    for (int f = 0; f < ManyFiles; ++f) {
        words.push_back((Folder() / (std::to_string(f) + ".csv")).string());
    }
    for (auto _ : state) {
        state.SetIterationTime(RunProcess(state, words));
    }
    state.SetItemsProcessed(state.iterations() * ManyFiles);
}
BENCHMARK(ManyFilesOneProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    Folder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Folder());
}
