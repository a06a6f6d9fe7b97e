#!/usr/bin/env bash
# Runs a command with a fresh Xvfb display, a fresh runtime folder and a private D-Bus session bus.
# The screen is 1280x800 unless NORVA_SCREEN_SIZE gives another ("1920x1080").
set -euo pipefail
runtime=$(mktemp -d /tmp/norva-run.XXXXXX)
chmod 700 "$runtime"
display_number=$(( 90 + RANDOM % 400 ))
while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 "${NORVA_SCREEN_SIZE:-1280x800}x24" -noreset -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.05; done
export DISPLAY=":$display_number" XDG_RUNTIME_DIR="$runtime"
xset s off >/dev/null 2>&1 || true
dbus-run-session -- "$@"
