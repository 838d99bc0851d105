// brenvale-cli as a whole process, next to a bare C++ program started the same way: one run on
// one 500-pair file; batches of such files through one process, on one CPU, against the floor
// program (cli_floor.cpp) on the same files, and at 2,000 and 40,000 files for the time a file
// and the peak memory; and 2,000 files on every CPU.
#include "pairs.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Distinct files; a larger batch names each of them several times.
constexpr int DistinctFiles = 2000;

std::string Shortest(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string FileName(int f) {
    return std::to_string(f % DistinctFiles) + ".csv";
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
    for (int f = 0; f < DistinctFiles; ++f) {
        std::ofstream(folder / FileName(f), std::ios::binary) << text;
    }
    return folder;
}

const fs::path& Folder() {
    static const fs::path folder = WriteFiles();
    return folder;
}

// Starts the program with the arguments in the files' folder, its output to /dev/null; the
// seconds to its end.
double RunProcess(benchmark::State& state, std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, Folder().c_str());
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

// The program's peak resident memory, through GNU time: a process started from this one counts
// this one's memory as its own until it runs the program, and time is smaller than the program.
double PeakMiB(benchmark::State& state, std::vector<std::string> words) {
    const fs::path report = Folder() / "peak.txt";
    words.insert(words.begin(), {"/usr/bin/time", "-f", "%M", "-o", report.string()});
    RunProcess(state, words);
    double kilobytes = 0;
    std::ifstream(report) >> kilobytes;
    return kilobytes / 1024;
}

void Bare(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(RunProcess(state, {BARE_PROGRAM, FileName(0)}));
    }
}
BENCHMARK(Bare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void OneFile(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(RunProcess(state, {BRENVALE_CLI, "--groups", "10", FileName(0)}));
    }
}
BENCHMARK(OneFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// The same run writing its report: only this loads the report module and Qt.
void OneFileWithReport(benchmark::State& state) {
    const std::string format = state.range(0) == 0 ? "pdf" : "html";
    const std::string report = "report." + format;
    for (auto _ : state) {
        state.SetIterationTime(
            RunProcess(state, {BRENVALE_CLI, "--groups", "10", "--report", report, FileName(0)}));
    }
    state.SetLabel(format);
}
BENCHMARK(OneFileWithReport)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);

// The words that start a program on `count` files, the floor or brenvale-cli. Names are
// relative, as in a folder of data files: the command line's own length is the caller's, not
// the program's.
std::vector<std::string> Words(bool floor, int count) {
    std::vector<std::string> words = floor
                                         ? std::vector<std::string>{CLI_FLOOR, "10"}
                                         : std::vector<std::string>{BRENVALE_CLI, "--groups", "10"};
    for (int f = 0; f < count; ++f) {
        words.push_back(FileName(f));
    }
    return words;
}

// One process over range(0) files, the time given a file and, from one more run, its peak
// memory; the floor program or brenvale-cli.
template <bool Floor> void Files(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const std::vector<std::string> words = Words(Floor, count);
    for (auto _ : state) {
        state.SetIterationTime(RunProcess(state, words) / count);
    }
    state.counters["peak_MiB"] = PeakMiB(state, words);
}
BENCHMARK(Files<true>)
    ->Name("Files/floor")
    ->Arg(DistinctFiles)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);
BENCHMARK(Files<false>)
    ->Name("Files/cli")
    ->Arg(DistinctFiles)
    ->Arg(20 * DistinctFiles)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);

// Two runs in turns, one of each an iteration, so that both meet the same load of a shared
// machine: the counter ratio is the second's time a file over the first's. The floor against
// brenvale-cli on the same 2,000 files; brenvale-cli on 2,000 files against 40,000, with the
// ratio of their peak memory from one more run each.
void InTurns(benchmark::State& state, const std::vector<std::string>& first, int firstFiles,
             const std::vector<std::string>& second, int secondFiles) {
    double firstSeconds = 0, secondSeconds = 0;
    bool firstFirst = true; // which of the two starts the turn, in turns too
    for (auto _ : state) {
        if (firstFirst) {
            firstSeconds += RunProcess(state, first);
        }
        secondSeconds += RunProcess(state, second);
        if (!firstFirst) {
            firstSeconds += RunProcess(state, first);
        }
        firstFirst = !firstFirst;
        state.SetIterationTime(0);
    }
    state.counters["first_us"] = 1e6 * firstSeconds / firstFiles / state.iterations();
    state.counters["second_us"] = 1e6 * secondSeconds / secondFiles / state.iterations();
    state.counters["ratio"] = (secondSeconds / secondFiles) / (firstSeconds / firstFiles);
}

void CommandLineOverFloor(benchmark::State& state) {
    InTurns(state, Words(true, DistinctFiles), DistinctFiles, Words(false, DistinctFiles),
            DistinctFiles);
}
BENCHMARK(CommandLineOverFloor)->UseManualTime()->Iterations(10);

void FortyThousandOverTwoThousand(benchmark::State& state) {
    const std::vector<std::string> few = Words(false, DistinctFiles);
    const std::vector<std::string> many = Words(false, 20 * DistinctFiles);
    InTurns(state, few, DistinctFiles, many, 20 * DistinctFiles);
    state.counters["peak_ratio"] = PeakMiB(state, many) / PeakMiB(state, few);
}
BENCHMARK(FortyThousandOverTwoThousand)->UseManualTime()->Iterations(4);

// The CPUs the benchmark was given, and the one of them it runs on: children inherit the
// benchmark's, so that every process here runs on one CPU, without the side-by-side reading of
// several files, unless a benchmark gives them all.
cpu_set_t& AllCpus() {
    static cpu_set_t all;
    return all;
}

void PinToOneCpu() {
    sched_getaffinity(0, sizeof AllCpus(), &AllCpus());
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
}

// One process over 2,000 files on every CPU given, files read side by side: files a second.
void FilesOnAllCpus(benchmark::State& state) {
    cpu_set_t one;
    sched_getaffinity(0, sizeof one, &one);
    sched_setaffinity(0, sizeof AllCpus(), &AllCpus());
    const std::vector<std::string> words = Words(false, DistinctFiles);
    for (auto _ : state) {
        state.SetIterationTime(RunProcess(state, words));
    }
    sched_setaffinity(0, sizeof one, &one);
    state.SetItemsProcessed(state.iterations() * DistinctFiles);
}

BENCHMARK(FilesOnAllCpus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    PinToOneCpu();
    Folder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Folder());
}
