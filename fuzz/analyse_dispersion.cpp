// The analysis on any pairs of finite singles and any group count: it returns four finite
// indices or fails with one of the three arithmetic failures, nothing else.
//
// Input: one byte for the group count, then eight bytes a pair (x, then y), at most 500 pairs.
#include "analysis.h"
#include "finding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace brenvale;
using fuzz::Finding;
using fuzz::Require;

// The window stores only finite values; an infinity or not-a-number pattern loses the top bit
// of its exponent, which keeps the rest of the pattern for the fuzzer to vary.
float FiniteSingle(const std::uint8_t* bytes) {
    std::uint32_t bits;
    std::memcpy(&bits, bytes, sizeof bits);
    if ((bits & 0x7F800000) == 0x7F800000) {
        bits &= ~0x40000000u;
    }
    return std::bit_cast<float>(bits);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ApplyArithmeticSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int k = 2 + data[0] % (MaxGroups - 1);
    const std::size_t n = std::min<std::size_t>((size - 1) / 8, MaxPairs);
    std::vector<float> x(n), y(n);
    for (std::size_t j = 0; j < n; ++j) {
        x[j] = FiniteSingle(data + 1 + 8 * j);
        y[j] = FiniteSingle(data + 5 + 8 * j);
    }

    TDispersionResult r;
    try {
        r = AnalyseDispersion(x, y, k);
    } catch (const EInvalidOp&) {
        return 0;
    } catch (const EZeroDivide&) {
        return 0;
    } catch (const EOverflow&) {
        return 0;
    } catch (...) {
        Finding("the analysis failed with something other than an arithmetic failure");
    }
    Require(std::isfinite(r.FactorInfluence) && std::isfinite(r.FactorInfluenceMistake) &&
                std::isfinite(r.CasualInfluence) && std::isfinite(r.RelationOfDeviations),
            "an index that is not finite");
    // Ratios of sums of squares, which are never negative.
    Require(r.FactorInfluence >= 0 && r.CasualInfluence >= 0 && r.RelationOfDeviations >= 0,
            "a negative share or variance ratio");
    // A success needs a member in every group, so at least one pair more than groups.
    Require(n > static_cast<std::size_t>(k), "a success with no more pairs than groups");
    return 0;
}
