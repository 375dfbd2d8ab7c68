#!/usr/bin/env bash
# Fuzzes the catalog loader and find_object for a bounded time.
# Usage: .ci/fuzz.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz
cmake -S . -B "$build" -DCX_WERROR="${CX_WERROR:-OFF}" -DCMAKE_CXX_COMPILER=clang++ -DCX_FUZZ=ON -DCX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_catalog -j "$(nproc 2>/dev/null || echo 2)"
corpus="$PWD/$build/fuzz-corpus"  # absolute: the target works in a directory of its own
mkdir -p "$corpus"
# Seeds: a small shipped catalog and a few edge files.
[ -f catalogs/MESSIER.CAT ] && head -c 2000 catalogs/MESSIER.CAT > "$corpus/messier-head"
printf '     450Paging' > "$corpus/header-only"
: > "$corpus/empty"
"$build/fuzz_catalog" -max_total_time="$seconds" -max_len=20000 -timeout=10 \
  -artifact_prefix="$PWD/$build/" "$corpus"
