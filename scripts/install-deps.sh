#!/usr/bin/env bash
# Installs whatever the build, the programs and the tests need and this machine lacks (Debian 12).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache mold
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libgl-dev libvulkan-dev
  libplist-dev nlohmann-json3-dev libturbojpeg0-dev libglib2.0-dev
  qt6-image-formats-plugins libheif-dev libpoppler-qt6-dev
  libx11-dev libxext-dev libxss-dev libxi-dev libxrandr-dev libxtst-dev libdbus-1-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-xserver-utils dbus dbus-bin xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
