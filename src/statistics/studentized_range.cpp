#include "statistics.h"

#include <algorithm>
#include <array>
#include <boost/math/quadrature/trapezoidal.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <limits>
#include <numbers>

namespace brenvale {
namespace {

// G(w) = P(range of k standard normals >= w) is held at the lattice points w = m * Step. Its
// inner integral runs over z on every second lattice point, so that Phi(z) and Phi(z - w) are
// lattice points too and come from a table, not from erfc.
constexpr double Step = 0.125;
constexpr int ZStride = 2; // the inner trapezoidal step, 0.25: G to a relative 1e-13
constexpr double ZStep = ZStride * Step;
// Half the inner integral's span around w / 2, where phi(z) Phi(z - w) falls below 1e-18 of its
// peak, and the upper end it reaches at least, where phi(z) alone does.
constexpr double InnerHalfSpan = 6.5;
constexpr double InnerTop = 8.75;
constexpr std::size_t InnerNodes = 64; // (6.5 + 8.75) / 0.25 + 3
// The largest w held: G(52) is about 5e-296 for two means, still a normal double; a tail whose
// integrand lies beyond is below MinStudentizedTail.
constexpr int TopPoint = 416; // 52 / Step
// Twelve lattice points interpolate log G to a relative 1e-10. The lattice runs on below 0, where
// the same integral continues G smoothly, so that every stencil is centred.
constexpr int Stencil = 12;
constexpr int BottomPoint = -Stencil;
// Phi at every lattice point the inner integral reaches: z - w from -(52 / 2 + 6.5) on.
constexpr int TablePoints = 296; // 37 / Step

struct TNormalTable {
    std::array<double, 2 * TablePoints + 1> lower{}; // Phi(l Step)
    std::array<double, 2 * TablePoints + 1> density{};

    TNormalTable() {
        for (int l = -TablePoints; l <= TablePoints; ++l) {
            const double z = l * Step;
            lower[static_cast<std::size_t>(l + TablePoints)] = 0.5 * std::erfc(-z / std::sqrt(2.0));
            density[static_cast<std::size_t>(l + TablePoints)] =
                std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi);
        }
    }
    double Lower(int l) const { return lower[static_cast<std::size_t>(l + TablePoints)]; }
    // 1 - Phi(l Step), without the cancellation.
    double Upper(int l) const { return Lower(-l); }
    double Density(int l) const { return density[static_cast<std::size_t>(l + TablePoints)]; }
};

const TNormalTable& NormalTable() {
    static const TNormalTable table;
    return table;
}

// 1 / prod_{j != i} (i - j): the Lagrange basis on the points 0 .. 11 without a division.
constexpr std::array<double, Stencil> BasisScale = [] {
    std::array<double, Stencil> scale{};
    for (int i = 0; i < Stencil; ++i) {
        double product = 1;
        for (int j = 0; j < Stencil; ++j) {
            if (j != i) {
                product *= i - j;
            }
        }
        scale[static_cast<std::size_t>(i)] = 1 / product;
    }
    return scale;
}();

} // namespace

TStudentizedRange::TStudentizedRange(int k, double degrees)
    : k_(k), degrees_(degrees),
      logScale_(std::log(2.0) + degrees / 2 * std::log(degrees / 2) - std::lgamma(degrees / 2)),
      logTail_(static_cast<std::size_t>(TopPoint - BottomPoint + 1),
               std::numeric_limits<double>::quiet_NaN()) {}

// The range of k normals is at least w with probability
//   G(w) = k * integral phi(z) Phi(z - w) sum_{i = 0}^{k - 2} Phi(z)^i D^(k - 2 - i) dz,
// D = Phi(z) - Phi(z - w): 1 - P(range < w) written as a sum of positive terms, which keeps its
// relative precision far into the tail.
double TStudentizedRange::LatticeLogTail(int m) {
    double& cached = logTail_[static_cast<std::size_t>(m - BottomPoint)];
    if (!std::isnan(cached)) {
        return cached;
    }
    const TNormalTable& table = NormalTable();
    const double w = m * Step;
    const auto first = static_cast<int>(std::floor((w / 2 - InnerHalfSpan) / ZStep));
    const auto last =
        static_cast<int>(std::ceil(std::max(w / 2 + InnerHalfSpan, InnerTop) / ZStep));
    const auto count = static_cast<std::size_t>(last - first + 1);
    // The sums of powers built across all nodes a power at a time, over the whole array so that
    // the loops vectorise: the nodes' chains of products are independent and overlap, where one
    // node's chain would wait on each of its products. Nodes past the last have no weight.
    std::array<double, InnerNodes> a{}, d{}, weight{}, terms, power;
    for (std::size_t j = 0; j < count; ++j) {
        const int l = ZStride * (first + static_cast<int>(j)); // z = l Step, z - w = (l - m) Step
        a[j] = table.Lower(l);
        // Above 0 from the upper tails, where the two differ in their own digits.
        d[j] = l > 0 ? table.Upper(l - m) - table.Upper(l) : a[j] - table.Lower(l - m);
        weight[j] = table.Density(l) * table.Lower(l - m);
    }
    terms.fill(1);
    power.fill(1);
    for (int i = 1; i <= k_ - 2; ++i) {
        for (std::size_t j = 0; j < InnerNodes; ++j) {
            power[j] *= a[j];
            terms[j] = terms[j] * d[j] + power[j];
        }
    }
    double sum = 0;
    for (std::size_t j = 0; j < InnerNodes; ++j) {
        sum += weight[j] * terms[j];
    }
    cached = std::log(k_ * ZStep * sum);
    return cached;
}

double TStudentizedRange::LogRangeTail(double w) {
    const double position = w / Step;
    const int first = static_cast<int>(std::floor(position)) - Stencil / 2 + 1;
    if (first + Stencil - 1 > TopPoint) {
        return -std::numeric_limits<double>::infinity();
    }
    // Lagrange's basis at theta from the products of theta - j below and above each point.
    const double theta = position - first;
    std::array<double, Stencil> below, above;
    below[0] = 1;
    above[Stencil - 1] = 1;
    for (std::size_t i = 1; i < Stencil; ++i) {
        below[i] = below[i - 1] * (theta - static_cast<double>(i - 1));
        above[Stencil - 1 - i] = above[Stencil - i] * (theta - static_cast<double>(Stencil - i));
    }
    const double* points = &logTail_[static_cast<std::size_t>(first - BottomPoint)];
    for (int i = 0; i < Stencil; ++i) {
        if (std::isnan(points[i])) {
            LatticeLogTail(first + i);
        }
    }
    double value = 0;
    for (std::size_t i = 0; i < Stencil; ++i) {
        value += below[i] * above[i] * BasisScale[i] * points[i];
    }
    return value;
}

// P(Q >= q) = integral over u of exp(L(u)) du, u the logarithm of s = sqrt(chi^2_df / df), with
//   L(u) = log density of u + log G(q e^u) = logScale + df u - df e^(2u) / 2 + log G(q e^u).
// The integrand is smooth, analytic in a strip around the real line, and falls off on both sides
// of one peak: the trapezoidal rule converges geometrically on it, with an error about
// exp(-pi^2 / (df h^2)) for a step h, and exp(-2 pi (pi / 4) / h) where df is small.
double TStudentizedRange::UpperTail(double q) {
    if (!(q > 0)) {
        return 1;
    }
    const auto logIntegrand = [&](double u) {
        const double s = std::exp(u);
        return logScale_ + degrees_ * u - degrees_ / 2 * (s * s) + LogRangeTail(q * s);
    };
    // Where G falls as a normal tail, the peak lies near u0 with a width of 1 / sqrt(2 df).
    const double width = 1 / std::sqrt(2 * degrees_);
    double peak = -0.5 * std::log1p(q * q / (2 * degrees_));
    double top = logIntegrand(peak);
    double spread = width; // of the normal curve that fits the peak
    // A parabola through three points, twice, moves the guess to the peak.
    for (int step = 0; step < 2; ++step) {
        const double h = width / 2;
        const double left = logIntegrand(peak - h);
        const double right = logIntegrand(peak + h);
        const double curvature = left - 2 * top + right;
        if (!(curvature < 0) || !std::isfinite(left) || !std::isfinite(right)) {
            break;
        }
        spread = h / std::sqrt(-curvature);
        const double shift =
            std::clamp(h * (left - right) / (2 * curvature), -4 * width, 4 * width);
        const double moved = logIntegrand(peak + shift);
        if (!(moved >= top)) {
            break;
        }
        peak += shift;
        top = moved;
    }
    if (!std::isfinite(top)) {
        return 0;
    }
    // The span where the integrand exceeds e^-32 of its peak, 8 widths of a normal curve: what
    // lies beyond is below 1e-14 of the integral.
    const double floor = top - 32;
    const auto reach = [&](double direction) {
        double distance = 8 * spread;
        while (logIntegrand(peak + direction * distance) > floor) {
            distance *= 1.25;
        }
        return peak + direction * distance;
    };
    const double from = reach(-1);
    const double to = reach(1);
    // A step of 0.65 widths leaves exp(-2 pi^2 / 0.65^2), below 1e-20, and 0.15 the strip's
    // exp(-2 pi (pi / 4) / 0.15), below 1e-14. The rule halves its step until it has 2^(r - 1)
    // intervals, r its refinements; with no tolerance, it stops there.
    const double step = std::min(0.65 * spread, 0.15);
    const auto intervals = static_cast<std::size_t>(std::ceil(std::log2((to - from) / step)));
    const double tail = boost::math::quadrature::trapezoidal(
        [&](double u) { return std::exp(logIntegrand(u) - top); }, from, to, 0.0,
        std::max<std::size_t>(intervals + 1, 5));
    const double value = tail * std::exp(top);
    return value < MinStudentizedTail ? 0 : std::min(value, 1.0);
}

double TStudentizedRange::Quantile(double tail) {
    // The tail falls from 1 at 0; a root between two bracketing ratios, to 46 bits. Where the
    // search fails it gives what it has, not an exception.
    using Quiet = boost::math::policies::policy<
        boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;
    const auto excess = [&](double q) { return UpperTail(q) - tail; };
    boost::uintmax_t iterations = 100;
    const auto root = boost::math::tools::bracket_and_solve_root(
        excess, 3.0, 2.0, false, boost::math::tools::eps_tolerance<double>(46), iterations,
        Quiet());
    return (root.first + root.second) / 2;
}

} // namespace brenvale
