#!/usr/bin/env bash
# Plays the release game under a virtual display by real input (xdotool moving the pointer and
# pressing keys; the game's layout dump says where its elements lie) and writes a picture of
# every screen to build/gallery/, with build/gallery/index.html listing them with captions. Each
# size gets a display of Xvfb's own choosing, so a busy machine's other displays are left alone.
# The game is built without the trained profile (the pictures do not need its speed).
# Every step waits (up to GALLERY_TIMEOUT seconds, 120 by default) for the state it needs as the
# game's layout dump tells it (the window in front, the tool in hand, the page, the camera, the
# tooltip up), and checks the dump again once the picture is taken: a picture whose screen does not
# show its caption, or a screen never reached, is a failure, listed at the end and in the index.
# Exits 0 only when every picture is right; 1 otherwise.
#
#   scripts/gallery.sh                      all sizes: 1280x720 at scale 100 and 150, 1920x1080, 2560x1440
#   GALLERY_SIZES=1280x720@150 scripts/gallery.sh    only those sizes (comma separated)
#   GALLERY_GAME=build/steading scripts/gallery.sh   another build of the game
#   GALLERY_SERIAL=1                         one size after another (sizes run at once otherwise)
#   GALLERY_QUICK=1                          only the menu and a new town
#   GALLERY_TIMEOUT=240                      longer waits, for a very busy machine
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
[ -n "${GALLERY_TIMEOUT:-}" ] && args+=(--timeout "$GALLERY_TIMEOUT")
[ -z "${GALLERY_SERIAL:-}" ] && args+=(--parallel)
export STEADING_DATA_DIR="$PWD/data"
exec python3 scripts/gallery.py "${args[@]}"
