#!/usr/bin/env bash
# Makes sure that what building, testing or regenerating needs is there.
# Usage: tools/install-deps.sh build|test|generate
#
# Each need is checked for itself (the command on PATH, a header and its
# library that the compiler can link, a Python module, a data file), so a
# machine that has everything, however it got it, installs nothing. What is
# missing is named with its Debian package; as root with apt-get the
# packages are installed, otherwise the script names them and stops.
set -euo pipefail

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

has_command() { command -v "$1" >/dev/null 2>&1; }

# A C++ header whose library links: "header" "-lname".
links() {
  has_command c++ || return 1
  printf '#include <%s>\nint main() { return 0; }\n' "$1" >"$scratch/t.cpp"
  c++ "$scratch/t.cpp" -o "$scratch/t" "${@:2}" >/dev/null 2>&1
}

# term.h with libtinfo (or, where terminfo is not split off, libncurses).
tinfo_links() { links term.h -ltinfo || links term.h -lncurses; }

# A Python interpreter that can import a module: "interpreter" "module".
python_module() { [ -x "$1" ] && "$1" -c "import $2" >/dev/null 2>&1; }

# clang++ and its fuzzer runtime (whatever clang version is installed).
fuzzer_links() {
  has_command clang++ || return 1
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$scratch/f.cpp"
  clang++ -fsanitize=fuzzer "$scratch/f.cpp" -o "$scratch/f" >/dev/null 2>&1
}

# need NAME CHECK...: runs the check; on failure the Debian package NAME is
# wanted.
missing=()
need() {
  local package="$1"
  shift
  "$@" || missing+=("$package")
}

# libncurses-dev: terminfo (libtinfo), for the line drawing of terminals
# that are not UTF-8.
build_needs() {
  need g++ has_command g++
  need cmake has_command cmake
  need make has_command make
  need libncurses-dev tinfo_links
}

# The tests also compare against independent references: ERFA, the Swiss
# Ephemeris (the source the stored tables were fitted to) and PyEphem; the
# fuzz targets need clang's libFuzzer; tmux holds the program in a terminal
# whose scrollback a test can read; mandoc checks the manual page.
test_needs() {
  need libgtest-dev links gtest/gtest.h -lgtest -pthread
  need libbenchmark-dev links benchmark/benchmark.h -lbenchmark -pthread
  need liberfa-dev links erfa.h -lerfa
  need libswe-dev links swephexp.h -lswe
  # The files for 1800-2399 and, for the few days of the extended ephemeris
  # before 1800, those for 1200-1799.
  need swe-basic-data test -f /usr/share/libswe/ephe/sepl_18.se1
  need swe-standard-data test -f /usr/share/libswe/ephe/sepl_12.se1
  need python3 has_command python3
  # The PyEphem cross-check runs the system's interpreter, /usr/bin/python3.
  need python3-ephem python_module /usr/bin/python3 ephem
  need clang has_command clang++
  # The unversioned package follows the distribution's default clang.
  need libclang-rt-dev fuzzer_links
  need tmux has_command tmux
  need mandoc has_command mandoc
}

# The generators of the committed sources: Python for the tables, the Swiss
# Ephemeris and its files for the fit of the stored ephemeris, git to compare.
generate_needs() {
  need python3 has_command python3
  need libswe-dev links swephexp.h -lswe
  # The files for 1800-2399 and, for the few days of the extended ephemeris
  # before 1800, those for 1200-1799.
  need swe-basic-data test -f /usr/share/libswe/ephe/sepl_18.se1
  need swe-standard-data test -f /usr/share/libswe/ephe/sepl_12.se1
  need git has_command git
}

what="${1:-build}"
case "$what" in
  build) build_needs ;;
  test) build_needs; test_needs ;;
  generate) build_needs; generate_needs ;;
  *) echo "usage: $0 build|test|generate" >&2; exit 2 ;;
esac

# A package wanted twice (python3 for the tests after clang failed) once.
if [ ${#missing[@]} -gt 0 ]; then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything for '$what' is present, nothing to install."
  exit 0
fi

if [ "$(id -u)" -eq 0 ] && has_command apt-get; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Missing (Debian packages): ${missing[*]} (install them with: sudo apt-get install ${missing[*]})" >&2
  exit 1
fi
