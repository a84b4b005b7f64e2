#!/usr/bin/env bash
# The year-ten benchmarks: builds the game and bench_yearten in release mode, makes the town (the
# default start, seed 3, ten years headless) when the game is newer than the saved one, and runs
# the benchmarks on it. With --save-only it stops after the save; other arguments go to the
# benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
work=$build/yearten
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-3}" --target steading bench_yearten
if [ ! -f "$work/town.sav" ] || [ "$build/steading" -nt "$work/town.sav" ]; then
  rm -rf "$work" && mkdir -p "$work/save" "$work/config"
  STEADING_DATA_DIR="$PWD/data" STEADING_SAVE_DIR="$PWD/$work/save" STEADING_CONFIG_DIR="$PWD/$work/config" \
    "$build/steading" --headless --new 3 --years 10 --verbose --save "$PWD/$work/town.sav.new" | tee "$work/run.log"
  mv "$work/town.sav.new" "$work/town.sav"
fi
if [ "${1:-}" = "--save-only" ]; then exit 0; fi
STEADING_BENCH_TOWN="$PWD/$work/town.sav" "$build/bench/bench_yearten" "$@"
