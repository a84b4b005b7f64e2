#!/bin/sh
# Makes the saved games that scenarios start from (data/Game/Scenario/*.sav) with the game
# itself: a new game of the content, run for a while in a window (a virtual one under xvfb-run
# when there is no display), saved. The window draws the map's picture the minimap shows, which a
# headless run cannot. Run it again whenever the saved game's format changes.
# Usage: scripts/make-scenario-saves.sh [path/to/steading]   (default: the release build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/steading}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export STEADING_DATA_DIR="$root/data" STEADING_SAVE_DIR="$work/save" STEADING_CONFIG_DIR="$work/config"
export SDL_AUDIODRIVER=dummy
run() {
  if [ -n "${DISPLAY:-}" ]; then "$game" "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$game" "$@"; fi
}

# Millbrook Landing: the river-trade start after half a year.
run --new 41 --start 2 --terrain 2 --climate 1 --months 6 --save "$root/data/Game/Scenario/Millbrook.sav"
# Ferrow Commons, where the tutorial leaves the player: its seed and land, a season on.
run --new 5 --start 2 --terrain 0 --climate 1 --months 3 --save "$root/data/Game/Scenario/Ferrow.sav"
