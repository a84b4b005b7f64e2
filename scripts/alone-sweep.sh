#!/usr/bin/env bash
# Starts towns and leaves them alone (no disasters), then says for each whether its people lived
# on: a line per town with its population at each year's end and its food and fuel in store, and
# FAIL for a town that ended a year with nobody. Usage:
#   scripts/alone-sweep.sh [-s STARTS] [-n SEEDS] [-y YEARS] [-j JOBS]
# STARTS and SEEDS are lists ("0 1 2", "20-25"); the defaults are the three starts, seeds 1 to 3,
# three years, four towns side by side. STEADING_SWEEP_BUILD names another release build folder
# (default build/rel). Exits 1 when a town died out.
set -euo pipefail
cd "$(dirname "$0")/.."
starts="0 1 2"
seeds="1-3"
years=3
jobs=4
while getopts "s:n:y:j:" o; do
  case $o in
    s) starts=$OPTARG ;;
    n) seeds=$OPTARG ;;
    y) years=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n 2,8p "$0"; exit 2 ;;
  esac
done
# "20-25 30" -> "20 21 22 23 24 25 30"
expand() {
  local out=() part
  for part in $1; do
    if [[ $part == *-* ]]; then out+=($(seq "${part%-*}" "${part#*-}")); else out+=("$part"); fi
  done
  echo "${out[@]}"
}
build=${STEADING_SWEEP_BUILD:-build/rel}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target steading >/dev/null
export STEADING_DATA_DIR=$PWD/data
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run() {
  local start=$1 seed=$2 dir=$scratch/$1-$2
  mkdir -p "$dir"
  STEADING_SAVE_DIR=$dir/save STEADING_CONFIG_DIR=$dir/config \
    "$build/steading" --headless --new "$seed" --start "$start" --no-disasters --years "$years" --verbose \
    >"$dir/out" 2>"$dir/err" || echo "exit $?" >>"$dir/err"
}

running=0
for start in $(expand "$starts"); do
  for seed in $(expand "$seeds"); do
    run "$start" "$seed" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n
      running=$((running - 1))
    fi
  done
done
wait

failed=0
for start in $(expand "$starts"); do
  for seed in $(expand "$seeds"); do
    dir=$scratch/$start-$seed
    people=$(sed -n 's/^year [0-9]*: population \([0-9]*\),.*/\1/p' "$dir/out" | tr '\n' ' ')
    stores=$(sed -n 's/^year [0-9]*: .* food \([0-9-]*\), fuel \([0-9-]*\).*/\1\/\2/p' "$dir/out" | tr '\n' ' ')
    lines=$(grep -c '^year ' "$dir/out" || true)
    verdict=ok
    if [ "$lines" -lt "$years" ] || grep -q '^year [0-9]*: population 0,' "$dir/out"; then
      verdict=FAIL
      failed=1
    fi
    printf 'start %s seed %-3s %-4s people %s\n' "$start" "$seed" "$verdict" "$people"
    printf '                       food/fuel in store %s\n' "$stores"
    [ -s "$dir/err" ] && sed 's/^/    /' "$dir/err" | head -5
  done
done
exit $failed
