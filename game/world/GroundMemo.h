#pragma once
// What a walker stands on where it is: a path (at height 0) or the map's surface point. The map
// cell and the heightmap cell of the last question are kept and the answer is worked out from them
// while the point stays inside both and the map's ground notes no change (GroundChanges), to the
// bit what asking the map gives; a walker mostly asks again inside the cells of its last answer,
// which on a large map are seldom in the cache. A cell a structure floor may cover, and a ground
// that notes no changes, are asked afresh. Not saved.
#include "game/world/MapServices.h"
#include "math/Vector3.h"
#include "system/Types.h"

class Map;

class GroundMemo {
public:
    // True when the cell under p is a path. Otherwise surface, when given, receives
    // Map::GetSurfacePoint(p.x, p.y, false).
    bool Stand(Map& map, const Math::Vector3& p, Math::Vector3* surface);
    // Tests ask the map every time, to compare.
    static inline bool _askAfresh = false;

private:
    const Map* m_map = nullptr;
    uint64 m_changes = 0;
    int32 m_cell = -1;
    bool m_path = false;
    bool m_floor = false;
    GroundCell m_ground;
};
