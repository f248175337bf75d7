# Front door to the CMake build. `make run` and `make check` install what is
# missing, configure, build and then play or test.
BUILD    ?= build
JOBS     ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run check bench fuzz fuzz-coverage clean contact-sheet gallery package format

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game and its pictures and sounds: a first start builds no tests.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zanbeck
	@if [ -x $(BUILD)/zanbeck ]; then $(BUILD)/zanbeck $(ARGS); \
	else echo "The game is not built yet: $(BUILD)/zanbeck is missing."; fi

check: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Formats every C and C++ source with the repository's .clang-format (the
# tree.format test fails on any that is not).
format:
	@scripts/check-format --fix

contact-sheet: configure
	@cmake --build $(BUILD) -j $(JOBS) --target contact_sheet

# The README's pictures of one game: the built-in player against the computer
# with seed 15 (a game the player wins), at moments of that game; the same
# game once more in Korean for its status line.
GALLERY_SHOTS = 3.0:1-choose-first 7.25:2-deal 14:3-bet-panel 24.5:4-match-won 259.5:5-end-window
GALLERY_KO_SHOTS = 20:6-status-line-ko
gallery: build
	@mkdir -p docs/gallery
	@$(BUILD)/zanbeck --headless --autoplay --seed 15 --lang en --window 360x640 \
	    $(foreach s,$(GALLERY_SHOTS),--screenshot-at $(subst :,:docs/gallery/,$(s)).png)
	@$(BUILD)/zanbeck --headless --autoplay --seed 15 --lang ko --window 360x640 \
	    $(foreach s,$(GALLERY_KO_SHOTS),--screenshot-at $(subst :,:docs/gallery/,$(s)).png)
	@$(BUILD)/tools/zanbeck-lobby-screens/zanbeck-lobby-screens --window 360x640 docs/gallery

bench: build
	@scripts/run-benchmarks $(BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DZANBECK_FUZZ=ON -DZANBECK_SANITIZE=ON -DZANBECK_RULES_ONLY=OFF \
	    -DZANBECK_BENCH=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_targets
	@scripts/run-fuzzers $(BUILD)-fuzz $(FUZZ_SECONDS)

# The Debian package, built apart in $(BUILD)-package for /usr with
# Debian's hardening flags, then checked by lintian and the validators.
# Only what the package holds is built, on every core: CPack's install step
# builds nothing more.
PACKAGE_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	@cmake -S . -B $(BUILD)-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	    -DCMAKE_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	    -DZANBECK_BENCH=OFF "-DCMAKE_CXX_FLAGS=$$($(PACKAGE_FLAGS) CXXFLAGS) $$($(PACKAGE_FLAGS) CPPFLAGS)" \
	    "-DCMAKE_EXE_LINKER_FLAGS=$$($(PACKAGE_FLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(BUILD)-package -j $(JOBS) --target zanbeck zanbeck_package_files
	@cd $(BUILD)-package && cpack >/dev/null
	@scripts/check-package $(BUILD)-package/package/zanbeck_*.deb

# The coverage the fuzz corpora reach (fuzz/README.md).
fuzz-coverage: deps
	@scripts/fuzz-coverage $(BUILD)-fuzz

clean:
	@rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-fuzz-coverage $(BUILD)-asan $(BUILD)-package
