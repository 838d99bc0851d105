#!/usr/bin/env bash
# The benchmarks, one entry point: builds in Release, times the numeric core, times SciPy's
# f_oneway on the same grouped pairs, and prints every figure next to its goal.
#   scripts/bench.sh                 build in build-bench
#   BENCH_BUILD=dir scripts/bench.sh another build directory
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build=${BENCH_BUILD:-build-bench}
out="$build/bench"
# Debian's interpreter, the one python3-scipy serves, even when another python3 comes first.
python=python3
if ! python3 -c 'import scipy' 2>/dev/null; then
    python=/usr/bin/python3
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target analysis_bench write_groups

echo "== numeric core"
"$out/analysis_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/core.json" --benchmark_out_format=json

echo "== SciPy's f_oneway on the same 500 pairs in the same 10 groups"
"$out/write_groups" >"$out/groups.txt"
"$python" bench/scipy_f_oneway.py "$out/groups.txt" | tee "$out/scipy.txt"

# Median over the repetitions, in microseconds.
core_us() {
    "$python" - "$out/core.json" "$1" <<'PY'
import json, sys
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == sys.argv[2] + "_median":
        print(f'{b["real_time"] * scale[b["time_unit"]]:.3f}')
PY
}
analysis_us=$(core_us "BM_AnalyseDispersion/N:500/k:10")
read_us=$(core_us "BM_ReadLines")
scipy_us=$(awk '$1 == "scipy_f_oneway_us" { print $2 }' "$out/scipy.txt")

# figure, value, unit, and optionally goal and comparison: "<" the value must stay below the
# goal, ">=" reach it.
report() {
    awk -v name="$1" -v value="$2" -v unit="$3" -v goal="${4:-}" -v op="${5:-}" 'BEGIN {
        printf "%-34s %10.3f %-3s", name, value, unit
        if (goal != "") {
            met = (op == "<") ? value < goal : value >= goal
            printf "  goal %s %g %-3s %s", op, goal, unit, met ? "met" : "MISSED"
        }
        printf "\n"
    }'
}

echo "== figures of this machine"
report "analysis, N = 500, k = 10" "$analysis_us" us 8 "<"
report "SciPy f_oneway, same groups" "$scipy_us" us
report "analysis faster than SciPy by" "$(awk -v a="$analysis_us" -v s="$scipy_us" 'BEGIN { print s / a }')" x 20 ">="
report "reading 1,000 lines" "$read_us" us
