// The texts composed below the windows: English without a translator, the translator's words
// with one, and the pieces that put a sentence together.
#include <analysis.h>
#include <datafile.h>
#include <gtest/gtest.h>
#include <language.h>
#include <run.h>
#include <string>
#include <string_view>
#include <table.h>
#include <vector>

namespace {

// A text with numbered places, the arguments for them and the result expected. The views own no
// characters, so the cases are built from string literals, which last as long as the program.
struct TArgCase {
    const char* name;
    std::string_view text;
    std::vector<std::string_view> args;
    std::string_view composed;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type; a
// failing case is then shown by its name instead of its raw bytes.
void PrintTo(const TArgCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposesArguments : public testing::TestWithParam<TArgCase> {};

TEST_P(ComposesArguments, InOnePass) {
    const TArgCase& c = GetParam();
    std::string composed;
    // A braced list has its length fixed when compiled, so each count is spelled out. The last
    // branch takes three: a case without arguments would read past the vector's end, and a fourth
    // argument would be dropped.
    switch (c.args.size()) {
    case 1:
        composed = brenvale::Arg(c.text, {c.args[0]});
        break;
    case 2:
        composed = brenvale::Arg(c.text, {c.args[0], c.args[1]});
        break;
    default:
        composed = brenvale::Arg(c.text, {c.args[0], c.args[1], c.args[2]});
    }
    EXPECT_EQ(composed, c.composed);
}

// With "%2" and "x" for "'%1' and %2", the %2 brought in by the first argument stays; filling the
// places one after another would give "'x' and x". The case names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, ComposesArguments,
    testing::Values(TArgCase{"in_order", "group %1 of %2", {"2", "3"}, "group 2 of 3"},
                    TArgCase{"out_of_order", "%2 then %1", {"a", "b"}, "b then a"},
                    TArgCase{
                        "an_argument_that_holds_a_place", "'%1' and %2", {"%2", "x"}, "'%2' and x"},
                    TArgCase{"a_place_without_an_argument", "%1 of %3", {"2", "3"}, "2 of %3"},
                    TArgCase{"a_percent_sign_alone", "100% of %1", {"y"}, "100% of y"},
                    TArgCase{"a_place_at_the_end", "ends in %", {"z"}, "ends in %"},
                    TArgCase{"utf8_around", "группа %1 из %2", {"2", "3"}, "группа 2 из 3"},
                    TArgCase{"three", "%1, %2, %3", {"a", "b", "c"}, "a, b, c"}),
    [](const testing::TestParamInfo<TArgCase>& info) { return info.param.name; });

struct TCapitalCase {
    const char* name;
    std::string phrase, sentence;
};

void PrintTo(const TCapitalCase& c, std::ostream* out) {
    *out << c.name;
}

class Capitalises : public testing::TestWithParam<TCapitalCase> {};

TEST_P(Capitalises, TheFirstLetter) {
    EXPECT_EQ(brenvale::Capitalised(GetParam().phrase), GetParam().sentence);
}

// In UTF-8, а to п are D0 B0 to D0 BF and р to я are D1 80 to D1 8F, but their capitals all start
// with D0. So п to П changes one byte (BF to 9F), р to Р both (D1 80 to D0 A0), and ё lies outside
// either run. The single letters are the ends of the two runs.
INSTANTIATE_TEST_SUITE_P(
    Phrases, Capitalises,
    testing::Values(TCapitalCase{"ascii", "all x are equal", "All x are equal"},
                    TCapitalCase{"capital_already", "All", "All"},
                    TCapitalCase{"digit", "2 groups", "2 groups"}, TCapitalCase{"empty", "", ""},
                    TCapitalCase{"cyrillic_first_half", "все x равны", "Все x равны"},
                    TCapitalCase{"cyrillic_a", "а", "А"}, TCapitalCase{"cyrillic_pe", "п", "П"},
                    TCapitalCase{"cyrillic_second_half", "сумма", "Сумма"},
                    TCapitalCase{"cyrillic_er", "р", "Р"}, TCapitalCase{"cyrillic_ya", "я", "Я"},
                    TCapitalCase{"cyrillic_yo", "ёмкость", "Ёмкость"},
                    TCapitalCase{"cyrillic_capital", "Группа", "Группа"},
                    TCapitalCase{"greek_unchanged", "η² is", "η² is"}),
    [](const testing::TestParamInfo<TCapitalCase>& info) { return info.param.name; });

// The count decides what "(s)" becomes: nothing for 1, "s" for 0 and 3. Without a count it is
// ordinary text and stays.
TEST(Translate, EnglishPluralsWithoutATranslator) {
    EXPECT_EQ(brenvale::Translate("DataFile", "%n cell(s)", nullptr, 1), "1 cell");
    EXPECT_EQ(brenvale::Translate("DataFile", "%n cell(s)", nullptr, 0), "0 cells");
    EXPECT_EQ(brenvale::Translate("DataFile", "%n cell(s)", nullptr, 3), "3 cells");
    EXPECT_EQ(brenvale::Translate("DataFile", "(s) stays (s)"), "(s) stays (s)");
}

// A stand-in for Qt's translation: each text marked, so that a text composed without it shows.
std::string Marked(const char* context, const char* source, const char*, int n) {
    // %n is left unfilled and the count goes to the end instead. A negative n means that no count
    // was given, so such texts carry no "#".
    std::string text = std::string("[") + context + "] " + source;
    if (n >= 0) {
        text += " #" + std::to_string(n);
    }
    return text;
}

// An installed translator outlasts the test, so it is taken out again; otherwise the tests that
// expect English would depend on the order they run in.
class Translated : public testing::Test {
protected:
    void SetUp() override { brenvale::InstallTranslator(Marked); }
    void TearDown() override { brenvale::InstallTranslator(nullptr); }
};

TEST_F(Translated, FailuresOfTheCore) {
    EXPECT_EQ(brenvale::EInvalidOp().Message(), "[Failure] Invalid floating point operation");
    EXPECT_EQ(brenvale::EZeroDivide().Message(), "[Failure] Floating point division by zero");
    EXPECT_EQ(brenvale::EOverflow().Message(), "[Failure] Floating point overflow");
    try {
        brenvale::TextToWide("abc", '.');
        FAIL() << "abc read as a number";
    } catch (const brenvale::EConvertError& failure) {
        EXPECT_EQ(failure.Message(), "[Failure] 'abc' is not a valid floating point value");
    }
}

TEST_F(Translated, RefusalsAndReasonsOfTheRun) {
    const std::vector<std::string_view> one = {"1"}, none;
    EXPECT_EQ(brenvale::RunAnalysis(one, none, "2", '.').message,
              "[Refusal] Number of independent values differ from Number of dependent values");
    const std::vector<std::string_view> x = {"1", "1", "1"}, y = {"1", "2", "3"};
    // Equal x values make the run fail rather than be refused: the message is the failure's text
    // with a full stop added, and the reason is a sentence of its own.
    const brenvale::TRunOutcome equal = brenvale::RunAnalysis(x, y, "2", '.');
    EXPECT_EQ(equal.message, "[Failure] Invalid floating point operation.");
    // The translator's phrase starts the sentence as it is: "[" has no capital.
    EXPECT_EQ(equal.reason, "[Run] all x are equal.");
}

TEST_F(Translated, LinesAndTables) {
    const std::vector<std::string_view> x = {"1", "2", "3", "4", "5", "6"};
    const std::vector<std::string_view> y = {"2", "4", "3", "8", "9", "7"};
    const brenvale::TRunOutcome outcome = brenvale::RunAnalysis(x, y, "2", '.');
    ASSERT_EQ(outcome.status, brenvale::TRunStatus::Succeeded);
    // The groups {2, 4, 3} and {8, 9, 7} have means 3 and 8 around 5.5: 37.5 between them and 4
    // within, so 37.5 / 41.5 = 0.904. The relation below is (37.5 / 1) / (4 / 4) = 37.5.
    EXPECT_EQ(outcome.run->lines[0], "[Result] Factor influence :  0.904");
    EXPECT_EQ(outcome.run->lines[3], "[Result] Relation of deviathes : 37.500");
    const brenvale::TTextTable variance = brenvale::VarianceTable(*outcome.run, '.');
    EXPECT_EQ(variance.caption, "[Table] Analysis of variance");
    EXPECT_EQ(variance.rows.front(), "[Table] Between groups");
    // No mark here: this heading does not go through the translator.
    EXPECT_EQ(variance.columns.back(), "p");
    // A line's name is its translated prefix without the " : ".
    const brenvale::TTextTable lines = brenvale::LinesTable(*outcome.run, '.');
    // Two marks, because the name and the term in brackets are translated separately and then
    // joined.
    EXPECT_EQ(lines.rows[1], "[Result] Factor influence mistake ([Result] SE of \u03B7\u00B2)");
}

TEST_F(Translated, RefusalsOfDataFiles) {
    EXPECT_EQ(brenvale::ReadDataFile("1,2\n3\n").refusal,
              "[DataFile] Line 2 has %n cell(s), but line 1 has 2; every line needs as many. #1");
    EXPECT_EQ(brenvale::FileMessage("m.csv", "x.", 3), "m.csv: [DataFile] line 3: x.");
}

} // namespace
