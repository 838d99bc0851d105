// The numbers of a run as every view beyond the four lines shows them: in the regional decimal
// separator and without thousands separators, so that what is read off the window, the copy or
// the report can be typed back into a value field or read by a spreadsheet of the same region.
#pragma once

#include <QString>
#include <QStringList>
#include <run.h>
#include <string>
#include <vector>

namespace brenvale {

// A single exactly, in the fewest digits that read back as the same single: plain digits from
// 1e-5 to below 1e15, an exponent beyond.
//   SampleText(37.5f, ',') -> "37,5";  1e6f -> "1000000";  7.7e25f -> "7.7e+25";  1e-45f -> "1e-45"
QString SampleText(float value, char decimalSeparator);

// A wide value (an interval bound, a deviation) in six significant digits; NaN as a dash.
//   WideText(3.50025000572L, ',') -> "3,50025";  WideText(NaN, '.') -> "—"
QString WideText(Wide value, char decimalSeparator);

// A probability in four significant digits, a number even when tiny.
//   ProbabilityText(0.0036024, '.') -> "0.003602";  ProbabilityText(4.435e-5, ',') -> "4,435e-05"
QString ProbabilityText(double probability, char decimalSeparator);

// A formatted index with its point made the separator.
//   WithSeparator("37.500", ',') -> "37,500"
QString WithSeparator(const std::string& text, char decimalSeparator);

// A table of text: a caption, the column and row headers, and one list of cells a row.
struct TTable {
    QString caption;
    QStringList columns;
    QStringList rows;
    std::vector<QStringList> cells;
};

// Rows "Between groups", "Within groups", "Total"; columns sum of squares, degrees of freedom,
// mean square, the ratio and its probability. The first rows of the house example:
//   {"37.5", "1", "37.5", "37.500", "0.003602"}, {"4", "4", "1", "", ""}, {"41.5", "5", ...}
TTable VarianceTable(const TRun& run, char decimalSeparator);

// One row a group: the half-open interval of x, n, the mean and the standard deviation of y.
//   {"[1, 3.50025)", "3", "3", "1"}; with a comma the bounds are parted by "; ".
TTable GroupTable(const TRun& run, char decimalSeparator);

// "Copy results": name and value in tab-separated rows, the degrees of freedom and the
// probability after the four indices.
//   "Factor influence\t0,904\n...\nProbability by chance\t0,003602"
QString ResultsCopyText(const TRun& run, char decimalSeparator);

// "Save data": the analysed pairs as CSV, a header row first; the field separator is ";" where
// the decimal separator is ",".
//   "Undependent factor,Dependent factor\r\n1,2\r\n..."
QString DataCsvText(const TRun& run, char decimalSeparator);

} // namespace brenvale
