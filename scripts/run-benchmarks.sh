#!/usr/bin/env bash
# Runs every benchmark executable; each prints its own ratio lines against the
# raw baseline it measured in the same run.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
status=0
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue  # not the generated *_autogen folders
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
exit $status
