#!/usr/bin/env bash
# The benchmarks, one entry point: builds in Release, times the numeric core and the run below
# the window, times SciPy's f_oneway on the same grouped pairs, times the main window (start-up,
# GO) next to a bare Qt window of the same widgets in the same run, and measures the program's
# peak memory, then prints every figure next to its goal. The window runs on Qt's offscreen
# platform unless QT_QPA_PLATFORM says otherwise; the start-ups run under Xvfb as well.
#   scripts/bench.sh                 build in build-bench
#   BENCH_BUILD=dir scripts/bench.sh another build directory
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh bench package

build=${BENCH_BUILD:-build-bench}
out="$build/bench"
# Debian's interpreter, the one python3-scipy serves, even when another python3 comes first.
python=python3
if ! python3 -c 'import scipy' 2>/dev/null; then
    python=/usr/bin/python3
fi

# Built as the package is: Release, with Debian's hardening flags.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRENVALE_WERROR=ON -DBRENVALE_TESTS=OFF \
    -DBRENVALE_BENCH=ON -DBRENVALE_HARDENING=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target analysis_bench write_groups gui_bench Brenvale cli_bench datain_bench \
    datafile_bench
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== numeric core"
"$out/analysis_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/core.json" --benchmark_out_format=json

echo "== SciPy's f_oneway on the same 500 pairs in the same 10 groups"
"$out/write_groups" >"$out/groups.txt"
"$python" bench/scipy_f_oneway.py "$out/groups.txt" | tee "$out/scipy.txt"

echo "== main window and the bare window"
# Start-up as a whole process, the program's and the bare window's runs interleaved, a median
# of 25 each; then the same under Xvfb, on the X11 platform.
# startups FILE [COMMAND...]: the pair, run through COMMAND when given, into FILE.
startups() {
    local file=$1
    shift
    "$@" "$out/gui_bench" --benchmark_filter=StartUp --benchmark_repetitions=25 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_out="$file" --benchmark_out_format=json
}
startups "$out/startup.json"
startups "$out/startup_xvfb.json" xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb
# One GO with 500 pairs and 10 groups: the same pairs again, or another data set each time;
# the handler alone and with its paint, next to the bare window's four lines and their paint.
env time -f "%M" -o "$out/go_rss.txt" "$out/gui_bench" --benchmark_filter='Go|Bare' \
    --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/go.json" --benchmark_out_format=json
# The program itself, started and left running for two seconds: its peak resident memory.
env time -f "%M" -o "$out/program_rss.txt" timeout 2 "$build/src/app/Brenvale" || [ $? -eq 124 ]

echo "== command line"
# Whole processes on one CPU: a bare C++ program reading a file, brenvale-cli on one 500-pair
# file, brenvale-cli and its floor in turns over 2,000 such files, brenvale-cli on 2,000 and
# 40,000 files in turns, and 2,000 files on every CPU; medians of 3 repetitions, in one run.
"$out/cli_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/cli.json" --benchmark_out_format=json
echo "== one data file in one process"
# From the bytes of one 500-pair file: the reader against the reader on libcsv, and the
# command line's block against the floor's steps in turns.
"$out/datafile_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/datafile.json" --benchmark_out_format=json
echo "== data files in the window"
"$out/datain_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/datain.json" --benchmark_out_format=json

# Median (or the aggregate $3, such as stddev) over the repetitions of benchmark $2 in file $1,
# in microseconds.
median_us() {
    "$python" - "$1" "$2" "${3:-median}" <<'PY'
import json, sys
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == sys.argv[2] + "_" + sys.argv[3]:
        print(f'{b["real_time"] * scale[b["time_unit"]]:.3f}')
PY
}
# The median (or the aggregate $4) over the repetitions of counter $3 of benchmark $2 in file $1.
median_counter() {
    "$python" - "$1" "$2" "$3" "${4:-median}" <<'PY'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == sys.argv[2] + "_" + sys.argv[4]:
        print(f'{b[sys.argv[3]]:.4f}')
PY
}
analysis_us=$(median_us "$out/core.json" "BM_AnalyseDispersion/N:500/k:10")
core_500_ratio=$(median_counter "$out/core.json" "BM_AnalysisOverChains/N:500/k:10" ratio)
core_50_ratio=$(median_counter "$out/core.json" "BM_AnalysisOverChains/N:50/k:2" ratio)
chains_500_us=$(median_us "$out/core.json" "BM_ChainsFloor/N:500")
chains_50_us=$(median_us "$out/core.json" "BM_ChainsFloor/N:50")
analysis_50_us=$(median_us "$out/core.json" "BM_AnalyseDispersion/N:50/k:2")
read_us=$(median_us "$out/core.json" "BM_ReadLines")
run_us=$(median_us "$out/core.json" "BM_RunAnalysis")
typed_us=$(median_us "$out/core.json" "BM_AnalyseTyped/N:500/k:10")
typed_ratio=$(median_counter "$out/core.json" "BM_TypedOverSingles" ratio)
startup_us=$(median_us "$out/startup.json" "StartUp/program/iterations:1/manual_time")
bare_startup_us=$(median_us "$out/startup.json" "StartUp/bare/iterations:1/manual_time")
xvfb_startup_us=$(median_us "$out/startup_xvfb.json" "StartUp/program/iterations:1/manual_time")
xvfb_bare_startup_us=$(median_us "$out/startup_xvfb.json" "StartUp/bare/iterations:1/manual_time")
go_same_us=$(median_us "$out/go.json" "Go/handler_same/manual_time")
go_same_spread_us=$(median_us "$out/go.json" "Go/handler_same/manual_time" stddev)
go_us=$(median_us "$out/go.json" "Go/handler_alternate/manual_time")
go_painted_us=$(median_us "$out/go.json" "Go/painted_alternate/manual_time")
bare_painted_us=$(median_us "$out/go.json" "Bare/painted_alternate/manual_time")
bare_us=$(median_us "$out/cli.json" "Bare/iterations:50/manual_time")
cli_one_us=$(median_us "$out/cli.json" "OneFile/iterations:50/manual_time")
turns=CommandLineOverFloor/iterations:10/manual_time
floor_file_us=$(median_counter "$out/cli.json" "$turns" first_us)
cli_file_us=$(median_counter "$out/cli.json" "$turns" second_us)
cli_floor_ratio=$(median_counter "$out/cli.json" "$turns" ratio)
many=FortyThousandOverTwoThousand/iterations:4/manual_time
cli_2000_us=$(median_counter "$out/cli.json" "$many" first_us)
cli_40000_us=$(median_counter "$out/cli.json" "$many" second_us)
cli_files_ratio=$(median_counter "$out/cli.json" "$many" ratio)
cli_peak_ratio=$(median_counter "$out/cli.json" "$many" peak_ratio)
cli_2000_mib=$(median_counter "$out/cli.json" "Files/cli/2000/iterations:5/manual_time" peak_MiB)
cli_40000_mib=$(median_counter "$out/cli.json" "Files/cli/40000/iterations:5/manual_time" peak_MiB)
cli_all_us=$(median_us "$out/cli.json" "FilesOnAllCpus/iterations:5/manual_time")
file_ratio=$(median_counter "$out/datafile.json" "BM_FileCommandLineOverFloor" ratio)
typed_share=$(median_counter "$out/datafile.json" "BM_FileCommandLineOverFloor" typed_share)
reader_us=$(median_us "$out/datafile.json" "BM_ReadDataFileViews")
plain_reader_us=$(median_us "$out/datafile.json" "BM_ReadPlainDataFile")
libcsv_reader_us=$(median_us "$out/datafile.json" "BM_LibcsvReader")
libcsv_alone_us=$(median_us "$out/datafile.json" "BM_LibcsvWholeBuffer")
split_us=$(median_us "$out/datafile.json" "BM_SplitFloor")
open_largest_us=$(median_us "$out/datain.json" "OpenLargestFile/iterations:3")
refuse_million_us=$(median_us "$out/datain.json" "RefuseMillionLines/iterations:3")
# GNU time gives kilobytes (KiB); the goal is in MiB.
program_rss_kb=$(tail -n 1 "$out/program_rss.txt")
go_rss_kb=$(tail -n 1 "$out/go_rss.txt")
ms() { awk -v us="$1" 'BEGIN { print us / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
mb() { awk -v kb="$1" 'BEGIN { print kb / 1024 }'; }
scipy_us=$(awk '$1 == "scipy_f_oneway_us" { print $2 }' "$out/scipy.txt")

# figure, value, unit, and optionally goal and comparison: "<" the value must stay below the
# goal, "<=" not exceed it, ">=" reach it.
report() {
    awk -v name="$1" -v value="$2" -v unit="$3" -v goal="${4:-}" -v op="${5:-}" 'BEGIN {
        printf "%-42s %10.3f %-3s", name, value, unit
        if (goal != "") {
            met = (op == "<") ? value < goal : (op == "<=") ? value <= goal : value >= goal
            printf "  goal %s %g %-3s %s", op, goal, unit, met ? "met" : "MISSED"
        }
        printf "\n"
    }'
}

echo "== figures of this machine"
report "analysis, N = 500, k = 10" "$analysis_us" us 6 "<="
report "  its chains alone" "$chains_500_us" us
report "  analysis over its chains, in turns" "$core_500_ratio" x 1.3 "<="
report "analysis, N = 50, k = 2" "$analysis_50_us" us
report "  its chains alone" "$chains_50_us" us
report "  analysis over its chains, in turns" "$core_50_ratio" x 1.3 "<="
report "SciPy f_oneway, same groups" "$scipy_us" us
report "analysis faster than SciPy by" "$(awk -v a="$analysis_us" -v s="$scipy_us" 'BEGIN { print s / a }')" x 20 ">="
report "reading 1,000 lines" "$read_us" us
report "run below the window, 500 pairs" "$run_us" us
report "analysis of the values as typed, N = 500" "$typed_us" us
report "  ratio to the analysis of the singles, apart" "$(ratio "$typed_us" "$analysis_us")" x
report "  over the analysis of the singles, in turns" "$typed_ratio" x 2 "<="
report "  its share of a GO with its paint" "$(awk -v r="$typed_us" -v g="$go_painted_us" 'BEGIN { print 100 * r / g }')" %
report "  GO (same pairs), standard deviation" "$go_same_spread_us" us
report "start-up to the first painted window" "$(ms "$startup_us")" ms 150 "<"
report "  bare window" "$(ms "$bare_startup_us")" ms
report "  ratio to the bare window" "$(ratio "$startup_us" "$bare_startup_us")" x 1.15 "<="
report "start-up under Xvfb" "$(ms "$xvfb_startup_us")" ms 150 "<"
report "  bare window under Xvfb" "$(ms "$xvfb_bare_startup_us")" ms
report "  ratio to the bare window" "$(ratio "$xvfb_startup_us" "$xvfb_bare_startup_us")" x 1.15 "<="
report "GO handler, the same pairs again" "$go_same_us" us 100 "<="
report "GO handler, every result changed" "$go_us" us 100 "<="
report "GO with its paint, every result changed" "$go_painted_us" us
report "  bare window, four lines and paint" "$bare_painted_us" us
report "  ratio to the bare window" "$(ratio "$go_painted_us" "$bare_painted_us")" x 2 "<="
report "GO with 500 pairs, painted" "$(ms "$go_painted_us")" ms 5 "<"
report "peak memory of the running program" "$(mb "$program_rss_kb")" MB 40 "<"
report "peak memory, window after 500-pair GOs" "$(mb "$go_rss_kb")" MB
report "bare C++ program, whole process" "$(ms "$bare_us")" ms
report "brenvale-cli, one 500-pair file" "$(ms "$cli_one_us")" ms 5 "<"
report "brenvale-cli one file over bare program" "$(ratio "$cli_one_us" "$bare_us")" x
report "floor, 2,000 files, a file, one CPU" "$floor_file_us" us
report "brenvale-cli, same files, in turns" "$cli_file_us" us
report "  brenvale-cli over its floor" "$cli_floor_ratio" x 1.5 "<="
report "  of it the values as typed (in process)" "$(awk -v s="$typed_share" 'BEGIN { print 100 * s }')" %
report "one file's block over floor, in process" "$file_ratio" x
report "brenvale-cli, a file at 2,000 files" "$cli_2000_us" us
report "  a file at 40,000 files, in turns" "$cli_40000_us" us
report "  40,000 over 2,000" "$cli_files_ratio" x 1.1 "<="
report "peak memory, 2,000 files" "$cli_2000_mib" MB
report "  40,000 files" "$cli_40000_mib" MB
report "  40,000 over 2,000" "$cli_peak_ratio" x 1.3 "<="
report "reader, one 500-pair file" "$reader_us" us
report "  its values as the rows are found" "$plain_reader_us" us
report "  the reader on libcsv, line by line" "$libcsv_reader_us" us
report "  libcsv alone, whole buffer, counting" "$libcsv_alone_us" us
report "  the floor's split with memchr" "$split_us" us
report "window: opening 50,000 rows, filled" "$(ms "$open_largest_us")" ms 1000 "<"
report "window: a million lines, refused" "$(ms "$refuse_million_us")" ms 1000 "<"
report "brenvale-cli, 500-pair files a second" "$(awk -v us="$cli_all_us" 'BEGIN { print 2000 / (us / 1e6) }')" "/s" 20000 ">="
