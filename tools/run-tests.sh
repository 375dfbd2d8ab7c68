#!/usr/bin/env bash
# Runs the tests of each build folder with ctest and closes with one summary
# of all of them: the failing tests by folder, then "N passed, N failed"
# alone on the last line. The exit status is 1 when any test failed or could
# not be run.
# Usage: tools/run-tests.sh JOBS BUILD_DIR...
set -uo pipefail
jobs="$1"
shift
# Tests that build something themselves (the install test) take this too.
export CX_TEST_JOBS="$jobs"
passed=0
failed=0
failures=()
for dir in "$@"; do
  counts="$(mktemp)"
  # ctest's own closing lines are left out so that only one summary remains;
  # each result line ("3/9 Test #1: name .... Passed 0.1 sec") is counted.
  (cd "$dir" && ctest --output-on-failure -j "$jobs") 2>&1 | awk -v counts="$counts" '
    /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$/ { next }
    /^Total Test time/ || /^Errors while running CTest/ { next }
    /^The following tests FAILED:$/ { in_list = 1; next }
    in_list && /^\t/ { next }
    { in_list = 0 }
    /^$/ { blanks++; next }
    match($0, /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: [^ ]+ /) {
      name = $0; sub(/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
      if ($0 ~ /[ .]Passed +[0-9.]+ sec$/) ok++; else bad = bad " " name
    }
    { while (blanks > 0) { print ""; blanks-- } print; fflush() }
    END { printf "%d%s\n", ok, bad > counts }'
  status=${PIPESTATUS[0]}
  read -r ok bad < "$counts" || true
  rm -f "$counts"
  passed=$((passed + ${ok:-0}))
  for name in ${bad:-}; do failures+=("$dir/$name"); done
  if [ "$status" -ne 0 ] && [ -z "${bad:-}" ]; then failures+=("$dir (ctest exit status $status)"); fi
  if [ "${ok:-0}" -eq 0 ] && [ -z "${bad:-}" ]; then failures+=("$dir (no tests ran)"); fi
done
failed=${#failures[@]}
echo
for f in "${failures[@]}"; do echo "FAILED: $f"; done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
