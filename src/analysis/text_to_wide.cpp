#include "analysis.h"
#include "wide.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <language.h>
#include <optional>
#include <string>

namespace brenvale {
namespace {

// Exponent digits are taken while the exponent read so far is below this.
constexpr int ExponentDigitLimit = 500;

// 10^(27 * 2^i), each the nearest wide value: a larger power takes at most this many rounded
// factors, which keeps the error of the scale within a few units in the last place.
constexpr std::array<Wide, 8> LargePowers = {1e27L,  1e54L,  1e108L,  1e216L,
                                             1e432L, 1e864L, 1e1728L, 1e3456L};

// 10^p for p >= 0; infinity past the wide range.
Wide PowerOfTen(long p) {
    Wide power = ExactWidePowers[p % 27];
    long q = p / 27;
    for (std::size_t i = 0; q != 0; ++i, q >>= 1) {
        if (i == LargePowers.size()) {
            return INFINITY;
        }
        if ((q & 1) != 0) {
            power *= LargePowers[i];
        }
    }
    return power;
}

[[noreturn]] void Invalid(std::string_view text) {
    throw EConvertError(NotAValueMessage(text));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// mantissa * 10 + digit in the wide format, step by step. While the value has at most 19 digits
// it is below 2^64, where every such step is exact, so it is accumulated as an integer first: the
// same value, at a fraction of the cost of wide arithmetic.
class TMantissa {
public:
    void Add(char digit) {
        const auto d = static_cast<unsigned>(digit - '0');
        if (digits_ < ExactDigits) {
            whole_ = whole_ * 10 + d;
            ++digits_;
            return;
        }
        if (digits_ == ExactDigits) {
            wide_ = static_cast<Wide>(whole_);
            ++digits_;
        }
        wide_ = wide_ * 10 + d;
    }

    Wide Value() const { return digits_ <= ExactDigits ? static_cast<Wide>(whole_) : wide_; }

private:
    static constexpr int ExactDigits = 19;
    std::uint64_t whole_ = 0;
    int digits_ = 0;
    Wide wide_ = 0;
};

} // namespace

std::optional<TNumberText> ScanNumber(std::string_view text, char decimalSeparator) {
    std::size_t at = 0;
    const auto more = [&] { return at < text.size(); };
    const auto digitsFrom = [&](std::size_t start) {
        while (more() && IsDigit(text[at])) {
            ++at;
        }
        return text.substr(start, at - start);
    };

    while (more() && text[at] == ' ') {
        ++at;
    }
    TNumberText number;
    if (more() && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at] == '-';
        ++at;
    }
    number.integerDigits = digitsFrom(at);
    bool anyMantissa = !number.integerDigits.empty();
    if (more() && text[at] == decimalSeparator) {
        anyMantissa = true;
        ++at;
        number.fractionDigits = digitsFrom(at);
    }
    if (!anyMantissa) {
        return std::nullopt;
    }

    if (more() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        bool negativeExponent = false;
        if (more() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        long exponent = 0;
        while (more() && IsDigit(text[at]) && exponent < ExponentDigitLimit) {
            exponent = exponent * 10 + (text[at] - '0');
            ++at;
        }
        number.exponent = negativeExponent ? -exponent : exponent;
    }

    while (more() && text[at] == ' ') {
        ++at;
    }
    if (more()) {
        return std::nullopt;
    }
    return number;
}

Wide TextToWide(std::string_view text, char decimalSeparator) {
    const std::optional<Wide> value = ReadWide(text, decimalSeparator);
    if (!value) {
        Invalid(text);
    }
    return *value;
}

std::optional<Wide> ReadWide(std::string_view text, char decimalSeparator) {
    const std::optional<TNumberText> number = ScanNumber(text, decimalSeparator);
    return number ? NumberValue(*number) : std::nullopt;
}

std::string NotAValueMessage(std::string_view text) {
    return Arg(Translate("Failure", "'%1' is not a valid floating point value"), {text});
}

Wide NumberToWide(const TNumberText& number, std::string_view text) {
    const std::optional<Wide> value = NumberValue(number);
    if (!value) {
        Invalid(text);
    }
    return *value;
}

std::optional<Wide> NumberValue(const TNumberText& number) {
    TMantissa digits;
    for (const std::string_view part : {number.integerDigits, number.fractionDigits}) {
        for (const char digit : part) {
            digits.Add(digit);
        }
    }
    const Wide mantissa = digits.Value();
    if (std::isinf(mantissa)) {
        return std::nullopt;
    }
    return MantissaValue(mantissa,
                         number.exponent - static_cast<long>(number.fractionDigits.size()),
                         number.negative);
}

namespace {

// MantissaValue's value into value; false where it lies beyond the wide range. Inlined into both
// callers, so that no wide value goes through memory on its way.
[[gnu::always_inline]] inline bool Scale(Wide& value, long scale, bool negative) {
    if (value != 0 && scale > 0) {
        value = value * (scale < static_cast<long>(ExactWidePowers.size()) ? ExactWidePowers[scale]
                                                                           : PowerOfTen(scale));
    } else if (value != 0 && scale < 0) {
        // Past the wide range the divisor is split in two, so a long mantissa can still scale
        // down to a representable value.
        constexpr long MaxDivisorExponent = 4900;
        long rest = -scale;
        while (rest > MaxDivisorExponent && value != 0) {
            value = value / PowerOfTen(MaxDivisorExponent);
            rest -= MaxDivisorExponent;
        }
        value = value / (rest < static_cast<long>(ExactWidePowers.size()) ? ExactWidePowers[rest]
                                                                          : PowerOfTen(rest));
    }
    if (std::isinf(value)) {
        return false;
    }
    if (std::fabs(value) < LDBL_MIN) {
        value = 0;
    }
    value = negative ? -value : value;
    return true;
}

} // namespace

std::optional<float> StoredMantissaValue(std::uint64_t mantissa, long scale, bool negative) {
    Wide value = static_cast<Wide>(mantissa);
    if (!Scale(value, scale, negative)) {
        return std::nullopt;
    }
    return detail::Store(value);
}

std::optional<Wide> MantissaValue(Wide mantissa, long scale, bool negative) {
    Wide value = mantissa;
    return Scale(value, scale, negative) ? std::optional(value) : std::nullopt;
}

} // namespace brenvale
