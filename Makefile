# Thin wrapper over CMake; the README's two set-up commands are `make run` and `make test`.
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
FUZZ_RUNS ?= 1000000
JOBS ?= $(shell nproc)

.PHONY: deps configure build test run bench fuzz clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

run: build
	@echo "The app is not built yet: only the core library and its tests exist."

bench: build
	$(BUILD_DIR)/bench/core_bench
	$(BUILD_DIR)/bench/app_bench

# libFuzzer targets, built with clang and sanitizers; each runs FUZZ_RUNS inputs.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DVELMORAN_FUZZ=ON \
	  -DVELMORAN_BUILD_TESTS=OFF -DVELMORAN_BUILD_BENCH=OFF -DVELMORAN_BUILD_APP=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@set -e; for target in $(FUZZ_DIR)/fuzz/fuzz_*; do \
	  echo "== $$target"; \
	  mkdir -p fuzz-corpus/$$(basename $$target); \
	  $$target -runs=$(FUZZ_RUNS) -max_len=4096 fuzz-corpus/$$(basename $$target); \
	done

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
