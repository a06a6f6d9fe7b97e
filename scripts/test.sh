#!/usr/bin/env bash
# Builds everything and runs every test under a private session bus and an Xvfb display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "$root/scripts/with-session.sh" ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" "$@"
