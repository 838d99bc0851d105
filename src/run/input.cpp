#include "input.h"

#include <algorithm>
#include <array>
#include <bit>
#include <emmintrin.h>
#include <limits>

namespace brenvale {

std::vector<std::string_view> SplitLines(std::string_view text) {
    // The line breaks as bits, 16 bytes at a time: counted first, for one allocation, then cut at.
    const char* const data = text.data();
    const std::size_t size = text.size();
    const std::size_t blocks = size / 16 * 16;
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto breaks = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed)));
    };
    // Each byte of `counts` adds up the breaks in its column (a match is -1), at most 255 steps
    // before it goes into `sums`: no popcount instruction in the baseline x86-64.
    __m128i sums = _mm_setzero_si128();
    for (std::size_t at = 0; at < blocks;) {
        __m128i counts = _mm_setzero_si128();
        for (int step = 0; step < 255 && at < blocks; ++step, at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(bytes, lineFeed));
        }
        sums = _mm_add_epi64(sums, _mm_sad_epu8(counts, _mm_setzero_si128()));
    }
    const std::size_t count =
        static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
        static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums))) +
        static_cast<std::size_t>(std::count(data + blocks, data + size, '\n'));
    // Written in place: a line a break, and one more after the last break unless it ends the text.
    std::vector<std::string_view> lines(count + (size > 0 && data[size - 1] != '\n' ? 1 : 0));
    std::size_t start = 0;
    std::size_t line = 0;
    const auto cut = [&](std::size_t end) {
        lines[line++] = std::string_view(data + start, end - start);
        start = end + 1;
    };
    for (std::size_t at = 0; at < blocks; at += 16) {
        for (unsigned bits = breaks(at); bits != 0; bits &= bits - 1) {
            cut(at + static_cast<std::size_t>(std::countr_zero(bits)));
        }
    }
    for (std::size_t at = blocks; at < size; ++at) {
        if (data[at] == '\n') {
            cut(at);
        }
    }
    // A break at the very end opens the last line, empty, which is not counted.
    if (start < size) {
        lines[line] = std::string_view(data + start, size - start);
    }
    return lines;
}

std::optional<int> ReadWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || negative)) {
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    // One more than INT_MAX in magnitude, so that INT_MIN still reads.
    constexpr long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    if (!negative && magnitude == limit) {
        return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int GroupCountFromText(std::string_view text) {
    return std::clamp(ReadWholeNumber(text).value_or(MinGroups), MinGroups, MaxGroups);
}

TDecimal DecimalOf(const TNumberText& number) {
    // The digits of both parts as one run, without its leading and trailing zeros: the run is
    // integer[intFrom ..] then fraction[.. fractionTo), or fraction[fractionFrom .. fractionTo)
    // alone when the integer part holds only zeros. Every number of a data file comes here.
    const std::string_view integer = number.integerDigits;
    const std::string_view fraction = number.fractionDigits;
    std::size_t intFrom = 0;
    while (intFrom < integer.size() && integer[intFrom] == '0') {
        ++intFrom;
    }
    std::size_t fractionFrom = 0;
    if (intFrom == integer.size()) {
        while (fractionFrom < fraction.size() && fraction[fractionFrom] == '0') {
            ++fractionFrom;
        }
    }
    std::size_t fractionTo = fraction.size();
    while (fractionTo > fractionFrom && fraction[fractionTo - 1] == '0') {
        --fractionTo;
    }
    std::size_t intTo = integer.size();
    if (fractionTo == fractionFrom) { // no significant digit after the separator
        while (intTo > intFrom && integer[intTo - 1] == '0') {
            --intTo;
        }
    }
    TDecimal decimal;
    const std::size_t count = (intTo - intFrom) + (fractionTo - fractionFrom);
    if (count == 0) {
        return decimal;
    }
    const std::size_t trailing = (integer.size() - intTo) + (fraction.size() - fractionTo);
    decimal.negative = number.negative;
    decimal.digitCount = count;
    decimal.exponent =
        number.exponent - static_cast<long>(fraction.size()) + static_cast<long>(trailing);
    const std::string_view head = integer.substr(intFrom, intTo - intFrom);
    const std::string_view tail = fraction.substr(fractionFrom, fractionTo - fractionFrom);
    constexpr std::size_t CoefficientDigits = 19; // 10^19 - 1 < 2^64
    if (count <= CoefficientDigits) {
        std::uint64_t coefficient = 0;
        for (const char digit : head) {
            coefficient = coefficient * 10 + static_cast<unsigned>(digit - '0');
        }
        for (const char digit : tail) {
            coefficient = coefficient * 10 + static_cast<unsigned>(digit - '0');
        }
        decimal.coefficient = coefficient;
    } else {
        decimal.digits.reserve(count);
        decimal.digits.append(head);
        decimal.digits.append(tail);
    }
    return decimal;
}

namespace {

// The integer of all the digits of a line and its scale, where it is exact: with the zeros after
// the last significant digit it is exact below 10^19; beyond, NumberValue's digit by digit sum is
// the one way to its bits.
struct TExactMantissa {
    std::uint64_t mantissa;
    long scale;
};

// 10^0 .. 10^19, the powers below 2^64.
constexpr auto IntegerPowers = PowersOfTen<std::uint64_t, 20>();

std::optional<TExactMantissa> ExactMantissa(const TDecimal& decimal, const TNumberText& number) {
    const long scale = number.exponent - static_cast<long>(number.fractionDigits.size());
    const long zeros = decimal.exponent - scale; // after the last significant digit
    if (!decimal.digits.empty() || decimal.digitCount + static_cast<std::size_t>(zeros) > 19) {
        return std::nullopt;
    }
    return TExactMantissa{decimal.coefficient * IntegerPowers[static_cast<std::size_t>(zeros)],
                          scale};
}

} // namespace

std::optional<Wide> WideOf(const TDecimal& decimal, const TNumberText& number) {
    const std::optional<TExactMantissa> exact = ExactMantissa(decimal, number);
    return exact ? MantissaValue(static_cast<Wide>(exact->mantissa), exact->scale, number.negative)
                 : NumberValue(number);
}

std::optional<float> StoredOf(const TDecimal& decimal, const TNumberText& number) {
    if (const std::optional<TExactMantissa> exact = ExactMantissa(decimal, number)) {
        return StoredMantissaValue(exact->mantissa, exact->scale, number.negative);
    }
    const std::optional<Wide> value = NumberValue(number);
    return value ? std::optional(StoreSample(*value)) : std::nullopt;
}

namespace {

// The decimal digits of n, none for 0: from its bits, then one comparison.
std::size_t DigitCount(std::uint64_t n) {
    if (n == 0) {
        return 0;
    }
    // bit_width * log10(2), rounded down: the count of digits, or one less.
    const auto guess = static_cast<std::size_t>(std::bit_width(n) * 1233 >> 12);
    return guess + (n >= IntegerPowers[guess] ? 1 : 0);
}

// Inlined in each of its callers below: a call a number costs as much as the number.
[[gnu::always_inline]] inline void PlainDecimal(const TPlainNumber& number, TDecimal& decimal) {
    std::uint64_t coefficient = number.digits;
    int zeros = 0;
    while (coefficient != 0 && coefficient % 10 == 0) {
        coefficient /= 10;
        ++zeros;
    }
    decimal.negative = number.negative && coefficient != 0;
    decimal.coefficient = coefficient;
    decimal.digits.clear();
    decimal.exponent = coefficient != 0 ? zeros - number.fraction : 0;
    decimal.digitCount = DigitCount(coefficient);
}

} // namespace

bool ReadPlainLine(std::string_view line, char decimalSeparator, TDecimal& decimal, float& stored) {
    const std::optional<TPlainNumber> number = ReadPlainNumber(line, decimalSeparator);
    if (!number) {
        return false;
    }
    stored = number->stored;
    PlainDecimal(*number, decimal);
    return true;
}

void PlainValuesOf(std::span<const TPlainNumber> numbers, std::vector<TDecimal>& decimals,
                   std::span<float> stored) {
    decimals.reserve(decimals.size() + numbers.size());
    for (std::size_t j = 0; j < numbers.size(); ++j) {
        PlainDecimal(numbers[j], decimals.emplace_back());
        stored[j] = numbers[j].stored;
    }
}

} // namespace brenvale
