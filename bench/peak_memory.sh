#!/usr/bin/env bash
# Peak memory of indexer on generated pools of 100 MB and 1 GB: the "Maximum resident set
# size" that /usr/bin/time -v reports. The pools go to a temporary folder that is removed
# at the end, whatever happens.
#
#   bench/peak_memory.sh BIN_DIR    (BIN_DIR holds indexer and make_pool)
set -euo pipefail

bin=${1:?usage: $0 BIN_DIR}
if [ ! -x /usr/bin/time ]; then
  echo "peak_memory.sh: /usr/bin/time is missing (apt-get install time)" >&2
  exit 1
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/indexer-memory-XXXXXX")
trap 'rm -rf "$dir"' EXIT

printf '\n%-8s %20s\n' pool 'peak RSS of indexer'
for megabytes in 100 1000; do
  "$bin/make_pool" "$dir/pool.txt" "$megabytes" >/dev/null
  /usr/bin/time -v "$bin/indexer" "$dir/pool.txt" >/dev/null 2>"$dir/time.txt"
  kib=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$dir/time.txt")
  printf '%-8s %16s KiB\n' "$megabytes MB" "$kib"
  rm -f "$dir/pool.txt" "$dir/pool.idx"
done
