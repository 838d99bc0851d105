// The input of one GO as typed: the lines of a value field and the group count's text.
#pragma once

#include <analysis.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brenvale {

// The lines of a field's text, split at '\n'; a last line that is empty is not counted.
//   "1\n2" -> {"1", "2"};  "1\n2\n" -> {"1", "2"};  "1\n\n" -> {"1", ""};  "" -> {}
std::vector<std::string_view> SplitLines(std::string_view text);

// The group count's text as a whole number: optional blanks, an optional sign, decimal digits,
// within the 32-bit range. Anything else is no number.
//   "7" -> 7;  " -3" -> -3;  "+25" -> 25;  "3.5" -> nullopt;  "" -> nullopt;  "-" -> nullopt
std::optional<int> ReadWholeNumber(std::string_view text);

// What GO analyses with: the text read as a whole number, the lower bound when it is none,
// clamped to MinGroups .. MaxGroups as the group count field clamps it.
//   "7" -> 7;  "25" -> 10;  "-3" -> 2;  "" -> 2;  "3.5" -> 2
int GroupCountFromText(std::string_view text);

// A typed number exactly, as the digits say: (-1)^negative * coefficient * 10^exponent, with
// neither leading nor trailing zeros in the coefficient (zero is coefficient 0, exponent 0).
struct TDecimal {
    bool negative = false;
    // The significant digits as a number when there are at most 19 of them; otherwise 0, and
    // `digits` holds them.
    std::uint64_t coefficient = 0;
    std::string digits;
    long exponent = 0;
    // How many significant digits there are: 0 for zero.
    std::size_t digitCount = 0;

    bool IsZero() const { return digitCount == 0; }
};

//   "-012.50e1" -> {true, 125, "", 0};  "0.000" -> {false, 0, "", 0}
TDecimal DecimalOf(const TNumberText& number);

// The line's value in the wide format, as NumberValue(number) gives it, from its digits that
// DecimalOf(number) read: the digits are read once for both.
std::optional<Wide> WideOf(const TDecimal& decimal, const TNumberText& number);

// The single that value is stored as (StoreSample), the same way: nullopt where the line does not
// read; throws EOverflow beyond the single range.
std::optional<float> StoredOf(const TDecimal& decimal, const TNumberText& number);

// The line's exact value and its single in one pass, for the lines nearly every field holds:
// blanks, a sign, at most 19 digits with one decimal separator among them, blanks, no exponent.
// Both are what DecimalOf and StoredOf give; false for any other line, left to them.
//   "-012.50" -> true, {true, 125, "", -1, 3}, -12.5f;  "1e3" -> false;  "x" -> false
bool ReadPlainLine(std::string_view line, char decimalSeparator, TDecimal& decimal, float& stored);

// The exact values of numbers that ReadPlainNumber or ReadPlainNumberAt read, as ReadPlainLine
// gives them (the digits without their trailing zeros), appended to decimals, and the singles
// they are stored as, into `stored`, of the numbers' length. One call for a column, since a call
// a number costs as much as the number; each decimal made where it stays.
//   {true, 1250, 2, -12.5f} -> {true, 125, "", -1, 3}, -12.5f;  {true, 0, 1, -0.0f} -> {false, 0,
//   "", 0, 0}, -0.0f
void PlainValuesOf(std::span<const TPlainNumber> numbers, std::vector<TDecimal>& decimals,
                   std::span<float> stored);

} // namespace brenvale
