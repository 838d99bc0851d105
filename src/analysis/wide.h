// Internal helpers of the analysis core: the store and division rules, inlined into every step.
#pragma once

#include "analysis.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace brenvale::detail {

// A single that rounds to infinity marks a magnitude of 2^128 or more; the conversion itself
// rounds to nearest, ties to even, and gives subnormals below the normal range.
inline float Store(Wide value) {
    const float stored = static_cast<float>(value);
    if (std::isinf(stored)) {
        throw EOverflow();
    }
    return stored;
}

// Checked before dividing, so that no infinity or not-a-number is ever produced.
inline Wide Divide(Wide dividend, Wide divisor) {
    if (divisor == 0) {
        if (dividend == 0) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return dividend / divisor;
}

// The smallest single that is not below `bound` (+infinity past the single range). For a single
// x, `bound <= x` is `threshold <= x` and `x < bound` is `x < threshold`, so the wide interval
// tests become single comparisons with the same outcome.
inline float Threshold(Wide bound) {
    const float t = static_cast<float>(bound);
    if (!(t < bound)) {
        return t;
    }
    // The next single up, as nextafter(t, INFINITY) gives it for any t below a bound: the
    // pattern one step further from zero above it, nearer below it, and from either zero the
    // least subnormal.
    const auto bits = std::bit_cast<std::uint32_t>(t);
    return t == 0  ? std::numeric_limits<float>::denorm_min()
           : t > 0 ? std::bit_cast<float>(bits + 1)
                   : std::bit_cast<float>(bits - 1);
}

// The wide value nearest to 1.0001: significand 0x800346DC5D638866.
inline constexpr Wide GroupWidthFactor = 1.0001L;

} // namespace brenvale::detail
