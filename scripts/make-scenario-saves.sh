#!/bin/sh
# Makes the saved games that scenarios start from (data/Game/Scenario/*.sav) with the game
# itself: a new game of the content, run for a while, saved. Run it again whenever the saved
# game's format changes. Usage: scripts/make-scenario-saves.sh [path/to/steading]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/test/steading}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export STEADING_DATA_DIR="$root/data" STEADING_SAVE_DIR="$work/save" STEADING_CONFIG_DIR="$work/config"

# Millbrook Landing: the river-trade start after half a year.
"$game" --headless --new 41 --start 2 --terrain 2 --climate 1 --months 6 --save "$root/data/Game/Scenario/Millbrook.sav"
# Ferrow Commons, where the tutorial leaves the player: its seed and land, a season on.
"$game" --headless --new 5 --start 2 --terrain 0 --climate 1 --months 3 --save "$root/data/Game/Scenario/Ferrow.sav"
