# Front door to the CMake build. `make run` and `make check` install what is
# missing, configure, build and then play or test.
BUILD    ?= build
JOBS     ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run check bench fuzz clean contact-sheet

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/zanbeck ]; then $(BUILD)/zanbeck $(ARGS); \
	else echo "The game is not built yet: $(BUILD)/zanbeck is missing."; fi

check: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

contact-sheet: configure
	@cmake --build $(BUILD) -j $(JOBS) --target contact_sheet

bench: build
	@scripts/run-benchmarks $(BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DZANBECK_FUZZ=ON -DZANBECK_SANITIZE=ON \
	    -DZANBECK_RULES_ONLY=ON -DZANBECK_BENCH=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_targets
	@scripts/run-fuzzers $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	@rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-asan
