#!/usr/bin/env bash
# Starts the program where it cannot start (its platform given in the environment) and checks that
# it ends with status 1 and one line on standard error that names it and says why.
#   start_up_failure.sh PROGRAM
set -uo pipefail
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

"$program" </dev/null >/dev/null 2>"$errors"
status=$?
lines=$(wc -l <"$errors")
echo "status $status, $lines line(s) on standard error:"
cat "$errors"
[ "$status" -eq 1 ] || { echo "expected status 1"; exit 1; }
[ "$lines" -eq 1 ] || { echo "expected one line"; exit 1; }
grep -q "^$(basename "$program"): cannot start: " "$errors" || { echo "expected the program's name and the reason"; exit 1; }
