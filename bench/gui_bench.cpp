// What a person waits for at the main window, each next to a bare Qt window of the same widgets
// (bare_window.h) timed the same way in the same run: the start-up to the first painted window,
// and one GO with 500 pairs and 10 groups, with and without its repaint.
#include "bare_window.h"
#include "window_bench_main.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <QApplication>
#include <QStringList>
#include <QWindow>
#include <run.h>
#include <shell.h>
#include <spawn.h>
#include <SpinEdit.h>
#include <string>
#include <sys/wait.h>
#include <Unit1.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A whole process, from its start to its exit at the first paint.
void StartUp(benchmark::State& state, const char* program) {
    char* argv[] = {const_cast<char*>(program), nullptr};
    for (auto _ : state) {
        const auto start = Clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the start-up did not end at the first paint");
            break;
        }
        state.SetIterationTime(Seconds(start));
    }
}
BENCHMARK_CAPTURE(StartUp, program, STARTUP_BENCH)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(StartUp, bare, BARE_STARTUP)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Two data sets of 500 pairs whose four result lines all differ.
struct TData {
    QString x, y;
    std::array<QString, 4> lines;
};

std::array<TData, 2> MakeData() {
    std::array<TData, 2> data;
    for (int set = 0; set < 2; ++set) {
        QStringList x;
        QStringList y;
        for (int j = 1; j <= 500; ++j) {
            x << QString::number(j * 0.37, 'f', 2);
            y << QString::number(
                set == 0 ? (j * 7919 % 1000) / 10.0 : (j * 104729 % 997) / 10.0 + j * 0.3, 'f', 1);
        }
        data[set].x = x.join('\n');
        data[set].y = y.join('\n');
        const std::string xText = data[set].x.toStdString();
        const std::string yText = data[set].y.toStdString();
        const auto xLines = brenvale::SplitLines(xText);
        const auto yLines = brenvale::SplitLines(yText);
        const brenvale::TRunOutcome outcome = brenvale::RunAnalysis(xLines, yLines, "10", '.');
        for (std::size_t i = 0; i < 4; ++i) {
            data[set].lines[i] = QString::fromStdString(outcome.run->lines[i]);
        }
    }
    return data;
}

bool AllLinesDiffer(const std::array<TData, 2>& data) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (data[0].lines[i] == data[1].lines[i]) {
            return false;
        }
    }
    return true;
}

// The paint that a GO asks for, as the event loop carries it out.
void Paint() {
    QApplication::processEvents();
}

void ShowAndSettle(QWidget& window) {
    window.show();
    while (!window.isVisible() || window.windowHandle() == nullptr ||
           !window.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
    Paint();
}

// One GO of the main window: the same pairs pressed again, or the other data set each time (set
// into the fields and painted before the clock starts); the handler alone, or with its paint.
void Go(benchmark::State& state, bool alternate, bool paint) {
    const std::array<TData, 2> data = MakeData();
    if (!AllLinesDiffer(data)) {
        state.SkipWithError("the two data sets share a result line");
        return;
    }
    TForm1 form;
    Form1 = &form;
    auto* memo1 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* memo2 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    auto* go = form.findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* label = form.findChild<QLabel*>(QStringLiteral("Label4"));
    form.findChild<TSpinEdit*>(QStringLiteral("SpinEdit1"))->setValue(10);
    memo1->setPlainText(data[0].x);
    memo2->setPlainText(data[0].y);
    ShowAndSettle(form);
    go->click();
    Paint();
    std::size_t set = 0;
    for (auto _ : state) {
        if (alternate) {
            set = 1 - set;
            memo1->setPlainText(data[set].x);
            memo2->setPlainText(data[set].y);
            Paint();
        }
        const auto start = Clock::now();
        go->click();
        if (paint) {
            Paint();
        }
        state.SetIterationTime(Seconds(start));
    }
    if (label->text() != data[set].lines[0]) {
        state.SkipWithError("GO did not show its result");
    }
    Form1 = nullptr;
}
BENCHMARK_CAPTURE(Go, handler_same, false, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Go, handler_alternate, true, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Go, painted_alternate, true, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The bare window's GO: its four result lines set to the other data set's lines, and painted.
// Its fields change to the other data set first, painted before the clock starts, as the main
// window's do: both GOs then start from what a paint of 500 new lines leaves in the caches.
void Bare(benchmark::State& state) {
    const std::array<TData, 2> data = MakeData();
    TBareWindow window;
    window.memo1.setPlainText(data[0].x);
    window.memo2.setPlainText(data[0].y);
    window.spin.setValue(10);
    window.ShowLines(data[0].lines);
    ShowAndSettle(window);
    std::size_t set = 0;
    for (auto _ : state) {
        set = 1 - set;
        window.memo1.setPlainText(data[set].x);
        window.memo2.setPlainText(data[set].y);
        Paint();
        const auto start = Clock::now();
        window.ShowLines(data[set].lines);
        Paint();
        state.SetIterationTime(Seconds(start));
    }
}
BENCHMARK(Bare)->Name("Bare/painted_alternate")->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
