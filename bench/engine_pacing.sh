#!/usr/bin/env bash
# Engine frame pacing: runs Lumora.saver (the Pulse effect, the saver's default interval of 1/30 s)
# full screen under the screen-saver engine for a while (10 s by default), on a display and session
# bus of its own when Xvfb and dbus-run-session are installed, else offscreen; then ends it with
# SIGTERM and prints the intervals between ticks from the engine's pacing report.
#   bench/engine_pacing.sh [build folder (default: build)] [seconds (default: 10)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
engine="$build/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"
saver="$build/bundles/Lumora.saver"
[ -x "$engine" ] && [ -d "$saver" ] || { echo "build the engine and Lumora.saver first ($build)" >&2; exit 1; }

if [ -z "${NORVA_PACING_IN_SESSION:-}" ] && command -v Xvfb >/dev/null && command -v dbus-run-session >/dev/null; then
  exec env NORVA_PACING_IN_SESSION=1 "$root/scripts/with-session.sh" "$0" "$build" "$seconds"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/norva-pacing.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/system"
platform=offscreen
[ -n "${DISPLAY:-}" ] && platform=xcb

HOME="$scratch/home" NORVA_SYSTEM_ROOT="$scratch/system" NORVA_EFFECT=com.norvaworks.savers.effect.pulse \
  QT_QPA_PLATFORM=$platform "$engine" "$saver" --pacing-report "$scratch/pacing.txt" &
pid=$!
sleep "$seconds"
kill -TERM "$pid"
wait "$pid"

awk -v seconds="$seconds" -v platform="$platform" '
  { value[$1] = $2 }
  END {
    printf "engine pacing over %s s on %s, target %s ms: %s intervals, mean %s ms, p50 %s ms, p99 %s ms, max %s ms\n",
           seconds, platform, value["target_ms"], value["intervals"], value["mean_ms"], value["p50_ms"],
           value["p99_ms"], value["max_ms"]
  }' "$scratch/pacing.txt"
