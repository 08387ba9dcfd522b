# SPDX-License-Identifier: GPL-3.0-or-later
# Quillomar: `make run` opens the window, `make test` runs every test, `make package`
# builds the Debian package.
# Each target installs what is missing first (scripts/install-deps).
# `make test` needs the shared corpus (../shared/corpus or /work/shared/corpus): its tests
# fail there when it is missing, where a plain ctest skips them.

PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all deps build run package test test-package test-asan bench fuzz format clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-app $(BUILD_DIR)

package: build
	@cd $(BUILD_DIR) && cpack -G DEB

test: build
	@tools/add-spdx --check
	@cd $(BUILD_DIR) && QUILLOMAR_REQUIRE_CORPUS=1 ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-package
	@$(MAKE) --no-print-directory test-asan

# The package as installed: unpacked, run on its samples, its files validated.
test-package: package
	@scripts/check-package $(BUILD_DIR)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && QUILLOMAR_REQUIRE_CORPUS=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@for b in build/release/bin/bench_*; do echo "== $$b"; $$b; done

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@scripts/run-fuzzers build/fuzz $(or $(FUZZ_SECONDS),60)

format:
	@find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
