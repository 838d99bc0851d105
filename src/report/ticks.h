// The round numbers an axis is marked with: multiples of 1, 2 or 5 times a power of ten, each
// written as the tables write numbers. No Qt, so that the choice can be checked as numbers alone.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace brenvale {

// [low, high] as an axis spans it: a single value (low == high) gets a round span on either side
// of it, so that it lies in the middle between round ticks; a span is kept as it is.
//   AxisSpan(1, 6) -> {1, 6};  AxisSpan(7.7e25, 7.7e25) -> {6.7e25, 8.7e25};  AxisSpan(0, 0) ->
//   {-1, 1};  AxisSpan(-0.03, -0.03) -> {-0.04, -0.02}
std::pair<long double, long double> AxisSpan(long double low, long double high);

struct TTicks {
    int mantissa = 0;  // of the step: 1, 2 or 5; 0 where there are no ticks
    long exponent = 0; // the step is mantissa * 10^exponent
    std::vector<long double> values;
    // Each value exactly, with "." as the point: plain digits, or where one of the values would
    // need an exponent (below 1e-5 or from 1e15 on), every value but 0 with one.
    std::vector<std::string> texts;
};

// The multiples of the step that lie in [low, high], for the smallest step that gives at most
// `most` of them. None where the span is empty or not finite, or where the step is too fine to
// tell the multiples apart in the wide format (more than 10^18 steps from 0).
//   RoundTicks(1, 6, 10) -> step 1: "1" .. "6";  RoundTicks(0, 3e-5, 4) -> step 1e-5: "0",
//   "1e-05", "2e-05", "3e-05";  RoundTicks(20240101, 20240110, 5) -> "20240102" .. "20240110"
TTicks RoundTicks(long double low, long double high, int most);

} // namespace brenvale
