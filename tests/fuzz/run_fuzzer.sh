#!/usr/bin/env bash
# Runs one fuzz target for a bounded time: run_fuzzer.sh BUILD_DIR TARGET SECONDS.
# New inputs go to BUILD_DIR/fuzz-work/TARGET (the kept corpus in the repo is only read);
# an input that breaks the target is written to BUILD_DIR/fuzz-artifacts/.
set -euo pipefail
build=$1 target=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
program=$build/tests/fuzz/${target}_fuzz
work=$build/fuzz-work/$target
artifacts=$build/fuzz-artifacts
mkdir -p "$work" "$artifacts"
[ -x "$program" ] || { echo "$program is not built"; exit 1; }

extra=()
case $target in
  # The drill prints every question; its output is no use here.
  index_display) extra=(-max_len=2048 -close_fd_mask=3) ;;
  key_decoder) extra=(-max_len=1024) ;;
  pool_scan) extra=(-max_len=8192) ;;
  pool_convert) extra=(-max_len=8192) ;;
  index_report) extra=(-max_len=4096) ;;
esac

log=$build/fuzz-$target.log
echo "== fuzzing $target for ${seconds}s"
if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
     -artifact_prefix="$artifacts/$target-" "${extra[@]}" "$work" "$here/corpus/$target" >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "$target: fuzzing found a fault; the input is in $artifacts (run $program on it to see the report;"
  echo "keep it in tests/fuzz/corpus/$target once fixed)"
  exit 1
fi
grep -E '^Done [0-9]+ runs|stat::number_of_executed_units|stat::new_units_added' "$log" || true
