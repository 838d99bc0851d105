// The number format on every 32-bit pattern: never shorter than six characters, and every finite
// value shown so that reading the text back gives the value again, to the digits shown.
#include "analysis.h"
#include "finding.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace brenvale;
using fuzz::Finding;
using fuzz::Require;

__extension__ typedef unsigned __int128 Uint128;

// One unit of rounding in the wide format, relative.
const Wide WideEpsilon = std::ldexp(Wide{1}, -64);

// The fixed form below 10^18: blanks only up to six characters, an optional "-", digits, ".",
// three digits. Returns the digits as a number of thousandths.
Uint128 FixedThousandths(const std::string& text, bool negative) {
    std::size_t at = text.find_first_not_of(' ');
    Require(at != std::string::npos, "a text of blanks");
    Require(at == 0 || text.size() == 6, "padded beyond six characters");
    Require((text[at] == '-') == negative, "the sign does not match the value's sign");
    at += negative ? 1 : 0;
    const std::size_t point = text.find('.', at);
    Require(point != std::string::npos && point > at && text.size() - point == 4,
            "not digits, a point and three decimals");
    Uint128 thousandths = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (i != point) {
            Require(text[i] >= '0' && text[i] <= '9', "a character other than a digit");
            thousandths = thousandths * 10 + static_cast<unsigned>(text[i] - '0');
        }
    }
    return thousandths;
}

// round(magnitude * 1000), an exact half up. magnitude * 1000 needs at most 34 significant bits,
// so the wide product is exact, and so are its floor and fraction.
Uint128 ExpectedThousandths(float magnitude) {
    const Wide scaled = Wide{magnitude} * 1000;
    const Wide whole = std::floor(scaled);
    return static_cast<Uint128>(whole) + (scaled - whole >= Wide{0.5} ? 1 : 0);
}

Wide ReadBack(const std::string& text) {
    try {
        return TextToWide(text, '.');
    } catch (...) {
        Finding("a shown number does not read back");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ApplyArithmeticSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    const float value = std::bit_cast<float>(bits);
    const std::string text = FormatIndex(value);
    Require(text.size() >= 6, "shorter than six characters");
    if (!std::isfinite(value)) {
        return 0;
    }

    const Wide magnitude = std::fabs(Wide{value});
    const Wide error = std::fabs(ReadBack(text) - Wide{value});
    if (magnitude < Wide{1e18L}) {
        Require(FixedThousandths(text, std::signbit(value)) ==
                    ExpectedThousandths(std::fabs(value)),
                "thousandths not rounded to nearest, an exact half up");
        // Reading the at most 21 digits back is exact up to 2^64, then rounds at the last two
        // digits and once more in the division by 1000: three roundings of 2^-64 at most.
        const Wide slack = 4 * WideEpsilon * (magnitude + 1);
        Require(error <= Wide{0.0005L} + slack, "reads back further than half a thousandth");
    } else if (text.find('E') == std::string::npos) {
        // 18 significant digits, the rest zeros: each of up to 39 digits read may round once.
        Require(error <= magnitude * (Wide{5e-18L} + 48 * WideEpsilon),
                "reads back further than half a unit of the 18th digit");
    } else {
        Require(text.size() == 10, "scientific form not ten characters");
        Require(error <= magnitude * (Wide{0.05L} + 8 * WideEpsilon),
                "reads back further than half a unit of the second digit");
    }
    return 0;
}
