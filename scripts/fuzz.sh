#!/usr/bin/env bash
# Builds the fuzz targets of the numeric core and the data file reader with clang and runs each for a bounded time.
#   scripts/fuzz.sh          15 seconds a target
#   scripts/fuzz.sh 600      ten minutes a target (or FUZZ_SECONDS=600)
# The committed seeds in fuzz/corpus/ are only read; what a run learns stays in build-fuzz/, so
# that the next run starts from there. A finding stops the script and leaves its input in
# build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh fuzz

seconds=${1:-${FUZZ_SECONDS:-15}}
build=build-fuzz

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBRENVALE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

mkdir -p "$build/findings"
for target in read_line format_index analyse_dispersion read_data_file \
    read_data_file_against_libcsv run_analysis typed_against_run; do
    mkdir -p "$build/corpus/$target"
    echo "fuzz_$target: $seconds s"
    log="$build/fuzz_$target.log"
    status=0
    "$build/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" \
        "$build/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        echo "fuzz_$target found a fault (exit $status); the input is in $build/findings/" >&2
        exit "$status"
    fi
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$log"
done
