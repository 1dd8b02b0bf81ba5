# The two commands a fresh machine needs: `make demo` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
# How long `make fuzz` fuzzes the box's inlet.
FUZZ_SECONDS ?= 75
JOBS       ?= $(shell nproc)
# ccache, where there is one: paths below this folder are hashed relative to it, so checkouts in
# different folders share the cache; the sloppiness lets it cache compiles with precompiled headers,
# and the inode cache spares it hashing the large precompiled header again for every file.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_SLOPPINESS = pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_NOHASHDIR = 1
export CCACHE_INODECACHE = 1

.PHONY: deps configure build demo test reference build-asan check build-tsan check-threads build-fuzz fuzz bench glyphs clean

deps:
	@bash tools/deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	bash tools/demo.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Writes the reference documents under docs/ again from the tables the box runs on; their tests fail
# until this has run after a message, attribute or view property changed.
reference: configure
	cmake --build $(BUILD) -j $(JOBS) --target host_tests
	ZYL_WRITE_REFERENCE=1 $(BUILD)/tests/host_tests --gtest_filter='ReferenceDocument.*'

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang:
# at -O0 it compiles this code more than twice as fast as gcc, and gives a second compiler's warnings.
$(ASAN_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZYL_SANITIZE=ON

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

check: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# And under ThreadSanitizer: messages arrive on the scheduler thread, listeners fire on the thread that
# changed the data, and the scatterplot timer has a thread of its own.
$(TSAN_BUILD)/build.ninja:
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL_SANITIZE_THREADS=ON

build-tsan: deps $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS)

check-threads: build-tsan
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# libFuzzer on the box's inlet (clang, with AddressSanitizer and UndefinedBehaviorSanitizer), for
# FUZZ_SECONDS; a finding is written to $(FUZZ_BUILD)/fuzz/findings and fails the run.
$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL_FUZZ=ON

build-fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target inlet_fuzz inlet_fuzz_seeds

fuzz: build-fuzz
	bash tools/fuzz-inlet.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@bash tools/bench-deps.sh
	@ls $(BUILD)/bench/ 2>/dev/null | grep -q . || { echo "no benchmarks yet"; exit 0; }
	for b in $(BUILD)/bench/*_bench; do $$b --benchmark_out=$$b.json --benchmark_out_format=json || exit 1; done
	$(BUILD)/bench/bench_summary $(BUILD)/bench/*_bench.json

# Draws the score's clef and accidental images and the toolbar's icons anew into resources/ (they are
# committed).
glyphs: configure
	cmake --build $(BUILD) --target glyphs
	$(BUILD)/tools/glyphs/glyphs resources

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
