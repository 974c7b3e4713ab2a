#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need. Run as root
# (or through sudo); does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  qt6-base-dev
  qt6-base-dev-tools
  qt6-svg-dev
  libgl-dev
  fonts-dejavu-core
  desktop-file-utils
  appstream
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
