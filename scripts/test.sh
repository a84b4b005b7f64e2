#!/usr/bin/env bash
# Sets up the machine, checks the layers' includes, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build/ci), runs them, checks every resource under data/, runs the
# long game runs in Release (the town's invariants checked there too), runs the pathfinding
# thread's tests under ThreadSanitizer and fuzzes each loader for 20 s (STEADING_FUZZ_SECONDS).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --fuzz
# Includes go only down the layers (the build refuses most wrong ones; this catches the rest).
bash scripts/check_layers.sh
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
# Every build compiles its modules in unity batches: CI builds from nothing, where that is several
# times faster than file by file.
unity=-DSTEADING_UNITY=ON
# The whole-program runs that take minutes (ten years of the default start, a year-3 save run on
# to year 6, years of river trade, two years of a scripted player's town on each start, a month
# of it in a window), on a release build of the game that checks the town's invariants as debug builds do.
# It is built first so that the long runs go on beside the sanitized build and tests, which
# leave cores idle at their ends.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=ON -DSTEADING_CHECKS=ON $unity >/dev/null
cmake --build build/release -j "$jobs" --target steading test_game_session test_game_play test_play_window test_game_tutorial \
  >build/release-build.log 2>&1 \
  || { cat build/release-build.log; exit 1; }
# Release-labelled tests are the long whole-game runs: they run in the Release build.
ctest --test-dir build/release --output-on-failure -j "$jobs" -L release >build/release-runs.log 2>&1 &
release_runs=$!
# The sanitized build makes the tests and, when clang has libFuzzer, the fuzz targets as well: the
# game compiles once for both. Its fuzzer steers by edge counters alone: the comparison tracing
# scripts/fuzz.sh builds for its long runs would double the time of every test here, for 20 s of
# fuzzing. Debug information is line tables only, all a sanitizer's report prints. The tests' own
# files compile unoptimised: a third less compile, and the game they call runs as fast.
ci=(-DCMAKE_BUILD_TYPE=Debug -DSTEADING_SANITIZE=ON -DSTEADING_TESTS=ON $unity -DCMAKE_CXX_FLAGS_DEBUG=-g1
    -DSTEADING_TEST_FLAGS=-O0)
compilers=()
probe=$(mktemp -d)
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if clang++ -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  ci=(-DCMAKE_BUILD_TYPE=Debug -DSTEADING_SANITIZE=ON -DSTEADING_TESTS=ON $unity -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
      -DSTEADING_TEST_FLAGS=-O0 -DSTEADING_FUZZ=ON "-DSTEADING_FUZZ_COVERAGE=-fsanitize-coverage=inline-8bit-counters,pc-table")
  compilers=(CC=clang CXX=clang++)
  # lld links the fifty sanitized programs faster than the system linker.
  if clang++ -fuse-ld=lld -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
    ci+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
  fi
fi
rm -rf "$probe"
env "${compilers[@]}" cmake -S . -B build/ci -G Ninja "${ci[@]}" >/dev/null
cmake --build build/ci -j "$jobs"
# The pathfinding thread's tests again under ThreadSanitizer, built and run beside the sanitized
# tests: those end in a few long runs that leave most cores idle.
tsan_run=
if [ -n "$(ls tests/game/world 2>/dev/null)" ]; then
  ( cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTEADING_TSAN=ON -DSTEADING_TESTS=ON $unity \
      -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null &&
    cmake --build build/tsan -j "$jobs" --target test_world_threads &&
    TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/test_world_threads ) >build/tsan-run.log 2>&1 &
  tsan_run=$!
fi
# Without timings from an earlier run, the tests' COST starts the long ones first. Label long:
# whole-game runs that a release run above covers (the two years in the ten).
ctest --test-dir build/ci --output-on-failure -j "$jobs" -LE 'release|long'
build/ci/rsccheck data
if [ -n "$tsan_run" ]; then
  wait "$tsan_run" || { cat build/tsan-run.log; exit 1; }
  tail -n 3 build/tsan-run.log
fi
# Each loader fuzzed for a short while (scripts/fuzz.sh runs them longer), with the targets the
# sanitized build made.
if [ ${#compilers[@]} -gt 0 ]; then
  STEADING_FUZZ_BUILD=build/ci STEADING_FUZZ_SEED="${STEADING_FUZZ_SEED:-1}" \
    bash scripts/fuzz.sh "${STEADING_FUZZ_SECONDS:-20}"
else
  echo "Fuzzing skipped: this clang has no libFuzzer."
fi
wait "$release_runs" || { cat build/release-runs.log; exit 1; }
cat build/release-runs.log
echo "All tests passed."
