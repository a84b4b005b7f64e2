#!/usr/bin/env bash
# Runs the default start for ten seeds in release and prints a table: population, births and
# deaths in each year, and the wall time of each run. Usage: scripts/tune.sh [years] [first seed]
set -euo pipefail
cd "$(dirname "$0")/.."
years=${1:-10}
first=${2:-1}
build=build/rel
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target steading >/dev/null
export STEADING_DATA_DIR=$PWD/data
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export STEADING_SAVE_DIR=$scratch/save STEADING_CONFIG_DIR=$scratch/config
printf "%-5s" "seed"
for ((y = 1; y <= years; y++)); do printf " | %-10s" "y$y p+b-d"; done
printf " | %s\n" "seconds"
for ((seed = first; seed < first + 10; seed++)); do
  start=$(date +%s%N)
  out=$("$build/steading" --headless --new "$seed" --years "$years" --verbose 2>/dev/null || true)
  end=$(date +%s%N)
  printf "%-5s" "$seed"
  while read -r pop births deaths; do
    printf " | %-10s" "$pop+$births-$deaths"
  done < <(sed -n 's/^year [0-9]*: population \([0-9]*\), births \([0-9]*\), deaths \([0-9]*\),.*/\1 \2 \3/p' <<<"$out")
  printf " | %d.%03d\n" $(((end - start) / 1000000000)) $((((end - start) / 1000000) % 1000))
done
