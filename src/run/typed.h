// The analysis of the values as typed: the program's grouping rule and the one-factor analysis of
// variance on the exact decimal values of the lines, before anything is rounded to a single. It
// says what the four lines would show without single precision, and gives every number shown
// beyond them.
//
// The grouping rule, on exact values: w = (max - min) / k * 1.0001, and a pair joins group i
// (0-based) when min + i * w <= x < min + (i + 1) * w, so that the largest x lies inside the last
// interval; a value on a bound joins the group above it. An interval without a pair fails the run.
//
// Each quantity is computed fast, in the wide format from exact integers, with a bound on its
// error; where that bound cannot settle a digit that is shown, the digits come from exact
// arithmetic.
#pragma once

#include "formats.h"
#include "input.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace brenvale {

// Why the values as typed give no result, in the order in which the analysis meets the causes.
enum class TTypedFailure {
    None,
    NoPairs,              // both fields empty
    AllXEqual,            // one value of x only, one pair included: no width to group by
    FewerPairsThanGroups, // so that some interval holds no pair
    EmptyGroup,           // an interval without a pair (failedGroup says which)
    ConstantY,            // no scatter of y at all
    NoResidualDegrees,    // as many pairs as groups: one pair a group
    ConstantWithinGroups, // y constant within every group, the group means differing
    TooManyDigits,        // too many places between a factor's largest and smallest digit
};

// The most decimal places between the largest and the smallest digit of one factor's values that
// the analysis takes on; beyond, it fails with TooManyDigits.
inline constexpr long MaxTypedSpan = 1000;

// A quantity near enough for a plot or a test statistic, with a bound that holds the exact value.
struct TEstimate {
    long double value = 0;
    long double error = 0; // |exact - value| <= error
};

// What each quantity of the analysis is, for asking the exact value of one of them.
enum class TQuantity {
    SSBetween,
    SSWithin,
    SSTotal,
    MSBetween,
    MSWithin,
    EtaSquared,      // SS between / SS total: "Factor influence"
    EtaSquaredError, // (k - 1) (1 - eta^2) / (N - k): "Factor influence mistake"
    CasualShare,     // SS within / SS total: "Casual influence"
    Ratio,           // MS between / MS within: F, "Relation of deviathes"
    GroupLower,      // the group's interval, from
    GroupUpper,      // to, the bound itself not included
    GroupMean,       // of y
    GroupDeviation,  // the standard deviation of y, over n - 1; for groups of two or more
    GrandMean,       // of y
};

// The four quantities of the result lines, in their order.
inline constexpr std::array<TQuantity, 4> LineQuantities = {
    TQuantity::EtaSquared, TQuantity::EtaSquaredError, TQuantity::CasualShare, TQuantity::Ratio};

// The quantities of the analysis, held as estimates or as exact fractions.
template <class T> struct TGroupValues {
    int n = 0;
    T lower{}, upper{}; // the interval [lower, upper) of x
    T mean{};           // of y, for a group with pairs
    T deviation{};      // of y, for a group of two or more; NaN for one pair
};

template <class T> struct TValues {
    std::array<TGroupValues<T>, MaxGroups> groups{};
    T ssBetween{}, ssWithin{}, ssTotal{}, msBetween{}, msWithin{}, grandMean{};
    std::array<T, 4> indices{}; // in the order of the result lines

    const T& Value(TQuantity quantity, int group) const {
        const TGroupValues<T>& g = groups.at(static_cast<std::size_t>(group));
        switch (quantity) {
        case TQuantity::SSBetween:
            return ssBetween;
        case TQuantity::SSWithin:
            return ssWithin;
        case TQuantity::SSTotal:
            return ssTotal;
        case TQuantity::MSBetween:
            return msBetween;
        case TQuantity::MSWithin:
            return msWithin;
        case TQuantity::EtaSquared:
            return indices[0];
        case TQuantity::EtaSquaredError:
            return indices[1];
        case TQuantity::CasualShare:
            return indices[2];
        case TQuantity::Ratio:
            return indices[3];
        case TQuantity::GroupLower:
            return g.lower;
        case TQuantity::GroupUpper:
            return g.upper;
        case TQuantity::GroupMean:
            return g.mean;
        case TQuantity::GroupDeviation:
            return g.deviation;
        case TQuantity::GrandMean:
            return grandMean;
        }
        return grandMean;
    }
};

using TTypedGroup = TGroupValues<TEstimate>;

struct TTypedAnalysis : TValues<TEstimate> {
    TTypedFailure failure = TTypedFailure::None;
    int failedGroup = -1; // with EmptyGroup: its index, from 0
    int groupCount = 0;   // k
    int pairCount = 0;    // N
    // The groups' intervals are there from AllXEqual on, the rest on success.
    int factorDegrees = 0;   // k - 1
    int residualDegrees = 0; // N - k
    // The result lines that the exact indices give, formatted as the window formats its lines.
    std::array<std::string, 4> lines;
    bool Succeeded() const { return failure == TTypedFailure::None; }
    const TEstimate& Estimate(TQuantity quantity, int group = 0) const {
        return Value(quantity, group);
    }
};

// The analysis of the pairs (x[j], y[j]) in k groups. Preconditions as for AnalyseDispersion.
//   x = 1 .. 6, y = 2, 4, 3, 8, 9, 7, k = 2 -> lines " 0.904", " 0.024", " 0.096", "37.500"
TTypedAnalysis AnalyseTyped(std::span<const TDecimal> x, std::span<const TDecimal> y, int k);

// The same analysis in exact arithmetic, for the digits that an estimate leaves open; slow, made
// only when asked. Only for data that AnalyseTyped analysed.
class TExactTyped {
public:
    TExactTyped(std::span<const TDecimal> x, std::span<const TDecimal> y, int k);
    ~TExactTyped();
    TExactTyped(const TExactTyped&) = delete;
    TExactTyped& operator=(const TExactTyped&) = delete;

    // The exact quantity's digits down to the place 10^lowest, truncated.
    TDigits Digits(TQuantity quantity, int group, long lowest) const;

    // (SS between - (k - 1) MS within) over SS total + MS within (omega^2) and over SS total
    // (epsilon^2), each from the exact difference and within a relative 2^-60; for an F so near
    // 1 that the difference's estimate cannot tell its sign. Only where the analysis succeeded.
    //   x = 1 .. 6, y = 2, 4, 3, 8, 9, 7, k = 2 -> {0.8588235294.., 0.8795180722..}
    std::pair<TEstimate, TEstimate> OmegaAndEpsilonSquared() const;

    // Every quantity as an exact fraction, for the analysis itself.
    struct TState;
    const TState& State() const { return *state_; }

private:
    std::unique_ptr<TState> state_;
};

// The text `format` gives a quantity, decided from its estimate where both ends of the estimate's
// bound give the same text, and otherwise from the exact digits (made once on first need, from
// `exact`). `format` takes the digits and returns the text; `lowest` is the place down to which
// it reads them.
class TCertainTexts {
public:
    TCertainTexts(const TTypedAnalysis& analysis, std::span<const TDecimal> x,
                  std::span<const TDecimal> y);
    ~TCertainTexts();

    template <class Format>
    std::string Text(TQuantity quantity, int group, long lowest, Format format) {
        const TEstimate& estimate = analysis_.Estimate(quantity, group);
        if (std::isfinite(estimate.error)) {
            const TDigits low = ApproximateDigits(Low(estimate), 19);
            const TDigits high = ApproximateDigits(High(estimate), 19);
            // Both ends read down to the place the format rounds at, and give the same text.
            if (low.exponent <= lowest && high.exponent <= lowest) {
                std::string text = format(low);
                if (text == format(high)) {
                    return text;
                }
            }
        }
        return format(Exact().Digits(quantity, group, lowest));
    }

    // The ends of the bound, widened by the error of ApproximateDigits: the exact value lies
    // between, and so does the number whose digits ApproximateDigits gives of either end.
    static long double Low(const TEstimate& estimate);
    static long double High(const TEstimate& estimate);
    // The exact analysis, made on first need.
    const TExactTyped& Exact();
    const TTypedAnalysis& Analysis() const { return analysis_; }

private:
    const TTypedAnalysis& analysis_;
    std::span<const TDecimal> x_, y_;
    std::unique_ptr<TExactTyped> exact_;
};

// One factor's values as integers in units of 10^unit, the unit its lowest place: what the fast
// analysis computes with, and the tests on the data too. Only where at most 17 places lie between
// the factor's largest and smallest digits and the unit is within 10^-27 .. 10^27; else nullopt.
//   {"1.5", "-2", "0.25"} -> {-2, {150, -200, 25}}
struct TScaledFactor {
    long unit = 0;
    std::vector<std::int64_t> values;
};
std::optional<TScaledFactor> ScaledFactorOf(std::span<const TDecimal> values);

// Each pair's group by the grouping rule on the exact x, from 0, or -1 for a pair in none; empty
// where the values as typed give no grouping (no pairs, too many digits).
//   x = 1 .. 6, k = 2 -> {0, 0, 0, 1, 1, 1}
std::vector<int> TypedGroupsOf(std::span<const TDecimal> x, std::span<const TDecimal> y, int k);

// The probability of a ratio at least as large by chance, F(k - 1, N - k) of the values as typed,
// with the texts it is shown in, each certain to its last digit.
struct TProbability {
    bool defined = false;    // not where the analysis failed
    double value = 0;        // 0 where it lies below the range of a double
    long double log10 = 0;   // right also there
    std::string significant; // four significant digits: "0.003602", "6.404e-1011"
    std::string bounded;     // four decimals: "p = 0.0036", or "p < 0.0001" below them
};

//   F = 37.5 with 1 and 4 degrees of freedom -> {true, 0.0036022.., -2.443, "0.003602", "p =
//   0.0036"}
TProbability ProbabilityOf(TCertainTexts& texts);

} // namespace brenvale
