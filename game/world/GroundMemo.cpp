/*
 * Answers what a point stands on from two kept pieces, the map cell's type and the ground cell's
 * heights, and refills each only when the point or the change count has left it.
 */
#include "game/world/GroundMemo.h"

#include "game/world/Map.h"

bool GroundMemo::Stand(Map& map, const Math::Vector3& p, Math::Vector3* surface) {
    uint64 changes = 0;
    const int32 cell = map.CellIndexAt(p);
    if (cell < 0 || _askAfresh || !map.GetGroundChanges(changes)) {
        // No valid cell equals -1, so the next question that may use the memo refills it.
        m_cell = -1;
        if (cell >= 0 && map.GetCellType(cell) == CellType::Path) return true;
        if (surface) *surface = map.GetSurfacePoint(p.x, p.y, false);
        return false;
    }
    if (cell != m_cell || &map != m_map || changes != m_changes) {
        const uint8 stand = map.GetStand(cell);
        m_map = &map;
        m_changes = changes;
        m_cell = cell;
        m_path = (stand & MapGrid::StandTypeMask) == CellType::Path;
        m_floor = (stand & MapGrid::StandFloor) != 0;
        // The kept heights belong to the old cell or change count, so they are dropped here too.
        m_ground.column = -1;
    }
    if (m_path) return true;
    if (!surface) return false;
    if (m_floor) {
        *surface = map.GetSurfacePoint(p.x, p.y, false);
        return false;
    }
    if (!m_ground.Holds(p.x, p.y)) {
        const MapGround* ground = map.GetServices().ground;
        if (!ground || !ground->GetGroundCell(p.x, p.y, m_ground)) {
            m_ground.column = -1;
            *surface = map.GetSurfacePoint(p.x, p.y, false);
            return false;
        }
    }
    *surface = Math::Vector3(p.x, p.y, m_ground.HeightAt(p.x, p.y));
    return false;
}
