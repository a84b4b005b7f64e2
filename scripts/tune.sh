#!/usr/bin/env bash
# Runs the default start for ten seeds in release and prints a table: population, births and
# deaths in each year, and the wall time of each run, then a second table of population, food and
# fuel at each year's end. Usage: scripts/tune.sh [years] [first seed] [jobs]; with more than one
# job the seeds run side by side and each run's time grows with them. STEADING_TUNE_BUILD names
# another release build folder (default build/rel).
set -euo pipefail
cd "$(dirname "$0")/.."
years=${1:-10}
first=${2:-1}
jobs=${3:-1}
build=${STEADING_TUNE_BUILD:-build/rel}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
# A folder configured before keeps its settings (a release tree with tests serves as well).
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target steading >/dev/null
export STEADING_DATA_DIR=$PWD/data
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One seed: its verbose lines, then its wall time in milliseconds, into the scratch folder.
run() {
  local seed=$1 start end
  mkdir -p "$scratch/$seed"
  start=$(date +%s%N)
  STEADING_SAVE_DIR=$scratch/$seed/save STEADING_CONFIG_DIR=$scratch/$seed/config \
    "$build/steading" --headless --new "$seed" --years "$years" --verbose >"$scratch/$seed/out" 2>/dev/null || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000)) >"$scratch/$seed/ms"
}

seeds=$(seq "$first" $((first + 9)))
running=0
for seed in $seeds; do
  run "$seed" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

printf "%-5s" "seed"
for ((y = 1; y <= years; y++)); do printf " | %-10s" "y$y p+b-d"; done
printf " | %s\n" "seconds"
for seed in $seeds; do
  printf "%-5s" "$seed"
  while read -r pop births deaths; do
    printf " | %-10s" "$pop+$births-$deaths"
  done < <(sed -n 's/^year [0-9]*: population \([0-9]*\), births \([0-9]*\), deaths \([0-9]*\),.*/\1 \2 \3/p' "$scratch/$seed/out")
  ms=$(cat "$scratch/$seed/ms")
  printf " | %d.%03d\n" $((ms / 1000)) $((ms % 1000))
done

echo
printf "%-5s" "seed"
for ((y = 1; y <= years; y++)); do printf " | %-14s" "y$y pop/food/fuel"; done
printf "\n"
for seed in $seeds; do
  printf "%-5s" "$seed"
  while read -r pop food fuel; do
    printf " | %-14s" "$pop/$food/$fuel"
  done < <(sed -n 's/^year [0-9]*: population \([0-9]*\),.* food \([0-9-]*\), fuel \([0-9-]*\).*/\1 \2 \3/p' "$scratch/$seed/out")
  printf "\n"
done
