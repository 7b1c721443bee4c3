#!/usr/bin/env bash
# Runs every benchmark executable; each prints its own ratio lines against the
# raw baseline it measured in the same run. Each runs under /usr/bin/time -v,
# so the peak resident size of the whole process is printed beside it; the
# window's benchmark is held to its bound of 400 MiB.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue  # not the generated *_autogen folders
  name=$(basename "$b")
  echo "== $name"
  # Each program starts from the same kernel state: the tests and the
  # benchmarks before leave the dentries and inodes of millions of files
  # behind (gigabytes of them), which slow the next program's file system and
  # memory work far beyond what a user's machine shows. Only the kernel's
  # reclaimable caches of names and inodes go; file contents stay cached.
  sync
  if [ -w /proc/sys/vm/drop_caches ]; then echo 2 > /proc/sys/vm/drop_caches; fi
  /usr/bin/time -v -o "$log" "$b" --benchmark_min_time=0.2 || status=1
  kib=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$log")
  if [ "$name" = bench_ui ]; then
    verdict=$(awk -v k="$kib" 'BEGIN { print (k / 1024 <= 400 ? "ok" : "OVER") }')
    [ "$verdict" = ok ] || status=1
    printf '%-60s  %10.1f MiB  (bound 400.0 MiB)  %s\n' "peak resident size (/usr/bin/time -v)" \
      "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$verdict"
  else
    printf '%-60s  %10.1f MiB  (no bound)\n' "peak resident size (/usr/bin/time -v)" \
      "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
  fi
done
exit $status
