// Reading one line as GO does: any bytes, with either decimal separator, then the store.
// A conversion may fail only with EConvertError and the store only with EOverflow. Where the
// one-pass reading of plain lines takes the line, it gives the grammar's exact value and single.
#include "analysis.h"
#include "finding.h"
#include "input.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace brenvale;
using fuzz::Finding;
using fuzz::Require;

// The stored single, or nothing when the line does not convert or does not fit a single.
std::optional<float> ReadLine(std::string_view line, char decimalSeparator) {
    Wide wide;
    try {
        wide = TextToWide(line, decimalSeparator);
    } catch (const EConvertError& e) {
        // Compared as C strings: a message is shown up to its first NUL, as what() gives it.
        const std::string expected =
            "'" + std::string(line) + "' is not a valid floating point value";
        Require(std::strcmp(e.what(), expected.c_str()) == 0,
                "conversion failure without the line quoted exactly");
        return std::nullopt;
    } catch (...) {
        Finding("conversion failed with something other than EConvertError");
    }
    // Past the wide range the text is invalid; it never yields an infinity or a not-a-number.
    Require(std::isfinite(wide), "conversion gave a value that is not finite");

    // Halfway between the largest single (odd significand) and 2^128: from here on, rounding to
    // nearest with ties to even reaches 2^128.
    const Wide overflowFrom = std::ldexp(Wide{1}, 128) - std::ldexp(Wide{1}, 103);
    try {
        const float stored = StoreSample(wide);
        Require(std::fabs(wide) < overflowFrom, "store kept a value that rounds to 2^128");
        Require(std::isfinite(stored), "store gave a single that is not finite");
        return stored;
    } catch (const EOverflow&) {
        Require(std::fabs(wide) >= overflowFrom, "store overflowed on a value within the range");
        return std::nullopt;
    } catch (...) {
        Finding("store failed with something other than EOverflow");
    }
}

bool SameOutcome(std::optional<float> a, std::optional<float> b) {
    if (!a || !b) {
        return !a && !b;
    }
    return *a == *b && std::signbit(*a) == std::signbit(*b);
}

// The one-pass reading against ScanNumber, DecimalOf and StoredOf.
void CheckPlainLine(std::string_view line, char decimalSeparator) {
    TDecimal decimal;
    float stored = 0;
    if (!ReadPlainLine(line, decimalSeparator, decimal, stored)) {
        return;
    }
    const std::optional<TNumberText> number = ScanNumber(line, decimalSeparator);
    Require(number.has_value(), "a plain line that the grammar refuses");
    const TDecimal expected = DecimalOf(*number);
    Require(decimal.negative == expected.negative && decimal.coefficient == expected.coefficient &&
                decimal.digits == expected.digits && decimal.exponent == expected.exponent &&
                decimal.digitCount == expected.digitCount,
            "a plain line's exact value differs from DecimalOf's");
    const std::optional<float> single = StoredOf(expected, *number);
    Require(single && std::bit_cast<std::uint32_t>(*single) == std::bit_cast<std::uint32_t>(stored),
            "a plain line's single differs from StoredOf's");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ApplyArithmeticSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<float> point = ReadLine(line, '.');
    const std::optional<float> comma = ReadLine(line, ',');
    CheckPlainLine(line, '.');
    CheckPlainLine(line, ',');
    // The separator is the only character the regional setting changes.
    if (line.find_first_of(".,") == std::string_view::npos) {
        Require(SameOutcome(point, comma), "a line without separators read differently");
    }
    return 0;
}
