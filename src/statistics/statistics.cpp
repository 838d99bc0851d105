#include "statistics.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/tools/roots.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace brenvale {
namespace {

// Report undefined arguments as NaN instead of throwing: the caller only shows the value.
using Quiet = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

using Fifty = boost::multiprecision::cpp_bin_float_50;

} // namespace

double FisherUpperTail(double ratio, int factorDegrees, int residualDegrees) {
    if (factorDegrees < 1 || residualDegrees < 1 || !(ratio >= 0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::isinf(ratio)) {
        return 0;
    }
    const boost::math::fisher_f_distribution<double, Quiet> f(factorDegrees, residualDegrees);
    return boost::math::cdf(boost::math::complement(f, ratio));
}

TFisherTail FisherUpperTailWide(long double ratio, int factorDegrees, int residualDegrees) {
    constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
    if (factorDegrees < 1 || residualDegrees < 1 || !(ratio >= 0) || std::isinf(ratio)) {
        return {nan, nan, nan};
    }
    const boost::math::fisher_f_distribution<long double, Quiet> f(factorDegrees, residualDegrees);
    const long double tail = boost::math::cdf(boost::math::complement(f, ratio));
    if (tail > 0) {
        const long double density = boost::math::pdf(f, ratio);
        return {tail, std::log10(tail), ratio * density / tail};
    }
    // Below the wide range: the logarithm from fifty digits, whose exponent reaches far further.
    long exponent = 0;
    const std::string digits = FisherUpperTailDigits(
        [&] {
            char text[64];
            std::snprintf(text, sizeof text, "%.25Le", ratio);
            return std::string(text);
        }(),
        0, factorDegrees, residualDegrees, 20, exponent);
    const long double log10Tail = std::log10(std::stold("0." + digits)) +
                                  static_cast<long double>(exponent) +
                                  static_cast<long double>(digits.size());
    return {0, log10Tail, nan};
}

namespace {

// x^(twice / 2) for a whole twice >= 0: by squaring, and a square root for an odd twice. Whole
// and half degrees of freedom need no logarithm.
Fifty HalfPower(const Fifty& x, int twice) {
    Fifty power = 1;
    Fifty square = x;
    for (int n = twice / 2; n > 0; n /= 2) {
        if (n % 2 == 1) {
            power *= square;
        }
        square *= square;
    }
    return twice % 2 == 1 ? Fifty(power * sqrt(x)) : power;
}

// Gamma(twice / 2), over the square root of pi for an odd twice: a product of whole or half
// numbers.
Fifty HalfGamma(int twice) {
    Fifty product = 1;
    for (int m = twice - 2; m >= 1; m -= 2) {
        product *= Fifty(m) / 2;
    }
    return product;
}

// The continued fraction of the regularised incomplete beta I_x(a, b), with the modified Lentz
// steps; it converges quickly where x < (a + 1) / (a + b + 2).
Fifty BetaFraction(const Fifty& a, const Fifty& b, const Fifty& x) {
    const Fifty tiny = std::numeric_limits<Fifty>::min() * 1e10;
    const Fifty tolerance = std::numeric_limits<Fifty>::epsilon() * 4;
    const auto away = [&](const Fifty& v) { return abs(v) < tiny ? tiny : v; };
    Fifty c = 1;
    Fifty d = 1 / away(1 - (a + b) * x / (a + 1));
    Fifty h = d;
    for (int m = 1; m <= 100000; ++m) { // far more steps than the degrees of any data set need
        const Fifty even = m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m));
        d = 1 / away(1 + even * d);
        c = away(1 + even / c);
        h *= d * c;
        const Fifty odd = -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
        d = 1 / away(1 + odd * d);
        c = away(1 + odd / c);
        const Fifty step = d * c;
        h *= step;
        if (abs(step - 1) < tolerance) {
            break;
        }
    }
    return h;
}

// The upper tail of F(d1, d2) at a ratio, as I_x(d2 / 2, d1 / 2) at x = d2 / (d2 + d1 ratio),
// from its series where x lies below the distribution's middle and as one less its mirror above.
// Not Boost.Math's at this precision: its initialisers (gamma_p(400, 400) and a table of
// factorials in fifty digits) would run before main in every process, a millisecond or more.
Fifty FisherUpperTailFifty(const Fifty& ratio, int d1, int d2) {
    const Fifty whole = d2 + d1 * ratio;
    const Fifty x = d2 / whole;
    const Fifty rest = d1 * ratio / whole; // 1 - x, without the cancellation
    // x^a (1 - x)^b / B(a, b); pi is left over from B where both degrees are odd.
    const Fifty pi("3.14159265358979323846264338327950288419716939937510582097494459");
    const Fifty scale = HalfPower(x, d2) * HalfPower(rest, d1) * HalfGamma(d1 + d2) /
                        (HalfGamma(d1) * HalfGamma(d2)) /
                        (d1 % 2 == 1 && d2 % 2 == 1 ? pi : Fifty(1));
    const Fifty a = Fifty(d2) / 2;
    const Fifty b = Fifty(d1) / 2;
    if (x < (a + 1) / (a + b + 2)) {
        return scale * BetaFraction(a, b, x) / a;
    }
    return 1 - scale * BetaFraction(b, a, rest) / b;
}

} // namespace

std::string FisherUpperTailDigits(const std::string& digits, long exponent, int factorDegrees,
                                  int residualDegrees, int count, long& tailExponent) {
    Fifty ratio(digits);
    ratio *= boost::multiprecision::pow(Fifty(10), exponent);
    const Fifty tail = FisherUpperTailFifty(ratio, factorDegrees, residualDegrees);
    if (!(tail > 0)) {
        tailExponent = 0;
        return "0";
    }
    // tail = m * 10^e with 1 <= m < 10; the leading digits are floor(m * 10^(count - 1)). The
    // binary exponent gives e to within one, and the loops below settle it.
    int binary = 0;
    boost::multiprecision::frexp(tail, &binary);
    long e = static_cast<long>(std::floor((binary - 1) * 0.30102999566398120));
    const Fifty top = boost::multiprecision::pow(Fifty(10), count);
    Fifty scaled = tail * boost::multiprecision::pow(Fifty(10), count - 1 - e);
    while (scaled >= top) {
        scaled /= 10;
        ++e;
    }
    while (scaled < top / 10) {
        scaled *= 10;
        --e;
    }
    tailExponent = e - (count - 1);
    return boost::multiprecision::cpp_int(boost::multiprecision::floor(scaled)).str();
}

double StudentQuantile(double probability, double degrees) {
    if (!(degrees > 0) || !(probability > 0 && probability < 1)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const boost::math::students_t_distribution<double, Quiet> t(degrees);
    return boost::math::quantile(t, probability);
}

long double FisherUpperTailReal(long double ratio, long double df1, long double df2) {
    if (!(df1 > 0) || !(df2 > 0) || !(ratio >= 0) || std::isinf(df1) || std::isinf(df2)) {
        return std::numeric_limits<long double>::quiet_NaN();
    }
    if (std::isinf(ratio)) {
        return 0;
    }
    const boost::math::fisher_f_distribution<long double, Quiet> f(df1, df2);
    return boost::math::cdf(boost::math::complement(f, ratio));
}

long double ChiSquaredUpperTail(long double x, long double degrees) {
    if (!(degrees > 0) || !(x >= 0) || std::isinf(degrees)) {
        return std::numeric_limits<long double>::quiet_NaN();
    }
    if (std::isinf(x)) {
        return 0;
    }
    const boost::math::chi_squared_distribution<long double, Quiet> chi(degrees);
    return boost::math::cdf(boost::math::complement(chi, x));
}

namespace {

// P(F <= f) of the noncentral F for many lambda at one f, as the Poisson mixture
//   sum_j e^-mu mu^j / j! I_x(a + j, b),  mu = lambda / 2, x = df1 f / (df1 f + df2),
// a = df1 / 2, b = df2 / 2. The incomplete betas do not depend on lambda: they are held for a
// window of j and reused by every lambda of a search, where Boost's noncentral F would sum them
// afresh each time.
class TNoncentralCdf {
public:
    TNoncentralCdf(double f, int df1, int df2)
        : a_(df1 / 2.0), b_(df2 / 2.0),
          // x and 1 - x each from its own quotient, so that neither loses digits near 1.
          x_(df1 * f / (df1 * f + df2)), y_(df2 / (df1 * f + df2)) {}

    // P(F <= f) at lambda and its derivative, -1/2 sum_j e^-mu mu^j / j! T_j.
    std::pair<double, double> operator()(double lambda) {
        const double mu = lambda / 2;
        // Poisson weights beyond nine standard deviations and ten terms are below 1e-19.
        const double reach = 9 * std::sqrt(mu) + 10;
        const auto from = static_cast<long>(std::max(0.0, std::floor(mu - reach)));
        const auto to = static_cast<long>(std::ceil(mu + reach));
        Cover(from, to);
        if (mu == 0) {
            return {Beta(0), -Term(0) / 2};
        }
        // From the weight at the mode, by the ratios of neighbouring weights.
        const auto mode = static_cast<long>(std::floor(mu));
        const double top = std::exp(-mu + mode * std::log(mu) - std::lgamma(mode + 1.0));
        double sum = top * Beta(mode);
        double slope = top * Term(mode);
        double total = top;
        double weight = top;
        for (long j = mode; j > from; --j) {
            weight *= j / mu;
            sum += weight * Beta(j - 1);
            slope += weight * Term(j - 1);
            total += weight;
        }
        weight = top;
        for (long j = mode; j < to; ++j) {
            weight *= mu / (j + 1);
            sum += weight * Beta(j + 1);
            slope += weight * Term(j + 1);
            total += weight;
        }
        // Over the weights' own sum: the weight at the mode, from a difference of large
        // logarithms, is off by a factor that the window's weights share.
        return {sum / total, -slope / (2 * total)};
    }

private:
    double Beta(long j) const { return beta_[static_cast<std::size_t>(j - first_)]; }
    double Term(long j) const { return terms_[static_cast<std::size_t>(j - first_)]; }

    // I_x(a + j, b) for j from `from` to `to`: from Boost's value at `to`, down by the terms
    //   I_x(a + j, b) - I_x(a + j + 1, b) = x^(a + j) (1 - x)^b / ((a + j) B(a + j, b)) = T_j,
    // T_(j+1) = T_j (a + j + b) x / (a + j + 1), started at the largest T_j, so that no
    // underflow far from it starts the chain at 0.
    void Cover(long from, long to) {
        if (!beta_.empty() && from >= first_ &&
            to <= first_ + static_cast<long>(beta_.size()) - 1) {
            return;
        }
        // A quarter wider on each side, so that the next steps of a search find it covered.
        const long margin = (to - from) / 4;
        from = std::max(0L, from - margin);
        to += margin;
        const auto count = static_cast<std::size_t>(to - from + 1);
        std::vector<double>& terms = terms_;
        terms.assign(count, 0);
        const double peak = ((a_ + b_) * x_ - a_ - 1) / y_;
        // Clamped before the conversion: where 1 - x is tiny the peak lies beyond any long, and
        // a NaN peak starts at the window's first term.
        const double floored = std::floor(peak);
        const long mode = !(floored > static_cast<double>(from)) ? from
                          : floored < static_cast<double>(to)    ? static_cast<long>(floored)
                                                                 : to;
        const auto at = [&](long j) -> double& {
            return terms[static_cast<std::size_t>(j - from)];
        };
        // ibeta_derivative(a, b, x) = x^(a-1) (1-x)^(b-1) / B(a, b), symmetric in (a, x), (b, 1-x).
        at(mode) =
            boost::math::ibeta_derivative(b_, a_ + mode, y_, Quiet()) * x_ * y_ / (a_ + mode);
        // Each ratio apart from the chain of products, whose steps then wait on a product only.
        for (long j = mode; j < to; ++j) {
            at(j + 1) = at(j) * ((a_ + j + b_) * x_ / (a_ + j + 1));
        }
        for (long j = mode; j > from; --j) {
            at(j - 1) = at(j) * ((a_ + j) / ((a_ + j - 1 + b_) * x_));
        }
        beta_.assign(count, 0);
        // I_x(a + to, b) = 1 - I_(1-x)(b, a + to): the complement from 1 - x keeps its digits.
        beta_.back() = boost::math::ibetac(b_, a_ + to, y_, Quiet());
        for (std::size_t i = count - 1; i-- > 0;) {
            beta_[i] = beta_[i + 1] + terms[i];
        }
        first_ = from;
    }

    double a_, b_, x_, y_;
    long first_ = 0;
    std::vector<double> beta_;  // I_x(a + first_ + i, b)
    std::vector<double> terms_; // T_(first_ + i)
};

} // namespace

double FisherNoncentrality(double ratio, int df1, int df2, double probability) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (df1 < 1 || df2 < 1 || !(ratio >= 0) || std::isinf(ratio) ||
        !(probability > 0 && probability < 1)) {
        return nan;
    }
    TNoncentralCdf cdf(ratio, df1, df2);
    if (!(cdf(0).first > probability)) {
        return 0;
    }
    // Newton's steps from the moment estimate df1 (F - 1) moved by a normal quantile of its
    // scatter: that of the noncentral chi-squared df1 F, 2 (df1 + 2 lambda), and that of the
    // denominator, df1 F sqrt(2 / df2). Boost bisects where a step leaves the bracket, whose top
    // lies four such deviations above the estimate, or as many times further as it takes.
    const double estimate = std::max(0.0, df1 * (ratio - 1));
    const double spread =
        std::sqrt(2 * (df1 + 2 * estimate)) + df1 * ratio * std::sqrt(2.0 / df2) + 1;
    double top = std::min(estimate + 4 * spread, MaxNoncentrality);
    while (cdf(top).first > probability) {
        if (top == MaxNoncentrality) {
            return nan;
        }
        top = std::min(estimate + 2 * (top - estimate), MaxNoncentrality);
    }
    const double z =
        boost::math::quantile(boost::math::normal_distribution<double, Quiet>(), 1 - probability);
    const double guess = std::clamp(estimate + z * spread, 0.0, top);
    boost::uintmax_t iterations = 100;
    try { // Boost's Newton has no policy of its own: it throws where it finds no root
        return boost::math::tools::newton_raphson_iterate(
            [&](double l) {
                const auto [value, slope] = cdf(l);
                return std::pair{value - probability, slope};
            },
            guess, 0.0, top, 46, iterations);
    } catch (const std::exception&) {
        return nan;
    }
}

} // namespace brenvale
