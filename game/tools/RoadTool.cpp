/*
 * Turns a drag between two cells into planned road cells, and explains the drags it refuses.
 * Evaluate, Commit and BuildOverlay all take their cells from Route, which keeps a few recent
 * answers so that a resting drag costs no new search. FindRoute asks for a way a road may really
 * use; with PreviewMask the search opens to refused ground too, so that BuildOverlay can draw the
 * way and RefusedCell can name the obstacle on it. Route hands out references into its cache, so a
 * caller must finish with one, or copy it, before a later search can reuse the slot.
 */
#include "game/tools/RoadTool.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/presentation/DecalComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/PlayerInput.h"
#include "game/terrain/Terrain.h"
#include "game/tools/DragSupport.h"
#include "game/tools/ToolRefusal.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "game/world/MapServices.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CreateRoadDescription, "Description");
OBJECT_REGISTER(RoadTool, "DragTool");

bool CreateRoadDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(roadKind, "roadKind");
    roadMaterial.Serialize(s, "roadMaterial");
    return !s.HasFailed();
}

void RoadTool::Activate(ToolSetting*) {
    // Stays null when the template carries no road description; Commit then plans nothing.
    road = description ? description->FindDescription<CreateRoadDescription>() : nullptr;
    ForgetSearches();
}

bool RoadTool::HandleInput(bool overWorld) {
    DragTool::HandleInput(overWorld);
    // Read on each call, so a change of the setting during a drag takes effect at once: the flag
    // is part of the key in Route, and the other stepping gets its own search.
    diagonal = PlayerInput().GetValue(InputPathMethod) == 0.0f;
    return true;
}

bool RoadTool::CellAllowed(const Map& map, int32 cell) {
    // The validity test must come first, since the two lookups after it index the map by cell.
    return map.IsValidCell(cell) && !map.GetStructure(cell) && (TypeBit(map.GetCellType(cell)) & RoadMasks::Route) != 0;
}

bool RoadTool::EndsAllowed(const Map& map, int32 a, int32 b) {
    // One rule for the preview, the CreateBar and the commit: a road ends only on ground it may
    // cross, and never on a building.
    return CellAllowed(map, a) && CellAllowed(map, b);
}

uint32 RoadTool::PreviewMask(const Map& map, int32 a, int32 b) {
    // A refused road still shows where it would run: over the ground of its ends, water and rough
    // ground as well.
    return RoadMasks::Route | RoadMasks::ForbiddenEnds | TypeBit(map.GetCellType(a)) | TypeBit(map.GetCellType(b));
}

int32 RoadTool::RefusedCell(const Map& map, int32 startCell, int32 endCell) {
    // The start is tried before the end, so when both refuse, the one where the drag began is
    // named.
    for (int32 cell : {startCell, endCell})
        if (!CellAllowed(map, cell)) return cell;
    const int32 a = std::min(startCell, endCell), b = std::max(startCell, endCell);
    const int32 size = map.GetSize();
    int32 found = -1, nearest = INT32_MAX;
    for (int32 cell : Route(PreviewMask(map, a, b), a, b, false)) {
        if (CellAllowed(map, cell)) continue;
        // Distance counts a diagonal step as one: on a map 100 wide, from cell 205 (5,2) to cell
        // 508 (8,5) it is max(3,3) = 3. The strict comparison below keeps the earlier cell of the
        // route on a tie.
        const int32 d = std::max(std::abs(cell % size - startCell % size), std::abs(cell / size - startCell / size));
        if (d < nearest) found = cell, nearest = d;
    }
    return found;
}

void RoadTool::ForgetSearches() {
    // A reset slot has lastUse 0, so Route fills it before it evicts a used one. References handed
    // out earlier now see an empty list.
    for (Search& search : m_searches) search = Search{};
}

// Answers from a slot whose whole key matches, else searches and overwrites the least recently
// used slot. The change counters are part of the key, so an edit to the map makes old answers miss
// without anyone clearing them.
const std::vector<int32>& RoadTool::Route(uint32 mask, int32 a, int32 b, bool respectBlocked) {
    Map* map = DragSupport::CurrentMap();
    const uint64 cellChanges = CellChanges::Get(), groundChanges = GroundChanges::Get();
    ++m_useClock;
    Search* slot = &m_searches[0];
    for (Search& search : m_searches) {
        if (search.map == map && search.cellChanges == cellChanges && search.groundChanges == groundChanges &&
            search.a == a && search.b == b && search.mask == mask && search.diagonal == diagonal &&
            search.respectBlocked == respectBlocked) {
            search.lastUse = m_useClock;
            return search.cells;
        }
        if (search.lastUse < slot->lastUse) slot = &search;
    }
    Search& search = *slot;
    search.map = map;
    search.cellChanges = cellChanges;
    search.groundChanges = groundChanges;
    search.lastUse = m_useClock;
    search.a = a;
    search.b = b;
    search.mask = mask;
    search.diagonal = diagonal;
    search.respectBlocked = respectBlocked;
    search.cells.clear();
    // The key is already stored, so this empty answer is cached like a found one.
    if (!map || !map->IsValidCell(a) || !map->IsValidCell(b)) return search.cells;
    m_buffer.resize(MapLimits::RoadRouteCells);
    RouteFlags flags;
    flags.diagonal = diagonal;
    flags.manhattan = false;
    flags.respectBlocked = respectBlocked;
    ++m_searchCount;
    const int32 n = map->FindRoadRoute(mask, a, b, m_buffer.data(), flags);
    // A count of zero or less leaves the list empty, which callers read as no route.
    search.cells.assign(m_buffer.begin(), m_buffer.begin() + std::max(n, 0));
    return search.cells;
}

const std::vector<int32>& RoadTool::FindRoute(int32 a, int32 b) {
    // With the lower cell first, a drag from 508 to 205 gives the same route as one from 205 to
    // 508 and shares its slot.
    if (a > b) std::swap(a, b);
    return Route(RoadMasks::Route, a, b, true);
}

int32 RoadTool::Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) {
    out = DragEvaluation{};
    out.mode = DragMode::NoSize;
    Map* map = DragSupport::CurrentMap();
    if (!map || startCell < 0 || endCell < 0) return DragStatus::NotAllowedHere;
    if (DragSupport::RefusesEnds(host, map->GetSize(), startCell, endCell)) return DragStatus::NotAllowedHere;
    // Refused ends skip the search and count as a route of no cells, so both failures reach the
    // same explanation below.
    const int32 n = EndsAllowed(*map, startCell, endCell) ? static_cast<int32>(FindRoute(startCell, endCell).size()) : 0;
    if (n == 0) {
        // The CreateBar names the cell in the way and what it is, as it does for a building.
        if (const int32 cell = RefusedCell(*map, startCell, endCell); cell >= 0) out.why = ToolRefusal::ForRoad(*map, cell);
        return DragStatus::NotAllowedHere;
    }
    // Size and cost are both the number of cells: a route of 12 cells shows 12 and costs 12.
    out.sizeX = out.sizeY = out.cost = n;
    out.mode = DragMode::OneNumber;
    return DragStatus::Allowed;
}

bool RoadTool::Commit(int32 startCell, int32 endCell) {
    Map* map = DragSupport::CurrentMap();
    if (!map || !road || startCell < 0 || endCell < 0) return false;
    if (!EndsAllowed(*map, startCell, endCell)) return false;
    if (DragSupport::RefusesEnds(host, map->GetSize(), startCell, endCell)) return false;
    // What is planned is searched afresh, whatever the preview kept.
    ForgetSearches();
    // A copy, not a reference, so the list handed to the map and the host does not depend on the
    // cache slot it came from.
    const std::vector<int32> route = FindRoute(startCell, endCell);
    if (route.empty()) return false;
    GameLoop* game = GameLoop::GetRunning();
    Terrain* terrain = game ? game->GetTerrain() : nullptr;
    const auto* decal = description ? description->FindDescription<DecalDescription>() : nullptr;
    if (terrain && decal && decal->materials.GetCount() > 0)
        terrain->SetGroundMaterial(road->roadKind, decal->materials[0].Get());
    const auto* mapDescription = description ? description->FindDescription<MapDescription>() : nullptr;
    // A template without a map description lays plain Road1 cells.
    const int32 cellType = mapDescription ? mapDescription->cellType : CellType::Road1;
    const ComponentDescription* material = road->roadMaterial.Get();
    const RawMaterialDescription* goods = material ? material->FindDescription<RawMaterialDescription>() : nullptr;
    for (int32 cell : route) map->PlanRoadCell(cell, road->roadKind, cellType, goods);
    // Once after the loop, so the overlays are rebuilt for the whole road and not for each cell.
    map->RebuildGroundOverlays();
    if (host) host->NoteLaidRoad(route);
    return true;
}

void RoadTool::BuildOverlay(int32 startCell, int32 endCell, Collection::Array<OverlayCell>& out) {
    out.SetCount(0);
    Map* map = DragSupport::CurrentMap();
    if (!map) return;
    const int32 size = map->GetSize();
    DragSupport::Area forced;
    if (DragSupport::ForcedArea(host, size, forced)) {
        const PlayerRestriction& r = host->GetRestriction();
        // The forced route is drawn before the drag is looked at, so it shows even while the
        // pointer is on no valid cell.
        for (int32 cell : FindRoute(r.forcedCellA, r.forcedCellB))
            out.Append(OverlayCell{cell % size, cell / size, 0, 0xFFFFFF00u, 0});
    }
    if (!map->IsValidCell(startCell)) return;
    // Without a valid end the preview shrinks to the start cell alone.
    if (!map->IsValidCell(endCell)) endCell = startCell;
    int32 a = std::min(startCell, endCell), b = std::max(startCell, endCell);
    const std::vector<int32>* route = nullptr;
    if (EndsAllowed(*map, a, b) && !FindRoute(a, b).empty()) {
        // The same key as the call just above, so this is a cache hit. The pointer stays good
        // through the loop below because nothing there searches again.
        route = &FindRoute(a, b);
    } else {
        // A refused road still shows where it would run, in red where it may not.
        route = &Route(PreviewMask(*map, a, b), a, b, false);
    }
    for (int32 cell : *route) {
        // The ends count for every cell: one refused end turns the whole way red, while with both
        // ends allowed only the cells a road may not lie on are red.
        const bool ok = (TypeBit(map->GetCellType(cell)) & RoadMasks::Route) != 0 && !map->GetStructure(cell) &&
                        EndsAllowed(*map, a, b);
        out.Append(OverlayCell{cell % size, cell / size, 1, ok ? 0xFF00FF00u : 0xFFFF0000u, 0});
    }
}

void RoadTool::Draw(Video::Context& context, bool overInterface) {
    DrawDragOverlay(context, overInterface, m_cells,
                    [this](int32 a, int32 b, Collection::Array<OverlayCell>& out) { BuildOverlay(a, b, out); });
}
