// Data files as spreadsheets write them: the first two columns of a CSV or TSV file, as text,
// for the two value fields and the command line. Standard C++ only, no Qt.
#pragma once

#include <analysis.h>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenvale {

// Larger files are refused unread: no data set of at most 500 pairs comes near it.
inline constexpr std::size_t MaxDataFileBytes = 10 * 1024 * 1024;

// The first two columns of a data file, each cell UTF-8 text exactly as the file holds it
// (quotes removed), in the file's own decimal separator.
struct TDataColumns {
    std::vector<std::string> x, y;
    // The line of the file each row of values starts on, counted from 1.
    std::vector<std::size_t> rowLines;
    // The first line's two cells, when they do not both read as numbers: column names.
    std::optional<std::array<std::string, 2>> names;
    char cellSeparator = ',';    // ',', ';' or '\t', found from the first line
    char decimalSeparator = '.'; // '.' or ','
};

// What reading a data file gives: the columns, or a refusal that says what is wrong and where.
struct TDataFile {
    std::string refusal; // a full sentence naming the line; empty when the file was read
    TDataColumns columns;

    bool Refused() const { return !refusal.empty(); }
};

// Reads a data file's bytes. The cell separator is the one of ',', ';' and tab that stands
// outside quotes on the first line, a tab before a semicolon before a comma. The decimal
// separator is decimalSeparator when given; otherwise '.' in a comma-separated file, and in
// the others ',' when some value holds a comma and none a point.
//   "x,y\r\n1,2\r\n3,4\r\n"  -> names {"x", "y"}, x {"1", "3"}, y {"2", "4"}
//   "1;2,5\n3;4,5\n"         -> x {"1", "3"}, y {"2,5", "4,5"}, decimal ','
//   "1,2\n3\n"               -> refused: "Line 2 has 1 cell, but line 1 has 2. ..."
// Refused: more than MaxDataFileBytes, a NUL or another control byte but tab, CR and LF,
// invalid UTF-8, a quote out of place, fewer than two columns, rows of unequal length, a line
// break inside a cell of the first two columns, a first line of one number (ReadFirstLine), no
// row of values. A UTF-8 byte-order mark is skipped; blank lines are left out; lines end in LF,
// CR LF or CR.
//
// Cells are as RFC 4180 quotes them, read strictly: a quoted cell starts with " after blanks
// and doubles every " inside, and only blanks may follow its closing quote; a cell without
// quotes holds none. Blanks (spaces, and tabs unless they separate) around a cell without
// quotes and after a closing quote are the writer's, not the value's.
TDataFile ReadDataFile(std::string_view bytes, std::optional<char> decimalSeparator = {});

// The same columns as views into the bytes, for a reader that is done with them before the bytes
// go (the command line): no cell is copied but one whose doubled quotes are undone, into `undone`.
struct TDataColumnViews {
    std::vector<std::string_view> x, y;
    std::vector<std::size_t> rowLines;
    std::optional<std::array<std::string_view, 2>> names;
    char cellSeparator = ',';
    char decimalSeparator = '.';
    std::unique_ptr<char[]> undone; // what the views of such cells point into
};

struct TDataFileViews {
    std::string refusal;
    TDataColumnViews columns;

    bool Refused() const { return !refusal.empty(); }
};

// ReadDataFile with the cells as views into bytes, which must outlive the columns.
TDataFileViews ReadDataFileViews(std::string_view bytes, std::optional<char> decimalSeparator = {});

// The values of a data file of the commonest form, read as its rows are found, for a reader that
// takes only the values and the column names (the command line): text that ReadDataFileViews
// accepts, a first line of two cells without quotes, then at most maxRows rows of values, each
// two plain numbers (ReadPlainNumberAt, nothing around them) ending in LF, CR LF or CR, or at the
// end. nullopt for any other file, left to ReadDataFileViews. What it gives is what that gives of
// the same bytes and decimal separator: the same names and separators, and the values that
// ReadPlainNumber reads from its cells.
//   "x,y\n1,2.5\n" -> names {"x", "y"}, x {1}, y {2.5};  "x,y\n1, 2\n" -> nullopt (a blank)
struct TPlainDataFile {
    std::optional<std::array<std::string_view, 2>> names; // views into the bytes
    std::vector<TPlainNumber> x, y;
    char cellSeparator = ',';
    char decimalSeparator = '.';
};
std::optional<TPlainDataFile> ReadPlainDataFile(std::string_view bytes,
                                                std::optional<char> decimalSeparator,
                                                std::size_t maxRows);

// What the first line of a file or a paste holds, from whether its two cells read as numbers as
// GO reads a line: values when both do, column names when neither does. One number beside a cell
// that does not read is neither (a typo in a row of values) and is refused, naming the line and
// that cell.
//   ("x", "y") -> names;  ("1", "2,5"), ',' -> values;  ("1", "2,5"), '.' -> refused
//   ("abc", "32.0475"), line 1 -> refused: "Line 1: 'abc' is not a valid floating point value
//   (a line of column names holds no number)."
enum class TFirstLineKind { Values, Names, Refused };
struct TFirstLine {
    TFirstLineKind kind = TFirstLineKind::Values;
    std::string refusal; // Refused: the sentence
};
TFirstLine ReadFirstLine(std::string_view first, std::string_view second, char decimalSeparator,
                         std::size_t line = 1);

// The length of the UTF-8 sequence at text[i], 0 when none starts there: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
//   ("a\xC3\xA9", 1) -> 2;  ("\xC3", 0) -> 0;  ("\xC0\xAF", 0) -> 0
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// A cell in another decimal separator: from and to trade places, so that a cell holding the
// other separator stays as unreadable as it was.
//   ("2,5", ',', '.') -> "2.5";  ("2.5", ',', '.') -> "2,5";  ("2,5", '.', '.') -> "2,5"
std::string WithDecimalSeparator(std::string_view cell, char from, char to);

// The bytes of the regular file at path (a name in the file system's encoding), at most
// MaxDataFileBytes, or a refusal sentence: a folder, a file that cannot be opened or read, one
// too large, one that changed while it was being read, and a device, pipe or socket unless
// streams are read (then to their end, as ReadStreamBytes reads; a pipe may wait for its writer).
struct TFileBytes {
    std::string refusal;
    std::string bytes;

    bool Refused() const { return !refusal.empty(); }
};
enum class TStreams { Refused, Read };
TFileBytes ReadFileBytes(const std::string& path, TStreams streams = TStreams::Refused);

// The same from an open descriptor of any kind (standard input): read to its end, refused
// beyond MaxDataFileBytes.
TFileBytes ReadStreamBytes(int descriptor);

// A message about a data file, headed by the file's name and, where there is one, the line:
//   ("m.csv", "'3,5' is not a valid floating point value.", 3)
//     -> "m.csv: line 3: '3,5' is not a valid floating point value."
//   ("m.csv", "The file holds no values.") -> "m.csv: The file holds no values."
std::string FileMessage(std::string_view name, std::string_view message,
                        std::optional<std::size_t> line = {});

// A data file as the window and the command line open it: its bytes read (ReadFileBytes), then
// its columns (ReadDataFile); a refusal of either is headed by the file's name (FileMessage).
//   ("data/m.csv", "m.csv") of "1,2\n3\n"
//     -> refused: "m.csv: Line 2 has 1 cell, but line 1 has 2; every line needs as many."
TDataFile OpenDataFile(const std::string& path, std::string_view name,
                       TStreams streams = TStreams::Refused,
                       std::optional<char> decimalSeparator = {});

// The same for bytes read already (standard input).
TDataFile ReadDataFile(const TFileBytes& bytes, std::string_view name,
                       std::optional<char> decimalSeparator = {});

// The same as views into bytes.bytes, which must outlive them.
TDataFileViews ReadDataFileViews(const TFileBytes& bytes, std::string_view name,
                                 std::optional<char> decimalSeparator = {});

} // namespace brenvale
