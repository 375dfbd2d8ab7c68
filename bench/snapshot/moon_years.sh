#!/bin/sh
# A year of the Moon's rise, transit and set at seven places (40 N, 75 N,
# 34 S, the equator, 69 N, 62 S, 80 N near the date line) for 36 years
# spread over 1800-2199, the 1988 tables' years among them: 252 tables of
# 366 lines, written into one folder so that two builds can be compared
# line by line:
#   bench/snapshot/moon_years.sh PROGRAM OUT_DIR
#   diff -r BEFORE_DIR AFTER_DIR
set -u
program=$1
out=$2
mkdir -p "$out"
for year in 1800 1811 1823 1837 1849 1862 1875 1886 1899 1912 1924 1937 1949 1962 1974 1986 1987 1988 1989 \
            1999 2011 2024 2037 2049 2062 2074 2086 2099 2112 2124 2137 2149 2162 2174 2186 2199; do
  for place in "--lat 40 --lon -90 --zone -6" "--lat 75 --lon 20 --zone 1" "--lat -33.9 --lon 151.2 --zone 10" \
               "--lat 0 --lon 0 --zone 0" "--lat 69 --lon -140 --zone -9.5" "--lat -62 --lon -58 --zone -3" \
               "--lat 80 --lon 179 --zone 12"; do
    name=$year$(printf '%s' "$place" | tr -d ' .-')
    "$program" riseset --object MOON --start "${year}0101.0" --lines 366 $place >"$out/$name.txt" 2>&1
  done
done
