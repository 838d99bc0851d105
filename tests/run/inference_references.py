#!/usr/bin/env python3
"""Reference values of inference_test.cpp, from R and SciPy, for the data sets defined here and
there alike.

R (Rscript, on y less a common offset, exactly, so that doubles keep every digit): Welch's
oneway.test(var.equal = FALSE), kruskal.test, Levene's test in its median form as the analysis of
variance of |y - median|, the sums of squares of aov for eta^2, omega^2 and epsilon^2, TukeyHSD's
differences and t.test's intervals of the means (the offset added back in decimal arithmetic).
SciPy: the studentized range's tails by QUADPACK (upper_tail_quad of
studentized_range_references.py) for Tukey's p and, by Brent's root of it, the 5 % point for the
intervals: R's qtukey and ptukey are off by 1e-5 at a few degrees of freedom, and SciPy's own sf,
a difference from 1, keeps no digit below 1e-12; the interval of eta^2 from the noncentral F by
mpmath (noncentral_f_references.py). SciPy's levene (median), kruskal, f_oneway and
studentized_range.ppf are held against R's and QUADPACK's numbers, to stderr where they differ
by more than 1e-9. Prints the rows of the test's table.
"""
import os
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

from scipy import optimize, stats

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "statistics"))
from noncentral_f_references import noncentrality  # noqa: E402
from studentized_range_references import upper_tail_quad  # noqa: E402


def ten_groups_of_fifty():
    x, y = [], []
    for g in range(10):
        for j in range(50):
            milli = 10000 + 250 * g + (j * 7919 + g * 104729) % 2000 - 1000
            x.append(str(g + 1))
            y.append(f"{milli // 1000}.{milli % 1000:03d}")
    return x, y, 10


SETS = {
    "HouseExample": (["1", "2", "3", "4", "5", "6"], ["2", "4", "3", "8", "9", "7"], 2),
    "PlantGrowth": (["1"] * 10 + ["2"] * 10 + ["3"] * 10,
                    "4.17 5.58 5.18 6.11 4.50 4.61 5.17 4.53 5.33 5.14 4.81 4.17 4.41 3.59 5.87 "
                    "3.83 6.03 4.89 4.32 4.69 6.31 5.12 5.54 5.50 5.37 5.29 4.92 6.15 5.80 "
                    "5.26".split(), 3),
    "TiesUnequalSizes": (["1"] * 5 + ["2"] * 3 + ["3"] * 7,
                         "3 5 5 7 3 6 8 8 9 9 9 7 10 12 9".split(), 3),
    "GroupOfOne": (["1", "1", "1", "1", "2", "3", "3", "3"],
                   "2.5 3.1 2.8 3.6 7.25 4.4 5.1 4.9".split(), 3),
    "LargeOffset": (["1"] * 7 + ["2"] * 7 + ["3"] * 7,
                    ("1000000000000.4 1000000000000.3 1000000000000.5 1000000000000.4 "
                     "1000000000000.6 1000000000000.3 1000000000000.5 "
                     "1000000000000.9 1000000000001.1 1000000000000.8 1000000000001.0 "
                     "1000000000000.9 1000000000001.2 1000000000000.8 "
                     "1000000000000.2 1000000000000.4 1000000000000.1 1000000000000.3 "
                     "1000000000000.2 1000000000000.5 1000000000000.0").split(), 3),
    "ThirteenDigits": (["1"] * 4 + ["2"] * 7 + ["3"] * 5 + ["4"] * 9,
                       ("98765432.09997 98765432.09999 98765432.10001 98765432.10003 "
                        "98765432.09971 98765432.10008 98765432.10045 98765432.10082 "
                        "98765432.10119 98765432.09995 98765432.10032 "
                        "98765432.09982 98765432.09988 98765432.09963 98765432.09969 "
                        "98765432.09975 "
                        "98765432.09753 98765432.09790 98765432.09827 98765432.09864 "
                        "98765432.09901 98765432.09938 98765432.09975 98765432.10012 "
                        "98765432.10049").split(), 4),
    "TenGroupsOfFifty": ten_groups_of_fifty(),
}
OFFSETS = {"LargeOffset": Decimal("1000000000000"), "ThirteenDigits": Decimal("98765432")}

R_SCRIPT = r"""
d <- read.table(file("stdin"), col.names = c("g", "y"))
g <- factor(d$g); y <- d$y; k <- nlevels(g)
out <- function(name, v) cat(name, format(v, digits = 17), "\n")
s <- summary(aov(y ~ g))[[1]]
ssb <- s[1, 2]; ssw <- s[2, 2]; df1 <- s[1, 1]; df2 <- s[2, 1]; msw <- ssw / df2
out("F", s[1, 4]); out("df", c(df1, df2))
out("effects", c(ssb / (ssb + ssw), (ssb - df1 * msw) / (ssb + ssw + msw), (ssb - df1 * msw) / (ssb + ssw)))
out("msw", msw)
z <- abs(y - ave(y, g, FUN = median)); a <- anova(lm(z ~ g))
out("levene", c(a[1, 4], a[1, 1], a[2, 1], a[1, 5]))
if (all(tapply(y, g, length) > 1)) {
  w <- oneway.test(y ~ g, var.equal = FALSE)
  out("welch", c(w$statistic, w$parameter, w$p.value))
}
kw <- kruskal.test(y, g); out("kruskal", c(kw$statistic, kw$p.value))
for (l in levels(g)) out("y", y[g == l])
t <- TukeyHSD(aov(y ~ g))$g; out("diff", t[, 1])
for (l in levels(g)) {
  v <- y[g == l]
  if (length(v) > 1) out("mean", c(as.numeric(t.test(v)$conf.int), mean(v), sd(v), length(v))) else out("mean", NA)
}
out("n", as.vector(tapply(y, g, length)))
"""


def groups_of(x, k):
    """The program's grouping rule, exactly: width (max - min) / k * 1.0001, [lower, upper)."""
    values = [Fraction(v) for v in x]
    low = min(values)
    width = (max(values) - low) / k * Fraction(10001, 10000)
    return [int((v - low) / width) + 1 for v in values]


def r_values(x, y, k, offset):
    shifted = "\n".join(f"{g} {Decimal(v) - offset}" for g, v in zip(groups_of(x, k), y))
    text = subprocess.run(["Rscript", "-e", R_SCRIPT], input=shifted, capture_output=True,
                          text=True, check=True).stdout
    values = {}
    for line in text.splitlines():
        name, *numbers = line.split()
        values.setdefault(name, []).append(numbers)
    return values


def near(a, b):
    return abs(a - b) <= 1e-9 * abs(b) + 1e-14  # R leaves a noise of 1e-31 where 0 is exact


def check_scipy(name, r):
    """SciPy's tests on the same shifted values against R's, to stderr where they differ."""
    groups = [[float(v) for v in line] for line in r["y"]]
    levene = stats.levene(*groups, center="median")
    kruskal = stats.kruskal(*groups)
    anova = stats.f_oneway(*groups)
    for what, got, want in (("levene F", levene.statistic, r["levene"][0][0]),
                            ("levene p", levene.pvalue, r["levene"][0][3]),
                            ("kruskal H", kruskal.statistic, r["kruskal"][0][0]),
                            ("kruskal p", kruskal.pvalue, r["kruskal"][0][1]),
                            ("F", anova.statistic, r["F"][0][0])):
        if not near(float(got), float(want)):
            print(f"{name}: SciPy's {what} {got!r} against R's {want}", file=sys.stderr)


def critical_of(k, df):
    """The 5 % point of the studentized range, where QUADPACK's tail is 0.05."""
    q = optimize.brentq(lambda q: upper_tail_quad(q, k, df) - 0.05, 1, 50, xtol=1e-15,
                        rtol=1e-15)
    scipy = stats.studentized_range.ppf(0.95, k, df)
    if not near(scipy, q):
        print(f"k = {k}, df = {df}: SciPy's 5 % point {scipy!r} against {q!r}", file=sys.stderr)
    return q


def main():
    for name, (x, y, k) in SETS.items():
        offset = OFFSETS.get(name, Decimal(0))
        r = r_values(x, y, k, offset)
        F = float(r["F"][0][0])
        df1, df2 = (int(v) for v in r["df"][0])
        eta, omega, epsilon = r["effects"][0]
        bounds = []
        for p in (0.975, 0.025):
            lam = noncentrality(F, df1, df2, p)
            bounds.append(f"{float(lam / (lam + df1 + df2 + 1)):.17g}")
        levene = r["levene"][0]
        welch = r.get("welch", [["0", "0", "0", "0"]])[0]
        sizes = [len(line) for line in r["y"]]
        welch_reason = next((f"group {g + 1} holds one pair" for g, n in enumerate(sizes)
                             if n == 1), "")
        kruskal = r["kruskal"][0]
        check_scipy(name, r)
        critical = critical_of(k, df2)
        msw = float(r["msw"][0][0])
        n = [int(v) for v in r["n"][0]]
        pairs = []
        differences = iter(r["diff"][0])
        for i in range(k):
            for j in range(i + 1, k):
                difference = float(next(differences))
                se = (msw / 2 * (1 / n[i] + 1 / n[j])) ** 0.5
                p = upper_tail_quad(abs(difference) / se, k, df2)
                pairs.append(f"{{{i}, {j}, {difference:.17g}, {difference - critical * se:.17g}, "
                             f"{difference + critical * se:.17g}, {p:.17g}}}")
        means = []
        for m in r["mean"]:
            if m[0] == "NA":
                means.append("{}")
                continue
            lower, upper, mean = (Decimal(v) + offset for v in m[:3])
            means.append(f'{{"{mean}", "{lower}", "{upper}", {(float(m[1]) - float(m[0])) / 2:.17g}}}')
        print(f'    {{"{name}", {eta}, {bounds[0]}, {bounds[1]}, {omega}, {epsilon},\n'
              f'     {{{", ".join(levene)}}}, {{{", ".join(welch)}}}, "{welch_reason}",\n'
              f'     {{{", ".join(kruskal)}}},\n'
              f'     {critical:.17g}, {{{", ".join(pairs)}}},\n'
              f'     {{{", ".join(means)}}}}},', flush=True)


if __name__ == "__main__":
    main()
