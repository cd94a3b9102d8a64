# Two commands matter: `make run` and `make test`. Both install what is missing first.
# `make check` is the quick everyday run: unit and headless tests of the normal build.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: run test check build deps configure bench fuzz format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@[ -f build/build.ninja ] || cmake --preset default >/dev/null

build: configure
	@cmake --build build -j $(JOBS)

run: build
	./build/tumlet

build-asan: deps
	@[ -f build-asan/build.ninja ] || cmake --preset asan >/dev/null
	@cmake --build build-asan -j $(JOBS)

fuzz: deps
	@bash scripts/run-fuzz.sh $(FUZZ_SECONDS)

# Sanitized unit and headless tests first, then the fuzzer, then every test of the
# normal build (unit, headless and real-window); CTest's summary closes the run.
test: build build-asan
	@ctest --test-dir build-asan -j $(JOBS) --output-on-failure
	@$(MAKE) --no-print-directory fuzz
	@ctest --test-dir build -j $(JOBS) --output-on-failure

# No sanitizer build, no fuzzing, no real window.
check: build
	@ctest --test-dir build -j $(JOBS) -L 'unit|ui' --output-on-failure

bench: build
	@bash scripts/run-bench.sh

# clang-format over the tracked sources (installed when missing); CI does not check it.
format:
	@bash scripts/format.sh

clean:
	rm -rf build build-asan build-fuzz
