// Reading a data file: any bytes, with the decimal separator found from the file and with each
// one given. The reader refuses or gives two equal columns of one-line cells; it never throws.
// Where the values are read as the rows are found, they are those that the cells give.
#include "datafile.h"
#include "finding.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace brenvale;
using fuzz::Finding;
using fuzz::Require;

bool OneLine(const std::string& cell) {
    return cell.find_first_of("\r\n") == std::string::npos &&
           cell.find("\u2028") == std::string::npos && cell.find("\u2029") == std::string::npos;
}

// The refusals that the first line's cells decide, as numbers or as names.
bool AboutTheFirstLine(const TDataFile& file) {
    return file.refusal.starts_with("The file holds only the column names") ||
           file.refusal.ends_with("(a line of column names holds no number).");
}

TDataFile Read(std::string_view bytes, std::optional<char> decimalSeparator) {
    try {
        return ReadDataFile(bytes, decimalSeparator);
    } catch (...) {
        Finding("the reader threw");
    }
}

void Check(const TDataFile& file, std::optional<char> decimalSeparator) {
    if (file.Refused()) {
        Require(file.refusal.starts_with("Line ") || file.refusal.starts_with("The file "),
                "a refusal that names neither a line nor the file");
        Require(file.refusal.back() == '.', "a refusal that is no sentence");
        return;
    }
    const TDataColumns& columns = file.columns;
    Require(!columns.x.empty(), "read without a row of values");
    Require(columns.x.size() == columns.y.size() && columns.x.size() == columns.rowLines.size(),
            "columns of unequal length");
    const std::string_view cellSeparators = ",;\t";
    Require(cellSeparators.find(columns.cellSeparator) != std::string_view::npos,
            "an unknown cell separator");
    Require(columns.decimalSeparator == '.' || columns.decimalSeparator == ',',
            "an unknown decimal separator");
    Require(!decimalSeparator || columns.decimalSeparator == *decimalSeparator,
            "the given decimal separator was not used");
    std::size_t previous = columns.names ? 1 : 0;
    for (std::size_t row = 0; row < columns.x.size(); ++row) {
        Require(columns.rowLines[row] > previous, "row lines out of order");
        previous = columns.rowLines[row];
        for (const std::string* cell : {&columns.x[row], &columns.y[row]}) {
            Require(OneLine(*cell), "a cell with a line break");
            const std::string other = WithDecimalSeparator(*cell, '.', ',');
            Require(WithDecimalSeparator(other, '.', ',') == *cell,
                    "converting the separator twice changed a cell");
        }
    }
}

// The values read as the rows are found, where they are, are those of the cells.
void CheckPlain(std::string_view bytes, std::optional<char> decimalSeparator) {
    std::optional<TPlainDataFile> plain;
    TDataFileViews views;
    try {
        plain = ReadPlainDataFile(bytes, decimalSeparator, MaxPairs);
        views = ReadDataFileViews(bytes, decimalSeparator);
    } catch (...) {
        Finding("the reader threw");
    }
    if (!plain) {
        return;
    }
    Require(!views.Refused(), "values read as the rows were found in a refused file");
    const TDataColumnViews& columns = views.columns;
    Require(plain->names == columns.names && plain->cellSeparator == columns.cellSeparator &&
                plain->decimalSeparator == columns.decimalSeparator,
            "values read as the rows were found under other names or separators");
    Require(plain->x.size() == columns.x.size() && plain->y.size() == columns.y.size() &&
                plain->x.size() <= static_cast<std::size_t>(MaxPairs),
            "values read as the rows were found in another number of rows");
    for (std::size_t row = 0; row < columns.x.size(); ++row) {
        for (const auto& [value, cell] :
             {std::pair{plain->x[row], columns.x[row]}, std::pair{plain->y[row], columns.y[row]}}) {
            const std::optional<TPlainNumber> expected =
                ReadPlainNumber(cell, columns.decimalSeparator);
            Require(expected && value.negative == expected->negative &&
                        value.digits == expected->digits && value.fraction == expected->fraction &&
                        std::bit_cast<std::uint32_t>(value.stored) ==
                            std::bit_cast<std::uint32_t>(expected->stored),
                    "a value read as the rows were found that its cell does not give");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TDataFile found = Read(bytes, std::nullopt);
    Check(found, std::nullopt);
    CheckPlain(bytes, std::nullopt);
    for (const char decimalSeparator : {'.', ','}) {
        CheckPlain(bytes, decimalSeparator);
        const TDataFile given = Read(bytes, decimalSeparator);
        Check(given, decimalSeparator);
        // The decimal separator decides only what the first line holds.
        if (!AboutTheFirstLine(found) && !AboutTheFirstLine(given)) {
            Require(given.refusal == found.refusal,
                    "the decimal separator changed a refusal other than the first line's");
        }
        if (!found.Refused() && found.columns.decimalSeparator == decimalSeparator) {
            Require(!given.Refused() && given.columns.x == found.columns.x &&
                        given.columns.y == found.columns.y,
                    "naming the found decimal separator read differently");
        }
    }
    return 0;
}
