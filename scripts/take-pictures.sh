#!/usr/bin/env bash
# Takes the README's pictures of Lumora.app's windows (docs/*.png) with the app's own screenshot
# modes, on an Xvfb display and a bus of their own, in a scratch home where a first run has
# installed Lumora.saver. The app runs from the scratch system's Applications folder, as a user's
# copy would, so no picture shows a folder of this machine. Needs a built tree (scripts/build.sh).
# Run it by hand after a window's look changes.
#   scripts/take-pictures.sh [build folder]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
built="$build/bundles/Lumora.app"
[ -x "$built/Contents/MacOS/Lumora" ] || { echo "build lumora_app first ($built)" >&2; exit 1; }

if [ -z "${NORVA_PICTURES_IN_SESSION:-}" ]; then
  exec env NORVA_PICTURES_IN_SESSION=1 "$root/scripts/with-session.sh" "$0" "$build"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumora-pictures.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" NORVA_SYSTEM_ROOT="$scratch/system" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$NORVA_SYSTEM_ROOT" "$root/docs"
. "$root/scripts/desktop-stand-ins.sh"
prepare_desktop_stand_ins "$build"
mkdir -p "$NORVA_SYSTEM_ROOT/Applications"
cp -a "$built" "$NORVA_SYSTEM_ROOT/Applications/"
app="$NORVA_SYSTEM_ROOT/Applications/Lumora.app/Contents/MacOS/Lumora"

# A first run: the setup window installs the saver; the picture is taken while it shows.
"$app" >/dev/null 2>&1 &
first=$!
sleep 4
"$app" --setup-shot "$root/docs/setup-window.png"
kill -TERM "$first"; wait "$first" || true

"$app" --settings-shot general "$root/docs/settings-general.png" 2
"$app" --settings-shot com.norvaworks.savers.effect.pulse "$root/docs/settings-effect.png" 3
"$app" --settings-shot shuffle "$root/docs/settings-shuffle.png" 2
"$app" --menu-shot "$root/docs/menu-bar-menu.png"
"$app" --about-shot "$root/docs/about.png"
"$app" --help-shot "$root/docs/help.png" 1
echo "pictures written to $root/docs"
