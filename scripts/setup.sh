#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing for those already installed.
# With --fuzz, also clang and its runtime (libFuzzer) for scripts/fuzz.sh; with --profile, valgrind
# for scripts/step-count.sh; with --gallery, xdotool, xwd and ImageMagick for scripts/gallery.sh.
set -euo pipefail
packages=(cmake g++ ninja-build pkg-config zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev ccache
          libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri
          libzstd-dev)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang)
  # The runtime package carries clang's major version (Debian 12: clang 14).
  version=$(apt-cache policy clang 2>/dev/null | sed -n 's/^ *Candidate: *[0-9]*:\{0,1\}\([0-9]*\)\..*/\1/p')
  [ -z "$version" ] && version=14
  packages+=("libclang-rt-$version-dev")
fi
if [ "${1:-}" = "--profile" ]; then
  packages+=(valgrind)
fi
if [ "${1:-}" = "--gallery" ]; then
  packages+=(xdotool x11-apps imagemagick python3)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
