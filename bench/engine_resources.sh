#!/usr/bin/env bash
# Engine CPU and memory against a bare Qt program that draws the same picture: for each sample
# effect (Drift, Pulse, Rain), the screen-saver engine runs Lumora.saver full screen at 1920x1080,
# then engine_resources_peer draws the same desktop picture, the same effect (from the same bundle)
# and the same grade into a full-screen window at 30 fps, each for the same number of seconds, one
# after the other (rounds repeat the pair). Both read one settings file that chooses the effect,
# the generic desktop picture and a grade with dim and tint.
#
# Each run is measured after a warm-up: CPU is utime+stime over the measured seconds, as a share of
# one core; memory is the mean of VmRSS sampled every second; both summed over the process and all
# its descendants. Prints both figures, the frames each delivered, and the ratios engine / peer for
# each run, then per effect over all rounds.
#   bench/engine_resources.sh [build folder (default: build)] [seconds per run (default: 10)] [rounds (default: 1)]
# It starts an Xvfb of its own at 1920x1080x24 and a private session bus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
rounds=${3:-1}
warmup=3
engine="$build/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"
saver="$build/bundles/Lumora.saver"
peer="$build/bench/engine_resources_peer"
picture="$saver/Contents/Resources/generic-desktop.jpg"
for needed in "$engine" "$peer"; do
  [ -x "$needed" ] || { echo "build ScreenSaverEngine, lumora_saver and engine_resources_peer first ($needed)" >&2; exit 1; }
done
[ -f "$picture" ] || { echo "build lumora_saver first ($saver)" >&2; exit 1; }

if [ -z "${NORVA_RESOURCES_IN_SESSION:-}" ]; then
  exec env NORVA_RESOURCES_IN_SESSION=1 NORVA_SCREEN_SIZE=1920x1080 "$root/scripts/with-session.sh" \
    "$0" "$build" "$seconds" "$rounds"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/norva-resources.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
ticks_per_second=$(getconf CLK_TCK)

# The process and all its descendants.
process_tree() {
  local pid=$1 child
  echo "$pid"
  for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do process_tree "$child"; done
}

# utime+stime of the tree, in clock ticks.
cpu_ticks() {
  local pid total=0 fields
  for pid in $(process_tree "$1"); do
    fields=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null) || continue
    set -- $fields
    total=$((total + ${12} + ${13}))  # fields 14 and 15 of stat, counted after the command name
  done
  echo "$total"
}

# VmRSS of the tree, in KiB.
rss_kib() {
  local pid total=0 value
  for pid in $(process_tree "$1"); do
    value=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || continue
    total=$((total + ${value:-0}))
  done
  echo "$total"
}

# Measures a running process for `seconds` after the warm-up; sets cpu_percent and rss_mib.
measure() {
  local pid=$1 start_ticks end_ticks start_ns end_ns rss_sum=0 samples=0
  sleep "$warmup"
  start_ticks=$(cpu_ticks "$pid")
  start_ns=$(date +%s%N)
  for _ in $(seq "$seconds"); do
    sleep 1
    rss_sum=$((rss_sum + $(rss_kib "$pid")))
    samples=$((samples + 1))
  done
  end_ticks=$(cpu_ticks "$pid")
  end_ns=$(date +%s%N)
  cpu_percent=$(awk -v t=$((end_ticks - start_ticks)) -v hz="$ticks_per_second" -v ns=$((end_ns - start_ns)) \
    'BEGIN { printf "%.1f", 100 * t / hz / (ns / 1e9) }')
  rss_mib=$(awk -v kib="$rss_sum" -v n="$samples" 'BEGIN { printf "%.1f", kib / n / 1024 }')
}

# A scratch home and system root whose settings file chooses the effect.
prepare() {
  local effect_id=$1 place=$2
  mkdir -p "$place/home" "$place/system/Users/Shared/NorvaSavers"
  printf '{"effect": "%s", "genericDesktop": true, "dim": 30, "tintEnabled": true, "tintStrength": 40}\n' \
    "$effect_id" >"$place/system/Users/Shared/NorvaSavers/settings.json"
}

run_engine() {
  local place=$1 pid
  HOME="$place/home" NORVA_SYSTEM_ROOT="$place/system" QT_QPA_PLATFORM=xcb \
    "$engine" "$saver" --pacing-report "$place/pacing.txt" 2>"$place/engine.err" &
  pid=$!
  measure "$pid"
  kill -TERM "$pid"
  wait "$pid" || { echo "the engine failed:" >&2; cat "$place/engine.err" >&2; exit 1; }
  frames=$(awk '$1 == "intervals" { print $2 + 1 }' "$place/pacing.txt")
}

run_peer() {
  local place=$1 effect_bundle=$2 pid
  HOME="$place/home" NORVA_SYSTEM_ROOT="$place/system" QT_QPA_PLATFORM=xcb \
    "$peer" "$effect_bundle" "$picture" >"$place/peer.out" 2>"$place/peer.err" &
  pid=$!
  measure "$pid"
  kill -TERM "$pid"
  wait "$pid" || { echo "the peer failed:" >&2; cat "$place/peer.err" >&2; exit 1; }
  frames=$(awk '$1 == "frames" { print $2 }' "$place/peer.out")
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

echo "engine against the bare Qt peer at 1920x1080, 30 fps, ${seconds} s measured after ${warmup} s warm-up, ${rounds} round(s)"
printf '%-6s %-5s %14s %14s %11s %11s %8s %8s %9s %9s\n' effect round "engine CPU %" "peer CPU %" "CPU ratio" \
  "engine MiB" "peer MiB" "RSS ratio" "frames e" "frames p"
declare -A engine_cpu_sum peer_cpu_sum engine_rss_sum peer_rss_sum
for round in $(seq "$rounds"); do
  for name in Drift Pulse Rain; do
    id="com.norvaworks.savers.effect.$(echo "$name" | tr '[:upper:]' '[:lower:]')"
    place="$scratch/$name-$round"
    prepare "$id" "$place"
    run_engine "$place"
    engine_cpu=$cpu_percent engine_rss=$rss_mib engine_frames=$frames
    run_peer "$place" "$saver/Contents/Resources/Effects/$name.effect"
    engine_cpu_sum[$name]=$(awk -v a="${engine_cpu_sum[$name]:-0}" -v b="$engine_cpu" 'BEGIN { print a + b }')
    peer_cpu_sum[$name]=$(awk -v a="${peer_cpu_sum[$name]:-0}" -v b="$cpu_percent" 'BEGIN { print a + b }')
    engine_rss_sum[$name]=$(awk -v a="${engine_rss_sum[$name]:-0}" -v b="$engine_rss" 'BEGIN { print a + b }')
    peer_rss_sum[$name]=$(awk -v a="${peer_rss_sum[$name]:-0}" -v b="$rss_mib" 'BEGIN { print a + b }')
    printf '%-6s %-5s %14s %14s %11s %11s %8s %8s %9s %9s\n' "$name" "$round" "$engine_cpu" "$cpu_percent" \
      "$(ratio "$engine_cpu" "$cpu_percent")" "$engine_rss" "$rss_mib" "$(ratio "$engine_rss" "$rss_mib")" \
      "$engine_frames" "$frames"
  done
done
echo "over all rounds (target: 1.2 or less for both):"
for name in Drift Pulse Rain; do
  echo "$name: CPU engine / peer $(ratio "${engine_cpu_sum[$name]}" "${peer_cpu_sum[$name]}")," \
    "RSS engine / peer $(ratio "${engine_rss_sum[$name]}" "${peer_rss_sum[$name]}")"
done
