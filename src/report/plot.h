// The picture of a run, for the details window, the printed page and the report alike: the pairs
// as points, the interval bounds of the groups, each group's mean with its 95 % interval, round
// ticks on both axes and a legend, all from the values as typed. Every coordinate is computed
// here, and each is finite and inside the frame for any run that succeeds, however degenerate
// its values; what cannot be computed (the interval of a group of one) is left out.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class QPalette;

namespace brenvale {

struct TRun;
struct TInference;

// What the plot shows of a run, in the wide format: made once a run, laid out at any size.
struct TPlotData {
    std::vector<long double> x, y; // the pairs, as typed
    // The k + 1 bounds of the groups' intervals, the last just beyond the largest x; none where
    // the values as typed give no grouping.
    std::vector<long double> bounds;
    struct TGroup {
        bool hasMean = false;
        long double mean = 0;
        bool hasInterval = false; // not for a group of one
        long double lower = 0, upper = 0;
    };
    std::vector<TGroup> groups; // with the bounds
};

// The run's values as typed, its grouping, its groups' means and their intervals from `inference`
// (Infer of the same run).
TPlotData PlotDataOf(const TRun& run, const TInference& inference);

// Where a value lies between the ends of its axis, 0 at low and 1 at high; 0.5 for an axis of a
// single level (low == high) or a value that is not finite, and clamped to 0 .. 1, so that no
// division by zero or overflow can make a coordinate.
//   ShareOf(5, 0, 10) -> 0.5;  ShareOf(7.7e25, 7.7e25, 7.7e25) -> 0.5;  ShareOf(11, 0, 10) -> 1
double ShareOf(long double value, long double low, long double high);

// What each text of the plot is, so that a test can find it.
enum class TPlotText { XTick, YTick, XName, YName, Group, Legend };

struct TPlotLabel {
    TPlotText kind;
    QRectF box; // as large as the text
    QString text;
};

// A group's 95 % interval: a vertical line with a cap at each end, or an arrowhead where the
// interval reaches beyond the axis and is cut at its end.
struct TPlotInterval {
    QLineF line; // from the lower end (below) to the upper
    bool cutBelow = false, cutAbove = false;
};

// One entry of the legend: a sample of the mark, and its name beside it.
enum class TPlotMark { Point, Mean, Interval, Bound };
struct TLegendEntry {
    TPlotMark mark;
    QRectF sample;
};

struct TPlotGeometry {
    QRectF frame; // all of it
    QRectF area;  // the box of the axes
    QRectF inner; // where the marks lie: the box less a margin, so that none touches it
    // The axes' ends, at the inner edges.
    long double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    std::vector<QPointF> points;          // one a pair, in input order
    std::vector<QLineF> bounds;           // the interval bounds, vertical, across the box
    std::vector<QLineF> means;            // one bar a group with a mean, within its interval
    std::vector<TPlotInterval> intervals; // one a group with an interval
    std::vector<QLineF> ticks;            // the marks outside the box, x's first
    std::vector<QLineF> grid;             // across the box at y's ticks
    std::vector<TPlotLabel> labels;       // every text, none overlapping another
    std::vector<TLegendEntry> legend;     // in the order of its labels
    QRectF legendBox;                     // around the entries; empty without a legend
};

// Lays the data out in `frame`, its texts measured by `metrics`, its numbers written with the
// decimal separator. A text that does not fit in the frame clear of the others is left out: as the
// frame shrinks, first the legend, then the groups' numbers, the axes' names and the ticks, down to
// nothing but the marks.
TPlotGeometry PlotGeometry(const TPlotData& data, const QRectF& frame, const QFontMetricsF& metrics,
                           char decimalSeparator);

// Every coordinate of a geometry is finite and inside its frame.
bool IsSound(const TPlotGeometry& plot);

// The colours of a drawing.
struct TPlotColours {
    QColor background, ink, box, grid, bound, point, mean;
};

// On screen, from the widget's palette: its base and text, with the marks' colours light on a
// dark base and dark on a light one.
TPlotColours ScreenColours(const QPalette& palette);

// On paper and in files: fixed, dark on white, whatever the desktop's theme.
TPlotColours PrintColours();

inline constexpr double PointRadius = 3;
// Points are a little transparent, so that many in one place show as a darker patch.
inline constexpr double PointOpacity = 0.8;

// What the plot shows, in words, for screen readers and the report's picture; in English, which
// the views translate ("Plot").
inline constexpr const char* PlotDescription = QT_TRANSLATE_NOOP(
    "Plot", "Plot of the pairs, the interval bounds and the group means with their 95 % intervals");

// Draws a geometry with the painter's font, which should be the one measured for it.
void DrawPlot(QPainter& painter, const TPlotGeometry& plot, const TPlotColours& colours);

} // namespace brenvale
