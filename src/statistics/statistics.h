// The distributions behind what a user reads next to the four indices: the significance of the
// variance ratio, and those of the tests on the data (Boost.Math, and the studentized range from
// its integral with Boost.Math's quadrature).
#pragma once

#include <string>
#include <vector>

namespace brenvale {

// The probability that a ratio of variances with these degrees of freedom is at least `ratio`
// by chance: the upper tail of Fisher's F distribution.
//   FisherUpperTail(4.96, 1, 10) -> 0.0500 (the table's 5 % critical value)
// Gives NaN where the distribution is not defined (degrees below 1, a negative or NaN ratio).
double FisherUpperTail(double ratio, int factorDegrees, int residualDegrees);

// The same tail in the wide format, with how much it moves with the ratio: the density times the
// ratio over the tail, so that a relative error e of the ratio moves the tail by about
// sensitivity * e, relatively. tail is 0 below the wide format's range; log10Tail stays right
// there. All NaN where the distribution is not defined.
struct TFisherTail {
    long double tail;
    long double log10Tail;
    long double sensitivity;
};
TFisherTail FisherUpperTailWide(long double ratio, int factorDegrees, int residualDegrees);

// The tail to 50 significant digits, for a ratio given by its decimal digits (the ratio is
// digits * 10^exponent): the tail's leading `count` digits, truncated, and the exponent of the last
// (the tail is about digits * 10^tailExponent). For the digits the wide format leaves open, and
// for tails far below its range.
//   FisherUpperTailDigits("375", -1, 1, 4, 6, e) -> "360223" with e = -8
std::string FisherUpperTailDigits(const std::string& digits, long exponent, int factorDegrees,
                                  int residualDegrees, int count, long& tailExponent);

// The t of Student's distribution with P(T <= t) = probability: for the intervals of means.
//   StudentQuantile(0.975, 10) -> 2.228138852
double StudentQuantile(double probability, double degrees);

// The upper tail of Fisher's F with any positive degrees of freedom, in the wide format, 0 only
// below its range: for Welch's second degrees of freedom, which is no whole number. NaN where the
// distribution is not defined.
//   FisherUpperTailReal(3.5, 2, 10.5) -> 0.06844..
long double FisherUpperTailReal(long double ratio, long double df1, long double df2);

// The upper tail of chi-squared, in the wide format, 0 only below its range; NaN where undefined.
//   ChiSquaredUpperTail(3.841458821, 1) -> 0.05
long double ChiSquaredUpperTail(long double x, long double degrees);

// The noncentrality lambda at which Fisher's noncentral F(df1, df2, lambda) has
// P(F <= ratio) = probability. That probability falls as lambda grows: 0 where it lies below
// `probability` already at lambda = 0. NaN beyond MaxNoncentrality, where the search finds no
// root, or where undefined.
//   FisherNoncentrality(37.5, 1, 4, 0.975) -> 2.50413..
//   FisherNoncentrality(0.5, 2, 10, 0.975) -> 0
inline constexpr double MaxNoncentrality = 1e8;
double FisherNoncentrality(double ratio, int df1, int df2, double probability);

// The smallest upper tail of the studentized range that TStudentizedRange gives; below, 0.
inline constexpr double MinStudentizedTail = 1e-270;

// The studentized range of k means: the range of k independent standard normal values over an
// independent estimate of their standard deviation with `degrees` degrees of freedom. Its upper
// tail, from its integral: for Tukey's comparisons of every pair of k groups. One object serves
// many ratios of one k and one df, and keeps what they share.
//   TStudentizedRange(3, 10).UpperTail(3.8768) -> 0.05 (the table's 5 % point)
class TStudentizedRange {
public:
    TStudentizedRange(int k, double degrees);
    // P(Q >= q), to a relative 1e-9 and an absolute 1e-10; 0 below MinStudentizedTail.
    double UpperTail(double q);
    // The q with P(Q >= q) = tail, for 1e-12 <= tail < 1.
    double Quantile(double tail);

private:
    double LatticeLogTail(int m);
    double LogRangeTail(double w);

    int k_;
    double degrees_;
    double logScale_;
    std::vector<double> logTail_; // log G at the lattice's points, NaN until needed
};

} // namespace brenvale
