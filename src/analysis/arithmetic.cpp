#include "wide.h"

#include <cstdint>
#include <language.h>
#include <xmmintrin.h>

namespace brenvale {

EInvalidOp::EInvalidOp() : EMathError(Translate("Failure", "Invalid floating point operation")) {}

EZeroDivide::EZeroDivide() : EMathError(Translate("Failure", "Floating point division by zero")) {}

EOverflow::EOverflow() : EMathError(Translate("Failure", "Floating point overflow")) {}

float StoreSample(Wide value) {
    return detail::Store(value);
}

void ApplyArithmeticSettings() {
    // x87: every exception masked (the core checks divisions and stores itself, and the C library
    // and the toolkit share the unit), 64-bit significand, round to nearest.
    constexpr std::uint16_t x87Control = 0x037F;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(x87Control));

    // SSE: exceptions masked, round to nearest, no flush-to-zero or denormals-are-zero.
    constexpr unsigned int exceptionMasks = 0x1F80;
    _mm_setcsr(exceptionMasks);
}

} // namespace brenvale
