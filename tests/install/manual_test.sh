#!/usr/bin/env bash
# Checks a manual page: it renders without a warning from groff, at the width lintian uses, and,
# given the program, names every long option that the program's --help lists.
#   manual_test.sh PAGE [PROGRAM]
set -euo pipefail
page=$1
program=${2:-}

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }

if [ -n "$program" ]; then
    help=$(QT_QPA_PLATFORM=offscreen "$program" --help)
    options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
    [ -n "$options" ] || { echo "$program --help lists no option"; exit 1; }
    for option in $options; do
        # In roff source every hyphen of an option is written \-.
        grep -qF -- "${option//-/\\-}" "$page" || { echo "$page does not name $option"; exit 1; }
    done
fi
echo "$page: renders cleanly${program:+, names every option of $(basename "$program") --help}"
