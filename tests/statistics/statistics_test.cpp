#include "statistics.h"

#include <boost/math/distributions/non_central_f.hpp>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace brenvale {
namespace {

struct CriticalValue {
    const char* name;
    double ratio;
    int factorDegrees;
    int residualDegrees;
    double tail; // the table's significance level
};

class FisherTable : public testing::TestWithParam<CriticalValue> {};

// Published critical values carry two decimals, which moves the tail by a few ten-thousandths.
TEST_P(FisherTable, CriticalValuesGiveTheirLevel) {
    const CriticalValue& c = GetParam();
    EXPECT_NEAR(FisherUpperTail(c.ratio, c.factorDegrees, c.residualDegrees), c.tail, 4e-4);
}

INSTANTIATE_TEST_SUITE_P(Tables, FisherTable,
                         testing::Values(CriticalValue{"F_1_10_at5", 4.96, 1, 10, 0.05},
                                         CriticalValue{"F_2_20_at5", 3.49, 2, 20, 0.05},
                                         CriticalValue{"F_5_30_at5", 2.53, 5, 30, 0.05},
                                         CriticalValue{"F_9_60_at5", 2.04, 9, 60, 0.05},
                                         CriticalValue{"F_1_10_at1", 10.04, 1, 10, 0.01},
                                         CriticalValue{"F_2_20_at1", 5.85, 2, 20, 0.01},
                                         CriticalValue{"F_3_6_at1", 9.78, 3, 6, 0.01},
                                         CriticalValue{"F_9_120_at1", 2.56, 9, 120, 0.01}),
                         [](const testing::TestParamInfo<CriticalValue>& info) {
                             return info.param.name;
                         });

TEST(FisherUpperTail, EndsOfTheRange) {
    EXPECT_EQ(FisherUpperTail(0, 1, 4), 1.0);
    EXPECT_EQ(FisherUpperTail(INFINITY, 1, 4), 0.0);
    EXPECT_LT(FisherUpperTail(1e30, 9, 490), 1e-300);
    // The plain two-group run: F = 37.5 with 1 and 4 degrees of freedom.
    EXPECT_NEAR(FisherUpperTail(37.5, 1, 4), 0.0036022326, 1e-9);
}

TEST(FisherUpperTail, UndefinedArgumentsGiveNaN) {
    EXPECT_TRUE(std::isnan(FisherUpperTail(1, 0, 4)));
    EXPECT_TRUE(std::isnan(FisherUpperTail(1, 1, 0)));
    EXPECT_TRUE(std::isnan(FisherUpperTail(-1, 1, 4)));
    EXPECT_TRUE(std::isnan(FisherUpperTail(NAN, 1, 4)));
}

// The tail's leading 25 digits, truncated, from mpmath at 80 digits (fisher_tail_references.py):
// whole and half degrees, odd and even; below and above the distribution's middle; far below a
// double's range; at a ratio of 0.
struct DigitsCase {
    const char* digits;
    long exponent; // the ratio is digits * 10^exponent
    int df1, df2;
    const char* tail;
    long tailExponent;
};

TEST(FisherUpperTailDigits, AgreeWithMpmath) {
    for (const DigitsCase& c :
         std::vector<DigitsCase>{{"375", -1, 1, 4, "3602232609104003527303234", -27},
                                 {"32", -1, 2, 20, "6226739368858501933966362", -26},
                                 {"4", 0, 3, 13, "3206779708046114537066993", -26},
                                 {"3", -1, 4, 30, "8756094081247800056880164", -25},
                                 {"1", -3, 9, 490, "9999999999994594256930419", -25},
                                 {"22", 2, 9, 490, "1222512064249131647493689", -413},
                                 {"1", 28, 1, 1, "6366197723675813430755350", -39},
                                 {"123456789", -3, 9, 498, "3177402992547560523074850", -851},
                                 {"1", 0, 5, 7, "4812939129582055772744288", -25},
                                 {"1", 0, 7, 3, "5529203865315164405220440", -25},
                                 {"0", 0, 2, 7, "1000000000000000000000000", -24}}) {
        long exponent = 0;
        EXPECT_EQ(FisherUpperTailDigits(c.digits, c.exponent, c.df1, c.df2, 25, exponent), c.tail)
            << c.digits << "e" << c.exponent << " F(" << c.df1 << ", " << c.df2 << ")";
        EXPECT_EQ(exponent, c.tailExponent) << c.digits << "e" << c.exponent;
    }
    long exponent = 0;
    EXPECT_EQ(FisherUpperTailDigits("375", -1, 1, 4, 6, exponent), "360223");
    EXPECT_EQ(exponent, -8);
}

struct Noncentrality {
    const char* name;
    double ratio;
    int df1;
    int df2;
    double probability;
    double lambda; // P(F <= ratio) = probability at this noncentrality
};

// mpmath's Poisson mixture of incomplete betas at 40 digits, its root to 20
// (noncentral_f_references.py).
class NoncentralF : public testing::TestWithParam<Noncentrality> {};

TEST_P(NoncentralF, NoncentralityOfAProbability) {
    const Noncentrality& c = GetParam();
    const double lambda = FisherNoncentrality(c.ratio, c.df1, c.df2, c.probability);
    if (c.lambda == 0) {
        EXPECT_EQ(lambda, 0.0);
        return;
    }
    EXPECT_NEAR(lambda / c.lambda, 1, 1e-11);
    // Boost's own noncentral F, summed afresh, gives the probability back.
    const boost::math::non_central_f_distribution<double> f(c.df1, c.df2, lambda);
    EXPECT_NEAR(boost::math::cdf(f, c.ratio), c.probability, 1e-12);
}

const Noncentrality NoncentralFCases[] = {
    {"F37_5_1_4_at975", 37.5, 1, 4, 0.975, 2.5041339971421314605},
    {"F37_5_1_4_at25", 37.5, 1, 4, 0.025, 112.48666564471865915},
    {"F3_2_2_20_at975", 3.2, 2, 20, 0.975, 0.0},
    {"F3_2_2_20_at25", 3.2, 2, 20, 0.025, 19.969073103066388216},
    {"F4_0_3_12_at975", 4.0, 3, 12, 0.975, 0.0},
    {"F4_0_3_12_at25", 4.0, 3, 12, 0.025, 31.362104342628512522},
    {"F1_01_5_100_at975", 1.01, 5, 100, 0.975, 0.0},
    {"F1_01_5_100_at25", 1.01, 5, 100, 0.025, 12.311569544204548006},
    {"F12_0_9_40_at975", 12.0, 9, 40, 0.975, 46.84399053393479099},
    {"F12_0_9_40_at25", 12.0, 9, 40, 0.025, 170.1189077780564831},
    {"F250_0_9_490_at975", 250.0, 9, 490, 0.975, 1916.5353258048609894},
    {"F250_0_9_490_at25", 250.0, 9, 490, 0.025, 2591.2285977816112692}};

INSTANTIATE_TEST_SUITE_P(Table, NoncentralF, testing::ValuesIn(NoncentralFCases),
                         [](const testing::TestParamInfo<Noncentrality>& info) {
                             return info.param.name;
                         });

TEST(FisherNoncentrality, BeyondItsRangeNaN) {
    EXPECT_TRUE(std::isnan(FisherNoncentrality(1e9, 9, 490, 0.025)));
    EXPECT_TRUE(std::isnan(FisherNoncentrality(-1, 1, 4, 0.5)));
    EXPECT_TRUE(std::isnan(FisherNoncentrality(2, 0, 4, 0.5)));
    EXPECT_TRUE(std::isnan(FisherNoncentrality(2, 1, 4, 1)));
}

struct Tail {
    const char* name;
    double x;
    double df1;
    double df2; // unused by chi-squared and Student's quantile
    long double reference;
};

// R's qt, pf(lower.tail = FALSE) and pchisq(lower.tail = FALSE).
class StudentQuantiles : public testing::TestWithParam<Tail> {};

TEST_P(StudentQuantiles, AgreeWithR) {
    const Tail& c = GetParam();
    EXPECT_NEAR(StudentQuantile(c.x, c.df1) / static_cast<double>(c.reference), 1, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(R, StudentQuantiles,
                         testing::Values(Tail{"df1", 0.975, 1, 0, 12.7062047361746941L},
                                         Tail{"df2", 0.975, 2, 0, 4.3026527297494619L},
                                         Tail{"df10", 0.975, 10, 0, 2.2281388519862739L},
                                         Tail{"df499", 0.975, 499, 0, 1.9647293909876884L},
                                         Tail{"lower_df3", 0.025, 3, 0, -3.1824463052837091L}),
                         [](const testing::TestParamInfo<Tail>& info) { return info.param.name; });

class RealFisherTails : public testing::TestWithParam<Tail> {};

TEST_P(RealFisherTails, AgreeWithR) {
    const Tail& c = GetParam();
    EXPECT_NEAR(static_cast<double>(FisherUpperTailReal(c.x, c.df1, c.df2) / c.reference), 1,
                1e-13);
}

INSTANTIATE_TEST_SUITE_P(
    R, RealFisherTails,
    testing::Values(Tail{"F3_5_2_10_5", 3.5, 2, 10.5, 6.8437488653054240e-02L},
                    Tail{"F254_8_9_189_47", 254.8, 9, 189.47, 8.1946954422507272e-101L},
                    Tail{"F0_45_9_490", 0.45, 9, 490, 9.0727849266461713e-01L},
                    Tail{"F1e4_3_7_25", 1e4, 3, 7.25, 1.8282474630513283e-13L}),
    [](const testing::TestParamInfo<Tail>& info) { return info.param.name; });

class ChiSquaredTails : public testing::TestWithParam<Tail> {};

TEST_P(ChiSquaredTails, AgreeWithR) {
    const Tail& c = GetParam();
    EXPECT_NEAR(static_cast<double>(ChiSquaredUpperTail(c.x, c.df1) / c.reference), 1, 1e-13);
}

// The last far below the range of a double, from mpmath (R gives its log10, -424.8586049867).
INSTANTIATE_TEST_SUITE_P(
    R, ChiSquaredTails,
    testing::Values(Tail{"chi3_84_1", 3.841458820694124, 1, 0, 4.9999999999999975e-02L},
                    Tail{"chi416_36_9", 416.36, 9, 0, 4.4136174611745539e-84L},
                    Tail{"chi0_5_4", 0.5, 4, 0, 9.7350097883925613e-01L},
                    Tail{"chi2000_9", 2000, 9, 0, 1.3848253766486012216e-425L}),
    [](const testing::TestParamInfo<Tail>& info) { return info.param.name; });

TEST(RealTails, UndefinedArgumentsGiveNaN) {
    EXPECT_TRUE(std::isnan(FisherUpperTailReal(1, 0, 4)));
    EXPECT_TRUE(std::isnan(FisherUpperTailReal(-1, 1, 4)));
    EXPECT_TRUE(std::isnan(ChiSquaredUpperTail(-1, 2)));
    EXPECT_TRUE(std::isnan(ChiSquaredUpperTail(1, 0)));
    EXPECT_EQ(ChiSquaredUpperTail(INFINITY, 2), 0.0L);
    EXPECT_TRUE(std::isnan(StudentQuantile(1, 4)));
}

} // namespace
} // namespace brenvale
