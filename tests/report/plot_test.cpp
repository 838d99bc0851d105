// The plot of a run: its round ticks as numbers.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <QGuiApplication>
#include <run.h>
#include <ticks.h>

namespace {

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

} // namespace

int main(int argc, char** argv) {
    brenvale::ApplyArithmeticSettings();
    // Fonts for the plot and the page; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
