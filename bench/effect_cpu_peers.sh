#!/usr/bin/env bash
# Each sample effect's CPU against a classic X screen-saver program drawing a comparable picture on
# the root window: Drift against galaxy, Pulse against halo, Rain against xmatrix. The engine runs
# Lumora.saver full screen with the effect over the generic desktop picture and a grade with dim and
# tint. Every run gets an Xvfb of its own at 1920x1080x24; the program, its children and that Xvfb
# are pinned to the same cores (taskset, NORVA_BENCH_CORES, default "2,3"), and the CPU of a run is
# utime+stime over the measured seconds of the program's tree plus its Xvfb, as a share of one
# core: what the X server spends on composing and copying the frames counts on both sides.
# Rounds repeat the pairs, interleaved. Prints each run's figures and the RSS/PSS of the engine's
# tree and of its saver host alone (the peers' RSS is the program's), then per effect over all
# rounds min / median / max of each side and the ratio of the medians (aim: 2 or less).
# The peers come from Debian's xscreensaver-data and xscreensaver-data-extra; when they are
# missing the script installs those two packages (never the screen-saver daemon) and says so.
#   bench/effect_cpu_peers.sh [build folder (default: build)] [seconds per run (default: 10)] [rounds (default: 5)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
rounds=${3:-5}
warmup=3
cores=${NORVA_BENCH_CORES:-2,3}
engine="$build/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"
saver="$build/bundles/Lumora.saver"
peers=/usr/libexec/xscreensaver
[ -x "$engine" ] && [ -d "$saver/Contents/Resources/Effects" ] ||
  { echo "build ScreenSaverEngine and lumora_saver first ($build)" >&2; exit 1; }

if [ -z "${NORVA_EFFECT_PEERS_IN_SESSION:-}" ]; then
  if ! [ -x "$peers/galaxy" ] || ! [ -x "$peers/halo" ] || ! [ -x "$peers/xmatrix" ]; then
    echo "installing xscreensaver-data and xscreensaver-data-extra for the peer programs"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
      xscreensaver-data xscreensaver-data-extra
  fi
  runtime=$(mktemp -d /tmp/norva-run.XXXXXX)
  chmod 700 "$runtime"
  trap 'rm -rf "$runtime"' EXIT
  XDG_RUNTIME_DIR="$runtime" NORVA_EFFECT_PEERS_IN_SESSION=1 dbus-run-session -- "$0" "$build" "$seconds" "$rounds"
  exit
fi

source "$root/bench/support/process_figures.sh"
source "$root/bench/support/scratch_settings.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/norva-effect-peers.XXXXXX")
xvfb_pid=
trap 'stop_xvfb; rm -rf "$scratch"' EXIT

# An Xvfb of its own at 1920x1080 on the bench's cores; sets xvfb_pid and DISPLAY.
start_xvfb() {
  local number=$((90 + RANDOM % 400))
  while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
  taskset -c "$cores" Xvfb ":$number" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.05; done
  export DISPLAY=":$number"
  xset s off >/dev/null 2>&1 || true
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}

run_engine() {
  local place=$1 pid
  start_xvfb
  HOME="$place/home" NORVA_SYSTEM_ROOT="$place/system" QT_QPA_PLATFORM=xcb \
    taskset -c "$cores" "$engine" "$saver" 2>"$place/engine.err" &
  pid=$!
  measure "$pid" "$xvfb_pid"
  kill -TERM "$pid"
  wait "$pid" || { echo "the engine failed:" >&2; cat "$place/engine.err" >&2; exit 1; }
  stop_xvfb
}

run_peer() {
  local program=$1 pid
  start_xvfb
  taskset -c "$cores" "$peers/$program" -root >/dev/null 2>&1 &
  pid=$!
  measure "$pid" "$xvfb_pid"
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  stop_xvfb
}

echo "sample effects against classic X screen-saver programs at 1920x1080, Xvfb included, cores $cores," \
  "${seconds} s measured after ${warmup} s warm-up, ${rounds} round(s)"
row='%-6s %-8s %5s %8s %8s %6s %9s %9s %11s %11s %9s\n'
printf "$row" effect peer round "CPU% e" "CPU% p" ratio "RSS MiB e" "PSS MiB e" "host RSS" "host PSS" "RSS MiB p"
names=(Drift Pulse Rain)
declare -A peer_of=([Drift]=galaxy [Pulse]=halo [Rain]=xmatrix)
for round in $(seq "$rounds"); do
  for name in "${names[@]}"; do
    place="$scratch/$name-$round"
    prepare "com.norvaworks.savers.effect.$(echo "$name" | tr '[:upper:]' '[:lower:]')" "$place"
    run_engine "$place"
    engine_cpu=$cpu_percent engine_rss=$rss_mib engine_pss=$pss_mib host_rss=$child_rss_mib host_pss=$child_pss_mib
    run_peer "${peer_of[$name]}"
    declare -ga "cpu_e_$name" "cpu_p_$name" "host_rss_$name" "host_pss_$name"
    eval "cpu_e_$name+=($engine_cpu) cpu_p_$name+=($cpu_percent) host_rss_$name+=($host_rss)" \
      "host_pss_$name+=($host_pss)"
    printf "$row" "$name" "${peer_of[$name]}" "$round" "$engine_cpu" "$cpu_percent" \
      "$(ratio "$engine_cpu" "$cpu_percent")" "$engine_rss" "$engine_pss" "$host_rss" "$host_pss" "$rss_mib"
  done
done
echo "over all rounds, min / median / max (aim: CPU ratio 2 or less):"
for name in "${names[@]}"; do
  echo "$name against ${peer_of[$name]}:"
  summary_line CPU "cpu_e_$name" "cpu_p_$name"
  host_rss_spread=($(eval spread "\${host_rss_$name[@]}"))
  host_pss_spread=($(eval spread "\${host_pss_$name[@]}"))
  printf '  saver host RSS MiB %s / %s / %s, PSS MiB %s / %s / %s\n' "${host_rss_spread[@]}" "${host_pss_spread[@]}"
done
