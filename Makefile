# Thin wrapper around CMake; every target works on a fresh clone.
BUILD    ?= build
BENCH_BUILD ?= build-bench
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
POOL     ?= examples/electricity.txt
RUN_DIR  := $(BUILD)/run
PREFIX   ?= /usr/local

.PHONY: all build run test bench clean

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

# Benchmarks need an optimised build of their own, apart from the tests' build. Every
# program named *_bench that bench/ builds is run, then indexer's peak memory is taken.
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for program in $(BENCH_BUILD)/bin/*_bench; do echo "== $$program"; $$program || exit 1; done
	bench/peak_memory.sh $(BENCH_BUILD)/bin

clean:
	rm -rf $(BUILD)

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
