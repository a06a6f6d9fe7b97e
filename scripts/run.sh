#!/usr/bin/env bash
# Builds the tree and starts Lumora.app on the current X display as a user would: on the first run
# its setup window installs Lumora.saver and makes it the screen saver; later runs open the
# settings window. The screen-saver engine's daemon runs alongside, so the chosen saver really
# starts when the display has been idle for the idle time, or the pointer enters a hot corner set
# to "Start screen saver". Quitting Lumora (its menu-bar item's "Quit Lumora", or Ctrl-C here)
# ends the daemon too.
#
#   scripts/run.sh                 Lumora.app in your own home folder
#   scripts/run.sh --scratch-home  Lumora.app in a new empty home folder: a first run, every time
#   scripts/run.sh --saver-only    Lumora.saver once full screen under the engine, then the daemon
#                                  (without an X display: a second of frames rendered headless)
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
for argument in "$@"; do
  case "$argument" in
    --saver-only) mode=saver ;;
    --scratch-home) scratch_home=1 ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $argument (see --help)" >&2; exit 2 ;;
  esac
done

"$root/scripts/build.sh"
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

export QT_QPA_PLATFORM=xcb
if [ "$scratch_home" = 1 ]; then
  HOME=$(mktemp -d "${TMPDIR:-/tmp}/lumora-home.XXXXXX")
  export HOME
  echo "A new home folder for this run: $HOME"
fi
. "$root/scripts/desktop-stand-ins.sh"
prepare_desktop_stand_ins "$root/build"

# The daemon runs in the background from here to the script's end; a restart of it (it plays the
# Dock) leaves it running. One that ends at once (another daemon holds this display) is fine: that
# one serves.
daemon_pid=
end_daemon() {
  if [ -z "$daemon_pid" ]; then return; fi
  kill -TERM "$daemon_pid" 2>/dev/null || true
  wait "$daemon_pid" 2>/dev/null || true
  daemon_pid=
}
start_daemon() {
  "$engine" --daemon &
  daemon_pid=$!
}
trap end_daemon EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a program in the background and waits for its end, handing INT and TERM sent to this script
# on to it (bash runs a trap only once the foreground program ended, so the program is never in the
# foreground); gives its exit status.
run_forwarding_signals() {
  local pid status
  "$@" &
  pid=$!
  trap 'kill -INT "$pid" 2>/dev/null || true' INT
  trap 'kill -TERM "$pid" 2>/dev/null || true' TERM
  status=0
  wait "$pid" || status=$?
  while kill -0 "$pid" 2>/dev/null; do  # the wait was cut short by a signal handed on
    status=0
    wait "$pid" || status=$?
  done
  trap 'exit 130' INT
  trap 'exit 143' TERM
  return "$status"
}

if [ "$mode" = saver ]; then
  echo "Lumora runs full screen on display $DISPLAY: press a key, click or move the mouse to end it."
  run_forwarding_signals "$engine" "$saver" || echo "The engine ended with status $?."
  echo "The screen-saver daemon now starts the chosen saver on idle and on hot corners; Ctrl-C ends it."
  run_forwarding_signals "$engine" --daemon || true
  exit 0
fi

start_daemon
echo "Lumora runs in the menu bar (tray) of display $DISPLAY; the screen-saver daemon starts the chosen"
echo "saver on idle and on hot corners. Quit Lumora from its menu, or press Ctrl-C here."
status=0
run_forwarding_signals "$lumora" || status=$?
exit "$status"
