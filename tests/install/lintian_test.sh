#!/usr/bin/env bash
# Builds the Debian package and checks it with lintian: any error fails, warnings and
# informational tags are printed for the reader.
#   lintian_test.sh BUILD_DIR LINTIAN
set -euo pipefail
build=$1
lintian=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)

# Run as root (as CI runs), lintian says so on stderr; that alone is no finding.
status=0
"$lintian" --display-info --pedantic --fail-on error "$deb" >"$work/tags" 2>"$work/stderr" || status=$?
cat "$work/tags"
grep -v '^running with root privileges is not recommended!$' "$work/stderr" >&2 || true
if [ "$status" -ne 0 ] || grep -q '^E: ' "$work/tags"; then
    echo "lintian failed (status $status)"
    exit 1
fi
echo "lintian: no error, $(grep -c '^W: ' "$work/tags" || true) warnings"
