#!/usr/bin/env bash
# Checks the direction of includes, for what the build's include roots cannot see: paths that
# climb out of a folder ("../"), and the layers inside one module. Prints file:line for each
# wrong include and fails when there is one. Usage: check_layers.sh [source-root]
#   engine (not its backends)  no game, backend, main or tools header
#   engine/system              only system headers (values serialize through any serializer)
#   engine/save                no interface header (its indicator is drawn through a display)
#   game                       no backend header
#   game headers               no header of a game folder later in docs/ARCHITECTURE.md's order
#   everywhere                 no include that climbs with "../"
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
failed=0

# report <folder> <pattern of included paths> <why> [folder to leave out]
report() {
    local dir="$1" pattern="$2" why="$3" skip="${4:-}"
    [ -d "$dir" ] || return 0
    local hits
    hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](\.\./)*($pattern)" "$dir" |
           { if [ -n "$skip" ]; then grep -v "^$skip/"; else cat; fi; })
    if [ -n "$hits" ]; then
        while IFS= read -r hit; do
            echo "${hit%%:#*}: $why: ${hit#*:*:}"
        done <<<"$hits"
        failed=1
    fi
}

report engine 'game/|backend/|engine/backend/|main/|tools/' "the engine includes the game, a backend or a program" engine/backend
report engine/system 'io/|math/|volume/|collection/|object/|utility/|platform/|video/|graphics/|ui/|save/' "system includes a layer above it"
report engine/save 'ui/' "the save store includes the interface"
report game 'backend/|engine/backend/' "the game includes a backend"
# The game's folders, lowest first (docs/ARCHITECTURE.md). A header may include its own folder
# and earlier ones; implementation files may reach across, as the simulation's calls do.
game_order=(entity world data terrain citizen/actions work citizen economy town disaster session tools
            ui/game ui/frontend tutorial)
# The actions' base class sits in citizen/ but belongs with the actions.
shared='game/citizen/Action\.h'
for i in "${!game_order[@]}"; do
    dir="game/${game_order[$i]}"
    [ -d "$dir" ] || continue
    later=()
    for later_dir in "${game_order[@]:$((i + 1))}"; do
        # citizen/actions comes before the rest of citizen: its own includes are not "later".
        if [ "$later_dir" = citizen ]; then later+=('citizen/[A-Za-z0-9_]+\.h'); else later+=("$later_dir/"); fi
    done
    [ ${#later[@]} -eq 0 ] && continue
    pattern="game/($(IFS='|'; echo "${later[*]}"))"
    hits=$(grep -rnE --include='*.h' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$pattern" "$dir" |
           grep -vE "include[[:space:]]*[\"<]$shared")
    if [ -n "$hits" ]; then
        while IFS= read -r hit; do
            echo "${hit%%:#*}: a game header includes a folder later in the order: ${hit#*:*:}"
        done <<<"$hits"
        failed=1
    fi
done

for dir in engine game main tools; do
    report "$dir" '\.\./' "an include climbs out of its folder"
done

if [ "$failed" -ne 0 ]; then
    echo "Layer check failed: see the includes above."
    exit 1
fi
echo "Layer check passed."
