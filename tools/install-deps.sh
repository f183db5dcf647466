#!/bin/bash
# Installs the Debian packages that building, playing and testing Burrowbound
# need, and only those not installed yet. Uses sudo when not run as root.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    freeglut3-dev libglu1-mesa-dev libglew-dev libxml2-dev
    libopenal-dev libalut-dev
    libcairo2-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    libx11-dev xvfb xauth x11-utils xdotool
    clang libclang-rt-14-dev clang-format
    desktop-file-utils appstream dpkg-dev file groff-base python3-debian
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
