#include <bit>
#include <cstdint>
#include <datafile.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using brenvale::ReadDataFile;
using Cells = std::vector<std::string>;

struct TReadCase {
    const char* name;
    std::string bytes;
    Cells x, y;
    std::optional<std::array<std::string, 2>> names;
    char cellSeparator;
    char decimalSeparator;
};

void PrintTo(const TReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadsColumns : public testing::TestWithParam<TReadCase> {};

TEST_P(ReadsColumns, FirstTwoColumnsAsText) {
    const TReadCase& c = GetParam();
    const brenvale::TDataFile file = ReadDataFile(c.bytes);
    ASSERT_FALSE(file.Refused()) << file.refusal;
    EXPECT_EQ(file.columns.x, c.x);
    EXPECT_EQ(file.columns.y, c.y);
    EXPECT_EQ(file.columns.names, c.names);
    EXPECT_EQ(file.columns.cellSeparator, c.cellSeparator);
    EXPECT_EQ(file.columns.decimalSeparator, c.decimalSeparator);
}

using Names = std::array<std::string, 2>;

INSTANTIATE_TEST_SUITE_P(
    DataFile, ReadsColumns,
    testing::Values(
        TReadCase{"comma_header_crlf",
                  "x,y\r\n1,2\r\n3.5,4\r\n",
                  {"1", "3.5"},
                  {"2", "4"},
                  Names{"x", "y"},
                  ',',
                  '.'},
        TReadCase{"semicolon_decimal_comma",
                  "Zeit;Wert\n1,5;2\n3;4,25\n",
                  {"1,5", "3"},
                  {"2", "4,25"},
                  Names{"Zeit", "Wert"},
                  ';',
                  ','},
        TReadCase{"semicolon_decimal_point",
                  "1.5;2\n3;4\n",
                  {"1.5", "3"},
                  {"2", "4"},
                  std::nullopt,
                  ';',
                  '.'},
        TReadCase{"semicolon_integers", "1;2\n3;4", {"1", "3"}, {"2", "4"}, std::nullopt, ';', '.'},
        TReadCase{
            "tab_decimal_comma", "x\ty\n1,5\t2\n", {"1,5"}, {"2"}, Names{"x", "y"}, '\t', ','},
        TReadCase{"tab_blank_cells_kept",
                  "x\t\n\t2\n\t\n",
                  {"", ""},
                  {"2", ""},
                  Names{"x", ""},
                  '\t',
                  '.'},
        TReadCase{"quoted_cells",
                  "\"a, \"\"b\"\"\",\"y\"\n\"1\",\"2\"\n",
                  {"1"},
                  {"2"},
                  Names{"a, \"b\"", "y"},
                  ',',
                  '.'},
        TReadCase{"quoted_decimal_comma_in_comma_file",
                  "\"1,5\",\"2,5\"\n3,4\n",
                  {"3"},
                  {"4"},
                  Names{"1,5", "2,5"},
                  ',',
                  '.'},
        TReadCase{
            "byte_order_mark", "\xEF\xBB\xBFx,y\n1,2\n", {"1"}, {"2"}, Names{"x", "y"}, ',', '.'},
        TReadCase{"first_two_of_three_columns",
                  "1,2,c\n3,4,d\n",
                  {"1", "3"},
                  {"2", "4"},
                  std::nullopt,
                  ',',
                  '.'},
        TReadCase{"blank_lines_left_out",
                  "\n1,2\n\n  \n3,4\n\n",
                  {"1", "3"},
                  {"2", "4"},
                  std::nullopt,
                  ',',
                  '.'},
        TReadCase{"separator_below_a_line_of_blanks",
                  "  \r\n1;2\n3;4,5\n",
                  {"1", "3"},
                  {"2", "4,5"},
                  std::nullopt,
                  ';',
                  ','},
        TReadCase{
            "carriage_returns_alone", "1,2\r3,4\r", {"1", "3"}, {"2", "4"}, std::nullopt, ',', '.'},
        TReadCase{"blanks_around_unquoted_cells",
                  " 1 , 2 \n3,\t4\n",
                  {"1", "3"},
                  {"2", "4"},
                  std::nullopt,
                  ',',
                  '.'},
        TReadCase{"tab_line_is_a_row_of_empty_cells",
                  "1\t2\n\t\n3\t4\n",
                  {"1", "", "3"},
                  {"2", "", "4"},
                  std::nullopt,
                  '\t',
                  '.'},
        TReadCase{"bad_values_kept_as_text",
                  "1,2\nabc,4\n",
                  {"1", "abc"},
                  {"2", "4"},
                  std::nullopt,
                  ',',
                  '.'},
        TReadCase{"blanks_after_closing_quotes",
                  "\"a\" ,\"b\"  \n1,2\n",
                  {"1"},
                  {"2"},
                  Names{"a", "b"},
                  ',',
                  '.'},
        TReadCase{"doubled_quotes_undone",
                  "\"x \"\"1\"\"\",\"\"\"\"\n1,2\n",
                  {"1"},
                  {"2"},
                  Names{"x \"1\"", "\""},
                  ',',
                  '.'},
        TReadCase{"quoted_row_between_plain_rows",
                  "1,2\n\"3\",4\n5 ,6\n7,8\n",
                  {"1", "3", "5", "7"},
                  {"2", "4", "6", "8"},
                  std::nullopt,
                  ',',
                  '.'},
        // Lines longer than the 64 bytes read at once, and a CR LF split between two such reads.
        TReadCase{"long_lines",
                  std::string(30, '1') + "," + std::string(32, '2') + "\r\n" +
                      std::string(70, '3') + "," + std::string(62, '4') + "\r\n",
                  {std::string(30, '1'), std::string(70, '3')},
                  {std::string(32, '2'), std::string(62, '4')},
                  std::nullopt,
                  ',',
                  '.'},
        TReadCase{"exclamation_marks_in_cells",
                  "a!,!b\n1,2\n",
                  {"1"},
                  {"2"},
                  Names{"a!", "!b"},
                  ',',
                  '.'},
        TReadCase{"utf8_names",
                  "Temperatur \xC2\xB0\x43;\xE6\xB8\xA9\n1;2\n",
                  {"1"},
                  {"2"},
                  Names{"Temperatur \xC2\xB0\x43", "\xE6\xB8\xA9"},
                  ';',
                  '.'}),
    [](const testing::TestParamInfo<TReadCase>& info) { return std::string(info.param.name); });

struct TRefusalCase {
    const char* name;
    std::string bytes;
    std::string refusal;
};

class RefusesFile : public testing::TestWithParam<TRefusalCase> {};

TEST_P(RefusesFile, SaysWhatAndWhere) {
    const brenvale::TDataFile file = ReadDataFile(GetParam().bytes);
    EXPECT_EQ(file.refusal, GetParam().refusal);
    EXPECT_TRUE(file.columns.x.empty() || file.Refused());
}

INSTANTIATE_TEST_SUITE_P(
    DataFile, RefusesFile,
    testing::Values(
        TRefusalCase{"empty", "", "The file holds no values."},
        TRefusalCase{"blank_lines_only", "\r\n\r\n", "The file holds no values."},
        TRefusalCase{"names_only", "x,y\n",
                     "The file holds only the column names of line 1, no "
                     "values."},
        TRefusalCase{"one_column", "1\n2\n",
                     "Line 1 has one cell; a data file needs two columns, separated by commas, "
                     "semicolons or tabs."},
        TRefusalCase{"ragged_after_blank_line", "1,2\n\n3,4\n5\n",
                     "Line 4 has 1 cell, but line 1 has 2; every line needs as many."},
        TRefusalCase{"ragged_after_line_of_blanks", "1,2\n \t \n3,4\n5\n",
                     "Line 4 has 1 cell, but line 1 has 2; every line needs as many."},
        TRefusalCase{"ragged_longer", "x;y\r\n1;2;3\r\n",
                     "Line 2 has 3 cells, but line 1 has 2; every line needs as many."},
        TRefusalCase{"invalid_utf8", "x,y\n1,2\n3,\xE9\n",
                     "The file is not UTF-8 text: line 3 holds the byte 0xE9, which UTF-8 does "
                     "not allow there. Save it as UTF-8."},
        TRefusalCase{"overlong_utf8", "1,\xC0\xAF\n",
                     "The file is not UTF-8 text: line 1 holds the byte 0xC0, which UTF-8 does "
                     "not allow there. Save it as UTF-8."},
        TRefusalCase{"surrogate_utf8", "1,2\r\n1,\xED\xA0\x80\r\n",
                     "The file is not UTF-8 text: line 2 holds the byte 0xED, which UTF-8 does "
                     "not allow there. Save it as UTF-8."},
        TRefusalCase{"nul_byte", std::string("1,2\n3,4\n5,\0", 11),
                     "The file is not text: line 3 holds the control byte 0x00."},
        TRefusalCase{"utf16", "\xFF\xFEx\0,\0y\0", "The file is UTF-16 text; save it as UTF-8."},
        TRefusalCase{"stray_quote", "1,2\n3,4\"\n",
                     "Line 2 has a quote out of place: a quoted cell starts and ends with \" and "
                     "doubles every \" inside."},
        TRefusalCase{"quote_after_blanks_after_closing_quote", "1,2\n\"3\" \",4\n",
                     "Line 2 has a quote out of place: a quoted cell starts and ends with \" and "
                     "doubles every \" inside."},
        TRefusalCase{"text_after_closing_quote", "1,2\n3,\n4,\"5\"x\n",
                     "Line 3 has a quote out of place: a quoted cell starts and ends with \" and "
                     "doubles every \" inside."},
        TRefusalCase{"lines_counted_inside_a_quoted_third_cell", "1,2,\"a\r\nb\"\n3,4,c\n5\n",
                     "Line 4 has 1 cell, but line 1 has 3; every line needs as many."},
        TRefusalCase{"unclosed_quote", "1,2\n\"3,4\n5,6\n",
                     "Line 2 opens a quote that is never closed."},
        TRefusalCase{"line_break_in_cell", "1,2\n\"3\n4\",5\n",
                     "Line 2 has a line break inside cell 1; a value field holds one value a "
                     "line."},
        TRefusalCase{"paragraph_separator_in_cell", "1,\"2\xE2\x80\xA9\x33\"\n",
                     "Line 1 has a line break inside cell 2; a value field holds one value a "
                     "line."},
        // A first line of one number is a row of values with a typo, not column names.
        TRefusalCase{"first_line_of_one_number", "1,y\n3,4\n",
                     "Line 1: 'y' is not a valid floating point value (a line of column names "
                     "holds no number)."},
        TRefusalCase{"typo_in_the_first_row", "abc,32.0475\n1,2\n",
                     "Line 1: 'abc' is not a valid floating point value (a line of column names "
                     "holds no number)."},
        TRefusalCase{"typo_in_the_first_row_below_blank_lines", "\n \n1;2,5x\n3;4\n",
                     "Line 3: '2,5x' is not a valid floating point value (a line of column names "
                     "holds no number)."},
        TRefusalCase{"empty_cell_beside_a_number", "1\t\n\t2\n",
                     "Line 1: '' is not a valid floating point value (a line of column names "
                     "holds no number)."},
        TRefusalCase{"quoted_decimal_comma_in_comma_file", "\"1,5\",2\n3,4\n",
                     "Line 1: '1,5' is not a valid floating point value (a line of column names "
                     "holds no number)."},
        TRefusalCase{"too_large", std::string(brenvale::MaxDataFileBytes + 1, '1'),
                     "The file is larger than 10 MB (10485761 bytes); a data file of values is "
                     "far smaller."}),
    [](const testing::TestParamInfo<TRefusalCase>& info) { return std::string(info.param.name); });

TEST(DataFile, LineBreakBeyondTheSecondColumnIsNotRefused) {
    const auto file = ReadDataFile("1,2,\"a\nb\"\n3,4,c\n");
    ASSERT_FALSE(file.Refused()) << file.refusal;
    EXPECT_EQ(file.columns.x, (Cells{"1", "3"}));
    EXPECT_EQ(file.columns.rowLines, (std::vector<std::size_t>{1, 3}));
}

TEST(DataFile, MoreThanFiveHundredRowsAreReadAsTheyAre) {
    std::string bytes;
    for (int j = 0; j < 1200; ++j) {
        bytes += std::to_string(j) + ";" + std::to_string(j % 7) + ",5\r\n";
    }
    const auto file = ReadDataFile(bytes);
    ASSERT_FALSE(file.Refused()) << file.refusal;
    ASSERT_EQ(file.columns.x.size(), 1200u);
    EXPECT_EQ(file.columns.x[1199], "1199");
    EXPECT_EQ(file.columns.y[1199], "2,5");
    EXPECT_EQ(file.columns.decimalSeparator, ',');
}

TEST(DataFile, GivenDecimalSeparatorDecidesTheHeader) {
    // "1,5" and "2,5" read as numbers only with a decimal comma.
    EXPECT_FALSE(ReadDataFile("1,5;2,5\n3;4\n", ',').columns.names);
    EXPECT_TRUE(ReadDataFile("1,5;2,5\n3;4\n", '.').columns.names);
    EXPECT_EQ(ReadDataFile("1,5;2,5\n3;4\n", '.').columns.decimalSeparator, '.');
    EXPECT_EQ(ReadDataFile("1,5;2\n3;4\n", '.').refusal,
              "Line 1: '1,5' is not a valid floating point value (a line of column names holds "
              "no number).");
}

// The values of the commonest files, read as their rows are found, are those that the cells give:
// the same names and separators, and each value what ReadPlainNumber reads from its cell. Every
// other file is left to the cells.
TEST(PlainDataFile, TakesTheCommonestFilesAsTheirCellsGiveThem) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<char> decimalSeparator;
        bool taken;
    };
    std::string rows500 = "x,y\n", rows501 = "x,y\n", values501;
    for (int j = 0; j < 501; ++j) {
        const std::string row = std::to_string(j) + "," + std::to_string(j % 7) + "\n";
        rows500 += j < 500 ? row : "";
        rows501 += row;
        values501 += row;
    }
    const std::vector<Case> cases = {
        {"names_lf", "x,y\n1,2.5\n-3,+4\n", {}, true},
        {"crlf_without_last_end", "x,y\r\n1,2\r\n3.5,4", {}, true},
        {"cr_alone", "x,y\r1,2\r3,4\r", {}, true},
        {"values_on_the_first_line", "1,2\n3,4\n", {}, true},
        {"names_with_blanks", " Dose (mg) , Response\n.5,7.\n", {}, true},
        {"semicolons_comma_given", "Zeit;Wert\n1,5;2\n3;4,25\n", ',', true},
        {"semicolons_point_found", "1,5;2,5\n3;4.5\n", {}, true},
        {"tabs", "a\tb\n1.5\t2\n", {}, true},
        {"byte_order_mark", "\xEF\xBB\xBFx,y\n1,2\n", {}, true},
        {"names_beyond_ascii",
         "Gr\xC3\xB6\xC3\x9F"
         "e,y\n1,2\n",
         {},
         true},
        {"rows_500", rows500, {}, true},
        {"rows_501", rows501, {}, false},
        {"values_501", values501, {}, false},
        {"blank_in_a_cell", "x,y\n1, 2\n", {}, false},
        {"three_cells_on_a_row", "x,y\n1,2,3\n", {}, false},
        {"three_columns", "x,y,z\n1,2,3\n", {}, false},
        {"one_cell_on_a_row", "x,y\n1,2\n3\n", {}, false},
        {"quoted_name", "\"x\",y\n1,2\n", {}, false},
        {"blank_line", "x,y\n1,2\n\n3,4\n", {}, false},
        {"exponent", "x,y\n1e3,2\n", {}, false},
        {"twenty_digits", "x,y\n12345678901234567890,1\n", {}, false},
        {"semicolons_comma_found", "Zeit;Wert\n1,5;2\n", {}, false},
        {"comma_given_to_commas", "x,y\n1,2,3\n", ',', false},
        {"three_names_two_values", "x,y,z\n1,2\n", {}, false},
        {"names_alone", "x,y\n", {}, false},
        {"one_line_of_values", "1,2", {}, false},
        {"control_byte_below", "x,y\n1,2\x01\n", {}, false},
        {"line_separator_in_a_name", "x\xE2\x80\xA8,y\n1,2\n", {}, false},
        {"one_number_on_the_first_line", "abc,2\n1,2\n", {}, false},
        {"blank_line_first", "\nx,y\n1,2\n", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<brenvale::TPlainDataFile> plain =
            brenvale::ReadPlainDataFile(c.bytes, c.decimalSeparator, brenvale::MaxPairs);
        ASSERT_EQ(plain.has_value(), c.taken);
        if (!plain) {
            continue;
        }
        const brenvale::TDataFileViews views =
            brenvale::ReadDataFileViews(c.bytes, c.decimalSeparator);
        ASSERT_FALSE(views.Refused()) << views.refusal;
        const brenvale::TDataColumnViews& columns = views.columns;
        EXPECT_EQ(plain->names, columns.names);
        EXPECT_EQ(plain->cellSeparator, columns.cellSeparator);
        EXPECT_EQ(plain->decimalSeparator, columns.decimalSeparator);
        ASSERT_EQ(plain->x.size(), columns.x.size());
        ASSERT_EQ(plain->y.size(), columns.y.size());
        for (std::size_t row = 0; row < columns.x.size(); ++row) {
            for (const auto& [value, cell] : {std::pair{plain->x[row], columns.x[row]},
                                              std::pair{plain->y[row], columns.y[row]}}) {
                const std::optional<brenvale::TPlainNumber> expected =
                    brenvale::ReadPlainNumber(cell, columns.decimalSeparator);
                ASSERT_TRUE(expected) << cell;
                EXPECT_EQ(value.negative, expected->negative) << cell;
                EXPECT_EQ(value.digits, expected->digits) << cell;
                EXPECT_EQ(value.fraction, expected->fraction) << cell;
                EXPECT_EQ(std::bit_cast<std::uint32_t>(value.stored),
                          std::bit_cast<std::uint32_t>(expected->stored))
                    << cell;
            }
        }
    }
}

struct TFirstLineCase {
    const char* name;
    std::string first, second;
    char decimalSeparator;
    brenvale::TFirstLineKind kind;
    std::string refusal;
};

class FirstLine : public testing::TestWithParam<TFirstLineCase> {};

// The rule that the reader and the window's paste share; the line is the caller's.
TEST_P(FirstLine, NamesOnlyWithoutANumber) {
    const TFirstLineCase& c = GetParam();
    const brenvale::TFirstLine line =
        brenvale::ReadFirstLine(c.first, c.second, c.decimalSeparator, 7);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.refusal, c.refusal);
}

using Kind = brenvale::TFirstLineKind;
const std::string NoNumber = " (a line of column names holds no number).";

INSTANTIATE_TEST_SUITE_P(
    DataFile, FirstLine,
    testing::Values(
        TFirstLineCase{"two_words", "x", "y", '.', Kind::Names, ""},
        TFirstLineCase{"two_empty_cells", "", "", '.', Kind::Names, ""},
        TFirstLineCase{"two_numbers", " 1 ", "2e3", '.', Kind::Values, ""},
        TFirstLineCase{"decimal_comma_read", "1,5", "2", ',', Kind::Values, ""},
        TFirstLineCase{"decimal_comma_not_read", "1,5", "2", '.', Kind::Refused,
                       "Line 7: '1,5' is not a valid floating point value" + NoNumber},
        TFirstLineCase{"word_second", "32.0475", "abc", '.', Kind::Refused,
                       "Line 7: 'abc' is not a valid floating point value" + NoNumber},
        // Read as GO reads it: beyond the singles' range is still a number; only its store fails.
        TFirstLineCase{"number_beyond_the_singles", "1e39", "y", '.', Kind::Refused,
                       "Line 7: 'y' is not a valid floating point value" + NoNumber}),
    [](const testing::TestParamInfo<TFirstLineCase>& info) {
        return std::string(info.param.name);
    });

struct TSeparatorCase {
    const char* cell;
    char from, to;
    const char* converted;
};

class ConvertsSeparator : public testing::TestWithParam<TSeparatorCase> {};

TEST_P(ConvertsSeparator, SwapsTheTwo) {
    const auto& c = GetParam();
    EXPECT_EQ(brenvale::WithDecimalSeparator(c.cell, c.from, c.to), c.converted);
}

INSTANTIATE_TEST_SUITE_P(DataFile, ConvertsSeparator,
                         testing::Values(TSeparatorCase{"2,5", ',', '.', "2.5"},
                                         TSeparatorCase{"2.5", ',', '.', "2,5"},
                                         TSeparatorCase{"2,5", '.', '.', "2,5"},
                                         TSeparatorCase{"-1.5e3", '.', ',', "-1,5e3"},
                                         TSeparatorCase{"", ',', '.', ""}));

// Files on disk: what is not a regular file of at most 10 MB is refused before it is parsed.
class FileBytes : public testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("datafile_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::filesystem::path folder;
};

TEST_F(FileBytes, ReadsARegularFile) {
    const auto file = brenvale::ReadFileBytes(Write("a.csv", "1,2\n"));
    EXPECT_EQ(file.refusal, "");
    EXPECT_EQ(file.bytes, "1,2\n");
}

TEST_F(FileBytes, RefusesWhatIsNoDataFile) {
    EXPECT_EQ(brenvale::ReadFileBytes(folder.string()).refusal,
              "This is a folder, not a data file.");
    EXPECT_EQ(brenvale::ReadFileBytes((folder / "missing.csv").string()).refusal,
              "The file cannot be opened: No such file or directory.");
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(brenvale::ReadFileBytes(fifo).refusal,
              "This is not a regular file (a device, a pipe or a socket).");
    EXPECT_EQ(brenvale::ReadFileBytes("/dev/zero").refusal,
              "This is not a regular file (a device, a pipe or a socket).");
    EXPECT_EQ(
        brenvale::ReadFileBytes(Write("big.csv", std::string(brenvale::MaxDataFileBytes + 1, '1')))
            .refusal,
        "The file is larger than 10 MB; a data file of values is far smaller.");
    // Its size says 0 while it reads as more: the same check as a file written meanwhile.
    EXPECT_EQ(brenvale::ReadFileBytes("/proc/self/status").refusal,
              "The file changed while it was being read; try again once it is saved.");
}

// What the window and the command line show of a file: each refusal headed by its name, where
// the bytes or the columns were refused alike.
TEST_F(FileBytes, OpenedFilesNameThemselvesInRefusals) {
    const brenvale::TDataFile read = brenvale::OpenDataFile(Write("a.csv", "x,y\n1,2\n"), "a");
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.columns.x, Cells{"1"});
    EXPECT_EQ(read.columns.rowLines, std::vector<std::size_t>{2});
    EXPECT_EQ(brenvale::OpenDataFile(Write("ragged.csv", "1,2\n3\n"), "ragged.csv").refusal,
              "ragged.csv: Line 2 has 1 cell, but line 1 has 2; every line needs as many.");
    EXPECT_EQ(brenvale::OpenDataFile((folder / "missing.csv").string(), "missing.csv").refusal,
              "missing.csv: The file cannot be opened: No such file or directory.");
    EXPECT_EQ(brenvale::OpenDataFile("/dev/null", "null").refusal,
              "null: This is not a regular file (a device, a pipe or a socket).");
    EXPECT_EQ(brenvale::OpenDataFile("/dev/null", "null", brenvale::TStreams::Read).refusal,
              "null: The file holds no values.");
    EXPECT_EQ(
        brenvale::ReadDataFile(brenvale::TFileBytes{"", "1;2,5\n"}, "standard input", '.').refusal,
        "standard input: Line 1: '2,5' is not a valid floating point value (a line of "
        "column names holds no number).");
    EXPECT_EQ(
        brenvale::ReadDataFile(brenvale::TFileBytes{"The input cannot be read.", ""}, "-").refusal,
        "-: The input cannot be read.");
}

TEST(DataFile, MessagesHeadedByTheFileAndTheLine) {
    EXPECT_EQ(brenvale::FileMessage("m.csv", "'3,5' is not a valid floating point value.", 3),
              "m.csv: line 3: '3,5' is not a valid floating point value.");
    EXPECT_EQ(brenvale::FileMessage("m.csv", "Invalid floating point operation."),
              "m.csv: Invalid floating point operation.");
}

// Read as a stream, a device ends at the limit like any input.
TEST_F(FileBytes, StreamsAreReadWhenAsked) {
    EXPECT_EQ(brenvale::ReadFileBytes("/dev/null", brenvale::TStreams::Read).refusal, "");
    EXPECT_EQ(brenvale::ReadFileBytes("/dev/zero", brenvale::TStreams::Read).refusal,
              "The file is larger than 10 MB; a data file of values is far smaller.");
}

TEST_F(FileBytes, RefusesAFileThatCannotBeRead) {
    const std::string path = Write("locked.csv", "1,2\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    if (access(path.c_str(), R_OK) == 0) {
        GTEST_SKIP() << "running as a user who reads every file";
    }
    EXPECT_EQ(brenvale::ReadFileBytes(path).refusal,
              "The file cannot be opened: Permission denied.");
}

} // namespace
