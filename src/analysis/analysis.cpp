#include "wide.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace brenvale {
namespace {

using detail::Divide;
using detail::Store;

struct Slot {
    std::uint16_t n = 0;
    float mean = 0;
    std::array<float, MaxPairs> members; // left uninitialised: only the first n are read
};

// The smallest single that is not below `bound` (+infinity past the single range). For a single
// x, `bound <= x` is `threshold <= x` and `x < bound` is `x < threshold`, so the wide interval
// tests become single comparisons with the same outcome.
float Threshold(Wide bound) {
    float t = static_cast<float>(bound);
    if (t < bound) {
        t = std::nextafter(t, INFINITY);
    }
    return t;
}

void CheckPreconditions(std::span<const float> x, std::span<const float> y, int k) {
    if (x.size() != y.size() || x.size() > MaxPairs || k < 2 || k > MaxGroups) {
        throw std::invalid_argument("AnalyseDispersion: pairs or group count out of range");
    }
}

// One term of a sum of squares, steps 3 and 9 alike: the deviation squared, then the old sum added.
float AddSquare(float sum, float value, float centre) {
    return Store((Wide{value} - centre) * (Wide{value} - centre) + sum);
}

// Step 3 on its own: the total sum of squares, y in input order.
float TotalSumOfSquares(std::span<const float> y, float m) {
    float sst = 0;
    for (const float v : y) {
        sst = AddSquare(sst, v, m);
    }
    return sst;
}

} // namespace

// The steps are numbered as the analysis defines them. Each value is computed exactly as its step
// says; only the loops are fused, so that independent chains of dependent sums run side by side.
// That is safe because, in a run with pairs, every failure before the group means (steps 1 to 6)
// is an overflow: which of them comes first cannot be told apart.
TDispersionDetails AnalyseDispersionDetails(std::span<const float> x, std::span<const float> y,
                                            int k) {
    CheckPreconditions(x, y, k);
    const auto count = static_cast<int>(x.size());
    const Wide N = count;
    if (count == 0) {
        Divide(0, N); // 2. the mean of no pairs is 0 / 0
    }

    // 4. Range of x.
    float min = x[0];
    float max = x[0];
    for (int j = 1; j < count; ++j) {
        if (x[j] > max) {
            max = x[j];
        }
        if (x[j] < min) {
            min = x[j];
        }
    }

    // 5. Group width, widened so that the largest x lies inside the last interval.
    float w = Store((Wide{max} - min) / k);
    w = Store(detail::GroupWidthFactor * w);

    // 6. Bound i, the wide value i * w + min, is the same for every pair and never decreases
    // with i, so the slot of x is the number of thresholds at or below it.
    std::array<Wide, MaxGroups + 1> bound;
    std::array<float, MaxGroups + 1> threshold;
    for (int i = 0; i <= k; ++i) {
        bound[i] = static_cast<Wide>(i) * w + min;
        threshold[i] = Threshold(bound[i]);
    }

    // 1. Sum of y, side by side with 6. the sorting and 7. each slot's running sum. A slot's sum
    // that overflows is kept as infinity and reported in slot order below.
    std::array<Slot, MaxGroups> slots;
    std::array<float, MaxGroups> slotSum{};
    float s = 0;
    for (int j = 0; j < count; ++j) {
        s = Store(s + Wide{y[j]});
        int passed = 0;
        for (int i = 0; i <= k; ++i) {
            passed += threshold[i] <= x[j] ? 1 : 0;
        }
        if (passed >= 1 && passed <= k) {
            Slot& slot = slots[passed - 1];
            slot.members[slot.n++] = y[j];
            slotSum[passed - 1] = static_cast<float>(slotSum[passed - 1] + Wide{y[j]});
        }
    }

    // 2. Mean of y.
    const float m = Store(Divide(s, N));

    // 7. Group means in slot order; an empty slot makes 0 / 0. The total sum of squares comes
    // first, so a failing slot is reported only after it has been computed without overflow.
    for (int g = 0; g < k; ++g) {
        if (slots[g].n == 0 || std::isinf(slotSum[g])) {
            TotalSumOfSquares(y, m); // the mean below then fails, by 0 / 0 or by overflow
        }
        slots[g].mean = Store(Divide(slotSum[g], slots[g].n));
    }

    // 8. Factor sum of squares: the difference times the size, times the difference again.
    float ssf = 0;
    for (int g = 0; g < k; ++g) {
        const Slot& slot = slots[g];
        ssf = Store(((Wide{slot.mean} - m) * slot.n) * (Wide{slot.mean} - m) + ssf);
    }

    // 9. Residual sum of squares (slots in order, members in input order), side by side with
    // 3. the total sum of squares (y in input order). Both can fail only by overflow.
    float ssr = 0;
    float sst = 0;
    int j = 0;
    for (int g = 0; g < k; ++g) {
        const Slot& slot = slots[g];
        for (int i = 0; i < slot.n; ++i) {
            ssr = AddSquare(ssr, slot.members[i], slot.mean);
            if (j < count) {
                sst = AddSquare(sst, y[j], m);
                ++j;
            }
        }
    }
    for (; j < count; ++j) {
        sst = AddSquare(sst, y[j], m);
    }

    TDispersionDetails details{};
    TDispersionResult& result = details.result;
    result.FactorInfluence = Store(Divide(ssf, sst));                              // 10.
    result.CasualInfluence = Store(Divide(ssr, sst));                              // 11.
    const float factorVariance = Store(Divide(ssf, k - 1));                        // 12.
    const float residualVariance = Store(Divide(ssr, N - k));                      // 13.
    result.RelationOfDeviations = Store(Divide(factorVariance, residualVariance)); // 14.
    result.FactorInfluenceMistake =
        Store(Divide(static_cast<Wide>(k - 1) * (1 - Wide{result.FactorInfluence}), N - k)); // 15.

    details.groupCount = k;
    for (int g = 0; g < k; ++g) {
        details.group[g] = {bound[g], bound[g + 1], slots[g].n, slots[g].mean};
    }
    details.mean = m;
    details.SST = sst;
    details.SSF = ssf;
    details.SSR = ssr;
    details.factorVariance = factorVariance;
    details.residualVariance = residualVariance;
    details.factorDegrees = k - 1;
    details.residualDegrees = count - k;
    return details;
}

TDispersionResult AnalyseDispersion(std::span<const float> x, std::span<const float> y, int k) {
    return AnalyseDispersionDetails(x, y, k).result;
}

} // namespace brenvale
