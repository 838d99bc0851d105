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

} // namespace

TDispersionResult AnalyseDispersion(std::span<const float> x, std::span<const float> y, int k) {
    CheckPreconditions(x, y, k);
    const auto count = static_cast<int>(x.size());
    const Wide N = count;

    // 1. Sum of y.
    float s = 0;
    for (int j = 0; j < count; ++j) {
        s = Store(s + Wide{y[j]});
    }

    // 2. Mean of y; with no pairs this is 0 / 0.
    const float m = Store(Divide(s, N));

    // 3. Total sum of squares.
    float sst = 0;
    for (int j = 0; j < count; ++j) {
        sst = Store((Wide{y[j]} - m) * (Wide{y[j]} - m) + sst);
    }

    // 4. Range of x (count >= 1 here).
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

    // 6. Sorting into groups. Bound i of the wide computation i * w + min is the same value for
    // every pair, and the bounds never decrease with i, so the slot of x is the number of
    // thresholds at or below it.
    std::array<float, MaxGroups + 1> threshold;
    for (int i = 0; i <= k; ++i) {
        threshold[i] = Threshold(static_cast<Wide>(i) * w + min);
    }
    std::array<Slot, MaxGroups> slots;
    for (int j = 0; j < count; ++j) {
        int passed = 0;
        for (int i = 0; i <= k; ++i) {
            passed += threshold[i] <= x[j] ? 1 : 0;
        }
        if (passed >= 1 && passed <= k) {
            Slot& slot = slots[passed - 1];
            slot.members[slot.n++] = y[j];
        }
    }

    // 7. Group means; an empty slot makes 0 / 0.
    for (int g = 0; g < k; ++g) {
        Slot& slot = slots[g];
        float a = 0;
        for (int i = 0; i < slot.n; ++i) {
            a = Store(a + Wide{slot.members[i]});
        }
        slot.mean = Store(Divide(a, slot.n));
    }

    // 8. Factor sum of squares: the difference times the size, times the difference again.
    float ssf = 0;
    for (int g = 0; g < k; ++g) {
        const Slot& slot = slots[g];
        ssf = Store(((Wide{slot.mean} - m) * slot.n) * (Wide{slot.mean} - m) + ssf);
    }

    // 9. Residual sum of squares, slots in order, members in input order.
    float ssr = 0;
    for (int g = 0; g < k; ++g) {
        const Slot& slot = slots[g];
        for (int i = 0; i < slot.n; ++i) {
            ssr = Store((Wide{slot.members[i]} - slot.mean) * (Wide{slot.members[i]} - slot.mean) +
                        ssr);
        }
    }

    TDispersionResult result{};
    result.FactorInfluence = Store(Divide(ssf, sst));                              // 10.
    result.CasualInfluence = Store(Divide(ssr, sst));                              // 11.
    const float factorVariance = Store(Divide(ssf, k - 1));                        // 12.
    const float residualVariance = Store(Divide(ssr, N - k));                      // 13.
    result.RelationOfDeviations = Store(Divide(factorVariance, residualVariance)); // 14.
    result.FactorInfluenceMistake =
        Store(Divide(static_cast<Wide>(k - 1) * (1 - Wide{result.FactorInfluence}), N - k)); // 15.
    return result;
}

} // namespace brenvale
