#!/usr/bin/env bash
# Long unattended towns, saved and loaded on the way: for each start and seed a town runs to its
# end with the town's checks on, saved every few years and each save loaded in a new process that
# runs on to the next. Fails when a load is refused, a save fails, or a check breaks (among them
# that no couple are kin, asked every month); prints the people at each save point.
#
#   bash scripts/long-towns.sh [-t "STARTS"] [-s "SEEDS" | -n COUNT] [-y YEARS] [-e YEARS] [-j JOBS]
#     -t  start conditions, by index in the start list (default "0 1 2")
#     -s  seeds (default "1 2")
#     -n  seeds 1 to COUNT (10 with the three starts: 30 towns)
#     -y  the end, in game years (default 30)
#     -e  years between saves (default 5)
#     -j  towns at once (default: half the cores)
#
# STEADING_LONG_BUILD=<tree> takes a built tree (configured with -DSTEADING_CHECKS=ON, or a
# debug build) instead of building build/release; the work folder is build/long-towns
# (STEADING_LONG_WORK). A failed town's output and saves stay there.
set -euo pipefail
cd "$(dirname "$0")/.."
starts="0 1 2"
seeds="1 2"
years=30
every=5
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
while getopts "t:s:n:y:e:j:" opt; do
  case $opt in
    t) starts=$OPTARG ;;
    s) seeds=$OPTARG ;;
    n) seeds=$(seq -s ' ' 1 "$OPTARG") ;;
    y) years=$OPTARG ;;
    e) every=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,17p' "$0" >&2; exit 2 ;;
  esac
done
if [ "$every" -le 0 ] || [ "$years" -le 0 ]; then
  echo "long-towns: the end and the years between saves must be above 0" >&2
  exit 2
fi
build="${STEADING_LONG_BUILD:-}"
if [ -z "$build" ]; then
  build=build/release
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=ON -DSTEADING_CHECKS=ON \
    -DSTEADING_UNITY=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target steading
fi
if ! grep -q 'STEADING_CHECKS:BOOL=ON' "$build/CMakeCache.txt" && ! grep -q 'CMAKE_BUILD_TYPE:STRING=Debug' "$build/CMakeCache.txt"; then
  echo "long-towns: $build has the town's checks off (configure it with -DSTEADING_CHECKS=ON)" >&2
  exit 2
fi
steading="$(cd "$build" && pwd)/steading"
work="${STEADING_LONG_WORK:-build/long-towns}"
rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
export STEADING_DATA_DIR="$PWD/data"

# One town: the first leg starts it, each later leg loads the last save. Each leg's output goes to
# NAME_yY.out; NAME.result gets one line per save point ("Y PEOPLE") and "failed ..." at a failure.
town() {
  local start=$1 seed=$2 name="t${1}_s${2}"
  local dir="$work/$name" at=0 leg from people
  mkdir -p "$dir/save" "$dir/config"
  : >"$work/$name.result"
  while [ "$at" -lt "$end" ]; do
    leg=$(( end - at < every ? end - at : every ))
    if [ "$at" -eq 0 ]; then
      from=(--new "$seed" --start "$start")
    else
      from=(--load "$dir/y${at}.sav")
    fi
    if ! STEADING_SAVE_DIR="$dir/save" STEADING_CONFIG_DIR="$dir/config" \
        "$steading" --headless "${from[@]}" --years "$leg" --verbose --save "$dir/y$((at + leg)).sav" \
        >"$work/${name}_y$((at + leg)).out" 2>&1; then
      echo "failed in years $at to $((at + leg)): $(grep -m1 -E 'steading: |cannot' "$work/${name}_y$((at + leg)).out" ||
        tail -n 1 "$work/${name}_y$((at + leg)).out")" >>"$work/$name.result"
      return 0
    fi
    at=$((at + leg))
    people=$(grep -E '^year [0-9]+: population' "$work/${name}_y${at}.out" | tail -n 1 | sed -E 's/^year [0-9]+: population ([0-9]+).*/\1/')
    echo "$at ${people:-?}" >>"$work/$name.result"
  done
  # The last save must load too.
  if ! STEADING_SAVE_DIR="$dir/save" STEADING_CONFIG_DIR="$dir/config" \
      "$steading" --headless --load "$dir/y${end}.sav" --months 1 >"$work/${name}_last.out" 2>&1; then
    echo "failed: the last save: $(tail -n 1 "$work/${name}_last.out")" >>"$work/$name.result"
  fi
}
export -f town
export steading work every
export end=$years

for start in $starts; do
  for seed in $seeds; do echo "town $start $seed"; done
done | xargs -P "$jobs" -I{} bash -c '{}'

failed=0
for start in $starts; do
  for seed in $seeds; do
    name="t${start}_s${seed}"
    line="start $start seed $seed:"
    while read -r a b rest; do
      if [ "$a" = failed ]; then
        line+=" FAILED ($b $rest)"
        failed=$((failed + 1))
      else
        line+=" year $a $b people;"
      fi
    done <"$work/$name.result"
    echo "$line"
  done
done
if [ "$failed" -gt 0 ]; then
  echo "long-towns: $failed towns failed (files in $work)" >&2
  exit 1
fi
echo "long-towns: every town ran to year $years with its checks, each save loading again"
