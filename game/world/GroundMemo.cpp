#include "game/world/GroundMemo.h"

#include "game/world/Map.h"

bool GroundMemo::Hold(const Map& map, const Math::Vector3& p) {
    uint64 changes = 0;
    const int32 cell = map.CellIndexAt(p);
    if (cell < 0 || _askAfresh || !map.GetGroundChanges(changes)) {
        m_cell = -1;
        return false;
    }
    if (cell == m_cell && &map == m_map && changes == m_changes) return true;
    const MapCell& c = map.GetCell(cell);
    m_map = &map;
    m_changes = changes;
    m_cell = cell;
    m_path = c.type == CellType::Path;
    m_floor = c.meshCount > 0;
    m_ground.column = -1;
    return true;
}

bool GroundMemo::IsPath(const Map& map, const Math::Vector3& p) {
    if (Hold(map, p)) return m_path;
    const int32 cell = map.CellIndexAt(p);
    return cell >= 0 && map.GetCellType(cell) == CellType::Path;
}

Math::Vector3 GroundMemo::SurfacePoint(Map& map, const Math::Vector3& p) {
    if (!Hold(map, p) || m_floor) return map.GetSurfacePoint(p.x, p.y, false);
    if (!m_ground.Holds(p.x, p.y)) {
        const MapGround* ground = map.GetServices().ground;
        if (!ground || !ground->GetGroundCell(p.x, p.y, m_ground)) {
            m_ground.column = -1;
            return map.GetSurfacePoint(p.x, p.y, false);
        }
    }
    return Math::Vector3(p.x, p.y, m_ground.HeightAt(p.x, p.y));
}
