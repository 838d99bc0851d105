#include "pairs.h"

#include <benchmark/benchmark.h>
#include <inference.h>
#include <plot.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <run.h>
#include <string>
#include <vector>

namespace {

// A run of the benchmark pairs as the fields give them.
std::shared_ptr<const brenvale::TRun> MakeRun(int n, int k) {
    const brenvale::bench::Pairs p = brenvale::bench::MakePairs(n);
    std::vector<std::string> x, y;
    for (std::size_t j = 0; j < p.x.size(); ++j) {
        x.push_back(std::to_string(p.x[j]));
        y.push_back(std::to_string(p.y[j]));
    }
    const std::vector<std::string_view> xLines(x.begin(), x.end());
    const std::vector<std::string_view> yLines(y.begin(), y.end());
    return brenvale::RunAnalysis(xLines, yLines, std::to_string(k), '.').run;
}

const QFont& Font() {
    static const QFont font(QStringLiteral("Liberation Sans"), 9);
    return font;
}

// What the details window does once a run: the values as typed and the means' intervals, the
// tests on the data included.
void BM_PlotData(benchmark::State& state) {
    const auto run = MakeRun(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(brenvale::PlotDataOf(*run, brenvale::Infer(*run)));
    }
}
BENCHMARK(BM_PlotData)
    ->ArgsProduct({{50, 500}, {2, 10}})
    ->ArgNames({"N", "k"})
    ->Unit(benchmark::kMicrosecond);

// What every paint does, at the window's first size: the layout and the drawing. Its goal: well
// within a frame of 60 Hz (16 ms), so that a resized window follows the mouse.
void BM_PlotPaint(benchmark::State& state) {
    const auto run = MakeRun(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const brenvale::TPlotData data = brenvale::PlotDataOf(*run, brenvale::Infer(*run));
    QImage image(420, 240, QImage::Format_RGB32);
    const QFontMetricsF metrics(Font(), &image);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(Font());
        brenvale::DrawPlot(painter,
                           brenvale::PlotGeometry(data, QRectF(6, 6, 408, 228), metrics, '.'),
                           brenvale::PrintColours());
    }
}
BENCHMARK(BM_PlotPaint)
    ->ArgsProduct({{50, 500}, {2, 10}})
    ->ArgNames({"N", "k"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    brenvale::ApplyArithmeticSettings();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
