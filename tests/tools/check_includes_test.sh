#!/usr/bin/env bash
# tools/check_includes.py on small trees with one fault each: an include
# that goes up the layer order (also from the almanac's computations to the
# session above them), one between the two faces of the same rank and one
# between the vocabulary and the platform at the bottom,
# a program file that includes a test, a benchmark that includes a test, and
# a cycle between two files of one folder. Each must fail, naming the file
# and line; the same tree without the fault must pass.
set -uo pipefail
source_dir="$1"
check="$source_dir/tools/check_includes.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A clean tree: each folder includes one below it.
make_tree() {
  rm -rf "$work/tree" && mkdir -p "$work/tree"/{astro,platform,time,ephemeris,almanac,session,reports,menus,cli,tests,bench}
  cd "$work/tree" || exit 1
  printf '#pragma once\n' > astro/angles.hpp
  printf '#pragma once\n' > platform/units.hpp
  printf '#pragma once\n#include "platform/units.hpp"\n#include "astro/angles.hpp"\n' > time/clock.hpp
  printf '#pragma once\n#include "time/clock.hpp"\n' > ephemeris/orbit.hpp
  printf '#pragma once\n#include "ephemeris/orbit.hpp"\n' > almanac/tide.hpp
  printf '#pragma once\n' > session/state.hpp
  printf '#include "almanac/tide.hpp"\n#include "session/state.hpp"\n#include "platform/units.hpp"\n' > reports/table.cpp
  printf '#pragma once\n' > reports/table.hpp
  printf '#include "reports/table.hpp"\n' > menus/menu.cpp
  printf '#include "reports/table.hpp"\n' > cli/face.cpp
  printf '#pragma once\n' > tests/fixture.hpp
  printf '#include "ephemeris/orbit.hpp"\n' > bench/bench_orbit.cpp
}

# expect_fault WHAT FILE LINE TEXT: the check fails and names FILE:LINE.
expect_fault() {
  local out status
  out="$(python3 "$check" "$work/tree" 2>&1)"
  status=$?
  if [ $status -eq 0 ] || ! grep -q "^$2:$3: " <<<"$out" || ! grep -q "$4" <<<"$out"; then
    echo "FAIL: $1: status $status, output: $out"
    failures=$((failures + 1))
  fi
}

make_tree
out="$(python3 "$check" "$work/tree" 2>&1)" || { echo "FAIL: the clean tree is refused: $out"; failures=$((failures + 1)); }

make_tree
printf '#pragma once\n#include "platform/units.hpp"\n#include "reports/table.hpp"\n' > time/clock.hpp
expect_fault "upward include" time/clock.hpp 3 "time (rank 1) includes reports/table.hpp of reports (rank 7), which is not below it"

make_tree
printf '#include "session/state.hpp"\n' >> almanac/tide.hpp
expect_fault "almanac includes session" almanac/tide.hpp 3 "almanac (rank 5) includes session/state.hpp of session (rank 6), which is not below it"

make_tree
printf '#include "cli/face.cpp"\n' >> menus/menu.cpp
expect_fault "menus includes cli" menus/menu.cpp 2 "not below it"

make_tree
printf '#include "astro/angles.hpp"\n' >> platform/units.hpp
expect_fault "the platform includes the vocabulary beside it" platform/units.hpp 2 "platform (rank 0) includes astro/angles.hpp of astro (rank 0), which is not below it"

make_tree
printf '#include "tests/fixture.hpp"\n' >> ephemeris/orbit.hpp
expect_fault "program includes a test" ephemeris/orbit.hpp 3 "which is not part of it"

make_tree
printf '#include "tests/fixture.hpp"\n' >> bench/bench_orbit.cpp
expect_fault "benchmark includes a test" bench/bench_orbit.cpp 2 "a benchmark includes the test file"

make_tree
printf '#pragma once\n#include "reports/table.hpp"\n' > reports/other.hpp
printf '#pragma once\n#include "reports/other.hpp"\n' > reports/table.hpp
expect_fault "cycle" reports/other.hpp 2 "include cycle"

make_tree
printf '#include "time/missing.hpp"\n' >> reports/table.cpp
expect_fault "missing file" reports/table.cpp 4 "is not a file of the work tree"

[ $failures -eq 0 ] || exit 1
echo "check_includes: every planted fault is found"
