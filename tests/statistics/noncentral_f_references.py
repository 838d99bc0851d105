#!/usr/bin/env python3
"""Reference noncentralities for statistics_test.cpp: the lambda at which the noncentral F with
df1 and df2 degrees of freedom has P(F <= f) = p, to 25 digits. The distribution is summed as its
Poisson mixture of regularised incomplete betas, each from mpmath at 40 digits; the root by
mpmath's secant steps from a bracket found by bisection.
"""
import mpmath as mp

mp.mp.dps = 40


def cdf(f, df1, df2, lam):
    x = df1 * f / (df1 * f + df2)
    a, b, mu = mp.mpf(df1) / 2, mp.mpf(df2) / 2, mp.mpf(lam) / 2
    if mu == 0:
        return mp.betainc(a, b, 0, x, regularized=True)
    mode = int(mu)
    reach = int(12 * mp.sqrt(mu) + 30)
    total = mp.mpf(0)
    for j in range(max(0, mode - reach), mode + reach + 1):
        weight = mp.exp(-mu + j * mp.log(mu) - mp.loggamma(j + 1))
        total += weight * mp.betainc(a + j, b, 0, x, regularized=True)
    return total


def noncentrality(f, df1, df2, p):
    if cdf(f, df1, df2, 0) <= p:
        return mp.mpf(0)
    low, high = mp.mpf(0), mp.mpf(max(10, 4 * df1 * f))
    while cdf(f, df1, df2, high) > p:
        high *= 2
    for _ in range(30):  # a bracket narrow enough for the secant steps
        middle = (low + high) / 2
        low, high = (middle, high) if cdf(f, df1, df2, middle) > p else (low, middle)
    return mp.findroot(lambda lam: cdf(f, df1, df2, lam) - p, (low, high), solver="anderson")


if __name__ == "__main__":
    for f, df1, df2 in ((37.5, 1, 4), (3.2, 2, 20), (4.0, 3, 12), (1.01, 5, 100), (12.0, 9, 40),
                        (250.0, 9, 490), (2200.0, 9, 490), (0.3, 4, 30)):
        for p in (0.975, 0.025):
            lam = noncentrality(f, df1, df2, p)
            print(f'    {{"F{str(f).replace(".", "_")}_{df1}_{df2}_at{int(p * 1000)}", {f}, {df1}, '
                  f'{df2}, {p}, {mp.nstr(lam, 20)}}},', flush=True)
