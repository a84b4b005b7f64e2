#include "game/world/MapPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/world/MapGrid.h"
#include "game/world/MapLimits.h"
#include "game/world/MapServices.h"
#include "game/world/MapSurface.h"

int32 MapPlacement::FootprintLayoutIndex(int32 dx, int32 dy, int32 w, int32 h, int32 rotation) {
    switch (rotation) {
    case 90: return dx * (h + 1) + dy;
    case 180: return dy * (w + 1) + (w - dx - 1);
    case 270: return (w - dx - 1) * (h + 1) + (h - dy - 1);
    default: return dx + (h - dy - 1) * (w + 1);
    }
}

// The layout character of a footprint cell; 0 when there is no layout. An index past the end of a
// short layout reads as a full cell, as if the layout were absent.
char MapPlacement::LayoutChar(const System::String& layout, int32 dx, int32 dy, int32 w, int32 h, int32 rotation) {
    if (layout.IsEmpty()) return 0;
    int32 index = FootprintLayoutIndex(dx, dy, w, h, rotation);
    if (index < 0 || index >= layout.Length()) return 0;
    return layout.c_str()[index];
}

namespace {
// The offsets [first, end) of a run of length cells from start that lie on a map of size cells:
// a damaged rectangle far larger than the map costs no more than the map.
void ClipRun(int32 start, int32 length, int32 size, int32& first, int32& end) {
    first = static_cast<int32>(std::clamp<int64>(-static_cast<int64>(start), 0, std::max(length, 0)));
    end = static_cast<int32>(std::clamp<int64>(static_cast<int64>(size) - start, first, std::max(length, 0)));
}
}  // namespace

// Visits the rectangle's cells inside the map, rows first, with each cell's layout character.
template <class Visit>
void MapPlacement::ForEachFootprintCell(int32 x, int32 y, int32 w, int32 h, const System::String& layout,
                                        int32 rotation, Visit&& visit) {
    int32 dx0, dx1, dy0, dy1;
    ClipRun(x, w, m_grid.GetSize(), dx0, dx1);
    ClipRun(y, h, m_grid.GetSize(), dy0, dy1);
    for (int32 dy = dy0; dy < dy1; ++dy)
        for (int32 dx = dx0; dx < dx1; ++dx)
            visit(m_grid.CellIndex(x + dx, y + dy), LayoutChar(layout, dx, dy, w, h, rotation));
}

bool MapPlacement::CanPlaceOnCell(int32 column, int32 row, uint32 typeMask, bool allowRoad,
                                  const PlacementRules& rules) {
    if (!m_grid.IsInsideCell(column, row)) return false;
    int32 cell = m_grid.CellIndex(column, row);
    const MapCell& c = m_grid.GetCell(cell);
    if (!(TypeBit(c.type) & typeMask)) return false;
    bool occupationOk;
    if (rules.ownTemplate &&
        (!c.zone || (m_services.entities && m_services.entities->GetTemplate(c.zone) == rules.ownTemplate)))
        occupationOk = true;
    else
        occupationOk = rules.allowOccupied || !c.zone;
    if (!occupationOk) return false;
    if (!allowRoad && c.roadCount != 0) return false;
    Math::Vector3 normal(0, 0, 1);
    Math::Vector3 p = m_surface.GetCellCentrePoint(cell, false, &normal);
    if (normal.z < rules.minNormalZ) return false;
    if (std::fabs(p.z - rules.baseHeight) > rules.heightTolerance) return false;
    return true;
}

bool MapPlacement::CanPlaceFootprint(const FootprintSite& site, const PlacementRules& rules) {
    const int32 w = site.w, h = site.h;
    if (w <= 0 || h <= 0) return false;
    const bool useMaskTable = site.maskTable && site.maskTableCount > 0 && !site.maskLayout.IsEmpty();
    for (int32 dy = 0; dy < h; ++dy)
        for (int32 dx = 0; dx < w; ++dx) {
            uint32 mask = site.defaultMask;
            if (useMaskTable) {
                char digit = LayoutChar(site.maskLayout, dx, dy, w, h, site.rotation);
                int32 entry = digit >= '0' && digit <= '9' ? digit - '0' : -1;
                // A digit naming no table entry allows nothing rather than reading past the table.
                mask = entry >= 0 && entry < site.maskTableCount ? site.maskTable[entry] : 0;
            }
            bool allowRoad = LayoutChar(site.shapeLayout, dx, dy, w, h, site.rotation) == '.';
            if (!CanPlaceOnCell(site.x + dx, site.y + dy, mask, allowRoad, rules)) return false;
        }
    return true;
}

bool MapPlacement::SetFootprint(ComponentEntity* entity, uint8 cellType, int32 x, int32 y, int32 w, int32 h,
                                const System::String& layout, int32 rotation) {
    if (cellType > MapLimits::HighestCellType) return false;
    // First make sure every entity in the way may go; only then change anything.
    std::vector<ComponentEntity*> displaced;
    int32 dx0, dx1, dy0, dy1;
    ClipRun(x, w, m_grid.GetSize(), dx0, dx1);
    ClipRun(y, h, m_grid.GetSize(), dy0, dy1);
    for (int32 dy = dy0; dy < dy1; ++dy)
        for (int32 dx = dx0; dx < dx1; ++dx) {
            ComponentEntity* other = m_grid.GetCell(m_grid.CellIndex(x + dx, y + dy)).occupant;
            if (!entity || !other || other == entity) continue;
            if (std::find(displaced.begin(), displaced.end(), other) != displaced.end()) continue;
            if (!m_services.entities || !m_services.entities->MayDisplace(other, entity)) return false;
            displaced.push_back(other);
        }
    // Each displaced entity leaves the world once, however many cells it covered.
    for (ComponentEntity* other : displaced) m_services.entities->RemoveEntity(other);

    ForEachFootprintCell(x, y, w, h, layout, rotation, [&](int32 cell, char ch) {
        uint8 type = m_grid.GetCell(cell).type;
        if (ch == 0 || ch == '#') type = cellType;
        else if (ch == '_') type = CellType::Open;
        m_grid.SetCellType(cell, type);
        m_grid.Cell(cell).occupant = ch == '.' ? nullptr : entity;
    });
    return true;
}

void MapPlacement::ClearFootprint(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h,
                                  const System::String& layout, int32 rotation) {
    ForEachFootprintCell(x, y, w, h, layout, rotation, [&](int32 cell, char ch) {
        MapCell& c = m_grid.Cell(cell);
        // A cell another footprint has taken over since (it displaced this entity) stays as
        // that footprint wrote it.
        if (c.occupant && c.occupant != entity) return;
        if (ch == 0 || ch == '#' || ch == '_') {
            uint8 t = m_surface.ComputeCellType(cell);
            if (IsUnwalkableType(t) && c.zone && c.zone != entity) t = CellType::Open;
            m_grid.SetCellType(cell, t);
        }
        c.occupant = nullptr;
    });
}

void MapPlacement::SetZoneCells(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h,
                                const System::String& layout, int32 rotation) {
    ForEachFootprintCell(x, y, w, h, layout, rotation, [&](int32 cell, char ch) {
        MapCell& c = m_grid.Cell(cell);
        if (ch != '.') {
            m_grid.SetZone(cell, entity);
            return;
        }
        if (entity) {
            if (c.roadCount < RoadMark::MaxClaims) ++c.roadCount;
        } else if (c.roadCount > 0) {
            --c.roadCount;
        }
        m_grid.SetZone(cell, nullptr);
    });
}
