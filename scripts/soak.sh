#!/usr/bin/env bash
# The long play for its whole length: a person's town from the main menu through ten game years,
# in a release build (minutes). Prints the year table; fails when the town does not hold up.
set -euo pipefail
cd "$(dirname "$0")/.."
years="${STEADING_PLAY_YEARS:-10}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=ON >/dev/null
cmake --build build/release -j "$(nproc)" --target test_game_play
cd build/release
STEADING_TEST_DATA="$PWD/../../tests/data" STEADING_DATA_DIR="$PWD/../../data" STEADING_PLAY_YEARS="$years" \
  tests/test_game_play --gtest_filter='LongPlay.*'
