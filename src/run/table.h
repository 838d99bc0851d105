// The tables of a run as every view shows them: the analysis of variance and the groups, from the
// analysis of the values as typed, every cell certain to its last digit. The one home of the names
// of their rows and columns and of the rule of each cell: the command line prints them, the
// details window and the report only convert them.
#pragma once

#include "typed.h"

#include <string>
#include <vector>

namespace brenvale {

struct TRun;
struct TInference;

// A table of text: a caption, the column and row headers, one list of cells a row ("" where a row
// has nothing in a column).
struct TTextTable {
    std::string caption;
    std::vector<std::string> columns;
    std::vector<std::string> rows;
    std::vector<std::vector<std::string>> cells;
    // Per row, the column from which its cells are one text that says why the row has no numbers
    // there, the text in that column's cell and the cells after it empty; NoReason for none.
    // Empty for a table whose every row holds numbers only. A view may span the text over them.
    std::vector<std::size_t> reasonFrom;
    static constexpr std::size_t NoReason = static_cast<std::size_t>(-1);
    std::size_t ReasonFrom(std::size_t row) const {
        return row < reasonFrom.size() ? reasonFrom[row] : NoReason;
    }
};

// The four result lines by their captions and the names statisticians give them, the numbers as
// shown, and beside them, where the precision warning shows, those of the values as typed.
//   rows {"Factor influence (η²)", ..., "Relation of deviathes (F(1, 4))"};
//   columns {"Shown"} or {"Shown", "As typed"}; cells {"0.904"} or {"0.815", "0.915"}
TTextTable LinesTable(const TRun& run, char decimalSeparator);

// Rows "Between groups", "Within groups", "Total"; columns "Sum of squares", "Degrees of
// freedom", "Mean square", "F", "p". The rows of the house example:
//   {"37.5", "1", "37.5", "37.5", "0.003602"}, {"4", "4", "1", "", ""}, {"41.5", "5", "", "", ""}
TTextTable VarianceTable(const TRun& run, char decimalSeparator);

// A group's cells: its interval's bounds, n, the mean and the standard deviation of y; NoNumber
// where there is none. Numbers with "." as the point.
struct TGroupTexts {
    std::string lower, upper, n, mean, deviation;
};
std::vector<TGroupTexts> GroupTexts(const TRun& run);

// One row a group, numbered from 1: the half-open interval of x, n, the mean of y and its
// standard deviation, a dash for a group of one.
//   {"[1, 3.50025)", "3", "3", "1"}; with the decimal comma {"[1; 3,50025)", ...}
TTextTable GroupTable(const TRun& run, char decimalSeparator);

// The same with the 95 % interval of each mean beside it (MeanIntervalTable's cells), in columns
// "95 % CI lower" and "95 % CI upper" after "Mean"; dashes where the group has no mean; for a
// group of one, why it has neither interval nor deviation, over those three cells.
//   {"[1, 3.50025)", "3", "3", "0.515862288", "5.484137712", "1"}
TTextTable GroupTable(const TRun& run, const TInference& inference, char decimalSeparator);

// A group's interval of the values as typed, as the tables show it: each bound to six significant
// digits of the width.
//   "[1, 3.50025)";  dates: "[20240101, 20240104.0003)"
std::string IntervalText(TCertainTexts& texts, int group, char decimalSeparator);

// The same for the stored singles' wide bounds, which are the program's own binary numbers.
std::string IntervalText(long double lower, long double upper, char decimalSeparator);

// A cell's text with its point made the decimal separator.
//   WithSeparator("37.5", ',') -> "37,5"
std::string WithSeparator(std::string text, char decimalSeparator);

// The tables of the tests on the data (Infer). A part that gives no numbers shows why in the
// first cell of its rows, the other cells empty. Every number is certain to its last digit:
// where the error bound of a value leaves its last digits open, it shows fewer.

// Rows "η²", "ω²", "ε²"; columns "Value", "95 % CI lower", "95 % CI upper", the
// interval for eta squared only. The house example:
//   {"0.9036144578", "0.2944607879", "0.9493613904"}, {"0.8588235294", "", ""}, ...
TTextTable EffectSizeTable(const TInference& inference, char decimalSeparator);

// Rows "Levene (median)", "Welch", "Kruskal–Wallis"; columns "Statistic", "Value", "df1", "df2",
// "p" ("F" or "H" in the first). The house example:
//   {"F", "0", "1", "4", "1"}, {"F", "37.5", "1", "4", "0.003602"}, {"H", "3.857142857", "1", "",
//   "0.04953"}
TTextTable TestTable(const TInference& inference, char decimalSeparator);

// Tukey's comparisons, one row a pair of groups, "2 − 1" for mean 2 less mean 1; columns
// "Difference", "95 % CI lower", "95 % CI upper", "p (adjusted)". The house example:
//   {"5", "2.733042064", "7.266957936", "0.003602"}
TTextTable TukeyTable(const TInference& inference, int groupCount, char decimalSeparator);

// One row a group, numbered from 1: the 95 % interval of its mean, columns "95 % CI lower",
// "95 % CI upper", both bounds with the decimals of ten significant digits of the larger or of
// seven of the interval's half, whichever are more. The house example:
//   {"0.515862288", "5.484137712"}, {"5.51586229", "10.48413771"}
TTextTable MeanIntervalTable(const TInference& inference, char decimalSeparator);

// What a cell without a number shows.
inline constexpr const char* NoNumber = "\xE2\x80\x94"; // an em dash

} // namespace brenvale
