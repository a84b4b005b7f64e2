/*
 * Applies one drag over a rectangle of cells to whatever lies there: marking resources, taking up
 * roads, ordering demolition, lifting orders or moving work to the front, as the template's flags
 * say. While dragging, BuildOverlay asks Affects about each cell and colours it; on release,
 * Commit walks the same rectangle and acts. Both find existing orders through FindMarkers, since
 * an order may cover cells where it is not the entity the map reports. The preview keeps its last
 * result until the rectangle or the entities change, while Commit searches afresh.
 */
#include "game/tools/RemovalTool.h"

#include <algorithm>

#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameLoop.h"
#include "game/tools/DestroyComponent.h"
#include "game/tools/DragPlacementTool.h"
#include "game/tools/DragSupport.h"
#include "game/town/MapComponent.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CreateRemovalDescription, "Description");
OBJECT_REGISTER(RemovalTool, "DragTool");

bool CreateRemovalDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(markResources, "markResources");
    int32 count = filter.GetCount();
    if (s.BeginArray(count, "filter", 1)) {
        // The array gets its size before the loop, which otherwise would find no elements to read
        // into.
        if (s.IsReading()) filter.SetCount(count);
        for (auto& kind : filter) kind.Serialize(s, nullptr);
        s.EndArray();
    }
    marker.Serialize(s, "marker");
    s.Serialize(roads, "roads");
    s.Serialize(demolish, "demolish");
    s.Serialize(cancel, "cancel");
    s.Serialize(prioritise, "prioritise");
    // A road taken back leaves a marker on its cell: without one there is nothing to place.
    if (s.IsReading() && !s.HasFailed() && roads && !marker.Get()) {
        s.Fail("roads: a tool that takes roads away needs a marker");
        return false;
    }
    return !s.HasFailed();
}

void RemovalTool::Activate(ToolSetting*) {
    // This stays null without a description of the right kind; Commit then returns false and
    // Affects reports no cell.
    removal = description ? description->FindDescription<CreateRemovalDescription>() : nullptr;
}

// An invalid cell gives null, as an empty one may, so callers test a single case.
ComponentEntity* RemovalTool::EntityAt(const Map& map, int32 cell) {
    if (!map.IsValidCell(cell)) return nullptr;
    return map.GetZoneOrOccupant(cell);
}

// True when the entity is a natural resource the tool may mark and the marker itself could stand
// on this cell. The terrain mask comes from the marker's own drag description, so a marker
// template without one marks nothing.
bool RemovalTool::IsMarkTarget(Map& map, const ComponentEntity* entity, int32 column, int32 row) const {
    if (!removal || !removal->markResources || !entity) return false;
    const ComponentDescription* markerTemplate = removal->marker.Get();
    const auto* drag = markerTemplate ? markerTemplate->FindDescription<CreateDragDescription>() : nullptr;
    if (!drag || !entity->GetComponent<NaturalResourceComponent>()) return false;
    // An empty filter accepts every natural resource; otherwise the entity's template must be one
    // of those listed.
    if (removal->filter.GetCount() > 0) {
        bool listed = false;
        for (const auto& kind : removal->filter) listed = listed || kind.Get() == entity->GetTemplate();
        if (!listed) return false;
    }
    PlacementRules rules;
    rules.heightTolerance = 100.0f;
    // The resource is already on the cell, so the marker's own setting decides whether that counts
    // against it.
    rules.allowOccupied = drag->allowOccupied;
    return map.CanPlaceOnCell(column, row, drag->terrainClassMask, false, rules);
}

bool RemovalTool::IsRoadCell(const Map& map, int32 cell) {
    if (!map.IsValidCell(cell)) return false;
    const uint8 type = map.GetCellType(cell);
    // Cell type, road and planned road are asked separately, and one of them is enough.
    return type == CellType::Road0 || type == CellType::Road1 || map.HasRoad(cell) || map.IsPlannedRoad(cell);
}

// Collects the live orders whose rectangle touches the given one, each with a single cell. Without
// the cancel flag the list is empty, so callers need not test the flag themselves.
std::vector<RemovalTool::MarkerHit> RemovalTool::FindMarkers(const Map& map, int32 x0, int32 y0, int32 x1,
                                                             int32 y1) const {
    std::vector<MarkerHit> out;
    EntityManager* entities = DragSupport::CurrentEntities();
    const ComponentDescription* markerTemplate = removal ? removal->marker.Get() : nullptr;
    if (!entities || !markerTemplate || !removal->cancel) return out;
    ++m_markerScans;
    // Every order joins its template's update group: only that group is walked.
    const int32 group = markerTemplate->GetUpdateGroup();
    // A group number out of range falls back to walking all entities. The template test in the
    // loop keeps other entities out in both cases.
    const bool grouped = group >= 0 && group < EntityLimits::GroupCount;
    const int32 count = grouped ? entities->GetGroupCount(group) : entities->GetEntityCount();
    for (int32 i = 0; i < count; ++i) {
        ComponentEntity* e = grouped ? entities->GetGroupEntity(group, i) : entities->GetEntity(i);
        if (!e || e->IsDead() || e->GetTemplate() != markerTemplate) continue;
        const auto* footprint = e->GetComponent<MapComponent>();
        if (!footprint) continue;
        int32 x = 0, y = 0, w = 0, h = 0;
        footprint->GetRect(x, y, w, h);
        // Skips rectangles that are empty or lie wholly to one side. The far edge is x + w - 1: an
        // order at column 4 with width 3 ends at 6 and misses a drag starting at 7.
        if (w <= 0 || h <= 0 || x > x1 || y > y1 || x + w - 1 < x0 || y + h - 1 < y0) continue;
        // The first shared cell, not the order's corner: columns 4 to 6 under a drag from 5 give
        // column 5. Commit relies on this cell lying inside the rectangle it walks.
        const int32 column = std::max(x, x0), row = std::max(y, y0);
        if (map.IsInsideCell(column, row)) out.push_back(MarkerHit{map.CellIndex(column, row), e});
    }
    // Lifted row by row, as the rectangle is walked; orders at one cell in the group's order.
    std::stable_sort(out.begin(), out.end(), [](const MarkerHit& a, const MarkerHit& b) { return a.cell < b.cell; });
    return out;
}

// Spreads the orders into one flag per cell of the rectangle, so Affects can look a cell up
// instead of searching the orders each time.
void RemovalTool::CoverMarkers(const Map& map, int32 x0, int32 y0, int32 x1, int32 y1, MarkerCover& out) const {
    out.x0 = x0, out.y0 = y0, out.x1 = x1, out.y1 = y1;
    // One flag per cell, row after row. Columns 2 to 4 and rows 5 to 6 make 6 flags, and cell (3,
    // 6) is at (6 - 5) * 3 + (3 - 2) = 4. A reversed rectangle gives none.
    out.cells.assign(static_cast<size_t>(std::max(0, x1 - x0 + 1) * std::max(0, y1 - y0 + 1)), 0);
    for (const MarkerHit& hit : FindMarkers(map, x0, y0, x1, y1)) {
        int32 x = 0, y = 0, w = 0, h = 0;
        hit.marker->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        for (int32 row = std::max(y, y0); row <= std::min(y + h - 1, y1); ++row)
            for (int32 column = std::max(x, x0); column <= std::min(x + w - 1, x1); ++column)
                out.cells[static_cast<size_t>((row - y0) * (x1 - x0 + 1) + (column - x0))] = 1;
    }
}

// The overlay may be asked for repeatedly while the cursor rests, so the last cover is reused
// while map, manager, change stamp and rectangle all match. The returned reference is to the
// tool's own copy, which the next call may overwrite.
const RemovalTool::MarkerCover& RemovalTool::PreviewCover(const Map& map, int32 x0, int32 y0, int32 x1, int32 y1) {
    EntityManager* entities = DragSupport::CurrentEntities();
    const uint64 stamp = entities ? entities->GetChangeStamp() : 0;
    if (&map == m_coverMap && entities == m_coverManager && stamp == m_coverStamp && x0 == m_cover.x0 &&
        y0 == m_cover.y0 && x1 == m_cover.x1 && y1 == m_cover.y1)
        return m_cover;
    CoverMarkers(map, x0, y0, x1, y1, m_cover);
    m_coverMap = &map;
    m_coverManager = entities;
    m_coverStamp = stamp;
    return m_cover;
}

// Tells whether Commit would do something at this cell. The conditions mirror the ones there, so a
// change to one needs the same change in the other or the preview will mislead.
bool RemovalTool::Affects(Map& map, int32 column, int32 row, const MarkerCover& markers) const {
    if (!removal) return false;
    const int32 cell = map.CellIndex(column, row);
    if (removal->cancel && markers.Covers(column, row)) return true;
    ComponentEntity* u = EntityAt(map, cell);
    if (IsMarkTarget(map, u, column, row)) return true;
    // Roads are tested before the null check because a road cell need not hold an entity.
    if (removal->roads && IsRoadCell(map, cell)) return true;
    if (!u) return false;
    // The template must exist before it is compared; otherwise an entity without one would equal a
    // marker that is not set.
    const bool isMarker = u->GetTemplate() && u->GetTemplate() == removal->marker.Get();
    const auto* destroy = u->GetComponent<DestroyComponent>();
    if (removal->cancel && (isMarker || (destroy && destroy->IsBeingRemoved()))) return true;
    if (removal->demolish && !isMarker && destroy && !destroy->IsBeingRemoved()) return true;
    const auto* work = u->GetComponent<WorkComponent>();
    return removal->prioritise && work && work->HasWork();
}

// Fills the sizes before asking about the forced area, so a refused drag still reports its width
// and height. Without a map or with a negative cell the result keeps its defaults.
int32 RemovalTool::Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) {
    out = DragEvaluation{};
    Map* map = DragSupport::CurrentMap();
    if (!map || startCell < 0 || endCell < 0) return DragStatus::NotAllowedHere;
    const DragSupport::Area area = DragSupport::AreaOf(map->GetSize(), startCell, endCell);
    out.mode = DragMode::Area;
    out.sizeX = area.Width();
    out.sizeY = area.Height();
    out.cost = 1;
    if (DragSupport::RefusesArea(host, map->GetSize(), area)) return DragStatus::NotAllowedHere;
    return DragStatus::Allowed;
}

// The caller must have checked that removal is set. The marker is added under its template's
// update group, which is where FindMarkers looks for it.
void RemovalTool::PlaceMarker(int32 column, int32 row) {
    EntityManager* entities = DragSupport::CurrentEntities();
    ComponentDescription* templ = removal->marker.Get();
    if (!entities || !templ) return;
    entities->Add(DragSupport::MakePlaced(templ, column, row, 1, 1, 0), templ->GetUpdateGroup());
}

bool RemovalTool::Commit(int32 startCell, int32 endCell) {
    Map* map = DragSupport::CurrentMap();
    EntityManager* entities = DragSupport::CurrentEntities();
    if (!map || !entities || !removal || startCell < 0 || endCell < 0) return false;
    const DragSupport::Area area = DragSupport::AreaOf(map->GetSize(), startCell, endCell);
    if (DragSupport::RefusesArea(host, map->GetSize(), area)) return false;
    GameLoop* game = GameLoop::GetRunning();
    WorkManager* work = game ? game->GetWorkManager() : nullptr;
    bool rebuildGround = false;
    // Gathered before the walk starts: markers placed during the loop are thus not lifted by the
    // same drag, and the entity list is not being walked while it changes.
    const std::vector<MarkerHit> markers = FindMarkers(*map, area.x0, area.y0, area.x1, area.y1);
    size_t nextMarker = 0;
    for (int32 row = area.y0; row <= area.y1; ++row)
        for (int32 column = area.x0; column <= area.x1; ++column) {
            const int32 cell = map->CellIndex(column, row);
            // Read before this cell's orders are lifted, so it may be one of them; hence the test
            // for a dead entity further down.
            ComponentEntity* u = EntityAt(*map, cell);
            if (IsMarkTarget(*map, u, column, row)) PlaceMarker(column, row);
            if (removal->roads && IsRoadCell(*map, cell)) {
                if (map->CancelPlannedRoad(cell)) PlaceMarker(column, row);
                else rebuildGround = true;
            }
            // An order is lifted at the first of its cells the rectangle holds, wherever its corner.
            for (; nextMarker < markers.size() && markers[nextMarker].cell == cell; ++nextMarker)
                entities->Remove(markers[nextMarker].marker);
            if (!u || u->IsDead()) continue;
            const bool isMarker = u->GetTemplate() && u->GetTemplate() == removal->marker.Get();
            auto* destroy = u->GetComponent<DestroyComponent>();
            if (removal->cancel) {
                // A marker has nothing further to demolish or prioritise, so the walk goes on to
                // the next cell.
                if (isMarker) {
                    entities->Remove(u);
                    continue;
                }
                if (destroy && destroy->IsBeingRemoved()) destroy->RebuildOrCancel();
            }
            // A building over many cells is ordered once: its state is 3 to 5 from then on.
            if (removal->demolish && !isMarker && destroy && !destroy->IsBeingRemoved()) destroy->RequestRemoval();
            // Only work that still has something to do is moved. A building over several cells is
            // met at each of them and its job moved again, which leaves it at the front.
            if (removal->prioritise && work)
                if (auto* job = u->GetComponent<WorkComponent>(); job && job->HasWork()) work->MoveToFront(job->GetJobId());
        }
    if (rebuildGround) map->RebuildGroundOverlays();
    return true;
}

void RemovalTool::BuildOverlay(int32 startCell, int32 endCell, Collection::Array<OverlayCell>& out) {
    out.SetCount(0);
    Map* map = DragSupport::CurrentMap();
    if (!map) return;
    // The forced cells go in before the start cell is tested, so they show even while the cursor
    // is off the map.
    DragSupport::AddForcedCells(host, map->GetSize(), out);
    if (!map->IsValidCell(startCell)) return;
    // With no valid end the preview shrinks to the start cell alone.
    if (!map->IsValidCell(endCell)) endCell = startCell;
    const DragSupport::Area area = DragSupport::AreaOf(map->GetSize(), startCell, endCell);
    const MarkerCover& markers = PreviewCover(*map, area.x0, area.y0, area.x1, area.y1);
    for (int32 row = area.y0; row <= area.y1; ++row)
        for (int32 column = area.x0; column <= area.x1; ++column) {
            const bool hit = Affects(*map, column, row, markers);
            out.Append(OverlayCell{column, row, hit ? 3 : 0, hit ? 0xFFFF0000u : 0x8000FF00u, 0});
        }
}

// The shared drag drawing decides which cells to ask for; the lambda only supplies their colours,
// and m_cells is handed over as its buffer.
void RemovalTool::Draw(Video::Context& context, bool overInterface) {
    DrawDragOverlay(context, overInterface, m_cells,
                    [this](int32 a, int32 b, Collection::Array<OverlayCell>& out) { BuildOverlay(a, b, out); });
}
