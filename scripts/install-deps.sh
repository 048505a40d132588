#!/usr/bin/env bash
# Installs what the build, the tests and the front ends need from Debian's
# packages, and only what is missing.
set -euo pipefail

packages=(cmake g++ make pkg-config googletest libgtest-dev libbenchmark-dev zlib1g-dev
          console-setup-linux libsdl2-dev xvfb xdotool x11-xkb-utils clang)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
here=$(dirname "$0")
if [ ${#missing[@]} -eq 0 ]; then
  exec "$here/install-web-deps.sh"
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
# The web page's toolchain and browser.
exec "$here/install-web-deps.sh"
