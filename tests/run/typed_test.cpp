#include "typed.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace brenvale {
namespace {

std::vector<TDecimal> Decimals(const std::vector<std::string>& lines) {
    std::vector<TDecimal> decimals;
    for (const std::string& line : lines) {
        decimals.push_back(DecimalOf(*ScanNumber(line, '.')));
    }
    return decimals;
}

std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> lines;
    for (int v = from; v <= to; ++v) {
        lines.push_back(std::to_string(v));
    }
    return lines;
}

long double ValueOf(const TDigits& digits) {
    return (digits.negative ? -1 : 1) * std::stold(digits.digits.empty() ? "0" : digits.digits) *
           std::pow(10.0L, static_cast<long double>(digits.exponent));
}

// Nine groups of 21 with thirteen leading digits in common, as certified test sets are laid out:
// no single or double keeps them apart, and every quantity comes from the last digit alone.
TEST(TypedAnalysis, ThirteenLeadingDigitsInCommon) {
    std::vector<std::string> x, y;
    for (int g = 0; g < 9; ++g) {
        const int base = g % 2 == 0 ? 4 : 3;
        for (int i = 0; i < 21; ++i) {
            x.push_back(std::to_string(g));
            const int digit = i == 0 ? base : i % 2 == 1 ? base - 1 : base + 1;
            y.push_back("1000000000000." + std::to_string(digit));
        }
    }
    const std::vector<TDecimal> X = Decimals(x), Y = Decimals(y);
    const TTypedAnalysis a = AnalyseTyped(X, Y, 9);
    ASSERT_TRUE(a.Succeeded());
    // Exact fractions: SS between 7/15, within 9/5, F = 35/6 on 8 and 180 degrees.
    EXPECT_EQ(a.lines, (std::array<std::string, 4>{
                           "Factor influence :  0.206", "Factor influence mistake :  0.035",
                           "Casual influence :  0.794", "Relation of deviathes :  5.833"}));
    TCertainTexts texts(a, X, Y);
    const auto ten = [](const TDigits& d) { return SignificantText(d, 10); };
    EXPECT_EQ(texts.Text(TQuantity::SSBetween, 0, -13, ten), "0.4666666667");
    EXPECT_EQ(texts.Text(TQuantity::SSWithin, 0, -13, ten), "1.8");
    EXPECT_EQ(texts.Text(TQuantity::Ratio, 0, -13, ten), "5.833333333");
    const auto fixed = [](const TDigits& d) { return FixedText(d, 7); };
    EXPECT_EQ(texts.Text(TQuantity::GroupMean, 0, -8, fixed), "1000000000000.4");
    EXPECT_EQ(texts.Text(TQuantity::GroupMean, 1, -8, fixed), "1000000000000.3");
    // mpmath's regularised incomplete beta at 50 digits: 1.25862744798e-6.
    const TProbability p = ProbabilityOf(texts);
    EXPECT_EQ(p.significant, "1.259e-06");
    EXPECT_NEAR(p.value, 1.25862744798e-6, 1e-16);
}

// On random data the fast estimates hold the exact values within their bounds, and the lines
// are those of the exact fractions; the same data with their y scaled by 10^40, which takes the
// slow way alone, give the same lines. Every fourth set's y have eight more decimals, so that the
// squares within the groups outgrow the exact 128-bit sums and are summed in the wide format; in
// every fourth after it they have 18 digits and spread beyond 2^53 units, where 64-bit sums could
// overflow, and take the slow way.
TEST(TypedAnalysis, EstimatesHoldTheExactValues) {
    std::mt19937 random(20261219);
    int checked = 0;
    for (int set = 0; set < 200; ++set) {
        const int count = std::uniform_int_distribution(4, 60)(random);
        const int k = std::uniform_int_distribution(2, std::min(10, count / 2))(random);
        std::vector<std::string> x, y, scaled;
        for (int j = 0; j < count; ++j) {
            x.push_back(std::to_string(std::uniform_int_distribution(-50, 50)(random)) + "." +
                        std::to_string(std::uniform_int_distribution(0, 9)(random)));
            std::string value =
                "77" + std::to_string(std::uniform_int_distribution(100000, 999999)(random));
            if (set % 4 == 3) {
                value =
                    std::to_string(std::uniform_int_distribution(100000000, 999999999)(random)) +
                    "." +
                    std::to_string(std::uniform_int_distribution(100000000, 999999999)(random));
            } else if (set % 2 == 1) {
                value +=
                    "." + std::to_string(std::uniform_int_distribution(10000000, 99999999)(random));
            }
            y.push_back(value);
            scaled.push_back(value + "e40");
        }
        const std::vector<TDecimal> X = Decimals(x), Y = Decimals(y);
        const TTypedAnalysis a = AnalyseTyped(X, Y, k);
        if (!a.Succeeded()) {
            continue;
        }
        ++checked;
        const TExactTyped exact(X, Y, k);
        for (const TQuantity q :
             {TQuantity::SSBetween, TQuantity::SSWithin, TQuantity::SSTotal, TQuantity::MSBetween,
              TQuantity::MSWithin, TQuantity::EtaSquared, TQuantity::EtaSquaredError,
              TQuantity::CasualShare, TQuantity::Ratio, TQuantity::GrandMean}) {
            const TEstimate& e = a.Estimate(q);
            const long place = LeadingPlace(ApproximateDigits(e.value, 19)) - 30;
            EXPECT_LE(std::fabs(ValueOf(exact.Digits(q, 0, place)) - e.value),
                      e.error + std::pow(10.0L, static_cast<long double>(place + 1)))
                << "set " << set << ", quantity " << static_cast<int>(q);
        }
        for (int g = 0; g < k; ++g) {
            for (const TQuantity q : {TQuantity::GroupLower, TQuantity::GroupUpper,
                                      TQuantity::GroupMean, TQuantity::GroupDeviation}) {
                const TEstimate& e = a.Estimate(q, g);
                if (std::isnan(e.value)) {
                    continue; // the deviation of a group of one
                }
                const long place = LeadingPlace(ApproximateDigits(e.value, 19)) - 30;
                EXPECT_LE(std::fabs(ValueOf(exact.Digits(q, g, place)) - e.value),
                          e.error + std::pow(10.0L, static_cast<long double>(place + 1)))
                    << "set " << set << ", group " << g;
            }
        }
        EXPECT_EQ(AnalyseTyped(X, Decimals(scaled), k).lines, a.lines) << "set " << set;
    }
    EXPECT_GT(checked, 150);
}

struct FailureCase {
    const char* name;
    std::vector<std::string> x, y;
    int k;
    TTypedFailure failure;
    int group;
};

class TypedAnalysisFails : public testing::TestWithParam<FailureCase> {};

TEST_P(TypedAnalysisFails, WithItsCauseInOrder) {
    const FailureCase& c = GetParam();
    const TTypedAnalysis a = AnalyseTyped(Decimals(c.x), Decimals(c.y), c.k);
    EXPECT_EQ(a.failure, c.failure);
    EXPECT_EQ(a.failedGroup, c.group);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedAnalysisFails,
    testing::Values(
        FailureCase{"no_pairs", {}, {}, 2, TTypedFailure::NoPairs, -1},
        FailureCase{"one_pair", {"1"}, {"2"}, 2, TTypedFailure::AllXEqual, -1},
        FailureCase{
            "all_x_equal", {"5", "5.0", "5e0"}, {"1", "2", "3"}, 2, TTypedFailure::AllXEqual, -1},
        FailureCase{"fewer_pairs_than_groups",
                    {"1", "2"},
                    {"1", "2"},
                    3,
                    TTypedFailure::FewerPairsThanGroups,
                    -1},
        FailureCase{
            "empty_middle", {"1", "2", "10"}, {"3", "4", "5"}, 3, TTypedFailure::EmptyGroup, 1},
        FailureCase{"constant_y",
                    Range(1, 4),
                    {"6", "6.0", "0.6e1", "60e-1"},
                    2,
                    TTypedFailure::ConstantY,
                    -1},
        FailureCase{"as_many_pairs_as_groups",
                    {"1", "2"},
                    {"3", "4"},
                    2,
                    TTypedFailure::NoResidualDegrees,
                    -1},
        FailureCase{"constant_within",
                    Range(1, 4),
                    {"5", "5", "7", "7"},
                    2,
                    TTypedFailure::ConstantWithinGroups,
                    -1},
        // Stored as singles these are all 0.3; as typed, 0.3 seven times is constant too.
        FailureCase{"seven_times_0_3", Range(1, 7), std::vector<std::string>(7, "0.3"), 3,
                    TTypedFailure::ConstantY, -1},
        FailureCase{"beyond_the_places_taken",
                    Range(1, 4),
                    {"1", "2", "1e-3000", "4"},
                    2,
                    TTypedFailure::TooManyDigits,
                    -1},
        FailureCase{"span_of_a_thousand_places",
                    Range(1, 4),
                    {"1e500", "2", "1e-501", "4"},
                    2,
                    TTypedFailure::TooManyDigits,
                    -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct GroupsCase {
    const char* name;
    std::vector<std::string> x;
    int k;
    std::vector<int> groups;
};

// Each pair's group, the fast way and the exact way alike: the grouping rule of the analysis,
// a value on a bound in the group above it.
class TypedGroups : public testing::TestWithParam<GroupsCase> {};

TEST_P(TypedGroups, FollowTheGroupingRule) {
    const GroupsCase& c = GetParam();
    const std::vector<TDecimal> x = Decimals(c.x);
    EXPECT_EQ(TypedGroupsOf(x, x, c.k), c.groups);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedGroups,
    testing::Values(GroupsCase{"house_example", Range(1, 6), 2, {0, 0, 0, 1, 1, 1}},
                    // 1.0001 is the bound of [0, 1.0001): it goes to the group above.
                    GroupsCase{"on_a_bound", {"0", "1.0001", "1.00009999", "3"}, 3, {0, 1, 0, 2}},
                    // 21 places between the digits: beyond 64-bit integers, the exact way.
                    GroupsCase{"exact_way",
                               {"0.000000000000000000001", "5", "10000000000000000000"},
                               2,
                               {0, 0, 1}},
                    GroupsCase{"no_pairs", {}, 2, {}}),
    [](const testing::TestParamInfo<GroupsCase>& info) { return info.param.name; });

// Values on every bound and one unit either side of it, where the range is 10000 k q units so
// that the bounds min + i * 10001 q are whole units: the group above on the bound and the one
// below just under it, the fast way (units of 10^0 and 10^-25) and the exact way (10^-30) alike.
// With q near 10^11 a unit is below the precision of a double, whose first guess then falls on
// either side of a bound.
TEST(TypedGroups, EveryBoundAndTheUnitsBesideIt) {
    for (const int k : {2, 3, 7, 10}) {
        for (const long long q : {1LL, 7LL, 123456789LL, 123456789012LL}) {
            for (const long long min : {0LL, -5LL, 1000000000003LL}) {
                for (const int places : {0, 25, 30}) {
                    std::vector<std::string> x;
                    std::vector<int> groups;
                    const auto add = [&](long long units, int group) {
                        x.push_back(std::to_string(units) + "e-" + std::to_string(places));
                        groups.push_back(group);
                    };
                    add(min, 0);
                    add(min + 10000LL * k * q, k - 1);
                    for (int i = 1; i < k; ++i) {
                        const long long bound = min + 10001LL * i * q;
                        add(bound - 1, i - 1);
                        add(bound, i);
                        add(bound + 1, i);
                    }
                    const std::vector<TDecimal> decimals = Decimals(x);
                    EXPECT_EQ(TypedGroupsOf(decimals, decimals, k), groups)
                        << "k = " << k << ", q = " << q << ", min = " << min
                        << ", places = " << places;
                }
            }
        }
    }
}

TEST(ScaledFactor, IntegersOfTheLowestPlace) {
    const std::optional<TScaledFactor> factor = ScaledFactorOf(Decimals({"1.5", "-2", "0.25"}));
    ASSERT_TRUE(factor.has_value());
    EXPECT_EQ(factor->unit, -2);
    EXPECT_EQ(factor->values, (std::vector<std::int64_t>{150, -200, 25}));
    // A zero is 0 in any unit, below or above its own exponent.
    EXPECT_EQ(ScaledFactorOf(Decimals({"0.25", "0"}))->values, (std::vector<std::int64_t>{25, 0}));
    const std::optional<TScaledFactor> hundreds = ScaledFactorOf(Decimals({"100", "0", "-300"}));
    ASSERT_TRUE(hundreds.has_value());
    EXPECT_EQ(hundreds->unit, 2);
    EXPECT_EQ(hundreds->values, (std::vector<std::int64_t>{1, 0, -3}));
    // Eighteen places from the largest digit to the smallest: no 64-bit form.
    EXPECT_FALSE(ScaledFactorOf(Decimals({"100000000000000000", "0.1"})).has_value());
    EXPECT_TRUE(ScaledFactorOf(Decimals({"10000000000000000", "0.1"})).has_value());
}

} // namespace
} // namespace brenvale
