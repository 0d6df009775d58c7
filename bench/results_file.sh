# The results file that make bench writes (bench/RESULTS.md), for process_bench.sh, which
# sources this file.

# machine_lines BIN_DIR TMP: the machine the figures are of, as Markdown list items.
machine_lines() {
  local cpu mhz memory system compiler fs cache
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
  mhz=$(sed -n 's/^cpu MHz[[:space:]]*: \([0-9]*\).*/\1/p' /proc/cpuinfo | head -n 1)
  memory=$(awk '/^MemTotal:/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)
  system=$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}")
  cache=$1/../CMakeCache.txt
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache" 2>/dev/null)
  compiler=$("${compiler:-c++}" --version 2>/dev/null | head -n 1)
  fs=$(df -PT "$2" | awk 'NR == 2 { print $2 }')
  echo "- processors: $(nproc) ($cpu${mhz:+, $mhz MHz}), memory: $memory"
  echo "- system: ${system:-unknown}, Linux $(uname -r)"
  echo "- compiler: ${compiler:-unknown}, a Release build (-O3) of its own"
  echo "- TMPDIR, where the inputs were made: $2 ($fs)"
  echo "- load average as the run began: $(cut -d' ' -f1-3 /proc/loadavg)"
}

# write_results RESULTS TABLES FIGURES_DIR MISSED: the whole file, written beside RESULTS
# and renamed onto it, so that a run that stops leaves the last one as it was.
write_results() {
  local results=$1 tables=$2 figures=$3 missed=$4 part=$1.part
  {
    echo "# Benchmark figures"
    echo
    echo "Written by \`make bench\` on $(date -u '+%Y-%m-%d at %H:%M UTC'); every figure below is"
    echo "of that one run. Run \`make bench\` to write this file again on your machine."
    echo
    echo "## The machine"
    echo
    machine_lines "$bin" "$tmp"
    echo
    echo "## Bounds"
    echo
    if [ -s "$missed" ]; then
      echo "Missed in this run:"
      echo
      sed 's/^/- /' "$missed"
    else
      echo "Every bound below was met in this run."
    fi
    echo
    cat <<'EOF'
## How the figures are taken

`make bench` builds the programs and the benchmarks (Google Benchmark) in a Release
build of its own, `build-bench/`, runs every benchmark program there (`*_bench`), then
times the programs as whole processes and takes their peak memory with `/usr/bin/time
-v` (`bench/process_bench.sh`). Every input is generated, the same bytes on every run,
in a temporary folder under `TMPDIR` that is removed at the end; the whole-process part
wants 1.5 GB free there. Every run finds its files in the page cache. Programs compared
take turns, round after round, so that a busy moment of this shared machine falls on
all of them alike; a ratio is the median of the ratios of the runs of each round.
`ROUNDS=N` sets the number of rounds (21 by default), `BEFORE_INDEXER=PROGRAM` times
another build of `indexer` in the same rounds. No figure is taken by a test.

- **study's first screen.** `first_screen` opens a pseudo-terminal of 80 x 25, starts
  the program on it as its controlling terminal (locale C.UTF-8, TERM=xterm), and
  takes the time from the start to the moment "Press any key to begin" shows there;
  then it ends `study` with SIGTERM. The one-line program is `/bin/echo`, on the same
  kind of terminal. The pools: 600 questions of one to four text lines (a real pool),
  and 32767 questions of about 1 KB (the most a pool may hold, about 32 MB), indexed
  beforehand. `study` reads its whole index and checks it against a fresh scan of the
  whole pool at every start.
- **The start-up check.** `startup_check` does the file work of `study`'s start-up as
  a process of its own: the pool opened and the index loaded under its lock, then the
  check that the index is the one `indexer` writes for the pool today. It times both
  inside the process.
- **indexer against its limit.** The job cannot cost less than reading the pool,
  finding its line feeds and writing 24 bytes per question. `read_limit` does that and
  no more: it reads the pool in 128 KiB blocks into a block that starts at a page
  boundary (as `indexer` does), counts the line feeds with `memchr`, and writes a file
  of the index's size. The pools: 200 MB of questions of a header line, 100 to 130
  text lines of 30 to 79 columns, sometimes a blank line, four answer lines and two
  blank lines, once with LF and once with CR LF line ends. The 1 GB pool (questions of
  about 31 KB) shows that the peak does not grow with the pool.
- **poolconv** on a CSV (`id,question,a,b,c,d,answer,refs`) and a JSON array of 10 MB,
  of questions of about 500 bytes.
- **indexer_bench** times the scan in-process over the same 200 MB pools (the index to
  `/dev/null`), next to the limit of the same reads; rates in MB/s (10^6 bytes),
  medians of five runs. **study_bench** times the drill's own functions apart from the
  terminal, with the allocations of each: the start-up on 32767 records, the pick, the
  question screen of a 32767-byte question (`ask_next_question`), the save of an answer
  as the drill makes it (`write_back_record`: the record written back, then the answer's
  line appended to the answer log) with both syncs and without them, and a whole turn
  (`take_answer` with the right answer, then `ask_next_question`) the same two ways;
  the syncs' figures are the disk's. **carry_bench** times `indexer --keep-progress`'s
  matching of the counters on 32767 records. **screen_bench** times `study` from the
  learner's key to the last byte of the next screen: the answer graded, its feedback
  drawn, its record written back and its line appended to the answer log (without
  their `fdatasync`), the next question picked, read and drawn whole for an 80 x 25
  window into a pipe that a thread drains, on 32767 questions, every answer right and
  a fixed clock (no wait); its median, 99th percentile (bound: 2 ms) and slowest turn.

## Whole processes
EOF
    cat "$tables"
    echo
    echo "## The benchmark programs"
    local file
    for file in "$figures"/*.txt; do
      [ -e "$file" ] || continue
      echo
      echo "### $(basename "$file" .txt)"
      echo
      echo '```'
      cat "$file"
      echo '```'
    done
  } >"$part"
  mv "$part" "$results"
}
