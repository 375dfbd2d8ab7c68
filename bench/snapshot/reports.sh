#!/bin/sh
# The text of every kind of report, from the command line and from a
# scripted full-screen session, written into one folder, so that two builds
# can be compared byte for byte:
#   bench/snapshot/reports.sh PROGRAM SCREEN_SESSION OUT_DIR
#   cmp -s / diff -r BEFORE_DIR AFTER_DIR
# PROGRAM is a built caelumbrinetta, SCREEN_SESSION the headless session
# program built from bench/snapshot/screen_session.cpp.
set -u
program=$1
session=$2
out=$3
here=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
export CAELUMBRINETTA_PATH="$here/catalogs"
n=0
run() {
  n=$((n + 1))
  name=$(printf '%03d' "$n")
  (cd "$out" && "$program" "$@" >"$name.out" 2>"$name.err"; echo "$?" >"$name.rc")
  printf '%s\n' "$*" >"$out/$name.cmd"
}
for form in "" --cp437; do
  for table in apparent astrometric heliocentric barycentric; do
    for object in SUN MOON MERCURY PLUTO SIRIUS; do
      run positions --table "$table" --object "$object" --start 880101.0 --interval 7 --lines 60 $form
    done
  done
  run positions --object MARS --start 20261224.0 --interval 0.06 --lines 40 $form
  run positions --object MOON --start 18000105.0 --lines 20 $form
  for object in MERCURY VENUS MARS JUPITER SATURN URANUS NEPTUNE PLUTO MOON; do
    run physical --object "$object" --table illumination --start 880101.0 --interval 10 --lines 40 $form
    run physical --object "$object" --table rotation --start 880101.0 --interval 10 --lines 40 $form
  done
  run sidereal --start 880101.0 --lon 13.4 --interval 0.013 --lines 100 $form
  run sidereal --start 2451545.0 --lon -122.4 --lines 50 $form
  for object in SUN MOON MARS VEGA; do
    for place in "--lat 51.5 --lon -0.12 --zone 0" "--lat 75 --lon 20 --zone 1" "--lat -33.9 --lon 151.2 --zone 10" \
                 "--lat 27.7 --lon 85.3 --zone 5.75" "--lat 0 --lon 0 --zone 0" "--lat 69 --lon -140 --zone -9.5"; do
      run riseset --object "$object" --start 880101.0 --lines 40 $place $form
    done
  done
  run riseset --object MOON --start 20260101.0 --lines 366 --lat 75 --lon 20 --zone 1 $form
  run navigation --object ALL --start 880101.12 --lat 40 --lon -70 $form
  run navigation --object VEGA --start 880101.12 --lat 40 --lon -70 $form
  run navigation --object MOON --start 20260601.2130 --lat -35 --lon 18 $form
  run configuration --start 880315.0 $form
  run configuration --start 20261224.0 $form
done
run positions --object MOON --start 880101.0 --interval 0.01 --lines 32767
# The CSV tables, to see what changes there on purpose.
for table in apparent astrometric heliocentric barycentric; do
  run positions --table "$table" --object MARS --start 880101.0 --lines 20 --csv
done
run physical --object JUPITER --table rotation --start 880101.0 --lines 20 --csv
run physical --object MOON --start 880101.0 --lines 20 --csv
run sidereal --start 880101.0 --lines 20 --csv
run riseset --object MOON --start 880101.0 --lines 40 --lat 75 --lon 20 --zone 1 --csv
run navigation --object ALL --start 880101.12 --lat 40 --lon -70 --csv
run configuration --start 880315.0 --csv
# The full-screen session, with the built-in values and with two CX.DFT files.
for dft in "" "880315.06|51.5|-0.12|0.12|4|1" "880101.0|75|20|1|40|1"; do
  n=$((n + 1))
  dir="$out/screen$n"
  mkdir -p "$dir"
  if [ -n "$dft" ]; then
    echo "$dft" | awk -F'|' '{
      printf "Start date        : %s\nLatitude          :     %s\nLongitude         :    %s\n", $1, $2, $3
      printf "Interval          :     %s\nNumber of lines       :  %s\nTime zone             :  %s\n", $4, $5, $6 }' >"$dir/CX.DFT"
  fi
  (cd "$dir" && "$session" >/dev/null 2>"session.err"; echo "$?" >session.rc)
done
