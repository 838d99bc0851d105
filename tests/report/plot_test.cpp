// The plot of a run: its round ticks as numbers, its layout in frames of any size, the colours it
// is drawn in and the vector drawing in the report, from runs made by the run unit.
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <inference.h>
#include <limits>
#include <plot.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <report.h>
#include <run.h>
#include <ticks.h>

namespace {

using brenvale::TPlotGeometry;
using brenvale::TPlotLabel;
using brenvale::TPlotText;
using brenvale::TRun;

struct TData {
    std::vector<std::string> x, y;
    std::string k;
};

std::shared_ptr<const TRun> Succeeded(const TData& data) {
    const std::vector<std::string_view> x(data.x.begin(), data.x.end());
    const std::vector<std::string_view> y(data.y.begin(), data.y.end());
    const brenvale::TRunOutcome outcome = brenvale::RunAnalysis(x, y, data.k, '.');
    EXPECT_EQ(outcome.status, brenvale::TRunStatus::Succeeded) << outcome.message;
    return outcome.run;
}

std::vector<std::string> Repeat(const char* value, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), value);
}

std::vector<std::string> Whole(long from, long to) {
    std::vector<std::string> values;
    for (long v = from; v <= to; ++v) {
        values.push_back(std::to_string(v));
    }
    return values;
}

// 500 pairs, 50 a group, the means rising with the groups and a scatter within each.
TData TenGroupsOfFifty() {
    TData data{{}, {}, "10"};
    for (int j = 0; j < 500; ++j) {
        data.x.push_back(std::to_string(j) + ".5");
        data.y.push_back(std::to_string(100 + j / 50 * 3 + (j * 37 % 23) - 11));
    }
    return data;
}

const TData firstRows = {Whole(1, 6), {"2", "4", "3", "8", "9", "7"}, "2"};
// Dates, which singles hold only to 2: the values as typed group them 4 / 3 / 3.
const TData dates = {
    Whole(20240101, 20240110), {"3", "5", "4", "6", "8", "7", "9", "12", "11", "13"}, "3"};
// Group 2 holds one pair; group 1's interval reaches far beyond its points.
const TData groupOfOne = {{"1", "2", "3", "10"}, {"1", "9", "5", "4"}, "2"};
const TData allYEqual = {Whole(1, 10), Repeat("7.7e25", 10), "2"};

QFont PlotFont() {
    return QFont(QStringLiteral("Liberation Sans"), 9);
}

struct TLaidOut {
    brenvale::TPlotData data;
    TPlotGeometry plot;
};

TLaidOut LayOut(const TRun& run, const QRectF& frame, char separator = '.') {
    QImage device(1, 1, QImage::Format_ARGB32);
    brenvale::TPlotData data = brenvale::PlotDataOf(run, brenvale::Infer(run));
    TPlotGeometry plot =
        brenvale::PlotGeometry(data, frame, QFontMetricsF(PlotFont(), &device), separator);
    return {std::move(data), std::move(plot)};
}

std::vector<TPlotLabel> LabelsOf(const TPlotGeometry& plot, TPlotText kind) {
    std::vector<TPlotLabel> labels;
    for (const TPlotLabel& label : plot.labels) {
        if (label.kind == kind) {
            labels.push_back(label);
        }
    }
    return labels;
}

QStringList TextsOf(const std::vector<TPlotLabel>& labels) {
    QStringList texts;
    for (const TPlotLabel& label : labels) {
        texts << label.text;
    }
    return texts;
}

// ---- the ticks

struct TTickCase {
    const char* name;
    long double low, high;
    int most;
    int mantissa;
    long exponent;
    std::vector<std::string> texts;
};

const long double inf = std::numeric_limits<long double>::infinity();
const long double nan = std::numeric_limits<long double>::quiet_NaN();

const TTickCase tickCases[] = {
    {"one_to_six", 1, 6, 10, 1, 0, {"1", "2", "3", "4", "5", "6"}},
    {"zero_to_ten_in_six", 0, 10, 6, 2, 0, {"0", "2", "4", "6", "8", "10"}},
    {"zero_to_ten_in_five", 0, 10, 5, 5, 0, {"0", "5", "10"}},
    {"ends_off_the_ticks", 0.5158622880L, 10.48413771L, 7, 2, 0, {"2", "4", "6", "8", "10"}},
    {"negative", -7.3L, -2.1L, 6, 1, 0, {"-7", "-6", "-5", "-4", "-3"}},
    {"across_zero", -0.35L, 0.25L, 8, 1, -1, {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2"}},
    {"dates",
     20240101,
     20240110.0009L,
     5,
     2,
     0,
     {"20240102", "20240104", "20240106", "20240108", "20240110"}},
    // The ends are within the rounding of the wide format of ticks.
    {"thirteen_digits",
     1000000000000.1L,
     1000000000000.3L,
     5,
     5,
     -2,
     {"1000000000000.1", "1000000000000.15", "1000000000000.2", "1000000000000.25",
      "1000000000000.3"}},
    {"subnormal_single_span",
     1e-45L,
     7e-45L,
     7,
     1,
     -45,
     {"1e-45", "2e-45", "3e-45", "4e-45", "5e-45", "6e-45", "7e-45"}},
    {"below_the_plain_range", 0, 3e-6L, 4, 1, -6, {"0", "1e-06", "2e-06", "3e-06"}},
    // 5e-06 takes an exponent, so 1e-05 takes one too, though it would be plain alone.
    {"straddling_the_plain_range", 0, 1.5e-5L, 4, 5, -6, {"0", "5e-06", "1e-05", "1.5e-05"}},
    {"from_1e15_on",
     0,
     1.2e15L,
     7,
     2,
     14,
     {"0", "2e+14", "4e+14", "6e+14", "8e+14", "1e+15", "1.2e+15"}},
    {"near_the_single_range_ends",
     -3.4e38L,
     3.4e38L,
     7,
     1,
     38,
     {"-3e+38", "-2e+38", "-1e+38", "0", "1e+38", "2e+38", "3e+38"}},
    {"huge_span", -9e18L, 9e18L, 5, 5, 18, {"-5e+18", "0", "5e+18"}},
    {"one_at_most", 1.2L, 1.8L, 1, 5, -1, {"1.5"}},
    // 5e18 steps from 0: the wide format cannot tell the multiples apart.
    {"too_fine_for_the_wide_format", 1e20L, 1e20L + 64, 4, 0, 0, {}},
    {"empty_span", 5, 5, 4, 0, 0, {}},
    {"reversed", 6, 1, 4, 0, 0, {}},
    {"infinite", 0, inf, 4, 0, 0, {}},
    {"not_a_number", nan, 1, 4, 0, 0, {}},
    {"none_wanted", 1, 6, 0, 0, 0, {}},
};

void PrintTo(const TTickCase& c, std::ostream* out) {
    *out << c.name;
}

class RoundTicksOf : public testing::TestWithParam<TTickCase> {};

TEST_P(RoundTicksOf, Span) {
    const TTickCase& c = GetParam();
    const brenvale::TTicks ticks = brenvale::RoundTicks(c.low, c.high, c.most);
    EXPECT_EQ(ticks.texts, c.texts);
    ASSERT_EQ(ticks.values.size(), c.texts.size());
    if (c.texts.empty()) {
        return;
    }
    EXPECT_EQ(ticks.mantissa, c.mantissa);
    EXPECT_EQ(ticks.exponent, c.exponent);
    for (std::size_t t = 0; t < ticks.values.size(); ++t) {
        // Each value is its text, to the rounding of the wide format, and within the span.
        const long double text = std::strtold(c.texts[t].c_str(), nullptr);
        EXPECT_NEAR(static_cast<double>((ticks.values[t] - text) / std::fabs(c.high - c.low)), 0,
                    1e-12)
            << c.texts[t];
        const long double slack = (c.high - c.low) * 1e-12L;
        EXPECT_GE(ticks.values[t], c.low - slack) << c.texts[t];
        EXPECT_LE(ticks.values[t], c.high + slack) << c.texts[t];
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RoundTicksOf, testing::ValuesIn(tickCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TSpanCase {
    const char* name;
    long double low, high;
    long double wideLow, wideHigh;
};

const TSpanCase spanCases[] = {
    {"span_kept", 1, 6, 1, 6},
    {"single_huge", 7.7e25L, 7.7e25L, 6.7e25L, 8.7e25L},
    {"single_zero", 0, 0, -1, 1},
    {"single_negative", -0.03L, -0.03L, -0.04L, -0.02L},
    {"single_subnormal", 1e-45L, 1e-45L, 0, 2e-45L},
    {"single_five", 5, 5, 4, 6},
};

void PrintTo(const TSpanCase& c, std::ostream* out) {
    *out << c.name;
}

class AxisSpanOf : public testing::TestWithParam<TSpanCase> {};

TEST_P(AxisSpanOf, Values) {
    const TSpanCase& c = GetParam();
    const auto [low, high] = brenvale::AxisSpan(c.low, c.high);
    const long double scale = std::max(std::fabs(c.wideLow), std::fabs(c.wideHigh));
    EXPECT_NEAR(static_cast<double>((low - c.wideLow) / scale), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>((high - c.wideHigh) / scale), 0, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Table, AxisSpanOf, testing::ValuesIn(spanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A single value ends between round ticks, in the middle.
TEST(RoundTicks, AroundASingleValue) {
    const auto [low, high] = brenvale::AxisSpan(7.7e25L, 7.7e25L);
    EXPECT_EQ(brenvale::RoundTicks(low, high, 5).texts,
              std::vector<std::string>({"7e+25", "7.5e+25", "8e+25", "8.5e+25"}));
}

// ---- the layout

TEST(Plot, ShareOf) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(brenvale::ShareOf(5, 0, 10), 0.5);
    EXPECT_EQ(brenvale::ShareOf(0, 0, 10), 0);
    EXPECT_EQ(brenvale::ShareOf(10, 0, 10), 1);
    EXPECT_EQ(brenvale::ShareOf(11, 0, 10), 1);
    EXPECT_EQ(brenvale::ShareOf(7.7e25, 7.7e25, 7.7e25), 0.5);
    EXPECT_EQ(brenvale::ShareOf(FLT_MAX, -FLT_MAX, FLT_MAX), 1);
    EXPECT_EQ(brenvale::ShareOf(0, -FLT_MAX, FLT_MAX), 0.5);
    const double subnormal = std::numeric_limits<float>::denorm_min();
    EXPECT_EQ(brenvale::ShareOf(2 * subnormal, subnormal, 3 * subnormal), 0.5);
    EXPECT_EQ(brenvale::ShareOf(nan, 0, 1), 0.5);
    EXPECT_EQ(brenvale::ShareOf(1, 0, inf), 0.5);
    EXPECT_EQ(brenvale::ShareOf(1, nan, 2), 0.5);
    // Beyond a double's range, as the wide format holds typed values.
    EXPECT_EQ(brenvale::ShareOf(1e400L, -1e400L, 3e400L), 0.5);
}

struct TPlotCase {
    const char* name;
    TData data;
};

const TPlotCase plotCases[] = {
    {"first_rows", firstRows},
    // One level of y, above 2^53: widening it by 1 would change nothing.
    {"all_y_equal_and_huge", allYEqual},
    {"x_near_the_single_range_ends",
     {{"-3.4e38", "-3e38", "3e38", "3.4e38"}, {"1", "2", "5", "6"}, "2"}},
    {"subnormal_x_span", {{"1e-45", "2e-45", "5e-45", "7e-45"}, {"1", "2", "5", "7"}, "2"}},
    {"huge_y_span", {{"1", "2", "3", "4"}, {"-9e18", "-8e18", "8e18", "9e18"}, "2"}},
    {"x_one_ulp_apart", {{"1", "1.0000001", "1.0000002", "1.0000003"}, {"1", "2", "5", "7"}, "2"}},
    // Every group the same {1, 2}: no factor at all.
    {"ten_groups_with_equal_means",
     {Whole(1, 20),
      {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2",
       "1", "2", "1", "2", "1", "2", "1", "2", "1", "2"},
      "10"}},
    {"dates", dates},
    {"group_of_one", groupOfOne},
    {"thirteen_digits_at_a_large_offset",
     {Whole(1, 6),
      {"-1000000100000.4", "-1000000300000.3", "-1000000200000.5", "-1000000600000.6",
       "-1000000500000.2", "-1000000400000.7"},
      "3"}},
    {"ten_groups_of_fifty", TenGroupsOfFifty()},
};

void PrintTo(const TPlotCase& c, std::ostream* out) {
    *out << c.name;
}

class PlotOf : public testing::TestWithParam<TPlotCase> {};

// At every size, from none to roomy: every coordinate finite and in the frame, every text whole
// inside it and clear of every other text and of the marks, every mark clear of the box; then
// drawn, so that the sanitizers see the painter get them.
TEST_P(PlotOf, ReadsInAnyFrame) {
    const auto run = Succeeded(GetParam().data);
    ASSERT_TRUE(run);
    const brenvale::TPlotData data = brenvale::PlotDataOf(*run, brenvale::Infer(*run));
    QImage image(905, 505, QImage::Format_ARGB32);
    const QFontMetricsF metrics(PlotFont(), &image);
    QPainter painter(&image);
    painter.setFont(PlotFont());
    for (const double width : {0.0, 30.0, 150.0, 240.0, 420.0, 613.0, 900.0}) {
        for (const double height : {0.0, 12.0, 100.0, 240.0, 500.0}) {
            const QRectF frame(4, 4, width, height);
            const TPlotGeometry plot = brenvale::PlotGeometry(data, frame, metrics, '.');
            SCOPED_TRACE(testing::Message() << width << "x" << height);
            EXPECT_TRUE(brenvale::IsSound(plot));
            EXPECT_EQ(plot.points.size(), run->PairCount());
            EXPECT_EQ(plot.bounds.size(), static_cast<std::size_t>(run->groupCount) + 1);
            for (std::size_t i = 0; i < plot.labels.size(); ++i) {
                const QRectF& box = plot.labels[i].box;
                EXPECT_TRUE(frame.contains(box)) << plot.labels[i].text.toStdString();
                EXPECT_FALSE(box.intersects(plot.inner)) << plot.labels[i].text.toStdString();
                for (std::size_t j = 0; j < i; ++j) {
                    EXPECT_FALSE(box.intersects(plot.labels[j].box))
                        << plot.labels[i].text.toStdString() << " over "
                        << plot.labels[j].text.toStdString();
                }
            }
            // Side by side, x's ticks at least a blank apart, as words are.
            const std::vector<TPlotLabel> xTicks = LabelsOf(plot, TPlotText::XTick);
            for (std::size_t t = 1; t < xTicks.size(); ++t) {
                EXPECT_GE(xTicks[t].box.left() - xTicks[t - 1].box.right(),
                          metrics.horizontalAdvance(QLatin1Char(' ')))
                    << xTicks[t].text.toStdString();
            }
            if (!plot.legend.empty()) {
                EXPECT_TRUE(frame.contains(plot.legendBox));
                EXPECT_FALSE(plot.legendBox.intersects(plot.area));
            }
            // Where the box has room for a point's disc and more, no point touches it.
            if (plot.area.width() > 4 * brenvale::PointRadius &&
                plot.area.height() > 4 * brenvale::PointRadius) {
                const QRectF clear =
                    plot.area.adjusted(brenvale::PointRadius + 1, brenvale::PointRadius + 1,
                                       -brenvale::PointRadius - 1, -brenvale::PointRadius - 1);
                for (const QPointF& p : plot.points) {
                    EXPECT_TRUE(clear.contains(p)) << p.x() << ", " << p.y();
                }
            }
            // In a roomy frame, round ticks on both axes, and the legend.
            if (width >= 420 && height >= 240) {
                EXPECT_GE(LabelsOf(plot, TPlotText::XTick).size(), 2u);
                EXPECT_GE(LabelsOf(plot, TPlotText::YTick).size(), 2u);
                EXPECT_FALSE(plot.legend.empty());
            }
            brenvale::DrawPlot(painter, plot, brenvale::PrintColours());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Degenerate, PlotOf, testing::ValuesIn(plotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The house example, where every mark has a place that can be worked out by hand.
TEST(Plot, FirstRowsWhereTheyBelong) {
    const auto run = Succeeded(firstRows);
    const brenvale::TInference inference = brenvale::Infer(*run);
    const QRectF frame(0, 0, 420, 240);
    const auto [data, plot] = LayOut(*run, frame);
    // x from the least x to the last bound, just beyond the largest; y over both intervals,
    // which reach beyond the points.
    EXPECT_EQ(plot.xLow, 1);
    EXPECT_EQ(plot.xHigh, run->typed.groups[1].upper.value);
    EXPECT_EQ(plot.yLow, inference.groups[0].lower.value);
    EXPECT_EQ(plot.yHigh, inference.groups[1].upper.value);
    const QRectF& inner = plot.inner;
    EXPECT_DOUBLE_EQ(plot.points[0].x(), inner.left());
    EXPECT_LT(plot.points[5].x(), inner.right());
    EXPECT_GT(plot.points[5].x(), inner.right() - 1);
    ASSERT_EQ(plot.bounds.size(), 3u);
    EXPECT_DOUBLE_EQ(plot.bounds[0].x1(), inner.left());
    EXPECT_DOUBLE_EQ(plot.bounds[2].x1(), inner.right());
    const auto row = [&](long double y) {
        return inner.bottom() -
               static_cast<double>((y - plot.yLow) / (plot.yHigh - plot.yLow)) * inner.height();
    };
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_NEAR(plot.points[j].y(), row(std::stold(firstRows.y[j])), 1e-9);
    }
    // Each mean a bar in the middle of its interval, its 95 % interval through it, end to end.
    ASSERT_EQ(plot.means.size(), 2u);
    ASSERT_EQ(plot.intervals.size(), 2u);
    for (std::size_t g = 0; g < 2; ++g) {
        const double middle = (plot.bounds[g].x1() + plot.bounds[g + 1].x1()) / 2;
        EXPECT_DOUBLE_EQ(plot.means[g].center().x(), middle);
        EXPECT_NEAR(plot.means[g].y1(), row(g == 0 ? 3 : 8), 1e-9);
        EXPECT_EQ(plot.means[g].y1(), plot.means[g].y2());
        const brenvale::TPlotInterval& interval = plot.intervals[g];
        EXPECT_DOUBLE_EQ(interval.line.x1(), middle);
        EXPECT_NEAR(interval.line.y1(), row(inference.groups[g].lower.value), 1e-9);
        EXPECT_NEAR(interval.line.y2(), row(inference.groups[g].upper.value), 1e-9);
        EXPECT_FALSE(interval.cutBelow || interval.cutAbove);
    }
    EXPECT_DOUBLE_EQ(plot.intervals[0].line.y1(), inner.bottom());
    EXPECT_DOUBLE_EQ(plot.intervals[1].line.y2(), inner.top());

    // Round ticks in steps of 1, 2 or 5 times a power of ten, each text at its mark.
    const std::vector<TPlotLabel> xTicks = LabelsOf(plot, TPlotText::XTick);
    const std::vector<TPlotLabel> yTicks = LabelsOf(plot, TPlotText::YTick);
    EXPECT_EQ(TextsOf(xTicks),
              QStringList({"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5", "5.5", "6"}));
    EXPECT_EQ(TextsOf(yTicks), QStringList({"2", "4", "6", "8", "10"}));
    ASSERT_EQ(plot.ticks.size(), xTicks.size() + yTicks.size());
    for (std::size_t t = 0; t < xTicks.size(); ++t) {
        EXPECT_NEAR(plot.ticks[t].x1(),
                    inner.left() + (xTicks[t].text.toDouble() - 1) /
                                       static_cast<double>(plot.xHigh - 1) * inner.width(),
                    1e-9);
        EXPECT_DOUBLE_EQ(xTicks[t].box.center().x(), plot.ticks[t].x1());
        EXPECT_GE(xTicks[t].box.top(), plot.area.bottom());
    }
    for (std::size_t t = 0; t < yTicks.size(); ++t) {
        const QLineF& mark = plot.ticks[xTicks.size() + t];
        EXPECT_NEAR(mark.y1(), row(yTicks[t].text.toDouble()), 1e-9);
        EXPECT_DOUBLE_EQ(yTicks[t].box.center().y(), mark.y1());
        // Right-aligned beside the box.
        EXPECT_DOUBLE_EQ(yTicks[t].box.right(), yTicks[0].box.right());
        EXPECT_LE(yTicks[t].box.right(), plot.area.left());
    }

    // The names, the groups' numbers over their intervals, and a legend of every kind of mark.
    EXPECT_EQ(TextsOf(LabelsOf(plot, TPlotText::XName)), QStringList({"Undependent factor"}));
    EXPECT_EQ(TextsOf(LabelsOf(plot, TPlotText::YName)), QStringList({"Dependent factor"}));
    const std::vector<TPlotLabel> groups = LabelsOf(plot, TPlotText::Group);
    ASSERT_EQ(TextsOf(groups), QStringList({"1", "2"}));
    for (std::size_t g = 0; g < 2; ++g) {
        EXPECT_DOUBLE_EQ(groups[g].box.center().x(),
                         (plot.bounds[g].x1() + plot.bounds[g + 1].x1()) / 2);
        EXPECT_LE(groups[g].box.bottom(), plot.area.top());
    }
    EXPECT_EQ(TextsOf(LabelsOf(plot, TPlotText::Legend)),
              QStringList({"Pairs", "Group means", "95 % CI of the mean", "Interval bounds"}));
    ASSERT_EQ(plot.legend.size(), 4u);
    EXPECT_EQ(plot.legend[0].mark, brenvale::TPlotMark::Point);
    EXPECT_EQ(plot.legend[3].mark, brenvale::TPlotMark::Bound);
}

// The decimal separator of the region, in the ticks as in the tables.
TEST(Plot, TicksInTheRegionalSeparator) {
    const auto run = Succeeded(firstRows);
    const TPlotGeometry plot = LayOut(*run, QRectF(0, 0, 420, 240), ',').plot;
    EXPECT_EQ(TextsOf(LabelsOf(plot, TPlotText::XTick)),
              QStringList({"1", "1,5", "2", "2,5", "3", "3,5", "4", "4,5", "5", "5,5", "6"}));
}

// Long texts take fewer ticks, never overlapping ones.
TEST(Plot, LongTicksThinOut) {
    const auto run = Succeeded(dates);
    const TPlotGeometry plot = LayOut(*run, QRectF(0, 0, 300, 200)).plot;
    const QStringList texts = TextsOf(LabelsOf(plot, TPlotText::XTick));
    EXPECT_GE(texts.size(), 2);
    EXPECT_LT(texts.size(), 10);
    for (const QString& text : texts) {
        EXPECT_TRUE(text.startsWith(QLatin1String("202401"))) << text.toStdString();
    }
}

// The points and the grouping are those of the typed values, which the singles lose.
TEST(Plot, PointsFromTheValuesAsTyped) {
    const auto run = Succeeded(dates);
    const TPlotGeometry plot = LayOut(*run, QRectF(0, 0, 420, 240)).plot;
    // As singles, 20240101 .. 20240110 are 20240100, 20240102, ...: pairs of equal x.
    for (std::size_t j = 1; j < plot.points.size(); ++j) {
        EXPECT_NEAR(plot.points[j].x() - plot.points[j - 1].x(),
                    plot.points[1].x() - plot.points[0].x(), 1e-6);
    }
    // 20240104 lies in the first interval, [20240101, 20240104.0003), as typed.
    EXPECT_LT(plot.points[3].x(), plot.bounds[1].x1());
    EXPECT_GT(plot.points[4].x(), plot.bounds[1].x1());

    // Seven constant leading digits, which the singles round together.
    const auto offset =
        Succeeded({Whole(1, 6),
                   {"2000001.1", "2000001.3", "2000001.2", "2000001.9", "2000002.1", "2000001.8"},
                   "2"});
    const TPlotGeometry close = LayOut(*offset, QRectF(0, 0, 420, 240)).plot;
    // Downwards on screen: 1.1 lowest, then 1.2, 1.3, 1.8, 1.9, 2.1.
    for (const auto& [lower, higher] :
         {std::pair{0, 2}, std::pair{2, 1}, std::pair{1, 5}, std::pair{5, 3}, std::pair{3, 4}}) {
        EXPECT_GT(close.points[std::size_t(lower)].y(), close.points[std::size_t(higher)].y() + 5)
            << lower << higher;
    }
}

// A group of one has its mean and no interval; an interval far beyond the points is cut at the
// axis's ends and says so.
TEST(Plot, WhatCannotBeComputedIsLeftOut) {
    const auto run = Succeeded(groupOfOne);
    const auto [data, plot] = LayOut(*run, QRectF(0, 0, 420, 240));
    ASSERT_EQ(data.groups.size(), 2u);
    EXPECT_TRUE(data.groups[1].hasMean);
    EXPECT_FALSE(data.groups[1].hasInterval);
    EXPECT_EQ(plot.means.size(), 2u);
    ASSERT_EQ(plot.intervals.size(), 1u);
    // y = 1, 9, 5: the interval 5 -+ 9.94 reaches half the points' span beyond them, no more.
    EXPECT_EQ(plot.yLow, -3);
    EXPECT_EQ(plot.yHigh, 13);
    EXPECT_TRUE(plot.intervals[0].cutBelow);
    EXPECT_TRUE(plot.intervals[0].cutAbove);
    EXPECT_DOUBLE_EQ(plot.intervals[0].line.y1(), plot.inner.bottom());
    EXPECT_DOUBLE_EQ(plot.intervals[0].line.y2(), plot.inner.top());
    EXPECT_TRUE(LabelsOf(plot, TPlotText::Legend).size() == 4u);

    // y constant: the values as typed give no means, and the plot none of them.
    const auto constant = Succeeded(allYEqual);
    const auto [flat, level] = LayOut(*constant, QRectF(0, 0, 420, 240));
    EXPECT_TRUE(level.means.empty());
    EXPECT_TRUE(level.intervals.empty());
    EXPECT_EQ(TextsOf(LabelsOf(level, TPlotText::Legend)),
              QStringList({"Pairs", "Interval bounds"}));
    // The single level in the middle, between round ticks on either side.
    for (const QPointF& p : level.points) {
        EXPECT_DOUBLE_EQ(p.y(), level.inner.center().y());
    }
    const std::vector<TPlotLabel> yTicks = LabelsOf(level, TPlotText::YTick);
    ASSERT_GE(yTicks.size(), 2u);
    EXPECT_GT(yTicks.front().box.center().y(), level.inner.center().y());
    EXPECT_LT(yTicks.back().box.center().y(), level.inner.center().y());
    for (const TPlotLabel& tick : yTicks) {
        EXPECT_TRUE(tick.text.contains(QLatin1String("e+25"))) << tick.text.toStdString();
    }
}

// ---- the colours

QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(30, 30, 32));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Window, QColor(45, 45, 48));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    return palette;
}

QPalette LightPalette() {
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

// Where a point is drawn over the background.
QColor Over(const QColor& point, const QColor& background) {
    const auto mix = [](int a, int b) {
        return static_cast<int>(
            std::lround(a * brenvale::PointOpacity + b * (1 - brenvale::PointOpacity)));
    };
    return {mix(point.red(), background.red()), mix(point.green(), background.green()),
            mix(point.blue(), background.blue())};
}

bool Near(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) <= 2 &&
           std::abs(qGreen(pixel) - colour.green()) <= 2 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

int Distance(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
           std::abs(qBlue(pixel) - colour.blue());
}

struct TColoursCase {
    const char* name;
    brenvale::TPlotColours (*colours)(); // made once the application is there
    bool dark;
};

void PrintTo(const TColoursCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawnIn : public testing::TestWithParam<TColoursCase> {};

// The background and the texts in the palette's base and text, the points in their colour, and
// a dark palette gives a dark plot.
TEST_P(DrawnIn, TheirColours) {
    const brenvale::TPlotColours colours = GetParam().colours();
    const auto run = Succeeded(firstRows);
    QImage image(420, 240, QImage::Format_RGB32);
    const TPlotGeometry plot = LayOut(*run, QRectF(0, 0, 420, 240)).plot;
    {
        QPainter painter(&image);
        painter.setFont(PlotFont());
        brenvale::DrawPlot(painter, plot, colours);
    }
    EXPECT_TRUE(Near(image.pixel(0, 0), colours.background));
    EXPECT_TRUE(Near(image.pixel(image.width() - 1, image.height() - 1), colours.background));
    // Each point over the background, a grid line or a bound.
    for (const QPointF& p : plot.points) {
        const QRgb pixel = image.pixel(p.toPoint());
        EXPECT_TRUE(Near(pixel, Over(colours.point, colours.background)) ||
                    Near(pixel, Over(colours.point, colours.grid)) ||
                    Near(pixel, Over(colours.point, colours.bound)))
            << QColor(pixel).name().toStdString();
    }
    for (const QLineF& mean : plot.means) {
        EXPECT_TRUE(Near(image.pixel(mean.p1().toPoint() + QPoint(2, 0)), colours.mean));
    }
    int inked = 0;
    int light = 0;
    for (const TPlotLabel& label : LabelsOf(plot, TPlotText::XName)) {
        const QRect box = label.box.toAlignedRect();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                inked += Distance(image.pixel(x, y), colours.ink) <
                                 Distance(image.pixel(x, y), colours.background)
                             ? 1
                             : 0;
            }
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            light += qGray(image.pixel(x, y)) > 160 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 20);
    const double lightShare = static_cast<double>(light) / (image.width() * image.height());
    if (GetParam().dark) {
        EXPECT_LT(lightShare, 0.05);
    } else {
        EXPECT_GT(lightShare, 0.9);
    }
}

const TColoursCase coloursCases[] = {
    {"light_palette", [] { return brenvale::ScreenColours(LightPalette()); }, false},
    {"dark_palette", [] { return brenvale::ScreenColours(DarkPalette()); }, true},
    {"print", brenvale::PrintColours, false},
};

INSTANTIATE_TEST_SUITE_P(Table, DrawnIn, testing::ValuesIn(coloursCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pair (3, 5) lies where the bar of its group's mean, 5, is drawn: it shows over the bar.
TEST(Plot, NoPointHidesUnderAMean) {
    const auto run = Succeeded(groupOfOne);
    const TPlotGeometry plot = LayOut(*run, QRectF(0, 0, 420, 240)).plot;
    const brenvale::TPlotColours colours = brenvale::PrintColours();
    QImage image(420, 240, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(PlotFont());
        brenvale::DrawPlot(painter, plot, colours);
    }
    const QPointF point = plot.points[2];
    ASSERT_LE(plot.means[0].x1(), point.x());
    ASSERT_GE(plot.means[0].x2(), point.x());
    ASSERT_NEAR(plot.means[0].y1(), point.y(), 1e-9);
    // Beside the hairline of the mean that runs through it, the point's blue over the bar's red
    // or its white edge.
    const QRgb pixel = image.pixel((point + QPointF(0, -2)).toPoint());
    EXPECT_GT(qBlue(pixel) - qRed(pixel), 60) << QColor(pixel).name().toStdString();
}

TEST(Plot, ScreenColoursAreThePalettes) {
    const brenvale::TPlotColours dark = brenvale::ScreenColours(DarkPalette());
    EXPECT_EQ(dark.background, QColor(30, 30, 32));
    EXPECT_EQ(dark.ink, QColor(230, 230, 230));
    // The marks light on a dark base.
    EXPECT_GT(dark.point.lightness(), 128);
    EXPECT_GT(dark.mean.lightness(), 128);
    const brenvale::TPlotColours light = brenvale::ScreenColours(LightPalette());
    EXPECT_LT(light.point.lightness(), 128);
    EXPECT_LT(light.mean.lightness(), 128);
}

// ---- in the report

TEST(Plot, InThePdfAsVectors) {
    const auto run = Succeeded(firstRows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(brenvale::SaveReport(path, *run, {QDateTime::currentDateTime(), ','}), QString());
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    ASSERT_TRUE(images.waitForFinished(30000));
    ASSERT_EQ(images.exitCode(), 0);
    // A header of two lines and no image under it.
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).trimmed().count(QLatin1Char('\n')),
              1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    // The ticks and the legend as text, in the report's separator.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("1\\s+1,5\\s+2\\s+2,5\\s+3"))))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(
        QStringLiteral("Pairs\\s+Group means\\s+95 % CI of the mean\\s+Interval bounds"))));
}

} // namespace

int main(int argc, char** argv) {
    brenvale::ApplyArithmeticSettings();
    // Fonts for the plot and the page; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
