#!/usr/bin/env bash
# Sets up the machine, builds the game in release mode and runs it; arguments go to the game.
# The release build is trained on the game's own runs: an instrumented build (build/train) plays
# the game headless for a while whenever it changed, and the release build is optimised by what
# those runs recorded and linked as one (link-time optimisation). The first build takes a few
# minutes; SKIP_TRAINING=1 builds without the profile.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
if [ -n "${SKIP_TRAINING:-}" ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=OFF -DSTEADING_UNITY=ON -DSTEADING_PGO= \
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON >/dev/null
else
  profile="$PWD/build/train/profile"
  cmake -S . -B build/train -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=OFF -DSTEADING_UNITY=ON -DSTEADING_PGO=generate \
    -DSTEADING_PGO_DIR="$profile" >/dev/null
  cmake --build build/train -j "$jobs" --target steading
  if [ ! -f build/train/trained ] || [ build/train/steading -nt build/train/trained ]; then
    echo "Training the release build on headless runs of the game..."
    rm -rf "$profile" build/train/runs
    mkdir -p build/train/runs/save build/train/runs/config
    train() {
      STEADING_DATA_DIR="$PWD/data" STEADING_SAVE_DIR="$PWD/build/train/runs/save" \
        STEADING_CONFIG_DIR="$PWD/build/train/runs/config" build/train/steading --headless "$@" >/dev/null
    }
    # The default start for five years (a town grown to its later size), saved, loaded and played
    # on, then the largest map for a month: about a minute.
    train --new 3 --years 5 --save "$PWD/build/train/runs/town.sav"
    train --load "$PWD/build/train/runs/town.sav" --months 1 --hash
    train --new 4 --map-size 3 --months 1
    touch build/train/trained
    # The objects do not depend on the profile as far as the build knows.
    if [ -f build/release/build.ninja ]; then cmake --build build/release --target clean; fi
  fi
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEADING_TESTS=OFF -DSTEADING_UNITY=ON -DSTEADING_PGO=use \
    -DSTEADING_PGO_DIR="$profile" -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON >/dev/null
fi
cmake --build build/release -j "$jobs" --target steading
exec build/release/steading "$@"
