#!/usr/bin/env bash
# The demo runner's effect-switching soak, as the runner itself reports it: Lumora.app plays
# bench/demo_soak.demo ("soak 50 0.5") with the sample effects installed, on the offscreen
# platform in a scratch home. From the runner's lines it prints the footprint (proportional set
# size) after the 9th and after the 45th switch and the growth between them (aim: under 5 %, no
# leak), the footprint before and after the whole soak, and the CPU time per switch (the runner's
# CPU average over the soak's seconds, divided by the switches).
#   bench/demo_soak.sh [build folder (default: build)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
app="$build/bundles/Lumora.app/Contents/MacOS/Lumora"
[ -x "$app" ] || { echo "build lumora_app and sample_effects first ($app)" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/norva-demo-soak.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home/Library/Application Support/NorvaSavers/Effects" "$scratch/system" "$scratch/runtime" "$scratch/work"
chmod 700 "$scratch/runtime"
for effect in Drift Pulse Rain; do
  cp -R "$build/effects/$effect.effect" "$scratch/home/Library/Application Support/NorvaSavers/Effects/"
done

output=$(cd "$scratch/work" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" NORVA_SYSTEM_ROOT="$scratch/system" \
  XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen \
  "$app" --live-demo "$root/bench/demo_soak.demo")
echo "$output" | grep -E "^SOAK" || true
echo "$output" | grep -q "^LIVE DEMO DONE$" || { echo "the demo did not finish" >&2; exit 1; }

footprint() { sed -n 's/.*footprint=\([0-9-]*\)MB.*/\1/p'; }
first=$(echo "$output" | grep -E "^SOAK 9: " | footprint)
last=$(echo "$output" | grep -E "^SOAK 45: " | footprint)
summary=$(echo "$output" | grep -E "^SOAK done ")
seconds=$(echo "$summary" | sed -n 's/.* in \([0-9]*\)s:.*/\1/p')
cpu=$(echo "$summary" | sed -n 's/.*cpu avg \([0-9.]*\)%.*/\1/p')
switches=$(echo "$summary" | sed -n 's/^SOAK done \([0-9]*\) switches.*/\1/p')
echo
echo "footprint after switch 9: ${first} MB, after switch 45: ${last} MB"
awk -v a="$first" -v b="$last" -v cpu="$cpu" -v s="$seconds" -v n="$switches" 'BEGIN {
  printf "footprint growth from the 9th to the 45th switch: %.1f %% (aim: under 5 %%)\n", (b - a) * 100 / a
  printf "CPU per switch: %.1f ms (%.1f %% of one core over %d s, %d switches)\n", cpu / 100 * s * 1000 / n, cpu, s, n
}'
