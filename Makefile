# The two commands of the README: `make run` and `make test`. Both install what
# is missing (scripts/setup.sh), build in Release into build/, then start the
# game or run every test through CTest.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test asan fuzz sheets bench clean

all: build

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/blackjack $(ARGS)

test: build
	@./scripts/run_tests.sh $(BUILD) $(JOBS)

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBJ_ASAN=ON -DBJ_UBSAN=ON -DBJ_BENCH=OFF >/dev/null
	@cmake --build build-asan -j$(JOBS)
	@CTEST_ARGS="-LE e2e" ./scripts/run_tests.sh build-asan $(JOBS)
	@# The window tests run the real build against the system's display and GL
	@# libraries, whose own allocations at exit are not ours to check for leaks.
	@ASAN_OPTIONS=detect_leaks=0 CTEST_ARGS="-L e2e" ./scripts/run_tests.sh build-asan $(JOBS)

# libFuzzer harnesses under the address and undefined-behaviour sanitizers, in
# build-fuzz/: FUZZ_SECONDS each (default 60), FUZZ_JOBS workers (default 1).
fuzz: setup
	@FUZZ_SECONDS=$(or $(FUZZ_SECONDS),60) JOBS=$(JOBS) ./scripts/run_fuzz.sh

sheets: configure
	@cmake --build $(BUILD) --target sheets -j$(JOBS)

bench: build
	@./scripts/run_bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
