/*
 * Turns numbers held as decimal digits and a power of ten into display text. FixedText and
 * SignificantText cut the digits one place past the last one shown, let RoundOffLast decide by
 * that extra digit, then set sign, point and exponent, so no binary rounding enters there.
 * ApproximateDigits supplies such digits from a wide floating value, scaled through PowerOfTen;
 * TimesPowerOfTen scales a value without going through digits.
 */
#include "formats.h"

#include <algorithm>
#include <analysis.h>
#include <array>
#include <cmath>
#include <cstdint>

namespace brenvale {
namespace {

std::string WithoutLeadingZeros(const std::string& digits) {
    // For an empty or all-zero string the search gives npos, which min lowers to size(), so zero
    // comes back as "".
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    return digits.substr(first);
}

// The magnitude's digits down to the place 10^lowest, truncated: floor(|value| * 10^-lowest).
std::string DigitsDownTo(const TDigits& number, long lowest) {
    std::string digits = WithoutLeadingZeros(number.digits);
    const long shift = number.exponent - lowest;
    if (shift >= 0) {
        digits.append(static_cast<std::size_t>(shift), '0');
    } else if (static_cast<long>(digits.size()) + shift <= 0) {
        // Every digit lies below the wanted place: "4" at exponent -4, read down to 10^-2, has
        // shift -2 and leaves nothing.
        digits.clear();
    } else {
        digits.resize(digits.size() - static_cast<std::size_t>(-shift));
    }
    return digits;
}

// Drops the last digit, rounding the rest by it: half away from zero.
void RoundOffLast(std::string& digits) {
    if (digits.empty()) {
        return;
    }
    // One digit is enough: whatever was truncated after it is less than one unit of it, so 4 with
    // a tail stays below half.
    const bool up = digits.back() >= '5';
    digits.pop_back();
    if (up) {
        IncrementDigits(digits);
    }
}

// 10^n as std::pow gives it, from a table made once for the exponents that the numbers of the
// tables meet: pow of the wide format costs about a microsecond, and each number's digits take
// three of them.
long double PowerOfTen(long n) {
    constexpr long Reach = 400;
    static const std::array<long double, 2 * Reach + 1> powers = [] {
        std::array<long double, 2 * Reach + 1> table{};
        for (long i = -Reach; i <= Reach; ++i) {
            table[static_cast<std::size_t>(i + Reach)] =
                std::pow(10.0L, static_cast<long double>(i));
        }
        return table;
    }();
    return n >= -Reach && n <= Reach ? powers[static_cast<std::size_t>(n + Reach)]
                                     : std::pow(10.0L, static_cast<long double>(n));
}

std::string Exponent(long power) {
    std::string digits = std::to_string(power < 0 ? -power : power);
    if (digits.size() < 2) {
        digits.insert(0, "0");
    }
    return (power < 0 ? "e-" : "e+") + digits;
}

} // namespace

long double TimesPowerOfTen(long double value, long p) {
    if (p < -27 || p > 27) {
        return value * std::pow(10.0L, static_cast<long double>(p));
    }
    const long double power = ExactWidePowers[static_cast<std::size_t>(std::labs(p))];
    // Dividing by the exact 10^|p| rounds once; multiplying by 10^-|p|, which binary cannot hold
    // exactly, would round twice.
    return p >= 0 ? value * power : value / power;
}

TDigits ApproximateDigits(long double value, int count) {
    TDigits number;
    number.negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    // NaN and infinity leave here with empty digits too, as the logarithm and integer cast below
    // need a finite, non-zero magnitude.
    if (magnitude == 0 || !std::isfinite(magnitude)) {
        // Zero down to any place a format reads.
        number.exponent = -(1L << 40);
        return number;
    }
    // Two factors, so that neither overflows where the magnitude is near the ends of the range.
    const auto scaled = [magnitude](long exponent) {
        const long half = -exponent / 2;
        return magnitude * PowerOfTen(half) * PowerOfTen(-exponent - half);
    };
    const auto top = PowerOfTen(count);
    // For 0.0375 and a count of 4, log10 is about -1.43, its floor -2 and the exponent -5, which
    // scales the value to about 3750.
    long exponent = static_cast<long>(std::floor(std::log10(magnitude))) - count + 1;
    long double digits = scaled(exponent);
    // The logarithm may be off by one next to a power of ten.
    if (digits >= top) {
        digits = scaled(++exponent);
    } else if (digits < top / 10) {
        digits = scaled(--exponent);
    }
    // Rounding in the scaling can still land on 10^count, one digit too many, hence the cap. The
    // cast truncates; a count up to 19 fits 64 bits.
    number.digits = std::to_string(static_cast<std::uint64_t>(std::min(digits, top - 1)));
    number.exponent = exponent;
    return number;
}

long LeadingPlace(const TDigits& number) {
    return static_cast<long>(WithoutLeadingZeros(number.digits).size()) - 1 + number.exponent;
}

std::string FixedText(const TDigits& number, int decimals) {
    std::string digits = DigitsDownTo(number, -decimals - 1);
    RoundOffLast(digits);
    digits = WithoutLeadingZeros(digits);
    // Tested after rounding and before the sign is added, so a tiny negative number gives "0" and
    // not "-0".
    if (digits.empty()) {
        return "0";
    }
    const auto fraction = static_cast<std::size_t>(decimals);
    if (digits.size() <= fraction) {
        // Ensures a digit before the point: "4" with 3 decimals becomes "0004", then "0.004".
        digits.insert(0, fraction + 1 - digits.size(), '0');
    }
    std::string text = number.negative ? "-" : "";
    text += digits.substr(0, digits.size() - fraction);
    std::string rest = digits.substr(digits.size() - fraction);
    rest.erase(std::min(rest.find_last_not_of('0') + 1, rest.size()));
    if (!rest.empty()) {
        text += '.';
        text += rest;
    }
    return text;
}

std::string SignificantText(const TDigits& number, int significant) {
    std::string digits = WithoutLeadingZeros(number.digits);
    if (digits.empty()) {
        return "0";
    }
    long place = static_cast<long>(digits.size()) - 1 + number.exponent;
    const auto keep = static_cast<std::size_t>(significant);
    // Short numbers are padded here and long ones cut next, leaving exactly one digit past those
    // kept for RoundOffLast.
    digits.resize(std::max(digits.size(), keep + 1), '0');
    digits.resize(keep + 1);
    RoundOffLast(digits);
    if (digits.size() > keep) { // 9.99... rounded up to 10.0...
        digits.pop_back();
        ++place;
    }
    digits.erase(std::max<std::size_t>(1, digits.find_last_not_of('0') + 1));

    std::string text = number.negative ? "-" : "";
    // The place already includes a carry: 999999999999999.9 at 4 digits has moved from 14 to 15
    // and becomes "1e+15".
    if (place < -5 || place >= 15) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text += digits.substr(1);
        }
        return text + Exponent(place);
    }
    if (place < 0) {
        return text + "0." + std::string(static_cast<std::size_t>(-place - 1), '0') + digits;
    }
    const auto integer = static_cast<std::size_t>(place) + 1;
    if (digits.size() <= integer) {
        return text + digits + std::string(integer - digits.size(), '0');
    }
    return text + digits.substr(0, integer) + "." + digits.substr(integer);
}

int DecimalsFor(long leadingPlace, int significant) {
    // The last significant digit sits at leadingPlace - significant + 1; its negative is the
    // number of decimals.
    return static_cast<int>(std::max(0L, significant - 1 - leadingPlace));
}

} // namespace brenvale
