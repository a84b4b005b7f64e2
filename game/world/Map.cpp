/*
 * Sets the map's parts up, fills a new grid or saves and loads one, and passes route questions on
 * to m_routes. Init and a load replace the grid in the same order: route work stops, the cells are
 * swapped, the walk regions are relabelled, and only then are the routes started or their loaded
 * state committed. A load gathers its data in locals and in the routes' pending parts, so each
 * check that can refuse the block runs before the live map is touched.
 */
#include "game/world/Map.h"

#include "game/world/MapLimits.h"
#include "game/world/MapRoutes.h"
#include "game/world/PathfindThread.h"
#include "io/Serializer.h"

// Members are built in the order of their declaration. MapRoutes gets the map before the grid
// exists, so its constructor may keep the reference but must not read cells through it.
Map::Map()
    : m_routes(std::make_unique<MapRoutes>(*this)),
      m_grid(*m_routes),
      m_surface(*this, m_services, m_grid),
      m_influence(m_grid),
      m_roads(m_services, m_grid, m_surface),
      m_placement(m_services, m_grid, m_surface),
      m_areas(m_services, m_grid, m_surface, m_roads) {}

// Members are destroyed in reverse order, the grid before m_routes, so route work has to end here,
// while the cells it reads still exist.
Map::~Map() { m_routes->Stop(); }

// Reads the type afresh and stores it together with the cell, map and change count it was read
// for, so the four fields describe one moment.
uint8 CellTypeMemo::Read(const Map& map, int32 cell, uint64 changes) {
    m_type = map.GetCellType(cell);
    m_cell = cell;
    m_map = &map;
    m_changes = changes;
    return m_type;
}

// The size is checked before anything stops or is cleared, so a refused call leaves the present
// map running.
bool Map::Init(int32 size) {
    if (size <= 0 || size > MapLimits::MaxMapSize) return false;
    m_routes->Stop();
    // Planned roads and influence totals refer to the old cells and would otherwise carry over
    // into the new grid.
    m_roads.SetPlannedRoads({});
    m_grid.Reset(size);
    m_influence.ClearTotals();
    for (int32 cell = 0; cell < size * size; ++cell) m_grid.ClassifyCell(cell, m_surface.ComputeCellType(cell));
    // Regions are derived from the cell types, so this waits until each cell is classified, and
    // the route searches start after it.
    UpdateWalkRegions();
    StartPathfinder();
    // Looks for open cells beside water, so it too needs the finished types. Without a town
    // service the pairs are not listed.
    if (m_services.town) m_areas.ListShorePairs(*m_services.town);
    return true;
}

bool Map::SetOccupantAndType(ComponentEntity* entity, uint8 type, int32 cell) {
    // SetCellType refuses a cell outside the map or a type that is too high, so the occupant is
    // written only to a valid cell and never without its type.
    if (!SetCellType(cell, type)) return false;
    m_grid.Cell(cell).occupant = entity;
    return true;
}

// ---------------------------------------------------------------- saved block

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
        for (int32 i = 0; i < m_grid.GetCellCount(); ++i) {
            // A local copy of the pointer is passed, so the pass cannot replace the owner held in
            // the cell.
            const ComponentDescription* owner = m_grid.GetCell(i).owner;
            entities->SerializeTemplate(s, owner);
        }
        return true;
    }
    if (s.IsWriting()) {
        int32 size = m_grid.GetSize();
        int32 count = m_grid.GetCellCount();
        s.Serialize(size, "size");
        s.Serialize(count, "cellCount");
        for (int32 i = 0; i < count; ++i) MapGrid::SerializeCell(s, m_grid.Cell(i), SaveVersion, *entities);
        InfluenceTotals totals = m_influence.GetTotals();
        MapInfluence::SerializeTotals(s, totals);
        // Planned roads wait for their jobs across a save; without them a planned cell would
        // lose its road claim on load.
        int32 planned = m_roads.GetPlannedRoadCount();
        s.SerializeCount(planned, "plannedRoads", 4);
        for (int32 cell : m_roads.GetPlannedRoads()) s.Serialize(cell);
        // The routes write their own block last, to the same stream; the save succeeds only if
        // that block and everything written through s did.
        return m_routes->Serialize(stream) && !s.HasFailed();
    }

    // Reading: everything goes into a fresh grid first, so a bad block changes nothing.
    int32 size = 0, count = 0;
    s.Serialize(size, "size");
    s.Serialize(count, "cellCount");
    // Leaves before values from a failed read are judged as a size or a count.
    if (s.HasFailed()) return false;
    if (size <= 0 || size > MapLimits::MaxMapSize) {
        s.Fail(System::String::Format("map: size %i is out of range (1 to %i)", size, MapLimits::MaxMapSize));
        return false;
    }
    // The size is within range by now, so the product can be trusted as the expected count: size 3
    // must come with 9 cells.
    if (count != size * size) {
        s.Fail(System::String::Format("map: cell count %i does not match a map of size %i", count, size));
        return false;
    }
    // Compares the count with the bytes left before the cell vector is allocated, so a damaged
    // header cannot ask for memory the stream could never fill. The product is taken in 64 bits to
    // keep it from overflowing.
    if (stream.GetRemaining() < static_cast<int64>(count) * MapLimits::SavedCellMinBytes) {
        s.Fail(System::String::Format("map: %i cells do not fit in the %lli bytes left", count,
                                      static_cast<long long>(stream.GetRemaining())));
        return false;
    }
    int32 version = s.GetVersion();
    std::vector<MapCell> cells(static_cast<size_t>(count));
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        MapCell& c = cells[i];
        MapGrid::SerializeCell(s, c, version, *entities);
        if (c.type > MapLimits::HighestCellType) {
            s.Fail(System::String::Format("map: cell %i has unknown cell type %i", i, c.type));
            // Only leaves the loop; the failure noted in s makes the load return false before the
            // grid is adopted.
            break;
        }
    }
    InfluenceTotals totals = {};
    MapInfluence::SerializeTotals(s, totals);
    std::vector<int32> planned;
    if (version >= 5) {
        int32 plannedCount = 0;
        s.SerializeCount(plannedCount, "plannedRoads", 4);
        if (plannedCount > count) {
            s.Fail(System::String::Format("map: %i planned roads on a map of %i cells", plannedCount, count));
            return false;
        }
        for (int32 i = 0; i < plannedCount && !s.HasFailed(); ++i) {
            // Starts outside the map, so a read that leaves it unchanged is refused by the range
            // check.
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
            if (cells[i].groundKind == RoadMark::PlannedGround && cells[i].roadLevel != RoadMark::NoRoad) planned.push_back(i);
    }
    if (s.HasFailed()) return false;
    // Routes, region ids and travel costs, read into fresh parts that take over below.
    if (version >= 6) {
        // The live grid still has its old size here, so the routes are told the size of the map
        // being read.
        m_routes->ExpectSize(size);
        if (!m_routes->Serialize(stream)) {
            m_routes->DiscardLoaded();
            return false;
        }
    }

    // Nothing below can refuse the block any more. Searches read the grid's cells, so they stop
    // before Adopt replaces them.
    m_routes->Stop();
    m_grid.Adopt(size, std::move(cells));
    m_influence.SetTotals(totals);
    m_roads.SetPlannedRoads(planned);

    // For these versions the type of a bare cell is worked out again from the terrain. A cell with
    // a zone, an occupant or a road keeps its saved type. This needs the adopted grid, because
    // ComputeCellType and HasRoad look at the live map.
    if (version < 2) {
        for (int32 i = 0; i < count; ++i) {
            const MapCell& c = m_grid.GetCell(i);
            if (!c.zone && !c.occupant && !HasRoad(i)) m_grid.ClassifyCell(i, ComputeCellType(i));
        }
    }
    for (int32 i = 0; i < count; ++i) {
        MapCell& c = m_grid.Cell(i);
        // A counter at its maximum is taken as unusable and starts again from 0; the next line
        // then gives a road cell the one claim it must have. A full counter thus ends as 1 with a
        // road and 0 without.
        if (c.roadCount == RoadMark::MaxClaims) c.roadCount = 0;
        if (c.roadCount == 0 && HasRoad(i)) c.roadCount = 1;
    }
    // Comes after the retyping above, which can change where walkers may go, and before the routes
    // take over their loaded state.
    UpdateWalkRegions();
    // Also runs for versions below 6, for which no routes were read.
    m_routes->CommitLoaded();
    RebuildGroundOverlays();
    return true;
}

// ---------------------------------------------------------------- routes and travel costs

void Map::StartPathfinder() { m_routes->Start(); }

PathfindThread* Map::GetPathfinder() const { return m_routes->GetPathfinder(); }
RegionGraph* Map::GetRegionGraph() const { return m_routes->GetRegionGraph(); }
PathCostCache* Map::GetCostCache() const { return m_routes->GetCostCache(); }

// The thread serves only as a null check; the profile applies to the whole map's walker routes.
void Map::ApplyPathCostProfile(PathfindThread* thread, int32 profile) {
    if (thread) m_routes->SetWalkerProfile(profile);
}

void Map::UsePathCostProfile(int32 profile) { m_routes->SetWalkerProfile(profile); }

RouteHandle Map::RequestRoute(const RouteRequest& request) { return m_routes->Request(request); }

RouteHandle Map::RequestPath(uint32 typeMask, int32 from, int32 to) { return m_routes->RequestPath(typeMask, from, to); }

bool Map::IsPathReady(const RouteHandle& handle) const { return m_routes->IsPathReady(handle); }

bool Map::IsPathKnown(const RouteHandle& handle) const { return m_routes->IsPathKnown(handle); }

int32 Map::TakePath(RouteHandle& handle, int32 maximum, int32* out) { return m_routes->TakePath(handle, maximum, out); }

void Map::ReleasePath(RouteHandle& handle) { m_routes->ReleasePath(handle); }

bool Map::WaitForPath(const RouteHandle& handle) { return m_routes->WaitForPath(handle); }

// The caller's buffer size is not passed on, so out must have room for MapLimits::RoadRouteCells
// cells.
int32 Map::FindRoadRoute(uint32 typeMask, int32 from, int32 to, int32* out, const RouteFlags& flags) {
    RouteRequest request = RouteRequest::ForProfile(ProfileUniform, typeMask, from, to);
    // Replaces whatever flags ForProfile set.
    request.flags = flags;
    return m_routes->FindHere(request, out, MapLimits::RoadRouteCells);
}

int32 Map::FindPathHere(uint32 typeMask, int32 from, int32 to, int32* out, int32 maximum) {
    return m_routes->FindPathHere(typeMask, from, to, out, maximum);
}

// Searches with the water profile over boat cells only; out must have room for
// MapLimits::WaterRouteCells cells.
int32 Map::FindWaterRoute(int32 from, int32 to, int32* out) {
    return m_routes->FindBlocking(RouteRequest::ForProfile(ProfileWater, CellMask::Boats, from, to), out,
                                  MapLimits::WaterRouteCells);
}

int32 Map::FindRegionNode(int32 cell) { return m_routes->FindRegionNode(cell); }

int32 Map::GetRegionPathCost(int32 a, int32 b, bool store) { return m_routes->GetRegionPathCost(a, b, store); }

int32 Map::TravelCost(int32 a, int32 b) { return m_routes->TravelCost(a, b); }

void Map::PublishRoutes(System::Time elapsed) { m_routes->PublishRoutes(elapsed); }

void Map::WakeRouteSearches() { m_routes->WakeRouteSearches(); }
