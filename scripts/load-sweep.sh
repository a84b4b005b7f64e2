#!/usr/bin/env bash
# Saved and loaded towns against the unbroken ones, wider than CI's release runs: for each seed,
# the default start runs on unbroken to the end and, for each load point, is saved there, loaded
# in a new process and run on to the same end; every loaded run must print the unbroken run's hash.
# A loaded run that parts names its seed and load point, and its files stay in the work folder.
#
#   bash scripts/load-sweep.sh [-s "SEEDS"] [-a "MONTHS"] [-e MONTHS] [-j JOBS]
#     -s  seeds (default "1 2 3 4 5 6 7 8")
#     -a  load points in game months from the start (default "24 29 36")
#     -e  the end, in game months from the start (default 72, six years)
#     -j  runs at once (default: the cores)
#
# STEADING_SWEEP_BUILD=<tree> takes a built tree instead of building build/release; the work
# folder is build/load-sweep (STEADING_SWEEP_WORK).
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="1 2 3 4 5 6 7 8"
points="24 29 36"
end=72
jobs=$(nproc)
while getopts "s:a:e:j:" opt; do
  case $opt in
    s) seeds=$OPTARG ;;
    a) points=$OPTARG ;;
    e) end=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,14p' "$0" >&2; exit 2 ;;
  esac
done
for p in $points; do
  if [ "$p" -le 0 ] || [ "$p" -ge "$end" ]; then
    echo "load-sweep: load point $p is not between the start and the end ($end months)" >&2
    exit 2
  fi
done
build="${STEADING_SWEEP_BUILD:-}"
if [ -z "$build" ]; then
  build=build/release
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=ON -DSTEADING_CHECKS=ON \
    -DSTEADING_UNITY=ON >/dev/null
  cmake --build "$build" -j "$jobs" --target steading
fi
steading="$(cd "$build" && pwd)/steading"
work="${STEADING_SWEEP_WORK:-build/load-sweep}"
rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
export STEADING_DATA_DIR="$PWD/data"

# One run in save and config folders of its own (awards earned are kept in the profile); its
# output goes to NAME.out, its hash line (or its failure) to NAME.hash.
run() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  if STEADING_SAVE_DIR="$work/$name/save" STEADING_CONFIG_DIR="$work/$name/config" \
      "$steading" --headless "$@" >"$work/$name.out" 2>&1; then
    grep -m1 '^hash ' "$work/$name.out" >"$work/$name.hash" || echo "no hash" >"$work/$name.hash"
  else
    echo "failed: $(tail -n 1 "$work/$name.out")" >"$work/$name.hash"
  fi
}
# The saved half and then the loaded half of one seed and load point.
saved_and_loaded() {
  local seed=$1 at=$2
  run "s${seed}_at${at}_saved" --new "$seed" --months "$at" --save "$work/s${seed}_at${at}.sav"
  run "s${seed}_at${at}" --load "$work/s${seed}_at${at}.sav" --months $((end - at)) --hash
}
export -f run saved_and_loaded
export steading work end

{
  for seed in $seeds; do
    echo "run s${seed}_unbroken --new $seed --months $end --hash"
    for at in $points; do echo "saved_and_loaded $seed $at"; done
  done
} | xargs -P "$jobs" -I{} bash -c '{}'

parted=0
for seed in $seeds; do
  unbroken=$(cat "$work/s${seed}_unbroken.hash")
  line="seed $seed: unbroken $unbroken"
  for at in $points; do
    loaded=$(cat "$work/s${seed}_at${at}.hash")
    if [ "$loaded" = "$unbroken" ] && [[ $unbroken == hash* ]]; then
      line+=", loaded at month $at the same"
    else
      line+=", loaded at month $at PARTS ($loaded)"
      parted=$((parted + 1))
    fi
  done
  echo "$line"
done
if [ "$parted" -gt 0 ]; then
  echo "load-sweep: $parted loaded runs parted from the unbroken ones (files in $work)" >&2
  exit 1
fi
echo "load-sweep: every loaded run ended on its unbroken run's hash"
