#!/usr/bin/env python3
"""Reference values of the studentized range for studentized_range_test.cpp.

  scipy: SciPy's studentized_range.cdf (adaptive quadrature of the double integral, to 1e-11) at
    points chosen so that the upper tail runs from about 0.9 down to 1e-8, for k = 3, 5, 10 means
    and 2 to 490 degrees of freedom; left out where SciPy clips its result to 1;
  ppf: SciPy's 5 % points;
  mpmath (no argument): for tails where a difference from 1 says nothing, the upper tail to 25
    digits by mpmath's quadrature of the same integral in its form of positive terms.
Prints the rows of the test's tables. upper_tail_quad, the same integral by QUADPACK in doubles
(within 3e-13 of mpmath's on this script's points, some hundred times faster), serves the
references of Tukey's comparisons.
"""
import math
import sys

import mpmath as mp
from scipy import integrate, special, stats


def q_for_tail(tail, k, df):
    # Bonferroni's approximation: near enough to pick a point; the reference is taken there.
    pairs = k * (k - 1) / 2
    return float(f"{math.sqrt(2) * stats.t.isf(tail / (2 * pairs), df):.4g}")


def scipy_rows():
    for k in (3, 5, 10):
        for df in (2, 3, 5, 10, 30, 120, 490):
            for tail in (0.9, 0.5, 0.1, 1e-2, 1e-3, 1e-4, 1e-6, 1e-8):
                q = q_for_tail(tail, k, df)
                cdf = stats.studentized_range.cdf(q, k, df)
                if cdf == 1:
                    continue
                print(f'    {{"k{k}_df{df}_q{str(q).replace(".", "_")}", {q}, {k}, {df}, '
                      f'{cdf:.15g}}},', flush=True)


def upper_tail(q, k, df, dps=25, nodes=30):
    """P(Q >= q) = integral over u = log s of the density of u times G(q e^u), each integral by
    Gauss-Legendre rules of 30 nodes on pieces of one unit of its integrand's width."""
    with mp.workdps(dps):
        X, W = mp.gauss_quadrature(nodes, "legendre")
        q, nu = mp.mpf(q), mp.mpf(df)
        log_scale = mp.log(2) + nu / 2 * mp.log(nu / 2) - mp.loggamma(nu / 2)

        def rule(f, a, b, pieces):
            h = (b - a) / pieces
            total = mp.mpf(0)
            for i in range(pieces):
                mid, half = a + (i + mp.mpf(1) / 2) * h, h / 2
                total += half * sum(w * f(mid + half * x) for x, w in zip(X, W))
            return total

        def G(w):
            def f(z):
                a, c = mp.ncdf(z), mp.ncdf(z - w)
                d = a - c
                return mp.npdf(z) * c * sum(a**i * d**(k - 2 - i) for i in range(k - 1))
            # phi(z) Phi(z - w) falls by e^-100 within 10 of w / 2; phi(z) alone by 12.
            return k * rule(f, min(w / 2 - 10, mp.mpf(-12)), max(w / 2 + 10, mp.mpf(12)), 12)

        def integrand(u):
            return mp.exp(log_scale + nu * u - nu / 2 * mp.exp(2 * u)) * G(q * mp.exp(u))

        # The density of u falls as e^(df u) to the left, faster than e^-100 beyond 100 / df.
        peak = -mp.log(1 + q * q / (2 * nu)) / 2
        width = 1 / mp.sqrt(2 * nu)
        return rule(integrand, peak - max(100 / nu, 20 * width), peak + 14 * width, 24)


def upper_tail_quad(q, k, df):
    """upper_tail's integral by SciPy's QUADPACK in doubles, to a relative 1e-13 of each part:
    every term positive, so that a tail of 1e-100 keeps its digits."""
    nu = float(df)
    log_scale = math.log(2) + nu / 2 * math.log(nu / 2) - math.lgamma(nu / 2)

    def G(w):
        def f(z):
            a, c = special.ndtr(z), special.ndtr(z - w)
            d = a - c
            return (math.exp(-z * z / 2) / math.sqrt(2 * math.pi) * c
                    * sum(a**i * d**(k - 2 - i) for i in range(k - 1)))
        low, high = min(w / 2 - 10, -12.0), max(w / 2 + 10, 12.0)
        value, _ = integrate.quad(f, low, high, points=[0.0, w / 2, w], epsabs=0, epsrel=1e-13,
                                  limit=500)
        return k * value

    def integrand(u):
        return math.exp(log_scale + nu * u - nu / 2 * math.exp(2 * u)) * G(q * math.exp(u))

    peak = -math.log(1 + q * q / (2 * nu)) / 2
    width = 1 / math.sqrt(2 * nu)
    value, _ = integrate.quad(integrand, peak - max(100 / nu, 20 * width), peak + 14 * width,
                              points=[peak], epsabs=0, epsrel=1e-13, limit=500)
    return value


def mpmath_rows():
    for q, k, df in ((8.0, 3, 10), (15.0, 3, 10), (7.0, 5, 30), (12.0, 5, 120), (10.0, 10, 490),
                     (20.0, 10, 490), (40.0, 4, 490), (60.0, 3, 2), (24490.0, 3, 2),
                     (9487.0, 10, 2)):
        tail = upper_tail(q, k, df)
        print(f'    {{"k{k}_df{df}_q{int(q)}", {q}, {k}, {df}, {mp.nstr(tail, 17)}}},',
              flush=True)


def quantile_rows():
    for k, df in ((3, 10), (5, 20), (10, 60), (4, 120), (10, 2), (3, 490)):
        q = stats.studentized_range.ppf(0.95, k, df)
        print(f'    RangeQuantile{{"k{k}_df{df}", {k}, {df}, {q!r}}},', flush=True)


if __name__ == "__main__":
    {"scipy": scipy_rows, "ppf": quantile_rows}.get(sys.argv[1] if sys.argv[1:] else "",
                                                   mpmath_rows)()
