// The numbers of a run as every view beyond the four lines shows them: in the regional decimal
// separator and without thousands separators, so that what is read off the window, the copy or
// the report can be typed back into a value field or read by a spreadsheet of the same region.
#pragma once

#include <QString>
#include <QStringList>
#include <run.h>
#include <string>
#include <table.h>
#include <vector>

namespace brenvale {

// A single exactly, in the fewest digits that read back as the same single: plain digits from
// 1e-5 to below 1e15, an exponent beyond.
//   SampleText(37.5f, ',') -> "37,5";  1e6f -> "1000000";  7.7e25f -> "7.7e+25";  1e-45f -> "1e-45"
QString SampleText(float value, char decimalSeparator);

// A table of text: a caption, the column and row headers, and one list of cells a row; per row,
// the column from which one text says why the row has no numbers, -1 for none (TTextTable).
struct TTable {
    QString caption;
    QStringList columns;
    QStringList rows;
    std::vector<QStringList> cells;
    std::vector<int> reasonFrom;
    int ReasonFrom(qsizetype row) const {
        return row < static_cast<qsizetype>(reasonFrom.size())
                   ? reasonFrom[static_cast<std::size_t>(row)]
                   : -1;
    }
};

// A table of the run, as the views hold it.
TTable QtTable(const TTextTable& table);

// "Copy results": name and value in tab-separated rows, the degrees of freedom and the
// probability of the values as typed after the four indices.
//   "Factor influence\t0,904\n...\nProbability by chance\t0,003602"
QString ResultsCopyText(const TRun& run, char decimalSeparator);

// "Save data": the analysed pairs as CSV, a header row first; the field separator is ";" where
// the decimal separator is ",".
//   "Undependent factor,Dependent factor\r\n1,2\r\n..."
QString DataCsvText(const TRun& run, char decimalSeparator);

} // namespace brenvale
