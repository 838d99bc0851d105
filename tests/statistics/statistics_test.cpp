#include "statistics.h"

#include <cmath>
#include <gtest/gtest.h>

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

} // namespace
} // namespace brenvale
