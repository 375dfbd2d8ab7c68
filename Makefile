# Thin wrapper around CMake.
#   make        build the program (build/caelumbrinetta)
#   make run    build it and start it in the folder of shipped catalogs
#   make test   build and run every test, also under the sanitizers
#   make fuzz   fuzz the catalog reader for FUZZ_SECONDS (60)
#   make bench  build and run the benchmarks
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR ?= catalogs

.PHONY: all run test test-plain test-sanitized fuzz bench clean

all:
	@tools/install-deps.sh build
	cmake -S . -B build -DCX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build --target caelumbrinetta -j $(JOBS)

run: all
	cd $(RUN_DIR) && $(CURDIR)/build/caelumbrinetta

test: test-plain test-sanitized

test-plain:
	@tools/install-deps.sh test
	cmake -S . -B build-test -DCX_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)

test-sanitized:
	@tools/install-deps.sh test
	cmake -S . -B build-asan -DCX_TESTS=ON -DCX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The catalog reader and find_object under libFuzzer for a bounded time.
FUZZ_SECONDS ?= 60
fuzz:
	@tools/install-deps.sh test
	.ci/fuzz.sh $(FUZZ_SECONDS)

bench:
	@tools/install-deps.sh test
	cmake -S . -B build-bench -DCX_TESTS=OFF -DCX_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build-bench --target cx_bench -j $(JOBS)
	build-bench/cx_bench

clean:
	rm -rf build build-test build-asan build-bench build-fuzz
