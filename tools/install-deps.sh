#!/usr/bin/env bash
# Installs what building or testing needs and is missing (Debian packages).
# Usage: tools/install-deps.sh build|test|generate
# As root it installs them with apt-get; otherwise it names them and stops.
set -euo pipefail

# libncurses-dev: terminfo (libtinfo), for the line drawing of terminals
# that are not UTF-8.
build_packages=(g++ cmake make libncurses-dev)
# The tests also compare against independent references: ERFA, the Swiss
# Ephemeris (the source the stored tables were fitted to) and PyEphem; tmux
# holds the program in a terminal whose scrollback a test can read; mandoc
# checks the manual page.
test_packages=(libgtest-dev libbenchmark-dev liberfa-dev libswe-dev swe-standard-data python3 python3-ephem clang libclang-rt-14-dev tmux mandoc)

# The generators of the committed sources: Python for the tables, the Swiss
# Ephemeris and its files for the fit of the stored ephemeris, git to compare.
generate_packages=(python3 libswe-dev swe-standard-data git)

case "${1:-build}" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  generate) wanted=("${build_packages[@]}" "${generate_packages[@]}") ;;
  *) echo "usage: $0 build|test|generate" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Missing Debian packages: ${missing[*]} (install them with: sudo apt-get install ${missing[*]})" >&2
  exit 1
fi
