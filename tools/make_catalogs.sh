#!/usr/bin/env bash
# Regenerates the shipped catalog files catalogs/STAR1.CAT, MESSIER.CAT and
# RADIO1.CAT from the tab-separated source lists with the catalog compiler.
# Usage: tools/make_catalogs.sh [DATA_DIR]   (default ../shared/data)
set -euo pipefail
cd "$(dirname "$0")/.."
data="${1:-../shared/data}"
build=build-catalogs
cmake -S . -B "$build" -DCX_TESTS=OFF >/dev/null
cmake --build "$build" --target catalog_compiler -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
compiler="$build/catalog_compiler"
mkdir -p catalogs
# STAR1.CAT: the 200 built-in stars in slot order (so that catalog 1 loads
# exactly them), then the rest of the Bright Star Catalogue in HR order.
"$compiler" --id "Bright stars: 200 built-in stars, then BSC5, J2000" --merge \
  catalogs/STAR1.CAT "$data/builtin-stars.tsv" "$data/catalogs/bright-stars.tsv"
"$compiler" --id "Messier objects (positions: OpenNGC, CC-BY-SA-4.0), J2000" \
  catalogs/MESSIER.CAT "$data/catalogs/messier.tsv"
"$compiler" --id "ICRF3 S/X defining + selected radio sources, J2000" \
  catalogs/RADIO1.CAT "$data/catalogs/radio-sources.tsv"
