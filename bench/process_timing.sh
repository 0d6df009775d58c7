# Timing whole processes, for the benchmark scripts that source this file. Runs of the
# programs compared are meant to take turns (a round of each, then the next round), so
# that a busy moment of a shared machine falls on all of them alike.
#
# Set before use: timer (the time_process program) and work (a folder for the figures).

# timed LABEL PROGRAM [ARGUMENT...]: one run, its standard output discarded; its wall
# time in microseconds is added to LABEL's figures, the processor time it used to
# cpu-LABEL's. A failing run stops the script.
timed() {
  local label=$1 micros status=0
  shift
  micros=$("$timer" "$@") || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$label: $1 ended with status $status" >&2
    exit 1
  fi
  echo "${micros% *}" >>"$work/$label.times"
  echo "${micros#* }" >>"$work/cpu-$label.times"
}

# median_ms LABEL: the median of LABEL's wall times in milliseconds, one decimal.
median_ms() {
  sort -n "$work/$1.times" | awk '{ t[NR] = $1 } END {
    m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%.1f\n", m / 1000 }'
}

# min_ms LABEL, max_ms LABEL: the fastest and the slowest of LABEL's wall times, the same way.
min_ms() {
  sort -n "$work/$1.times" | awk 'NR == 1 { printf "%.1f\n", $1 / 1000 }'
}
max_ms() {
  sort -n "$work/$1.times" | awk '{ last = $1 } END { printf "%.1f\n", last / 1000 }'
}

# median_us LABEL: the same in microseconds, for figures of well under a millisecond.
median_us() {
  sort -n "$work/$1.times" | awk '{ t[NR] = $1 } END {
    m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%d\n", m }'
}

# peak_kib PROGRAM [ARGUMENT...]: the "Maximum resident set size" that /usr/bin/time -v
# reports for one run, in KiB. A failing run stops the script.
peak_kib() {
  if ! /usr/bin/time -v "$@" >/dev/null 2>"$work/time-v.txt"; then
    cat "$work/time-v.txt" >&2
    echo "$1 failed under /usr/bin/time" >&2
    exit 1
  fi
  sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time-v.txt"
}

# median_ratio LABEL LIMIT: the median of LABEL's time over LIMIT's time in the same
# round, two decimals. Two runs next to each other meet the same load on the machine,
# so this varies less than the ratio of the two medians.
median_ratio() {
  paste "$work/$1.times" "$work/$2.times" | awk '{ print $1 / $2 }' | sort -n | awk '{ r[NR] = $1 } END {
    m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
    printf "%.2f\n", m }'
}

# median_percent LABEL LIMIT: the same ratio as a percentage with two decimals, for
# shares of a few per cent or less.
median_percent() {
  paste "$work/$1.times" "$work/$2.times" | awk '{ print 100 * $1 / $2 }' | sort -n | awk '{ r[NR] = $1 } END {
    m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
    printf "%.2f%%\n", m }'
}

# ratio A B: A / B with two decimals.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'
}

# free_mb FOLDER: the megabytes free in FOLDER's file system.
free_mb() {
  df -Pm "$1" | awk 'NR == 2 { print $4 }'
}
