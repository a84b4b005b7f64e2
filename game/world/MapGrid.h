#pragma once
// The map's cells and what their types alone decide: the walk regions, the connected walkable
// areas a walker can cross. size x size cells, index = column + size * row, centred on the world
// origin. Every change of a cell's type or zone goes through here and is told to the watcher (the
// routes) at once, so the searches see the changes in the order the game made them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/world/MapServices.h"
#include "game/world/MapTypes.h"
#include "math/Vector3.h"

namespace IO { class Serializer; }
class ComponentDescription;
class MapEntities;

struct MapCell {
    ComponentEntity* zone = nullptr;       // the zone entity claiming the cell
    ComponentEntity* occupant = nullptr;   // the entity whose footprint covers the cell
    const ComponentDescription* owner = nullptr;   // the template that last grew something here
    int32 regionNode = -1;
    // Walk-region label, 0 when unwalkable. Held wider than the 16 bits older saves kept it in,
    // so that a map with more than 65535 separate areas never wraps two areas onto one label.
    int32 walkRegion = 0;
    uint8 influence[Influence::Kinds] = {};
    uint8 roadCount = 0;
    uint8 type = 0;
    uint8 roadLevel = RoadMark::NoRoad;
    uint8 groundKind = 0;
    uint8 fertility = 0;
    int8 meshCount = 0;
};

// Hears the grid changes the route searches must see.
class MapGridWatcher {
public:
    virtual ~MapGridWatcher() = default;
    virtual void CellTypeChanged(int32 cell, uint8 type, bool crossesWalkability) = 0;
    virtual void ZoneChanged(int32 cell, bool claimed) = 0;
};

class MapGrid {
public:
    explicit MapGrid(MapGridWatcher& watcher) : m_watcher(watcher) {}

    // size x size fresh cells (type 0, to be classified by the caller); the watcher is not told.
    void Reset(int32 size);
    // Cells read from a save take over; their walk labels are recomputed on the next query.
    void Adopt(int32 size, std::vector<MapCell> cells);

    int32 GetSize() const { return m_size; }
    int32 GetCellCount() const { return m_size * m_size; }
    bool IsValidCell(int32 cell) const { return cell >= 0 && cell < m_size * m_size; }
    bool IsInsideCell(int32 column, int32 row) const {
        return column >= 0 && row >= 0 && column < m_size && row < m_size;
    }
    int32 CellIndex(int32 column, int32 row) const { return column + m_size * row; }
    const MapCell& GetCell(int32 cell) const { return m_cells[cell]; }
    // The map's parts write the fields that no watcher needs to hear of through this; a cell's
    // type and floor count go through the setters below, which keep the stand bytes.
    MapCell& Cell(int32 cell) { return m_cells[cell]; }

    // A byte a cell of what a walker entering it reads: the type (bits 0-6) and whether a
    // structure floor covers it (StandFloor). A map cell spans most of a cache line, so on a
    // large map each walker's step would miss on it; these bytes stay in cache.
    static constexpr uint8 StandTypeMask = 0x7F;
    static constexpr uint8 StandFloor = 0x80;
    uint8 GetStand(int32 cell) const { return m_stand[static_cast<size_t>(cell)]; }
    uint8 GetType(int32 cell) const { return m_stand[static_cast<size_t>(cell)] & StandTypeMask; }
    // A type set while the grid is built or read: no watcher, change count or walk labels.
    void ClassifyCell(int32 cell, uint8 type) {
        m_cells[cell].type = type;
        SyncStand(cell);
    }
    // A structure floor laid over the cell, or taken up.
    void AddFloor(int32 cell) {
        ++m_cells[cell].meshCount;
        SyncStand(cell);
    }
    void RemoveFloor(int32 cell) {
        if (m_cells[cell].meshCount > 0) --m_cells[cell].meshCount;
        SyncStand(cell);
    }
    // Clips a rectangle to the map; x1 and y1 are exclusive.
    void ClipRect(int32& x0, int32& y0, int32& x1, int32& y1) const;

    // World coordinates: a column's (or row's) centre, and the cell under a point.
    float CellCentreX(int32 column) const {
        return static_cast<float>(column) - (static_cast<float>(m_size / 2) - 0.5f);
    }
    // Every walker asks this several times a step: kept in line.
    int32 CellIndexAt(const Math::Vector3& position) const {
        if (m_size <= 0) return -1;
        const float half = static_cast<float>(m_size / 2);
        const int32 column = std::clamp(static_cast<int32>(std::trunc(position.x + half)), 0, m_size - 1);
        const int32 row = std::clamp(static_cast<int32>(std::trunc(position.y + half)), 0, m_size - 1);
        return column + m_size * row;
    }
    bool IsInside(const Math::Vector3& position) const;

    // False (and nothing changed) for a cell outside the map or a type above the highest.
    bool SetCellType(int32 cell, uint8 type);
    void SetZone(int32 cell, ComponentEntity* entity);

    // The CellChanges count after the last change of a type or zone in the columns x0..x1 and
    // rows y0..y1 (inclusive, clipped to the map; kept per square of cells, so a change next to
    // the rectangle may count too): an answer worked out from those cells at count n holds while
    // this stays at or below n.
    uint64 LastChangeIn(int32 x0, int32 y0, int32 x1, int32 y1) const;

    void MarkWalkabilityChange(uint8 oldType, uint8 newType);
    void UpdateWalkRegions();
    bool AreWalkRegionsDirty() const { return m_walkRegionsDirty; }
    bool AreConnected(uint32 typeMask, int32 a, int32 b);

    // One cell's saved fields in their saved order; the same code writes and reads them.
    static void SerializeCell(IO::Serializer& s, MapCell& cell, int32 version, MapEntities& entities);

private:
    void FloodWalkRegion(int32 start, int32 label);
    // Every square's stamp becomes the count just noted (a new or loaded grid).
    void StampAll();
    static uint8 StandOf(const MapCell& c) {
        return static_cast<uint8>((c.type & StandTypeMask) | (c.meshCount > 0 ? StandFloor : 0));
    }
    void SyncStand(int32 cell) { m_stand[static_cast<size_t>(cell)] = StandOf(m_cells[cell]); }
    void SyncAllStands();
    void StampCell(int32 cell) {
        const int32 column = cell % m_size, row = cell / m_size;
        m_tileStamps[static_cast<size_t>((row >> StampTileShift) * m_tilesAcross + (column >> StampTileShift))] =
            CellChanges::Get();
    }

    MapGridWatcher& m_watcher;
    int32 m_size = 0;
    std::vector<MapCell> m_cells;
    std::vector<uint8> m_stand;
    bool m_walkRegionsDirty = true;
    std::vector<int32> m_floodQueue;
    // Squares of 16 x 16 cells, each stamped with the CellChanges count of its last change.
    static constexpr int32 StampTileShift = 4;
    int32 m_tilesAcross = 0;
    std::vector<uint64> m_tileStamps;
};
