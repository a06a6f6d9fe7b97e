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
# engine's place under "/System/Library/CoreServices") live under one folder of your own,
# $NORVA_SYSTEM_ROOT, by default ~/.local/share/lumora/system; a home without a wallpaper store
# gets a new user's one (scripts/desktop-stand-ins.sh).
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
export NORVA_SYSTEM_ROOT="${NORVA_SYSTEM_ROOT:-${XDG_DATA_HOME:-$HOME/.local/share}/lumora/system}"
. "$root/scripts/desktop-stand-ins.sh"
prepare_desktop_stand_ins "$root/build"

daemon_pid=
keep_daemon=1
stop_daemon() {
  keep_daemon=0
  if [ -n "$daemon_pid" ]; then kill -TERM "$daemon_pid" 2>/dev/null || true; wait "$daemon_pid" 2>/dev/null || true; fi
}
# The daemon runs the saver chosen in the wallpaper store; a restart of it (it plays the Dock,
# whose restart ends it) starts it again. One that ends at once (another daemon holds this display)
# is not started again.
run_daemon() {
  while [ "$keep_daemon" = 1 ]; do
    started=$SECONDS
    "$engine" --daemon &
    daemon_pid=$!
    wait "$daemon_pid" || true
    daemon_pid=
    if [ $((SECONDS - started)) -lt 2 ]; then break; fi
  done
}

if [ "$mode" = saver ]; then
  trap 'stop_daemon; exit 0' INT TERM
  trap stop_daemon EXIT
  echo "Lumora runs full screen on display $DISPLAY: press a key, click or move the mouse to end it."
  "$engine" "$saver" || echo "The engine ended with status $?."
  echo "The screen-saver daemon now starts the chosen saver on idle and on hot corners; Ctrl-C ends it."
  run_daemon
  exit 0
fi

# The daemon loop in a subshell of its own, which ends its daemon when it is asked to end.
( trap 'stop_daemon; exit 0' TERM; run_daemon ) &
daemon_loop=$!
end_daemon() { kill -TERM "$daemon_loop" 2>/dev/null || true; wait "$daemon_loop" 2>/dev/null || true; }
trap end_daemon EXIT
trap 'exit 0' INT TERM
echo "Lumora runs in the menu bar (tray) of display $DISPLAY; the screen-saver daemon starts the chosen"
echo "saver on idle and on hot corners. Quit Lumora from its menu, or press Ctrl-C here."
status=0
"$lumora" || status=$?
exit "$status"
