#!/usr/bin/env bash
# The session's screen-saver daemon through hot-corner edits, on an Xvfb and a session bus of its
# own with scratch home, system root and runtime folders: the daemon starts, daemon_corner_edits_driver
# makes 20 corner edits (each with the Dock restart the settings window makes), then the daemon must
# still be one process with the same pid; then its wake-ups (voluntary and involuntary context
# switches, summed over its threads) are counted over 60 s of waiting (aim: 0). A thread that wakes
# shows by name.
#   bench/daemon_corner_edits.sh [build folder (default: build)] [seconds (default: 60)] [edits (default: 20)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-60}
edits=${3:-20}
settle=3
engine="$build/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"
driver="$build/bench/daemon_corner_edits_driver"
for needed in "$engine" "$driver"; do
  [ -x "$needed" ] || { echo "build ScreenSaverEngine and daemon_corner_edits_driver first ($needed)" >&2; exit 1; }
done

if [ -z "${NORVA_CORNER_EDITS_IN_SESSION:-}" ]; then
  exec env NORVA_CORNER_EDITS_IN_SESSION=1 "$root/scripts/with-session.sh" "$0" "$build" "$seconds" "$edits"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/norva-corner-edits.XXXXXX")
mkdir -p "$scratch/home" "$scratch/system" "$scratch/runtime"
chmod 700 "$scratch/runtime"
daemon_pid=
cleanup() {
  if [ -n "$daemon_pid" ]; then kill -TERM "$daemon_pid" 2>/dev/null || true; wait "$daemon_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Runs the command in the scratch folders; it replaces the shell it runs in, so a background call's
# $! is the program itself.
in_scratch() {
  exec env HOME="$scratch/home" NORVA_SYSTEM_ROOT="$scratch/system" XDG_RUNTIME_DIR="$scratch/runtime" \
    XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" QT_QPA_PLATFORM=xcb "$@"
}

# "<thread id> <name> <voluntary + involuntary switches>" per thread.
thread_switches() {
  local task
  for task in /proc/"$1"/task/*; do
    printf '%s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" \
      "$(awk '/^(non)?voluntary_ctxt_switches:/ { total += $2 } END { print total + 0 }' "$task/status")"
  done 2>/dev/null
}
wake_ups() { thread_switches "$1" | awk '{ total += $3 } END { print total + 0 }'; }
registered_pid() { head -n 1 "$scratch/runtime/norva-agents/Dock.pid" 2>/dev/null || true; }
# The daemons this script started that still run (children of this shell running the engine, or
# the lean supervisor the engine hands its daemon to, keeping its pid).
daemons_running() {
  local pid count=0 running
  for pid in $(ps -o pid= --ppid $$); do
    running=$(readlink -f "/proc/$pid/exe" 2>/dev/null || true)
    case "$running" in "$(readlink -f "$engine")"|"$(readlink -f "$engine")Supervisor") count=$((count + 1)) ;; esac
  done
  echo "$count"
}

in_scratch "$engine" --daemon >"$scratch/daemon.out" 2>"$scratch/daemon.err" &
daemon_pid=$!
for _ in $(seq 100); do
  [ "$(registered_pid)" = "$daemon_pid" ] && break
  sleep 0.1
done
[ "$(registered_pid)" = "$daemon_pid" ] || { echo "the daemon did not register:" >&2; cat "$scratch/daemon.err" >&2; exit 1; }

(in_scratch "$driver" "$edits")
sleep "$settle"
kill -0 "$daemon_pid" 2>/dev/null || { echo "the daemon ended during the corner edits:" >&2; cat "$scratch/daemon.err" >&2; exit 1; }
[ "$(registered_pid)" = "$daemon_pid" ] || { echo "the Dock registration no longer names the daemon ($daemon_pid)" >&2; exit 1; }
processes=$(daemons_running)
restarts=$(grep -c "daemon restarted: reading the settings again" "$scratch/home/Library/Logs/NorvaSavers/unified.log" || true)

thread_switches "$daemon_pid" >"$scratch/threads.before"
before=$(wake_ups "$daemon_pid")
sleep "$seconds"
after=$(wake_ups "$daemon_pid")
thread_switches "$daemon_pid" >"$scratch/threads.after"
per_minute=$(awk -v n=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.1f", n * 60 / s }')

echo "the daemon re-read its settings on $restarts restarts, pid $daemon_pid throughout"
echo "daemon after $edits corner edits: $processes process$([ "$processes" = 1 ] || echo es), $per_minute wake-ups per minute (aim: 0)"
join <(sort "$scratch/threads.before") <(sort "$scratch/threads.after") 2>/dev/null |
  awk '$2 == $4 && $5 > $3 { printf "  thread %s %s: %d\n", $1, $2, $5 - $3 }'
