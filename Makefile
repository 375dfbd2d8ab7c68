# Thin wrapper around CMake.
#   make        build the program (build/caelumbrinetta)
#   make run    build it and start it in the folder make is called from,
#               with the shipped catalogs on CAELUMBRINETTA_PATH
#   make install / make uninstall   PREFIX (/usr/local) and DESTDIR as usual
#   make test   build and run every test, also under the sanitizers, with
#               one summary at the end
#   make fuzz   fuzz the catalog, CX.DFT, key and command-line readers,
#               FUZZ_SECONDS (60) each
#   make bench  build and run the benchmarks, then the command line beside
#               PyEphem (bench/throughput.py; BENCH_BEFORE=an older build
#               adds the before/after line)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The folder make was called from (make -C keeps it in PWD).
RUN_DIR ?= $(or $(PWD),$(CURDIR))
PREFIX ?= /usr/local
DESTDIR ?=
BUILD_DIR ?= build
# The program finds its installed catalogs here; fixed when it is built.
DATA_DIR = $(PREFIX)/share/caelumbrinetta
# What make install puts into DATA_DIR: the shipped catalogs, their
# sources and licences, and every data file the program reads at run time.
DATA_FILES = $(wildcard catalogs/*.CAT) catalogs/README.md
MAN_PAGE = docs/caelumbrinetta.1
# CX_WERROR=ON makes every warning an error (CI sets it).
CX_WERROR ?= OFF
CONFIGURE = cmake -S . -DCX_WERROR=$(CX_WERROR)
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
MAKEFLAGS += --no-print-directory

.PHONY: all run install uninstall test test-plain test-sanitized build-tests build-tests-sanitized fuzz bench clean

all:
	@tools/install-deps.sh build
	$(CONFIGURE) -B $(BUILD_DIR) -DCX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	cmake --build $(BUILD_DIR) --target caelumbrinetta -j $(JOBS)

run: all
	cd "$(RUN_DIR)" && CAELUMBRINETTA_PATH="$(CURDIR)/catalogs" "$(CURDIR)/$(BUILD_DIR)/caelumbrinetta"

install: all
	install -d "$(DESTDIR)$(PREFIX)/bin" "$(DESTDIR)$(PREFIX)/share/man/man1" "$(DESTDIR)$(DATA_DIR)"
	install -m 755 $(BUILD_DIR)/caelumbrinetta "$(DESTDIR)$(PREFIX)/bin/caelumbrinetta"
	install -m 644 $(MAN_PAGE) "$(DESTDIR)$(PREFIX)/share/man/man1/caelumbrinetta.1"
	install -m 644 $(DATA_FILES) "$(DESTDIR)$(DATA_DIR)/"

# Removes exactly what install put there; in a staging tree (DESTDIR) also
# the folders that are left empty, up to DESTDIR itself.
uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/caelumbrinetta" "$(DESTDIR)$(PREFIX)/share/man/man1/caelumbrinetta.1"
	for f in $(notdir $(DATA_FILES)); do rm -f "$(DESTDIR)$(DATA_DIR)/$$f"; done
	rmdir "$(DESTDIR)$(DATA_DIR)" 2>/dev/null || true
	@if [ -n "$(DESTDIR)" ]; then \
	  for d in bin share/man/man1 share/man share; do rmdir "$(DESTDIR)$(PREFIX)/$$d" 2>/dev/null || true; done; \
	  d="$(PREFIX)"; while [ -n "$$d" ] && [ "$$d" != / ] && [ "$$d" != . ]; do \
	    rmdir "$(DESTDIR)$$d" 2>/dev/null || break; d=$$(dirname "$$d"); done; \
	fi

# Both builds first, then both test runs, so that one summary closes the run.
test: build-tests build-tests-sanitized
	@$(SANITIZER_ENV) tools/run-tests.sh $(JOBS) build-test build-asan

test-plain: build-tests
	cd build-test && ctest --output-on-failure -j $(JOBS)

test-sanitized: build-tests-sanitized
	cd build-asan && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

build-tests:
	@tools/install-deps.sh test
	$(CONFIGURE) -B build-test -DCX_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build-test -j $(JOBS)

build-tests-sanitized:
	@tools/install-deps.sh test
	$(CONFIGURE) -B build-asan -DCX_TESTS=ON -DCX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build build-asan -j $(JOBS)

# The catalog reader with find_object, the CX.DFT and free-format readers and
# the key decoder under libFuzzer, each for a bounded time.
FUZZ_SECONDS ?= 60
fuzz:
	@tools/install-deps.sh test
	CX_WERROR=$(CX_WERROR) .ci/fuzz.sh $(FUZZ_SECONDS)

bench:
	@tools/install-deps.sh test
	$(CONFIGURE) -B build-bench -DCX_TESTS=OFF -DCX_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build-bench --target cx_bench -j $(JOBS)
	build-bench/cx_bench
	/usr/bin/python3 bench/throughput.py build-bench/caelumbrinetta $(BENCH_BEFORE)

clean:
	rm -rf build build-test build-asan build-bench build-fuzz build-catalogs build-fit-ephemeris
