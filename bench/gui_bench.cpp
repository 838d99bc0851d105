// What a person waits for at the main window: the start-up to the first painted window, and
// one GO with 500 pairs and 10 groups.
#include <benchmark/benchmark.h>
#include <chrono>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <shell.h>
#include <spawn.h>
#include <SpinEdit.h>
#include <sys/wait.h>
#include <Unit1.h>

extern char** environ;

namespace {

void StartUp(benchmark::State& state) {
    char* argv[] = {const_cast<char*>(STARTUP_BENCH), nullptr};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, STARTUP_BENCH, nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the start-up did not end at the first paint");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The GO action alone, and with the result lines painted as a person sees them.
void Go(benchmark::State& state, bool paint) {
    TForm1 form;
    Form1 = &form;
    QStringList x;
    QStringList y;
    for (int j = 1; j <= 500; ++j) {
        x << QString::number(j * 0.37, 'f', 2);
        y << QString::number((j * 7919 % 1000) / 10.0, 'f', 1);
    }
    form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(x.join('\n'));
    form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"))->setPlainText(y.join('\n'));
    form.findChild<TSpinEdit*>(QStringLiteral("SpinEdit1"))->setValue(10);
    form.show();
    QApplication::processEvents();
    auto* go = form.findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* label = form.findChild<QLabel*>(QStringLiteral("Label4"));
    for (auto _ : state) {
        go->click();
        if (paint) {
            form.repaint();
        }
    }
    if (!label->text().startsWith(QLatin1String("Factor influence : "))) {
        state.SkipWithError("GO showed no result");
    }
    Form1 = nullptr;
}
BENCHMARK_CAPTURE(Go, handler, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Go, painted, true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    brenvale::ApplyStartUpSettings();
    brenvale::TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
