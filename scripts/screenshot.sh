#!/usr/bin/env bash
# Makes the README's screenshots: the main window and the details window's two pages after one
# successful "GO !", on a virtual X display, and the first page of the report of the same run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test screenshot
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENVALE_WERROR=ON -DBRENVALE_TESTS=ON
cmake --build build -j "$(nproc)" --target Brenvale install_driver brenvale-cli brenvale-report
mkdir -p docs
BRENVALE_GRAB="$PWD/docs/main-window.png" BRENVALE_GRAB_DETAILS="$PWD/docs/details-window.png" \
    BRENVALE_GRAB_TESTS="$PWD/docs/details-tests.png" \
    LD_PRELOAD="$PWD/build/tests/install/libinstall_driver.so" \
    xvfb-run -a -s "-screen 0 1024x768x24" build/src/app/Brenvale
report=$(mktemp --suffix=.pdf)
trap 'rm -f "$report"' EXIT
build/src/cli/brenvale-cli --report "$report" tests/cli/first_example.csv >/dev/null
pdftoppm -png -r 60 -singlefile "$report" docs/report
echo "wrote docs/main-window.png, docs/details-window.png, docs/details-tests.png and docs/report.png"
