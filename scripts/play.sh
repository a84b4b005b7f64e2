#!/usr/bin/env bash
# Sets up the machine, builds the game in release mode and runs it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target steading
exec build/release/steading "$@"
