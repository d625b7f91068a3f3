#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only those that are missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libwxgtk3.2-dev
  libboost-dev libboost-date-time-dev libboost-filesystem-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev xvfb xauth xdotool xclip x11-utils xdg-utils imagemagick
  groff locales xxd python3
  clang libclang-rt-dev clang-format valgrind
  xsettingsd openbox xfwm4 wmctrl dbus-x11
  gnome-themes-extra-data
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
