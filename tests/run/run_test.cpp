/*
 * Checks the path of typed pairs through an analysis: a field is split into lines, the lines and
 * the group count are read as numbers, and the run ends refused, failed or with four result lines
 * and perhaps a precision warning. Many tests hand lists of lines to one helper that calls
 * RunAnalysis; fields read ahead and numbers read beforehand are instead held to the outcome of
 * their lines by one shared comparison. The quick readers are held to the slower ones on picked
 * and on random lines. No mutable state is shared between tests, so their order does not matter.
 */
#include "run.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace brenvale {
namespace {

using Lines = std::vector<std::string>;

// The views made here point into the caller's strings, which are often temporaries that end with
// the calling statement. The tests read the outcome after that, so nothing they read from it may
// refer back to the lines.
TRunOutcome Go(const Lines& x, const Lines& y, std::string_view groups = "2",
               char separator = '.') {
    const std::vector<std::string_view> xs(x.begin(), x.end());
    const std::vector<std::string_view> ys(y.begin(), y.end());
    return RunAnalysis(xs, ys, groups, separator);
}

// Gives the lines "1" to count, both ends included, and no lines for a count of zero. It serves to
// reach the limit on pairs exactly (500) and to pass it by one (501).
Lines Numbered(int count) {
    Lines lines;
    for (int j = 1; j <= count; ++j) {
        lines.push_back(std::to_string(j));
    }
    return lines;
}

// Text and lines are views of string literals, which live as long as the program, so the cases can
// be copied about as test parameters without owning anything.
struct SplitCase {
    const char* name;
    std::string_view text;
    std::vector<std::string_view> lines;
};

class SplitLinesOf : public testing::TestWithParam<SplitCase> {};

// The vectors are compared element by element on content, so a missing, extra or shifted line
// fails as well as a wrong one. A break ends a line: "1\n2\n" gives two lines, while "1\n\n" gives
// "1" and an empty one.
TEST_P(SplitLinesOf, CountsTypedLinesWithoutALastEmptyOne) {
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitLinesOf,
    testing::Values(
        SplitCase{"empty", "", {}}, SplitCase{"one", "1", {"1"}},
        SplitCase{"two", "1\n2", {"1", "2"}}, SplitCase{"one_trailing_break", "1\n2\n", {"1", "2"}},
        SplitCase{"two_trailing_breaks", "1\n\n", {"1", ""}}, SplitCase{"lone_break", "\n", {""}},
        SplitCase{"empty_inside", "1\n\n2", {"1", "", "2"}},
        SplitCase{"blanks_kept", " 1 \n  ", {" 1 ", "  "}},
        // Breaks at the ends of the 16-byte steps and inside them.
        SplitCase{"break_last_of_a_step", "123456789012345\n6", {"123456789012345", "6"}},
        SplitCase{"break_first_of_a_step",
                  "1234567890123456\n234567890123456\n",
                  {"1234567890123456", "234567890123456"}},
        SplitCase{"lines_across_steps",
                  "1.5\n-2.25\n3e1\n4\n5.125\n6\n7.5\n8\n9\n10\n11",
                  {"1.5", "-2.25", "3e1", "4", "5.125", "6", "7.5", "8", "9", "10", "11"}},
        SplitCase{"empty_lines_in_steps",
                  "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n1",
                  {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// More breaks than one pass of the count holds (255 steps of 16 bytes), every line kept.
TEST(SplitLinesOf, ALongFieldEveryLine) {
    std::string text;
    for (int j = 0; j < 3000; ++j) {
        // Every fifth number is followed by two breaks and so leaves an empty line behind it: 3000
        // numbers and 600 empty lines.
        text += std::to_string(j % 97) + (j % 5 == 0 ? "\n\n" : "\n");
    }
    // The last line has no break after it, so the lines number 3600 + 1 = 3601, one more than the
    // breaks.
    text += "7";
    // The text is complete before it is split: appending to it later could move its bytes and
    // leave views into it dangling.
    const std::vector<std::string_view> lines = SplitLines(text);
    // This stops the test on a wrong count, since the loop below indexes the lines without a check
    // of its own.
    ASSERT_EQ(lines.size(), 3601u);
    std::size_t at = 0;
    for (int j = 0; j < 3000; ++j) {
        EXPECT_EQ(lines[at++], std::to_string(j % 97));
        if (j % 5 == 0) {
            EXPECT_EQ(lines[at++], "");
        }
    }
    EXPECT_EQ(lines[at], "7");
}

// One text with two expectations: the number read from it, none where it is not a whole number in
// the range of int, and the count of groups made of it, which stays within 2 to 10.
struct GroupCountCase {
    const char* name;
    std::string_view text;
    std::optional<int> read;
    int groups;
};

class GroupCountText : public testing::TestWithParam<GroupCountCase> {};

// Both functions get the same text, so a case tells a number that was read and then clamped (25
// becomes 10) from a text that gave no number and falls to 2. A blank before the number is
// accepted, one after it is not.
TEST_P(GroupCountText, ReadsAWholeNumberAndClamps) {
    const GroupCountCase& c = GetParam();
    EXPECT_EQ(ReadWholeNumber(c.text), c.read);
    EXPECT_EQ(GroupCountFromText(c.text), c.groups);
}

// The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so
// negating that literal would not give an int constant. One step above the largest int is no
// number at all: it falls to 2 groups, not to the upper bound of 10.
INSTANTIATE_TEST_SUITE_P(
    Texts, GroupCountText,
    testing::Values(GroupCountCase{"plain", "7", 7, 7}, GroupCountCase{"above", "25", 25, 10},
                    GroupCountCase{"below", " -3", -3, 2}, GroupCountCase{"plus", "+4", 4, 4},
                    GroupCountCase{"empty", "", std::nullopt, 2},
                    GroupCountCase{"lone_sign", "-", std::nullopt, 2},
                    GroupCountCase{"separator", "3.5", std::nullopt, 2},
                    GroupCountCase{"trailing_blank", "3 ", std::nullopt, 2},
                    GroupCountCase{"int_max", "2147483647", 2147483647, 10},
                    GroupCountCase{"int_min", "-2147483648", -2147483647 - 1, 2},
                    GroupCountCase{"beyond_int", "2147483648", std::nullopt, 2},
                    GroupCountCase{"full_width_digit", "\xEF\xBC\x93", std::nullopt, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The error report's full stop: after a last byte that sorts after "." unsigned, and only then.
TEST(FullStopped, FollowsTheLastByte) {
    // The full stop is byte 0x2E. "7" (0x37) and ":" (0x3A) lie above it and get one; "!" (0x21),
    // the quote (0x27) and the blank (0x20) lie below and do not, nor does the full stop itself.
    // Byte 0xB0 would be negative in a signed char, so the comparison has to be unsigned for it to
    // get one.
    for (const auto& [message, shown] :
         std::vector<std::pair<std::string, std::string>>{{"abc", "abc."},
                                                          {"abc.", "abc."},
                                                          {"Done!", "Done!"},
                                                          {"ends in 7", "ends in 7."},
                                                          {"a colon:", "a colon:."},
                                                          {"quoted'", "quoted'"},
                                                          {"blank ", "blank "},
                                                          {"\xD0\xB0", "\xD0\xB0."},
                                                          {"", ""}}) {
        EXPECT_EQ(FullStopped(message), shown) << message;
    }
}

// The expected parts of a decimal whose value is its significant digits times ten to the exponent,
// with zeros at both ends taken off the digits.
struct DecimalCase {
    const char* name;
    std::string_view text;
    bool negative;
    // Holds the digits as an integer while there are at most 19 of them, since any such number
    // fits 64 bits; with 20 or more it is 0 and the text beside it holds them.
    std::uint64_t coefficient;
    std::string digits; // beyond 19 significant digits
    long exponent;
    // Zeros at either end do not count, so "00120.0" has 2 digits and a zero has none.
    std::size_t digitCount;
};

class DecimalOfText : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalOfText, KeepsTheSignificantDigitsAndTheirPlace) {
    const DecimalCase& c = GetParam();
    // The scan's result is used without a check, so each text in the cases must be one that the
    // grammar reads.
    const TDecimal d = DecimalOf(*ScanNumber(c.text, '.'));
    EXPECT_EQ(d.negative, c.negative);
    EXPECT_EQ(d.coefficient, c.coefficient);
    EXPECT_EQ(d.digits, c.digits);
    EXPECT_EQ(d.exponent, c.exponent);
    EXPECT_EQ(d.digitCount, c.digitCount);
}

// Take "-012.50e1": without the outer zeros the digits are 125 with one decimal, and the typed
// exponent 1 cancels that place, which leaves 125 and exponent 0. In "10.01e-3" two decimals and
// the typed -3 add up to -5. A negative zero loses its sign here, so the sign of a zero cannot be
// had from the decimal alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalOfText,
    testing::Values(DecimalCase{"signed_with_zeros", "-012.50e1", true, 125, "", 0, 3},
                    DecimalCase{"zero_with_decimals", "0.000", false, 0, "", 0, 0},
                    DecimalCase{"negative_zero", "-00", false, 0, "", 0, 0},
                    DecimalCase{"trailing_integer_zeros", "1200", false, 12, "", 2, 2},
                    DecimalCase{"zeros_on_both_sides", "00120.0", false, 12, "", 1, 2},
                    DecimalCase{"fraction_alone", ".00250", false, 25, "", -4, 2},
                    DecimalCase{"zeros_inside_kept", "10.01e-3", false, 1001, "", -5, 4},
                    DecimalCase{"separator_last", "7.", false, 7, "", 0, 1},
                    DecimalCase{"nineteen_digits", "1234567890.123456789", false,
                                1234567890123456789u, "", -9, 19},
                    DecimalCase{"twenty_digits", "-0.012345678901234567891000", true, 0,
                                "12345678901234567891", -21, 20},
                    DecimalCase{"beyond_nineteen", "123456789012345678901", false, 0,
                                "123456789012345678901", 0, 21}),
    [](const auto& info) { return std::string(info.param.name); });

// The value from the digits DecimalOf read is NumberValue's to the bit, and so is its single: lines
// of up to 25 digits on either side of the separator, leading and trailing zeros, exponents within
// and far beyond the wide range, signs, and zero.
TEST(WideOfDecimal, IsNumberValueToTheBit) {
    // The fixed seed brings up the same lines on every run with the same library, so a failing
    // line can be met again.
    std::mt19937 random(19);
    // Gives 0 to most random digits, possibly none. With zeros set, a third of the places are
    // forced to zero and the others are zero one time in ten, about 0.4 in all, so that runs of
    // zeros at the ends and inside are common.
    const auto digits = [&](int most, bool zeros) {
        std::string text(std::uniform_int_distribution<int>(0, most)(random), '0');
        for (char& c : text) {
            c = static_cast<char>(zeros && random() % 3 == 0 ? '0' : '0' + random() % 10);
        }
        return text;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string line = random() % 4 == 0 ? "-" : "";
        // One line in three gets up to three more zeros in front, beyond those that the random
        // digits bring themselves.
        line += (random() % 3 == 0 ? std::string(random() % 4, '0') : "") + digits(25, true);
        if (random() % 2 == 0) {
            line +=
                "." + digits(25, true) + (random() % 3 == 0 ? std::string(random() % 6, '0') : "");
        }
        // Both sides of the separator may have come out empty, leaving "", "-" or "."; a zero is
        // added then, which also yields negative zeros. This has to come before the exponent,
        // whose own digits would satisfy the search.
        if (line.find_first_of("0123456789") == std::string::npos) {
            line += "0";
        }
        // Half the lines get an exponent. One in eight of these is drawn from -6000 to 6000, the
        // others from -40 to 40, around the limits of a single.
        if (random() % 2 == 0) {
            const int range = random() % 8 == 0 ? 6000 : 40;
            line += "e" + std::to_string(std::uniform_int_distribution<int>(-range, range)(random));
        }
        const std::optional<TNumberText> number = ScanNumber(line, '.');
        if (!number) {
            continue; // an exponent that the grammar stops reading, such as e5509
        }
        const TDecimal decimal = DecimalOf(*number);
        const std::optional<Wide> expected = NumberValue(*number);
        const std::optional<Wide> value = WideOf(decimal, *number);
        // Both ways must agree on whether there is a value at all before either is dereferenced.
        ASSERT_EQ(value.has_value(), expected.has_value()) << line;
        if (!expected) {
            // A line without a wide value must not yield a single either, so StoredOf has to come
            // back empty rather than with some number.
            ASSERT_FALSE(StoredOf(decimal, *number)) << line;
            continue;
        }
        // Equality alone would take 0 and -0 for the same value, so the sign bit is compared as
        // well.
        ASSERT_TRUE(*value == *expected && std::signbit(*value) == std::signbit(*expected)) << line;
        // And stored: the same single, or the same overflow.
        const auto stored = [](const auto& store) -> std::optional<std::uint32_t> {
            try {
                return std::bit_cast<std::uint32_t>(store());
            } catch (const EOverflow&) {
                return std::nullopt;
            }
        };
        ASSERT_EQ(stored([&] { return *StoredOf(decimal, *number); }),
                  stored([&] { return StoreSample(*expected); }))
            << line;
    }
}

// Which lines the one-pass reading takes; the rest go the grammar's way.
TEST(PlainLine, TakesPlainDecimalsOnly) {
    // The limit is 19 digits as typed, not 19 significant ones: leading zeros count towards it, so
    // a long row of zeros before ".1" is refused although its value is short. Blanks may stand
    // around the number but not inside it, and a tab is no blank here. A refused line is not
    // necessarily a bad one: "1e3" is refused too.
    for (const auto& [line, plain] :
         std::vector<std::pair<std::string_view, bool>>{{"12.5", true},
                                                        {"  -0.0250 ", true},
                                                        {"+7.", true},
                                                        {".5", true},
                                                        {".", true},
                                                        {"-", false},
                                                        {"", false},
                                                        {"1234567890123456789", true},
                                                        {"12345678901234567890", false},
                                                        {"0000000000000000000.1", false},
                                                        {"1e3", false},
                                                        {"1.5.2", false},
                                                        {"1,5", false},
                                                        {"\t1", false},
                                                        {"1 2", false},
                                                        {"--1", false}}) {
        TDecimal decimal;
        float stored = 0;
        EXPECT_EQ(ReadPlainLine(line, '.', decimal, stored), plain) << line;
    }
}

// Where the one-pass reading takes a line, its exact value and its single are DecimalOf's and
// StoredOf's to the bit; random lines of blanks, signs, digits with zeros, either separator,
// exponents and stray bytes.
TEST(PlainLine, ReadsAsTheGrammarReads) {
    std::mt19937 random(23);
    // Of the 24 characters 13 are digits, four of them zeros, so many lines come out plain. Both
    // separators are in it, so that a line often holds the one that is not in force.
    const std::string alphabet = "0000123456789..,, +-eE x";
    // The comparisons below are reached only by lines that the quick reading takes; a reader that
    // refused everything would meet none of them. The count guards against that.
    int taken = 0;
    for (int i = 0; i < 300000; ++i) {
        std::string line(std::uniform_int_distribution<int>(0, 24)(random), ' ');
        for (char& c : line) {
            c = alphabet[random() % alphabet.size()];
        }
        const char separator = random() % 2 == 0 ? '.' : ',';
        TDecimal decimal;
        // Text from an earlier use must not survive: a plain line has at most 19 digits, for which
        // DecimalOf leaves this field empty, so the reader has to clear it.
        decimal.digits = "left over";
        float stored = 0;
        // A refused line is passed over without a look at the grammar. The claim goes one way
        // only: what is taken must read the same, not that whatever reads must be taken.
        if (!ReadPlainLine(line, separator, decimal, stored)) {
            continue;
        }
        ++taken;
        const std::optional<TNumberText> number = ScanNumber(line, separator);
        // A line that the quick reading takes must be one that the grammar accepts too.
        ASSERT_TRUE(number) << line;
        const TDecimal expected = DecimalOf(*number);
        ASSERT_EQ(decimal.negative, expected.negative) << line;
        ASSERT_EQ(decimal.coefficient, expected.coefficient) << line;
        ASSERT_EQ(decimal.digits, expected.digits) << line;
        ASSERT_EQ(decimal.exponent, expected.exponent) << line;
        ASSERT_EQ(decimal.digitCount, expected.digitCount) << line;
        // Compared as bits, so that a negative zero does not pass for a positive one.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(stored),
                  std::bit_cast<std::uint32_t>(*StoredOf(expected, *number)))
            << line;
    }
    // Enough of them to mean something.
    EXPECT_GT(taken, 10000);
}

// A run's outcome as the same pairs' lines give it: status, messages, the failed line, the lines,
// the singles, every exact value, the typed lines and the warning.
void ExpectOutcomeOfTheLines(const TRunOutcome& outcome, const TRunOutcome& lines,
                             const std::string& name) {
    // The exception itself is not compared, only the texts and the failed line; the tests of
    // failures look at its type.
    EXPECT_EQ(outcome.status, lines.status) << name;
    EXPECT_EQ(outcome.message, lines.message) << name;
    EXPECT_EQ(outcome.reason, lines.reason) << name;
    EXPECT_EQ(outcome.typedResult, lines.typedResult) << name;
    EXPECT_EQ(outcome.failedLine, lines.failedLine) << name;
    // Both must have a run or both must have none. An assertion that fails here leaves only this
    // function, so the calling test goes on to its next case.
    ASSERT_EQ(outcome.run == nullptr, lines.run == nullptr) << name;
    if (lines.run == nullptr) {
        return;
    }
    const TRun& run = *outcome.run;
    EXPECT_EQ(run.lines, lines.run->lines) << name;
    EXPECT_EQ(run.x, lines.run->x) << name;
    EXPECT_EQ(run.y, lines.run->y) << name;
    // The loop below indexes both runs by the same j, and typedY too, which relies on x and y
    // having equal counts in a run.
    ASSERT_EQ(run.typedX.size(), lines.run->typedX.size()) << name;
    for (std::size_t j = 0; j < lines.run->typedX.size(); ++j) {
        // Takes x and y of pair j in turn, through pointers so that the decimals and their digit
        // texts are not copied. Each part is compared by itself, so a failure names the part that
        // differs.
        for (const auto& [a, b] : {std::pair{&run.typedX[j], &lines.run->typedX[j]},
                                   std::pair{&run.typedY[j], &lines.run->typedY[j]}}) {
            EXPECT_EQ(a->negative, b->negative) << name << " " << j;
            EXPECT_EQ(a->coefficient, b->coefficient) << name << " " << j;
            EXPECT_EQ(a->digits, b->digits) << name << " " << j;
            EXPECT_EQ(a->exponent, b->exponent) << name << " " << j;
            EXPECT_EQ(a->digitCount, b->digitCount) << name << " " << j;
        }
    }
    EXPECT_EQ(run.typed.lines, lines.run->typed.lines) << name;
    EXPECT_EQ(run.warning.text, lines.run->warning.text) << name;
}

// Fields read ahead give the outcome that their lines give, field for field: plain lines, lines
// the grammar reads, a line that does not read, one beyond the single range, the refusals, and
// fields read ahead in the other decimal separator.
TEST(ReadAhead, GivesTheOutcomeOfTheLines) {
    struct Case {
        std::string x, y;
        std::string_view groups;
        // The first separator is the one in force when the field is read ahead, the second the one
        // the run is asked for. Where they differ, the second decides, since the lines are read
        // with that one alone.
        char aheadSeparator, separator;
    };
    // The loop includes both 0 and MaxPairs, which makes one line more than a run accepts. The
    // break after the last number adds no further line.
    std::string many;
    for (int j = 0; j <= MaxPairs; ++j) {
        many += std::to_string(j) + "\n";
    }
    for (const Case& c :
         std::vector<Case>{{"1\n2\n3\n4\n5\n6", "2\n4\n3\n8\n9\n7", "2", '.', '.'},
                           {"1e0\n 2 \n3.\n+4\n5\n6", "2\n4,0\n3\n8\n9\n7", "2", ',', ','},
                           {"1\n2\n3\n4", "2\n4\nabc\n8", "2", '.', '.'},
                           {"1\n2\n1e39\n4", "2\n4\n3\n8", "2", '.', '.'},
                           // plain in the separator read ahead, not in the run's
                           {"1.5\n2.5\n3.5\n4.5", "1\n2\n4\n3", "2", '.', ','},
                           {"1\n2\n3\n4", "1,5\n2\n4\n3", "2", ',', '.'},
                           {"1\n1\n1", "1\n2\n3", "2", '.', '.'},
                           {"1\n2", "1\n2\n3", "2", '.', '.'},
                           {"", "", "2", '.', '.'},
                           {many, many, "10", '.', '.'}}) {
        // The case outlives both fields read ahead, so they may hold views into its texts.
        const TReadAhead x = ReadAhead(c.x, c.aheadSeparator);
        const TReadAhead y = ReadAhead(c.y, c.aheadSeparator);
        const TRunOutcome ahead = RunAnalysis(x, y, c.groups, c.separator);
        const TRunOutcome lines =
            RunAnalysis(SplitLines(c.x), SplitLines(c.y), c.groups, c.separator);
        // The case is named by the first 20 characters of each field, as the field with too many
        // pairs would fill the report.
        ExpectOutcomeOfTheLines(ahead, lines, c.x.substr(0, 20) + " | " + c.y.substr(0, 20));
    }
}

// Pairs read already as plain numbers give the outcome that their lines give: a result, one with
// the precision warning, the failures of both analyses, and the refusals.
TEST(PlainValues, GiveTheOutcomeOfTheirLines) {
    struct Case {
        Lines x, y;
        std::string_view groups;
    };
    // The third and fourth cases hold 1.00009999, which as a single lands on the bound of a group.
    // Then come equal x, constant y, unequal counts, no pairs and one pair too many.
    for (const Case& c : std::vector<Case>{
             {{"1", "2", "3", "4", "5", "6"}, {"2", "4", "3", "8", "9", "7"}, "2"},
             {{"-1.50", "+2", "0.000", "4.", ".5", "6"}, {"2", "-0", "3", "8", "9", "7"}, "3"},
             {{"0", "0.5", "1.00009999", "1.5", "2"}, {"1", "2", "4", "3", "5"}, "2"},
             {{"0", "0.1", "1.00009999", "1.00009999", "2.9", "3"},
              {"1", "2", "3", "5", "4", "6"},
              "3"},
             {{"1", "1", "1"}, {"1", "2", "3"}, "2"},
             {{"1", "2", "3"}, {"5", "5", "5"}, "2"},
             {{"1", "2"}, {"1", "2", "3"}, "2"},
             {{}, {}, "2"},
             {Numbered(501), Numbered(501), "10"}}) {
        // Stands in for a caller that has read its numbers already. Each line of the cases must be
        // a plain decimal: for any other, value() throws and the test fails.
        const auto plain = [](const Lines& lines) {
            std::vector<TPlainNumber> numbers;
            for (const std::string& line : lines) {
                numbers.push_back(ReadPlainNumber(line, '.').value());
            }
            return numbers;
        };
        // This way in takes no separator, since the numbers are read before the run; the lines are
        // read with the full stop, as the numbers were.
        const TRunOutcome read = RunAnalysis(plain(c.x), plain(c.y), c.groups);
        const TRunOutcome lines = Go(c.x, c.y, c.groups);
        // The first x is taken only when there is one, because a case without pairs has no element
        // 0.
        ExpectOutcomeOfTheLines(read, lines,
                                (c.x.empty() ? "" : c.x[0]) + " .. " + std::to_string(c.x.size()));
    }
}

TEST(RunRefusals, MoreThanMaxPairsComesBeforeUnequalCounts) {
    // 501 against 3 breaks both rules, so the message shows which is checked first.
    const TRunOutcome tooMany = Go(Numbered(501), Numbered(3));
    EXPECT_EQ(tooMany.status, TRunStatus::Refused);
    EXPECT_EQ(tooMany.message, TooManyPairsMessage);
    EXPECT_EQ(tooMany.run, nullptr);

    // Here only y is above the limit, and the refusal is for the unequal counts: the limit is held
    // against the number of x.
    const TRunOutcome unequal = Go(Numbered(10), Numbered(600));
    EXPECT_EQ(unequal.status, TRunStatus::Refused);
    EXPECT_EQ(unequal.message, UnequalCountsMessage);

    // Gives y the values 10, 20 and so on to 5000, of which the first is then replaced by 7.
    Lines y = Numbered(500);
    for (std::string& line : y) {
        line += "0";
    }
    y[0] = '7'; // not all equal within a group
    // Exactly 500 pairs in the largest number of groups must still run, so the limit itself is
    // allowed.
    const TRunOutcome full = Go(Numbered(500), y, "10");
    EXPECT_EQ(full.status, TRunStatus::Succeeded) << full.message;
}

// A failure seen from outside: the text of the report, the type of the exception and the line that
// caused it. Pairs are counted from 0 in the failed line.
struct FailureCase {
    const char* name;
    Lines x, y;
    std::string message;
    // A type_info cannot be copied, so the case holds a reference; the object that typeid gives
    // lives until the program ends.
    const std::type_info& kind;
    std::optional<TFailedLine> line; // none: the analysis failed, not a line
};

class RunFails : public testing::TestWithParam<FailureCase> {};

TEST_P(RunFails, WithTheFirstFailureAndItsReportText) {
    const FailureCase& c = GetParam();
    const TRunOutcome outcome = Go(c.x, c.y);
    // This has to hold before the exception is thrown again below, since rethrowing an empty
    // exception pointer is undefined.
    ASSERT_EQ(outcome.status, TRunStatus::Failed);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.run, nullptr);
    EXPECT_EQ(outcome.failedLine, c.line);
    try {
        // Caught by reference so that the object keeps its own type, which is then compared
        // exactly: a class derived from the expected one would not pass.
        std::rethrow_exception(outcome.failure);
    } catch (const Exception& failure) {
        EXPECT_EQ(typeid(failure), c.kind);
        // The exception's message becomes the outcome's once FullStopped has been applied to it,
        // which is how the two texts are tied together.
        EXPECT_EQ(FullStopped(failure.Message()), c.message);
    }
}

using namespace std::string_literals;

// The s suffix makes strings that keep a NUL, where a plain literal would end at it. The literal
// is split after \0 because a 3 straight after it would be read as part of the octal escape. In
// the last case both groups are constant (5, 5 and 7, 7), so the scatter within is zero and the
// ratio divides by it; no single line is to blame.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunFails,
    testing::Values(FailureCase{"no_pairs",
                                {},
                                {},
                                "Invalid floating point operation.",
                                typeid(EInvalidOp),
                                std::nullopt},
                    FailureCase{"letters",
                                {"1", "abc"},
                                {"2", "3"},
                                "'abc' is not a valid floating point value.",
                                typeid(EConvertError),
                                TFailedLine{1, TField::X}},
                    // y of pair 1 is read before x of pair 2.
                    FailureCase{"y_before_next_x",
                                {"1", "q"},
                                {"z", "3"},
                                "'z' is not a valid floating point value.",
                                typeid(EConvertError),
                                TFailedLine{0, TField::Y}},
                    // A store beyond the single range ends the run before the pair's y is read.
                    FailureCase{"store_overflow_first",
                                {"1e39"},
                                {"x"},
                                "Floating point overflow.",
                                typeid(EOverflow),
                                TFailedLine{0, TField::X}},
                    FailureCase{"store_overflow_in_y",
                                {"1"},
                                {"1e39"},
                                "Floating point overflow.",
                                typeid(EOverflow),
                                TFailedLine{0, TField::Y}},
                    FailureCase{"empty_line",
                                {"1", ""},
                                {"2", "3"},
                                "'' is not a valid floating point value.",
                                typeid(EConvertError),
                                TFailedLine{1, TField::X}},
                    // A NUL inside a line is part of the message, not its end.
                    FailureCase{"nul_inside",
                                {"2\0"s
                                 "3"},
                                {"1"},
                                "'2\0"s
                                "3' is not a valid floating point value.",
                                typeid(EConvertError),
                                TFailedLine{0, TField::X}},
                    FailureCase{"zero_divide",
                                {"1", "2", "3", "4"},
                                {"5", "5", "7", "7"},
                                "Floating point division by zero.",
                                typeid(EZeroDivide),
                                std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunSucceeds, HoldsWhatEveryViewShows) {
    // The blank before the group count is part of the test: it must still read as 2.
    const TRunOutcome outcome =
        Go({"1", "2", "3", "4", "5", "6"}, {"2", "4", "3", "8", "9", "7"}, " 2");
    ASSERT_EQ(outcome.status, TRunStatus::Succeeded) << outcome.message;
    const TRun& run = *outcome.run;
    // The groups are 2, 4, 3 with mean 3 and 8, 9, 7 with mean 8, around a mean of 5.5. The
    // squares between them sum to 6 * 2.5 * 2.5 = 37.5, within them to 4, in all to 41.5. So 37.5
    // / 41.5 = 0.904, 4 / 41.5 = 0.096, a quarter of that is 0.024, and 37.5 / (4 / 4) = 37.5.
    EXPECT_EQ(run.lines, (std::array<std::string, 4>{
                             "Factor influence :  0.904", "Factor influence mistake :  0.024",
                             "Casual influence :  0.096", "Relation of deviathes : 37.500"}));
    EXPECT_EQ(run.values, (std::array<std::string, 4>{"0.904", "0.024", "0.096", "37.500"}));
    EXPECT_EQ(run.groupCount, 2);
    EXPECT_EQ(run.details.factorDegrees, 1);
    EXPECT_EQ(run.details.residualDegrees, 4);
    EXPECT_EQ(run.x, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    // Small integers are exact in singles, so the values as typed give the same lines and no
    // warning is due.
    EXPECT_EQ(run.typed.lines, run.lines);
    EXPECT_FALSE(run.warning.shown);
    EXPECT_TRUE(run.warning.text.empty());
    // F(1, 4) = 37.5, the ratio with k - 1 and N - k degrees of freedom; SciPy's f.sf(37.5, 1, 4).
    const TProbability p = RunProbability(run);
    // The tolerance is some twenty steps of a double at this size, so the value is checked to
    // nearly all its digits. The texts below round the same number, to 0.003602 and to 0.0036.
    EXPECT_NEAR(p.value, 0.0036022326091040037, 1e-17);
    EXPECT_EQ(p.significant, "0.003602");
    EXPECT_EQ(p.bounded, "p = 0.0036");
}

TEST(RunSucceeds, KeepsTheValuesAsTypedBesideTheStoredOnes) {
    const TRunOutcome outcome = Go({"0,3", "1", "2", "3"}, {"1", "2", "1,50", "4"}, "2", ',');
    ASSERT_EQ(outcome.status, TRunStatus::Succeeded) << outcome.message;
    const TRun& run = *outcome.run;
    // "0,3" is kept as 3 with exponent -1, which is exact, while the stored x is only the single
    // nearest to it. "1,50" likewise becomes 15 with exponent -1, its last zero dropped.
    EXPECT_EQ(run.typedX[0].coefficient, 3u);
    EXPECT_EQ(run.typedX[0].exponent, -1);
    EXPECT_EQ(run.x[0], 0.3f);
    EXPECT_EQ(run.typedY[2].coefficient, 15u);
    EXPECT_EQ(run.typedY[2].exponent, -1);
}

struct WarningCase {
    const char* name;
    Lines x, y;
    std::string groups;
    // One flag for each result line, in the order of the lines: true where the singles and the
    // values as typed show different texts.
    std::array<bool, 4> differs;
    // The lines of the values as typed, computed in exact fractions of the decimals.
    std::array<std::string, 4> typed;
};

class PrecisionWarningShows : public testing::TestWithParam<WarningCase> {};

TEST_P(PrecisionWarningShows, ExactlyWhereALineDiffersFromTheValuesAsTyped) {
    const WarningCase& c = GetParam();
    const TRunOutcome outcome = Go(c.x, c.y, c.groups);
    ASSERT_EQ(outcome.status, TRunStatus::Succeeded) << outcome.message;
    const TRun& run = *outcome.run;
    EXPECT_EQ(run.typed.lines, c.typed);
    EXPECT_EQ(run.warning.differs, c.differs);
    // The warning as a whole is due as soon as one of the four lines differs, and not otherwise.
    const bool any = std::find(c.differs.begin(), c.differs.end(), true) != c.differs.end();
    EXPECT_EQ(run.warning.shown, any) << run.warning.text;
    for (std::size_t i = 0; i < 4; ++i) {
        // Each line that differs is given as typed, and no other.
        EXPECT_EQ(run.warning.text.find(c.typed[i]) != std::string::npos, c.differs[i])
            << run.warning.text;
    }
}

// Gives the whole numbers from one bound to the other, both included.
Lines Range(int from, int to) {
    Lines lines;
    for (int v = from; v <= to; ++v) {
        lines.push_back(std::to_string(v));
    }
    return lines;
}

// Near 2000001 singles lie 0.125 apart, so 2000001.2 and 2000001.3 are both stored as 2000001.25.
// Above 16777216 they lie 2 apart, so ten consecutive x end, in their last three digits, as 100,
// 102, 104, 104, 104, 106, 108, 108, 108 and 110. Cut in three, that is 2, 4 and 4 pairs. In the
// last case the exact halves round up, 0.9625 to 0.963, while the single just below gives 0.962.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrecisionWarningShows,
    testing::Values(
        // Seven leading digits in common: the singles keep too few of the rest.
        WarningCase{"seven_leading_digits",
                    Range(1, 6),
                    {"2000001.1", "2000001.3", "2000001.2", "2000001.9", "2000002.1", "2000001.8"},
                    "2",
                    {true, true, true, true},
                    {"Factor influence :  0.924", "Factor influence mistake :  0.019",
                     "Casual influence :  0.076", "Relation of deviathes : 48.400"}},
        // Only the third decimal of the ratio moves.
        WarningCase{"ratio_third_decimal",
                    Range(0, 8),
                    {"9999.99", "9999.56", "10001.17", "10000.65", "9999.98", "10000.67", "9999.66",
                     "10001.05", "9999.99"},
                    "2",
                    {false, false, false, true},
                    {"Factor influence :  0.004", "Factor influence mistake :  0.142",
                     "Casual influence :  0.996", "Relation of deviathes :  0.029"}},
        // Integers exact in singles, a casual share of 1.0000001 that shows as 1.000: no warning.
        WarningCase{
            "share_just_above_one",
            Range(0, 11),
            {"548", "205", "809", "950", "389", "812", "812", "389", "950", "809", "205", "548"},
            "2",
            {false, false, false, false},
            {"Factor influence :  0.000", "Factor influence mistake :  0.100",
             "Casual influence :  1.000", "Relation of deviathes :  0.000"}},
        // Dates: stored x put 2, 4 and 4 pairs in the groups where the typed ones give 4, 3, 3.
        WarningCase{"dates_regrouped",
                    Range(20240101, 20240110),
                    {"3", "5", "4", "6", "8", "7", "9", "12", "11", "13"},
                    "3",
                    {true, true, true, true},
                    {"Factor influence :  0.915", "Factor influence mistake :  0.024",
                     "Casual influence :  0.085", "Relation of deviathes : 37.567"}},
        // Exact halves of a thousandth: eta squared 0.0375 and its complement 0.9625, which the
        // singles give as 0.96249998.
        WarningCase{"exact_tie",
                    Range(0, 4),
                    {"5", "3", "19", "16", "7"},
                    "2",
                    {false, false, true, false},
                    {"Factor influence :  0.038", "Factor influence mistake :  0.321",
                     "Casual influence :  0.963", "Relation of deviathes :  0.117"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrecisionWarning, AValueNextToABoundThatTheSingleCrosses) {
    // 1.00009999 is stored as 1.0001, on the bound of the two groups: the singles put it above,
    // the value as typed lies below.
    const TRunOutcome outcome =
        Go({"0", "0.5", "1.00009999", "1.5", "2"}, {"1", "2", "4", "3", "5"});
    ASSERT_EQ(outcome.status, TRunStatus::Succeeded) << outcome.message;
    const TRun& run = *outcome.run;
    // As typed, the first group holds 0, 0.5 and 1.00009999; stored, the third of them moves to
    // the second group. With y grouped as 1, 2, 4 and 3, 5 the squares are 10/3 between and 20/3
    // within, and 10/3 over a third of 20/3 is the 1.500 expected below.
    EXPECT_EQ(run.typed.groups[0].n, 3);
    EXPECT_EQ(run.details.group[0].n, 2);
    EXPECT_TRUE(run.warning.shown);
    EXPECT_EQ(run.typed.lines[3], "Relation of deviathes :  1.500");
}

TEST(PrecisionWarning, WhereOnlyTheStoredSinglesGiveAResult) {
    // 1.00009999 lies below the bound 1.0001 of the second of three groups, which it leaves
    // empty; its single is the bound's own single, and fills it.
    const TRunOutcome outcome = Go({"0", "0.1", "1.00009999", "1.00009999", "2.9", "3"},
                                   {"1", "2", "3", "5", "4", "6"}, "3");
    ASSERT_EQ(outcome.status, TRunStatus::Succeeded) << outcome.message;
    const TRun& run = *outcome.run;
    // As typed, both pairs at 1.00009999 join 0 and 0.1 in the first group, and 2.9 and 3 fill the
    // third. With the second group empty there are no typed lines to compare, so all four count as
    // different and the text gives the reason instead.
    EXPECT_EQ(run.typed.failure, TTypedFailure::EmptyGroup);
    EXPECT_TRUE(run.warning.shown);
    EXPECT_EQ(run.warning.differs, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(run.warning.text, "Stored in single precision, the values give a result that the "
                                "values as typed do not: group 2 of 3, [1.0001, 2.0002), holds "
                                "no pair.");
}

// On random data of every kind, the warning is shown exactly where a line differs from the lines
// that exact fractions of the typed decimals give, computed here by the slow way alone.
TEST(PrecisionWarning, MatchesTheExactLinesOnRandomData) {
    std::mt19937 random(20261219);
    int analysed = 0;
    int warned = 0;
    for (int set = 0; set < 600; ++set) {
        const int count = std::uniform_int_distribution(4, 80)(random);
        // There are at least 4 pairs, so half their number is at least 2 and the range is never
        // upside down.
        const int groups = std::uniform_int_distribution(2, std::min(10, count / 2))(random);
        const int style = std::uniform_int_distribution(0, 3)(random);
        const int digits = std::uniform_int_distribution(1, 6)(random);
        const auto value = [&] {
            std::string text = std::to_string(std::uniform_int_distribution(0, 999999)(random));
            // Pads to six digits, which is the most that the draw can have. Cut to the chosen
            // number of digits below, 4273 becomes "004273" and, for three digits, "004", so
            // leading zeros occur too.
            text.insert(0, 6 - text.size(), '0');
            text.resize(static_cast<std::size_t>(digits));
            switch (style) {
            case 0:
                return text; // integers
            case 1:
                return "2000" + text + ".5"; // an offset in common
            case 2:
                return "0." + text; // fractions
            default:
                return text + "e-" + std::to_string(digits); // exponents
            }
        };
        Lines x;
        Lines y;
        for (int j = 0; j < count; ++j) {
            // The x are small integers, exact in singles, so both ways group the pairs alike and a
            // difference comes from y alone. With 40 values for up to 80 pairs many x repeat.
            x.push_back(std::to_string(std::uniform_int_distribution(1, 40)(random)));
            y.push_back(value());
        }
        const TRunOutcome outcome = Go(x, y, std::to_string(groups));
        // Random pairs may leave a group empty or without scatter. Such sets have no lines on one
        // side or the other and are left out; the state is tested first because a failed run has
        // no run to look into.
        if (outcome.status != TRunStatus::Succeeded || !outcome.run->typed.Succeeded()) {
            continue;
        }
        const TRun& run = *outcome.run;
        ++analysed;
        // Works from the typed decimals that the run kept, not from its singles.
        const TExactTyped exact(run.typedX, run.typedY, groups);
        bool differs = false;
        for (std::size_t i = 0; i < 4; ++i) {
            // This name hides the digit count drawn above for the set. The quantity and the prefix
            // of a line share its index.
            const TDigits digits = exact.Digits(LineQuantities[i], 0, -4);
            const std::string line =
                std::string(ResultPrefix[i]) +
                FormatIndexDigits(digits.negative, digits.digits, digits.exponent);
            EXPECT_EQ(run.typed.lines[i], line) << "set " << set;
            // Collects whether any of the four lines differs from the one shown, which is what the
            // warning must report.
            differs = differs || line != run.lines[i];
        }
        EXPECT_EQ(run.warning.shown, differs) << "set " << set << ": " << run.warning.text;
        warned += differs ? 1 : 0;
    }
    // Left-out sets check nothing, so enough of the 600 must come through, and at least one must
    // call for a warning, or the comparison would prove little.
    EXPECT_GT(analysed, 400);
    EXPECT_GT(warned, 0);
}

struct ReasonCase {
    const char* name;
    Lines x, y;
    std::string groups;
    std::string reason;
};

class RunFailsBecause : public testing::TestWithParam<ReasonCase> {};

// The reason is a text of its own, apart from the message; here only the reason is checked.
TEST_P(RunFailsBecause, InWordsAfterTheReportText) {
    const ReasonCase& c = GetParam();
    const TRunOutcome outcome = Go(c.x, c.y, c.groups);
    ASSERT_EQ(outcome.status, TRunStatus::Failed);
    EXPECT_EQ(outcome.reason, c.reason);
}

// Where several reasons hold, the cases fix which one is told: a single pair is also fewer than
// two groups, and a constant y is also constant within every group. The bounds of the empty group
// follow from a width of (10 - 1) * 1.0001 / 3 = 3.0003, added to 1 once and twice. 1e20 fits a
// single, but its square, 1e40, does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunFailsBecause,
    testing::Values(
        ReasonCase{"no_pairs", {}, {}, "2", "There are no pairs."},
        ReasonCase{"empty_middle_group",
                   {"1", "2", "10"},
                   {"3", "4", "5"},
                   "3",
                   "Group 2 of 3, [4.0003, 7.0006), holds no pair."},
        ReasonCase{"all_x_equal", {"5", "5", "5"}, {"1", "2", "3"}, "2", "All x are equal."},
        ReasonCase{"one_pair", {"5"}, {"1"}, "2", "There is one pair only."},
        ReasonCase{"fewer_pairs",
                   {"1", "2"},
                   {"1", "2"},
                   "3",
                   "There are fewer pairs (2) than groups (3)."},
        ReasonCase{"constant_y", {"1", "2", "3", "4"}, {"6", "6", "6", "6"}, "2", "Y is constant."},
        ReasonCase{"as_many_pairs_as_groups",
                   {"1", "2"},
                   {"3", "4"},
                   "2",
                   "There are as many pairs as groups, so nothing varies within a group."},
        ReasonCase{"constant_within",
                   {"1", "2", "3", "4"},
                   {"5", "5", "7", "7"},
                   "2",
                   "Y is constant within every group."},
        ReasonCase{"square_overflow",
                   {"1", "2", "3"},
                   {"1e20", "-1e20", "0"},
                   "2",
                   "A sum of squares lies beyond the single range."},
        ReasonCase{"store_overflow",
                   {"1e39"},
                   {"1"},
                   "2",
                   "A value lies beyond the single range (3.4e38)."},
        ReasonCase{"letters", {"abc"}, {"1"}, "2", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunFailsBecause, GivesTheLinesOfTheValuesAsTypedWhereTheyHaveThem) {
    // Stored, 0.3 seven times has no scatter within the groups; typed, no scatter at all.
    const TRunOutcome constant = Go(Range(1, 7), Lines(7, "0.3"), "3");
    ASSERT_EQ(constant.status, TRunStatus::Failed);
    EXPECT_EQ(constant.message, "Floating point division by zero.");
    // A constant y has no lines as typed either, so there is nothing to offer beside the failure.
    EXPECT_TRUE(constant.typedResult.empty());

    // A zero among values far larger: the exact fractions take it at any place.
    const TRunOutcome wide = Go({"1.5", "0", "3"}, {"0", "1e35", "2e5"});
    ASSERT_EQ(wide.status, TRunStatus::Failed);
    // The square of 1e35 is far beyond the single range. As typed, x 1.5 and 0 share the first
    // group, with y 0 and 1e35, and x 3 stands alone. Beside 1e35 the value 2e5 does not count,
    // which leaves a sixth of its square between the groups out of two thirds in all: 0.250, and
    // 0.25 / 0.75 = 0.333.
    EXPECT_EQ(wide.typedResult,
              "The values as typed give: Factor influence :  0.250; Factor influence mistake :  "
              "0.750; Casual influence :  0.750; Relation of deviathes :  0.333.");

    // 1e39 does not fit a single; as typed, the pairs analyse.
    const TRunOutcome large = Go({"1", "2", "3", "4"}, {"1e39", "2e39", "5e39", "7e39"});
    ASSERT_EQ(large.status, TRunStatus::Failed);
    // In units of 1e39 the y are 1, 2 and 5, 7, around 3.75: 20.25 between the groups and 2.5
    // within. That gives 20.25 / 22.75 = 0.890 and a ratio of 20.25 / (2.5 / 2) = 16.2.
    EXPECT_EQ(large.typedResult,
              "The values as typed give: Factor influence :  0.890; Factor influence mistake :  "
              "0.055; Casual influence :  0.110; Relation of deviathes : 16.200.");
}

} // namespace
} // namespace brenvale
