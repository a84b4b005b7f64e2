#include "game/world/Map.h"

#include <algorithm>
#include <cmath>

#include "game/world/MapLimits.h"
#include "game/world/MapRoutes.h"
#include "game/world/PathfindThread.h"
#include "io/Serializer.h"

Map::Map() : m_routes(std::make_unique<MapRoutes>(*this)) {}

Map::~Map() {
    m_routes->Stop();
    m_plannedRoads.Clear();
}

bool Map::Init(int32 size) {
    if (size <= 0 || size > MapLimits::MaxMapSize) return false;
    m_routes->Stop();
    m_plannedRoads.Clear();
    m_size = size;
    m_cells.assign(static_cast<size_t>(size) * static_cast<size_t>(size), MapCell{});
    for (int16& t : m_influenceTotals) t = 0;
    for (int32 cell = 0; cell < size * size; ++cell) m_cells[cell].type = ComputeCellType(cell);
    m_walkRegionsDirty = true;
    UpdateWalkRegions();
    StartPathfinder();

    // Shore pairs: each open land cell beside water, with its first water neighbour.
    if (m_services.town) {
        for (int32 row = 0; row < size; ++row)
            for (int32 column = 0; column < size; ++column) {
                int32 cell = CellIndex(column, row);
                if (m_cells[cell].type != CellType::Open) continue;
                bool done = false;
                for (int32 r = row - 1; r <= row + 1 && !done; ++r)
                    for (int32 c = column - 1; c <= column + 1 && !done; ++c) {
                        if (!IsInsideCell(c, r)) continue;
                        uint8 t = m_cells[CellIndex(c, r)].type;
                        if (t == CellType::Shallow || t == CellType::Deep) {
                            m_services.town->AddWaterPair(cell, CellIndex(c, r));
                            done = true;
                        }
                    }
            }
    }
    return true;
}

// ---------------------------------------------------------------- cell types and walk regions

uint8 Map::ComputeCellType(int32 cell) {
    Math::Vector3 normal(0, 0, 1);
    Math::Vector3 p = GetCellCentrePoint(cell, true, &normal);
    float h = p.z;
    if (h < MapLimits::DeepBelow) return CellType::Deep;
    if (h < MapLimits::ShallowBelow) return CellType::Shallow;
    if (h <= MapLimits::OpenUpTo && normal.z >= MapLimits::OpenMinNormalZ) return CellType::Open;
    if (h < MapLimits::SteepFrom) return CellType::Rough;
    return CellType::Steep;
}

namespace {
// Only a change between a walkable and an unwalkable type can join or split walk regions.
bool CrossesWalkability(uint8 oldType, uint8 newType) {
    return (IsWalkableType(oldType) && IsUnwalkableType(newType)) || (IsUnwalkableType(oldType) && IsWalkableType(newType));
}
}  // namespace

void Map::MarkWalkabilityChange(uint8 oldType, uint8 newType) {
    if (CrossesWalkability(oldType, newType)) m_walkRegionsDirty = true;
}

bool Map::SetCellType(int32 cell, uint8 type) {
    // Refused where it enters: a type beyond the highest would make every later save unloadable.
    if (!IsValidCell(cell) || type > MapLimits::HighestCellType) return false;
    bool crosses = CrossesWalkability(m_cells[cell].type, type);
    if (crosses) m_walkRegionsDirty = true;
    m_cells[cell].type = type;
    m_routes->CellTypeChanged(cell, type, crosses);
    return true;
}

void Map::UpdateWalkRegions() {
    if (!m_walkRegionsDirty) return;
    m_walkRegionsDirty = false;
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
void Map::FloodWalkRegion(int32 start, int32 label) {
    m_floodQueue.clear();
    m_floodQueue.push_back(start);
    MapCell* cells = m_cells.data();
    const int32 size = m_size;
    for (size_t head = 0; head < m_floodQueue.size(); ++head) {
        int32 cell = m_floodQueue[head];
        if (cells[cell].walkRegion != 0 || !IsWalkableType(cells[cell].type)) continue;
        int32 row = cell / size;
        int32 first = size * row, last = first + size - 1;
        int32 l = cell, r = cell;
        while (l - 1 >= first && IsWalkableType(cells[l - 1].type)) --l;
        while (r + 1 <= last && IsWalkableType(cells[r + 1].type)) ++r;
        for (int32 i = l; i <= r; ++i) cells[i].walkRegion = label;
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

bool Map::AreConnected(uint32 typeMask, int32 a, int32 b) {
    UpdateWalkRegions();
    if (!IsValidCell(a) || !IsValidCell(b)) return false;
    uint32 types = typeMask | TypeBit(m_cells[a].type) | TypeBit(m_cells[b].type);
    if (types & CellMask::Unwalkable) return true;
    return m_cells[a].walkRegion != 0 && m_cells[a].walkRegion == m_cells[b].walkRegion;
}

// ---------------------------------------------------------------- cell accessors

void Map::SetZone(int32 cell, ComponentEntity* entity) {
    m_cells[cell].zone = entity;
    m_routes->ZoneChanged(cell, entity != nullptr);
}

bool Map::SetOccupantAndType(ComponentEntity* entity, uint8 type, int32 cell) {
    if (!SetCellType(cell, type)) return false;
    m_cells[cell].occupant = entity;
    return true;
}

int32 Map::GetHappinessScore(int32 cell) const {
    const MapCell& c = m_cells[cell];
    int32 sources = 0;
    for (int32 k = 0; k < 5; ++k)
        if (c.influence[k] != 0) ++sources;
    return std::max(0, sources - static_cast<int32>(c.influence[5]));
}

void Map::AdjustFertility(int32 cell, float amount) {
    float v = m_cells[cell].fertility / 255.0f;
    float next = amount < 0 ? v - amount : v * v * amount;
    float scaled = std::trunc(next * 255.0f);
    m_cells[cell].fertility = static_cast<uint8>(std::clamp(scaled, 0.0f, 255.0f));
}

void Map::AddCircleInfluence(int32 kind, int32 x, int32 y, int32 radius, int32 delta) {
    if (kind < 0 || kind >= InfluenceKinds) return;
    int64 r2 = static_cast<int64>(radius) * radius;
    for (int32 w = std::max(0, y - radius); w <= std::min(m_size - 1, y + radius); ++w)
        for (int32 c = std::max(0, x - radius); c <= std::min(m_size - 1, x + radius); ++c) {
            int64 dc = c - x, dw = w - y;
            if (dc * dc + dw * dw <= r2) m_cells[CellIndex(c, w)].influence[kind] += static_cast<uint8>(delta);
        }
    m_influenceTotals[kind] = static_cast<int16>(m_influenceTotals[kind] + delta);
}

void Map::AddAreaCount(int32 x0, int32 y0, int32 x1, int32 y1, int32 delta) {
    for (int32 r = std::max(0, y0); r <= std::min(m_size - 1, y1); ++r)
        for (int32 c = std::max(0, x0); c <= std::min(m_size - 1, x1); ++c)
            m_cells[CellIndex(c, r)].influence[InfluenceFire] += static_cast<uint8>(delta);
    m_influenceTotals[InfluenceFire] = static_cast<int16>(m_influenceTotals[InfluenceFire] + delta);
}

void Map::RebuildGroundOverlays() {
    if (m_services.ground) m_services.ground->RebuildGroundOverlays(*this);
}

// ---------------------------------------------------------------- saved block

// One cell's saved fields, in their saved order; the same code writes and reads them.
// Needs the entity service (Serialize checks for it).
void Map::SerializeCellFields(IO::Serializer& s, MapCell& c, int32 version) {
    MapEntities* entities = m_services.entities;
    ComponentEntity* zone = c.zone;
    ComponentEntity* occupant = c.occupant;
    const ComponentDescription* owner = c.owner;
    entities->SerializeEntity(s, zone);
    entities->SerializeEntity(s, occupant);
    entities->SerializeTemplate(s, owner);
    if (s.IsReading()) {
        c.zone = zone;
        c.occupant = occupant;
        c.owner = owner;
    }
    s.SerializeBytes(c.influence, InfluenceKinds, "influence");
    // Walk labels are derived from the types and relabelled after a load; older blocks hold them.
    if (version < 6) {
        uint16 walk = 0;
        s.Serialize(walk);
    }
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

bool Map::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    MapEntities* entities = m_services.entities;
    if (!entities) {
        // The cells' references could neither be written nor read back.
        s.Fail("map: no entity service to save or load the cells' references with");
        return false;
    }
    if (s.IsDependencyPass()) {
        // Only the referenced templates matter here; the cells stay as they are.
        for (MapCell& c : m_cells) {
            const ComponentDescription* owner = c.owner;
            entities->SerializeTemplate(s, owner);
        }
        return true;
    }
    if (s.IsWriting()) {
        int32 size = m_size;
        int32 count = m_size * m_size;
        s.Serialize(size, "size");
        s.Serialize(count, "cellCount");
        for (int32 i = 0; i < count; ++i) SerializeCellFields(s, m_cells[i], SaveVersion);
        for (int16& t : m_influenceTotals) s.Serialize(t, "influenceTotal");
        // Planned roads wait for their jobs across a save; without them a planned cell would
        // lose its road claim on load.
        int32 planned = m_plannedRoads.GetCount();
        s.SerializeCount(planned, "plannedRoads", 4);
        for (int32 cell : m_plannedRoads) s.Serialize(cell);
        return m_routes->Serialize(stream) && !s.HasFailed();
    }

    // Reading: everything goes into a fresh grid first, so a bad block changes nothing.
    int32 size = 0, count = 0;
    s.Serialize(size, "size");
    s.Serialize(count, "cellCount");
    if (s.HasFailed()) return false;
    if (size <= 0 || size > MapLimits::MaxMapSize) {
        s.Fail(System::String::Format("map: size %i is out of range (1 to %i)", size, MapLimits::MaxMapSize));
        return false;
    }
    if (count != size * size) {
        s.Fail(System::String::Format("map: cell count %i does not match a map of size %i", count, size));
        return false;
    }
    if (stream.GetRemaining() < static_cast<int64>(count) * MapLimits::SavedCellMinBytes) {
        s.Fail(System::String::Format("map: %i cells do not fit in the %lli bytes left", count,
                                      static_cast<long long>(stream.GetRemaining())));
        return false;
    }
    int32 version = s.GetVersion();
    std::vector<MapCell> cells(static_cast<size_t>(count));
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        MapCell& c = cells[i];
        SerializeCellFields(s, c, version);
        if (c.type > MapLimits::HighestCellType) {
            s.Fail(System::String::Format("map: cell %i has unknown cell type %i", i, c.type));
            break;
        }
    }
    int16 totals[InfluenceKinds] = {};
    for (int16& t : totals) s.Serialize(t, "influenceTotal");
    std::vector<int32> planned;
    if (version >= 5) {
        int32 plannedCount = 0;
        s.SerializeCount(plannedCount, "plannedRoads", 4);
        if (plannedCount > count) {
            s.Fail(System::String::Format("map: %i planned roads on a map of %i cells", plannedCount, count));
            return false;
        }
        for (int32 i = 0; i < plannedCount && !s.HasFailed(); ++i) {
            int32 cell = -1;
            s.Serialize(cell);
            if (cell < 0 || cell >= count) {
                s.Fail(System::String::Format("map: planned road cell %i is outside the map", cell));
                return false;
            }
            planned.push_back(cell);
        }
    } else {
        // Older saves kept no list: a planned cell still carries the planned-road ground mark.
        for (int32 i = 0; i < count; ++i)
            if (cells[i].groundKind == GroundPlannedRoad && cells[i].roadLevel != 255) planned.push_back(i);
    }
    if (s.HasFailed()) return false;
    // Routes, region ids and travel costs, read into fresh parts that take over below.
    if (version >= 6) {
        m_routes->ExpectSize(size);
        if (!m_routes->Serialize(stream)) {
            m_routes->DiscardLoaded();
            return false;
        }
    }

    m_routes->Stop();
    m_size = size;
    m_cells = std::move(cells);
    for (int32 k = 0; k < InfluenceKinds; ++k) m_influenceTotals[k] = totals[k];
    m_walkRegionsDirty = true;
    m_plannedRoads.Clear();
    for (int32 cell : planned) m_plannedRoads.Insert(cell);

    if (version < 2) {
        for (int32 i = 0; i < count; ++i) {
            MapCell& c = m_cells[i];
            if (!c.zone && !c.occupant && !HasRoad(i)) c.type = ComputeCellType(i);
        }
    }
    for (int32 i = 0; i < count; ++i) {
        MapCell& c = m_cells[i];
        if (c.roadCount == 255) c.roadCount = 0;
        if (c.roadCount == 0 && HasRoad(i)) c.roadCount = 1;
    }
    UpdateWalkRegions();
    m_routes->CommitLoaded();
    RebuildGroundOverlays();
    return true;
}

// ---------------------------------------------------------------- routes and travel costs

void Map::StartPathfinder() { m_routes->Start(); }

PathfindThread* Map::GetPathfinder() const { return m_routes->GetPathfinder(); }
RegionGraph* Map::GetRegionGraph() const { return m_routes->GetRegionGraph(); }
PathCostCache* Map::GetCostCache() const { return m_routes->GetCostCache(); }

void Map::ApplyPathCostProfile(PathfindThread* thread, int32 profile) {
    if (thread) m_routes->SetWalkerProfile(profile);
}

void Map::UsePathCostProfile(int32 profile) { m_routes->SetWalkerProfile(profile); }

RouteHandle Map::RequestRoute(const RouteRequest& request) { return m_routes->Request(request); }

RouteHandle Map::RequestPath(uint32 typeMask, int32 from, int32 to) { return m_routes->RequestPath(typeMask, from, to); }

bool Map::IsPathReady(const RouteHandle& handle) const { return m_routes->IsPathReady(handle); }

int32 Map::TakePath(RouteHandle& handle, int32 maximum, int32* out) { return m_routes->TakePath(handle, maximum, out); }

void Map::ReleasePath(RouteHandle& handle) { m_routes->ReleasePath(handle); }

bool Map::WaitForPath(const RouteHandle& handle) { return m_routes->WaitForPath(handle); }

int32 Map::FindRoadRoute(uint32 typeMask, int32 from, int32 to, int32* out, const RouteFlags& flags) {
    RouteRequest request = RouteRequest::ForProfile(ProfileUniform, typeMask, from, to);
    request.flags = flags;
    return m_routes->FindBlocking(request, out, MapLimits::RoadRouteCells);
}

int32 Map::FindWaterRoute(int32 from, int32 to, int32* out) {
    return m_routes->FindBlocking(RouteRequest::ForProfile(ProfileWater, CellMask::Boats, from, to), out,
                                  MapLimits::WaterRouteCells);
}

int32 Map::FindRegionNode(int32 cell) { return m_routes->FindRegionNode(cell); }

int32 Map::GetRegionPathCost(int32 a, int32 b, bool store) { return m_routes->GetRegionPathCost(a, b, store); }

int32 Map::TravelCost(int32 a, int32 b) { return m_routes->TravelCost(a, b); }

void Map::PublishRoutes(System::Time elapsed) { m_routes->PublishRoutes(elapsed); }
