# The two commands a newcomer needs:
#   make run    install what is missing, build, start the program
#   make test   install what is missing, build, run every test (unit, GUI under Xvfb,
#               sanitizer build, ThreadSanitizer build of the threaded tests, fuzz targets
#               for a bounded time)

JOBS         ?= $(shell nproc)
BUILD        ?= build
ASAN_BUILD   ?= build-asan
TSAN_BUILD   ?= build-tsan
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 20
CMAKE_FLAGS  ?=
SAMPLE       ?= resources/samples/customers.csv
LIST         ?=
PREFIX       ?= /usr/local

.PHONY: all deps build run install test unit-tests sanitizer-tests tsan-tests fuzz bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANEL_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# make run LIST=path opens that list. Without a display the program says so, and
# corvanel-check shows what it finds in the list (the sample list when none is given).
# The paths reach the shell through the environment, as given: make expands nothing in them
# and the shell reads them as data, so quotes, '$' and spaces in a path do no harm.
override LIST := $(value LIST)
override SAMPLE := $(value SAMPLE)
export LIST SAMPLE
run: build
	@if [ -n "$$WAYLAND_DISPLAY" ] || xdpyinfo >/dev/null 2>&1; then \
	  exec $(BUILD)/app/gui/corvanel $${LIST:+"$$LIST"}; \
	else \
	  $(BUILD)/app/gui/corvanel $${LIST:+"$$LIST"} || true; \
	  echo "corvanel-check $${LIST:-$$SAMPLE}:"; \
	  $(BUILD)/app/cli/corvanel-check "$${LIST:-$$SAMPLE}"; \
	fi

# make install PREFIX=/opt/corvanel installs both programs, the desktop entry and the icons.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

test: deps unit-tests sanitizer-tests tsan-tests fuzz
	@echo "make test: every test passed"

unit-tests: build
	xvfb-run -a ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitizer-tests: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANEL_WERROR=ON \
	  -DCORVANEL_SANITIZE=ON -DCORVANEL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/gui/lsan.supp \
	  xvfb-run -a ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Only the test binaries labelled "tsan" (those whose code runs on several threads).
tsan-tests: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANEL_WERROR=ON \
	  -DCORVANEL_TSAN=ON -DCORVANEL_BUILD_GUI=OFF -DCORVANEL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target tsan_tests
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN_BUILD) -L tsan --output-on-failure -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCORVANEL_FUZZ=ON -DCORVANEL_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD)/fuzz $(FUZZ_SECONDS)

bench: build
	@if [ -x $(BUILD)/bench/corvanel_bench ]; then $(BUILD)/bench/corvanel_bench; \
	else echo "no benchmarks are built yet"; fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
