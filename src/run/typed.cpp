#include "typed.h"

#include "lines.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <statistics.h>
#include <vector>

namespace brenvale {
namespace {

using Int = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Uint128;

// The grouping rule's widening, 1.0001 = 10001 / 10000, exactly.
constexpr int WidthNumerator = 10001;
constexpr int WidthDenominator = 10000;

// The exact range of places: squares of values within it stay inside the wide format's range,
// which the estimates need.
constexpr long MaxTypedPlace = 2400;

const long double Nan = std::numeric_limits<long double>::quiet_NaN();

// The places of one factor's non-zero values: the lowest exponent and the highest leading digit.
struct TPlaces {
    bool any = false;
    long lowest = 0;
    long highest = 0;
};

TPlaces PlacesOf(std::span<const TDecimal> values) {
    // Without a branch for each value: a zero leaves both ends where they were.
    long lowest = std::numeric_limits<long>::max();
    long highest = std::numeric_limits<long>::min();
    for (const TDecimal& value : values) {
        const bool zero = value.IsZero();
        const long top = value.exponent + static_cast<long>(value.digitCount) - 1;
        lowest = std::min(lowest, zero ? lowest : value.exponent);
        highest = std::max(highest, zero ? highest : top);
    }
    return lowest > highest ? TPlaces{} : TPlaces{true, lowest, highest};
}

bool WithinExactRange(const TPlaces& places) {
    return !places.any || (places.highest - places.lowest <= MaxTypedSpan &&
                           places.lowest >= -MaxTypedPlace && places.highest <= MaxTypedPlace);
}

// The failures of the grouping, in their order; the sizes of the groups decide.
TTypedFailure GroupingFailure(int count, int k, bool allXEqual, const std::array<int, MaxGroups>& n,
                              int& failedGroup) {
    if (count == 0) {
        return TTypedFailure::NoPairs;
    }
    if (allXEqual) {
        return TTypedFailure::AllXEqual;
    }
    if (count < k) {
        return TTypedFailure::FewerPairsThanGroups;
    }
    for (int g = 0; g < k; ++g) {
        if (n[static_cast<std::size_t>(g)] == 0) {
            failedGroup = g;
            return TTypedFailure::EmptyGroup;
        }
    }
    return TTypedFailure::None;
}

// The failures of the sums of squares, in their order.
TTypedFailure ScatterFailure(bool noScatter, bool noScatterWithin, int count, int k) {
    if (noScatter) {
        return TTypedFailure::ConstantY;
    }
    if (count == k) {
        return TTypedFailure::NoResidualDegrees;
    }
    return noScatterWithin ? TTypedFailure::ConstantWithinGroups : TTypedFailure::None;
}

// ---- Exact arithmetic ---------------------------------------------------------------------

Int PowerOfTen(long p) {
    return boost::multiprecision::pow(Int(10), static_cast<unsigned>(p));
}

Int ScaledInteger(const TDecimal& value, long unit) {
    if (value.IsZero()) { // its exponent says nothing of its places
        return 0;
    }
    Int n = value.digits.empty() ? Int(value.coefficient) : Int(value.digits);
    n *= PowerOfTen(value.exponent - unit);
    return value.negative ? Int(-n) : n;
}

// An integer to the wide format, truncated to 64 significant bits: within a relative 2^-63.
long double ToWide(const Int& n) {
    if (n == 0) {
        return 0;
    }
    const Int magnitude = abs(n);
    const auto bits = static_cast<long>(msb(magnitude)) + 1;
    const long shift = std::max(0L, bits - 64);
    const auto top = static_cast<std::uint64_t>(magnitude >> static_cast<unsigned>(shift));
    const long double value = std::ldexp(static_cast<long double>(top), static_cast<int>(shift));
    return n < 0 ? -value : value;
}

TEstimate EstimateOf(const Rational& r) {
    const long double value =
        ToWide(boost::multiprecision::numerator(r)) / ToWide(boost::multiprecision::denominator(r));
    if (!std::isfinite(value) || (value == 0 && r != 0)) {
        // Beyond the wide format: no bound that settles any digit.
        return {0, std::numeric_limits<long double>::infinity()};
    }
    return {value, std::fabs(value) * 0x1p-60L};
}

// floor(|r| * 10^-lowest) as digits.
TDigits DigitsOf(const Rational& r, long lowest) {
    Int numerator = abs(boost::multiprecision::numerator(r));
    Int denominator = boost::multiprecision::denominator(r);
    if (lowest <= 0) {
        numerator *= PowerOfTen(-lowest);
    } else {
        denominator *= PowerOfTen(lowest);
    }
    return {r < 0, Int(numerator / denominator).str(), lowest};
}

// floor(sqrt(r) * 10^-lowest) for r >= 0: the root of the integer part of r * 10^(-2 lowest).
TDigits RootDigitsOf(const Rational& r, long lowest) {
    const TDigits square = DigitsOf(r, 2 * lowest);
    return {false, boost::multiprecision::sqrt(Int(square.digits)).str(), lowest};
}

// The exact twin of the wide TimesPowerOfTen, which stays in view beside it.
using brenvale::TimesPowerOfTen;
Rational TimesPowerOfTen(Rational r, long p) {
    return p >= 0 ? Rational(r * PowerOfTen(p)) : Rational(r / PowerOfTen(-p));
}

} // namespace

// Every quantity as an exact fraction, the intervals from two pairs with different x on; a
// group's deviation is held as its square, the variance, which a fraction holds exactly.
struct TExactTyped::TState : TValues<Rational> {
    TTypedFailure failure = TTypedFailure::None;
    int failedGroup = -1;
    int k = 0;
    int count = 0;
    std::array<int, MaxGroups> n{};
    std::vector<int> slot; // each pair's group, -1 for none

    TState(std::span<const TDecimal> x, std::span<const TDecimal> y, int groupCount)
        : k(groupCount) {
        count = static_cast<int>(x.size());
        const TPlaces xPlaces = PlacesOf(x);
        const TPlaces yPlaces = PlacesOf(y);
        if (!WithinExactRange(xPlaces) || !WithinExactRange(yPlaces)) {
            failure = TTypedFailure::TooManyDigits;
            return;
        }
        if (count == 0) {
            failure = TTypedFailure::NoPairs;
            return;
        }
        std::vector<Int> X(x.size());
        std::transform(x.begin(), x.end(), X.begin(),
                       [&](const TDecimal& v) { return ScaledInteger(v, xPlaces.lowest); });
        const Int xMin = *std::min_element(X.begin(), X.end());
        const Int xRange = *std::max_element(X.begin(), X.end()) - xMin;

        // Bound i of x, times 10000 k in units of 10^lowest and less min: i * 10001 * range.
        const int scale = WidthDenominator * k;
        std::array<Int, MaxGroups + 1> bound;
        for (int i = 0; i <= k; ++i) {
            bound[static_cast<std::size_t>(i)] = Int(i) * WidthNumerator * xRange;
        }
        for (int g = 0; g < k; ++g) {
            const auto i = static_cast<std::size_t>(g);
            groups[i].lower =
                TimesPowerOfTen(Rational(xMin * scale + bound[i], scale), xPlaces.lowest);
            groups[i].upper =
                TimesPowerOfTen(Rational(xMin * scale + bound[i + 1], scale), xPlaces.lowest);
        }

        std::vector<Int> Y(y.size());
        std::transform(y.begin(), y.end(), Y.begin(),
                       [&](const TDecimal& v) { return ScaledInteger(v, yPlaces.lowest); });
        std::array<Int, MaxGroups> sum{}, squares{};
        // Groups a unit of x, for a first guess of each slot.
        const long double perWidth =
            xRange == 0 ? 0 : k / (ToWide(xRange) * WidthNumerator / WidthDenominator);
        slot.resize(X.size());
        for (std::size_t j = 0; j < X.size(); ++j) {
            const Int above = X[j] - xMin;
            const auto guess = static_cast<int>(std::clamp(
                ToWide(above) * perWidth, 0.0L, static_cast<long double>(MaxGroups - 1)));
            const int g = SlotOf(above * scale, bound, k, guess);
            slot[j] = g;
            if (g >= 0) {
                const auto i = static_cast<std::size_t>(g);
                ++n[i];
                sum[i] += Y[j];
                squares[i] += Y[j] * Y[j];
            }
        }
        failure = GroupingFailure(count, k, xRange == 0, n, failedGroup);
        if (failure != TTypedFailure::None) {
            return;
        }

        Int total = 0, totalSquares = 0;
        Rational within = 0, sumOfMeans = 0;
        for (int g = 0; g < k; ++g) {
            const auto i = static_cast<std::size_t>(g);
            total += sum[i];
            totalSquares += squares[i];
            const Rational groupWithin(n[i] * squares[i] - sum[i] * sum[i], n[i]);
            within += groupWithin;
            sumOfMeans += Rational(sum[i] * sum[i], n[i]);
            groups[i].mean = TimesPowerOfTen(Rational(sum[i], n[i]), yPlaces.lowest);
            groups[i].n = n[i];
            groups[i].deviation =
                n[i] > 1 ? TimesPowerOfTen(groupWithin / (n[i] - 1), 2 * yPlaces.lowest)
                         : Rational(-1);
        }
        const Rational totalScatter(count * totalSquares - total * total, count);
        const Rational between = sumOfMeans - Rational(total * total, count);
        grandMean = TimesPowerOfTen(Rational(total, count), yPlaces.lowest);
        failure = ScatterFailure(totalScatter == 0, within == 0, count, k);
        if (failure != TTypedFailure::None) {
            return;
        }
        ssBetween = TimesPowerOfTen(between, 2 * yPlaces.lowest);
        ssWithin = TimesPowerOfTen(within, 2 * yPlaces.lowest);
        ssTotal = TimesPowerOfTen(totalScatter, 2 * yPlaces.lowest);
        msBetween = ssBetween / (k - 1);
        msWithin = ssWithin / (count - k);
        indices = {between / totalScatter,
                   Rational((k - 1) * within) / (totalScatter * (count - k)), within / totalScatter,
                   msBetween / msWithin};
    }
};

TExactTyped::TExactTyped(std::span<const TDecimal> x, std::span<const TDecimal> y, int k)
    : state_(std::make_unique<TState>(x, y, k)) {}

TExactTyped::~TExactTyped() = default;

std::pair<TEstimate, TEstimate> TExactTyped::OmegaAndEpsilonSquared() const {
    const TState& s = *state_;
    const Rational excess = s.ssBetween - (s.k - 1) * s.msWithin;
    return {EstimateOf(excess / (s.ssTotal + s.msWithin)), EstimateOf(excess / s.ssTotal)};
}

TDigits TExactTyped::Digits(TQuantity quantity, int group, long lowest) const {
    const Rational& value = state_->Value(quantity, group);
    return quantity == TQuantity::GroupDeviation ? RootDigitsOf(value, lowest)
                                                 : DigitsOf(value, lowest);
}

namespace {

// The result line's number from exact digits: down to the fourth decimal, which rounds the third.
std::string LineNumber(const TDigits& digits) {
    return FormatIndexDigits(digits.negative, digits.digits, digits.exponent);
}

std::string Line(std::size_t index, const std::string& number) {
    return PrefixText(index) + number;
}

} // namespace

// ---- The analysis -------------------------------------------------------------------------

namespace {

// Below 10^18 < 2^62 in units of the lowest place, with room for the differences.
constexpr long MaxFastSpan = 17;
constexpr auto FastPowers = PowersOfTen<std::int64_t, MaxFastSpan + 1>();

// The unit of one factor's 62-bit integers, where they are possible and the unit is a power of
// ten that the wide format holds exactly.
std::optional<long> FastUnitOf(std::span<const TDecimal> decimals) {
    const TPlaces places = PlacesOf(decimals);
    if (places.any && (places.lowest < -27 || places.lowest > 27 ||
                       places.highest - places.lowest > MaxFastSpan)) {
        return std::nullopt;
    }
    return places.any ? places.lowest : 0;
}

std::int64_t FastValue(const TDecimal& d, long unit) {
    // Within the span, every shift is at most 17; a zero's coefficient is 0, whatever its
    // exponent, which only needs to stay inside the table.
    const std::size_t shift =
        std::min(static_cast<std::size_t>(d.exponent - unit), FastPowers.size() - 1);
    const std::int64_t v = static_cast<std::int64_t>(d.coefficient) * FastPowers[shift];
    return d.negative ? -v : v;
}

bool FastFactorOf(std::span<const TDecimal> decimals, TScaledFactor& factor) {
    const std::optional<long> unit = FastUnitOf(decimals);
    if (!unit) {
        return false;
    }
    factor.unit = *unit;
    factor.values.resize(decimals.size());
    std::transform(decimals.begin(), decimals.end(), factor.values.begin(),
                   [&](const TDecimal& d) { return FastValue(d, *unit); });
    return true;
}

// The result line's number where the estimate settles it: round(value * 1000), half up, the same
// at both ends of the bound. Quantities here are never negative.
std::optional<std::string> FastLineNumber(const TEstimate& estimate) {
    if (!(estimate.value + estimate.error < 1e15L)) {
        return std::nullopt;
    }
    // Widened for the roundings of the subtraction, the product and the sum below.
    const long double widen = 0x1p-59L * (estimate.value + estimate.error);
    const long double low = std::max(0.0L, estimate.value - estimate.error - widen);
    const long double high = estimate.value + estimate.error + widen;
    const long double first = std::floor(low * 1000 + 0.5L);
    if (first != std::floor(high * 1000 + 0.5L)) {
        return std::nullopt;
    }
    return FormatIndexDigits(false, std::to_string(static_cast<std::uint64_t>(first)), -3);
}

TEstimate Relative(long double value, long double error) {
    return {value, std::fabs(value) * error};
}

// The grouping rule on the fast integers: the bounds' numerators, times 10000 k in units of the
// lowest place and less the least x.
struct TFastBounds {
    std::int64_t xMin = 0, xRange = 0;
    int k = 0;
    int scale = 0; // 10000 k
    std::array<Uint128, MaxGroups + 1> bound{};
    // Groups a unit of x, for a first guess of each slot; in doubles, which convert quickly.
    double perWidth = 0;

    TFastBounds(std::span<const std::int64_t> x, int groupCount)
        : k(groupCount), scale(WidthDenominator * groupCount) {
        if (x.empty()) {
            return;
        }
        std::int64_t max = x[0];
        xMin = x[0];
        for (const std::int64_t v : x) {
            xMin = std::min(xMin, v);
            max = std::max(max, v);
        }
        xRange = max - xMin;
        for (int i = 0; i <= k; ++i) {
            bound[static_cast<std::size_t>(i)] =
                static_cast<Uint128>(i) * WidthNumerator * static_cast<Uint128>(xRange);
        }
        const double width = static_cast<double>(xRange) * WidthNumerator / WidthDenominator;
        perWidth = xRange == 0 ? 0 : k / width;
    }

    // Each pair's slot, or -1 for all where every x is the same. Any x between the least and the
    // largest lies inside the widened intervals. The guess is the exact quotient
    // above * 10000 k / (10001 range) within a relative 1e-15 of it, below k, so that it is the
    // slot or one of its neighbours, which the pair's two bounds tell apart without a branch.
    std::vector<int> Slots(std::span<const std::int64_t> x) const {
        std::vector<int> slot(x.size(), -1);
        if (xRange == 0) {
            return slot;
        }
        for (std::size_t j = 0; j < x.size(); ++j) {
            const std::int64_t above = x[j] - xMin; // below 2^62: converts as a signed integer
            const int guess =
                std::min(static_cast<int>(static_cast<double>(above) * perWidth), k - 1);
            const Uint128 scaled = static_cast<Uint128>(above) * static_cast<Uint128>(scale);
            const auto i = static_cast<std::size_t>(guess);
            slot[j] = guess - static_cast<int>(scaled < bound[i]) +
                      static_cast<int>(scaled >= bound[i + 1]);
        }
        return slot;
    }
};

// The fast way, into a; false where y spreads too far, or the pairs are too many, for 64-bit
// sums.
bool AnalyseFast(const TScaledFactor& X, std::span<const TDecimal> y, long yUnit, int k,
                 TTypedAnalysis& a) {
    a.groupCount = k;
    a.pairCount = static_cast<int>(X.values.size());
    const int count = a.pairCount;
    if (count == 0) {
        a.failure = TTypedFailure::NoPairs;
        return true;
    }
    const TFastBounds bounds(X.values, k);
    const std::int64_t xMin = bounds.xMin;
    // Each bound's numerator is exact; the quotient and the scaling round once each.
    const long double boundError = 0x1p-61L;
    TEstimate lower{};
    for (int i = 0; i <= k; ++i) {
        const Int128 numerator = static_cast<Int128>(xMin) * bounds.scale +
                                 static_cast<Int128>(bounds.bound[static_cast<std::size_t>(i)]);
        const TEstimate bound =
            Relative(TimesPowerOfTen(static_cast<long double>(numerator) / bounds.scale, X.unit),
                     boundError);
        if (i > 0) {
            a.groups[static_cast<std::size_t>(i - 1)].lower = lower;
            a.groups[static_cast<std::size_t>(i - 1)].upper = bound;
        }
        lower = bound;
    }
    std::array<int, MaxGroups> n{};
    if (bounds.xRange == 0) {
        a.failure = GroupingFailure(count, k, true, n, a.failedGroup);
        return true;
    }

    // One pass sums y less its first value by group, and the squares of that: the sums of
    // squares do not change, and the sums stay small. Where y spreads too far for them, the sums
    // wrap, and are dropped after the pass.
    constexpr std::int64_t MaxSpread = std::int64_t{1} << 53;
    const std::int64_t origin = FastValue(y[0], yUnit);
    const std::vector<int> slot = bounds.Slots(X.values);
    std::array<std::uint64_t, MaxGroups> wrappingSum{};
    std::array<Uint128, MaxGroups> squares{};
    std::uint64_t wrappingTotal = 0;
    std::int64_t least = 0, largest = 0; // of c, which is 0 for the first value
    for (std::size_t j = 0; j < X.values.size(); ++j) {
        const auto i = static_cast<std::size_t>(slot[j]);
        const std::int64_t c = FastValue(y[j], yUnit) - origin; // below 2^61
        least = std::min(least, c);
        largest = std::max(largest, c);
        ++n[i];
        wrappingSum[i] += static_cast<std::uint64_t>(c);
        squares[i] += static_cast<Uint128>(static_cast<Int128>(c) * c);
        wrappingTotal += static_cast<std::uint64_t>(c);
    }
    // Fewer than 2^10 terms below 2^53 in magnitude each: no sum wrapped.
    if (largest >= MaxSpread || least <= -MaxSpread || count >= (1 << 10)) {
        return false;
    }
    std::array<std::int64_t, MaxGroups> sum{};
    std::transform(wrappingSum.begin(), wrappingSum.end(), sum.begin(),
                   [](std::uint64_t v) { return static_cast<std::int64_t>(v); });
    const auto total = static_cast<std::int64_t>(wrappingTotal);
    const auto spread = static_cast<std::uint64_t>(std::max(largest, -least)); // the largest |c|
    for (int g = 0; g < k; ++g) {
        a.groups[static_cast<std::size_t>(g)].n = n[static_cast<std::size_t>(g)];
    }
    a.failure = GroupingFailure(count, k, false, n, a.failedGroup);
    if (a.failure != TTypedFailure::None) {
        return true;
    }
    // SS within a group is the sum of (n c - S)^2 over n^2, and SS between the sum over the groups
    // of (N S_g - n_g S)^2 / (n_g N^2): sums of squares of exact integers, no cancellation.
    // |n c - S| <= 2 N max |c|: below 2^52, the group's sum of fewer than 2^10 such squares (as
    // checked above), n (n Q - S^2) with Q its sum of c^2, is exact in 128 bits, and rounds
    // once, to the wide format; else each term rounds.
    std::array<long double, MaxGroups> within{};
    bool noScatterWithin = true;
    if (2 * static_cast<Uint128>(count) * spread < (Uint128{1} << 52)) {
        for (int g = 0; g < k; ++g) {
            const auto i = static_cast<std::size_t>(g);
            const auto size = static_cast<Uint128>(n[i]);
            const auto sumSquared = static_cast<Uint128>(static_cast<Int128>(sum[i]) * sum[i]);
            const Uint128 exact = size * (size * squares[i] - sumSquared);
            noScatterWithin = noScatterWithin && exact == 0;
            within[i] = static_cast<long double>(exact);
        }
    } else {
        for (std::size_t j = 0; j < y.size(); ++j) {
            const auto g = static_cast<std::size_t>(slot[j]);
            const std::int64_t e = n[g] * (FastValue(y[j], yUnit) - origin) - sum[g];
            noScatterWithin = noScatterWithin && e == 0;
            const auto wide = static_cast<long double>(e);
            within[g] = within[g] + wide * wide;
        }
    }
    bool noScatterBetween = true;
    long double ssb = 0;
    long double ssw = 0;
    for (int g = 0; g < k; ++g) {
        const auto i = static_cast<std::size_t>(g);
        const Int128 d = static_cast<Int128>(count) * sum[i] - static_cast<Int128>(n[i]) * total;
        noScatterBetween = noScatterBetween && d == 0;
        const auto wide = static_cast<long double>(d);
        ssb = ssb + wide * wide / (static_cast<long double>(n[i]) * count * count);
        ssw = ssw + within[i] / (static_cast<long double>(n[i]) * n[i]);
    }
    a.failure = ScatterFailure(noScatterWithin && noScatterBetween, noScatterWithin, count, k);
    if (a.failure != TTypedFailure::None) {
        return true;
    }

    // Every sum above adds positive terms each rounded once: a relative error within N + k + 8
    // units of 2^-64; four times that leaves room for the quotients and scalings below.
    const long double error = (count + 2 * k + 16) * 0x1p-62L;
    const long double sst = ssb + ssw;
    a.factorDegrees = k - 1;
    a.residualDegrees = count - k;
    const auto scaledSquares = [&](long double units) {
        return Relative(TimesPowerOfTen(TimesPowerOfTen(units, yUnit), yUnit), error);
    };
    a.ssBetween = scaledSquares(ssb);
    a.ssWithin = scaledSquares(ssw);
    a.ssTotal = scaledSquares(sst);
    a.msBetween = Relative(a.ssBetween.value / a.factorDegrees, error);
    a.msWithin = Relative(a.ssWithin.value / a.residualDegrees, error);
    a.indices = {Relative(ssb / sst, error),
                 Relative(a.factorDegrees * ssw / (sst * a.residualDegrees), error),
                 Relative(ssw / sst, error),
                 Relative(ssb * a.residualDegrees / (ssw * a.factorDegrees), error)};
    for (int g = 0; g < k; ++g) {
        const auto i = static_cast<std::size_t>(g);
        const Int128 groupTotal = static_cast<Int128>(n[i]) * origin + sum[i];
        a.groups[i].n = n[i];
        a.groups[i].mean =
            Relative(TimesPowerOfTen(static_cast<long double>(groupTotal) / n[i], yUnit), error);
        a.groups[i].deviation =
            n[i] > 1
                ? Relative(TimesPowerOfTen(std::sqrt(within[i] / (static_cast<long double>(n[i]) *
                                                                  n[i] * (n[i] - 1))),
                                           yUnit),
                           error)
                : TEstimate{Nan, 0};
    }
    const Int128 grandTotal = static_cast<Int128>(count) * origin + total;
    a.grandMean =
        Relative(TimesPowerOfTen(static_cast<long double>(grandTotal) / count, yUnit), error);
    return true;
}

// The same from exact fractions: for data beyond the fast way's integers.
TTypedAnalysis AnalyseExactly(const TExactTyped::TState& s, int k, int count) {
    TTypedAnalysis a;
    a.groupCount = k;
    a.pairCount = count;
    a.failure = s.failure;
    a.failedGroup = s.failedGroup;
    if (a.failure == TTypedFailure::TooManyDigits || a.failure == TTypedFailure::NoPairs) {
        return a;
    }
    for (int g = 0; g < k; ++g) {
        const auto i = static_cast<std::size_t>(g);
        a.groups[i].lower = EstimateOf(s.groups[i].lower);
        a.groups[i].upper = EstimateOf(s.groups[i].upper);
        a.groups[i].n = s.n[i];
    }
    if (a.failure != TTypedFailure::None) {
        return a;
    }
    a.factorDegrees = k - 1;
    a.residualDegrees = count - k;
    a.ssBetween = EstimateOf(s.ssBetween);
    a.ssWithin = EstimateOf(s.ssWithin);
    a.ssTotal = EstimateOf(s.ssTotal);
    a.msBetween = EstimateOf(s.msBetween);
    a.msWithin = EstimateOf(s.msWithin);
    a.grandMean = EstimateOf(s.grandMean);
    for (std::size_t i = 0; i < 4; ++i) {
        a.indices[i] = EstimateOf(s.indices[i]);
    }
    for (int g = 0; g < k; ++g) {
        const auto i = static_cast<std::size_t>(g);
        a.groups[i].mean = EstimateOf(s.groups[i].mean);
        if (s.n[i] > 1) {
            const TEstimate variance = EstimateOf(s.groups[i].deviation);
            a.groups[i].deviation = {std::sqrt(variance.value), variance.error};
        } else {
            a.groups[i].deviation = {Nan, 0};
        }
    }
    return a;
}

} // namespace

TTypedAnalysis AnalyseTyped(std::span<const TDecimal> x, std::span<const TDecimal> y, int k) {
    TScaledFactor X;
    TTypedAnalysis a;
    const std::optional<long> yUnit = FastUnitOf(y);
    const bool fast = yUnit && FastFactorOf(x, X) && AnalyseFast(X, y, *yUnit, k, a);
    std::unique_ptr<TExactTyped> exact;
    const auto exactly = [&]() -> const TExactTyped::TState& {
        if (!exact) {
            exact = std::make_unique<TExactTyped>(x, y, k);
        }
        return exact->State();
    };
    if (!fast) { // a, where the fast way gave up on it, is made afresh
        a = AnalyseExactly(exactly(), k, static_cast<int>(x.size()));
    }
    if (!a.Succeeded()) {
        return a;
    }
    for (std::size_t i = 0; i < LineQuantities.size(); ++i) {
        std::optional<std::string> number = FastLineNumber(a.indices[i]);
        if (!number) {
            exactly();
            number = LineNumber(exact->Digits(LineQuantities[i], 0, -4));
        }
        a.lines[i] = Line(i, *number);
    }
    return a;
}

// ---- Certain texts ------------------------------------------------------------------------

TCertainTexts::TCertainTexts(const TTypedAnalysis& analysis, std::span<const TDecimal> x,
                             std::span<const TDecimal> y)
    : analysis_(analysis), x_(x), y_(y) {}

TCertainTexts::~TCertainTexts() = default;

long double TCertainTexts::Low(const TEstimate& estimate) {
    const long double low = estimate.value - estimate.error;
    return low - std::fabs(low) * 0x1p-58L;
}

long double TCertainTexts::High(const TEstimate& estimate) {
    const long double high = estimate.value + estimate.error;
    return high + std::fabs(high) * 0x1p-58L;
}

const TExactTyped& TCertainTexts::Exact() {
    if (!exact_) {
        exact_ = std::make_unique<TExactTyped>(x_, y_, analysis_.groupCount);
    }
    return *exact_;
}

namespace {

std::string BoundedProbability(const TDigits& p) {
    if (!p.digits.empty() && LeadingPlace(p) <= -5) {
        return "p < 0.0001";
    }
    std::string text = FixedText(p, 4);
    const std::size_t point = text.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    if (point == std::string::npos) {
        text += '.';
    }
    return "p = " + text + std::string(4 - decimals, '0');
}

void SetTexts(TProbability& p, const TDigits& digits) {
    p.significant = SignificantText(digits, 4);
    p.bounded = BoundedProbability(digits);
}

} // namespace

TProbability ProbabilityOf(TCertainTexts& texts) {
    const TTypedAnalysis& a = texts.Analysis();
    TProbability p;
    if (!a.Succeeded()) {
        return p;
    }
    p.defined = true;
    const TEstimate& ratio = a.indices[3];
    if (ratio.value == 0 && ratio.error == 0) { // no scatter between the groups
        p.value = 1;
        SetTexts(p, {false, "1", 0});
        return p;
    }
    const TFisherTail tail = FisherUpperTailWide(ratio.value, a.factorDegrees, a.residualDegrees);
    if (tail.tail > 0 && std::isfinite(tail.sensitivity)) {
        // The ratio's error moved through the distribution, and the distribution's own: a
        // relative 1e-15 is far beyond what its wide evaluation is off by.
        const long double relative =
            std::fabs(tail.sensitivity) * ratio.error / ratio.value + 1e-15L;
        const TEstimate estimate{tail.tail, tail.tail * relative};
        const TDigits low = ApproximateDigits(TCertainTexts::Low(estimate), 19);
        const TDigits high = ApproximateDigits(TCertainTexts::High(estimate), 19);
        // Four significant digits and four decimals: both read no further than this.
        const long lowest = std::min(-5L, LeadingPlace(low) - 4);
        if (low.exponent <= lowest && high.exponent <= lowest &&
            SignificantText(low, 4) == SignificantText(high, 4) &&
            BoundedProbability(low) == BoundedProbability(high)) {
            p.value = static_cast<double>(tail.tail);
            p.log10 = tail.log10Tail;
            SetTexts(p, low);
            return p;
        }
    }
    // Fifty digits from the exact ratio.
    const long place = LeadingPlace(ApproximateDigits(ratio.value, 19));
    const TDigits exactRatio = texts.Exact().Digits(TQuantity::Ratio, 0, place - 45);
    long exponent = 0;
    const std::string digits = FisherUpperTailDigits(
        exactRatio.digits, exactRatio.exponent, a.factorDegrees, a.residualDegrees, 25, exponent);
    const TDigits tailDigits{false, digits, exponent};
    SetTexts(p, tailDigits);
    const long double mantissa = std::stold("0." + digits);
    p.log10 = std::log10(mantissa) + static_cast<long double>(exponent) +
              static_cast<long double>(digits.size());
    p.value = static_cast<double>(std::pow(10.0L, p.log10));
    return p;
}

std::optional<TScaledFactor> ScaledFactorOf(std::span<const TDecimal> values) {
    TScaledFactor factor;
    if (!FastFactorOf(values, factor)) {
        return std::nullopt;
    }
    return factor;
}

std::vector<int> TypedGroupsOf(std::span<const TDecimal> x, std::span<const TDecimal> y, int k) {
    if (x.empty()) {
        return {};
    }
    if (const std::optional<TScaledFactor> X = ScaledFactorOf(x)) {
        return TFastBounds(X->values, k).Slots(X->values);
    }
    return TExactTyped(x, y, k).State().slot;
}

} // namespace brenvale
