#!/usr/bin/env bash
# Starts every start condition on every terrain, climate and map size of the content over many
# seeds, checks that every starting building and field lies on the map on buildable land (flat,
# dry, open ground), and saves each town to a file and loads it back (minutes in a release build;
# too long for CI); it exits non-zero when any start breaks one of these. Usage: scripts/start-table.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=ON >/dev/null
cmake --build build/release -j "$(nproc)" --target test_game_session
cd build/release
STEADING_TEST_DATA="$PWD/../../tests/data" STEADING_DATA_DIR="$PWD/../../data" \
  tests/test_game_session --gtest_also_run_disabled_tests \
  --gtest_filter=StartTable.DISABLED_EveryStartOnEveryTerrainClimateAndSizeStarts
