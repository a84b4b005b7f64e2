/*
 * Turns world points into map cells, measures distances between cells and finds the cell where an
 * entity is reached. A cell is row * size + column, and the world's origin lies in the middle of
 * the map, so half the size is added to a coordinate first. A result of -1 means no cell.
 */
#include "game/town/AccessCell.h"

#include <algorithm>
#include <cmath>

#include "game/entity/ComponentEntity.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"

int32 Town::CellOfPoint(const Math::Vector3& point, int32 size) {
    if (size <= 0) return -1;
    const float half = static_cast<float>(size / 2);
    // trunc toward zero, then clamp: a point less than a cell outside the low edge is column 0.
    const float fc = point.x + half, fr = point.y + half;
    // Both ends are limited while the value is still a float, because casting one outside the
    // int32 range is undefined. For size 10, x = 2.3 gives column 7 and x = -5.5 gives column 0.
    const int32 c = fc >= static_cast<float>(size) ? size - 1 : std::max(0, static_cast<int32>(std::max(fc, -1.0f)));
    const int32 r = fr >= static_cast<float>(size) ? size - 1 : std::max(0, static_cast<int32>(std::max(fr, -1.0f)));
    return r * size + c;
}

int32 Town::StraightDistance(int32 a, int32 b, int32 size) {
    if (size <= 0) return 0;
    const float dr = static_cast<float>(a / size - b / size);
    const float dc = static_cast<float>(a % size - b % size);
    // The fraction is dropped: 3 rows and 3 columns apart is 4.24, returned as 4.
    return static_cast<int32>(std::sqrt(dr * dr + dc * dc));
}

// The first interaction point wins; without one, the middle of the footprint is used. A 4 by 3
// footprint at column 10, row 20 gives column 12, row 21.
int32 GetEntityAccessCell(const ComponentEntity& entity, Math::Vector3* point) {
    Map* map = TownServices::GetCurrent().map;
    const int32 size = map ? map->GetSize() : 0;
    if (size <= 0) return -1;
    int32 cell = -1;
    const InteractComponent* interact = entity.GetComponent<InteractComponent>();
    if (interact && interact->CountPoints(0) >= 1) {
        cell = Town::CellOfPoint(interact->GetPointTransform(0, 0), size);
    } else if (const MapComponent* footprint = entity.GetComponent<MapComponent>()) {
        int32 x, y, w, h;
        footprint->GetRect(x, y, w, h);
        cell = (y + (h >> 1)) * size + x + (w >> 1);
        if (!map->IsValidCell(cell)) cell = -1;
    }
    // The point is the centre of the cell, not the interaction point itself, and is left unwritten
    // when no cell is found.
    if (point && cell >= 0) *point = map->GetCellCentrePoint(cell, false);
    return cell;
}
