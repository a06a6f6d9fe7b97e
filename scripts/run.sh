#!/usr/bin/env bash
# Builds the tree and runs Lumora on the current X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
echo "Lumora.saver and its screen-saver engine are not built yet: nothing to run."
