// The map's route requests (through the pathfinding thread) and travel costs (through the region
// graph and its cost cache).
#include <cmath>

#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "game/world/PathCostCache.h"
#include "game/world/PathfindThread.h"
#include "game/world/RegionGraph.h"

namespace {

struct Profile {
    int32 costs[11];
    bool diagonal, manhattan, respectBlocked;
};

constexpr Profile Profiles[4] = {
    {{3, 3, 4, 8, 16, 16, 16, 16, 16, 3, 4}, true, false, false},         // walk
    {{16, 16, 4, 4, 16, 16, 16, 4, 4, 4, 4}, true, false, false},         // animal
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false, false, false},             // uniform
    {{10, 10, 10, 10, 10, 10, 10, 5, 1, 5, 10}, true, false, false},      // water
};

}  // namespace

void Map::StartPathfinder() {
    if (m_pathfinder) m_pathfinder->Stop();
    m_pathfinder = std::make_unique<PathfindThread>(m_size);
    // The grid is filled before anything is posted, so the worker cannot be running yet.
    PathSearch& search = m_pathfinder->GetSearchForSetup();
    for (int32 cell = 0; cell < m_size * m_size; ++cell) {
        search.SetType(cell, m_cells[cell].type);
        search.SetBlocked(cell, m_cells[cell].zone != nullptr);
    }
    m_pathfinder->SetSearchFlags(true, false, false);
    SetTypeCosts(m_pathfinder.get(), Profiles[ProfileWalk].costs);

    // Regions cover the whole map: a side that is not a multiple of 8 gets narrower last regions.
    int32 regions = (m_size + MapLimits::RegionSide - 1) / MapLimits::RegionSide;
    m_regionGraph = std::make_unique<RegionGraph>(*this, regions, regions);
    m_regionGraph->Refresh();
    m_costCache = std::make_unique<PathCostCache>(System::Time::FromSeconds(MapLimits::CostCacheWindowSeconds));
}

void Map::SetTypeCosts(PathfindThread* thread, const int32 (&costs)[11]) {
    if (!thread) return;
    for (int32 type = 0; type < 11; ++type) thread->SetTypeCost(type, costs[type]);
}

void Map::ApplyPathCostProfile(PathfindThread* thread, int32 profile) {
    if (profile < 0 || profile > 3 || !thread) return;
    const Profile& p = Profiles[profile];
    SetTypeCosts(thread, p.costs);
    if (m_pathfinder) m_pathfinder->SetSearchFlags(p.diagonal, p.manhattan, p.respectBlocked);
}

RouteHandle Map::RequestPath(uint32 typeMask, int32 from, int32 to) {
    if (!m_pathfinder || !IsValidCell(from) || !IsValidCell(to)) return RouteHandle{};
    UpdateWalkRegions();
    uint32 mask = typeMask | TypeBit(m_cells[from].type) | TypeBit(m_cells[to].type);
    if (!(mask & CellMask::Unwalkable) &&
        (m_cells[from].walkRegion == 0 || m_cells[from].walkRegion != m_cells[to].walkRegion))
        return RouteHandle{};
    uint32 allowed = mask | ((mask & CellMask::Water) ? CellMask::Water : 0u);
    m_pathfinder->SetAllowedTypes(allowed);
    return m_pathfinder->RequestPath(from, to);
}

bool Map::IsPathReady(const RouteHandle& handle) const {
    return m_pathfinder && m_pathfinder->IsPathReady(handle);
}

int32 Map::TakePath(RouteHandle& handle, int32 maximum, int32* out) {
    if (!m_pathfinder) {
        handle = RouteHandle{};
        return 0;
    }
    return m_pathfinder->TakePath(handle, out, maximum);
}

void Map::ReleasePath(RouteHandle& handle) {
    if (m_pathfinder) m_pathfinder->ReleaseSlot(handle);
    handle = RouteHandle{};
}

// A road or water search changes costs, switches and the allowed types for its own use; what the
// walkers had set is sent again afterwards, so their next request does not run with road costs.
struct Map::SearchSettings {
    int32 costs[11];
    bool diagonal, manhattan, respectBlocked;
    uint32 allowed;
};

Map::SearchSettings Map::CaptureSearchSettings() const {
    SearchSettings saved{};
    for (int32 t = 0; t < 11; ++t) saved.costs[t] = m_pathfinder->GetLastTypeCost(t);
    saved.diagonal = m_pathfinder->GetLastDiagonal();
    saved.manhattan = m_pathfinder->GetLastManhattan();
    saved.respectBlocked = m_pathfinder->GetLastRespectBlocked();
    saved.allowed = m_pathfinder->GetLastAllowedTypes();
    return saved;
}

void Map::RestoreSearchSettings(const SearchSettings& saved) {
    SetTypeCosts(m_pathfinder.get(), saved.costs);
    m_pathfinder->SetSearchFlags(saved.diagonal, saved.manhattan, saved.respectBlocked);
    m_pathfinder->SetAllowedTypes(saved.allowed);
}

int32 Map::FindRoadRoute(uint32 typeMask, int32 from, int32 to, int32* out, bool manhattan, bool respectBlocked) {
    if (!m_pathfinder || !IsValidCell(from) || !IsValidCell(to)) return 0;
    SearchSettings saved = CaptureSearchSettings();
    SetTypeCosts(m_pathfinder.get(), Profiles[ProfileUniform].costs);
    m_pathfinder->SetSearchFlags(false, false, false);
    m_pathfinder->SetSearchFlags(false, manhattan, respectBlocked);
    int32 n = m_pathfinder->FindPathBlocking(from, to, typeMask, out, MapLimits::RoadRouteCells);
    RestoreSearchSettings(saved);
    return n;
}

int32 Map::FindWaterRoute(int32 from, int32 to, int32* out) {
    if (!m_pathfinder || !IsValidCell(from) || !IsValidCell(to)) return 0;
    SearchSettings saved = CaptureSearchSettings();
    SetTypeCosts(m_pathfinder.get(), Profiles[ProfileWater].costs);
    m_pathfinder->SetSearchFlags(true, false, false);
    int32 n = m_pathfinder->FindPathBlocking(from, to, CellMask::Boats, out, MapLimits::WaterRouteCells);
    RestoreSearchSettings(saved);
    return n;
}

// ---------------------------------------------------------------- travel costs

int32 Map::FindRegionNode(int32 cell) {
    if (!IsValidCell(cell)) return -1;
    if (m_cells[cell].regionNode >= 0) return m_cells[cell].regionNode;
    int32 c = cell % m_size, r = cell / m_size;
    for (int32 k = 1; k <= MapLimits::RegionNodeRings; ++k)
        for (int32 t = -k; t <= k; ++t) {
            const int32 candidates[4][2] = {{c - k, r + t}, {c + k, r + t}, {c + t, r - k}, {c + t, r + k}};
            for (const auto& p : candidates) {
                if (!IsInsideCell(p[0], p[1])) continue;
                int32 node = m_cells[CellIndex(p[0], p[1])].regionNode;
                if (node >= 0) return node;
            }
        }
    return -1;
}

int32 Map::GetRegionPathCost(int32 a, int32 b, bool store) {
    if (!m_regionGraph || !IsValidCell(a) || !IsValidCell(b)) return -1;
    if (!AreConnected(CellMask::Walkable, a, b)) return -1;
    // Node ids are read after pending rebuilds are applied, so they name today's nodes.
    m_regionGraph->Refresh();
    int32 na = FindRegionNode(a);
    int32 nb = FindRegionNode(b);
    if (na < 0 || nb < 0) return -1;
    if (na == nb) return 1;
    uint32 ea = m_regionGraph->GetNodeEpoch(na), eb = m_regionGraph->GetNodeEpoch(nb);
    int32 cached = m_costCache->Lookup(na, nb, ea, eb);
    if (cached >= 0) return cached;
    int32 cost = m_regionGraph->EstimateDistance(na, nb);
    if (cost < 0) return -1;
    if (store) m_costCache->Store(na, nb, cost, ea, eb);
    return cost;
}

int32 Map::TravelCost(int32 a, int32 b) {
    int32 cost = GetRegionPathCost(a, b, true);
    if (cost >= 0) return cost;
    if (m_size <= 0) return 0;
    int32 dr = a / m_size - b / m_size, dc = a % m_size - b % m_size;
    return m_size + static_cast<int32>(std::sqrt(static_cast<float>(dr * dr + dc * dc)));
}

void Map::UpdatePathCostCache(System::Time elapsed) {
    if (m_pathfinder) m_pathfinder->PublishResults();
    if (m_costCache) m_costCache->Update(elapsed);
}
