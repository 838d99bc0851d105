#!/usr/bin/env bash
# Makes the README's screenshot: the main window after one successful "GO !", on a virtual
# X display, saved as docs/main-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target Brenvale install_driver
mkdir -p docs
BRENVALE_GRAB="$PWD/docs/main-window.png" LD_PRELOAD="$PWD/build/tests/install/libinstall_driver.so" \
    xvfb-run -a -s "-screen 0 1024x768x24" build/src/app/Brenvale
echo "wrote docs/main-window.png"
