// Reading one line as GO does: any bytes, with either decimal separator, then the store.
// A conversion may fail only with EConvertError and the store only with EOverflow.
#include "analysis.h"
#include "finding.h"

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ApplyArithmeticSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<float> point = ReadLine(line, '.');
    const std::optional<float> comma = ReadLine(line, ',');
    // The separator is the only character the regional setting changes.
    if (line.find_first_of(".,") == std::string_view::npos) {
        Require(SameOutcome(point, comma), "a line without separators read differently");
    }
    return 0;
}
