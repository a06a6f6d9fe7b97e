#!/usr/bin/env bash
# Engine CPU and memory against bare Qt programs:
#   - a run: for each sample effect (Drift, Pulse, Rain), the screen-saver engine runs Lumora.saver
#     full screen at 1920x1080, then engine_resources_peer draws the same desktop picture, the same
#     effect (from the same bundle) and the same grade into a full-screen window at 30 fps, each for
#     the same number of seconds, one after the other; rounds repeat the pairs, interleaved. Both
#     read one settings file that chooses the effect, the generic desktop picture and a grade with
#     dim and tint.
#   - the daemon waiting (no idle time set, so 1200 s) against engine_idle_peer, an idle Qt program
#     on the same display with one 10 s timer, interleaved the same way.
#
# Each process tree is measured after a warm-up: CPU is utime+stime over the measured seconds, as a
# share of one core; RSS and PSS are the means of "Rss" and "Pss" of /proc/<pid>/smaps_rollup
# sampled every second; all summed over the process and all its descendants (for the engine: its
# supervisor and saver host). RSS counts a library page in every process that maps it (the
# supervisor and the host each count their libstdc++ and Xlib); PSS splits it among all processes of
# the machine that map it, so other programs using Qt at the same time move both sides' PSS: hence
# interleaved rounds and medians. Prints each run's figures and the ratios engine / peer, then per
# effect over all rounds min / median / max of each side and the ratio of the medians, and the same
# for a run's supervisor alone (the engine's own process, without its saver host).
#   bench/engine_resources.sh [build folder (default: build)] [seconds per run (default: 10)] [rounds (default: 5)]
# It starts an Xvfb of its own at 1920x1080x24 and a private session bus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
rounds=${3:-5}
warmup=3
engine="$build/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"
saver="$build/bundles/Lumora.saver"
peer="$build/bench/engine_resources_peer"
idle_peer="$build/bench/engine_idle_peer"
picture="$saver/Contents/Resources/generic-desktop.jpg"
for needed in "$engine" "$peer" "$idle_peer"; do
  [ -x "$needed" ] || { echo "build ScreenSaverEngine, lumora_saver, engine_resources_peer and engine_idle_peer first ($needed)" >&2; exit 1; }
done
[ -f "$picture" ] || { echo "build lumora_saver first ($saver)" >&2; exit 1; }

if [ -z "${NORVA_RESOURCES_IN_SESSION:-}" ]; then
  exec env NORVA_RESOURCES_IN_SESSION=1 NORVA_SCREEN_SIZE=1920x1080 "$root/scripts/with-session.sh" \
    "$0" "$build" "$seconds" "$rounds"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/norva-resources.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
source "$root/bench/support/process_figures.sh"
source "$root/bench/support/scratch_settings.sh"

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

run_daemon() {
  local place=$1 pid
  HOME="$place/home" NORVA_SYSTEM_ROOT="$place/system" QT_QPA_PLATFORM=xcb \
    "$engine" --daemon 2>"$place/daemon.err" &
  pid=$!
  measure "$pid"
  kill -TERM "$pid"
  wait "$pid" || { echo "the daemon failed:" >&2; cat "$place/daemon.err" >&2; exit 1; }
}

run_idle_peer() {
  local pid
  QT_QPA_PLATFORM=xcb "$idle_peer" &
  pid=$!
  measure "$pid"
  kill -TERM "$pid"
  wait "$pid" || true
}

echo "engine against the bare Qt peer at 1920x1080, 30 fps, ${seconds} s measured after ${warmup} s warm-up, ${rounds} round(s)"
row='%-6s %-5s %8s %8s %6s %9s %9s %6s %9s %9s %6s %8s %8s\n'
printf "$row" effect round "CPU% e" "CPU% p" ratio "RSS MiB e" "RSS MiB p" ratio "PSS MiB e" "PSS MiB p" ratio \
  "frames e" "frames p"
names=(Drift Pulse Rain)
for round in $(seq "$rounds"); do
  for name in "${names[@]}"; do
    id="com.norvaworks.savers.effect.$(echo "$name" | tr '[:upper:]' '[:lower:]')"
    place="$scratch/$name-$round"
    prepare "$id" "$place"
    run_engine "$place"
    engine_cpu=$cpu_percent engine_rss=$rss_mib engine_pss=$pss_mib engine_frames=$frames
    supervisor_rss+=("$own_rss_mib") supervisor_pss+=("$own_pss_mib")
    run_peer "$place" "$saver/Contents/Resources/Effects/$name.effect"
    declare -ga "cpu_e_$name" "cpu_p_$name" "rss_e_$name" "rss_p_$name" "pss_e_$name" "pss_p_$name"
    eval "cpu_e_$name+=($engine_cpu) cpu_p_$name+=($cpu_percent) rss_e_$name+=($engine_rss)" \
      "rss_p_$name+=($rss_mib) pss_e_$name+=($engine_pss) pss_p_$name+=($pss_mib)"
    printf "$row" "$name" "$round" "$engine_cpu" "$cpu_percent" "$(ratio "$engine_cpu" "$cpu_percent")" \
      "$engine_rss" "$rss_mib" "$(ratio "$engine_rss" "$rss_mib")" \
      "$engine_pss" "$pss_mib" "$(ratio "$engine_pss" "$pss_mib")" "$engine_frames" "$frames"
  done
  place="$scratch/daemon-$round"
  prepare com.norvaworks.savers.effect.drift "$place"
  run_daemon "$place"
  rss_e_daemon+=("$rss_mib") pss_e_daemon+=("$pss_mib")
  run_idle_peer
  rss_p_daemon+=("$rss_mib") pss_p_daemon+=("$pss_mib")
  printf "$row" daemon "$round" - - - "${rss_e_daemon[-1]}" "$rss_mib" "$(ratio "${rss_e_daemon[-1]}" "$rss_mib")" \
    "${pss_e_daemon[-1]}" "$pss_mib" "$(ratio "${pss_e_daemon[-1]}" "$pss_mib")" - -
done
echo "over all rounds, min / median / max (aim: CPU 1.2 or less; a run's RSS 1.15 or less and PSS 1.1 or less):"
for name in "${names[@]}"; do
  echo "$name:"
  summary_line CPU "cpu_e_$name" "cpu_p_$name"
  summary_line RSS "rss_e_$name" "rss_p_$name"
  summary_line PSS "pss_e_$name" "pss_p_$name"
done
# "<what> min/median/max" of one array of figures.
alone_line() { local -n figures=$2; printf '  %-4s %s / %s / %s\n' "$1" $(spread "${figures[@]}"); }
echo "a run's supervisor alone, all effects (MiB):"
alone_line RSS supervisor_rss
alone_line PSS supervisor_pss
echo "daemon waiting against the idle Qt peer (MiB):"
summary_line RSS rss_e_daemon rss_p_daemon
summary_line PSS pss_e_daemon pss_p_daemon
