# Thin wrapper around CMake; every target works on a fresh clone.
BUILD    ?= build
BENCH_BUILD ?= build-bench
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 50
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
POOL     ?= examples/electricity.txt
RUN_DIR  := $(BUILD)/run
PREFIX   ?= /usr/local

.PHONY: all build run test test-sanitize fuzz bench clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The learner's index lives in the build folder, never in the source tree: the sample
# pool is copied there once and indexed when its index is missing.
run: build
	@mkdir -p $(RUN_DIR)
	@test -f $(RUN_DIR)/$(notdir $(POOL)) || cp $(POOL) $(RUN_DIR)/
	@test -f $(RUN_DIR)/$(basename $(notdir $(POOL))).idx || $(BUILD)/bin/indexer $(RUN_DIR)/$(notdir $(POOL))
	@if [ -x $(BUILD)/bin/study ]; then $(BUILD)/bin/study $(RUN_DIR)/$(notdir $(POOL)); \
	 else echo "The drill (study) is not built yet."; fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Every program writes its reports into one folder (the tests run some programs as user
# nobody, so anyone may write there); a report fails the run even where the test that
# caused it expected a failing exit status anyway.
SANITIZE_REPORTS = $(abspath $(SANITIZE_BUILD))/sanitizer-reports
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:exitcode=86:log_path=$(SANITIZE_REPORTS)/asan \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86:log_path=$(SANITIZE_REPORTS)/ubsan
test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DSANITIZE=ON -DCMAKE_CXX_COMPILER=g++
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	rm -rf $(SANITIZE_REPORTS) && mkdir -p $(SANITIZE_REPORTS) && chmod 1777 $(SANITIZE_REPORTS)
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS); status=$$?; \
	 if [ -n "$$(ls -A $(SANITIZE_REPORTS))" ]; then \
	   echo "Sanitizer reports:"; cat $(SANITIZE_REPORTS)/*; exit 1; \
	 fi; echo "No sanitizer reports."; exit $$status

# libFuzzer targets in a clang build of their own, each run for FUZZ_SECONDS.
FUZZ_TARGETS = pool_scan key_decoder index_display pool_convert index_report
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DFUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@# The targets run side by side; each one's summary is printed once all have ended.
	@status=0; pids=""; \
	 for target in $(FUZZ_TARGETS); do \
	   tests/fuzz/run_fuzzer.sh $(FUZZ_BUILD) $$target $(FUZZ_SECONDS) > $(FUZZ_BUILD)/summary-$$target.txt 2>&1 & \
	   pids="$$pids $$!"; \
	 done; \
	 for pid in $$pids; do wait $$pid || status=1; done; \
	 for target in $(FUZZ_TARGETS); do cat $(FUZZ_BUILD)/summary-$$target.txt; done; \
	 exit $$status

# Benchmarks need an optimised build of their own, apart from the tests' build. Every
# program named *_bench that bench/ builds is run, then the programs are timed and their
# peak memory taken as whole processes.
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for program in $(BENCH_BUILD)/bin/*_bench; do echo "== $$program"; $$program || exit 1; done
	bench/process_bench.sh $(BENCH_BUILD)/bin

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)

# Installs under PREFIX (default /usr/local); DESTDIR stages the tree for a package.
.PHONY: install uninstall
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what the last install put in place, as CMake listed it (give the same
# DESTDIR), and the documentation folders that are left empty.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "Nothing installed from $(BUILD)."; exit 1; }
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -d '\n' rm -f --
	@sed -n 's|/[^/]*$$||p' $(BUILD)/install_manifest.txt | grep '/doc/pool-study' | sort -ru | \
	  while read -r dir; do [ ! -d "$(DESTDIR)$$dir" ] || rmdir --ignore-fail-on-non-empty "$(DESTDIR)$$dir"; done
	rm -f $(BUILD)/install_manifest.txt
