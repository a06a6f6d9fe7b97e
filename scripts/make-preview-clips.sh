#!/usr/bin/env bash
# Makes each sample effect's poster ("preview.jpg") and short looping clip ("preview.mp4", H.264,
# muted, 30 frames a second) from its own headless frames, and writes them beside its sources in
# effects/<Name>/, where the build copies them into the bundle's resources. The results are kept in
# the tree: run this by hand after an effect's look changes. Needs a built tree and ffmpeg (with
# libx264), which the build itself never needs.
#   scripts/make-preview-clips.sh [build folder]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
engine="$build/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"
frames=120        # four seconds
poster_frame=60   # the picture half-way through the clip
size=640x360

command -v ffmpeg >/dev/null || { echo "ffmpeg is needed to make the clips" >&2; exit 1; }
[ -x "$engine" ] || { echo "no engine at $engine: build ScreenSaverEngine and sample_effects first" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/preview-clips.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

for source in "$root"/effects/*/Info-extra.xml; do
  name=$(basename "$(dirname "$source")")
  bundle="$build/effects/$name.effect"
  [ -d "$bundle" ] || { echo "no bundle at $bundle: build sample_effects first" >&2; exit 1; }
  out="$scratch/$name"
  # A home and system root of its own, so no settings of the user's change the look.
  mkdir -p "$out/home" "$out/system"
  chmod 700 "$out"
  HOME="$out/home" NORVA_SYSTEM_ROOT="$out/system" XDG_RUNTIME_DIR="$out" QT_QPA_PLATFORM=offscreen \
    "$engine" "$bundle" --frames "$frames" --size "$size" --output "$out/frames" >/dev/null
  ffmpeg -loglevel error -y -framerate 30 -start_number 1 -i "$out/frames/1-%d.png" -an \
    -c:v libx264 -profile:v main -pix_fmt yuv420p -crf 22 -preset slow -movflags +faststart \
    "$root/effects/$name/preview.mp4"
  ffmpeg -loglevel error -y -i "$out/frames/1-$poster_frame.png" -q:v 3 "$root/effects/$name/preview.jpg"
  echo "$name: $(stat -c %s "$root/effects/$name/preview.mp4") bytes of clip, $(stat -c %s "$root/effects/$name/preview.jpg") bytes of poster"
done
