#include "analysis.h"
#include "bits.h"
#include "wide.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <xmmintrin.h>

namespace brenvale {
namespace {

TEST(ArithmeticSettings, SetX87AndSseToNearestWithExceptionsMasked) {
    // Start from a different state so the call has to do the work.
    const std::uint16_t other = 0x0C7F; // 24-bit significand, round toward zero
    asm volatile("fldcw %0" : : "m"(other));
    _mm_setcsr(0x7F80); // round toward zero

    ApplyArithmeticSettings();

    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    EXPECT_EQ(control, 0x037F);
    EXPECT_EQ(_mm_getcsr() & 0xFFC0u, 0x1F80u); // flags aside: masks set, nearest, no FTZ/DAZ
}

TEST(ArithmeticSettings, GroupWidthFactorIsTheWideNearestToOnePointZeroZeroZeroOne) {
    Wide factor = detail::GroupWidthFactor;
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &factor, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&factor) + 8,
                sizeof signAndExponent);
    EXPECT_EQ(significand, 0x800346DC5D638866u);
    EXPECT_EQ(signAndExponent, 0x3FFF); // positive, 2^0
}

struct StoreCase {
    const char* name;
    Wide value;
    std::uint32_t bits; // ignored when it overflows
    bool overflows;
};

class StoreRule : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreRule, RoundsToNearestEvenAndOverflowsAtTwoToThe128) {
    const StoreCase& c = GetParam();
    if (c.overflows) {
        EXPECT_THROW(StoreSample(c.value), EOverflow);
    } else {
        EXPECT_EQ(Bits(StoreSample(c.value)), c.bits);
    }
}

// The largest single is (2 - 2^-23) * 2^127; half a unit above it the tie goes to even, 2^128.
const Wide LargestSingle = FLT_MAX;
const Wide HalfUnitAtTop = 0x1p103L;

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreRule,
    testing::Values(StoreCase{"Exact", 1.5L, 0x3fc00000, false},
                    StoreCase{"PointThree", 0.3L, 0x3e99999a, false},
                    StoreCase{"TieToEvenDown", 1 + 0x1p-24L, 0x3f800000, false},
                    StoreCase{"TieToEvenUp", 1 + 3 * 0x1p-24L, 0x3f800002, false},
                    StoreCase{"NegativeZero", -0.0L, 0x80000000, false},
                    StoreCase{"LargestSingle", LargestSingle, 0x7f7fffff, false},
                    StoreCase{"JustBelowTheTie", LargestSingle + HalfUnitAtTop - 1e20L, 0x7f7fffff,
                              false},
                    StoreCase{"TieAtTheTop", LargestSingle + HalfUnitAtTop, 0, true},
                    StoreCase{"NegativeBeyondRange", -1e39L, 0, true},
                    StoreCase{"Subnormal", 0x1p-140L, 0x00000200, false},
                    StoreCase{"SmallestSubnormal", 0x1p-149L, 0x00000001, false},
                    StoreCase{"BelowHalfTheSmallestIsZero", 0x1p-151L, 0x00000000, false},
                    StoreCase{"FarBelowIsNegativeZero", -1e-4000L, 0x80000000, false}),
    [](const testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

TEST(DivisionRule, ZeroDivisorFailsByItsDividend) {
    EXPECT_THROW(detail::Divide(0, 0), EInvalidOp);
    EXPECT_THROW(detail::Divide(-3, 0), EZeroDivide);
    EXPECT_EQ(detail::Divide(3, 4), 0.75L);
}

TEST(FailureKinds, MessagesAndHierarchy) {
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
    EXPECT_THROW(throw EZeroDivide(), EMathError);
    EXPECT_THROW(throw EConvertError("x"), Exception);
}

} // namespace
} // namespace brenvale
