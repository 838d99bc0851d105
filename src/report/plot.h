// The picture of a run: the pairs as points, the interval bounds and each group's mean, for the
// details window, the printed page and the report alike. Every coordinate is computed here, and
// each is finite and inside the frame for any run that succeeds, however degenerate its values.
#pragma once

#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <run.h>
#include <vector>

class QPainter;

namespace brenvale {

// The drawing's colours, so that a rendering can be checked pixel by pixel.
inline constexpr QRgb PointColour = 0xff1f4ec8;
inline constexpr QRgb BoundColour = 0xff9a9a9a;
inline constexpr QRgb MeanColour = 0xffd02020;
inline constexpr QRgb BackgroundColour = 0xffffffff;
inline constexpr double PointRadius = 3;

// Where a value lies between the ends of its axis, 0 at low and 1 at high; 0.5 for an axis of a
// single level (low == high) or a value that is not finite, and clamped to 0 .. 1, so that no
// division by zero or overflow can make a coordinate.
//   ShareOf(5, 0, 10) -> 0.5;  ShareOf(7.7e25, 7.7e25, 7.7e25) -> 0.5;  ShareOf(11, 0, 10) -> 1
double ShareOf(double value, double low, double high);

struct TPlotLabel {
    QRectF box;
    int flags; // Qt::Alignment
    QString text;
};

struct TPlotGeometry {
    QRectF frame;               // all of it
    QRectF area;                // between the axes
    double xLow = 0, xHigh = 0; // the axes' ends: the range of the data
    double yLow = 0, yHigh = 0;
    std::vector<QPointF> points;    // one a pair, in input order
    std::vector<QLineF> bounds;     // the k + 1 interval bounds, vertical
    std::vector<QRectF> means;      // one bar a group at its mean, within its interval
    std::vector<QLineF> axes;       // x, then y
    std::vector<TPlotLabel> labels; // axis names and the range ends
};

// Lays the run out in `frame`, its texts measured by `metrics`, its numbers written with the
// decimal separator.
TPlotGeometry PlotGeometry(const TRun& run, const QRectF& frame, const QFontMetricsF& metrics,
                           char decimalSeparator);

// Every coordinate of a geometry is finite and inside its frame.
bool IsSound(const TPlotGeometry& plot);

// Draws a geometry with the painter's font, which should be the one measured for it.
void DrawPlot(QPainter& painter, const TPlotGeometry& plot);

} // namespace brenvale
