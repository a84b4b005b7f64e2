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
# The same play in a real window (Xvfb, Mesa's software OpenGL, no sound device): its screenshots,
# a pair each step and each game year, are kept in build/release/long_play_window/.
if command -v xvfb-run >/dev/null; then
  cmake --build . -j "$(nproc)" --target test_play_window
  STEADING_TEST_DATA="$PWD/../../tests/data" STEADING_DATA_DIR="$PWD/../../data" STEADING_PLAY_YEARS="$years" \
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" tests/test_play_window
fi
