/*
 * Keeps three things in step with the cell array: the stand bytes, the change stamps of each
 * square and the walk-region labels. A type change writes the cell, its stand byte and its stamp
 * before the watcher hears of it, so a listener finds them agreeing. Walk labels are lazy: changes
 * only mark them dirty, and the next connectivity question relabels the whole map. Replacing the
 * grid rebuilds stands and stamps at once and leaves the labels for that question.
 */
#include "game/world/MapGrid.h"

#include <algorithm>
#include <cmath>

#include "game/world/MapLimits.h"
#include "game/world/MapServices.h"
#include "io/Serializer.h"

namespace {
// Only a change between a walkable and an unwalkable type can join or split walk regions.
bool CrossesWalkability(uint8 oldType, uint8 newType) {
    return (IsWalkableType(oldType) && IsUnwalkableType(newType)) || (IsUnwalkableType(oldType) && IsWalkableType(newType));
}
}  // namespace

void MapGrid::Reset(int32 size) {
    m_size = size;
    m_cells.assign(static_cast<size_t>(size) * static_cast<size_t>(size), MapCell{});
    SyncAllStands();
    m_walkRegionsDirty = true;
    // The counts must be raised before StampAll, which copies the current CellChanges count into
    // every square.
    GroundChanges::Note();
    CellChanges::Note();
    StampAll();
}

// The vector must hold size * size cells: validity checks and labelling go by m_size, not by the
// vector's length.
void MapGrid::Adopt(int32 size, std::vector<MapCell> cells) {
    m_size = size;
    m_cells = std::move(cells);
    SyncAllStands();
    m_walkRegionsDirty = true;
    GroundChanges::Note();
    CellChanges::Note();
    StampAll();
}

// A rectangle wholly off the map comes back inverted and so reads as empty: at size 100, columns
// 120 to 130 become 120 to 100.
void MapGrid::ClipRect(int32& x0, int32& y0, int32& x1, int32& y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_size);
    y1 = std::min(y1, m_size);
}

bool MapGrid::IsInside(const Math::Vector3& position) const {
    float fx = std::trunc(position.x + static_cast<float>(m_size / 2));
    float fy = std::trunc(position.y + static_cast<float>(m_size / 2));
    return fx >= 0 && fy >= 0 && fx < static_cast<float>(m_size) && fy < static_cast<float>(m_size);
}

bool MapGrid::SetCellType(int32 cell, uint8 type) {
    // Refused where it enters: a type beyond the highest would make every later save unloadable.
    if (!IsValidCell(cell) || type > MapLimits::HighestCellType) return false;
    // Worked out while the cell still holds its old type; after the write below, the two types
    // would be equal and nothing would cross.
    bool crosses = CrossesWalkability(m_cells[cell].type, type);
    if (crosses) m_walkRegionsDirty = true;
    // A walker on a path stands at height 0, so making or unmaking one moves the ground.
    if ((m_cells[cell].type == CellType::Path) != (type == CellType::Path)) GroundChanges::Note();
    m_cells[cell].type = type;
    SyncStand(cell);
    CellChanges::Note();
    StampCell(cell);
    m_watcher.CellTypeChanged(cell, type, crosses);
    return true;
}

// The cell must be valid, as nothing here checks it. A null entity lifts the claim, which the
// watcher hears as false.
void MapGrid::SetZone(int32 cell, ComponentEntity* entity) {
    m_cells[cell].zone = entity;
    CellChanges::Note();
    StampCell(cell);
    m_watcher.ZoneChanged(cell, entity != nullptr);
}

void MapGrid::SyncAllStands() {
    m_stand.resize(m_cells.size());
    for (size_t i = 0; i < m_cells.size(); ++i) m_stand[i] = StandOf(m_cells[i]);
}

void MapGrid::StampAll() {
    // Rounded up so that a partial square at the edge gets a stamp too: 100 cells need (100 + 15)
    // >> 4 = 7 squares.
    m_tilesAcross = (m_size + (1 << StampTileShift) - 1) >> StampTileShift;
    m_tileStamps.assign(static_cast<size_t>(m_tilesAcross) * static_cast<size_t>(m_tilesAcross), CellChanges::Get());
}

uint64 MapGrid::LastChangeIn(int32 x0, int32 y0, int32 x1, int32 y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_size - 1);
    y1 = std::min(y1, m_size - 1);
    uint64 last = 0;
    // The y0 <= y1 and x0 <= x1 tests catch rectangles emptied by clipping: at size 100, rows 101
    // to 99 both fall in square 6, which would otherwise be read. An empty rectangle gives 0.
    for (int32 ty = y0 >> StampTileShift; ty <= y1 >> StampTileShift && y0 <= y1; ++ty)
        for (int32 tx = x0 >> StampTileShift; tx <= x1 >> StampTileShift && x0 <= x1; ++tx)
            last = std::max(last, m_tileStamps[static_cast<size_t>(ty * m_tilesAcross + tx)]);
    return last;
}

void MapGrid::MarkWalkabilityChange(uint8 oldType, uint8 newType) {
    if (CrossesWalkability(oldType, newType)) m_walkRegionsDirty = true;
}

void MapGrid::UpdateWalkRegions() {
    if (!m_walkRegionsDirty) return;
    m_walkRegionsDirty = false;
    // The flood takes a nonzero label as done, so old labels must go first. Labels start at 1
    // because 0 means no region.
    for (MapCell& c : m_cells) c.walkRegion = 0;
    int32 label = 1;
    int32 count = m_size * m_size;
    for (int32 cell = 0; cell < count; ++cell) {
        if (m_cells[cell].walkRegion == 0 && IsWalkableType(m_cells[cell].type)) {
            FloodWalkRegion(cell, label);
            ++label;
        }
    }
}

// Scanline fill, eight-connected: each run is widened by one cell on both sides before the rows
// above and below are queued, so cells touching at a corner share a region as the route search
// lets walkers step diagonally between them.
void MapGrid::FloodWalkRegion(int32 start, int32 label) {
    m_floodQueue.clear();
    m_floodQueue.push_back(start);
    MapCell* cells = m_cells.data();
    const int32 size = m_size;
    // Indexed rather than iterated, since the loop appends to the queue and may move its storage.
    for (size_t head = 0; head < m_floodQueue.size(); ++head) {
        int32 cell = m_floodQueue[head];
        // A cell can be queued from several runs before it is labelled; the later copies end here.
        if (cells[cell].walkRegion != 0 || !IsWalkableType(cells[cell].type)) continue;
        int32 row = cell / size;
        int32 first = size * row, last = first + size - 1;
        int32 l = cell, r = cell;
        while (l - 1 >= first && IsWalkableType(cells[l - 1].type)) --l;
        while (r + 1 <= last && IsWalkableType(cells[r + 1].type)) ++r;
        for (int32 i = l; i <= r; ++i) cells[i].walkRegion = label;
        // Widening stops at the row's ends, as index l - 1 at column 0 is the last cell of the row
        // before. A run over columns 3 to 5 looks at columns 2 to 6 above and below.
        int32 wl = l - 1 >= first ? l - 1 : l;
        int32 wr = r + 1 <= last ? r + 1 : r;
        if (row > 0)
            for (int32 i = wl - size; i <= wr - size; ++i)
                if (cells[i].walkRegion == 0 && IsWalkableType(cells[i].type)) m_floodQueue.push_back(i);
        if (row < size - 1)
            for (int32 i = wl + size; i <= wr + size; ++i)
                if (cells[i].walkRegion == 0 && IsWalkableType(cells[i].type)) m_floodQueue.push_back(i);
    }
}

// Labels cover walkable cells only, so once the mask or either end admits an unwalkable type they
// prove nothing, and the answer is true: not ruled out, rather than shown to be reachable.
bool MapGrid::AreConnected(uint32 typeMask, int32 a, int32 b) {
    UpdateWalkRegions();
    if (!IsValidCell(a) || !IsValidCell(b)) return false;
    uint32 types = typeMask | TypeBit(m_cells[a].type) | TypeBit(m_cells[b].type);
    if (types & CellMask::Unwalkable) return true;
    return m_cells[a].walkRegion != 0 && m_cells[a].walkRegion == m_cells[b].walkRegion;
}

void MapGrid::SerializeCell(IO::Serializer& s, MapCell& c, int32 version, MapEntities& entities) {
    ComponentEntity* zone = c.zone;
    ComponentEntity* occupant = c.occupant;
    const ComponentDescription* owner = c.owner;
    // Goes through local copies, so writing a save leaves the cell's pointers untouched.
    entities.SerializeEntity(s, zone);
    entities.SerializeEntity(s, occupant);
    entities.SerializeTemplate(s, owner);
    if (s.IsReading()) {
        c.zone = zone;
        c.occupant = occupant;
        c.owner = owner;
    }
    s.SerializeBytes(c.influence, Influence::Kinds, "influence");
    // Walk labels are derived from the types and relabelled after a load; older blocks hold them.
    if (version < 6) {
        uint16 walk = 0;
        s.Serialize(walk);
    }
    // The order of these reads is the format: a version 2 block gives up the walk label and then
    // this value, a version 4 block only the label.
    if (version < 3) {
        uint16 dropped = 0;
        s.Serialize(dropped);
    }
    s.Serialize(c.roadCount, "roadCount");
    s.Serialize(c.type, "type");
    s.Serialize(c.roadLevel, "roadLevel");
    s.Serialize(c.groundKind, "groundKind");
    s.Serialize(c.fertility, "fertility");
    s.Serialize(c.meshCount, "meshCount");
}
