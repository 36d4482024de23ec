# The two commands of the README: `make run` and `make test`.
# Everything else here is a step of those two.

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
BUILD_TYPE ?= RelWithDebInfo
FUZZ_SECONDS ?= 10

CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-main test-sanitize test-tsan test-fuzz bench clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD)

run: build
	@tools/run-ombrix.sh $(BUILD)

test: build
	@tools/check-format.sh
	@python3 tools/check-layers.py --model-sources $(BUILD)/model-sources.txt
	@$(MAKE) --no-print-directory test-main
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory test-tsan
	@$(MAKE) --no-print-directory test-fuzz

test-main:
	@QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j2 --timeout 300

# Model, driver and command-line tests again under AddressSanitizer and UBSan,
# built with clang in the same tree as the libFuzzer targets.
$(ASAN_BUILD)/build.ninja:
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    -DOMBRIX_SANITIZE=ON -DOMBRIX_FUZZ=ON -DOMBRIX_BUILD_UI=OFF -DOMBRIX_BENCH=OFF > $(ASAN_BUILD).configure.log \
	    || (cat $(ASAN_BUILD).configure.log; exit 1)

test-sanitize: deps $(ASAN_BUILD)/build.ninja
	@cmake --build $(ASAN_BUILD)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir $(ASAN_BUILD) --output-on-failure -j2 --timeout 600 -L 'model|driver|cli'

# The model and driver tests again under ThreadSanitizer, built with clang in
# a tree of their own: a long transfer is read in two halves on two threads
# (datasets/TransferRecords; the data list and two-thread reading tests drive
# it), and the scripted analyser of the driver tests answers on a thread of its
# own. Optimised, so that the slowdown stays small.
$(TSAN_BUILD)/build.ninja:
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    -DOMBRIX_TSAN=ON -DOMBRIX_BUILD_UI=OFF -DOMBRIX_BENCH=OFF > $(TSAN_BUILD).configure.log \
	    || (cat $(TSAN_BUILD).configure.log; exit 1)

test-tsan: deps $(TSAN_BUILD)/build.ninja
	@cmake --build $(TSAN_BUILD) --target model_tests driver_unit_tests driver_port_tests
	@TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	    ctest --test-dir $(TSAN_BUILD) --output-on-failure -j2 --timeout 600 -L 'model|driver'

# A short bounded run of every fuzz target on its seed corpus.
test-fuzz: deps $(ASAN_BUILD)/build.ninja
	@cmake --build $(ASAN_BUILD)
	@tools/run-fuzzers.sh $(ASAN_BUILD) $(FUZZ_SECONDS)

bench: build
	@tools/run-benchmarks.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(BUILD).configure.log $(ASAN_BUILD).configure.log \
	    $(TSAN_BUILD).configure.log
