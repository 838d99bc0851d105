#include "analysis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace brenvale {
namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr std::size_t MinWidth = 6;
// From 10^18 on only this many significant digits are shown, the further integer digits zeros.
constexpr std::size_t FixedSignificantDigits = 18;

// Every finite single is m * 2^e with m < 2^24 and e in -149 .. 104.
struct Binary {
    std::uint32_t m;
    int e;
};

Binary Decompose(float magnitude) {
    const auto bits = std::bit_cast<std::uint32_t>(magnitude);
    const std::uint32_t biased = bits >> 23;
    const std::uint32_t fraction = bits & 0x7FFFFF;
    if (biased == 0) {
        return {fraction, -149};
    }
    return {fraction | 0x800000, static_cast<int>(biased) - 150};
}

std::string Digits(Uint128 n) {
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// Keeps `keep` leading digits, rounding half away from zero on the exact digits, and returns
// how far the carry moved the leading digit (0 or 1).
int RoundDigits(std::string& digits, std::size_t keep) {
    if (digits.size() <= keep) {
        return 0;
    }
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) {
        return 0;
    }
    for (std::size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return 0;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return 1;
}

// round(magnitude * 1000), an exact half away from zero.
Uint128 Thousandths(Binary b) {
    const Uint128 scaled = Uint128{b.m} * 1000;
    if (b.e >= 0) {
        return scaled << b.e;
    }
    const int shift = -b.e;
    if (shift >= 64) { // scaled < 2^34: far below one half
        return 0;
    }
    return (scaled + (Uint128{1} << (shift - 1))) >> shift;
}

// Built by appending only: GCC 12 reports a false -Wrestrict on inserts at the front at -O3.
std::string Justified(bool negative, std::string_view integer, std::string_view rest) {
    const std::size_t length = (negative ? 1 : 0) + integer.size() + rest.size();
    std::string text(length < MinWidth ? MinWidth - length : 0, ' ');
    if (negative) {
        text += '-';
    }
    text += integer;
    text += rest;
    return text;
}

} // namespace

std::string FormatIndex(float value) {
    const bool negative = std::signbit(value);
    const float magnitude = std::fabs(value);
    if (std::isnan(magnitude)) {
        return Justified(false, "NAN", "");
    }
    if (std::isinf(magnitude)) {
        return Justified(negative, "INF", "");
    }

    const Binary b = Decompose(magnitude);
    if (static_cast<double>(magnitude) < 1e18) { // 10^18 is exact in a double
        const Uint128 thousandths = Thousandths(b);
        std::string fraction = Digits(thousandths % 1000 + 1000); // "1ddd"
        fraction[0] = '.';
        return Justified(negative, Digits(thousandths / 1000), fraction);
    }

    // Singles of 2^24 and more are integers, and all of them fit 128 bits exactly.
    std::string digits = Digits(Uint128{b.m} << b.e);
    if (static_cast<double>(magnitude) < 1e36) {
        const std::size_t length = digits.size();
        const int carry = RoundDigits(digits, FixedSignificantDigits);
        digits.append(length + carry - digits.size(), '0');
        return Justified(negative, digits, ".000");
    }

    // Scientific form, ten characters: sign or blank, d.dE+dddd.
    const int exponent = static_cast<int>(digits.size()) - 1 + RoundDigits(digits, 2);
    std::string text(negative ? "-" : " ");
    text += digits[0];
    text += '.';
    text += digits[1];
    text += "E+";
    text += Digits(static_cast<Uint128>(exponent + 10000)).substr(1); // four digits
    return text;
}

} // namespace brenvale
