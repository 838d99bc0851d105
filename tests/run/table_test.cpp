#include "inference.h"
#include "run.h"
#include "table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brenvale {
namespace {

using Lines = std::vector<std::string>;
using Row = std::vector<std::string>;

std::shared_ptr<const TRun> Succeeded(const Lines& x, const Lines& y, std::string_view groups) {
    const std::vector<std::string_view> xs(x.begin(), x.end());
    const std::vector<std::string_view> ys(y.begin(), y.end());
    const TRunOutcome outcome = RunAnalysis(xs, ys, groups, '.');
    EXPECT_EQ(outcome.status, TRunStatus::Succeeded) << outcome.message;
    return outcome.run;
}

const Lines firstX = {"1", "2", "3", "4", "5", "6"};
const Lines firstY = {"2", "4", "3", "8", "9", "7"};

TEST(Tables, AnalysisOfVarianceWithItsNames) {
    const auto run = Succeeded(firstX, firstY, "2");
    const TTextTable table = VarianceTable(*run, ',');
    EXPECT_EQ(table.rows, (Row{"Between groups", "Within groups", "Total"}));
    EXPECT_EQ(table.columns,
              (Row{"Sum of squares", "Degrees of freedom", "Mean square", "F", "p"}));
    // SS between 37.5, within 4, total 41.5; the upper tail of F(1, 4) at 37.5, 0.0036022326.
    EXPECT_EQ(table.cells[0], (Row{"37,5", "1", "37,5", "37,5", "0,003602"}));
    EXPECT_EQ(table.cells[1], (Row{"4", "4", "1", "", ""}));
    EXPECT_EQ(table.cells[2], (Row{"41,5", "5", "", "", ""}));
}

TEST(Tables, GroupsOfTheValuesAsTyped) {
    const auto run = Succeeded(firstX, firstY, "2");
    const TTextTable point = GroupTable(*run, '.');
    EXPECT_EQ(point.columns, (Row{"Interval", "n", "Mean", "Standard deviation"}));
    EXPECT_EQ(point.rows, (Row{"1", "2"}));
    // Width 2.5 widened by a ten-thousandth: 2.50025 exactly.
    EXPECT_EQ(point.cells[0], (Row{"[1, 3.50025)", "3", "3", "1"}));
    EXPECT_EQ(point.cells[1], (Row{"[3.50025, 6.0005)", "3", "8", "1"}));

    // {1, 2, 2}: mean 5/3, deviation sqrt(1/3); {4, 6}: sqrt(2).
    const TTextTable comma =
        GroupTable(*Succeeded({"1", "2", "3", "4", "5"}, {"1", "2", "2", "4", "6"}, "2"), ',');
    EXPECT_EQ(comma.cells[0], (Row{"[1; 3,0002)", "3", "1,666666667", "0,5773502692"}));
    EXPECT_EQ(comma.cells[1], (Row{"[3,0002; 5,0004)", "2", "5", "1,414213562"}));

    // A group of one has no deviation.
    const TTextTable one =
        GroupTable(*Succeeded({"1", "2", "3", "10"}, {"1", "2", "4", "7"}, "2"), '.');
    EXPECT_EQ(one.cells[1], (Row{"[5.50045, 10.0009)", "1", "7", NoNumber}));
}

// Beside each mean its 95 % interval; a group of one says why it has none, nor a deviation, over
// those three cells, and a run whose values as typed give no means shows dashes.
TEST(Tables, GroupsWithTheIntervalsOfTheirMeans) {
    const auto run = Succeeded({"1", "2", "3", "10"}, {"1", "2", "4", "7"}, "2");
    const TTextTable groups = GroupTable(*run, Infer(*run), '.');
    EXPECT_EQ(groups.columns, (Row{"Interval", "n", "Mean", "95 % CI lower", "95 % CI upper",
                                   "Standard deviation"}));
    // {1, 2, 4}: R's t.test gives the interval -1.46124970026 .. 6.12791636693.
    EXPECT_EQ(groups.cells[0], (Row{"[1, 5.50045)", "3", "2.333333333", "-1.4612497", "6.127916367",
                                    "1.527525232"}));
    EXPECT_EQ(groups.cells[1],
              (Row{"[5.50045, 10.0009)", "1", "7", "group 2 holds one pair", "", ""}));
    EXPECT_EQ(groups.ReasonFrom(0), TTextTable::NoReason);
    EXPECT_EQ(groups.ReasonFrom(1), 3u);

    // 1.00009999 lies on the bound of group 2 of the values as typed, which holds no pair.
    const auto empty = Succeeded({"0", "0.1", "1.00009999", "1.00009999", "2.9", "3"},
                                 {"1", "2", "3", "5", "4", "6"}, "3");
    const TTextTable none = GroupTable(*empty, Infer(*empty), '.');
    EXPECT_EQ(none.cells[1],
              (Row{"[1.0001, 2.0002)", "0", NoNumber, NoNumber, NoNumber, NoNumber}));
}

// Values where single precision keeps neither the groups nor the means apart.
TEST(Tables, ShowWhatTheValuesAsTypedGive) {
    Lines x;
    for (int day = 1; day <= 10; ++day) {
        x.push_back(std::to_string(20240100 + day));
    }
    const TTextTable dates =
        GroupTable(*Succeeded(x, {"3", "5", "4", "6", "8", "7", "9", "12", "11", "13"}, "3"), '.');
    EXPECT_EQ(dates.cells[0], (Row{"[20240101, 20240104.0003)", "4", "4.5", "1.290994449"}));
    EXPECT_EQ(dates.cells[1][1], "3");
    EXPECT_EQ(dates.cells[2][1], "3");

    // A large offset in common: the means differ in their last digits, and the sums of squares
    // are those of the small differences, as exact fractions give them.
    const auto offset = Succeeded(
        {"1", "2", "3", "4", "5", "6"},
        {"1000000.4", "1000000.3", "1000000.5", "1000000.6", "1000000.55", "1000000.7"}, "2");
    const TTextTable groups = GroupTable(*offset, '.');
    EXPECT_EQ(groups.cells[0][2], "1000000.4");
    EXPECT_EQ(groups.cells[1][2], "1000000.6166667");
    const TTextTable table = VarianceTable(*offset, '.');
    EXPECT_EQ(table.cells[0][0], "0.07041666667");
    EXPECT_EQ(table.cells[1][0], "0.03166666667");
    EXPECT_EQ(table.cells[2][0], "0.1020833333");
}

TEST(Tables, ProbabilityBelowTheDoubleRangeIsANumber) {
    Lines x;
    Lines y;
    for (int j = 0; j < 250; ++j) {
        x.push_back("1");
        y.push_back("0.00" + std::to_string(j % 7));
    }
    for (int j = 0; j < 250; ++j) {
        x.push_back("2");
        y.push_back("3.00" + std::to_string(j % 5));
    }
    const auto run = Succeeded(x, y, "2");
    // mpmath's regularised incomplete beta at 50 digits: 2.317777161e-1465.
    const TProbability p = RunProbability(*run);
    EXPECT_EQ(p.significant, "2.318e-1465");
    EXPECT_EQ(p.bounded, "p < 0.0001");
    EXPECT_EQ(p.value, 0.0);
    EXPECT_NEAR(static_cast<double>(p.log10), -1464.63492832, 1e-8);
    EXPECT_EQ(VarianceTable(*run, '.').cells[0][4], "2.318e-1465");

    // Far below even the wide format's range: 3.573611779e-5978.
    Lines tiny;
    for (int j = 0; j < 250; ++j) {
        tiny.push_back(j % 2 == 0 ? "0" : "1e-12");
    }
    for (int j = 0; j < 250; ++j) {
        tiny.push_back(j % 2 == 0 ? "1" : "1.000000000001");
    }
    const TProbability far = RunProbability(*Succeeded(x, tiny, "2"));
    EXPECT_EQ(far.significant, "3.574e-5978");
    EXPECT_NEAR(static_cast<double>(far.log10), -5977.44689263, 1e-8);
}

TEST(Tables, WhereTheValuesAsTypedGiveNoResult) {
    const auto run = Succeeded({"0", "0.1", "1.00009999", "1.00009999", "2.9", "3"},
                               {"1", "2", "3", "5", "4", "6"}, "3");
    const TTextTable table = VarianceTable(*run, '.');
    EXPECT_EQ(table.cells[0], (Row{NoNumber, NoNumber, NoNumber, NoNumber, NoNumber}));
    const TTextTable groups = GroupTable(*run, '.');
    EXPECT_EQ(groups.cells[1], (Row{"[1.0001, 2.0002)", "0", NoNumber, NoNumber}));
    EXPECT_EQ(groups.cells[0][1], "4");
    EXPECT_FALSE(RunProbability(*run).defined);
}

} // namespace
} // namespace brenvale
