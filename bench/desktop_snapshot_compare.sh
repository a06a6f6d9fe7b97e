#!/usr/bin/env bash
# One desktop snapshot (capture, blank test, JPEG at 0.9, atomic write) against ImageMagick's
# `import -window root`, Qt's grabWindow + save and the XShmGetImage + tjCompress2 floor, on a
# 1920x1080 and a 3840x2160 Xvfb screen, each under its own session bus. Prints the ratios.
#   bench/desktop_snapshot_compare.sh [build folder] [benchmark flags...]
# Without flags: five repetitions in random order; the medians make the ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
[ $# -gt 0 ] || set -- --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true
bench="$build/bench/desktop_snapshot_bench"
[ -x "$bench" ] || cmake --build "$build" --target desktop_snapshot_bench

# ImageMagick is only a peer to measure against, never a dependency of the product.
if ! command -v import >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y imagemagick >/dev/null 2>&1 || { apt-get update >/dev/null && apt-get install -y imagemagick >/dev/null; } ||
    echo "ImageMagick could not be installed: no ratio against import" >&2
fi

for size in 1920x1080 3840x2160; do
  NORVA_SCREEN_SIZE=$size "$root/scripts/with-session.sh" "$bench" "$@" 2>&1 | grep -v '^dbus-daemon\['
done
