// The number formats of everything a run shows beyond the four lines, with "." as the point; the
// views swap in the regional separator. Each format rounds the exact leading digits of a number,
// an exact half away from zero, so that a digit shown is the digit of the exact value.
#pragma once

#include <string>

namespace brenvale {

// A number by its leading decimal digits: the magnitude lies in [digits, digits + 1) * 10^exponent
// (or is exactly digits * 10^exponent, where nothing follows). digits has no leading zeros; zero
// is "" or "0".
struct TDigits {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

// value * 10^p, with a single rounding where 10^|p| is exact in the wide format (|p| <= 27, as
// 5^27 < 2^64), so that 3 * 10^-1 is the wide number nearest to 0.3; beyond, through pow.
long double TimesPowerOfTen(long double value, long p);

// The leading digits of a wide value, `count` of them: floor(|value| * 10^-exponent). Computed in
// the wide format, so the digits are those of a number within a relative 2^-60 of the value; for
// deciding digits that are already certain, not for exact ones.
//   ApproximateDigits(0.0375L, 4) -> {false, "3749" or "3750", -5}
TDigits ApproximateDigits(long double value, int count);

// The position of the leading digit: 0 for 1 to 9.99..., -2 for 0.01...; only for non-zero digits.
long LeadingPlace(const TDigits& number);

// Fixed point with at most `decimals` decimals, trailing zeros and a bare point dropped.
//   FixedText({false, "350025", -5}, 5) -> "3.50025";  FixedText({true, "125", -2}, 1) -> "-1.3"
//   FixedText({false, "12", 0}, 3) -> "12";  FixedText({true, "4", -4}, 3) -> "0"
std::string FixedText(const TDigits& number, int decimals);

// `significant` significant digits, trailing zeros dropped: plain from 1e-5 to below 1e15, with an
// exponent beyond, as a spreadsheet reads either.
//   SignificantText({false, "37500", -3}, 10) -> "37.5";  {false, "2078", 11} -> "2.078e+14"
//   {false, "64036", -1015}, 4 -> "6.404e-1011"
std::string SignificantText(const TDigits& number, int significant);

// How many decimals FixedText needs for `significant` significant digits of a number whose leading
// digit is at `leadingPlace`, none for the integers.
//   DecimalsFor(-1, 7) -> 7;  DecimalsFor(3, 7) -> 3;  DecimalsFor(9, 7) -> 0
int DecimalsFor(long leadingPlace, int significant);

} // namespace brenvale
