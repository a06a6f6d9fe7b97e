#!/usr/bin/env bash
# The idle cost of Lumora.app as a returning user starts it at login ("--background": no window;
# setup done, 13 effects installed, as app_menu_ready_bench lays out the home), against
# app_idle_peer, an idle Qt program with the same timers, tray icon, local server, X and bus
# watches (listed in its header). Both run side by side for the same seconds, after a warm-up, on an
# Xvfb and a session bus of their own.
#
# The screen shows a plain colour (a black one is blank, and blank snapshots are not written) and
# the user counts as present (the X server's idle counter is reset every few seconds, as input
# would), so Lumora takes and writes its desktop snapshot every 10 s as at work.
#
# For each: CPU seconds (utime+stime of all threads), wake-ups (voluntary context switches of all
# threads) and the mean VmRSS sampled every second; then the ratios Lumora / peer (aim: the same
# wake-ups, RSS within 1.5x; Lumora's own aim: 20 wake-ups a minute or fewer), Lumora's wake-ups
# per thread, so a thread that wakes too often shows by name, and how many desktop snapshots it
# wrote while measured.
#   bench/app_idle.sh [build folder (default: build)] [seconds (default: 60)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-60}
warmup=5
app="$build/bundles/Lumora.app/Contents/MacOS/Lumora"
peer="$build/bench/app_idle_peer"
prepare="$build/bench/app_menu_ready_bench"
for needed in "$app" "$peer" "$prepare"; do
  [ -x "$needed" ] || { echo "build app_menu_ready_bench first (it builds lumora_app and app_idle_peer): $needed" >&2; exit 1; }
done

if [ -z "${NORVA_APP_IDLE_IN_SESSION:-}" ]; then
  exec env NORVA_APP_IDLE_IN_SESSION=1 "$root/scripts/with-session.sh" "$0" "$build" "$seconds"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/norva-app-idle.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
"$prepare" --prepare "$scratch"
ticks_per_second=$(getconf CLK_TCK)

# Runs the command in the prepared home (the peer's local server lives in the same runtime folder);
# it replaces the shell it runs in, so a background call's $! is the program itself.
in_home() {
  exec env -u LUMORA_TEST_HOME -u LUMORA_MAIN_BUNDLE HOME="$scratch/home" NORVA_SYSTEM_ROOT="$scratch/system" \
    XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
    QT_QPA_PLATFORM=xcb QT_MEDIA_BACKEND=gstreamer "$@"
}

cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# "<thread id> <name> <voluntary switches>" per thread.
thread_switches() {
  local task
  for task in /proc/"$1"/task/*; do
    printf '%s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" \
      "$(awk '/^voluntary_ctxt_switches:/ { print $2 }' "$task/status")"
  done 2>/dev/null
}

# The switches of the threads in the second list since the first: a thread that ended in between
# is not counted, one that started in between counts whole.
switches_between() {
  awk 'NR == FNR { before[$1] = $3; next } { total += $3 - (($1 in before) ? before[$1] : 0) } END { print total + 0 }' "$1" "$2"
}

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

xsetroot -solid '#3a6ea5' 2>/dev/null || echo "xsetroot is missing: the black screen gives blank snapshots" >&2
( while sleep 5; do xset s reset 2>/dev/null || true; done ) &
pids+=("$!")
snapshots="$scratch/system/Users/Shared/NorvaSavers/Snapshots"
# The modification times of the snapshot pictures, one line per picture.
snapshot_times() { stat -c '%n %Y.%y' "$snapshots"/*.jpg 2>/dev/null || true; }

in_home "$app" --background >"$scratch/app.out" 2>"$scratch/app.err" &
app_pid=$!
pids+=("$app_pid")
in_home "$peer" >"$scratch/peer.out" 2>"$scratch/peer.err" &
peer_pid=$!
pids+=("$peer_pid")

sleep "$warmup"
for pid in "$app_pid" "$peer_pid"; do
  kill -0 "$pid" 2>/dev/null || { echo "a program ended during the warm-up:" >&2; cat "$scratch"/*.err >&2; exit 1; }
done
app_ticks=$(cpu_ticks "$app_pid") peer_ticks=$(cpu_ticks "$peer_pid")
thread_switches "$app_pid" >"$scratch/threads.before"
thread_switches "$peer_pid" >"$scratch/peer-threads.before"
app_rss_sum=0 peer_rss_sum=0 snapshot_writes=0
last_times=$(snapshot_times)
for _ in $(seq "$seconds"); do
  sleep 1
  times=$(snapshot_times)
  snapshot_writes=$((snapshot_writes + $(comm -13 <(sort <<<"$last_times") <(sort <<<"$times") | grep -c . || true)))
  last_times=$times
  app_rss_sum=$((app_rss_sum + $(rss_kib "$app_pid")))
  peer_rss_sum=$((peer_rss_sum + $(rss_kib "$peer_pid")))
done
app_ticks=$(( $(cpu_ticks "$app_pid") - app_ticks )) peer_ticks=$(( $(cpu_ticks "$peer_pid") - peer_ticks ))
thread_switches "$app_pid" >"$scratch/threads.after"
thread_switches "$peer_pid" >"$scratch/peer-threads.after"
app_wakes=$(switches_between "$scratch/threads.before" "$scratch/threads.after")
peer_wakes=$(switches_between "$scratch/peer-threads.before" "$scratch/peer-threads.after")

cpu() { awk -v t="$1" -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", t / hz }'; }
mib() { awk -v kib="$1" -v n="$seconds" 'BEGIN { printf "%.1f", kib / n / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

echo "idle for ${seconds} s after a ${warmup} s warm-up, side by side on Xvfb $(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2 }')"
printf '%-8s %10s %10s %10s\n' "" "CPU s" "wake-ups" "RSS MiB"
printf '%-8s %10s %10s %10s\n' Lumora "$(cpu "$app_ticks")" "$app_wakes" "$(mib "$app_rss_sum")"
printf '%-8s %10s %10s %10s\n' peer "$(cpu "$peer_ticks")" "$peer_wakes" "$(mib "$peer_rss_sum")"
echo "ratios Lumora / peer: CPU $(ratio "$app_ticks" "$peer_ticks"), wake-ups $(ratio "$app_wakes" "$peer_wakes")" \
  "(aim: 1.00), RSS $(ratio "$app_rss_sum" "$peer_rss_sum") (aim: 1.5 or less)"
echo "Lumora's wake-ups per thread over the ${seconds} s (thread id, name, switches):"
join <(sort "$scratch/threads.before") <(sort "$scratch/threads.after") 2>/dev/null |
  awk '$2 == $4 { print $1, $2, $5 - $3 }' | sort -k3,3nr | awk '$3 > 0 { printf "  %s %s %d\n", $1, $2, $3 }'
join -v 2 <(sort "$scratch/threads.before") <(sort "$scratch/threads.after") 2>/dev/null |
  awk '{ printf "  %s %s %d (started while measured)\n", $1, $2, $3 }'
echo "desktop snapshots written while measured: ${snapshot_writes} (one every 10 s: $((seconds / 10)))"
