/*
 * Answers questions about rectangles and neighbourhoods by scanning the shared grid on each call,
 * keeping no index of its own. The rectangle methods turn x, y, w, h into corners whose far edge
 * is excluded, have ClipRect cut them to the map and go through the cells row by row. Searches
 * return a cell index, or -1 when nothing fits. Collecting appends entries with key 0, and
 * SortCellsByDistance later fills in the keys and orders the same list.
 */
#include "game/world/MapAreas.h"

#include <algorithm>
#include <cstdlib>

#include "game/world/MapGrid.h"
#include "game/world/MapLimits.h"
#include "game/world/MapRoads.h"
#include "game/world/MapServices.h"
#include "game/world/MapSurface.h"

// Only occupants count: a zone or a road leaves the area empty, and so does a rectangle with no
// cells.
bool MapAreas::IsAreaEmpty(int32 x, int32 y, int32 w, int32 h) const {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    m_grid.ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c)
            if (m_grid.GetCell(m_grid.CellIndex(c, r)).occupant) return false;
    return true;
}

bool MapAreas::IsAreaFreeOfRoads(int32 x, int32 y, int32 w, int32 h) const {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    m_grid.ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c)
            if (m_roads.HasRoad(m_grid.CellIndex(c, r))) return false;
    return true;
}

bool MapAreas::IsAreaFreeOfResources(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* filter) const {
    // Without the entity service no occupant can be recognised as a resource, so the area counts
    // as free.
    if (!m_services.entities) return true;
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    m_grid.ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c) {
            ComponentEntity* o = m_grid.GetCell(m_grid.CellIndex(c, r)).occupant;
            if (!o || !m_services.entities->IsNaturalResource(o)) continue;
            // A null filter lets any natural resource block the area; otherwise only one with
            // exactly this template does.
            if (!filter || m_services.entities->GetTemplate(o) == filter) return false;
        }
    return true;
}

// A null owner asks whether some cell in the area is unowned.
bool MapAreas::AreaHasOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner) const {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    m_grid.ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c)
            if (m_grid.GetCell(m_grid.CellIndex(c, r)).owner == owner) return true;
    return false;
}

void MapAreas::SetAreaOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner) {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    m_grid.ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c) m_grid.Cell(m_grid.CellIndex(c, r)).owner = owner;
}

// Works per cell and does not clear the list: an entity occupying four cells of the area is added
// four times, and an occupied road cell gives two entries, the road's with a null entity.
void MapAreas::CollectEntitiesInArea(int32 x, int32 y, int32 w, int32 h, Collection::Array<AreaEntry>& list,
                                     bool includeRoads) const {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    m_grid.ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c) {
            int32 cell = m_grid.CellIndex(c, r);
            ComponentEntity* occupant = m_grid.GetCell(cell).occupant;
            if (occupant) list.Append(AreaEntry{cell, 0, occupant});
            if (includeRoads && m_roads.HasRoad(cell)) list.Append(AreaEntry{cell, 0, nullptr});
        }
}

void MapAreas::CollectFootprintEntities(ComponentEntity* entity, Collection::Array<AreaEntry>& list,
                                        bool includeRoads) const {
    int32 x, y, w, h;
    // Without a footprint the list is left as it was.
    if (!entity || !m_services.entities || !m_services.entities->GetFootprint(entity, x, y, w, h)) return;
    CollectEntitiesInArea(x, y, w, h, list, includeRoads);
}

// The key is the squared distance in cells, which orders like the true distance without a root. On
// a map of size 10, target 25 is column 5, row 2 and cell 47 is column 7, row 4, so its key is 4 +
// 4 = 8. The target must be a valid cell, as it is not checked here.
void MapAreas::SortCellsByDistance(Collection::Array<AreaEntry>& list, int32 target) const {
    const int32 size = m_grid.GetSize();
    int32 tx = target % size, ty = target / size;
    for (AreaEntry& e : list) {
        int32 dc = e.cell % size - tx, dr = e.cell / size - ty;
        e.key = dr * dr + dc * dc;
    }
    // Stable, so entries at equal distance keep the order they were collected in.
    std::stable_sort(list.begin(), list.end(), [](const AreaEntry& a, const AreaEntry& b) { return a.key < b.key; });
}

// Searches square rings outward, starting with the cell itself as ring 0. Nearest means the lowest
// ring; within a ring the first match in row order wins, so a corner can be returned before a
// closer cell straight beside the start.
int32 MapAreas::FindNearestFreeCell(int32 cell, bool useMask, uint32 typeMask) {
    if (!m_grid.IsValidCell(cell)) return -1;
    const int32 size = m_grid.GetSize();
    int32 c0 = cell % size, r0 = cell / size;
    for (int32 k = 0; k < MapLimits::FreeCellRings; ++k)
        for (int32 r = r0 - k; r <= r0 + k; ++r)
            for (int32 c = c0 - k; c <= c0 + k; ++c) {
                // Keeps only the edge of the square, since its inside was covered by smaller
                // rings: for k = 2 the offset (1, -2) is tested and (1, 1) is skipped.
                if (std::max(std::abs(c - c0), std::abs(r - r0)) != k || !m_grid.IsInsideCell(c, r)) continue;
                int32 i = m_grid.CellIndex(c, r);
                const MapCell& m = m_grid.GetCell(i);
                if (m.occupant || m.zone) continue;
                if (useMask) {
                    // With a mask the type alone decides; road claims and slope are not looked at.
                    if (TypeBit(m.type) & typeMask) return i;
                    continue;
                }
                if (m.type != CellType::Open || m.roadCount != 0) continue;
                // Starts straight up, and z shrinks as the ground gets steeper, so the test below
                // refuses steep cells.
                Math::Vector3 normal(0, 0, 1);
                m_surface.GetCellCentrePoint(i, false, &normal);
                if (normal.z >= MapLimits::DropMinNormalZ) return i;
            }
    return -1;
}

// Picks the allowed neighbour, diagonals included, closest to the target. The cell's own distance
// is not compared, so the step can lead away from the target when the better neighbours are not
// allowed.
int32 MapAreas::FindNeighbourToward(int32 cell, int32 target, uint32 typeMask) const {
    if (!m_grid.IsValidCell(cell) || !m_grid.IsValidCell(target)) return -1;
    const int32 size = m_grid.GetSize();
    int32 c0 = cell % size, r0 = cell / size;
    int32 tx = target % size, ty = target / size;
    int32 best = -1;
    int64 bestDistance = 0;
    for (int32 c = c0 - 1; c <= c0 + 1; ++c)
        for (int32 r = r0 - 1; r <= r0 + 1; ++r) {
            if ((c == c0 && r == r0) || !m_grid.IsInsideCell(c, r)) continue;
            int32 i = m_grid.CellIndex(c, r);
            if (!(TypeBit(m_grid.GetCell(i).type) & typeMask)) continue;
            int64 d = int64(c - tx) * (c - tx) + int64(r - ty) * (r - ty);
            // From column 4, row 4 towards column 7, row 4, the neighbour at column 5, row 4 wins
            // with 4 against 5 for those above and below it. On a tie the first one scanned stays.
            if (best < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
    return best;
}

// Gives the town at most one pair for each open cell: the cell and the first shallow or deep cell
// found around it in row order. The types must be final before this runs.
void MapAreas::ListShorePairs(MapTown& town) const {
    const int32 size = m_grid.GetSize();
    for (int32 row = 0; row < size; ++row)
        for (int32 column = 0; column < size; ++column) {
            int32 cell = m_grid.CellIndex(column, row);
            if (m_grid.GetCell(cell).type != CellType::Open) continue;
            bool done = false;
            for (int32 r = row - 1; r <= row + 1 && !done; ++r)
                for (int32 c = column - 1; c <= column + 1 && !done; ++c) {
                    if (!m_grid.IsInsideCell(c, r)) continue;
                    uint8 t = m_grid.GetCell(m_grid.CellIndex(c, r)).type;
                    if (t == CellType::Shallow || t == CellType::Deep) {
                        town.AddWaterPair(cell, m_grid.CellIndex(c, r));
                        // Ends both neighbour loops, so a cell with several water neighbours is
                        // reported once.
                        done = true;
                    }
                }
        }
}
