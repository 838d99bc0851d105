#include "plot.h"

#include "ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <inference.h>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <run.h>
#include <table.h>

namespace brenvale {
namespace {

// The axes' names, in the program's language when the plot is laid out.
QString XName() {
    return QCoreApplication::translate("Plot", "Undependent factor");
}

QString YName() {
    return QCoreApplication::translate("Plot", "Dependent factor");
}

QString MarkName(TPlotMark mark) {
    switch (mark) {
    case TPlotMark::Point:
        return QCoreApplication::translate("Plot", "Pairs");
    case TPlotMark::Mean:
        return QCoreApplication::translate("Plot", "Group means");
    case TPlotMark::Interval:
        return QCoreApplication::translate("Plot", "95 % CI of the mean");
    case TPlotMark::Bound:
        return QCoreApplication::translate("Plot", "Interval bounds");
    }
    return {};
}

constexpr double Gap = 4;
constexpr double TickLength = 4;
// Between the box and the outermost marks: a point's radius and a little air, so that no mark
// lies on the box, and the caps and arrowheads of the intervals fit.
constexpr double Margin = PointRadius + 4;
constexpr double CapHalf = 4;
constexpr double ArrowLength = 6;
constexpr double SampleWidth = 16;
constexpr double EntrySpacing = 14;
// The intervals stretch the y axis by at most this share of the points' span on either side;
// beyond, they are cut at the axis's end, so that a group of two far apart (t = 12.7) does not
// squash the points into a line.
constexpr long double IntervalReach = 0.5L;
constexpr int MostTicks = 12;
// The pens of an interval and of a mean's bar.
constexpr double IntervalWidth = 1.5;
constexpr double MeanWidth = 3;

long double WideOf(const TDecimal& value) {
    const std::string text =
        (value.negative ? "-" : "") +
        (value.digits.empty() ? std::to_string(value.coefficient) : value.digits) + "e" +
        std::to_string(value.exponent);
    // No decimal point in the text: the locale's cannot change the reading.
    return std::strtold(text.c_str(), nullptr);
}

bool Finite(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Within the frame, with a pixel of slack for the antialiased edge of a mark or a text.
bool Inside(const QRectF& frame, const QPointF& p) {
    return Finite(p) && p.x() >= frame.left() - 1 && p.x() <= frame.right() + 1 &&
           p.y() >= frame.top() - 1 && p.y() <= frame.bottom() + 1;
}

bool Inside(const QRectF& frame, const QRectF& box) {
    return Inside(frame, box.topLeft()) && Inside(frame, box.bottomRight());
}

// One axis: the values' span mapped onto a stretch of pixels, low at `from`.
struct TScale {
    long double low = 0, high = 0;
    double from = 0, length = 0; // length < 0 for y, which grows downwards

    double At(long double value) const { return from + ShareOf(value, low, high) * length; }
    // Unclamped, for the ticks just beyond the span, in the margin.
    double Beyond(long double value) const {
        return from + static_cast<double>((value - low) / (high - low)) * length;
    }
    // The value at a pixel, for the ticks' span.
    long double ValueAt(double pixel) const {
        return low + (high - low) * static_cast<long double>((pixel - from) / length);
    }
};

// The texts placed so far, which no later one may overlap.
class TTexts {
public:
    explicit TTexts(TPlotGeometry& plot) : plot_(plot) {}
    bool Fits(const QRectF& box) const {
        return Finite(box.topLeft()) && Finite(box.bottomRight()) &&
               box.left() >= plot_.frame.left() && box.right() <= plot_.frame.right() &&
               box.top() >= plot_.frame.top() && box.bottom() <= plot_.frame.bottom() &&
               std::none_of(plot_.labels.begin(), plot_.labels.end(),
                            [&box](const TPlotLabel& label) { return label.box.intersects(box); });
    }
    void Place(TPlotText kind, const QRectF& box, const QString& text) {
        plot_.labels.push_back({kind, box, text});
    }
    // Places all or none.
    bool PlaceAll(const std::vector<TPlotLabel>& labels) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (!Fits(labels[i].box)) {
                return false;
            }
            for (std::size_t j = 0; j < i; ++j) {
                if (labels[i].box.intersects(labels[j].box)) {
                    return false;
                }
            }
        }
        plot_.labels.insert(plot_.labels.end(), labels.begin(), labels.end());
        return true;
    }

private:
    TPlotGeometry& plot_;
};

std::pair<long double, long double> RangeOf(const std::vector<long double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
}

// The y span: every point and mean, and the intervals as far as IntervalReach lets them.
std::pair<long double, long double> YSpan(const TPlotData& data) {
    if (data.y.empty()) {
        return {0, 0};
    }
    const auto [low, high] = RangeOf(data.y);
    const long double reach = (high - low) * IntervalReach;
    long double from = low, to = high;
    for (const TPlotData::TGroup& group : data.groups) {
        if (group.hasMean) {
            from = std::min(from, group.mean);
            to = std::max(to, group.mean);
        }
        if (group.hasInterval) {
            from = std::min(from, std::max(group.lower, low - reach));
            to = std::max(to, std::min(group.upper, high + reach));
        }
    }
    return {from, to};
}

std::pair<long double, long double> XSpan(const TPlotData& data) {
    if (data.x.empty()) {
        return {0, 0};
    }
    auto [low, high] = RangeOf(data.x);
    if (!data.bounds.empty()) {
        low = std::min(low, data.bounds.front());
        high = std::max(high, data.bounds.back());
    }
    return {low, high};
}

QString TickText(const std::string& text, char decimalSeparator) {
    return QString::fromStdString(WithSeparator(text, decimalSeparator));
}

// The ticks of an axis within the pixels [first, last] of `scale`, at most `most` of them.
TTicks TicksWithin(const TScale& scale, double first, double last, int most) {
    const long double a = scale.ValueAt(first);
    const long double b = scale.ValueAt(last);
    return RoundTicks(std::min(a, b), std::max(a, b), most);
}

} // namespace

double ShareOf(long double value, long double low, long double high) {
    const long double span = high - low;
    if (!(span > 0) || !std::isfinite(span) || !std::isfinite(value)) {
        return 0.5;
    }
    return static_cast<double>(std::clamp((value - low) / span, 0.0L, 1.0L));
}

TPlotData PlotDataOf(const TRun& run, const TInference& inference) {
    TPlotData data;
    for (std::size_t j = 0; j < run.typedX.size() && j < run.typedY.size(); ++j) {
        data.x.push_back(WideOf(run.typedX[j]));
        data.y.push_back(WideOf(run.typedY[j]));
    }
    const TTypedAnalysis& a = run.typed;
    const bool grouped = !data.x.empty() && a.groupCount > 0 &&
                         a.failure != TTypedFailure::NoPairs &&
                         a.failure != TTypedFailure::TooManyDigits;
    if (!grouped) {
        return data;
    }
    const auto k = static_cast<std::size_t>(a.groupCount);
    for (std::size_t g = 0; g < k; ++g) {
        data.bounds.push_back(a.groups[g].lower.value);
    }
    data.bounds.push_back(a.groups[k - 1].upper.value);
    if (!std::all_of(data.bounds.begin(), data.bounds.end(),
                     [](long double b) { return std::isfinite(b); })) {
        data.bounds.clear();
        return data;
    }
    data.groups.resize(k);
    for (std::size_t g = 0; g < k; ++g) {
        TPlotData::TGroup& group = data.groups[g];
        const TMeanInterval* interval =
            g < inference.groups.size() && inference.groups[g].reason.empty() ? &inference.groups[g]
                                                                              : nullptr;
        // The analysis's own mean; where it failed, that of the interval, which still holds.
        if (a.Succeeded() && a.groups[g].n > 0) {
            group.hasMean = true;
            group.mean = a.groups[g].mean.value;
        } else if (interval != nullptr) {
            group.hasMean = true;
            group.mean = interval->mean.value;
        }
        group.hasMean = group.hasMean && std::isfinite(group.mean);
        if (interval != nullptr && std::isfinite(interval->lower.value) &&
            std::isfinite(interval->upper.value)) {
            group.hasInterval = true;
            group.lower = interval->lower.value;
            group.upper = interval->upper.value;
        }
    }
    return data;
}

TPlotGeometry PlotGeometry(const TPlotData& data, const QRectF& frame, const QFontMetricsF& metrics,
                           char decimalSeparator) {
    TPlotGeometry plot;
    plot.frame = frame;
    TTexts texts(plot);
    const double line = metrics.height();
    const double charWidth = metrics.averageCharWidth();
    // The box keeps room for two ticks of y at least; what does not fit beside it is left out.
    const double leastArea = 3 * line;

    const bool anyMean = std::any_of(data.groups.begin(), data.groups.end(),
                                     [](const TPlotData::TGroup& g) { return g.hasMean; });
    const bool anyInterval = std::any_of(data.groups.begin(), data.groups.end(),
                                         [](const TPlotData::TGroup& g) { return g.hasInterval; });
    std::vector<TPlotMark> marks;
    if (!data.x.empty()) {
        marks.push_back(TPlotMark::Point);
    }
    if (anyMean) {
        marks.push_back(TPlotMark::Mean);
    }
    if (anyInterval) {
        marks.push_back(TPlotMark::Interval);
    }
    if (!data.bounds.empty()) {
        marks.push_back(TPlotMark::Bound);
    }

    // The rows above and below the box, each taken while the box keeps its least height, in
    // the order of their worth: x's ticks, the axes' names, the groups' numbers, the legend.
    double room = frame.height() - leastArea;
    const auto take = [&room](double height) {
        if (height > room) {
            return false;
        }
        room -= height;
        return true;
    };
    const bool xTicks = take(TickLength + line);
    const bool xNameRow = take(Gap + line);
    const QString xName = XName();
    const QString yName = YName();
    const double yNameWidth = metrics.horizontalAdvance(yName);
    const bool yNameRow = yNameWidth <= frame.width() && take(line + Gap);
    const bool groupRow = data.groups.size() > 1 && take(line);

    // The legend: one row right of the y axis's name where it fits, else rows of their own.
    std::vector<double> entryWidths;
    for (const TPlotMark mark : marks) {
        entryWidths.push_back(SampleWidth + Gap + metrics.horizontalAdvance(MarkName(mark)));
    }
    double legendWidth = 0;
    for (const double w : entryWidths) {
        legendWidth += w + (legendWidth > 0 ? EntrySpacing : 0);
    }
    const bool besideName =
        yNameRow && yNameWidth + 2 * EntrySpacing + legendWidth <= frame.width();
    std::vector<QPointF> entryAt; // the top left of each entry
    double legendRows = 0;
    if (!marks.empty() &&
        *std::max_element(entryWidths.begin(), entryWidths.end()) <= frame.width()) {
        double x = besideName ? frame.right() - legendWidth : frame.left();
        double row = 0;
        for (const double w : entryWidths) {
            if (!besideName && x > frame.left() && x + w > frame.right()) {
                x = frame.left();
                ++row;
            }
            entryAt.emplace_back(x, row * line);
            x += w + EntrySpacing;
        }
        legendRows = besideName ? 0 : row + 1;
        if (!take(legendRows * line + (legendRows > 0 ? Gap : 0))) {
            entryAt.clear();
            legendRows = 0;
        }
    }

    const double top =
        std::min(frame.bottom(), frame.top() + (yNameRow ? line + Gap : 0) + legendRows * line +
                                     (legendRows > 0 ? Gap : 0) + (groupRow ? line : 0));
    const double bottom = std::max(top, frame.bottom() - (xTicks ? TickLength + line : 0) -
                                            (xNameRow ? Gap + line : 0));
    const double margin = std::min(Margin, (bottom - top) / 2);

    const auto [xLowest, xHighest] = XSpan(data);
    const auto [yLowest, yHighest] = YSpan(data);
    const auto [xFrom, xTo] = AxisSpan(xLowest, xHighest);
    const auto [yFrom, yTo] = AxisSpan(yLowest, yHighest);
    plot.xLow = xFrom;
    plot.xHigh = xTo;
    plot.yLow = yFrom;
    plot.yHigh = yTo;
    TScale y{yFrom, yTo, bottom - margin, -(bottom - top - 2 * margin)};

    // y's ticks, as many as fit one above the other with a little air; their widest text makes
    // room for itself left of the box.
    double left = frame.left();
    std::vector<TPlotLabel> yLabels;
    TTicks yTicks;
    if (y.length < 0) {
        for (int most = std::min(MostTicks, static_cast<int>((bottom - top) / (1.5 * line)) + 1);
             most >= 2; --most) {
            yTicks = TicksWithin(y, bottom, top, most);
            double widest = 0;
            for (const std::string& text : yTicks.texts) {
                widest =
                    std::max(widest, metrics.horizontalAdvance(TickText(text, decimalSeparator)));
            }
            const double labelsRight = frame.left() + widest;
            yLabels.clear();
            for (std::size_t t = 0; t < yTicks.values.size(); ++t) {
                const QString text = TickText(yTicks.texts[t], decimalSeparator);
                const double width = metrics.horizontalAdvance(text);
                const double at = std::clamp(y.Beyond(yTicks.values[t]), top, bottom);
                yLabels.push_back({TPlotText::YTick,
                                   QRectF(labelsRight - width, at - line / 2, width, line), text});
            }
            // Apart by a sixth of a line, and leaving the box its least width.
            bool apart = true;
            for (std::size_t t = 1; t < yLabels.size(); ++t) {
                apart = apart && yLabels[t - 1].box.top() - yLabels[t].box.bottom() >= line / 6;
            }
            if (apart && !yLabels.empty() &&
                frame.right() - (labelsRight + Gap + TickLength) >= leastArea &&
                texts.PlaceAll(yLabels)) {
                left = labelsRight + Gap + TickLength;
                break;
            }
            yLabels.clear();
        }
    }
    if (yLabels.empty()) {
        yTicks = {};
    }
    const double right = std::max(left, frame.right());
    plot.area = QRectF(QPointF(left, top), QPointF(right, bottom));
    const double marginX = std::min(Margin, plot.area.width() / 2);
    plot.inner = plot.area.adjusted(marginX, margin, -marginX, -margin);
    const TScale x{xFrom, xTo, plot.inner.left(), plot.inner.width()};

    // x's ticks: as many as fit side by side, a character's width apart, within the frame.
    if (xTicks && x.length > 0) {
        for (int most = std::min(MostTicks, static_cast<int>(plot.area.width() / charWidth));
             most >= 1; --most) {
            const TTicks ticks = TicksWithin(x, left, right, most);
            std::vector<TPlotLabel> labels;
            for (std::size_t t = 0; t < ticks.values.size(); ++t) {
                const QString text = TickText(ticks.texts[t], decimalSeparator);
                const double width = metrics.horizontalAdvance(text);
                const double at = std::clamp(x.Beyond(ticks.values[t]), left, right);
                const double from = std::clamp(at - width / 2, frame.left(),
                                               std::max(frame.left(), frame.right() - width));
                labels.push_back(
                    {TPlotText::XTick, QRectF(from, bottom + TickLength, width, line), text});
            }
            bool apart = true;
            for (std::size_t t = 1; t < labels.size(); ++t) {
                apart = apart && labels[t].box.left() - labels[t - 1].box.right() >= charWidth;
            }
            if (apart && !labels.empty() && texts.PlaceAll(labels)) {
                for (const long double value : ticks.values) {
                    const double at = std::clamp(x.Beyond(value), left, right);
                    plot.ticks.emplace_back(at, bottom, at, bottom + TickLength);
                }
                break;
            }
        }
    }

    for (const long double value : yTicks.values) {
        const double at = std::clamp(y.Beyond(value), top, bottom);
        plot.ticks.emplace_back(left - TickLength, at, left, at);
        plot.grid.emplace_back(left + 1, at, right - 1, at);
    }

    if (xNameRow) {
        const double width = metrics.horizontalAdvance(xName);
        const double from = std::clamp(plot.area.center().x() - width / 2, frame.left(),
                                       std::max(frame.left(), frame.right() - width));
        const QRectF box(from, frame.bottom() - line, width, line);
        if (texts.Fits(box)) {
            texts.Place(TPlotText::XName, box, xName);
        }
    }
    if (yNameRow) {
        const QRectF box(frame.left(), frame.top(), yNameWidth, line);
        if (texts.Fits(box)) {
            texts.Place(TPlotText::YName, box, yName);
        }
    }

    // The bounds across the box, the groups' numbers above it between them, each group's mean
    // as a bar in the middle of its interval and its interval as a line through the bar.
    std::vector<double> columns;
    for (const long double bound : data.bounds) {
        columns.push_back(x.At(bound));
        plot.bounds.emplace_back(columns.back(), top + 1, columns.back(), bottom - 1);
    }
    if (groupRow && columns.size() == data.groups.size() + 1) {
        std::vector<TPlotLabel> numbers;
        for (std::size_t g = 0; g < data.groups.size(); ++g) {
            const QString text = QString::number(g + 1);
            const double width = metrics.horizontalAdvance(text);
            const double middle = (columns[g] + columns[g + 1]) / 2;
            numbers.push_back(
                {TPlotText::Group, QRectF(middle - width / 2, top - line, width, line), text});
        }
        bool apart = true;
        for (std::size_t g = 1; g < numbers.size(); ++g) {
            apart = apart && numbers[g].box.left() - numbers[g - 1].box.right() >= charWidth / 2;
        }
        if (apart) {
            texts.PlaceAll(numbers);
        }
    }
    for (std::size_t g = 0; g < data.groups.size() && g + 1 < columns.size(); ++g) {
        const TPlotData::TGroup& group = data.groups[g];
        const double middle = (columns[g] + columns[g + 1]) / 2;
        // A quarter of the interval, but at least a few pixels, within the margin of the box.
        const double half = std::max(std::min(3.0, marginX),
                                     std::min((columns[g + 1] - columns[g]) / 4, 3 * Margin));
        if (group.hasMean) {
            const double at = y.At(group.mean);
            plot.means.emplace_back(middle - half, at, middle + half, at);
        }
        if (group.hasInterval) {
            TPlotInterval interval;
            interval.line = QLineF(middle, y.At(group.lower), middle, y.At(group.upper));
            interval.cutBelow = group.lower < yFrom;
            interval.cutAbove = group.upper > yTo;
            plot.intervals.push_back(interval);
        }
    }
    for (std::size_t j = 0; j < data.x.size() && j < data.y.size(); ++j) {
        plot.points.emplace_back(x.At(data.x[j]), y.At(data.y[j]));
    }

    // The legend, in the rows kept for it or right of the y axis's name.
    if (!entryAt.empty()) {
        const double legendTop = yNameRow && !besideName ? frame.top() + line + Gap : frame.top();
        std::vector<TPlotLabel> labels;
        QRectF box;
        for (std::size_t e = 0; e < marks.size(); ++e) {
            const QPointF at = entryAt[e] + QPointF(0, legendTop);
            const QString text = MarkName(marks[e]);
            const QRectF sample(at, QSizeF(SampleWidth, line));
            const QRectF label(at.x() + SampleWidth + Gap, at.y(), metrics.horizontalAdvance(text),
                               line);
            plot.legend.push_back({marks[e], sample});
            labels.push_back({TPlotText::Legend, label, text});
            box = box.united(sample.united(label));
        }
        if (texts.PlaceAll(labels)) {
            plot.legendBox = box;
        } else {
            plot.legend.clear();
        }
    }
    return plot;
}

bool IsSound(const TPlotGeometry& plot) {
    const QRectF& frame = plot.frame;
    const auto inside = [&frame](const QPointF& p) { return Inside(frame, p); };
    bool sound = Inside(frame, plot.area) && Inside(frame, plot.inner);
    for (const QPointF& p : plot.points) {
        sound = sound && inside(p);
    }
    for (const auto& lines : {plot.bounds, plot.means, plot.ticks, plot.grid}) {
        for (const QLineF& l : lines) {
            sound = sound && inside(l.p1()) && inside(l.p2());
        }
    }
    for (const TPlotInterval& interval : plot.intervals) {
        sound = sound && inside(interval.line.p1()) && inside(interval.line.p2());
    }
    for (const TPlotLabel& label : plot.labels) {
        sound = sound && Inside(frame, label.box);
    }
    for (const TLegendEntry& entry : plot.legend) {
        sound = sound && Inside(frame, entry.sample);
    }
    return sound;
}

TPlotColours ScreenColours(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const auto between = [&](double share) {
        return QColor::fromRgbF(
            static_cast<float>(base.redF() + share * (text.redF() - base.redF())),
            static_cast<float>(base.greenF() + share * (text.greenF() - base.greenF())),
            static_cast<float>(base.blueF() + share * (text.blueF() - base.blueF())));
    };
    const bool dark = base.lightness() < 128;
    return {base,
            text,
            between(0.6),
            between(0.12),
            between(0.45),
            dark ? QColor(0x7a, 0xa8, 0xff) : QColor(0x1f, 0x4e, 0xc8),
            dark ? QColor(0xff, 0x6e, 0x6e) : QColor(0xc8, 0x1e, 0x1e)};
}

TPlotColours PrintColours() {
    return {Qt::white,
            Qt::black,
            QColor(0x40, 0x40, 0x40),
            QColor(0xe4, 0xe4, 0xe4),
            QColor(0x8c, 0x8c, 0x8c),
            QColor(0x1f, 0x4e, 0xc8),
            QColor(0xc8, 0x1e, 0x1e)};
}

namespace {

void DrawInterval(QPainter& painter, const TPlotInterval& interval) {
    const QLineF& l = interval.line;
    painter.drawLine(l);
    // The line runs from the lower end at the bottom (larger y) to the upper end.
    const auto end = [&painter](QPointF at, bool cut, double outwards) {
        if (!cut) {
            painter.drawLine(QPointF(at.x() - CapHalf, at.y()), QPointF(at.x() + CapHalf, at.y()));
            return;
        }
        QPainterPath arrow;
        arrow.moveTo(at);
        arrow.lineTo(at.x() - CapHalf, at.y() - outwards * ArrowLength);
        arrow.lineTo(at.x() + CapHalf, at.y() - outwards * ArrowLength);
        arrow.closeSubpath();
        painter.fillPath(arrow, painter.pen().color());
    };
    end(l.p1(), interval.cutBelow, 1);
    end(l.p2(), interval.cutAbove, -1);
}

} // namespace

void DrawPlot(QPainter& painter, const TPlotGeometry& plot, const TPlotColours& colours) {
    painter.save();
    painter.fillRect(plot.frame, colours.background);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.grid, 1));
    painter.drawLines(plot.grid.data(), static_cast<int>(plot.grid.size()));
    QPen bound(colours.bound, 1, Qt::DashLine);
    painter.setPen(bound);
    painter.drawLines(plot.bounds.data(), static_cast<int>(plot.bounds.size()));
    painter.setPen(QPen(colours.box, 1));
    painter.drawRect(plot.area);
    painter.drawLines(plot.ticks.data(), static_cast<int>(plot.ticks.size()));
    painter.setPen(colours.ink);
    for (const TPlotLabel& label : plot.labels) {
        painter.drawText(label.box, Qt::AlignCenter | Qt::TextDontClip, label.text);
    }

    // Each group's mean and interval, edged in the background's colour, then the points over
    // them, so that no point hides under a mean; then the mean and the interval once more as a
    // hairline over the points, so that a patch of many points hides neither.
    painter.setRenderHint(QPainter::Antialiasing);
    const auto summaries = [&](const QColor& colour, double widen) {
        painter.setPen(QPen(colour, IntervalWidth * widen, Qt::SolidLine, Qt::FlatCap));
        for (const TPlotInterval& interval : plot.intervals) {
            DrawInterval(painter, interval);
        }
        painter.setPen(QPen(colour, MeanWidth * widen, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(plot.means.data(), static_cast<int>(plot.means.size()));
    };
    summaries(colours.background, 2);
    summaries(colours.mean, 1);
    painter.setPen(Qt::NoPen);
    QColor point = colours.point;
    point.setAlphaF(static_cast<float>(PointOpacity));
    painter.setBrush(point);
    for (const QPointF& p : plot.points) {
        painter.drawEllipse(p, PointRadius, PointRadius);
    }
    painter.setBrush(Qt::NoBrush);
    summaries(colours.mean, 1 / MeanWidth);

    for (const TLegendEntry& entry : plot.legend) {
        const QRectF& s = entry.sample;
        const QPointF middle = s.center();
        switch (entry.mark) {
        case TPlotMark::Point:
            painter.setPen(Qt::NoPen);
            painter.setBrush(colours.point);
            painter.drawEllipse(middle, PointRadius, PointRadius);
            painter.setBrush(Qt::NoBrush);
            break;
        case TPlotMark::Mean:
            painter.setPen(QPen(colours.mean, MeanWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(s.left() + 2, middle.y()), QPointF(s.right() - 2, middle.y()));
            break;
        case TPlotMark::Interval:
            painter.setPen(QPen(colours.mean, IntervalWidth, Qt::SolidLine, Qt::FlatCap));
            DrawInterval(painter, {QLineF(middle.x(), s.bottom() - 2, middle.x(), s.top() + 2)});
            break;
        case TPlotMark::Bound:
            painter.setPen(bound);
            painter.drawLine(QPointF(middle.x(), s.top() + 1), QPointF(middle.x(), s.bottom() - 1));
            break;
        }
    }
    painter.restore();
}

} // namespace brenvale
