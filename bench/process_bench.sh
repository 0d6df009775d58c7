#!/usr/bin/env bash
# The programs as whole processes, on a hot page cache, each figure the median of ROUNDS
# runs (default 21) taken in turns:
#  - study from its start to its first screen ("Press any key to begin") on a pool of a
#    real size (600 questions) and on the largest a learner could have (32767 questions
#    of about 1 KB), each on a pseudo-terminal that first_screen opens, next to /bin/echo
#    writing one line to the same kind of terminal;
#  - indexer on generated pools of 200 MB (about 30,000 questions of 6.5 KB, within the
#    32767 a pool may hold), LF and CR LF, next to read_limit, the plain limit of its
#    job: the same bytes read in 128 KiB blocks, their line feeds counted with memchr,
#    and a file of the index's size written; the ratio is the median of the rounds'
#    ratios, each of two runs side by side;
#  - study's start-up check (startup_check) and indexer --keep-progress next to indexer;
#  - the peak RSS of each (/usr/bin/time -v), and of indexer on a pool of 1 GB (32,000
#    questions of about 31 KB, near the largest a pool may be);
#  - poolconv on a CSV and a JSON of 10 MB: wall time, and peak RSS against the input.
# poolconv gets half as many runs. BEFORE_INDEXER=PROGRAM times another build of indexer
# (of an earlier commit, say) in the same rounds, for a before-and-after comparison.
# The inputs go to a temporary folder that is removed at the end, whatever happens.
#
# The figures are printed as Markdown tables. Given FIGURES_DIR (the output of the
# benchmark programs, NAME_bench.txt each) and RESULTS, the script writes RESULTS: the
# date, the machine, every table with its bounds, and the benchmark programs' own
# summaries. It ends with status 1 when a bound was missed, after writing RESULTS.
#
#   bench/process_bench.sh BIN_DIR [FIGURES_DIR RESULTS]
#                         (BIN_DIR holds indexer, study, poolconv, make_pool, startup_check,
#                          read_limit, first_screen and time_process)
set -euo pipefail

bin=${1:?usage: $0 BIN_DIR [FIGURES_DIR RESULTS]}
figures=${2:-}
results=${3:-}
rounds=${ROUNDS:-21}
before=${BEFORE_INDEXER:-}
. "$(dirname "$0")/process_timing.sh"
. "$(dirname "$0")/results_file.sh"
timer=$bin/time_process

if [ ! -x /usr/bin/time ]; then
  echo "process_bench.sh: /usr/bin/time is missing (apt-get install time)" >&2
  exit 1
fi
# Two pools of 200 MB with their indexes and the limit's files, or the pool of 1 GB.
tmp=${TMPDIR:-/tmp}
need_mb=1500
if [ "$(free_mb "$tmp")" -lt "$need_mb" ]; then
  echo "process_bench.sh: less than $need_mb MB free in $tmp; set TMPDIR to a roomier folder" >&2
  exit 1
fi
work=$(mktemp -d "$tmp/process-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
tables=$work/tables.md
missed=$work/missed.txt
: >"$tables"
: >"$missed"

# make_input PATH MEGABYTES LAYOUT SHAPE [QUESTIONS]: writes the input and sets
# `questions` and `line_feeds` from make_pool's report ("PATH: B bytes, Q questions,
# L line feeds").
make_input() {
  local report
  report=$("$bin/make_pool" "$@")
  questions=$(echo "$report" | sed -n 's/.* \([0-9]*\) questions.*/\1/p')
  line_feeds=$(echo "$report" | sed -n 's/.* \([0-9]*\) line feeds.*/\1/p')
}

# inside_check LABEL NAME: one run of startup_check on NAME; its own two figures (the
# start-up's file work and the check within it, in microseconds) are added to
# work-LABEL's and inside-LABEL's figures.
inside_check() {
  local figures
  if ! figures=$("$bin/startup_check" "$2"); then
    echo "inside-$1: startup_check $2 failed" >&2
    exit 1
  fi
  echo "${figures% *}" >>"$work/work-$1.times"
  echo "${figures#* }" >>"$work/inside-$1.times"
}

# The first screen on a terminal of the benchmark's own, in the locale and the kind of
# terminal of a learner's window.
kFirstScreen="Press any key to begin"
kOneLine="one line"
on_terminal() {
  LC_ALL=C.UTF-8 TERM=xterm "$bin/first_screen" "$@"
}

# say TEXT...: a line of the tables, on the screen as it comes.
say() {
  printf '%s\n' "$*" | tee -a "$tables"
}

# row CELL...: a row of a Markdown table.
row() {
  local line="|"
  for cell in "$@"; do line="$line $cell |"; done
  say "$line"
}

# head_row CELL...: a table's head and the line under it.
head_row() {
  row "$@"
  local line="|"
  for _ in "$@"; do line="$line---|"; done
  say "$line"
}

# bound LABEL FIGURE LIMIT [UNIT]: "at most LIMIT UNIT: met", or "missed", noted for the
# end. FIGURE and LIMIT are plain numbers.
bound() {
  local limit="$3${4:+ $4}"
  if awk -v f="$2" -v l="$3" 'BEGIN { exit !(f <= l) }'; then
    echo "at most $limit: met"
  else
    echo "$1: $2${4:+ $4}, above $limit" >>"$missed"
    echo "at most $limit: **missed**"
  fi
}

# --- study's first screen ---------------------------------------------------------

make_input "$work/real.txt" 1 lf short 600
real_questions=$questions
real_kb=$(($(stat -c %s "$work/real.txt") / 1000))
make_input "$work/largest.txt" 40 lf kilobyte 32767
largest_questions=$questions
largest_mb=$(awk -v b="$(stat -c %s "$work/largest.txt")" 'BEGIN { printf "%.1f", b / 1e6 }')
"$bin/indexer" "$work/real.txt" >/dev/null
"$bin/indexer" "$work/largest.txt" >/dev/null
# One untimed start of each, which fails the script when the screen does not come.
on_terminal "$kOneLine" /bin/echo "$kOneLine" >/dev/null
on_terminal "$kFirstScreen" "$bin/study" "$work/real.txt" >/dev/null
on_terminal "$kFirstScreen" "$bin/study" "$work/largest.txt" >/dev/null
echo "timing study's first screen ($rounds rounds)"
for ((round = 0; round < rounds; ++round)); do
  # Each goes first in turn.
  for ((turn = 0; turn < 3; ++turn)); do
    case $(((round + turn) % 3)) in
      0) on_terminal "$kOneLine" /bin/echo "$kOneLine" >>"$work/echo.times" ;;
      1) on_terminal "$kFirstScreen" "$bin/study" "$work/real.txt" >>"$work/screen-real.times" ;;
      2) on_terminal "$kFirstScreen" "$bin/study" "$work/largest.txt" >>"$work/screen-largest.times" ;;
    esac
  done
  timed "check-real" "$bin/startup_check" "$work/real.txt"
  inside_check real "$work/real.txt"
  timed "check-largest" "$bin/startup_check" "$work/largest.txt"
  inside_check largest "$work/largest.txt"
  timed "indexer-real" "$bin/indexer" "$work/real.txt"
  timed "true" /bin/true
done

say
say "### study: from its start to the first screen"
say
say "Medians of $rounds runs; / echo: the median of the ratios of runs in the same round."
say
head_row program pool "to the first screen" "/ echo" bound
screen_real_ratio=$(median_ratio screen-real echo)
row study "$real_kb kB, $real_questions questions" "$(median_ms screen-real) ms" "$screen_real_ratio" \
  "/ echo $(bound "study's first screen, $real_questions questions, / echo" "$screen_real_ratio" 1.5)"
screen_largest_ms=$(median_ms screen-largest)
row study "$largest_mb MB, $largest_questions questions" "$screen_largest_ms ms" \
  "$(median_ratio screen-largest echo)" \
  "$(bound "study's first screen, $largest_questions questions" "$screen_largest_ms" 50 ms)"
row "/bin/echo" "(one line)" "$(median_ms echo) ms" "" ""

say
say "### study's start-up check, as a process and inside it"
say
say "check: inside the process, the pool read in full; file work: the pool opened, the"
say "index loaded and checked, inside the process; process: all of startup_check. Medians"
say "of $rounds runs; / indexer: the median of the ratios of runs side by side."
say
head_row "figure" pool time "indexer" "/ indexer" "peak RSS"
for name in real largest; do
  if [ "$name" = real ]; then pool="$real_kb kB, $real_questions questions"; else pool="$largest_mb MB, $largest_questions questions"; fi
  if [ "$name" = real ]; then
    against="$(median_ms indexer-real) ms"
    row check "$pool" "$(median_us inside-real) µs" "$against" "$(median_percent inside-real indexer-real)" ""
    row "file work" "$pool" "$(median_us work-real) µs" "$against" "$(median_percent work-real indexer-real)" ""
    row process "$pool" "$(median_ms check-real) ms" "$against" "$(median_ratio check-real indexer-real)" \
      "$(peak_kib "$bin/startup_check" "$work/real.txt") KiB"
  else
    row check "$pool" "$(median_ms inside-largest) ms" "" "" ""
    row "file work" "$pool" "$(median_ms work-largest) ms" "" "" ""
    row process "$pool" "$(median_ms check-largest) ms" "" "" \
      "$(peak_kib "$bin/startup_check" "$work/largest.txt") KiB"
  fi
done
row "/bin/true" "(a process that does nothing)" "$(median_ms true) ms" "" "" ""
rm -f "$work"/real.* "$work"/largest.*

# --- indexer and its limit ---------------------------------------------------------

# One run of each first, checked, to fill the cache.
declare -A pool_questions
for name in lf crlf; do
  make_input "$work/$name.txt" 200 "$name" page
  pool_questions[$name]=$questions
  status=0
  "$bin/indexer" "$work/$name.txt" >/dev/null || status=$?
  if [ "$status" -ne 0 ] || [ "$(stat -c %s "$work/$name.idx")" -ne $((questions * 24)) ]; then
    echo "process_bench.sh: indexer (status $status) did not write a record for each of" \
      "the $questions questions of $name.txt" >&2
    exit 1
  fi
  counted=$("$bin/read_limit" "$work/$name.txt" "$work/$name.limit" $((questions * 24)))
  if [ "$counted" -ne "$line_feeds" ]; then
    echo "process_bench.sh: read_limit counted $counted line feeds of $line_feeds" >&2
    exit 1
  fi
done
# The new pools on the disk before the timing, so that their writeback does not fall
# into it.
sync "$work"/*
echo "timing indexer ($rounds rounds)"
for ((round = 0; round < rounds; ++round)); do
  for name in lf crlf; do
    # Each goes first in every other round.
    if ((round % 2 == 0)); then
      timed "limit-$name" "$bin/read_limit" "$work/$name.txt" "$work/$name.limit" $((pool_questions[$name] * 24))
      timed "indexer-$name" "$bin/indexer" "$work/$name.txt"
    else
      timed "indexer-$name" "$bin/indexer" "$work/$name.txt"
      timed "limit-$name" "$bin/read_limit" "$work/$name.txt" "$work/$name.limit" $((pool_questions[$name] * 24))
    fi
    if [ -n "$before" ]; then timed "before-$name" "$before" "$work/$name.txt"; fi
    # study's start-up check and indexer --keep-progress, next to the indexer run above.
    timed "check-$name" "$bin/startup_check" "$work/$name.txt"
    inside_check "$name" "$work/$name.txt"
    timed "keep-$name" "$bin/indexer" --keep-progress "$work/$name.txt"
  done
done

say
say "### indexer against the limit of its job"
say
say "Medians of $rounds runs, with the fastest and the slowest; / limit: the median of the"
say "ratios of the two runs of each round."
say
head_row program input "wall time" fastest slowest limit "/ limit" bound "peak RSS"
for name in lf crlf; do
  label=$([ "$name" = lf ] && echo "LF" || echo "CR LF")
  ratio_now=$(median_ratio "indexer-$name" "limit-$name")
  row indexer "200 MB $label, ${pool_questions[$name]} questions" "$(median_ms "indexer-$name") ms" \
    "$(min_ms "indexer-$name") ms" "$(max_ms "indexer-$name") ms" "$(median_ms "limit-$name") ms" "$ratio_now" \
    "$(bound "indexer, 200 MB $label, / limit" "$ratio_now" 1.1)" \
    "$(peak_kib "$bin/indexer" "$work/$name.txt") KiB"
  if [ -n "$before" ]; then
    row before "the same" "$(median_ms "before-$name") ms" "$(min_ms "before-$name") ms" \
      "$(max_ms "before-$name") ms" "$(median_ms "limit-$name") ms" "$(median_ratio "before-$name" "limit-$name")" "" \
      "$(peak_kib "$before" "$work/$name.txt") KiB"
  fi
  row limit "the same, $((pool_questions[$name] * 24 / 1000)) kB written" "$(median_ms "limit-$name") ms" \
    "$(min_ms "limit-$name") ms" "$(max_ms "limit-$name") ms" "" "" "" \
    "$(peak_kib "$bin/read_limit" "$work/$name.txt" "$work/$name.limit" $((pool_questions[$name] * 24))) KiB"
  rm -f "$work/$name.limit"
done

say
say "### study's start-up check and indexer --keep-progress, next to indexer"
say
say "The same rounds; / indexer: the median of the ratios of runs side by side. \"its CPU\":"
say "user and system time, so that what is left of the difference is the wait for the disk."
say
head_row figure input time indexer "/ indexer" "peak RSS"
for name in lf crlf; do
  label=$([ "$name" = lf ] && echo "LF" || echo "CR LF")
  against="$(median_ms "indexer-$name") ms"
  row check "200 MB $label" "$(median_ms "inside-$name") ms" "$against" \
    "$(median_ratio "inside-$name" "indexer-$name")" ""
  row "file work" "200 MB $label" "$(median_ms "work-$name") ms" "$against" \
    "$(median_ratio "work-$name" "indexer-$name")" ""
  row "startup_check, process" "200 MB $label" "$(median_ms "check-$name") ms" "$against" \
    "$(median_ratio "check-$name" "indexer-$name")" "$(peak_kib "$bin/startup_check" "$work/$name.txt") KiB"
  row "indexer --keep-progress" "200 MB $label, old index of $((pool_questions[$name] * 24 / 1000)) kB" \
    "$(median_ms "keep-$name") ms" "$against" "$(median_ratio "keep-$name" "indexer-$name")" \
    "$(peak_kib "$bin/indexer" --keep-progress "$work/$name.txt") KiB"
  row "its CPU" "the same" "$(median_ms "cpu-keep-$name") ms" "$(median_ms "cpu-indexer-$name") ms" \
    "$(median_ratio "cpu-keep-$name" "cpu-indexer-$name")" ""
done
rm -f "$work"/*.txt "$work"/*.idx

# The peak does not grow with the pool.
make_input "$work/big.txt" 1000 lf largest
say
say "The peak does not grow with the pool:"
say
head_row program input "peak RSS"
row indexer "1000 MB LF, $questions questions" "$(peak_kib "$bin/indexer" "$work/big.txt") KiB"
rm -f "$work/big.txt" "$work/big.idx"

# --- poolconv ------------------------------------------------------------------------

# Ordinary questions. Long ones keep 10 MB below the most questions a pool may hold
# (32767).
declare -A layout_questions
for layout in csv json; do
  make_input "$work/in.$layout" 10 "$layout" long
  layout_questions[$layout]=$questions
  "$bin/poolconv" "$work/in.$layout" "$work/out-$layout.txt" >/dev/null
done
sync "$work"/*
echo "timing poolconv ($(((rounds + 1) / 2)) rounds)"
for ((round = 0; round < (rounds + 1) / 2; ++round)); do
  for layout in csv json; do
    timed "poolconv-$layout" "$bin/poolconv" "$work/in.$layout" "$work/out-$layout.txt"
  done
done
say
say "### poolconv"
say
say "Medians of $(((rounds + 1) / 2)) runs."
say
head_row input "wall time" "peak RSS" "peak / input"
for layout in csv json; do
  input_bytes=$(stat -c %s "$work/in.$layout")
  peak=$(peak_kib "$bin/poolconv" "$work/in.$layout" "$work/out-$layout.txt")
  upper=$(echo "$layout" | tr a-z A-Z)
  row "10 MB $upper, ${layout_questions[$layout]} questions" "$(median_ms "poolconv-$layout") ms" \
    "$peak KiB" "$(ratio $((peak * 1024)) "$input_bytes")"
done

# --- the results file ----------------------------------------------------------------

if [ -n "$results" ]; then
  write_results "$results" "$tables" "$figures" "$missed"
  echo
  echo "Written: $results"
fi
if [ -s "$missed" ]; then
  echo
  echo "Bounds missed:"
  cat "$missed"
  exit 1
fi
