// What a statistician asks after the analysis of variance, on the values as typed: how much of
// the scatter the factor explains and how sure that share is, whether the groups' variances are
// alike, whether the answer holds without normality or equal variances, which groups differ, and
// where each group's mean lies. Made only when a view asks for it, never by GO itself.
//
// Every test works on the exact typed values: y as integers in units of its lowest place, the
// deviations of each pair from its group's exact mean and the differences of the groups' means
// formed from those integers before anything is rounded, so that a large offset common to all
// values costs no digits. The formulas, as R and the usual tools compute them:
//   eta^2 = SS between / SS total, its 95 % interval lambda / (lambda + df1 + df2 + 1) at the
//     noncentralities lambda of the noncentral F whose P(F <= observed F) is 0.975 and 0.025
//     (0 where even lambda = 0 gives less);
//   omega^2 = (SS between - df1 MS within) / (SS total + MS within);
//   epsilon^2 = (SS between - df1 MS within) / SS total;
//   Levene's test in its median form (Brown-Forsythe): the analysis of variance of |y - the
//     group's median|;
//   Welch's analysis of variance: w = n / s^2, F = sum w (mean - weighted mean)^2 / (k - 1)
//     over 1 + 2 (k - 2) / (k^2 - 1) sum (1 - w / sum w)^2 / (n - 1), df2 = (k^2 - 1) / (3 sum
//     (1 - w / sum w)^2 / (n - 1));
//   Kruskal-Wallis: H = 12 / (N (N + 1)) sum R^2 / n - 3 (N + 1) on the mid-ranks, over
//     1 - sum (t^3 - t) / (N^3 - N) for the ties, against chi-squared with k - 1 df;
//   Tukey's HSD: for groups i < j, mean j - mean i -+ q(0.95; k, N - k) sqrt(MS within / 2 (1 /
//     n_i + 1 / n_j)), p = P(Q >= |difference| / that root) of the studentized range;
//   each group's mean -+ t(0.975; n - 1) s / sqrt(n).
#pragma once

#include "typed.h"

#include <span>
#include <string>
#include <vector>

namespace brenvale {

struct TRun;

// Each part holds its numbers, or, where it has none, `reason` says why ("group 2 holds one
// pair"); a number is never NaN where the reason is empty. Degrees of freedom that are whole
// numbers have no error.

struct TEffectSizes {
    std::string reason;
    TEstimate etaSquared, omegaSquared, epsilonSquared;
    // Where eta^2 has a value and its interval none (a ratio beyond the noncentralities the
    // search reaches), why.
    std::string intervalReason;
    TEstimate etaLower, etaUpper; // the 95 % interval of eta^2
};

struct TFTest {
    std::string reason;
    TEstimate F, df1, df2, p;
};

struct TKruskalWallis {
    std::string reason;
    TEstimate H, df, p;
};

// The comparison of groups `first` < `second` (from 0).
struct TTukeyPair {
    int first = 0, second = 0;
    TEstimate difference; // mean of `second` - mean of `first`
    TEstimate lower, upper;
    // Adjusted for all pairs; 0 (with the bound as its error) below MinStudentizedTail.
    TEstimate p;
};

struct TTukey {
    std::string reason;
    TEstimate critical; // q(0.95; k, N - k)
    std::vector<TTukeyPair> pairs;
};

// The 95 % interval of one group's mean: mean -+ half.
struct TMeanInterval {
    std::string reason;
    TEstimate mean, half, lower, upper;
};

struct TInference {
    TEffectSizes effectSizes;
    TFTest levene; // median form
    TFTest welch;
    TKruskalWallis kruskalWallis;
    TTukey tukey;
    std::vector<TMeanInterval> groups; // one a group
};

// The tests on the values as typed: the pairs (x[j], y[j]) in k groups and their analysis by
// AnalyseTyped; `failure` says why where that analysis failed (TypedFailureReason).
//   x = 1 .. 6, y = 2, 4, 3, 8, 9, 7, k = 2 -> Welch F = 37.5, df2 = 4, p = 0.003602;
//   Tukey 2 - 1: 5, [2.733, 7.267], p = 0.003602
TInference Infer(std::span<const TDecimal> x, std::span<const TDecimal> y, int k,
                 const TTypedAnalysis& typed, const std::string& failure);

// The same for a run's values as typed.
TInference Infer(const TRun& run);

} // namespace brenvale
