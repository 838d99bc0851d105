#include "wide.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <xmmintrin.h>

namespace brenvale {
namespace {

using detail::Divide;
using detail::Store;
using detail::Threshold;

// The k slots of a run, each with the running sum of step 7. A sum that overflows is kept as
// infinity and reported in slot order, where step 7 stores it.
struct TSlots {
    std::array<int, MaxGroups> n{};
    std::array<float, MaxGroups> sum{};
    std::array<float, MaxGroups> mean{};
    // Left uninitialised: only the first n of each slot are read.
    std::array<std::array<float, MaxPairs>, MaxGroups> members;
};

// The bounds i * w + min for i = 0 to k, and for each the smallest single not below it; with
// min and 1 / w for guessing a slot.
struct TBounds {
    std::array<Wide, MaxGroups + 1> bound;
    std::array<float, MaxGroups + 1> threshold;
    float min;
    float perWidth;
};

struct TRange {
    float min;
    float max;
};

void CheckPreconditions(std::span<const float> x, std::span<const float> y, int k) {
    if (x.size() != y.size() || x.size() > MaxPairs || k < MinGroups || k > MaxGroups) {
        throw std::invalid_argument("AnalyseDispersion: pairs or group count out of range");
    }
}

// One term of a sum of squares, steps 3 and 9 alike: the deviation squared, then the old sum added.
float AddSquare(float sum, float value, float centre) {
    return Store((Wide{value} - centre) * (Wide{value} - centre) + sum);
}

// The same, its store's check left to the caller: once a sum is infinite it stays so (or
// becomes a NaN), so that one check at the end finds whether any step overflowed.
float AddSquareUnchecked(float sum, float value, float centre) {
    return static_cast<float>((Wide{value} - centre) * (Wide{value} - centre) + sum);
}

// 2.
float MeanOfY(float s, Wide N) {
    return Store(Divide(s, N));
}

// 3. on its own, y in input order.
float TotalSumOfSquares(std::span<const float> y, float m) {
    float sst = 0;
    for (const float v : y) {
        sst = AddSquare(sst, v, m);
    }
    return sst;
}

// 4. in input order: the first of equal extremes, and a NaN first value stays.
TRange RangeInOrder(std::span<const float> x) {
    TRange range{x[0], x[0]};
    for (std::size_t j = 1; j < x.size(); ++j) {
        if (x[j] > range.max) {
            range.max = x[j];
        }
        if (x[j] < range.min) {
            range.min = x[j];
        }
    }
    return range;
}

// 4. Reached only with pairs. Eight interleaved ranges, each in order (maxps and minps keep their
// second operand on a tie or a NaN, as the comparisons above do), so that the comparisons do not
// wait on one another; then the largest and smallest of the eight. That is step 4's range unless
// an extreme is zero (which of +0 and -0 came first then decides) or a range starts at a NaN.
TRange RangeOfX(std::span<const float> x) {
    const std::size_t n = x.size();
    if (n < 16) {
        return RangeInOrder(x);
    }
    __m128 maxA = _mm_loadu_ps(x.data()), maxB = _mm_loadu_ps(x.data() + 4);
    __m128 minA = maxA, minB = maxB;
    std::size_t j = 8;
    for (; j + 8 <= n; j += 8) {
        const __m128 a = _mm_loadu_ps(x.data() + j), b = _mm_loadu_ps(x.data() + j + 4);
        maxA = _mm_max_ps(a, maxA);
        maxB = _mm_max_ps(b, maxB);
        minA = _mm_min_ps(a, minA);
        minB = _mm_min_ps(b, minB);
    }
    alignas(16) std::array<float, 8> max, min;
    _mm_store_ps(max.data(), maxA);
    _mm_store_ps(max.data() + 4, maxB);
    _mm_store_ps(min.data(), minA);
    _mm_store_ps(min.data() + 4, minB);
    for (std::size_t lane = 0; j < n; ++j, ++lane) {
        max[lane] = x[j] > max[lane] ? x[j] : max[lane];
        min[lane] = x[j] < min[lane] ? x[j] : min[lane];
    }
    TRange range{min[0], max[0]};
    bool nan = false;
    for (std::size_t lane = 0; lane < 8; ++lane) {
        nan = nan || std::isnan(max[lane]) || std::isnan(min[lane]);
        range.max = max[lane] > range.max ? max[lane] : range.max;
        range.min = min[lane] < range.min ? min[lane] : range.min;
    }
    return nan || range.max == 0 || range.min == 0 ? RangeInOrder(x) : range;
}

// 5. Widened so that the largest x lies inside the last interval.
float GroupWidth(TRange range, int k) {
    const float w = Store((Wide{range.max} - range.min) / k);
    return Store(detail::GroupWidthFactor * w);
}

// 6. Bound i is the same for every pair and never decreases with i, so it is computed once.
TBounds Bounds(float min, float w, int k) {
    TBounds bounds;
    for (int i = 0; i <= k; ++i) {
        bounds.bound[i] = static_cast<Wide>(i) * w + min;
        bounds.threshold[i] = Threshold(bounds.bound[i]);
    }
    bounds.min = min;
    bounds.perWidth = w > 0 ? 1 / w : 0;
    return bounds;
}

// Where x would lie if the bounds were exact, near enough for SlotOf: the slot itself but next
// to a bound. A NaN or a place beyond the int range converts to INT_MIN, which SlotOf clamps.
int GuessSlot(float x, const TBounds& bounds) {
    return _mm_cvttss_si32(_mm_set_ss((x - bounds.min) * bounds.perWidth));
}

// 1. side by side with 6. and the running sums of 7.: returns s. Step 1's stores are checked
// once at the end (a sum that overflowed stays infinite or becomes a NaN), and then, should
// one have failed, again step by step, to fail where it did.
float SumOfYAndSort(std::span<const float> x, std::span<const float> y, const TBounds& bounds,
                    int k, TSlots& slots) {
    float s = 0;
    for (std::size_t j = 0; j < x.size(); ++j) {
        s = static_cast<float>(s + Wide{y[j]});
        const int g = SlotOf(x[j], bounds.threshold, k, GuessSlot(x[j], bounds));
        if (g >= 0) {
            slots.members[g][slots.n[g]++] = y[j];
            slots.sum[g] = static_cast<float>(slots.sum[g] + Wide{y[j]});
        }
    }
    if (!std::isfinite(s)) {
        s = 0;
        for (const float v : y) {
            s = Store(s + Wide{v});
        }
    }
    return s;
}

// Notes the step that runs, so that a failure can be told where it arose.
void Mark(TFailurePoint* where, int step) {
    if (where != nullptr) {
        where->step = step;
    }
}

// 7. in slot order; an empty slot makes 0 / 0. Step 3 comes first, so a failing slot is reported
// only after the total sum of squares has been computed without overflow.
void GroupMeans(TSlots& slots, const TBounds& bounds, int k, std::span<const float> y, float m,
                TFailurePoint* where) {
    for (int g = 0; g < k; ++g) {
        if (slots.n[g] == 0 || std::isinf(slots.sum[g])) {
            Mark(where, 3);
            TotalSumOfSquares(y, m); // the mean below then fails, by 0 / 0 or by overflow
        }
        if (where != nullptr) {
            *where = {7, g, bounds.bound[g], bounds.bound[g + 1]};
        }
        slots.mean[g] = Store(Divide(slots.sum[g], slots.n[g]));
    }
}

// 8. The difference times the size, times the difference again.
float FactorSumOfSquares(const TSlots& slots, int k, float m) {
    float ssf = 0;
    for (int g = 0; g < k; ++g) {
        ssf = Store(((Wide{slots.mean[g]} - m) * slots.n[g]) * (Wide{slots.mean[g]} - m) + ssf);
    }
    return ssf;
}

struct TSquares {
    float ssr;
    float sst;
};

// 9. (slots in order, members in input order) side by side with 3. (y in input order). Both can
// fail only by overflow. The slots hold at most all pairs, so y lasts as long as the members.
template <float (*Add)(float, float, float)>
TSquares ResidualAndTotal(const TSlots& slots, int k, std::span<const float> y, float m) {
    TSquares sums{0, 0};
    std::size_t j = 0;
    for (int g = 0; g < k; ++g) {
        const float mean = slots.mean[g];
        const float* const members = slots.members[g].data();
        for (int i = 0; i < slots.n[g]; ++i, ++j) {
            sums.ssr = Add(sums.ssr, members[i], mean);
            sums.sst = Add(sums.sst, y[j], m);
        }
    }
    for (; j < y.size(); ++j) {
        sums.sst = Add(sums.sst, y[j], m);
    }
    return sums;
}

// The stores' checks once at the end; should a sum have overflowed, again step by step, to fail
// where it did.
TSquares ResidualAndTotalSumsOfSquares(const TSlots& slots, int k, std::span<const float> y,
                                       float m) {
    const TSquares sums = ResidualAndTotal<AddSquareUnchecked>(slots, k, y, m);
    if (std::isfinite(sums.ssr) && std::isfinite(sums.sst)) {
        return sums;
    }
    return ResidualAndTotal<AddSquare>(slots, k, y, m);
}

// 10. to 15., keeping the mean squares of 12. and 13. in the details.
void Indices(float ssf, TSquares sums, Wide N, int k, TDispersionDetails& details,
             TFailurePoint* where) {
    TDispersionResult& result = details.result;
    Mark(where, 10);
    result.FactorInfluence = Store(Divide(ssf, sums.sst));
    Mark(where, 11);
    result.CasualInfluence = Store(Divide(sums.ssr, sums.sst));
    Mark(where, 12);
    details.factorVariance = Store(Divide(ssf, k - 1));
    Mark(where, 13);
    details.residualVariance = Store(Divide(sums.ssr, N - k));
    Mark(where, 14);
    result.RelationOfDeviations = Store(Divide(details.factorVariance, details.residualVariance));
    Mark(where, 15);
    result.FactorInfluenceMistake =
        Store(Divide(static_cast<Wide>(k - 1) * (1 - Wide{result.FactorInfluence}), N - k));
}

} // namespace

// Each value is computed exactly as its step says; only the loops are fused, so that independent
// chains of dependent sums run side by side. That is safe because, in a run with pairs, every
// failure before the group means (steps 1 to 6) is an overflow: which of them comes first cannot
// be told apart.
TDispersionDetails AnalyseDispersionDetails(std::span<const float> x, std::span<const float> y,
                                            int k, TFailurePoint* where) {
    CheckPreconditions(x, y, k);
    const auto count = static_cast<int>(x.size());
    const Wide N = count;
    if (count == 0) {
        Mark(where, 2);
        MeanOfY(0, N); // the mean of no pairs is 0 / 0
    }
    const TRange range = RangeOfX(x);
    Mark(where, 5);
    const TBounds bounds = Bounds(range.min, GroupWidth(range, k), k);
    TSlots slots;
    Mark(where, 1);
    const float s = SumOfYAndSort(x, y, bounds, k, slots);
    const float m = MeanOfY(s, N);
    GroupMeans(slots, bounds, k, y, m, where);
    Mark(where, 8);
    const float ssf = FactorSumOfSquares(slots, k, m);
    Mark(where, 9);
    const TSquares sums = ResidualAndTotalSumsOfSquares(slots, k, y, m);

    // 16., with what the run computed on the way.
    // Every field set once, instead of the whole zeroed first.
    TDispersionDetails details;
    Indices(ssf, sums, N, k, details, where);
    details.groupCount = k;
    for (int g = 0; g < MaxGroups; ++g) {
        details.group[g] =
            g < k ? TGroupDetails{bounds.bound[g], bounds.bound[g + 1], slots.n[g], slots.mean[g]}
                  : TGroupDetails{0, 0, 0, 0};
    }
    details.mean = m;
    details.SST = sums.sst;
    details.SSF = ssf;
    details.SSR = sums.ssr;
    details.factorDegrees = k - 1;
    details.residualDegrees = count - k;
    return details;
}

TDispersionResult AnalyseDispersion(std::span<const float> x, std::span<const float> y, int k) {
    return AnalyseDispersionDetails(x, y, k).result;
}

} // namespace brenvale
