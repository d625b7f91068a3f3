# Thin wrapper over CMake: every target first brings the Debian packages the build needs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# REQUIRE_ALL_TESTS=1 (CI) makes a tool missing for a test group a configure error.
REQUIRE_ALL_TESTS ?= 0
CONFIGURE_FLAGS := -DKORVEX_REQUIRE_ALL_TESTS=$(if $(filter 1,$(REQUIRE_ALL_TESTS)),ON,OFF)
SANITIZE_BUILD_DIR ?= build-sanitize
TEST_ENV :=
ifeq ($(SANITIZE),1)
BUILD_DIR := $(SANITIZE_BUILD_DIR)
# Benchmarks measure nothing useful under the sanitizers; the suite is what runs.
CMAKE_FLAGS += -DKORVEX_SANITIZE=ON -DKORVEX_BUILD_BENCHMARKS=OFF
# The same options the test functions set, also for tests added with a plain add_test.
TEST_ENV := ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1:fast_unwind_on_malloc=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
endif

.PHONY: all deps build run test bench memcheck format format-check clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/korvex-deskora

test: build
	cd $(BUILD_DIR) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

# The scripted end-to-end session with the program under valgrind's memcheck.
memcheck: build
	scripts/memcheck.sh $(BUILD_DIR)

# Benchmarks always measure an optimised build of their own.
BENCH_DIR ?= build-bench
bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVEX_BUILD_BENCHMARKS=ON -DKORVEX_BUILD_TESTS=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS) --target benchmarks
	@scripts/run-benchmarks.sh $(BENCH_DIR)

# The C++ sources held to the written code style (.clang-format).
FORMAT_SOURCES = $(shell find src standin tests bench fuzz -name '*.cpp' -o -name '*.hpp' -o -name '*.h')

format: deps
	clang-format -i $(FORMAT_SOURCES)

format-check: deps
	clang-format --dry-run --Werror $(FORMAT_SOURCES)

# Every tree the targets above build: the normal one (also under SANITIZE=1, which
# moves BUILD_DIR), the sanitizer build and the benchmarks' optimised build.
clean:
	rm -rf $(sort build $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(BENCH_DIR))
