/*
 * Answers route and distance questions for one map with a threaded pathfinder, a region graph for
 * rough distances and a cache of those distances. Cell and zone changes arrive through the watcher
 * methods and go on to the parts they concern, including a private search grid that serves answers
 * on the calling thread. Queued requests return a handle to be polled, taken or released; with no
 * pathfinder running that handle is empty. Loading has two stages: Serialize reads into separate
 * parts, then CommitLoaded swaps them in or DiscardLoaded drops them.
 */
#include "game/world/MapRoutes.h"

#include <cmath>
#include <vector>

#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "game/world/PathCostCache.h"
#include "game/world/PathfindThread.h"
#include "game/world/PathSearch.h"
#include "game/world/RegionGraph.h"
#include "io/Serializer.h"

MapRoutes::MapRoutes(Map& map) : m_map(map) {}

MapRoutes::~MapRoutes() {
    Stop();
    DiscardLoaded();
}

// Leaves parts that were read but not committed alone, which is why the destructor also calls
// DiscardLoaded. The cost cache is kept as the spare for the next load; when none is running, an
// earlier spare stays.
void MapRoutes::Stop() {
    m_localSearch.reset();
    if (m_pathfinder) m_pathfinder->Stop();
    m_pathfinder.reset();
    m_regionGraph.reset();
    if (m_costCache) m_spareCache = std::move(m_costCache);
}

void MapRoutes::FillGrid(PathfindThread& thread) {
    // Nothing is posted yet, so the workers cannot be running. The bytes are worked out once and
    // copied into each worker's grid.
    std::vector<uint8> grid(static_cast<size_t>(m_map.GetCellCount()));
    // The low seven bits hold the type and the top bit says the cell is zoned: type 5 becomes 0x05
    // when free and 0x85 when zoned.
    for (int32 cell = 0; cell < m_map.GetCellCount(); ++cell)
        grid[static_cast<size_t>(cell)] =
            static_cast<uint8>((m_map.GetCellType(cell) & 0x7F) | (m_map.GetZone(cell) ? 0x80 : 0));
    thread.SetupGrid(grid);
}

void MapRoutes::Start() {
    Stop();
    const int32 size = m_map.GetSize();
    m_pathfinder = std::make_unique<PathfindThread>(PathfindSettings{size});
    FillGrid(*m_pathfinder);
    m_walkerProfile = ProfileWalk;
    // Regions cover the whole map: a side that is not a multiple of 8 gets narrower last regions.
    int32 regions = (size + MapLimits::RegionSide - 1) / MapLimits::RegionSide;
    // A side of 100 gives 13 regions each way, the last one 4 cells wide.
    m_regionGraph = std::make_unique<RegionGraph>(m_map, regions, regions);
    m_regionGraph->Refresh();
    m_costCache = std::make_unique<PathCostCache>(System::Time::FromSeconds(MapLimits::CostCacheWindowSeconds));
}

// The region graph hears only of changes that cross walkability, while both searches need every
// type. A search that does not exist yet misses nothing, because it is filled from the map when it
// is made.
void MapRoutes::CellTypeChanged(int32 cell, uint8 type, bool crossesWalkability) {
    const int32 size = m_map.GetSize();
    if (crossesWalkability && m_regionGraph) m_regionGraph->MarkCellChanged(cell % size, cell / size);
    if (m_pathfinder) m_pathfinder->SetCellType(cell, type);
    if (m_localSearch) m_localSearch->SetType(cell, type);
}

void MapRoutes::ZoneChanged(int32 cell, bool claimed) {
    if (m_pathfinder) m_pathfinder->SetBlocked(cell, claimed);
    if (m_localSearch) m_localSearch->SetBlocked(cell, claimed);
}

void MapRoutes::SetWalkerProfile(int32 profile) {
    if (PathCosts::IsValidProfile(profile)) m_walkerProfile = static_cast<PathCostProfile>(profile);
}

RouteHandle MapRoutes::Request(const RouteRequest& request) {
    if (!m_pathfinder || !m_map.IsValidCell(request.from) || !m_map.IsValidCell(request.to)) return RouteHandle{};
    return m_pathfinder->RequestPath(request);
}

// The types of both end cells are added to the mask, so a walker can leave or reach a cell whose
// type the caller did not list.
RouteHandle MapRoutes::RequestPath(uint32 typeMask, int32 from, int32 to) {
    if (!m_pathfinder || !m_map.IsValidCell(from) || !m_map.IsValidCell(to)) return RouteHandle{};
    m_map.UpdateWalkRegions();
    const MapCell& a = m_map.GetCell(from);
    const MapCell& b = m_map.GetCell(to);
    uint32 mask = typeMask | TypeBit(a.type) | TypeBit(b.type);
    // With only walkable types allowed, ends in different walk regions, or a start in region 0,
    // cannot be joined, so no search is queued. This relies on the region update above. A mask
    // with an unwalkable type skips the test, since such a route may cross between regions.
    if (!(mask & CellMask::Unwalkable) && (a.walkRegion == 0 || a.walkRegion != b.walkRegion)) return RouteHandle{};
    // Allowing one water type allows them all.
    uint32 allowed = mask | ((mask & CellMask::Water) ? CellMask::Water : 0u);
    return m_pathfinder->RequestPath(RouteRequest::ForProfile(m_walkerProfile, allowed, from, to));
}

bool MapRoutes::IsPathKnown(const RouteHandle& handle) const {
    return m_pathfinder && m_pathfinder->IsPathKnown(handle);
}

bool MapRoutes::IsPathReady(const RouteHandle& handle) const {
    return m_pathfinder && m_pathfinder->IsPathReady(handle);
}

int32 MapRoutes::TakePath(RouteHandle& handle, int32 maximum, int32* out) {
    if (!m_pathfinder) {
        // The handle is emptied so that its holder does not go on polling a route nobody will
        // deliver.
        handle = RouteHandle{};
        return 0;
    }
    return m_pathfinder->TakePath(handle, out, maximum);
}

void MapRoutes::ReleasePath(RouteHandle& handle) {
    if (m_pathfinder) m_pathfinder->ReleaseSlot(handle);
    handle = RouteHandle{};
}

bool MapRoutes::WaitForPath(const RouteHandle& handle) {
    return m_pathfinder && m_pathfinder->WaitForPath(handle);
}

int32 MapRoutes::FindBlocking(const RouteRequest& request, int32* out, int32 maximum) {
    if (!m_pathfinder || !m_map.IsValidCell(request.from) || !m_map.IsValidCell(request.to)) return 0;
    return m_pathfinder->FindPathBlocking(request, out, maximum);
}

PathSearch& MapRoutes::LocalSearch() {
    // A change of map size forces a rebuild; otherwise CellTypeChanged and ZoneChanged keep this
    // copy current.
    if (!m_localSearch || m_localSearch->GetSize() != m_map.GetSize()) {
        m_localSearch = std::make_unique<PathSearch>(m_map.GetSize());
        for (int32 cell = 0; cell < m_map.GetCellCount(); ++cell) {
            m_localSearch->SetType(cell, m_map.GetCellType(cell));
            m_localSearch->SetBlocked(cell, m_map.GetZone(cell) != nullptr);
        }
    }
    return *m_localSearch;
}

// Needs no running pathfinder, only valid cells and room for at least one step.
int32 MapRoutes::FindHere(const RouteRequest& request, int32* out, int32 maximum) {
    if (!m_map.IsValidCell(request.from) || !m_map.IsValidCell(request.to) || maximum <= 0) return 0;
    PathSearch& search = LocalSearch();
    int32 costs[MapLimits::TypeCostCount];
    for (int32 t = 0; t < MapLimits::TypeCostCount; ++t) costs[t] = PathCosts::TypeCost(request.profile, t);
    // The search object is shared by all calls, so costs and flags are set anew for each request.
    search.Configure(costs, MapLimits::TypeCostCount, request.allowedTypes, request.flags.diagonal,
                     request.flags.manhattan, request.flags.respectBlocked);
    return search.FindPath(request.from, request.to, out, maximum);
}

int32 MapRoutes::FindPathHere(uint32 typeMask, int32 from, int32 to, int32* out, int32 maximum) {
    if (!m_map.IsValidCell(from) || !m_map.IsValidCell(to)) return 0;
    m_map.UpdateWalkRegions();
    const MapCell& a = m_map.GetCell(from);
    const MapCell& b = m_map.GetCell(to);
    uint32 mask = typeMask | TypeBit(a.type) | TypeBit(b.type);
    // The mask and region tests must match those in RequestPath, or a preview would differ from
    // the walker's route.
    if (!(mask & CellMask::Unwalkable) && (a.walkRegion == 0 || a.walkRegion != b.walkRegion)) return 0;
    uint32 allowed = mask | ((mask & CellMask::Water) ? CellMask::Water : 0u);
    return FindHere(RouteRequest::ForProfile(m_walkerProfile, allowed, from, to), out, maximum);
}

int32 MapRoutes::FindRegionNode(int32 cell) {
    if (!m_map.IsValidCell(cell)) return -1;
    // Ids are read after pending rebuilds are applied, so they name today's nodes.
    if (m_regionGraph) m_regionGraph->Refresh();
    if (m_map.GetRegionNode(cell) >= 0) return m_map.GetRegionNode(cell);
    const int32 size = m_map.GetSize();
    int32 c = cell % size, r = cell / size;
    // Looks outward ring by ring for the nearest cell with a node. Around (5, 5), ring 1 with t =
    // -1 tries (4, 4), (6, 4), (4, 4) and (4, 6); corners come up twice, which is harmless.
    for (int32 k = 1; k <= MapLimits::RegionNodeRings; ++k)
        for (int32 t = -k; t <= k; ++t) {
            const int32 candidates[4][2] = {{c - k, r + t}, {c + k, r + t}, {c + t, r - k}, {c + t, r + k}};
            for (const auto& p : candidates) {
                // Tested as column and row, because an index past the edge of a row would name a
                // cell in the next one.
                if (!m_map.IsInsideCell(p[0], p[1])) continue;
                int32 node = m_map.GetRegionNode(m_map.CellIndex(p[0], p[1]));
                if (node >= 0) return node;
            }
        }
    return -1;
}

// Returns -1 when no cost can be given and 1 when both cells share a node. With store false a
// fresh estimate is not added to the cache.
int32 MapRoutes::GetRegionPathCost(int32 a, int32 b, bool store) {
    if (!m_regionGraph || !m_map.IsValidCell(a) || !m_map.IsValidCell(b)) return -1;
    if (!m_map.AreConnected(CellMask::Walkable, a, b)) return -1;
    int32 na = FindRegionNode(a);
    int32 nb = FindRegionNode(b);
    if (na < 0 || nb < 0) return -1;
    if (na == nb) return 1;
    // The epochs are read after FindRegionNode has refreshed the graph, so they belong to the same
    // state as the node ids.
    uint32 ea = m_regionGraph->GetNodeEpoch(na), eb = m_regionGraph->GetNodeEpoch(nb);
    int32 cached = m_costCache->Lookup(na, nb, ea, eb);
    if (cached >= 0) return cached;
    int32 cost = m_regionGraph->EstimateDistance(na, nb);
    if (cost < 0) return -1;
    if (store) m_costCache->Store(na, nb, cost, ea, eb);
    return cost;
}

int32 MapRoutes::TravelCost(int32 a, int32 b) {
    int32 cost = GetRegionPathCost(a, b, true);
    if (cost >= 0) return cost;
    const int32 size = m_map.GetSize();
    if (size <= 0) return 0;
    int32 dr = a / size - b / size, dc = a % size - b % size;
    // An unknown cost is the map side plus the straight distance: on a side of 100, from (10, 10)
    // to (13, 14) it is 100 + 5 = 105.
    return size + static_cast<int32>(std::sqrt(static_cast<float>(dr * dr + dc * dc)));
}

void MapRoutes::PublishRoutes(System::Time elapsed) {
    if (m_pathfinder) m_pathfinder->PublishResults();
    if (m_costCache) m_costCache->Update(elapsed);
}

void MapRoutes::WakeRouteSearches() {
    if (m_pathfinder) m_pathfinder->WakeWaitingWorkers();
}

bool MapRoutes::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    if (s.IsDependencyPass()) return true;
    if (s.IsWriting()) {
        if (!m_pathfinder) {
            s.Fail("routes: the map has no searches to save");
            return false;
        }
        int32 profile = m_walkerProfile;
        s.Serialize(profile, "walkerProfile");
        // The reading branch below takes the blocks in this same order: profile, pathfinder,
        // graph, cache.
        return m_pathfinder->Serialize(stream) && m_regionGraph->Serialize(stream) && m_costCache->Serialize(stream) &&
               !s.HasFailed();
    }
    // Reading: into fresh parts for the size the map read; its cells are not in yet.
    int32 profile = 0;
    s.Serialize(profile, "walkerProfile");
    if (s.HasFailed()) return false;
    // Checked as a plain number before it is cast to a profile.
    if (!PathCosts::IsValidProfile(profile)) {
        s.Fail(System::String::Format("routes: unknown walker profile %i", profile));
        return false;
    }
    const int32 size = m_readSize;
    int32 regions = (size + MapLimits::RegionSide - 1) / MapLimits::RegionSide;
    auto pathfinder = std::make_unique<PathfindThread>(PathfindSettings{size});
    auto graph = std::make_unique<RegionGraph>(m_map, regions, regions);
    // A successful read sets every entry, so a spare ring needs no clearing first.
    std::unique_ptr<PathCostCache> cache = std::move(m_spareCache);
    if (!cache) cache = std::make_unique<PathCostCache>(System::Time::FromSeconds(MapLimits::CostCacheWindowSeconds));
    if (!pathfinder->Serialize(stream) || !graph->Serialize(stream) || !cache->Serialize(stream) || s.HasFailed()) {
        // The cache goes back to being the spare, whatever was read into it, since the next read
        // sets every entry.
        m_spareCache = std::move(cache);
        return false;
    }
    m_loadedPathfinder = std::move(pathfinder);
    m_loadedGraph = std::move(graph);
    m_loadedCache = std::move(cache);
    m_loadedProfile = static_cast<PathCostProfile>(profile);
    return true;
}

void MapRoutes::CommitLoaded() {
    // The pathfinder stands for the whole set, as Serialize stores the loaded parts together or
    // not at all.
    if (!m_loadedPathfinder) {
        Start();
        return;
    }
    // Its grid copies the old cells, and LocalSearch would not notice that when the new map has
    // the same size.
    m_localSearch.reset();
    if (m_pathfinder) m_pathfinder->Stop();
    m_pathfinder = std::move(m_loadedPathfinder);
    m_regionGraph = std::move(m_loadedGraph);
    if (m_costCache) m_spareCache = std::move(m_costCache);
    m_costCache = std::move(m_loadedCache);
    m_walkerProfile = m_loadedProfile;
    // The grid is filled only now because the cells were not yet in when the pathfinder was read.
    FillGrid(*m_pathfinder);
    m_regionGraph->RestoreNodes();
}

void MapRoutes::DiscardLoaded() {
    m_loadedPathfinder.reset();
    m_loadedGraph.reset();
    if (m_loadedCache) m_spareCache = std::move(m_loadedCache);
}
