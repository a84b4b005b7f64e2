// The map's operations on places: surface heights, footprints and zones, area queries, free-cell
// searches and the life of a road cell.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "game/world/MapRoutes.h"

// ---------------------------------------------------------------- surface and coordinates

Math::Vector3 Map::GetSurfacePoint(float x, float y, bool terrainOnly, Math::Vector3* normal) {
    Math::Vector3 terrainNormal(0, 0, 1);
    float h = m_services.ground ? m_services.ground->RayDown(x, y, &terrainNormal) : 0.0f;
    if (!terrainOnly && m_size > 0) {
        int32 column = std::clamp(static_cast<int32>(x + static_cast<float>(m_size / 2)), 0, m_size - 1);
        int32 row = std::clamp(static_cast<int32>(y + static_cast<float>(m_size / 2)), 0, m_size - 1);
        if (m_cells[CellIndex(column, row)].meshCount > 0) {
            Picking::Scene::Hit hit;
            if (m_structureScene.Intersect(Math::Vector3(x, y, 50), Math::Vector3(0, 0, -1), 100, hit) && hit.point.z > h) {
                if (normal) *normal = hit.normal;
                return hit.point;
            }
        }
    }
    if (normal) *normal = terrainNormal;
    return Math::Vector3(x, y, h);
}

Math::Vector3 Map::GetCellCentrePoint(int32 cell, bool terrainOnly, Math::Vector3* normal) {
    float x = CellCentreX(cell % m_size);
    float y = CellCentreX(cell / m_size);
    return GetSurfacePoint(x, y, terrainOnly, normal);
}

Math::Vector3 Map::GetCellSurfacePoint(int32 column, int32 row) {
    return GetSurfacePoint(CellCentreX(column), CellCentreX(row), false, nullptr);
}

Math::Vector3 Map::GetCellCornerPoint(int32 cell) {
    float x = static_cast<float>(cell % m_size - m_size / 2);
    float y = static_cast<float>(cell / m_size - m_size / 2);
    return GetSurfacePoint(x, y, false, nullptr);
}

int32 Map::CellIndexAt(const Math::Vector3& position) const {
    if (m_size <= 0) return -1;
    int32 column = std::clamp(static_cast<int32>(std::trunc(position.x + static_cast<float>(m_size / 2))), 0, m_size - 1);
    int32 row = std::clamp(static_cast<int32>(std::trunc(position.y + static_cast<float>(m_size / 2))), 0, m_size - 1);
    return column + m_size * row;
}

bool Map::IsInside(const Math::Vector3& position) const {
    float fx = std::trunc(position.x + static_cast<float>(m_size / 2));
    float fy = std::trunc(position.y + static_cast<float>(m_size / 2));
    return fx >= 0 && fy >= 0 && fx < static_cast<float>(m_size) && fy < static_cast<float>(m_size);
}

void Map::ClipRect(int32& x0, int32& y0, int32& x1, int32& y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_size);
    y1 = std::min(y1, m_size);
}

uint32 Map::AddPickingMesh(const Picking::PickingMesh* mesh, const Math::Transform& transform, int32 x, int32 y,
                           int32 w, int32 h, bool countCells) {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    ClipRect(x0, y0, x1, y1);
    if (countCells)
        for (int32 r = y0; r < y1; ++r)
            for (int32 c = x0; c < x1; ++c) ++m_cells[CellIndex(c, r)].meshCount;
    return m_structureScene.AddMesh(mesh, transform);
}

void Map::RemovePickingMesh(uint32 handle, int32 x, int32 y, int32 w, int32 h) {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c) {
            MapCell& cell = m_cells[CellIndex(c, r)];
            if (cell.meshCount > 0) --cell.meshCount;
        }
    m_structureScene.RemoveMesh(handle);
}

// ---------------------------------------------------------------- footprints

int32 Map::FootprintLayoutIndex(int32 dx, int32 dy, int32 w, int32 h, int32 rotation) {
    switch (rotation) {
    case 90: return dx * (h + 1) + dy;
    case 180: return dy * (w + 1) + (w - dx - 1);
    case 270: return (w - dx - 1) * (h + 1) + (h - dy - 1);
    default: return dx + (h - dy - 1) * (w + 1);
    }
}

// The layout character of a footprint cell; 0 when there is no layout. An index past the end of a
// short layout reads as a full cell, as if the layout were absent.
char Map::LayoutChar(const System::String& layout, int32 dx, int32 dy, int32 w, int32 h, int32 rotation) const {
    if (layout.IsEmpty()) return 0;
    int32 index = FootprintLayoutIndex(dx, dy, w, h, rotation);
    if (index < 0 || index >= layout.Length()) return 0;
    return layout.c_str()[index];
}

// Visits the rectangle's cells inside the map, rows first, with each cell's layout character.
template <class Visit>
void Map::ForEachFootprintCell(int32 x, int32 y, int32 w, int32 h, const System::String& layout, int32 rotation,
                               Visit&& visit) {
    for (int32 dy = 0; dy < h; ++dy)
        for (int32 dx = 0; dx < w; ++dx)
            if (IsInsideCell(x + dx, y + dy))
                visit(CellIndex(x + dx, y + dy), LayoutChar(layout, dx, dy, w, h, rotation));
}

bool Map::CanPlaceOnCell(int32 column, int32 row, uint32 typeMask, float minNormalZ, float heightTolerance,
                         float baseHeight, bool allowOccupied, bool allowRoad,
                         const ComponentDescription* ownTemplate) {
    if (!IsInsideCell(column, row)) return false;
    int32 cell = CellIndex(column, row);
    const MapCell& c = m_cells[cell];
    if (!(TypeBit(c.type) & typeMask)) return false;
    bool occupationOk;
    if (ownTemplate && (!c.zone || (m_services.entities && m_services.entities->GetTemplate(c.zone) == ownTemplate)))
        occupationOk = true;
    else
        occupationOk = allowOccupied || !c.zone;
    if (!occupationOk) return false;
    if (!allowRoad && c.roadCount != 0) return false;
    Math::Vector3 normal(0, 0, 1);
    Math::Vector3 p = GetCellCentrePoint(cell, false, &normal);
    if (normal.z < minNormalZ) return false;
    if (std::fabs(p.z - baseHeight) > heightTolerance) return false;
    return true;
}

bool Map::CanPlaceFootprint(int32 x, int32 y, int32 w, int32 h, uint32 defaultMask, const uint32* maskTable,
                            int32 maskTableCount, const System::String& maskLayout, float minNormalZ,
                            float heightTolerance, float baseHeight, bool allowOccupied,
                            const System::String& shapeLayout, int32 rotation,
                            const ComponentDescription* ownTemplate) {
    if (w <= 0 || h <= 0) return false;
    for (int32 dy = 0; dy < h; ++dy)
        for (int32 dx = 0; dx < w; ++dx) {
            uint32 mask = defaultMask;
            if (maskTable && maskTableCount > 0 && !maskLayout.IsEmpty()) {
                char digit = LayoutChar(maskLayout, dx, dy, w, h, rotation);
                int32 entry = digit >= '0' && digit <= '9' ? digit - '0' : -1;
                // A digit naming no table entry allows nothing rather than reading past the table.
                mask = entry >= 0 && entry < maskTableCount ? maskTable[entry] : 0;
            }
            bool allowRoad = LayoutChar(shapeLayout, dx, dy, w, h, rotation) == '.';
            if (!CanPlaceOnCell(x + dx, y + dy, mask, minNormalZ, heightTolerance, baseHeight, allowOccupied,
                                allowRoad, ownTemplate))
                return false;
        }
    return true;
}

bool Map::SetFootprint(ComponentEntity* entity, uint8 cellType, int32 x, int32 y, int32 w, int32 h,
                       const System::String& layout, int32 rotation) {
    if (cellType > MapLimits::HighestCellType) return false;
    // First make sure every entity in the way may go; only then change anything.
    std::vector<ComponentEntity*> displaced;
    for (int32 dy = 0; dy < h; ++dy)
        for (int32 dx = 0; dx < w; ++dx) {
            if (!IsInsideCell(x + dx, y + dy)) continue;
            ComponentEntity* other = m_cells[CellIndex(x + dx, y + dy)].occupant;
            if (!entity || !other || other == entity) continue;
            if (std::find(displaced.begin(), displaced.end(), other) != displaced.end()) continue;
            if (!m_services.entities || !m_services.entities->MayDisplace(other, entity)) return false;
            displaced.push_back(other);
        }
    // Each displaced entity leaves the world once, however many cells it covered.
    for (ComponentEntity* other : displaced) m_services.entities->RemoveEntity(other);

    ForEachFootprintCell(x, y, w, h, layout, rotation, [&](int32 cell, char ch) {
        uint8 type = m_cells[cell].type;
        if (ch == 0 || ch == '#') type = cellType;
        else if (ch == '_') type = CellType::Open;
        SetCellType(cell, type);
        m_cells[cell].occupant = ch == '.' ? nullptr : entity;
    });
    return true;
}

void Map::ClearFootprint(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h,
                         const System::String& layout, int32 rotation) {
    ForEachFootprintCell(x, y, w, h, layout, rotation, [&](int32 cell, char ch) {
        // A cell another footprint has taken over since (it displaced this entity) stays as
        // that footprint wrote it.
        ComponentEntity* occupant = m_cells[cell].occupant;
        if (occupant && occupant != entity) return;
        if (ch == 0 || ch == '#' || ch == '_') {
            uint8 t = ComputeCellType(cell);
            if (IsUnwalkableType(t) && m_cells[cell].zone && m_cells[cell].zone != entity) t = CellType::Open;
            SetCellType(cell, t);
        }
        m_cells[cell].occupant = nullptr;
    });
}

void Map::SetZoneCells(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h,
                       const System::String& layout, int32 rotation) {
    ForEachFootprintCell(x, y, w, h, layout, rotation, [&](int32 cell, char ch) {
        MapCell& c = m_cells[cell];
        if (ch != '.') {
            c.zone = entity;
        } else {
            c.zone = nullptr;
            if (entity) {
                if (c.roadCount < 255) ++c.roadCount;
            } else if (c.roadCount > 0) {
                --c.roadCount;
            }
        }
        m_routes->ZoneChanged(cell, c.zone != nullptr);
    });
}

// ---------------------------------------------------------------- area queries

bool Map::IsAreaEmpty(int32 x, int32 y, int32 w, int32 h) const {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c)
            if (m_cells[CellIndex(c, r)].occupant) return false;
    return true;
}

bool Map::IsAreaFreeOfRoads(int32 x, int32 y, int32 w, int32 h) const {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c)
            if (HasRoad(CellIndex(c, r))) return false;
    return true;
}

bool Map::IsAreaFreeOfResources(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* filter) const {
    if (!m_services.entities) return true;
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c) {
            ComponentEntity* o = m_cells[CellIndex(c, r)].occupant;
            if (!o || !m_services.entities->IsNaturalResource(o)) continue;
            if (!filter || m_services.entities->GetTemplate(o) == filter) return false;
        }
    return true;
}

bool Map::AreaHasOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner) const {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c)
            if (m_cells[CellIndex(c, r)].owner == owner) return true;
    return false;
}

void Map::SetAreaOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner) {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c) m_cells[CellIndex(c, r)].owner = owner;
}

void Map::CollectEntitiesInArea(int32 x, int32 y, int32 w, int32 h, Collection::Array<AreaEntry>& list,
                                bool includeRoads) const {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c) {
            int32 cell = CellIndex(c, r);
            if (m_cells[cell].occupant) list.Append(AreaEntry{cell, 0, m_cells[cell].occupant});
            if (includeRoads && HasRoad(cell)) list.Append(AreaEntry{cell, 0, nullptr});
        }
}

void Map::CollectFootprintEntities(ComponentEntity* entity, Collection::Array<AreaEntry>& list,
                                   bool includeRoads) const {
    int32 x, y, w, h;
    if (!entity || !m_services.entities || !m_services.entities->GetFootprint(entity, x, y, w, h)) return;
    CollectEntitiesInArea(x, y, w, h, list, includeRoads);
}

void Map::SortCellsByDistance(Collection::Array<AreaEntry>& list, int32 target) const {
    int32 tx = target % m_size, ty = target / m_size;
    for (AreaEntry& e : list) {
        int32 dc = e.cell % m_size - tx, dr = e.cell / m_size - ty;
        e.key = dr * dr + dc * dc;
    }
    std::stable_sort(list.begin(), list.end(), [](const AreaEntry& a, const AreaEntry& b) { return a.key < b.key; });
}

// ---------------------------------------------------------------- searches

int32 Map::FindNearestFreeCell(int32 cell, bool useMask, uint32 typeMask) {
    if (!IsValidCell(cell)) return -1;
    int32 c0 = cell % m_size, r0 = cell / m_size;
    for (int32 k = 0; k < MapLimits::FreeCellRings; ++k)
        for (int32 r = r0 - k; r <= r0 + k; ++r)
            for (int32 c = c0 - k; c <= c0 + k; ++c) {
                if (std::max(std::abs(c - c0), std::abs(r - r0)) != k || !IsInsideCell(c, r)) continue;
                int32 i = CellIndex(c, r);
                const MapCell& m = m_cells[i];
                if (m.occupant || m.zone) continue;
                if (useMask) {
                    if (TypeBit(m.type) & typeMask) return i;
                    continue;
                }
                if (m.type != CellType::Open || m.roadCount != 0) continue;
                Math::Vector3 normal(0, 0, 1);
                GetCellCentrePoint(i, false, &normal);
                if (normal.z >= MapLimits::DropMinNormalZ) return i;
            }
    return -1;
}

int32 Map::FindNeighbourToward(int32 cell, int32 target, uint32 typeMask) const {
    if (!IsValidCell(cell) || !IsValidCell(target)) return -1;
    int32 c0 = cell % m_size, r0 = cell / m_size;
    int32 tx = target % m_size, ty = target / m_size;
    int32 best = -1;
    int64 bestDistance = 0;
    for (int32 c = c0 - 1; c <= c0 + 1; ++c)
        for (int32 r = r0 - 1; r <= r0 + 1; ++r) {
            if ((c == c0 && r == r0) || !IsInsideCell(c, r)) continue;
            int32 i = CellIndex(c, r);
            if (!(TypeBit(m_cells[i].type) & typeMask)) continue;
            int64 d = int64(c - tx) * (c - tx) + int64(r - ty) * (r - ty);
            if (best < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
    return best;
}

// ---------------------------------------------------------------- roads

bool Map::HasRoad(int32 cell) const {
    const MapCell& c = m_cells[cell];
    return c.type == CellType::Road0 || c.type == CellType::Road1 || c.roadLevel != 255 || m_plannedRoads.Contains(cell);
}

void Map::PlanRoadCell(int32 cell, uint8 grade, int32 jobValue, const RawMaterialDescription* material) {
    if (!IsValidCell(cell)) return;
    if (grade >= m_cells[cell].roadLevel) return;
    if (m_plannedRoads.Contains(cell)) CancelPlannedRoad(cell);
    MapCell& c = m_cells[cell];
    if (c.type != CellType::Road0 && c.type != CellType::Road1 && c.roadLevel == 255 && !m_plannedRoads.Contains(cell))
        if (c.roadCount < 255) ++c.roadCount;
    if (m_services.roads) m_services.roads->AddRoadJob(cell, jobValue, material, c.roadLevel, c.groundKind, c.type);
    m_plannedRoads.Insert(cell);
    c.roadLevel = grade;
    c.groundKind = GroundPlannedRoad;
}

bool Map::CancelPlannedRoad(int32 cell) {
    if (!IsValidCell(cell)) return false;
    bool wasPlanned = m_plannedRoads.Contains(cell);
    int32 level = 255, ground = 0, type = CellType::Open;
    if (wasPlanned) {
        if (m_services.roads) {
            int32 l, g, t;
            if (m_services.roads->TakeRoadJob(cell, l, g, t)) {
                level = l;
                ground = g;
                type = t;
            }
        }
        m_plannedRoads.Erase(cell);
    }
    MapCell& c = m_cells[cell];
    // A cell that had no plan and no road keeps its ground: cancelling nothing must not open a wall.
    if (!wasPlanned) return c.roadLevel != 255;
    if (c.roadLevel == 255) {
        SetCellType(cell, CellType::Open);
        return false;
    }
    if (level == 255 && c.roadCount > 0) --c.roadCount;
    c.roadLevel = static_cast<uint8>(level);
    c.groundKind = static_cast<uint8>(ground);
    SetCellType(cell, static_cast<uint8>(type));
    if (level == 255) return false;
    RebuildGroundOverlays();
    return true;
}

void Map::CompleteRoadCell(int32 cell, uint8 groundKind, uint8 newType) {
    if (!IsValidCell(cell) || newType > MapLimits::HighestCellType) return;
    MapCell& c = m_cells[cell];
    if (newType == CellType::Open) {
        if (c.roadCount > 0) --c.roadCount;
        c.roadLevel = 255;
        c.groundKind = 0;
        SetCellType(cell, CellType::Open);
    } else {
        c.groundKind = groundKind;
        SetCellType(cell, newType);
        int32 column = cell % m_size, row = cell / m_size;
        RefreshAreaSurface(column, row, column + 1, row + 1);
    }
    m_plannedRoads.Erase(cell);
    RebuildGroundOverlays();
}

void Map::RefreshAreaSurface(int32 x0, int32 y0, int32 x1, int32 y1) {
    int32 cx0 = x0, cy0 = y0, cx1 = x1 + 1, cy1 = y1 + 1;
    ClipRect(cx0, cy0, cx1, cy1);
    for (int32 r = cy0; r < cy1; ++r)
        for (int32 c = cx0; c < cx1; ++c) {
            Math::Vector3 p = GetCellSurfacePoint(c, r);
            if (m_services.ground) m_services.ground->SetVertexHeight(p.x, p.y, p.z);
        }
    RebuildGroundOverlays();
}
