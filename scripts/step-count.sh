#!/usr/bin/env bash
# What a stretch of game steps costs in instructions and in simulated first-level cache misses
# (callgrind): figures that hold still where wall times do not, to weigh a change to the step.
# Builds the game in release mode (build/bench), saves a starting town once (a new game of seed 3
# after one month, or FILE), then steps it for the months asked and prints the steps' totals and
# the functions that cost most. Only the main thread's steps count: a route the step searches
# itself does, one a worker searches does not. A month of the default start takes about a minute.
#   bash scripts/step-count.sh [--save FILE] [--months N] [game arguments for the starting town...]
set -euo pipefail
save="" months=1
while [ $# -gt 0 ]; do
  case "$1" in
    --save) save="$(realpath "$2")"; shift 2 ;;
    --months) months="$2"; shift 2 ;;
    *) break ;;
  esac
done
cd "$(dirname "$0")/.."
build=build/bench
work=$build/stepcount
bash scripts/setup.sh --profile
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-3}" --target steading
mkdir -p "$work/save" "$work/config"
run() {
  STEADING_DATA_DIR="$PWD/data" STEADING_SAVE_DIR="$PWD/$work/save" STEADING_CONFIG_DIR="$PWD/$work/config" "$@"
}
if [ -z "$save" ]; then
  save="$PWD/$work/start.sav"
  # A town made by another build, or with other arguments, is made again.
  stamp="$*"
  if [ ! -f "$save" ] || [ "$build/steading" -nt "$save" ] || [ "$(cat "$work/start.args" 2>/dev/null)" != "$stamp" ]; then
    rm -f "$work/save/achievements.txt"
    run "$build/steading" --headless --new 3 --months 1 "$@" --save "$save.new" >/dev/null
    mv "$save.new" "$save"
    printf '%s' "$stamp" >"$work/start.args"
  fi
fi
out="$work/callgrind.out"
rm -f "$work/save/achievements.txt"
run valgrind --tool=callgrind --cache-sim=yes --toggle-collect='GameLoop::Step*' --callgrind-out-file="$out" \
  "$build/steading" --headless --load "$save" --months "$months" >"$work/run.log" 2>&1 || { grep -v "^==\|^--" "$work/run.log" | tail -n 20; exit 1; }
echo "Steps of $months month(s) from $save (Ir: instructions, D1mr: first-level read misses):"
callgrind_annotate --show=Ir,D1mr --inclusive=yes "$out" | grep -E "PROGRAM TOTALS|GameLoop::Step\(|EntityManager::Update\(" | cut -c1-160 || true
echo
callgrind_annotate --show=Ir,D1mr "$out" | awk '/^Ir /{f=1} f && n++ < 25' | cut -c1-160
