#!/usr/bin/env bash
# Sets up the machine, checks the layers' includes, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs them, checks every resource under data/, runs the long game runs
# in Release, runs the pathfinding thread's tests under ThreadSanitizer and fuzzes each loader for
# 20 s (STEADING_FUZZ_SECONDS).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Includes go only down the layers (the build refuses most wrong ones; this catches the rest).
bash scripts/check_layers.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTEADING_SANITIZE=ON -DSTEADING_TESTS=ON >/dev/null
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Release-labelled tests are the long whole-game runs: they run below, in a Release build.
ctest --test-dir build/test --output-on-failure -j "$jobs" -LE release
build/test/rsccheck data
# The whole-program runs that take minutes (ten years of the default start, a year-3 save run on
# to year 6, years of river trade), on a release build of the game.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=ON >/dev/null
cmake --build build/release -j "$jobs" --target steading test_game_session
ctest --test-dir build/release --output-on-failure -j "$jobs" -L release
# The pathfinding thread's tests again under ThreadSanitizer.
if [ -n "$(ls tests/game/world 2>/dev/null)" ]; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTEADING_TSAN=ON -DSTEADING_TESTS=ON >/dev/null
  cmake --build build/tsan -j "$jobs" --target test_game_world
  TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/test_game_world --gtest_filter='*Thread*'
fi
# Each loader fuzzed for a short while (scripts/fuzz.sh runs them longer).
STEADING_FUZZ_SEED="${STEADING_FUZZ_SEED:-1}" bash scripts/fuzz.sh "${STEADING_FUZZ_SECONDS:-20}"
echo "All tests passed."
