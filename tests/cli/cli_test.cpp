// brenvale-cli as a whole process: its standard output, standard error and exit status for data
// files and command lines, next to the run unit's own lines for the same cells.
#include <cli.h>
#include <datafile.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TProcess {
    std::string out, err;
    int status = -1;
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files of the cases, in a folder of their own that the program runs in.
class CliTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("cli_test_" + std::to_string(getpid()));
        fs::create_directories(folder);
        Write("first.csv", "1,2\n2,4\n3,3\n4,8\n5,9\n6,7\n");
        Write("first_semicolon.csv",
              "\xEF\xBB\xBFx;y\r\n1;2,0\r\n2;4\r\n3;3\r\n4;8\r\n5;9\r\n6;7\r\n");
        Write("first.tsv", "\"x\"\t\"y\"\n1.0\t2\n2\t4\n3\t3\n4\t8\n5\t9\n6\t7e0\n");
        std::string many;
        for (int j = 1; j <= 501; ++j) {
            many += std::to_string(j) + "," + std::to_string(j * 37 % 101) + "\n";
        }
        Write("501.csv", many);
        Write("bad_cell.csv", "1,2\n2,abc\n");
        Write("mixed.csv", "x;y\n1;2.5\n2;3,5\n");
        // The second pair starts on line 5: a quoted note spans two lines, a blank line follows.
        Write("far_line.csv", "x,y,note\n1,2,\"a\nb\"\n\n2,abc,c\n");
        Write("typo_first.csv", "abc,32.0475\n1,2\n");
        Write("equal_x.csv", "1,2\n1,3\n");
        Write("ragged.csv", "1,2\n3\n");
        Write("names_only.csv", "x,y\n");
        Write("precision.csv", "1,16777218\n2,16777220\n3,16777219\n4,16777224\n5,16777225\n"
                               "6,16777223\n");
        Write("k5.csv", "0.5,1\n1.5,2\n2.5,2\n3.5,5\n4.5,4\n5.5,7\n6.5,6\n7.5,9\n8.5,8\n9.5,12\n"
                        "10.5,10\n11.5,14\n");
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    static void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    // Runs the program in the folder with the arguments, standard input from the bytes; standard
    // output to output when given (then left unread: /dev/full reads without end).
    static TProcess Run(const std::vector<std::string>& arguments, const std::string& input = "",
                        const std::optional<fs::path>& output = {}) {
        const fs::path in = folder / "stdin", out = output.value_or(folder / "stdout"),
                       err = folder / "stderr";
        std::ofstream(in, std::ios::binary) << input;
        std::vector<std::string> words = {BRENVALE_CLI};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        TProcess process;
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, BRENVALE_CLI, &actions, nullptr, argv.data(), environ) == 0 &&
            waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            process.status = WEXITSTATUS(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        process.out = output ? "" : Slurp(out);
        process.err = Slurp(err);
        return process;
    }

    // The run unit's four lines for the file's cells, as the window shows them.
    static std::string UnitLines(const std::string& name, const std::string& groups) {
        const brenvale::TDataFile file =
            brenvale::ReadDataFile(brenvale::ReadFileBytes((folder / name).string()).bytes);
        const std::vector<std::string_view> x(file.columns.x.begin(), file.columns.x.end());
        const std::vector<std::string_view> y(file.columns.y.begin(), file.columns.y.end());
        const auto outcome = brenvale::RunAnalysis(x, y, groups, file.columns.decimalSeparator);
        return outcome.run ? brenvale::cli::RunText(*outcome.run, false) : outcome.message;
    }

    static fs::path folder;
};
fs::path CliTest::folder;

const std::string FirstExample = "Factor influence :  0.904\n"
                                 "Factor influence mistake :  0.024\n"
                                 "Casual influence :  0.096\n"
                                 "Relation of deviathes : 37.500\n";

struct TCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input; // standard input
    std::string out;   // "" for nothing; a case with unitLines compares with the run unit instead
    std::string err;
    int status;
};

void PrintTo(const TCase& c, std::ostream* out) {
    *out << c.name;
}

class CliCases : public CliTest, public testing::WithParamInterface<TCase> {};

TEST_P(CliCases, PrintsAndExits) {
    const TCase& c = GetParam();
    const TProcess process = Run(c.arguments, c.input);
    EXPECT_EQ(process.out, c.out);
    EXPECT_EQ(process.err, c.err);
    EXPECT_EQ(process.status, c.status);
}

const std::string Usage = "\nTry 'brenvale-cli --help'.\n";

INSTANTIATE_TEST_SUITE_P(
    Cli, CliCases,
    testing::Values(
        TCase{"first_example", {"first.csv"}, "", FirstExample, "", 0},
        TCase{"first_example_groups_2", {"--groups", "2", "first.csv"}, "", FirstExample, "", 0},
        TCase{"first_example_groups_text", {"--groups=abc", "first.csv"}, "", FirstExample, "", 0},
        TCase{"semicolons_decimal_comma_names", {"first_semicolon.csv"}, "", FirstExample, "", 0},
        TCase{"tabs_quoted_names", {"first.tsv"}, "", FirstExample, "", 0},
        TCase{"standard_input", {"-"}, "1\t2\n2\t4\n3\t3\n4\t8\n5\t9\n6\t7\n", FirstExample, "", 0},
        TCase{"separator_given",
              {"--separator", ",", "-"},
              "1;2\n2;4\n3;3\n4;8\n5;9\n6;7,0\n",
              FirstExample,
              "",
              0},
        TCase{"separator_given_differs",
              {"--separator", ".", "-"},
              "1;2\n2;4\n3;3,0\n",
              "",
              "standard input: line 3: '3,0' is not a valid floating point value.\n",
              1},
        TCase{"more_than_500",
              {"501.csv"},
              "",
              "",
              "501.csv: More than 500 pair of values! Turn to creator of this programm, please.\n",
              1},
        TCase{"bad_cell",
              {"bad_cell.csv"},
              "",
              "",
              "bad_cell.csv: line 2: 'abc' is not a valid floating point value.\n",
              1},
        TCase{"mixed_separators",
              {"mixed.csv"},
              "",
              "",
              "mixed.csv: line 3: '3,5' is not a valid floating point value.\n",
              1},
        TCase{"line_of_the_file_not_of_the_pair",
              {"far_line.csv"},
              "",
              "",
              "far_line.csv: line 5: 'abc' is not a valid floating point value.\n",
              1},
        TCase{"typo_in_the_first_row",
              {"typo_first.csv"},
              "",
              "",
              "typo_first.csv: Line 1: 'abc' is not a valid floating point value (a line of "
              "column names holds no number).\n",
              1},
        TCase{"analysis_fails",
              {"equal_x.csv"},
              "",
              "",
              "equal_x.csv: Invalid floating point operation. All x are equal.\n",
              1},
        TCase{"ragged",
              {"ragged.csv"},
              "",
              "",
              "ragged.csv: Line 2 has 1 cell, but line 1 has 2; every line needs as many.\n",
              1},
        TCase{"names_only_stdin",
              {"-"},
              "x,y\n",
              "",
              "standard input: The file holds only the column names of line 1, no values.\n",
              1},
        TCase{"missing_file",
              {"missing.csv"},
              "",
              "",
              "missing.csv: The file cannot be opened: No such file or directory.\n",
              1},
        TCase{"folder", {"."}, "", "", ".: This is a folder, not a data file.\n", 1},
        TCase{"device", {"/dev/null"}, "", "", "/dev/null: The file holds no values.\n", 1},
        TCase{"precision_warning",
              {"precision.csv"},
              "",
              "Factor influence :  0.667\nFactor influence mistake :  0.083\n"
              "Casual influence :  0.111\nRelation of deviathes : 24.000\n",
              "Stored in single precision, the values lost digits that change the result. From "
              "the values as typed: Factor influence :  0.904; Factor influence mistake :  0.024; "
              "Casual influence :  0.096; Relation of deviathes : 37.500.\n",
              0},
        TCase{"several_files",
              {"first.csv", "ragged.csv", "first.tsv"},
              "",
              "==> first.csv <==\n" + FirstExample + "\n==> ragged.csv <==\n\n==> first.tsv <==\n" +
                  FirstExample,
              "ragged.csv: Line 2 has 1 cell, but line 1 has 2; every line needs as many.\n",
              1},
        TCase{"several_messages_name_their_file",
              {"bad_cell.csv", "-"},
              "x,y\n1,2\n2,4\n3,3\n4,8\n5,9\n6,7\n",
              "==> bad_cell.csv <==\n\n==> standard input <==\n" + FirstExample,
              "bad_cell.csv: line 2: 'abc' is not a valid floating point value.\n",
              1},
        TCase{"version", {"--version"}, "", "brenvale-cli 0.5\n", "", 0},
        TCase{"no_file",
              {},
              "",
              "",
              "brenvale-cli: no data file given (name one, or - for standard input)" + Usage,
              2},
        TCase{"unknown_option",
              {"--bogus", "first.csv"},
              "",
              "",
              "brenvale-cli: unknown option '--bogus'" + Usage,
              2},
        TCase{"unknown_short_option",
              {"-x", "first.csv"},
              "",
              "",
              "brenvale-cli: unknown option '-x'" + Usage,
              2},
        TCase{"groups_without_value",
              {"first.csv", "--groups"},
              "",
              "",
              "brenvale-cli: option '--groups' needs a value" + Usage,
              2},
        TCase{"bad_separator",
              {"--separator", ";", "first.csv"},
              "",
              "",
              "brenvale-cli: --separator takes . or , (the files' decimal separator), not ';'" +
                  Usage,
              2},
        // A report's name in capitals is still a PDF's or an HTML file's name.
        TCase{"report_name_in_capitals",
              {"--report", "R.PDF", "first.csv", "k5.csv"},
              "",
              "",
              "brenvale-cli: --report writes the report of one data file; name one" + Usage,
              2},
        TCase{"details_and_json",
              {"--details", "--json", "first.csv"},
              "",
              "",
              "brenvale-cli: --details and --json do not go together; --json holds the details "
              "already" +
                  Usage,
              2}),
    [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

// The group count as the window's field reads it: clamped, and 2 for what is no whole number.
struct TGroupsCase {
    const char* name;
    std::string groups;
    std::string same; // the group count text the window analyses with
};

class CliGroups : public CliTest, public testing::WithParamInterface<TGroupsCase> {};

TEST_P(CliGroups, AreTheWindowsGroups) {
    const TProcess process = Run({"--groups", GetParam().groups, "k5.csv"});
    EXPECT_EQ(process.status, 0) << process.err;
    EXPECT_EQ(process.out, UnitLines("k5.csv", GetParam().same));
    EXPECT_NE(process.out, UnitLines("k5.csv", GetParam().same == "2" ? "3" : "2"));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliGroups,
    testing::Values(TGroupsCase{"five", "5", "5"}, TGroupsCase{"above_ten", "25", "10"},
                    TGroupsCase{"below_two", "-3", "2"}, TGroupsCase{"blanks_and_sign", " +4", "4"},
                    TGroupsCase{"decimal", "3.5", "2"}, TGroupsCase{"empty", "", "2"}),
    [](const testing::TestParamInfo<TGroupsCase>& info) { return std::string(info.param.name); });

// Files are read side by side; blocks and messages still come in the order of the command line.
TEST_F(CliTest, ManyFilesInTheirOrder) {
    const std::array<std::string, 3> names = {"first.csv", "bad_cell.csv", "k5.csv"};
    std::vector<std::string> arguments;
    std::string out, err;
    for (int f = 0; f < 60; ++f) {
        const std::string& name = names[static_cast<std::size_t>(f * 7 % 3)];
        arguments.push_back(name);
        out += (f > 0 ? "\n==> " : "==> ") + name + " <==\n";
        if (name == "bad_cell.csv") {
            err += name + ": line 2: 'abc' is not a valid floating point value.\n";
        } else {
            out += UnitLines(name, "2");
        }
    }
    const TProcess process = Run(arguments);
    EXPECT_EQ(process.out, out);
    EXPECT_EQ(process.err, err);
    EXPECT_EQ(process.status, 1);
}

// Standard input named more than once is read by the first "-" whole, each row of it in
// another block of the read; the others find it at its end.
TEST_F(CliTest, StandardInputTwiceReadByTheFirst) {
    std::string input;
    for (const char* row : {"1,2", "2,4", "3,3", "4,8", "5,9", "6,7"}) {
        input += row + std::string(40'000, '\n');
    }
    const std::string noValues = "standard input: The file holds no values.\n";
    for (int attempt = 0; attempt < 10; ++attempt) {
        const TProcess process = Run({"-", "-", "-", "-"}, input);
        EXPECT_EQ(process.out, "==> standard input <==\n" + FirstExample +
                                   "\n==> standard input <==\n\n==> standard input <==\n"
                                   "\n==> standard input <==\n");
        EXPECT_EQ(process.err, noValues + noValues + noValues);
        EXPECT_EQ(process.status, 1);
    }
}

// A cell of a megabyte is quoted as the window's box quotes it: its middle elided, the message's
// head and tail whole.
TEST_F(CliTest, LongCellElidedOnStandardError) {
    Write("long.csv", "1,2\n2," + std::string(1'000'000, '7') + "\n");
    const std::string head = "long.csv: line 2: '";
    const std::string tail = "' is not a valid floating point value.";
    const TProcess process = Run({"long.csv"});
    EXPECT_EQ(process.status, 1);
    EXPECT_EQ(process.err, head + std::string(499 - head.size(), '7') + "\xE2\x80\xA6" +
                               std::string(499 - tail.size(), '7') + tail + "\n");
}

// Results that could not be written are no success, also when a message went out between them.
TEST_F(CliTest, OutputThatCannotBeWrittenFails) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"first.csv"},
                                                      {"precision.csv"},
                                                      {"first.csv", "precision.csv"}}) {
        const TProcess process = Run(arguments, "", "/dev/full");
        EXPECT_EQ(process.status, 1) << arguments.back();
    }
}

// A pipe named as a file, as a shell's <(command) gives it, is read to its end.
TEST_F(CliTest, ReadsANamedPipe) {
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo) << "1,2\n2,4\n3,3\n4,8\n5,9\n6,7\n"; });
    const TProcess process = Run({"pipe"});
    writer.join();
    EXPECT_EQ(process.out, FirstExample);
    EXPECT_EQ(process.status, 0) << process.err;
}

// The tables as the details window names and fills them, from the values as typed.
TEST_F(CliTest, DetailsAddGroupsAndTable) {
    const TProcess process = Run({"--details", "first.csv"});
    EXPECT_EQ(process.status, 0);
    EXPECT_EQ(process.out, FirstExample +
                               "\nGroup\tInterval\tn\tMean\t95 % CI lower\t95 % CI upper\t"
                               "Standard deviation\n"
                               "1\t[1, 3.50025)\t3\t3\t0.515862288\t5.484137712\t1\n"
                               "2\t[3.50025, 6.0005)\t3\t8\t5.51586229\t10.48413771\t1\n"
                               "\nSource\tSum of squares\tDegrees of freedom\tMean square\tF\tp\n"
                               "Between groups\t37.5\t1\t37.5\t37.5\t0.003602\n"
                               "Within groups\t4\t4\t1\n"
                               "Total\t41.5\t5\n"
                               "\nEffect size\tValue\t95 % CI lower\t95 % CI upper\n"
                               "\xCE\xB7\xC2\xB2\t0.9036144578\t0.2944607879\t0.9493613904\n"
                               "\xCF\x89\xC2\xB2\t0.8588235294\n"
                               "\xCE\xB5\xC2\xB2\t0.8795180723\n"
                               "\nTest\tStatistic\tValue\tdf1\tdf2\tp\n"
                               "Levene (median)\tF\t0\t1\t4\t1\n"
                               "Welch\tF\t37.5\t1\t4\t0.003602\n"
                               "Kruskal\xE2\x80\x93Wallis\tH\t3.857142857\t1\t\t0.04953\n"
                               "\nPair\tDifference\t95 % CI lower\t95 % CI upper\tp (adjusted)\n"
                               "2 \xE2\x88\x92 1\t5\t2.733042064\t7.266957936\t0.003602\n");
}

// A file of plain rows is read with its values as its rows are found; one blank sends the same
// values through the cells, and both print the same, warning and all.
TEST_F(CliTest, PlainRowsPrintAsTheirCellsDo) {
    const std::string precision = Slurp(folder / "precision.csv");
    Write("plain.csv", "x,y\r\n" + precision);
    Write("cells.csv", "x,y\r\n" + precision.substr(0, precision.size() - 1) + " \n");
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{}, {"--details"}, {"--json"}}) {
        std::vector<std::string> plain = options, cells = options;
        plain.push_back("plain.csv");
        cells.push_back("cells.csv");
        const TProcess byRows = Run(plain), byCells = Run(cells);
        EXPECT_EQ(byRows.status, 0);
        EXPECT_EQ(byRows.status, byCells.status);
        EXPECT_NE(byRows.err.find("Stored in single precision"), std::string::npos);
        EXPECT_EQ(byRows.err, byCells.err);
        std::string out = byCells.out;
        if (const std::size_t name = out.find("cells.csv"); name != std::string::npos) {
            out.replace(name, 9, "plain.csv");
        }
        EXPECT_EQ(byRows.out, out);
    }
}

// Under a warning the JSON holds the lines as typed and the warning's lines by their index.
TEST_F(CliTest, JsonHoldsTheWarningAndTheLinesAsTyped) {
    const TProcess process = Run({"--json", "precision.csv"});
    EXPECT_EQ(process.status, 0);
    EXPECT_NE(process.out.find("\"typedLines\":[\"Factor influence :  0.904\","), std::string::npos)
        << process.out;
    EXPECT_NE(process.out.find("\"precisionWarning\":{\"text\":\"Stored in single precision, "),
              std::string::npos)
        << process.out;
    EXPECT_TRUE(process.out.ends_with(",\"lines\":[0,1,2,3]}}\n")) << process.out;
}

TEST_F(CliTest, JsonHoldsTheSameAsOneObjectALine) {
    Write("we\"ird\xFF.csv", "1,2\n2,4\n3,3\n4,8\n5,9\n6,7\n");
    const TProcess process = Run({"--json", "first_semicolon.csv", "we\"ird\xFF.csv"});
    EXPECT_EQ(process.status, 0);
    EXPECT_EQ(process.err, "");
    const std::size_t end = process.out.find('\n');
    ASSERT_NE(end, std::string::npos);
    const std::string first = process.out.substr(0, end);
    const std::string second = process.out.substr(end + 1);
    EXPECT_TRUE(first.starts_with("{\"source\":\"first_semicolon.csv\",\"columns\":[\"x\",\"y\"],"
                                  "\"pairs\":6,\"groupCount\":2,\"lines\":[\"Factor influence :  "
                                  "0.904\",\"Factor influence mistake :  0.024\",\"Casual "
                                  "influence :  0.096\",\"Relation of deviathes : 37.500\"],"))
        << first;
    EXPECT_NE(first.find("\"RelationOfDeviations\":37.5}"), std::string::npos);
    EXPECT_NE(first.find("\"typedLines\":[\"Factor influence :  0.904\","), std::string::npos);
    EXPECT_NE(first.find("\"groups\":[{\"lower\":1,\"upper\":3.50025,\"n\":3,\"mean\":3,"
                         "\"sd\":1,\"ciLower\":0.515862288,\"ciUpper\":5.484137712},"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find(",\"effectSizes\":{\"etaSquared\":{\"value\":0.9036144578,"
                         "\"ciLower\":0.2944607879,\"ciUpper\":0.9493613904},"
                         "\"omegaSquared\":0.8588235294,\"epsilonSquared\":0.8795180723},"
                         "\"tests\":{\"levene\":{\"F\":0,\"df1\":1,\"df2\":4,\"p\":1},"
                         "\"welch\":{\"F\":37.5,\"df1\":1,\"df2\":4,\"p\":0.003602},"
                         "\"kruskalWallis\":{\"H\":3.857142857,\"df\":1,\"p\":0.04953},"
                         "\"tukey\":[{\"groups\":[1,2],\"difference\":5,\"lower\":2.733042064,"
                         "\"upper\":7.266957936,\"p\":0.003602}]},\"precisionWarning\""),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("\"table\":{\"betweenGroups\":{\"sumOfSquares\":37.5,"
                         "\"degreesOfFreedom\":1,\"meanSquare\":37.5,\"F\":37.5,\"p\":0.003602,"
                         "\"log10Probability\":-2.44342824665"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("\"withinGroups\":{\"sumOfSquares\":4,\"degreesOfFreedom\":4,"
                         "\"meanSquare\":1},\"total\":{\"sumOfSquares\":41.5,"
                         "\"degreesOfFreedom\":5}}"),
              std::string::npos)
        << first;
    EXPECT_TRUE(first.ends_with(",\"precisionWarning\":null}")) << first;
    EXPECT_TRUE(second.starts_with("{\"source\":\"we\\\"ird\\uFFFD.csv\",\"columns\":null,"))
        << second;
    EXPECT_TRUE(second.ends_with("}\n"));
}

// A test that cannot be computed is null with its reason beside it, as is a group's interval.
TEST_F(CliTest, JsonSaysWhyATestHasNoNumbers) {
    Write("one.csv", "1,2.5\n1,3.1\n1,2.8\n1,3.6\n2,7.25\n3,4.4\n3,5.1\n3,4.9\n");
    const TProcess process = Run({"--json", "--groups", "3", "one.csv"});
    EXPECT_EQ(process.status, 0) << process.err;
    EXPECT_NE(process.out.find("\"n\":1,\"mean\":7.25,\"sd\":null,\"ciLower\":null,"
                               "\"ciUpper\":null,\"reason\":\"group 2 holds one pair\"}"),
              std::string::npos)
        << process.out;
    EXPECT_NE(process.out.find("\"welch\":{\"F\":null,\"df1\":null,\"df2\":null,\"p\":null,"
                               "\"reason\":\"group 2 holds one pair\"}"),
              std::string::npos)
        << process.out;
    // A value of x on a bound of the values as typed empties group 2: no analysis as typed, and
    // every test says so.
    Write("bound.csv", "0,1\n0.1,2\n1.00009999,3\n1.00009999,5\n2.9,4\n3,6\n");
    const TProcess bound = Run({"--json", "--groups", "3", "bound.csv"});
    EXPECT_EQ(bound.status, 0) << bound.err;
    const std::string reason = "\"reason\":\"group 2 of 3, [1.0001, 2.0002), holds no pair\"";
    EXPECT_NE(bound.out.find("\"effectSizes\":{\"etaSquared\":null,\"omegaSquared\":null,"
                             "\"epsilonSquared\":null," +
                             reason + "}"),
              std::string::npos)
        << bound.out;
    EXPECT_NE(bound.out.find("\"kruskalWallis\":{\"H\":null,\"df\":null,\"p\":null," + reason +
                             "},\"tukey\":null,\"tukeyReason\":\"group 2 of 3, [1.0001, 2.0002), "
                             "holds no pair\"}"),
              std::string::npos)
        << bound.out;
}

TEST_F(CliTest, HelpNamesEveryOptionAndTheExitStatuses) {
    const TProcess process = Run({"--help"});
    EXPECT_EQ(process.status, 0);
    EXPECT_EQ(process.err, "");
    EXPECT_TRUE(process.out.starts_with("Usage: brenvale-cli ")) << process.out;
    for (const char* option : {"--groups K", "--separator C", "--details", "--json", "--help",
                               "--version", "Exit status: 0"}) {
        EXPECT_NE(process.out.find(option), std::string::npos) << option;
    }
}

struct TJsonStringCase {
    std::string text, json;
};

class JsonString : public testing::TestWithParam<TJsonStringCase> {};

TEST_P(JsonString, EscapesAndReplaces) {
    EXPECT_EQ(brenvale::cli::JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, JsonString,
    testing::Values(TJsonStringCase{"plain", "\"plain\""},
                    TJsonStringCase{"a\"b\\c", "\"a\\\"b\\\\c\""},
                    TJsonStringCase{"\t\n\r", "\"\\t\\n\\r\""},
                    TJsonStringCase{std::string("\0\x1F\x7F", 3), "\"\\u0000\\u001F\\u007F\""},
                    TJsonStringCase{"\xC3\xA9\xE2\x80\xA8", "\"\xC3\xA9\xE2\x80\xA8\""},
                    TJsonStringCase{"a\xFF\xC3", "\"a\\uFFFD\\uFFFD\""},
                    TJsonStringCase{"", "\"\""}));

} // namespace
