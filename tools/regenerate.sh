#!/usr/bin/env bash
# Regenerates every generated source of the work tree from its inputs, with
# the commands of docs/generated-sources.md. A new generator adds its line
# here (and its section there).
# Usage: tools/regenerate.sh [DATA_DIR [EPHEMERIS_DIR]]
#   DATA_DIR       the public data (default ../shared/data)
#   EPHEMERIS_DIR  the Swiss Ephemeris files (default /usr/share/libswe/ephe)
set -euo pipefail
cd "$(dirname "$0")/.."
data="${1:-../shared/data}"
ephe="${2:-/usr/share/libswe/ephe}"
jobs="$(nproc 2>/dev/null || echo 2)"

python3 tools/gen_nutation_table.py "$data/nutation-1980.tsv" time/nutation_table.cpp
python3 tools/gen_builtin_stars.py "$data/builtin-stars.tsv" catalog/builtin_stars.cpp
tools/make_catalogs.sh "$data" >/dev/null
# The fitter prints its fit errors; they are kept beside its build.
cmake -S tools/fit_ephemeris -B build-fit-ephemeris -DCX_WERROR="${CX_WERROR:-OFF}" >/dev/null
cmake --build build-fit-ephemeris -j "$jobs" >/dev/null
build-fit-ephemeris/fit_ephemeris "$ephe" ephemeris/ephemeris_tables.cpp > build-fit-ephemeris/fit-errors.txt
# The extended ephemeris of 1800-2200 (about a minute): the binary file and
# its fit report.
build-fit-ephemeris/fit_ephemeris --extended "$ephe" ephemeris/extended_ephemeris.bin > build-fit-ephemeris/extended-fit.txt
