#!/usr/bin/env bash
# Builds the tree and runs Lumora.saver under the screen-saver engine on the current X display.
# Without an X display it renders a second of frames headless into a temporary folder instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
engine="$root/build/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"
saver="$root/build/bundles/Lumora.saver"

if [ -n "${DISPLAY:-}" ]; then
  echo "Lumora runs full screen on display $DISPLAY: press a key, click or move the mouse to end it."
  exec env QT_QPA_PLATFORM=xcb "$engine" "$saver"
fi

frames=$(mktemp -d "${TMPDIR:-/tmp}/lumora-frames.XXXXXX")
echo "No X display (DISPLAY is not set): rendering 30 frames (one second) of Lumora headless instead."
QT_QPA_PLATFORM=offscreen "$engine" "$saver" --frames 30 --size 1280x720 --output "$frames"
echo "The frames are in $frames (<display id>-<frame>.png)."
