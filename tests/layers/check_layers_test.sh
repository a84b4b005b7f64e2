#!/usr/bin/env bash
# The layer check refuses each wrong include of the fixture tree, by file and line, lets the
# allowed ones through, and passes on the real tree.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fixture="$root/tests/data/layers"
passed=0
failed=0
expect() {
    if eval "$2"; then passed=$((passed + 1)); else echo "FAILED: $1"; failed=$((failed + 1)); fi
}

out=$(bash "$root/scripts/check_layers.sh" "$fixture" 2>&1)
rc=$?
echo "$out"
expect "the fixture fails the check" '[ "$rc" -eq 1 ]'
for wrong in "engine/io/ReachesGame.cpp:3: the engine includes the game" \
             "engine/system/ReachesIo.cpp:3: system includes a layer above it" \
             "engine/save/ReachesUi.cpp:3: the save store includes the interface" \
             "engine/math/Climbs.cpp:3: the engine includes the game" \
             "engine/math/Climbs.cpp:3: an include climbs out of its folder" \
             "game/world/ReachesBackend.cpp:4: the game includes a backend" \
             "game/work/ReachesUp.h:3: a game header includes a folder later in the order" \
             "game/work/ReachesUp.h:4: a game header includes a folder later in the order" \
             "game/citizen/actions/ReachesWork.h:3: a game header includes a folder later in the order" \
             "game/citizen/SharedTypes.h:3: a game header includes a folder later in the order"; do
    expect "reported: $wrong" 'grep -qF "$wrong" <<<"$out"'
done
expect "allowed includes pass" '! grep -q "Allowed.cpp" <<<"$out"'
expect "the game's own and engine headers pass" '! grep -q "ReachesBackend.cpp:[23]:" <<<"$out"'
# Earlier folders, the shared session types and implementation files reaching across pass.
expect "a game header may include earlier folders" '! grep -qE "ReachesUp.h:[25]:|ReachesWork.h:2:|SharedTypes.h:2:" <<<"$out"'
expect "implementation files may reach across" '! grep -q "ReachesAcross.cpp" <<<"$out"'

real=$(bash "$root/scripts/check_layers.sh" "$root" 2>&1)
realRc=$?
expect "the source tree passes: $real" '[ "$realRc" -eq 0 ]'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
