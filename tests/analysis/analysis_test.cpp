#include "analysis.h"
#include "bits.h"
#include "wide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

namespace {
// Counts operator new calls, to show that a run allocates nothing on the heap.
int heapAllocations = 0;
} // namespace

// The replacement pairs malloc with free by design; GCC cannot see that across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++heapAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace brenvale {
namespace {

struct SuccessCase {
    const char* name;
    std::vector<float> x, y;
    int k;
    std::string factor, mistake, casual, relation;
    std::optional<std::uint32_t> factorBits, relationBits;
};

class AnalysisSucceeds : public testing::TestWithParam<SuccessCase> {};

TEST_P(AnalysisSucceeds, GivesTheFourIndices) {
    const SuccessCase& c = GetParam();
    const TDispersionResult r = AnalyseDispersion(c.x, c.y, c.k);
    EXPECT_EQ(FormatIndex(r.FactorInfluence), c.factor);
    EXPECT_EQ(FormatIndex(r.FactorInfluenceMistake), c.mistake);
    EXPECT_EQ(FormatIndex(r.CasualInfluence), c.casual);
    EXPECT_EQ(FormatIndex(r.RelationOfDeviations), c.relation);
    if (c.factorBits) {
        EXPECT_EQ(Bits(r.FactorInfluence), *c.factorBits);
    }
    if (c.relationBits) {
        EXPECT_EQ(Bits(r.RelationOfDeviations), *c.relationBits);
    }
}

TEST_P(AnalysisSucceeds, DetailsCarryTheSameIndices) {
    const SuccessCase& c = GetParam();
    const TDispersionResult r = AnalyseDispersion(c.x, c.y, c.k);
    const TDispersionDetails d = AnalyseDispersionDetails(c.x, c.y, c.k);
    EXPECT_EQ(Bits(d.result.FactorInfluence), Bits(r.FactorInfluence));
    EXPECT_EQ(Bits(d.result.FactorInfluenceMistake), Bits(r.FactorInfluenceMistake));
    EXPECT_EQ(Bits(d.result.CasualInfluence), Bits(r.CasualInfluence));
    EXPECT_EQ(Bits(d.result.RelationOfDeviations), Bits(r.RelationOfDeviations));
    ASSERT_EQ(d.groupCount, c.k);
    int members = 0;
    for (int g = 0; g < c.k; ++g) {
        members += d.group[g].n;
        if (g > 0) {
            EXPECT_EQ(d.group[g].lower, d.group[g - 1].upper) << "intervals must meet";
        }
    }
    EXPECT_EQ(members, static_cast<int>(c.x.size()));
    EXPECT_EQ(d.factorDegrees, c.k - 1);
    EXPECT_EQ(d.residualDegrees, static_cast<int>(c.x.size()) - c.k);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AnalysisSucceeds,
    testing::Values(
        SuccessCase{"PlainTwoGroups",
                    {1, 2, 3, 4, 5, 6},
                    {2, 4, 3, 8, 9, 7},
                    2,
                    " 0.904",
                    " 0.024",
                    " 0.096",
                    "37.500",
                    0x3f675347 /* 0.903614461 */,
                    0x42160000 /* 37.5 */},
        // Widening the width by a ten-thousandth keeps the largest x inside the last group.
        SuccessCase{"WideningKeepsLargestX",
                    {0, 1, 2, 3, 4},
                    {1, 2, 3, 7, 9},
                    2,
                    " 0.915",
                    " 0.028",
                    " 0.085",
                    "32.400",
                    std::nullopt,
                    0x42019999 /* 32.399998 */},
        SuccessCase{"ThreeGroups",
                    {1.5, 2, 2.5, 4, 4.5, 5, 6.5, 7, 8},
                    {10, 12, 11, 15, 14, 17, 20, 22, 21},
                    3,
                    " 0.946",
                    " 0.018",
                    " 0.054",
                    "52.231",
                    std::nullopt,
                    std::nullopt},
        // Both group means equal the overall mean: a zero factor sum is no failure.
        SuccessCase{"ZeroFactorSum",
                    {1, 2, 3, 4},
                    {1, 3, 3, 1},
                    2,
                    " 0.000",
                    " 0.500",
                    " 1.000",
                    " 0.000",
                    0x00000000,
                    0x00000000},
        SuccessCase{"WidestRangeThatFits",
                    {3.4e38f, -3.4e38f, 0},
                    {1, 2, 4},
                    2,
                    " 0.571",
                    " 0.429",
                    " 0.429",
                    " 1.333",
                    std::nullopt,
                    std::nullopt}),
    [](const testing::TestParamInfo<SuccessCase>& info) { return info.param.name; });

enum class Failure { InvalidOp, ZeroDivide, Overflow };

struct FailureCase {
    const char* name;
    std::vector<float> x, y;
    int k;
    Failure failure;
};

class AnalysisFails : public testing::TestWithParam<FailureCase> {};

TEST_P(AnalysisFails, WithTheKindAndMessageOfTheFirstFault) {
    const FailureCase& c = GetParam();
    try {
        AnalyseDispersion(c.x, c.y, c.k);
        FAIL() << "the run succeeded";
    } catch (const EInvalidOp& e) {
        EXPECT_EQ(c.failure, Failure::InvalidOp);
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(c.failure, Failure::ZeroDivide);
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    } catch (const EOverflow& e) {
        EXPECT_EQ(c.failure, Failure::Overflow);
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

const std::vector<float> SevenTimesPointThree(7, 0.3f);

INSTANTIATE_TEST_SUITE_P(
    Runs, AnalysisFails,
    testing::Values(
        FailureCase{"NoPairs", {}, {}, 2, Failure::InvalidOp},
        FailureCase{"EmptyMiddleGroup", {1, 2, 10}, {3, 4, 5}, 3, Failure::InvalidOp},
        FailureCase{"AllXEqual", {5, 5, 5}, {1, 2, 3}, 2, Failure::InvalidOp},
        FailureCase{"OnePair", {5}, {1}, 2, Failure::InvalidOp},
        FailureCase{"FewerPairsThanGroups", {1, 2, 3}, {1, 2, 3}, 4, Failure::InvalidOp},
        FailureCase{"AllYEqual", {1, 2, 3, 4}, {6, 6, 6, 6}, 2, Failure::InvalidOp},
        // Each y stores as 0.300000012 but their mean as 0.299999982: SST = SSF ~ 6e-15, SSR = 0.
        FailureCase{"RoundingLeavesNoResidual",
                    {1, 2, 3, 4, 5, 6, 7},
                    SevenTimesPointThree,
                    3,
                    Failure::ZeroDivide},
        FailureCase{"ConstantWithinGroups", {1, 2, 3, 4}, {5, 5, 7, 7}, 2, Failure::ZeroDivide},
        FailureCase{"OnePairPerGroup", {1, 2}, {3, 4}, 2, Failure::InvalidOp},
        FailureCase{"SquareOverflowsTotal", {1, 2, 3}, {1e20f, -1e20f, 0}, 2, Failure::Overflow},
        // The total sum of squares comes before the group means, and so does its overflow.
        FailureCase{
            "TotalOverflowsBeforeEmptyGroup", {1, 2, 10}, {1e20f, -1e20f, 0}, 3, Failure::Overflow},
        FailureCase{
            "WidenedWidthOverflows", {3.4026e38f, -3.4026e38f, 0}, {1, 2, 4}, 2, Failure::Overflow},
        FailureCase{"SumOfYOverflows", {1, 2, 3}, {3e38f, 3e38f, 0}, 2, Failure::Overflow}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(AnalysisDetails, ShowTheGroupsAndSumsOfARun) {
    const std::vector<float> x{1, 2, 3, 4, 5, 6}, y{2, 4, 3, 8, 9, 7};
    const TDispersionDetails d = AnalyseDispersionDetails(x, y, 2);
    const float w = 2.50025f; // the single nearest to 2.5 * 1.0001
    EXPECT_EQ(d.mean, 5.5f);
    EXPECT_EQ(d.SST, 41.5f);
    EXPECT_EQ(d.SSF, 37.5f);
    EXPECT_EQ(d.SSR, 4.0f);
    EXPECT_EQ(d.group[0].lower, 1.0L);
    EXPECT_EQ(d.group[0].upper, Wide{w} + 1);
    EXPECT_EQ(d.group[1].upper, 2 * Wide{w} + 1);
    EXPECT_EQ(d.group[0].n, 3);
    EXPECT_EQ(d.group[0].mean, 3.0f);
    EXPECT_EQ(d.group[1].n, 3);
    EXPECT_EQ(d.group[1].mean, 8.0f);
}

TEST(AnalysisDetails, FailWhereTheAnalysisFails) {
    const std::vector<float> x{1, 2, 3, 4}, y{5, 5, 7, 7};
    EXPECT_THROW(AnalyseDispersionDetails(x, y, 2), EZeroDivide);
}

// The steps transcribed one to one, every interval bound computed afresh for every test.
TDispersionResult LiteralAnalysis(const std::vector<float>& x, const std::vector<float>& y, int k) {
    using detail::Divide;
    using detail::Store;
    const int count = static_cast<int>(x.size());
    float s = 0;
    for (int j = 0; j < count; ++j) {
        s = Store(s + Wide{y[j]});
    }
    const float m = Store(Divide(s, count));
    float sst = 0;
    for (int j = 0; j < count; ++j) {
        sst = Store((Wide{y[j]} - m) * (Wide{y[j]} - m) + sst);
    }
    float max = x[0], min = x[0];
    for (int j = 1; j < count; ++j) {
        if (x[j] > max) {
            max = x[j];
        }
        if (x[j] < min) {
            min = x[j];
        }
    }
    float w = Store((Wide{max} - min) / k);
    w = Store(detail::GroupWidthFactor * w);
    std::vector<std::vector<float>> members(k);
    for (int j = 0; j < count; ++j) {
        for (int i = 1; i <= k; ++i) {
            const Wide lower = static_cast<Wide>(i - 1) * w + min;
            const Wide upper = static_cast<Wide>(i) * w + min;
            if (lower <= x[j] && x[j] < upper) {
                members[i - 1].push_back(y[j]);
            }
        }
    }
    std::vector<float> mean(k);
    for (int g = 0; g < k; ++g) {
        float a = 0;
        for (float v : members[g]) {
            a = Store(a + Wide{v});
        }
        mean[g] = Store(Divide(a, members[g].size()));
    }
    float ssf = 0;
    for (int g = 0; g < k; ++g) {
        const Wide n = members[g].size();
        ssf = Store(((Wide{mean[g]} - m) * n) * (Wide{mean[g]} - m) + ssf);
    }
    float ssr = 0;
    for (int g = 0; g < k; ++g) {
        for (float v : members[g]) {
            ssr = Store((Wide{v} - mean[g]) * (Wide{v} - mean[g]) + ssr);
        }
    }
    TDispersionResult r{};
    r.FactorInfluence = Store(Divide(ssf, sst));
    r.CasualInfluence = Store(Divide(ssr, sst));
    const float factorVariance = Store(Divide(ssf, k - 1));
    const float residualVariance = Store(Divide(ssr, count - k));
    r.RelationOfDeviations = Store(Divide(factorVariance, residualVariance));
    r.FactorInfluenceMistake =
        Store(Divide(static_cast<Wide>(k - 1) * (1 - Wide{r.FactorInfluence}), count - k));
    return r;
}

// Either the four bit patterns, or the name of the failure.
std::string Outcome(const std::function<TDispersionResult()>& run) {
    try {
        const TDispersionResult r = run();
        return std::to_string(Bits(r.FactorInfluence)) + " " +
               std::to_string(Bits(r.FactorInfluenceMistake)) + " " +
               std::to_string(Bits(r.CasualInfluence)) + " " +
               std::to_string(Bits(r.RelationOfDeviations));
    } catch (const Exception& e) {
        return typeid(e).name();
    }
}

// Moves some x onto the singles next to the wide interval bounds (keeping the range), where a
// slot test that rounds its bound the wrong way would misplace them.
void PlaceOnBounds(std::vector<float>& x, int k, std::mt19937& random) {
    const auto [minIt, maxIt] = std::minmax_element(x.begin(), x.end());
    const float min = *minIt, max = *maxIt;
    float w = detail::Store((Wide{max} - min) / k);
    w = detail::Store(detail::GroupWidthFactor * w);
    std::uniform_int_distribution<int> bound(1, k - 1), side(-1, 1);
    for (float& v : x) {
        if (v == min || v == max || side(random) != 0) {
            continue;
        }
        const float nearest = static_cast<float>(static_cast<Wide>(bound(random)) * w + min);
        const int step = side(random);
        const float moved = step == 0 ? nearest : std::nextafter(nearest, step * INFINITY);
        if (moved > min && moved < max) {
            v = moved;
        }
    }
}

TEST(AnalysisAgainstLiteralSteps, SameBitsAndFailuresOnRandomRuns) {
    std::mt19937 random(20261218);
    int successes = 0;
    for (int run = 0; run < 3000; ++run) {
        const int k = std::uniform_int_distribution<int>(2, MaxGroups)(random);
        const int n = std::uniform_int_distribution<int>(0, run % 4 == 0 ? 30 : MaxPairs)(random);
        // Grid values land on interval bounds; spread values exercise the roundings.
        const bool grid = run % 2 == 0;
        std::vector<float> x(n), y(n);
        for (int j = 0; j < n; ++j) {
            x[j] = grid ? static_cast<float>(std::uniform_int_distribution<int>(-20, 20)(random))
                        : std::uniform_real_distribution<float>(-1e3f, 1e3f)(random);
            y[j] = grid ? static_cast<float>(std::uniform_int_distribution<int>(0, 9)(random)) / 4
                        : std::normal_distribution<float>(5, 3)(random);
        }
        if (run % 3 == 0 && n >= 3) {
            PlaceOnBounds(x, k, random);
        }
        // A NaN x belongs to no group and, after the first pair, leaves the range as it is;
        // among the first eight it is where a range taken eight pairs at a time starts.
        if (run % 5 == 1 && n >= 16) {
            x[std::uniform_int_distribution<int>(1, run % 2 == 0 ? 7 : n - 1)(random)] = NAN;
        }
        const std::string expected = Outcome([&] { return LiteralAnalysis(x, y, k); });
        ASSERT_EQ(Outcome([&] { return AnalyseDispersion(x, y, k); }), expected)
            << "run " << run << ", n " << n << ", k " << k;
        successes += expected.find(' ') != std::string::npos ? 1 : 0;
    }
    // The comparison means little unless both outcomes occur often.
    EXPECT_GT(successes, 1000);
    EXPECT_LT(successes, 2900);
}

TEST(Analysis, RunMakesNoHeapAllocation) {
    std::vector<float> x(MaxPairs), y(MaxPairs);
    for (int j = 0; j < MaxPairs; ++j) {
        x[j] = static_cast<float>(j % 37);
        y[j] = static_cast<float>((j * 7) % 11);
    }
    const int before = heapAllocations;
    const TDispersionResult r = AnalyseDispersion(x, y, MaxGroups);
    EXPECT_EQ(heapAllocations, before);
    EXPECT_GT(r.RelationOfDeviations, 0);
}

TEST(Analysis, RefusesCallsOutsideItsPreconditions) {
    const std::vector<float> three{1, 2, 3};
    const std::vector<float> two{1, 2};
    const std::vector<float> tooMany(MaxPairs + 1, 1);
    EXPECT_THROW(AnalyseDispersion(three, two, 2), std::invalid_argument);
    EXPECT_THROW(AnalyseDispersion(tooMany, tooMany, 2), std::invalid_argument);
    EXPECT_THROW(AnalyseDispersion(three, three, 1), std::invalid_argument);
    EXPECT_THROW(AnalyseDispersion(three, three, MaxGroups + 1), std::invalid_argument);
}

} // namespace
} // namespace brenvale
