#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=OFF -DSTEADING_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)"
bash scripts/bench-town.sh --save-only   # the year-ten town bench_yearten loads
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
