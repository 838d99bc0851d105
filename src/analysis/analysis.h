// One-factor dispersion analysis: the numeric core of Brenvale, free of any user interface.
//
// Every quantity held from one step to the next is a single (`float`); arithmetic inside a step
// runs on `Wide` values, and each store back to a single follows StoreSample. Inside one store(...)
// the wide computation runs left to right as written. The steps of a run, in their order, which
// the code cites by number (pairs in input order, slots 1 to k in order, members as they joined):
//   1. Sum of y: s = 0; for each pair j: s = store(s + y[j]).
//   2. Mean of y: m = store(s / N); with N = 0 this is 0 / 0.
//   3. Total sum of squares: SST = 0; per pair j: SST = store((y[j] - m) * (y[j] - m) + SST).
//   4. Range of x: min and max, both starting at x[1]; for j from 2: a larger max, a smaller min.
//   5. Group width: w = store((max - min) / k); then w = store(GroupWidthFactor * w).
//   6. Sorting: pair j joins slot i when (i - 1) * w + min <= x[j] < i * w + min (wide bounds).
//   7. Group means, per slot: a = 0; per member v: a = store(a + v); mean = store(a / n).
//   8. Factor sum of squares: SSF = 0; per slot: SSF = store(((mean - m) * n) * (mean - m) + SSF).
//   9. Residual sum of squares: SSR = 0; per member v: SSR = store((v - mean) * (v - mean) + SSR).
//  10. FactorInfluence = store(SSF / SST).
//  11. CasualInfluence = store(SSR / SST).
//  12. Factor variance = store(SSF / (k - 1)).
//  13. Residual variance = store(SSR / (N - k)).
//  14. RelationOfDeviations = store(factor variance / residual variance).
//  15. FactorInfluenceMistake = store(((k - 1) * (1 - FactorInfluence)) / (N - k)).
//  16. Return the four indices.
// A failure ends the run at the step where it arises: 0 / 0 is EInvalidOp, x / 0 EZeroDivide and
// a store beyond the single range EOverflow.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace brenvale {

inline constexpr int MaxPairs = 500;
// The group count runs from MinGroups to MaxGroups; MaxGroups is also the number of slots.
inline constexpr int MinGroups = 2;
inline constexpr int MaxGroups = 10;

// x86-64: 64-bit significand, 15-bit exponent.
using Wide = long double;
static_assert(std::numeric_limits<Wide>::digits == 64,
              "the results are defined in the 80-bit extended format; this target lacks it");
static_assert(std::numeric_limits<float>::is_iec559, "sample values are IEEE 754 singles");

// 10^0 .. 10^(N - 1), exactly in T.
template <class T, std::size_t N> constexpr std::array<T, N> PowersOfTen() {
    std::array<T, N> powers{};
    T p = 1;
    for (T& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}

// 10^0 .. 10^27: 5^27 < 2^64, so each is exact in the wide format and one multiplication or
// division by it rounds only once.
inline constexpr auto ExactWidePowers = PowersOfTen<Wide, 28>();

struct TDispersionResult {
    float FactorInfluence;
    float FactorInfluenceMistake;
    float CasualInfluence;
    float RelationOfDeviations;
};

// Groups the pairs (x[j], y[j]) into k equal-width intervals of x and decomposes the scatter of y.
// Preconditions: x.size() == y.size() <= MaxPairs, MinGroups <= k <= MaxGroups.
//   x = {1,2,3,4,5,6}, y = {2,4,3,8,9,7}, k = 2 -> {0.903614461, 0.024..., 0.096..., 37.5}
// Throws EInvalidOp (0 / 0), EZeroDivide (x / 0, x != 0) or EOverflow (a store beyond float range).
TDispersionResult AnalyseDispersion(std::span<const float> x, std::span<const float> y, int k);

// The interval rule, for the stored singles and for the values as typed alike: the slot i of x
// among the bounds of k intervals, bound[0] <= ... <= bound[k], with bound[i] <= x < bound[i + 1];
// -1 where x lies below bound[0] or at or above bound[k]. Any guess finds the same slot; a near
// one takes fewer steps.
//   SlotOf(2.5f, {1, 3.5, 6}, 2, 0) -> 0;  SlotOf(6.0f, {1, 3.5, 6}, 2, 1) -> -1
template <class Value, class Bounds>
int SlotOf(const Value& x, const Bounds& bound, int k, int guess) {
    int i = std::clamp(guess, 0, k - 1);
    // A right guess is two comparisons; a wrong one walks to the slot, each step one more.
    if (x < bound[i]) {
        while (i > 0 && x < bound[i - 1]) {
            --i;
        }
        return i > 0 ? i - 1 : -1; // bound[i - 1] <= x < bound[i]
    }
    if (x < bound[i + 1]) {
        return i;
    }
    while (i < k - 1 && !(x < bound[i + 2])) {
        ++i;
    }
    return i < k - 1 ? i + 1 : -1; // bound[i + 1] <= x < bound[i + 2], or NaN or above the last
}

// One group of a run as it was used: the half-open interval [lower, upper) of x, both bounds the
// wide values i * w + min, and the size and mean of the group.
struct TGroupDetails {
    Wide lower;
    Wide upper;
    int n;
    float mean;
};

// Everything a run computed on its way to the four indices.
struct TDispersionDetails {
    TDispersionResult result;
    int groupCount; // k; group[0 .. k-1] are used
    std::array<TGroupDetails, MaxGroups> group;
    float mean;             // of y
    float SST, SSF, SSR;    // total, factor and residual sums of squares
    float factorVariance;   // the mean squares of steps 12 and 13, SSF / (k - 1) and
    float residualVariance; // SSR / (N - k), as stored on the way to RelationOfDeviations
    int factorDegrees;      // k - 1
    int residualDegrees;    // N - k
};

// Where a run failed: the step above that was running (fused steps give their first), and from
// step 7 on the slot it had reached, from 0, with that slot's bounds.
struct TFailurePoint {
    int step = 0;
    int group = -1;
    Wide lower = 0;
    Wide upper = 0;
};

// The same run as AnalyseDispersion, with its details; the four indices are the same bits, and
// it fails exactly where AnalyseDispersion fails, noting where in *where when given.
TDispersionDetails AnalyseDispersionDetails(std::span<const float> x, std::span<const float> y,
                                            int k, TFailurePoint* where = nullptr);

// Rounds to the nearest single, ties to even; subnormal or zero below the normal range.
//   StoreSample(0.3L) -> 0x3e99999a;  StoreSample(1e39L) -> throws EOverflow
float StoreSample(Wide value);

// A line that reads as a number, in its parts: the value is the digits of both parts read as one
// integer, times 10^(exponent - fractionDigits.size()), negated when negative.
struct TNumberText {
    bool negative = false;
    std::string_view integerDigits;  // before the decimal separator; may be empty
    std::string_view fractionDigits; // after it; may be empty
    long exponent = 0;               // as written after E: digits are taken up to 500 or more
};

// The grammar of a typed number: blanks, sign, digits, decimalSeparator, digits, exponent, blanks,
// at least one digit or the separator in the mantissa. nullopt for a text that breaks it.
//   ScanNumber(" -1.50e3 ", '.') -> {true, "1", "50", 3};  ScanNumber("1,5", '.') -> nullopt
std::optional<TNumberText> ScanNumber(std::string_view text, char decimalSeparator);

// Reads one line as typed: blanks, sign, digits, decimalSeparator, exponent, blanks.
//   TextToWide(" 1e3 ", '.') -> 1000;  TextToWide(",", ',') -> 0;  TextToWide("1,5", '.') -> throws
// Throws EConvertError "'<text>' is not a valid floating point value".
Wide TextToWide(std::string_view text, char decimalSeparator);

// The value of a scanned line, as TextToWide gives it; `text` is the line, for the message.
Wide NumberToWide(const TNumberText& number, std::string_view text);

// The same without an exception, for a reader that only asks whether a line reads: nullopt where
// TextToWide and NumberToWide throw.
//   ReadWide(" 1e3 ", '.') -> 1000;  ReadWide("x", '.') -> nullopt;  ReadWide("1e9999", '.') ->
//   nullopt
std::optional<Wide> ReadWide(std::string_view text, char decimalSeparator);
std::optional<Wide> NumberValue(const TNumberText& number);

// The second half of NumberValue, for a reader that has the digits of a line as an integer
// already: that integer, mantissa (exact below 2^64), times 10^scale, where scale is the
// exponent less the count of fraction digits; negated when negative.
//   MantissaValue(150, -2, true) -> -1.5;  MantissaValue(1, 5000, false) -> nullopt
std::optional<Wide> MantissaValue(Wide mantissa, long scale, bool negative);

// The single that value is stored as (StoreSample), in one call, so that no wide value passes
// between the reader of a line and the store: nullopt where MantissaValue gives none; throws
// EOverflow beyond the single range.
//   StoredMantissaValue(15, -1, false) -> 1.5f;  StoredMantissaValue(1, 39, false) -> throws
std::optional<float> StoredMantissaValue(std::uint64_t mantissa, long scale, bool negative);

// A line of the commonest form read in one pass: blanks, a sign, at most 19 digits with one
// decimal separator among them, blanks, no exponent. `digits` is the integer of all its digits,
// `fraction` how many of them follow the separator, and `stored` the single that the line is
// stored as, the one that TextToWide and StoreSample give. nullopt for any other line, which
// ScanNumber reads.
//   ReadPlainNumber(" -12.50 ", '.') -> {true, 1250, 2, -12.5f};  ReadPlainNumber("1e3", '.') ->
//   nullopt
struct TPlainNumber {
    bool negative = false;
    std::uint64_t digits = 0;
    int fraction = 0;
    float stored = 0;
};
// The plain number that starts at p, with nothing before it: a sign, at most 19 digits with one
// decimal separator among them. Returns where it stops, the first byte that is none of these,
// with the number in `read`; nullptr where no digit and no separator came, or more than 19
// digits.
// Inlined wherever it is called: nearly every cell of a field or a file passes through it, and the
// caller's use of the result then takes no trip through memory.
[[gnu::always_inline]] inline const char*
ReadPlainNumberAt(const char* p, const char* const end, char decimalSeparator, TPlainNumber& read) {
    // Read into a local: a char may alias the caller's number, which would then be stored and
    // loaded again at every digit.
    TPlainNumber number;
    if (p != end && (*p == '-' || *p == '+')) {
        number.negative = *p == '-';
        ++p;
    }
    // Beyond 19 digits the integer wraps, and the line is left to ScanNumber.
    const auto digitsFrom = [&](const char* from) {
        for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p) - '0') < 10; ++p) {
            number.digits = number.digits * 10 + digit;
        }
        return p - from;
    };
    std::ptrdiff_t count = digitsFrom(p);
    const bool separator = p != end && *p == decimalSeparator;
    if (separator) {
        ++p;
        number.fraction = static_cast<int>(digitsFrom(p));
        count += number.fraction;
    }
    if (count > 19 || (count == 0 && !separator)) {
        return nullptr;
    }
    // StoredMantissaValue's steps for a mantissa below 10^19 and a scale of -19 to 0, where
    // nothing overflows or underflows: one division by an exact power, rounded once to wide and
    // once to single.
    Wide value = static_cast<Wide>(number.digits);
    if (number.fraction != 0) {
        value = value / ExactWidePowers[static_cast<std::size_t>(number.fraction)];
    }
    number.stored = static_cast<float>(number.negative ? -value : value);
    read = number;
    return p;
}

// The whole line as above: ReadPlainNumberAt between blanks.
inline std::optional<TPlainNumber> ReadPlainNumber(std::string_view line, char decimalSeparator) {
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    TPlainNumber number;
    p = ReadPlainNumberAt(p, end, decimalSeparator, number);
    if (p == nullptr) {
        return std::nullopt;
    }
    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end) {
        return std::nullopt;
    }
    return number;
}

// The message of the EConvertError that TextToWide throws for text.
//   "abc" -> "'abc' is not a valid floating point value"
std::string NotAValueMessage(std::string_view text);

// Adds one to a string of decimal digits, with its carry; returns 1 when it grew by a digit.
//   "199" -> "200", 0;  "99" -> "100", 1
int IncrementDigits(std::string& digits);

// The list separator that goes with a decimal separator: ";" where the comma is the decimal one,
// as European spreadsheets have it, for the views' intervals, the data they save and the reader.
//   ListSeparator(',') -> ';';  ListSeparator('.') -> ','
constexpr char ListSeparator(char decimalSeparator) {
    return decimalSeparator == ',' ? ';' : ',';
}

// Fixed point with three decimals, right-justified in at least six characters, "." always,
// an exact half rounded away from zero.
//   0.5234f -> " 0.523";  12.0625f -> "12.063";  -0.0f -> "-0.000";  1e37f -> " 1.0E+0037"
std::string FormatIndex(float value);

// The same format for a magnitude known by its leading decimal digits: it lies in
// [digits, digits + 1) * 10^exponent, and is exactly digits * 10^exponent when the digits stop
// above the one that decides the rounding (the fourth decimal below 10^18, the nineteenth
// significant digit below 10^36, the third beyond).
//   FormatIndexDigits(false, "375", -4) -> " 0.038";  FormatIndexDigits(true, "5", -4) -> "-0.001"
std::string FormatIndexDigits(bool negative, std::string_view digits, long exponent);

// The process-wide rounding settings: x87 at a 64-bit significand, x87 and SSE rounding to
// nearest, every exception left masked. Called first at start-up.
void ApplyArithmeticSettings();

// A reported failure; Message() is its message exactly, with no full stop added. what() is the
// same text as a C string, so it ends at a NUL that a quoted line may hold.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// Text that does not read as a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Arithmetic faults; their messages are "Invalid floating point operation", "Floating point
// division by zero" and "Floating point overflow", in the program's language.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

class EOverflow : public EMathError {
public:
    EOverflow();
};

} // namespace brenvale
