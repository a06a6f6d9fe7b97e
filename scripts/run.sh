#!/usr/bin/env bash
# Builds the tree and runs Lumora.saver under the screen-saver engine on the current X display,
# with the engine's daemon alongside: it starts Lumora.saver again on idle and on hot corners until
# this script is ended (Ctrl-C). A restart of the daemon (it plays the Dock, whose restart ends it)
# starts it again. Without an X display it renders a second of frames headless into a temporary
# folder instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
engine="$root/build/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"
saver="$root/build/bundles/Lumora.saver"

if [ -n "${DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=xcb
  daemon_pid=
  keep_daemon=1
  stop_daemon() {
    keep_daemon=0
    if [ -n "$daemon_pid" ]; then kill -TERM "$daemon_pid" 2>/dev/null || true; wait "$daemon_pid" 2>/dev/null || true; fi
  }
  trap 'stop_daemon; exit 0' INT TERM
  trap stop_daemon EXIT

  echo "Lumora runs full screen on display $DISPLAY: press a key, click or move the mouse to end it."
  "$engine" "$saver" || echo "The engine ended with status $?."
  echo "The screen-saver daemon now starts Lumora on idle and on hot corners; Ctrl-C ends it."
  while [ "$keep_daemon" = 1 ]; do
    started=$SECONDS
    "$engine" "$saver" --daemon &
    daemon_pid=$!
    wait "$daemon_pid" || true
    daemon_pid=
    # One that ends at once (another daemon holds this display) is not started again.
    if [ $((SECONDS - started)) -lt 2 ]; then break; fi
  done
  exit 0
fi

frames=$(mktemp -d "${TMPDIR:-/tmp}/lumora-frames.XXXXXX")
echo "No X display (DISPLAY is not set): rendering 30 frames (one second) of Lumora headless instead."
QT_QPA_PLATFORM=offscreen "$engine" "$saver" --frames 30 --size 1280x720 --output "$frames"
echo "The frames are in $frames (<display id>-<frame>.png)."
