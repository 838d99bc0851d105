// Significance of a variance ratio, for what a user reads next to the four indices.
#pragma once

namespace brenvale {

// The probability that a ratio of variances with these degrees of freedom is at least `ratio`
// by chance: the upper tail of Fisher's F distribution.
//   FisherUpperTail(4.96, 1, 10) -> 0.0500 (the table's 5 % critical value)
// Gives NaN where the distribution is not defined (degrees below 1, a negative or NaN ratio).
double FisherUpperTail(double ratio, int factorDegrees, int residualDegrees);

} // namespace brenvale
