#!/usr/bin/env bash
# The programs as whole processes, on a hot page cache, each figure the median of ROUNDS
# runs (default 21) taken in turns:
#  - indexer on generated pools of 200 MB (about 30,000 questions of 6.5 KB, within the
#    32767 a pool may hold), LF and CR LF, next to read_limit, the plain limit of its
#    job: the same bytes read in the same blocks, their line feeds counted with memchr,
#    and a file of the index's size written; the ratio is the median of the rounds'
#    ratios, each of two runs side by side;
#  - the peak RSS of each (/usr/bin/time -v), and of indexer on a pool of 1 GB (32,000
#    questions of about 31 KB, near the largest a pool may be);
#  - poolconv on a CSV and a JSON of 10 MB: wall time, and peak RSS against the input.
# poolconv gets half as many runs. BEFORE_INDEXER=PROGRAM times another build of indexer
# (of an earlier commit, say) in the same rounds, for a before-and-after comparison.
# The inputs go to a temporary folder that is removed at the end, whatever happens.
#
#   bench/process_bench.sh BIN_DIR    (BIN_DIR holds indexer, poolconv, make_pool, startup_check,
#                                      read_limit and time_process)
set -euo pipefail

bin=${1:?usage: $0 BIN_DIR}
rounds=${ROUNDS:-21}
before=${BEFORE_INDEXER:-}
. "$(dirname "$0")/process_timing.sh"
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

# make_input PATH MEGABYTES LAYOUT SHAPE: writes the input and sets `questions` and
# `line_feeds` from make_pool's report ("PATH: B bytes, Q questions, L line feeds").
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

# row PROGRAM INPUT TIME LIMIT RATIO PEAK PEAK_PER_INPUT: a line of the table.
row() {
  printf '%-9s %-34s %10s %10s %8s %11s %13s\n' "$@"
}

# indexer and its limit, on each pool; one run of each first, checked, to fill the cache.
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
    # study's start-up check and indexer --keep-progress, next to the indexer run above:
    # the check as a process and inside it.
    timed "check-$name" "$bin/startup_check" "$work/$name.txt"
    inside_check "$name" "$work/$name.txt"
    timed "keep-$name" "$bin/indexer" --keep-progress "$work/$name.txt"
  done
done

echo
echo "Whole processes on a hot page cache; indexer and its limit: medians of $rounds runs,"
echo "poolconv: of $(((rounds + 1) / 2)); / limit: the median of the ratios of runs side by side"
echo
row program input 'wall time' limit '/ limit' 'peak RSS' 'peak / input'
for name in lf crlf; do
  label=$([ "$name" = lf ] && echo "LF" || echo "CR LF")
  indexer_ms=$(median_ms "indexer-$name")
  limit_ms=$(median_ms "limit-$name")
  row indexer "200 MB $label, ${pool_questions[$name]} questions" "$indexer_ms ms" "$limit_ms ms" \
    "$(median_ratio "indexer-$name" "limit-$name")" "$(peak_kib "$bin/indexer" "$work/$name.txt") KiB" ''
  if [ -n "$before" ]; then
    row before "the same" "$(median_ms "before-$name") ms" "$limit_ms ms" \
      "$(median_ratio "before-$name" "limit-$name")" "$(peak_kib "$before" "$work/$name.txt") KiB" ''
  fi
  row limit "the same, $((pool_questions[$name] * 24 / 1000)) kB written" "$limit_ms ms" '' '' \
    "$(peak_kib "$bin/read_limit" "$work/$name.txt" "$work/$name.limit" $((pool_questions[$name] * 24))) KiB" ''
  rm -f "$work/$name.limit"
done

# study's start-up check must go unnoticed: a small share of indexer's time on the same
# pool. indexer --keep-progress costs the plain run plus reading the old index, and the
# syncs that keep the old index safe until the new one is in place.
echo
echo "study's start-up check and indexer --keep-progress, next to indexer on the same pool"
echo "(medians of $rounds runs; / indexer: the median of the ratios of runs side by side;"
echo "check: inside the process, the pool read in full; file work: the pool opened, the"
echo "index loaded and checked, inside the process; process: all of startup_check)"
echo
row program input 'wall time' indexer '/ indexer' 'peak RSS' ''
for name in lf crlf; do
  label=$([ "$name" = lf ] && echo "LF" || echo "CR LF")
  row check "200 MB $label" "$(median_us "inside-$name") µs" "$(median_ms "indexer-$name") ms" \
    "$(median_percent "inside-$name" "indexer-$name")" '' ''
  row "file work" "200 MB $label" "$(median_us "work-$name") µs" "$(median_ms "indexer-$name") ms" \
    "$(median_percent "work-$name" "indexer-$name")" '' ''
  row process "200 MB $label" "$(median_ms "check-$name") ms" "$(median_ms "indexer-$name") ms" \
    "$(median_ratio "check-$name" "indexer-$name")" "$(peak_kib "$bin/startup_check" "$work/$name.txt") KiB" ''
  row "index -k" "200 MB $label, old index of $((pool_questions[$name] * 24 / 1000)) kB" \
    "$(median_ms "keep-$name") ms" "$(median_ms "indexer-$name") ms" \
    "$(median_ratio "keep-$name" "indexer-$name")" "$(peak_kib "$bin/indexer" --keep-progress "$work/$name.txt") KiB" ''
  # The same in processor time: what is left of the difference is the wait for the disk.
  row "  its CPU" "the same, user and system time" "$(median_ms "cpu-keep-$name") ms" \
    "$(median_ms "cpu-indexer-$name") ms" "$(median_ratio "cpu-keep-$name" "cpu-indexer-$name")" '' ''
done
rm -f "$work"/*.txt "$work"/*.idx

# A pool of a real size: 600 questions.
make_input "$work/real.txt" 1 lf short 600
real_kb=$(($(stat -c %s "$work/real.txt") / 1000))
"$bin/indexer" "$work/real.txt" >/dev/null
for ((round = 0; round < rounds; ++round)); do
  timed "check-real" "$bin/startup_check" "$work/real.txt"
  inside_check real "$work/real.txt"
  timed "indexer-real" "$bin/indexer" "$work/real.txt"
  timed "true" /bin/true
done
real="$real_kb kB, $questions questions"
row check "$real" "$(median_us inside-real) µs" "$(median_ms indexer-real) ms" \
  "$(median_percent inside-real indexer-real)" '' ''
row "file work" "$real" "$(median_us work-real) µs" "$(median_ms indexer-real) ms" \
  "$(median_percent work-real indexer-real)" '' ''
row process "$real" "$(median_ms check-real) ms" "$(median_ms indexer-real) ms" \
  "$(median_ratio check-real indexer-real)" "$(peak_kib "$bin/startup_check" "$work/real.txt") KiB" ''
row "(a process" "that does nothing)" "$(median_ms true) ms" '' '' '' ''
rm -f "$work"/real.*

# The peak does not grow with the pool.
make_input "$work/big.txt" 1000 lf largest
row indexer "1000 MB LF, $questions questions" '' '' '' "$(peak_kib "$bin/indexer" "$work/big.txt") KiB" ''
rm -f "$work/big.txt" "$work/big.idx"

# poolconv on ordinary questions. Long ones keep 10 MB below the most questions a pool
# may hold (32767).
declare -A layout_questions
for layout in csv json; do
  make_input "$work/in.$layout" 10 "$layout" long
  layout_questions[$layout]=$questions
  "$bin/poolconv" "$work/in.$layout" "$work/out-$layout.txt" >/dev/null
done
sync "$work"/*
for ((round = 0; round < (rounds + 1) / 2; ++round)); do
  for layout in csv json; do
    timed "poolconv-$layout" "$bin/poolconv" "$work/in.$layout" "$work/out-$layout.txt"
  done
done
for layout in csv json; do
  input_bytes=$(stat -c %s "$work/in.$layout")
  peak=$(peak_kib "$bin/poolconv" "$work/in.$layout" "$work/out-$layout.txt")
  upper=$(echo "$layout" | tr a-z A-Z)
  row poolconv "10 MB $upper, ${layout_questions[$layout]} questions" "$(median_ms "poolconv-$layout") ms" '' '' \
    "$peak KiB" "$(ratio $((peak * 1024)) "$input_bytes")"
done
