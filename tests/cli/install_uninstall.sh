#!/usr/bin/env bash
# make install into a staging folder, the staged program run from an empty
# folder, then make uninstall with the same DESTDIR: nothing may be left.
# Usage: install_uninstall.sh SOURCE_DIR WORK_DIR
# The build takes the caller's job count: CX_TEST_JOBS (tools/run-tests.sh
# sets it from make's JOBS), else ctest's CTEST_PARALLEL_LEVEL, else the
# number of processors.
set -euo pipefail
jobs=${CX_TEST_JOBS:-${CTEST_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}}
source_dir=$1
work=$2/install-test
rm -rf "$work"
mkdir -p "$work/empty"
stage=$work/stage

unset MAKEFLAGS MFLAGS MAKELEVEL
make -s -C "$source_dir" install DESTDIR="$stage" PREFIX=/usr BUILD_DIR="$work/build" JOBS="$jobs" >/dev/null

for f in usr/bin/caelumbrinetta usr/share/man/man1/caelumbrinetta.1 \
         usr/share/caelumbrinetta/STAR1.CAT usr/share/caelumbrinetta/MESSIER.CAT usr/share/caelumbrinetta/RADIO1.CAT; do
  [ -f "$stage/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -x "$stage/usr/bin/caelumbrinetta" ] || { echo "not executable"; exit 1; }

cd "$work/empty"
out=$(CAELUMBRINETTA_PATH="$stage/usr/share/caelumbrinetta" "$stage/usr/bin/caelumbrinetta" \
        positions --catalog STAR1.CAT --object SIRIUS --start 880101.0 --verbose 2>"$work/err")
grep -q "Apparent Places of SIRIUS" <<<"$out" || { echo "no report: $out"; cat "$work/err"; exit 1; }
grep -q " 2447161.50000  1988 Jan  1  0 00 00    6 44 38" <<<"$out" || { echo "wrong first line: $out"; exit 1; }
grep -q "Catalog ID is: Bright stars" "$work/err" || { echo "catalog not loaded:"; cat "$work/err"; exit 1; }
[ -z "$(ls -A "$work/empty")" ] || { echo "the report wrote into the folder"; exit 1; }
# The data folder is fixed at build time from PREFIX.
grep -q "/usr/share/caelumbrinetta" <<<"$("$stage/usr/bin/caelumbrinetta" --help)" || { echo "data folder not /usr/share/caelumbrinetta"; exit 1; }

make -s -C "$source_dir" uninstall DESTDIR="$stage" PREFIX=/usr BUILD_DIR="$work/build" >/dev/null
if [ -e "$stage" ] && [ -n "$(find "$stage" -mindepth 1 -print -quit)" ]; then
  echo "left behind:"; find "$stage" -mindepth 1; exit 1
fi
# A prefix with a space in it, installed for real (no DESTDIR): the data
# folder fixed at build time keeps its space, and the installed program
# finds its catalogs there on its own.
spaced="$work/a prefix/with space"
make -s -C "$source_dir" install PREFIX="$spaced" BUILD_DIR="$work/build" JOBS=4 >/dev/null
grep -qF "$spaced/share/caelumbrinetta." <<<"$("$spaced/bin/caelumbrinetta" --help)" \
  || { echo "data folder cut at the space:"; "$spaced/bin/caelumbrinetta" --help | grep -A1 "then in"; exit 1; }
out=$(env -u CAELUMBRINETTA_PATH "$spaced/bin/caelumbrinetta" positions --catalog STAR1.CAT --object SIRIUS \
        --start 880101.0 2>"$work/err") || { echo "installed catalog not found:"; cat "$work/err"; exit 1; }
grep -q " 2447161.50000  1988 Jan  1  0 00 00    6 44 38" <<<"$out" || { echo "wrong first line: $out"; exit 1; }
make -s -C "$source_dir" uninstall PREFIX="$spaced" BUILD_DIR="$work/build" >/dev/null
[ -z "$(find "$spaced" -type f -print -quit)" ] || { echo "left behind:"; find "$spaced" -type f; exit 1; }

echo "install and uninstall: ok"
