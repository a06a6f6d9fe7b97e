#!/usr/bin/env bash
# Builds the tree and starts Lumora.app on the current X display as a user would: on the first run
# its setup window installs Lumora.saver and makes it the screen saver; later runs open the
# settings window. The screen-saver engine's daemon runs alongside, so the chosen saver really
# starts when the display has been idle for the idle time, or the pointer enters a hot corner set
# to "Start screen saver". Quitting Lumora (its menu-bar item's "Quit Lumora", or Ctrl-C here)
# ends the daemon too (after setup's "Move to Applications", quitting the moved copy does). A
# Lumora already running in the home folder (the login item's) takes over the start of the one
# started here: the script says so and ends.
#
#   scripts/run.sh                 Lumora.app in your own home folder
#   scripts/run.sh --scratch-home  Lumora.app in a new empty home folder, with a runtime folder of
#                                  its own: a first run, every time, also while another Lumora runs
#   scripts/run.sh --saver-only    Lumora.saver once full screen under the engine, then the daemon
#                                  (without an X display: a second of frames rendered headless)
#   scripts/run.sh --no-build      (with any of the above) what build/ holds, without building first
#
# One daemon serves a display: when one already runs for it (from the desktop session or another
# run, of any home folder), this run says so and starts none. A daemon that cannot start says why
# and the run says that none runs: Lumora.app starts all the same, and --saver-only ends with the
# daemon's exit status. Ctrl-C ends the script with status 130, SIGTERM with 143.
#
# The folders a Mac keeps outside the home folder (the shared "/Users/Shared/NorvaSavers", the
# engine's place under "/System/Library/CoreServices") live under one folder of your own: the
# programs' default, ~/.local/share/lumora/system, or $NORVA_SYSTEM_ROOT when you set it. A home
# without a wallpaper store gets a new user's one, and the daemon an autostart entry for your next
# desktop session (scripts/desktop-stand-ins.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

mode=app
scratch_home=0
build=1
for argument in "$@"; do
  case "$argument" in
    --saver-only) mode=saver ;;
    --scratch-home) scratch_home=1 ;;
    --no-build) build=0 ;;
    -h|--help) sed -n '2,/^set /{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $argument (see --help)" >&2; exit 2 ;;
  esac
done

# Interrupted, the script ends with the status a shell gives a command ended by the signal.
trap 'exit 130' INT
trap 'exit 143' TERM

if [ "$build" = 1 ]; then "$root/scripts/build.sh"; fi
engine="$root/build/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"
saver="$root/build/bundles/Lumora.saver"
lumora="$root/build/bundles/Lumora.app/Contents/MacOS/Lumora"

if [ -z "${DISPLAY:-}" ]; then
  if [ "$mode" = app ]; then
    echo "Lumora.app needs an X display (DISPLAY is not set). scripts/run.sh --saver-only renders" >&2
    echo "Lumora.saver headless instead." >&2
    exit 1
  fi
  frames=$(mktemp -d "${TMPDIR:-/tmp}/lumora-frames.XXXXXX")
  echo "No X display (DISPLAY is not set): rendering 30 frames (one second) of Lumora headless instead."
  QT_QPA_PLATFORM=offscreen "$engine" "$saver" --frames 30 --size 1280x720 --output "$frames"
  echo "The frames are in $frames (<display id>-<frame>.png)."
  exit 0
fi

# A D-Bus address value: every byte but letters, digits and "-_/.\*" written as "%XX".
dbus_address_value() {
  local LC_ALL=C value=$1 escaped='' index character
  for ((index = 0; index < ${#value}; index++)); do
    character=${value:index:1}
    case "$character" in
      [-A-Za-z0-9_/.\\*]) escaped+=$character ;;
      *) escaped+=$(printf '%%%02X' "'$character") ;;
    esac
  done
  printf '%s' "$escaped"
}

# Whether a screen-saver daemon runs for this display: it holds the lock whose path the engine
# gives (engine/DaemonLock.h), in the user's runtime folder. Without one, no daemon runs (one
# started says why).
display_has_daemon() {
  local lock
  lock=$("$engine" --daemon-lock 2>/dev/null) || return 1
  lock_is_held "$lock"
}
# Whether a process holds the lock file $1.
lock_is_held() {
  local status=0
  if [ ! -e "$1" ]; then return 1; fi
  flock --nonblock --conflict-exit-code 75 "$1" true 2>/dev/null || status=$?
  [ "$status" = 75 ]
}

export QT_QPA_PLATFORM=xcb
# The display's daemon and the engine's runs keep the session's runtime folder; Lumora.app takes a
# new one with a new home folder, so it neither finds nor hands its start to a Lumora.app of
# another home that runs on the same display.
display_runtime=${XDG_RUNTIME_DIR:-}
lumora_runtime=$display_runtime
lumora_command=("$lumora")
if [ "$scratch_home" = 1 ]; then
  HOME=$(mktemp -d "${TMPDIR:-/tmp}/lumora-home.XXXXXX")
  export HOME
  lumora_runtime="$HOME/.runtime"
  mkdir -m 700 "$lumora_runtime"
  lumora_command=(env "XDG_RUNTIME_DIR=$lumora_runtime" "$lumora")
  # A program without a bus address looks for the session bus in its runtime folder.
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -n "$display_runtime" ] && [ -S "$display_runtime/bus" ]; then
    DBUS_SESSION_BUS_ADDRESS="unix:path=$(dbus_address_value "$display_runtime/bus")"
    export DBUS_SESSION_BUS_ADDRESS
  fi
  echo "A new home folder for this run: $HOME (its runtime folder: $HOME/.runtime)"
fi
. "$root/scripts/desktop-stand-ins.sh"
prepare_desktop_stand_ins "$root/build"

serving_daemon_note="The screen-saver daemon already running for display $DISPLAY serves this display (with the saver chosen in the home folder it started in); this run starts none."

# The daemon runs in the background from here to the script's end; a restart of it (it plays the
# Dock) leaves it running.
daemon_pid=
daemon_status=
end_daemon() {
  if [ -z "$daemon_pid" ]; then return; fi
  kill -TERM "$daemon_pid" 2>/dev/null || true
  wait "$daemon_pid" 2>/dev/null || true
  daemon_pid=
}
# Starts the daemon in the background and waits until it serves the display (it holds the
# display's lock) or has ended, having said why on its own error output: then daemon_status is its
# exit status (0: another daemon serves the display) and this fails.
start_daemon() {
  local lock
  lock=$("$engine" --daemon-lock 2>/dev/null) || lock=
  "$engine" --daemon &
  daemon_pid=$!
  until [ -n "$lock" ] && lock_is_held "$lock"; do
    if ! kill -0 "$daemon_pid" 2>/dev/null; then
      daemon_status=0
      wait "$daemon_pid" || daemon_status=$?
      daemon_pid=
      return 1
    fi
    sleep 0.1 &
    wait $! || true
  done
}
# The line that says no daemon of this run serves the display, after the daemon's own reason.
daemon_failed_note() {
  echo "No screen-saver daemon runs for display $DISPLAY: it could not start (exit status $daemon_status, its reason above), so the chosen saver starts neither on idle nor on hot corners."
}
trap end_daemon EXIT

# INT and TERM sent to this script are handed on to the process $1 until stop_handing_signals,
# which then ends the script with the signal's status (130 or 143), whatever the process's own.
handed_signal=
hand_signals_to() {
  handed_signal=
  trap "handed_signal=130; kill -INT $1 2>/dev/null || true" INT
  trap "handed_signal=143; kill -TERM $1 2>/dev/null || true" TERM
}
stop_handing_signals() {
  trap 'exit 130' INT
  trap 'exit 143' TERM
  if [ -n "$handed_signal" ]; then exit "$handed_signal"; fi
}

# Waits for the end of this script's background process $1, handing INT and TERM on to it (bash
# runs a trap only once the foreground program ended, so the program is never in the foreground);
# gives its exit status.
wait_forwarding_signals() {
  local status
  hand_signals_to "$1"
  status=0
  wait "$1" || status=$?
  while kill -0 "$1" 2>/dev/null; do  # the wait was cut short by a signal handed on
    status=0
    wait "$1" || status=$?
  done
  stop_handing_signals
  return "$status"
}

# Runs a program in the background and waits for its end as above; gives its exit status.
run_forwarding_signals() {
  "$@" &
  wait_forwarding_signals $!
}

# When process $1 started, in clock ticks since boot (/proc/<pid>/stat's 22nd field, after the
# parenthesised name); fails once it has ended.
process_start() {
  local stat fields
  { stat=$(<"/proc/$1/stat"); } 2>/dev/null || return 1
  read -ra fields <<<"${stat##*) }"
  printf '%s' "${fields[19]}"
}

# Now, as the start of a process forked for it: a clock tick comparable with process_start's.
ticks_now() { (process_start "$BASHPID"); }

# Whether process $1 runs in this run's session of Lumora: with the home folder and the runtime
# folder this run gives its Lumora (a copy that Lumora starts inherits both, and the runtime folder
# holds the socket through which one Lumora takes the starts of others). An unset variable counts
# as empty, as it does for Lumora.
in_this_session() {
  local entry home='' runtime=''
  while IFS= read -r -d '' entry; do
    case "$entry" in
      HOME=*) home=${entry#HOME=} ;;
      XDG_RUNTIME_DIR=*) runtime=${entry#XDG_RUNTIME_DIR=} ;;
    esac
  done 2>/dev/null <"/proc/$1/environ" || return 1
  [ "$home" = "$HOME" ] && [ "$runtime" = "$lumora_runtime" ]
}

# The pid of a process of this run's session that runs the executable $1 and started after the
# clock tick $3 ($2 "after") or by it ($2 "by"); fails when none does.
session_process() {
  local process start
  for process in /proc/[0-9]*; do
    [ "$process/exe" -ef "$1" ] 2>/dev/null || continue
    in_this_session "${process#/proc/}" || continue
    start=$(process_start "${process#/proc/}") || continue
    case "$2" in
      after) [ "$start" -gt "$3" ] ;;
      by) [ "$start" -le "$3" ] ;;
    esac || continue
    printf '%s' "${process#/proc/}"
    return 0
  done
  return 1
}

# Waits for the end of a process that is not this script's child, handing INT and TERM on to it.
follow_process() {
  hand_signals_to "$1"
  while kill -0 "$1" 2>/dev/null; do
    sleep 0.2 &
    wait $! || true
  done
  stop_handing_signals
}

if [ "$mode" = saver ]; then
  echo "Lumora runs full screen on display $DISPLAY: press a key, click or move the mouse to end it."
  run_forwarding_signals "$engine" "$saver" || echo "The engine ended with status $?."
  if display_has_daemon; then
    echo "$serving_daemon_note"
    exit 0
  fi
  if ! start_daemon; then
    if [ "$daemon_status" = 0 ]; then echo "$serving_daemon_note"; else daemon_failed_note; fi
    exit "$daemon_status"
  fi
  echo "The screen-saver daemon now starts the chosen saver on idle and on hot corners; Ctrl-C ends it."
  status=0
  wait_forwarding_signals "$daemon_pid" || status=$?
  daemon_pid=
  exit "$status"
fi

daemon_serves=1
if display_has_daemon; then
  echo "$serving_daemon_note"
elif ! start_daemon; then
  if [ "$daemon_status" = 0 ]; then echo "$serving_daemon_note"; else daemon_serves=0; daemon_failed_note; fi
fi
if [ "$daemon_serves" = 1 ]; then
  echo "Lumora runs in the menu bar (tray) of display $DISPLAY; the screen-saver daemon starts the chosen"
  echo "saver on idle and on hot corners. Quit Lumora from its menu, or press Ctrl-C here."
else
  echo "Lumora runs in the menu bar (tray) of display $DISPLAY. Quit Lumora from its menu, or press Ctrl-C here."
fi
# Ended with status 0, this run's Lumora may have carried on elsewhere: setup's "Move to
# Applications" starts the copy there after it, with its home and runtime folders; and a Lumora that
# already ran in those folders before it takes its start over, when it hands it on and ends.
applications_copy="$(lumora_system_root)/Applications/Lumora.app"
moved_lumora="$applications_copy/Contents/MacOS/Lumora"
status=0
lumora_started=$(ticks_now)
run_forwarding_signals "${lumora_command[@]}" || status=$?
if [ "$status" = 0 ]; then
  if moved=$(session_process "$moved_lumora" after "$lumora_started"); then
    hand_signals_to "$moved"  # before the lines that say so: a signal after them reaches the moved copy
    echo "Lumora moved itself into $(lumora_system_root)/Applications and runs from there; the daemon"
    echo "runs on until it quits."
    follow_process "$moved"
  else
    for app in "$applications_copy" "$root/build/bundles/Lumora.app"; do
      if running=$(session_process "$app/Contents/MacOS/Lumora" by "$lumora_started"); then
        echo "Lumora already runs from $app (pid $running) in this home folder and took this start over; this run ends."
        break
      fi
    done
  fi
fi
exit "$status"
