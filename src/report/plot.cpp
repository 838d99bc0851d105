#include "plot.h"

#include "numbers.h"

#include <algorithm>
#include <cmath>
#include <QPainter>

namespace brenvale {
namespace {

constexpr double Gap = 4;
// Keeps the outermost points and the mean bars off the axes.
constexpr double Inset = 6;

bool Finite(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Within the frame, with a pixel of slack for the antialiased edge of a point or a label.
bool Inside(const QRectF& frame, const QPointF& p) {
    return Finite(p) && p.x() >= frame.left() - 1 && p.x() <= frame.right() + 1 &&
           p.y() >= frame.top() - 1 && p.y() <= frame.bottom() + 1;
}

} // namespace

double ShareOf(double value, double low, double high) {
    // The difference of two singles is exact enough in a double and cannot overflow it.
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span) || !std::isfinite(value)) {
        return 0.5;
    }
    return std::clamp((value - low) / span, 0.0, 1.0);
}

TPlotGeometry PlotGeometry(const TRun& run, const QRectF& frame, const QFontMetricsF& metrics,
                           char decimalSeparator) {
    TPlotGeometry plot;
    plot.frame = frame;
    const TDispersionDetails& d = run.details;
    if (!run.x.empty()) {
        const auto [xLow, xHigh] = std::minmax_element(run.x.begin(), run.x.end());
        const auto [yLow, yHigh] = std::minmax_element(run.y.begin(), run.y.end());
        plot.xLow = *xLow;
        plot.xHigh = *xHigh;
        plot.yLow = *yLow;
        plot.yHigh = *yHigh;
    }
    const auto number = [decimalSeparator](double value) {
        return SampleText(static_cast<float>(value), decimalSeparator);
    };
    const QString yHighText = number(plot.yHigh);
    const QString yLowText = number(plot.yLow);
    const bool oneYLevel = !(plot.yHigh > plot.yLow);
    const double line = metrics.height();
    const double labelWidth =
        std::max(metrics.horizontalAdvance(yHighText), metrics.horizontalAdvance(yLowText));

    // A line above for the y axis's name, two below for the x range and the x axis's name.
    // Cramped frames give the area what room is left, down to none, never beyond the frame.
    const double left = std::min(frame.right(), frame.left() + labelWidth + Gap);
    const double top = std::min(frame.bottom(), frame.top() + line + Gap);
    plot.area = QRectF(QPointF(left, top), QPointF(std::max(left, frame.right()),
                                                   std::max(top, frame.bottom() - 2 * line - Gap)));
    const QRectF& area = plot.area;
    const double insetX = std::min(Inset, area.width() / 2);
    const double insetY = std::min(Inset, area.height() / 2);
    const double across = area.width() - 2 * insetX;
    const double up = area.height() - 2 * insetY;
    const auto column = [&](double x) {
        return area.left() + insetX + ShareOf(x, plot.xLow, plot.xHigh) * across;
    };
    const auto row = [&](double y) {
        return area.bottom() - insetY - ShareOf(y, plot.yLow, plot.yHigh) * up;
    };

    plot.axes = {QLineF(area.bottomLeft(), area.bottomRight()),
                 QLineF(area.bottomLeft(), area.topLeft())};
    for (std::size_t j = 0; j < run.PairCount(); ++j) {
        plot.points.emplace_back(column(run.x[j]), row(run.y[j]));
    }
    // The last bound lies just beyond the largest x, by the widening of the width: it is drawn
    // at the axis's end.
    for (int i = 0; i <= d.groupCount; ++i) {
        const Wide bound =
            i < d.groupCount ? d.group[static_cast<std::size_t>(i)].lower : d.group[i - 1].upper;
        const double c = column(static_cast<double>(bound));
        plot.bounds.emplace_back(c, area.top() + 1, c, area.bottom() - 1);
    }
    for (int g = 0; g < d.groupCount; ++g) {
        const TGroupDetails& group = d.group[static_cast<std::size_t>(g)];
        const double from = column(static_cast<double>(group.lower));
        const double to = column(static_cast<double>(group.upper));
        const double quarter = (to - from) / 4;
        const double at = row(group.mean);
        plot.means.emplace_back(QPointF(from + quarter, std::max(area.top(), at - 1.5)),
                                QPointF(to - quarter, std::min(area.bottom(), at + 1.5)));
    }

    const double below = area.bottom() + Gap / 2;
    const QRectF xLine(area.left(), below, area.width(), line);
    plot.labels.push_back({xLine, Qt::AlignLeft | Qt::AlignTop, number(plot.xLow)});
    if (plot.xHigh > plot.xLow) {
        plot.labels.push_back({xLine, Qt::AlignRight | Qt::AlignTop, number(plot.xHigh)});
    }
    plot.labels.push_back({QRectF(area.left(), below + line, area.width(), line),
                           Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Undependent factor")});
    plot.labels.push_back({QRectF(frame.left(), frame.top(), frame.width(), line),
                           Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Dependent factor")});
    const double yLabelWidth = std::max(0.0, left - Gap - frame.left());
    if (oneYLevel) {
        // A single level: one label, where its points lie.
        plot.labels.push_back({QRectF(frame.left(), row(plot.yLow) - line / 2, yLabelWidth, line),
                               Qt::AlignRight | Qt::AlignVCenter, yLowText});
    } else {
        plot.labels.push_back({QRectF(frame.left(), area.top(), yLabelWidth, line),
                               Qt::AlignRight | Qt::AlignTop, yHighText});
        plot.labels.push_back({QRectF(frame.left(), area.bottom() - line, yLabelWidth, line),
                               Qt::AlignRight | Qt::AlignBottom, yLowText});
    }
    return plot;
}

bool IsSound(const TPlotGeometry& plot) {
    const QRectF& frame = plot.frame;
    const auto inside = [&frame](const QPointF& p) { return Inside(frame, p); };
    bool sound = inside(plot.area.topLeft()) && inside(plot.area.bottomRight());
    for (const QPointF& p : plot.points) {
        sound = sound && inside(p);
    }
    for (const auto& lines : {plot.bounds, plot.axes}) {
        for (const QLineF& l : lines) {
            sound = sound && inside(l.p1()) && inside(l.p2());
        }
    }
    for (const QRectF& r : plot.means) {
        sound = sound && inside(r.topLeft()) && inside(r.bottomRight());
    }
    for (const TPlotLabel& label : plot.labels) {
        sound = sound && Finite(label.box.topLeft()) && Finite(label.box.bottomRight());
    }
    return sound;
}

void DrawPlot(QPainter& painter, const TPlotGeometry& plot) {
    painter.save();
    painter.fillRect(plot.frame, QColor(BackgroundColour));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    for (const QLineF& axis : plot.axes) {
        painter.drawLine(axis);
    }
    painter.setPen(Qt::black);
    for (const TPlotLabel& label : plot.labels) {
        painter.drawText(label.box, label.flags, label.text);
    }
    // Bounds first, then the means, then the points, so that no point is hidden.
    painter.setPen(QColor(BoundColour));
    for (const QLineF& bound : plot.bounds) {
        painter.drawLine(bound);
    }
    for (const QRectF& mean : plot.means) {
        painter.fillRect(mean, QColor(MeanColour));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(PointColour));
    for (const QPointF& point : plot.points) {
        painter.drawEllipse(point, PointRadius, PointRadius);
    }
    painter.restore();
}

} // namespace brenvale
