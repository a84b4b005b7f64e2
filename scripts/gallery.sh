#!/usr/bin/env bash
# Plays the release game under a virtual display by real input (xdotool moving the pointer and
# pressing keys; the game's layout dump says where its elements lie) and writes a picture of
# every screen to build/gallery/, with build/gallery/index.html listing them with captions. Each
# size gets a display of Xvfb's own choosing, so a busy machine's other displays are left alone.
# The game is built without the trained profile (the pictures do not need its speed).
#
#   scripts/gallery.sh                      all sizes: 1280x720 at scale 100 and 150, 1920x1080, 2560x1440
#   GALLERY_SIZES=1280x720@150 scripts/gallery.sh    only those sizes (comma separated)
#   GALLERY_GAME=build/steading scripts/gallery.sh   another build of the game
#   GALLERY_SERIAL=1                         one size after another (sizes run at once otherwise)
#   GALLERY_QUICK=1                          only the menu and a new town
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --gallery
game="${GALLERY_GAME:-}"
if [ -z "$game" ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=OFF -DSTEADING_UNITY=ON -DSTEADING_PGO= \
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON >/dev/null
  cmake --build build/release -j "$(nproc)" --target steading
  game=build/release/steading
fi
out="$PWD/build/gallery"
rm -rf "$out"
mkdir -p "$out"
case "$game" in /*) ;; *) game="$PWD/$game" ;; esac
args=(--game "$game" --out "$out")
[ -n "${GALLERY_SIZES:-}" ] && args+=(--sizes "$GALLERY_SIZES")
[ -n "${GALLERY_QUICK:-}" ] && args+=(--quick)
[ -z "${GALLERY_SERIAL:-}" ] && args+=(--parallel)
export STEADING_DATA_DIR="$PWD/data"
exec python3 scripts/gallery.py "${args[@]}"
