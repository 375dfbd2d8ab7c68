#!/usr/bin/env bash
# Fuzzes, each for a bounded time, the readers of what comes from outside:
# the catalog loader with find_object's paging, the defaults file CX.DFT
# with the free-format answers of F1, the terminal's key decoder, and the
# command line's parser with its option readers and the date entry.
# Usage: .ci/fuzz.sh [SECONDS]   (per target, default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz
cmake -S . -B "$build" -DCX_WERROR="${CX_WERROR:-OFF}" -DCMAKE_CXX_COMPILER=clang++ -DCX_FUZZ=ON -DCX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_catalog fuzz_defaults fuzz_key_decoder fuzz_command_line -j "$(nproc 2>/dev/null || echo 2)"

# The targets work in folders of their own under TMPDIR, each removed when
# its target ends; this one, and whatever a crashed target leaves in it,
# goes when the script ends.
TMPDIR="$(mktemp -d "${TMPDIR:-/tmp}/cx-fuzz-XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# Corpora under absolute paths: the targets work in directories of their own.
seeds() { mkdir -p "$PWD/$build/corpus-$1" && echo "$PWD/$build/corpus-$1"; }

catalogs="$(seeds catalog)"
[ -f catalogs/MESSIER.CAT ] && head -c 2000 catalogs/MESSIER.CAT > "$catalogs/messier-head"
# 250 records of the shipped star catalog under a header that says so:
# above 200, so that the paging through the table is reached.
if [ -f catalogs/STAR1.CAT ]; then
  { printf '%8s' 250; head -c 68 catalogs/STAR1.CAT | tail -c +9; head -c $((68 * 251)) catalogs/STAR1.CAT | tail -c +69; } \
    > "$catalogs/star1-250"
fi
printf '     450Paging' > "$catalogs/header-only"
: > "$catalogs/empty"

defaults="$(seeds defaults)"
printf 'Start date        : 880101.0\nLatitude          :     40.0\nLongitude         :    -90.0\nInterval          :      1.0\nNumber of lines       :  5\nTime zone             : -6\n' \
  > "$defaults/readme-example"
printf 'Start date        : 2447161.5\r\nLatitude          :  -1.5D1\r\nLongitude         :   /\r\n\r\n  12,3\r\n-32768\r\n' > "$defaults/crlf-exponent-slash"

keys="$(seeds keys)"
printf '\001\033OP\033[15~\033[1;5P\033\033[11~' > "$keys/function-keys"
printf '\004abc\r\n\177\010\t\033[Z\303\251\302\260' > "$keys/typing"
printf '\017\033[A\033O2Q\033[25~\033[3^\033a\033' > "$keys/cursor-modifiers"
# A sequence past the longest held, in reads of 2 bytes.
{ printf '\001\033[11'; printf '%060d' 0 | tr 0 ')'; } > "$keys/overlong"

# Whole command lines, words separated by NUL bytes.
command_lines="$(seeds command-line)"
words() { local seed="$1"; shift; printf '%s\0' "$@" | head -c -1 > "$command_lines/$seed"; }
words riseset riseset --object SUN --start 880101.0 --lat 40 --lon -90 --zone -6 --lines 3
words now-keywords positions --object MARS --start NOW --table Apparent --interval 1.5 --csv
words impossible-date sidereal --start 20270230 --lines 0
words navigation navigation --object ALL --start 2447161.5 --catalog 1 --verbose
words first-day configuration --start 18000101.235959

run() {
  local target="$1" corpus="$2" max_len="$3"
  echo "== $target for ${seconds}s"
  # -len_control=0: inputs up to -max_len from the start, so that the long
  # seeds are mutated whole rather than cut back to a few hundred bytes.
  "$build/$target" -max_total_time="$seconds" -max_len="$max_len" -len_control=0 -timeout=10 \
    -artifact_prefix="$PWD/$build/$target-" "$corpus"
}
run fuzz_catalog "$catalogs" 20000
run fuzz_defaults "$defaults" 4096
run fuzz_key_decoder "$keys" 1024
run fuzz_command_line "$command_lines" 1024
