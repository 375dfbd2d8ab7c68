# Thin wrapper around CMake.
#   make        build the program (build/caelumbrinetta)
#   make run    build it and start it in the folder of shipped catalogs
#   make test   build and run every test, also under the sanitizers, with
#               one summary at the end
#   make fuzz   fuzz the catalog reader for FUZZ_SECONDS (60)
#   make bench  build and run the benchmarks
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR ?= catalogs
# CX_WERROR=ON makes every warning an error (CI sets it).
CX_WERROR ?= OFF
CONFIGURE = cmake -S . -DCX_WERROR=$(CX_WERROR)
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
MAKEFLAGS += --no-print-directory

.PHONY: all run test test-plain test-sanitized build-tests build-tests-sanitized fuzz bench clean

all:
	@tools/install-deps.sh build
	$(CONFIGURE) -B build -DCX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build --target caelumbrinetta -j $(JOBS)

run: all
	cd $(RUN_DIR) && $(CURDIR)/build/caelumbrinetta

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

# The catalog reader and find_object under libFuzzer for a bounded time.
FUZZ_SECONDS ?= 60
fuzz:
	@tools/install-deps.sh test
	CX_WERROR=$(CX_WERROR) .ci/fuzz.sh $(FUZZ_SECONDS)

bench:
	@tools/install-deps.sh test
	$(CONFIGURE) -B build-bench -DCX_TESTS=OFF -DCX_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build-bench --target cx_bench -j $(JOBS)
	build-bench/cx_bench

clean:
	rm -rf build build-test build-asan build-bench build-fuzz build-catalogs build-fit-ephemeris
