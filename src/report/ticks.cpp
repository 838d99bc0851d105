#include "ticks.h"

#include <cmath>
#include <cstdint>
#include <formats.h>

namespace brenvale {
namespace {

// Multiples of the step further from 0 than this cannot be told apart in the wide format's 64
// bits, nor counted in an int64_t.
constexpr long double MostSteps = 1e18L;
// A tick that the rounding of the division by the step puts a hair outside the span still counts:
// the quotient is off by a few units of its last place, and a hair more.
long double Slack(long double quotient) {
    return 1e-9L + std::fabs(quotient) * 0x1p-60L;
}

// The digits with a point after the first and the exponent, as SignificantText writes numbers
// beyond its plain range.
//   {false, "15", -6} -> "1.5e-05"
std::string ExponentText(const TDigits& number) {
    std::string digits = number.digits;
    const long place = static_cast<long>(digits.size()) - 1 + number.exponent;
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = number.negative ? "-" : "";
    text += digits[0];
    if (digits.size() > 1) {
        text += '.';
        text += digits.substr(1);
    }
    const std::string power = std::to_string(std::labs(place));
    return text + (place < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
}

bool Plain(const TDigits& number) {
    const long place = LeadingPlace(number);
    return place >= -5 && place < 15;
}

} // namespace

std::pair<long double, long double> AxisSpan(long double low, long double high) {
    if (low != high || !std::isfinite(low)) {
        return {low, high};
    }
    const long double half = low == 0 ? 1 : std::pow(10.0L, std::floor(std::log10(std::fabs(low))));
    return {low - half, low + half};
}

TTicks RoundTicks(long double low, long double high, int most) {
    TTicks ticks;
    const long double span = high - low;
    if (most < 1 || !(span > 0) || !std::isfinite(span)) {
        return ticks;
    }
    // From a step of a tenth of span / most up: at most three powers of ten are tried.
    long exponent = static_cast<long>(std::floor(std::log10(span / most))) - 1;
    for (int tried = 0; tried < 12; ++tried, ++exponent) {
        for (const int mantissa : {1, 2, 5}) {
            const long double step = TimesPowerOfTen(mantissa, exponent);
            const long double from = low / step;
            const long double to = high / step;
            const long double first = std::ceil(from - Slack(from));
            const long double last = std::floor(to + Slack(to));
            if (!(std::fabs(first) <= MostSteps && std::fabs(last) <= MostSteps)) {
                return ticks;
            }
            if (last - first + 1 > most) {
                continue;
            }
            ticks.mantissa = mantissa;
            ticks.exponent = exponent;
            std::vector<TDigits> numbers;
            for (auto m = static_cast<std::int64_t>(first); m <= static_cast<std::int64_t>(last);
                 ++m) {
                const std::int64_t multiple = m * mantissa;
                ticks.values.push_back(
                    TimesPowerOfTen(static_cast<long double>(multiple), exponent));
                numbers.push_back(
                    {multiple < 0, std::to_string(multiple < 0 ? -multiple : multiple), exponent});
            }
            bool plain = true;
            for (const TDigits& number : numbers) {
                plain = plain && (number.digits == "0" || Plain(number));
            }
            for (const TDigits& number : numbers) {
                ticks.texts.push_back(
                    number.digits == "0" ? "0"
                    : plain ? SignificantText(number, static_cast<int>(number.digits.size()))
                            : ExponentText(number));
            }
            return ticks;
        }
    }
    return ticks;
}

} // namespace brenvale
