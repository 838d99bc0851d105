#!/usr/bin/env python3
"""Times SciPy's one-way analysis of variance on the groups that write_groups prints.

Usage: scipy_f_oneway.py GROUPS_FILE
Prints the median time of one f_oneway call in microseconds as "scipy_f_oneway_us <value>",
after checking that SciPy's F statistic is Brenvale's variance ratio, so that both time the
same analysis.
"""
import statistics
import sys
import timeit

import numpy as np
from scipy.stats import f_oneway


def main() -> int:
    with open(sys.argv[1], encoding="ascii") as f:
        label, ratio = f.readline().split()
        assert label == "F"
        groups = [np.array(line.split(), dtype=np.float64) for line in f]

    f_statistic = f_oneway(*groups).statistic
    # Brenvale sums in single precision; SciPy in double. They agree to a few singles' units.
    if abs(f_statistic - float(ratio)) > 1e-4 * abs(f_statistic):
        print(f"SciPy's F {f_statistic} differs from Brenvale's ratio {ratio}", file=sys.stderr)
        return 1

    timer = timeit.Timer(lambda: f_oneway(*groups))
    calls, _ = timer.autorange()  # enough calls for 0.2 s
    runs = [t / calls for t in timer.repeat(repeat=7, number=calls)]
    print(f"groups {len(groups)}, pairs {sum(len(g) for g in groups)}, F {f_statistic:.6f}")
    print(f"scipy_f_oneway_us {statistics.median(runs) * 1e6:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
