# Thin wrapper around CMake; every target works on a fresh clone. On a fresh Debian
# machine too: a target first installs the packages it needs that the machine lacks
# (tools/debian-packages lists them by section, tools/ensure-packages installs them).
BUILD    ?= build
BENCH_BUILD ?= build-bench
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 50
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
POOL     ?= examples/electricity.txt
RUN_DIR  := $(BUILD)/run
RUN_FIGURES = $(dir $(POOL))figures
PREFIX   ?= /usr/local
ENSURE   := tools/ensure-packages

.PHONY: all build run test test-sanitize fuzz bench clean

all: build

# The programs and the tests. Configuring every time is cheap, and it turns the tests on
# in a build folder that make run set up without them.
build:
	@$(ENSURE) run test
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)

# Only what the drill needs: a new build folder is configured without the tests (so
# without GoogleTest), and only indexer and study are built. The learner's index lives
# in the build folder, never in the source tree: the sample pool is copied there once
# and indexed when its index is missing. The pictures of the folder figures beside the
# pool go to a folder figures beside the copy, where the drill looks for them.
CONFIGURE_PROGRAMS = cmake -S . -B $(BUILD) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) \
	-DCMAKE_INSTALL_PREFIX=$(PREFIX)
run:
	@$(ENSURE) run
	$(CONFIGURE_PROGRAMS)
	cmake --build $(BUILD) -j $(JOBS) --target indexer study
	@mkdir -p $(RUN_DIR)
	@test -f $(RUN_DIR)/$(notdir $(POOL)) || cp $(POOL) $(RUN_DIR)/
	@if [ -d $(RUN_FIGURES) ]; then mkdir -p $(RUN_DIR)/figures && \
	 find $(RUN_FIGURES) -maxdepth 1 -type f \( -name '*.png' -o -name '*.jpg' -o -name '*.jpeg' \) \
	   -exec cp {} $(RUN_DIR)/figures/ \; ; fi
	@test -f $(RUN_DIR)/$(basename $(notdir $(POOL))).idx || $(BUILD)/bin/indexer $(RUN_DIR)/$(notdir $(POOL))
	@if [ -x $(BUILD)/bin/study ]; then $(BUILD)/bin/study $(RUN_DIR)/$(notdir $(POOL)); \
	 else echo "The drill (study) is not built yet."; fi

# A run that finds no test fails: it would prove nothing.
test: build
	cd $(BUILD) && ctest --no-tests=error --output-on-failure -j $(JOBS)

# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Every program writes its reports into one folder that anyone may write to, as the
# tests run some programs as user nobody. It is a temporary one, since that user may not
# reach the build folder (a checkout under a folder of mode 0700); what it holds is then
# gathered into SANITIZE_REPORTS. A report fails the run even where the test that caused
# it expected a failing exit status anyway.
SANITIZE_REPORTS = $(SANITIZE_BUILD)/sanitizer-reports
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:exitcode=86:log_path=$$reports/asan \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86:log_path=$$reports/ubsan
test-sanitize:
	@$(ENSURE) run test
	cmake -S . -B $(SANITIZE_BUILD) -DSANITIZE=ON -DCMAKE_CXX_COMPILER=g++
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@rm -rf $(SANITIZE_REPORTS) && mkdir -p $(SANITIZE_REPORTS)
	@reports=$$(mktemp -d "$${TMPDIR:-/tmp}/sanitizer-reports.XXXXXX") && chmod 1777 "$$reports" || exit 1; \
	 trap 'rm -rf "$$reports"' EXIT; trap 'exit 130' INT TERM; \
	 (cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --no-tests=error --output-on-failure -j $(JOBS)); status=$$?; \
	 cp -R "$$reports"/. $(SANITIZE_REPORTS)/; \
	 if [ -n "$$(ls -A $(SANITIZE_REPORTS))" ]; then \
	   echo "Sanitizer reports:"; cat $(SANITIZE_REPORTS)/*; exit 1; \
	 fi; echo "No sanitizer reports."; exit $$status

# libFuzzer targets in a clang build of their own, each run for FUZZ_SECONDS.
FUZZ_TARGETS = pool_scan key_decoder index_display pool_convert index_report
fuzz:
	@$(ENSURE) run test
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
# program named *_bench that bench/ builds is run (its standard output kept in
# BENCH_FIGURES), then the programs are timed and their peak memory taken as whole
# processes, and every figure of the run is written into bench/RESULTS.md.
BENCH_FIGURES = $(BENCH_BUILD)/figures
bench:
	@$(ENSURE) run bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@rm -rf $(BENCH_FIGURES) && mkdir -p $(BENCH_FIGURES)
	@for program in $(BENCH_BUILD)/bin/*_bench; do \
	   echo "== $$program"; figures=$(BENCH_FIGURES)/$$(basename $$program).txt; \
	   $$program < /dev/null > $$figures || { cat $$figures; exit 1; }; cat $$figures; \
	 done
	bench/process_bench.sh $(BENCH_BUILD)/bin $(BENCH_FIGURES) bench/RESULTS.md < /dev/null

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)

# Installs under PREFIX (default /usr/local); DESTDIR stages the tree for a package.
# Like make run, it needs only the programs, not the tests.
.PHONY: install uninstall
install:
	@$(ENSURE) run
	$(CONFIGURE_PROGRAMS)
	cmake --build $(BUILD) -j $(JOBS) --target indexer study poolconv poolstat poolexam
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what the last install put in place, as CMake listed it (give the same
# DESTDIR), and the documentation folders that are left empty.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "Nothing installed from $(BUILD)."; exit 1; }
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -d '\n' rm -f --
	@sed -n 's|/[^/]*$$||p' $(BUILD)/install_manifest.txt | grep '/doc/pool-study' | sort -ru | \
	  while read -r dir; do [ ! -d "$(DESTDIR)$$dir" ] || rmdir --ignore-fail-on-non-empty "$(DESTDIR)$$dir"; done
	rm -f $(BUILD)/install_manifest.txt
