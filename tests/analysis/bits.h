// Singles named by their bit patterns, so that a rounding fault cannot hide behind a literal.
#pragma once

#include <bit>
#include <cstdint>

inline float FromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}
inline std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
