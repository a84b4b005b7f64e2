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
# The whole-program runs that take minutes (ten years of the default start, a year-3 save run on
# to year 6, years of river trade), on a release build of the game. The release build runs beside
# the sanitized tests, and its long runs beside the builds below: each leaves most cores idle.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=ON >/dev/null
cmake --build build/release -j "$jobs" --target steading test_game_session test_game_play >build/release-build.log 2>&1 &
release_build=$!
# Release-labelled tests are the long whole-game runs: they run in the Release build.
ctest --test-dir build/test --output-on-failure -j "$jobs" -LE release
build/test/rsccheck data
wait "$release_build" || { cat build/release-build.log; exit 1; }
ctest --test-dir build/release --output-on-failure -j "$jobs" -L release >build/release-runs.log 2>&1 &
release_runs=$!
# The pathfinding thread's tests again under ThreadSanitizer.
if [ -n "$(ls tests/game/world 2>/dev/null)" ]; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTEADING_TSAN=ON -DSTEADING_TESTS=ON >/dev/null
  cmake --build build/tsan -j "$jobs" --target test_world_threads
  TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/test_world_threads
fi
# Each loader fuzzed for a short while (scripts/fuzz.sh runs them longer).
STEADING_FUZZ_SEED="${STEADING_FUZZ_SEED:-1}" bash scripts/fuzz.sh "${STEADING_FUZZ_SECONDS:-20}"
wait "$release_runs" || { cat build/release-runs.log; exit 1; }
cat build/release-runs.log
echo "All tests passed."
