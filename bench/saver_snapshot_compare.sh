#!/usr/bin/env bash
# Left-Shift snapshots against their floors (bench/saver_snapshot_bench.cpp) on a 1920x1080 and a
# 3840x2160 Xvfb screen, each under its own session bus. Prints the ratios.
#   bench/saver_snapshot_compare.sh [build folder] [benchmark flags...]
# Without flags: three repetitions; the medians make the ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
[ $# -gt 0 ] || set -- --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
bench="$build/bench/saver_snapshot_bench"
[ -x "$bench" ] || cmake --build "$build" --target saver_snapshot_bench

for size in 1920x1080 3840x2160; do
  NORVA_SCREEN_SIZE=$size "$root/scripts/with-session.sh" "$bench" "$@" 2>&1 | grep -v '^dbus-daemon\['
done
