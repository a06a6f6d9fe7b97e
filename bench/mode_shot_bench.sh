#!/usr/bin/env bash
# Each screenshot mode of Lumora.app, from launch to its PNG written (the PNG's modification time),
# against mode_shot_peer, a bare Qt program that shows and grabs one window of the same size, in the
# same run. The modes' fixed waits are left out: "--settings-shot" and "--help-shot" run with 0
# seconds, and the waits that cannot be shortened ("--menu-shot" 2.0 s, "--about-shot" 1.2 s,
# "--setup-shot" 3.0 s) are subtracted. Prints, per mode, the medians over the rounds and the
# ratio mode / peer.
#   bench/mode_shot_bench.sh [build folder (default: build)] [rounds (default: 5)]
# It runs on an Xvfb of its own (1280x800) with a private session bus, in scratch home folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
app="$build/bundles/Lumora.app/Contents/MacOS/Lumora"
peer="$build/bench/mode_shot_peer"
for needed in "$app" "$peer"; do
  [ -x "$needed" ] || { echo "build lumora_app and mode_shot_peer first ($needed)" >&2; exit 1; }
done

if [ -z "${NORVA_MODE_SHOT_IN_SESSION:-}" ]; then
  exec env NORVA_MODE_SHOT_IN_SESSION=1 "$root/scripts/with-session.sh" "$0" "$build" "$rounds"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/norva-mode-shot.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/system"
export HOME="$scratch/home" NORVA_SYSTEM_ROOT="$scratch/system" QT_QPA_PLATFORM=xcb
unset LUMORA_TEST_HOME LUMORA_SHOT_SCROLL

# Seconds from launch to the picture's modification time; the program's own output is dropped.
launch_to_png() {
  local png=$1; shift
  rm -f "$png"
  local start; start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  [ -f "$png" ] || { echo "no picture written by: $*" >&2; exit 1; }
  echo "$(stat -c %.9Y "$png") - $start" | bc -l
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

png_size() { file "$1" | sed -E 's/.*PNG image data, ([0-9]+) x ([0-9]+).*/\1 \2/'; }

measure() {
  local name=$1 fixed=$2; shift 2
  local png="$scratch/$name.png" peer_png="$scratch/$name-peer.png"
  local mode_times=() peer_times=()
  for _ in $(seq "$rounds"); do
    local arguments=("$@")
    arguments=("${arguments[@]//@PNG@/$png}")
    local elapsed; elapsed=$(launch_to_png "$png" "$app" "${arguments[@]}")
    mode_times+=("$(echo "$elapsed - $fixed" | bc -l)")
    read -r width height < <(png_size "$png")
    peer_times+=("$(launch_to_png "$peer_png" "$peer" "$width" "$height" "$peer_png")")
  done
  local mode_median peer_median
  mode_median=$(printf '%s\n' "${mode_times[@]}" | median)
  peer_median=$(printf '%s\n' "${peer_times[@]}" | median)
  printf '%-16s %4s x %-4s  mode %6.3f s (fixed wait %.1f s left out)  peer %6.3f s  ratio %5.2f\n' \
    "$name" "$width" "$height" "$mode_median" "$fixed" "$peer_median" "$(echo "$mode_median / $peer_median" | bc -l)"
}

echo "launch to PNG written, median of $rounds rounds (Xvfb 1280x800)"
measure menu-shot 2.0 --menu-shot @PNG@
measure settings-shot 0 --settings-shot general @PNG@ 0
measure setup-shot 3.0 --setup-shot @PNG@
measure about-shot 1.2 --about-shot @PNG@
measure help-shot 0 --help-shot @PNG@ 0
