#!/usr/bin/env bash
# Installs the Debian packages that the named tasks need, and does nothing when they are all
# present. Building and running the program is always among them; each other set adds what its
# task needs on top.
#   scripts/setup.sh                 build and run the program (scripts/run.sh)
#   scripts/setup.sh test fuzz       ... and run the tests and the fuzz targets (scripts/test.sh)
# The sets: run, test, fuzz, bench, package, screenshot.
set -euo pipefail

run=(
    cmake ninja-build g++            # the build
    qt6-base-dev qt6-base-dev-tools  # Qt 6 Widgets, moc, uic, rcc
    qt6-svg-dev                      # Qt SVG: the windows' pictures drawn at the screen's pixels from vector sources
    qt6-l10n-tools qt6-tools-dev     # lupdate and lrelease, and Qt's CMake functions that run them (the translations)
    qt6-translations-l10n            # Qt's own texts (its dialogs, the fields' menus) in the program's language
    qt6-qpa-plugins libgl-dev        # the xcb platform for the desktop; GL headers Qt's CMake files ask for
    fonts-liberation                 # Arial's metrics (Liberation Sans) for the window's labels
    fonts-symbola                    # glyphs of the control pictures (NUL as U+2400) that messages show
    libboost-math-dev                # Fisher's F distribution for the significance of the ratio
    libboost-dev                     # Multiprecision: exact fractions of the values as typed
    libunistring-dev                 # grapheme clusters: a long message elided between whole characters, window and command line alike
    librsvg2-bin                     # rsvg-convert: the theme icon's PNGs rendered from its SVG
    qt6-xdgdesktopportal-platformtheme  # the desktop portal's file dialogs on GNOME and KDE
)
package=(
    dpkg-dev                         # dpkg-shlibdeps for the package's dependencies, dpkg-buildflags for its hardening
)
test=(
    "${package[@]}"                  # the package is built and checked
    clang-format cmake-format        # the style tests: the C++ and the CMake files
    locales                          # the de_DE source that the decimal-comma tests compile
    qt6-base-private-dev             # QSystemLocale: the tests' stand-in regional settings
    xvfb xauth                       # the undo test again on the X11 platform, on a virtual display
    libgtest-dev libgmock-dev        # unit tests
    libbenchmark-dev                 # the benchmarks, built with the tests so that they keep building
    libcsv-dev                       # the reference the data file reader is timed against there
    python3                          # the command line's JSON and report, and the tests' list, read back
    desktop-file-utils appstream     # validators of the desktop entry and the AppStream metadata
    poppler-utils                    # pdftotext, pdfinfo: the report's tests read its PDF
    lintian                          # the check of the built Debian package
    man-db                           # man --warnings: the manual pages' check
)
fuzz=(
    clang libclang-rt-14-dev         # fuzz targets: libFuzzer and the sanitizer runtimes come with clang
    libcsv-dev                       # the reference the data file reader is fuzzed against
)
bench=(
    libbenchmark-dev                 # Google Benchmark
    libcsv-dev                       # the reference the data file reader is timed against
    python3-scipy                    # the benchmark's reference: SciPy's f_oneway on the same groups
    time                             # the benchmark's peak resident memory (GNU time)
    xvfb xauth                       # start-up timed on an X display as well
)
screenshot=(
    xvfb xauth                       # the real window on a virtual X display
    poppler-utils                    # pdftoppm: the report's first page as a picture
    x11-apps imagemagick             # xwd and convert: a picture of the whole screen, by hand
)

packages=("${run[@]}")
for set in "$@"; do
    case $set in
    run) ;;
    test) packages+=("${test[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    package) packages+=("${package[@]}") ;;
    screenshot) packages+=("${screenshot[@]}") ;;
    *)
        echo "scripts/setup.sh: no set '$set' (run, test, fuzz, bench, package, screenshot)" >&2
        exit 2
        ;;
    esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
