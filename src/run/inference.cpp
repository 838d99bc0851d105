#include "inference.h"

#include "run.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <statistics.h>
#include <tuple>

namespace brenvale {
namespace {

__extension__ typedef __int128 Int128;

// Relative bounds of the errors: of sums of at most 500 products of exact integers, each rounded
// once in the wide format (500 * 2^-64 with room to spare); of Student's quantiles and of the
// tails of Boost's distributions at such arguments; of the studentized range from its integral;
// of the roots sought to 46 bits. The tests hold the results against references within them.
constexpr long double SumError = 1e-15L;
constexpr long double QuantileError = 1e-14L;
constexpr long double TailError = 1e-12L;
constexpr long double RangeTailError = 1e-9L;
constexpr long double RootError = 1e-11L;

TEstimate Relative(long double value, long double error) {
    return {value, std::fabs(value) * error};
}

TEstimate Whole(int n) {
    return {static_cast<long double>(n), 0};
}

std::string GroupNumber(int g) {
    return std::to_string(g + 1);
}

// The pairs grouped, y as integers in units of 10^unit, and per group its size and sum.
struct TData {
    int k = 0;
    int count = 0;
    long unit = 0;
    std::vector<int> slot;
    std::vector<std::int64_t> y;
    std::array<int, MaxGroups> n{};
    std::array<Int128, MaxGroups> sum{};
    // Per group, sum of (n y_j - S_g)^2 / n^2 (n - 1): its variance in units^2, over n >= 2;
    // n y_j - S_g is n times the pair's deviation from the group's exact mean.
    std::array<long double, MaxGroups> variance{};
    long double ssWithin = 0; // in units^2
};

std::size_t At(int g) {
    return static_cast<std::size_t>(g);
}

TData DataOf(const TScaledFactor& Y, std::vector<int> slot, int k) {
    TData d;
    d.k = k;
    d.count = static_cast<int>(slot.size());
    d.unit = Y.unit;
    d.slot = std::move(slot);
    d.y = Y.values;
    for (std::size_t j = 0; j < d.y.size(); ++j) {
        ++d.n[At(d.slot[j])];
        d.sum[At(d.slot[j])] += d.y[j];
    }
    std::array<long double, MaxGroups> squares{};
    for (std::size_t j = 0; j < d.y.size(); ++j) {
        const int g = d.slot[j];
        const auto e =
            static_cast<long double>(static_cast<Int128>(d.n[At(g)]) * d.y[j] - d.sum[At(g)]);
        squares[At(g)] = squares[At(g)] + e * e;
    }
    for (int g = 0; g < k; ++g) {
        const auto n = static_cast<long double>(d.n[At(g)]);
        const long double within = squares[At(g)] / (n * n);
        d.ssWithin = d.ssWithin + within;
        d.variance[At(g)] = d.n[At(g)] > 1 ? within / (n - 1) : 0;
    }
    return d;
}

// mean_h - mean_g in units, from the exact integer (n_g S_h - n_h S_g) / (n_g n_h).
long double MeanDifference(const TData& d, int g, int h) {
    const Int128 numerator = static_cast<Int128>(d.n[At(g)]) * d.sum[At(h)] -
                             static_cast<Int128>(d.n[At(h)]) * d.sum[At(g)];
    return static_cast<long double>(numerator) /
           (static_cast<long double>(d.n[At(g)]) * d.n[At(h)]);
}

TEstimate UpperTailOfF(long double F, long double df1, long double df2) {
    return Relative(FisherUpperTailReal(F, df1, df2), TailError);
}

// ---- Effect sizes -------------------------------------------------------------------------

// A relative error below which an estimate settles the ten digits the tables show.
constexpr long double SettledError = 1e-12L;

TEffectSizes EffectSizes(const TTypedAnalysis& a, std::span<const TDecimal> x,
                         std::span<const TDecimal> y) {
    TEffectSizes e;
    const TEstimate& F = a.indices[3];
    if (!std::isfinite(F.error)) {
        e.reason = Translate("Run", "the ratio lies beyond the range of the wide format");
        return e;
    }
    const long double f = F.value;
    const long double df1 = a.factorDegrees;
    const long double df2 = a.residualDegrees;
    e.etaSquared = a.indices[0];
    // omega^2 = df1 (F - 1) / (df1 F + df2 + 1) and epsilon^2 = df1 (F - 1) / (df1 F + df2), the
    // formulas above divided by MS within: F's error moves each by its derivative.
    const long double omegaDenominator = df1 * f + df2 + 1;
    e.omegaSquared = {df1 * (f - 1) / omegaDenominator,
                      df1 * (df1 + df2 + 1) / (omegaDenominator * omegaDenominator) * F.error +
                          std::fabs(df1 * (f - 1) / omegaDenominator) * SumError};
    const long double epsilonDenominator = df1 * f + df2;
    e.epsilonSquared = {df1 * (f - 1) / epsilonDenominator,
                        df1 * (df1 + df2) / (epsilonDenominator * epsilonDenominator) * F.error +
                            std::fabs(df1 * (f - 1) / epsilonDenominator) * SumError};
    // Where F lies so near 1 that its error leaves the sign of F - 1 open, the exact difference.
    if (!(e.omegaSquared.error <= std::fabs(e.omegaSquared.value) * SettledError &&
          e.epsilonSquared.error <= std::fabs(e.epsilonSquared.value) * SettledError)) {
        std::tie(e.omegaSquared, e.epsilonSquared) =
            TExactTyped(x, y, a.groupCount).OmegaAndEpsilonSquared();
    }
    const double ratio = static_cast<double>(f);
    // The largest ratio within F's bound and its double's rounding.
    const double highest = static_cast<double>(f + F.error + f * 0x1p-52L);
    const auto bound = [&](double probability) {
        const double lambda =
            FisherNoncentrality(ratio, a.factorDegrees, a.residualDegrees, probability);
        if (lambda == 0 &&
            FisherNoncentrality(highest, a.factorDegrees, a.residualDegrees, probability) == 0) {
            // Even the largest F of the bound has P(F <= f) below `probability` at lambda = 0:
            // the bound is 0 exactly.
            return TEstimate{0, 0};
        }
        const long double share = lambda / (lambda + df1 + df2 + 1);
        // lambda's error, and F's own and its double's through d lambda / dF, about df1 where
        // lambda is large: twice that.
        const long double error = (lambda * RootError + 2 * df1 * (F.error + f * 0x1p-53L)) *
                                  (df1 + df2 + 1) /
                                  ((lambda + df1 + df2 + 1) * (lambda + df1 + df2 + 1));
        return TEstimate{share, error};
    };
    e.etaLower = bound(0.975);
    e.etaUpper = bound(0.025);
    if (std::isnan(e.etaLower.value) || std::isnan(e.etaUpper.value)) {
        e.intervalReason =
            Translate("Run", "the ratio is too large for its interval (a noncentrality above 1e8)");
        e.etaLower = e.etaUpper = {};
    }
    return e;
}

// ---- Levene's test ------------------------------------------------------------------------

TFTest Levene(const TData& d) {
    TFTest t;
    if (d.count == d.k) {
        t.reason = Translate("Run", "every group holds one pair");
        return t;
    }
    // Twice |y - median| as integers: within a group sorted, the median is the middle value or
    // the mean of the two middle ones.
    std::vector<std::size_t> order(d.y.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        return d.slot[i] != d.slot[j] ? d.slot[i] < d.slot[j] : d.y[i] < d.y[j];
    });
    std::vector<Int128> z(d.y.size());
    std::array<Int128, MaxGroups> zSum{};
    Int128 zTotal = 0;
    for (std::size_t first = 0; first < order.size();) {
        const int g = d.slot[order[first]];
        const auto n = static_cast<std::size_t>(d.n[At(g)]);
        const Int128 twiceMedian =
            static_cast<Int128>(d.y[order[first + (n - 1) / 2]]) + d.y[order[first + n / 2]];
        for (std::size_t i = first; i < first + n; ++i) {
            const Int128 deviation = 2 * static_cast<Int128>(d.y[order[i]]) - twiceMedian;
            z[order[i]] = deviation < 0 ? -deviation : deviation;
            zSum[At(g)] += z[order[i]];
        }
        zTotal += zSum[At(g)];
        first += n;
    }
    // The analysis of variance of z, each sum of squares from exact integers as in the typed
    // analysis: within, (n z - Z_g)^2 / n^2; between, (N Z_g - n_g Z)^2 / (n_g N^2).
    long double within = 0;
    bool noScatterWithin = true;
    for (std::size_t j = 0; j < z.size(); ++j) {
        const int g = d.slot[j];
        const Int128 e = static_cast<Int128>(d.n[At(g)]) * z[j] - zSum[At(g)];
        noScatterWithin = noScatterWithin && e == 0;
        const auto n = static_cast<long double>(d.n[At(g)]);
        within = within + static_cast<long double>(e) * static_cast<long double>(e) / (n * n);
    }
    if (noScatterWithin) {
        t.reason = Translate("Run", "the distances from the medians do not vary within any group");
        return t;
    }
    long double between = 0;
    const auto N = static_cast<long double>(d.count);
    for (int g = 0; g < d.k; ++g) {
        const auto e = static_cast<long double>(static_cast<Int128>(d.count) * zSum[At(g)] -
                                                static_cast<Int128>(d.n[At(g)]) * zTotal);
        between = between + e * e / (d.n[At(g)] * N * N);
    }
    const int df1 = d.k - 1;
    const int df2 = d.count - d.k;
    const long double F = between * df2 / (within * df1);
    t.F = Relative(F, SumError);
    t.df1 = Whole(df1);
    t.df2 = Whole(df2);
    t.p = UpperTailOfF(F, df1, df2);
    return t;
}

// ---- Welch's analysis of variance ---------------------------------------------------------

TFTest Welch(const TData& d) {
    TFTest t;
    for (int g = 0; g < d.k; ++g) {
        if (d.n[At(g)] < 2) {
            t.reason = Arg(Translate("Run", "group %1 holds one pair"), {GroupNumber(g)});
            return t;
        }
        if (d.variance[At(g)] == 0) {
            t.reason = Arg(Translate("Run", "y is constant within group %1"), {GroupNumber(g)});
            return t;
        }
    }
    std::array<long double, MaxGroups> w{};
    long double total = 0;
    for (int g = 0; g < d.k; ++g) {
        w[At(g)] = d.n[At(g)] / d.variance[At(g)];
        total = total + w[At(g)];
    }
    // sum w (m - weighted mean)^2 = sum over pairs g < h of w_g w_h (m_g - m_h)^2 / sum w, and
    // 1 - w_g / sum w = the other weights over their sum: sums of positive terms only, each
    // difference of means from exact integers.
    long double scatter = 0;
    long double shares = 0;
    for (int g = 0; g < d.k; ++g) {
        long double others = 0;
        for (int h = 0; h < d.k; ++h) {
            if (h == g) {
                continue;
            }
            others = others + w[At(h)];
            if (h > g) {
                const long double difference = MeanDifference(d, g, h);
                scatter = scatter + w[At(g)] * w[At(h)] * difference * difference;
            }
        }
        const long double share = others / total;
        shares = shares + share * share / (d.n[At(g)] - 1);
    }
    scatter = scatter / total;
    const long double k = d.k;
    const long double tmp = shares / (k * k - 1);
    const long double F = scatter / ((k - 1) * (1 + 2 * (k - 2) * tmp));
    const long double df2 = 1 / (3 * tmp);
    t.F = Relative(F, SumError);
    t.df1 = Whole(d.k - 1);
    t.df2 = Relative(df2, SumError);
    t.p = UpperTailOfF(F, k - 1, df2);
    return t;
}

// ---- Kruskal-Wallis -----------------------------------------------------------------------

TKruskalWallis KruskalWallis(const TData& d) {
    TKruskalWallis t;
    std::vector<std::size_t> order(d.y.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t i, std::size_t j) { return d.y[i] < d.y[j]; });
    // Twice the mid-rank of a run of ties from position first to last (from 1): first + last.
    std::array<std::int64_t, MaxGroups> twiceRanks{};
    std::int64_t ties = 0; // sum of t^3 - t
    for (std::size_t first = 0; first < order.size();) {
        std::size_t last = first;
        while (last + 1 < order.size() && d.y[order[last + 1]] == d.y[order[first]]) {
            ++last;
        }
        const auto twiceRank = static_cast<std::int64_t>(first + last + 2);
        for (std::size_t i = first; i <= last; ++i) {
            twiceRanks[At(d.slot[order[i]])] += twiceRank;
        }
        const auto run = static_cast<std::int64_t>(last - first + 1);
        ties += run * run * run - run;
        first = last + 1;
    }
    const auto N = static_cast<std::int64_t>(d.count);
    const std::int64_t cubes = N * N * N - N;
    if (ties == cubes) {
        t.reason = Translate("Run", "all values of y are equal");
        return t;
    }
    // H = 12 / (N (N + 1)) sum (R_g - n_g (N + 1) / 2)^2 / n_g, each deviation twice an integer;
    // over the correction (N^3 - N - ties) / (N^3 - N).
    long double sum = 0;
    for (int g = 0; g < d.k; ++g) {
        const auto e = static_cast<long double>(twiceRanks[At(g)] - d.n[At(g)] * (N + 1));
        sum = sum + e * e / (4 * static_cast<long double>(d.n[At(g)]));
    }
    const long double H = 12 * sum / (static_cast<long double>(N) * (N + 1)) *
                          static_cast<long double>(cubes) / static_cast<long double>(cubes - ties);
    t.H = Relative(H, SumError);
    t.df = Whole(d.k - 1);
    t.p = Relative(ChiSquaredUpperTail(H, d.k - 1), TailError);
    return t;
}

// ---- Tukey's HSD --------------------------------------------------------------------------

TTukey Tukey(const TData& d) {
    TTukey t;
    const int df = d.count - d.k;
    TStudentizedRange range(d.k, df);
    const long double critical = range.Quantile(0.05);
    t.critical = Relative(critical, RootError);
    const long double msWithin = d.ssWithin / df;
    for (int i = 0; i < d.k; ++i) {
        for (int j = i + 1; j < d.k; ++j) {
            TTukeyPair pair;
            pair.first = i;
            pair.second = j;
            const long double difference = MeanDifference(d, i, j);
            const long double error = std::sqrt(
                msWithin / 2 * (1.0L / d.n[At(i)] + 1.0L / d.n[At(j)])); // of the difference
            const long double half = critical * error;
            const long double q = std::fabs(difference) / error;
            const double p = range.UpperTail(static_cast<double>(q));
            pair.difference = Relative(TimesPowerOfTen(difference, d.unit), SumError);
            const long double scaledHalf = TimesPowerOfTen(half, d.unit);
            pair.lower = {pair.difference.value - scaledHalf,
                          pair.difference.error + scaledHalf * RootError};
            pair.upper = {pair.difference.value + scaledHalf,
                          pair.difference.error + scaledHalf * RootError};
            pair.p = p > 0 ? Relative(p, RangeTailError) : TEstimate{0, MinStudentizedTail};
            t.pairs.push_back(pair);
        }
    }
    return t;
}

// ---- The groups' means --------------------------------------------------------------------

std::vector<TMeanInterval> MeanIntervals(const TData& d) {
    std::vector<TMeanInterval> intervals(At(d.k));
    for (int g = 0; g < d.k; ++g) {
        TMeanInterval& interval = intervals[At(g)];
        const int n = d.n[At(g)];
        if (n < 2) {
            interval.reason = Arg(Translate("Run", "group %1 holds one pair"), {GroupNumber(g)});
            continue;
        }
        const long double mean =
            TimesPowerOfTen(static_cast<long double>(d.sum[At(g)]) / n, d.unit);
        const long double half = TimesPowerOfTen(
            StudentQuantile(0.975, n - 1) * std::sqrt(d.variance[At(g)] / n), d.unit);
        // The mean within 3 roundings of the wide format, the quantile within Boost's bound; a
        // bound's sum rounds once more.
        interval.mean = {mean, std::fabs(mean) * 0x1p-62L};
        interval.half = Relative(half, QuantileError);
        const long double error = interval.mean.error + interval.half.error;
        interval.lower = {mean - half, error + std::fabs(mean - half) * 0x1p-64L};
        interval.upper = {mean + half, error + std::fabs(mean + half) * 0x1p-64L};
    }
    return intervals;
}

} // namespace

TInference Infer(std::span<const TDecimal> x, std::span<const TDecimal> y, int k,
                 const TTypedAnalysis& typed, const std::string& failure) {
    TInference inference;
    const auto refuseAll = [&](const std::string& reason) {
        inference.effectSizes.reason = inference.levene.reason = inference.welch.reason =
            inference.kruskalWallis.reason = inference.tukey.reason = reason;
        inference.groups.assign(static_cast<std::size_t>(std::max(k, 0)), {reason, {}, {}, {}, {}});
        return inference;
    };
    switch (typed.failure) {
    case TTypedFailure::None:
    case TTypedFailure::NoResidualDegrees:
    case TTypedFailure::ConstantWithinGroups:
        break; // groups with pairs: the tests that need no scatter within them still apply
    default:
        return refuseAll(failure);
    }
    const std::optional<TScaledFactor> Y = ScaledFactorOf(y);
    if (!Y) {
        return refuseAll(Translate("Run", "y spans more than 17 decimal places between its "
                                          "largest and smallest digits"));
    }
    const TData d = DataOf(*Y, TypedGroupsOf(x, y, k), k);
    if (typed.Succeeded()) {
        inference.effectSizes = EffectSizes(typed, x, y);
        inference.tukey = Tukey(d);
    } else {
        inference.effectSizes.reason = inference.tukey.reason = failure;
    }
    inference.levene = Levene(d);
    inference.welch = Welch(d);
    inference.kruskalWallis = KruskalWallis(d);
    inference.groups = MeanIntervals(d);
    return inference;
}

TInference Infer(const TRun& run) {
    return Infer(run.typedX, run.typedY, run.groupCount, run.typed,
                 run.typed.Succeeded() ? "" : TypedFailureReason(run));
}

} // namespace brenvale
