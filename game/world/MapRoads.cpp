/*
 * Moves a cell between planned, built and cancelled by changing its road grade, ground kind, type
 * and claim count along with the set of planned cells. Planning hands the cell's old state to the
 * road job and cancelling reads it back from there, so that state must be saved before the cell is
 * overwritten. Types are written through SetCellType, the other fields directly on the cell.
 */
#include "game/world/MapRoads.h"

#include "game/world/MapGrid.h"
#include "game/world/MapLimits.h"
#include "game/world/MapServices.h"
#include "game/world/MapSurface.h"

void MapRoads::SetPlannedRoads(const std::vector<int32>& cells) {
    m_planned.Clear();
    for (int32 cell : cells) m_planned.Insert(cell);
}

bool MapRoads::HasRoad(int32 cell) const {
    const MapCell& c = m_grid.GetCell(cell);
    return c.type == CellType::Road0 || c.type == CellType::Road1 || c.roadLevel != RoadMark::NoRoad ||
           m_planned.Contains(cell);
}

void MapRoads::PlanRoadCell(int32 cell, uint8 grade, int32 jobValue, const RawMaterialDescription* material) {
    if (!m_grid.IsValidCell(cell)) return;
    if (grade >= m_grid.GetCell(cell).roadLevel) return;
    // An earlier, worse plan is undone first, so that the new job remembers the cell as it was
    // before any plan and not the planned mark.
    if (m_planned.Contains(cell)) CancelPlannedRoad(cell);
    MapCell& c = m_grid.Cell(cell);
    // A claim is counted only where no road stood: from 0 a plan makes it 1, and replanning goes
    // back to 0 and up to 1 again.
    if (c.type != CellType::Road0 && c.type != CellType::Road1 && c.roadLevel == RoadMark::NoRoad &&
        !m_planned.Contains(cell))
        if (c.roadCount < RoadMark::MaxClaims) ++c.roadCount;
    if (m_services.roads) m_services.roads->AddRoadJob(cell, jobValue, material, c.roadLevel, c.groundKind, c.type);
    m_planned.Insert(cell);
    c.roadLevel = grade;
    c.groundKind = RoadMark::PlannedGround;
}

bool MapRoads::CancelPlannedRoad(int32 cell) {
    if (!m_grid.IsValidCell(cell)) return false;
    bool wasPlanned = m_planned.Contains(cell);
    // Without a remembered job the cell falls back to open land with no road.
    int32 level = RoadMark::NoRoad, ground = 0, type = CellType::Open;
    if (wasPlanned) {
        if (m_services.roads) {
            int32 l, g, t;
            if (m_services.roads->TakeRoadJob(cell, l, g, t)) {
                level = l;
                ground = g;
                type = t;
            }
        }
        m_planned.Erase(cell);
    }
    MapCell& c = m_grid.Cell(cell);
    // A cell that had no plan and no road keeps its ground: cancelling nothing must not open a wall.
    if (!wasPlanned) return c.roadLevel != RoadMark::NoRoad;
    if (c.roadLevel == RoadMark::NoRoad) {
        m_grid.SetCellType(cell, CellType::Open);
        return false;
    }
    // The claim goes back only when no road remains; a restored grade keeps it.
    if (level == RoadMark::NoRoad && c.roadCount > 0) --c.roadCount;
    c.roadLevel = static_cast<uint8>(level);
    c.groundKind = static_cast<uint8>(ground);
    m_grid.SetCellType(cell, static_cast<uint8>(type));
    if (level == RoadMark::NoRoad) return false;
    m_surface.RebuildGroundOverlays();
    return true;
}

void MapRoads::CompleteRoadCell(int32 cell, uint8 groundKind, uint8 newType) {
    if (!m_grid.IsValidCell(cell) || newType > MapLimits::HighestCellType) return;
    MapCell& c = m_grid.Cell(cell);
    if (newType == CellType::Open) {
        if (c.roadCount > 0) --c.roadCount;
        c.roadLevel = RoadMark::NoRoad;
        c.groundKind = 0;
        m_grid.SetCellType(cell, CellType::Open);
    } else {
        c.groundKind = groundKind;
        m_grid.SetCellType(cell, newType);
        // Cell 205 on a side of 100 is column 5, row 2, so the area runs to (6, 3).
        const int32 size = m_grid.GetSize();
        int32 column = cell % size, row = cell / size;
        m_surface.RefreshAreaSurface(column, row, column + 1, row + 1);
    }
    m_planned.Erase(cell);
    m_surface.RebuildGroundOverlays();
}
