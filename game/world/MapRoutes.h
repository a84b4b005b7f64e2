#pragma once
// The map's routes and travel costs: the pathfinding thread with its pending requests, the
// region graph and the travel-cost cache, and the profile walkers' requests use. The map
// forwards its route operations here.
#include <memory>

#include "game/world/MapGrid.h"
#include "game/world/MapTypes.h"
#include "game/world/RouteRequest.h"
#include "system/Time.h"

namespace IO { class Stream; }
class Map;
class PathfindThread;
class PathSearch;
class PathCostCache;
class RegionGraph;

class MapRoutes : public MapGridWatcher {
public:
    static constexpr int32 SaveVersion = 1;

    explicit MapRoutes(Map& map);
    ~MapRoutes() override;
    MapRoutes(const MapRoutes&) = delete;
    MapRoutes& operator=(const MapRoutes&) = delete;

    // Starts the searches, the region graph and the cost cache over the map's cells.
    void Start();
    void Stop();
    bool IsStarted() const { return m_pathfinder != nullptr; }

    PathfindThread* GetPathfinder() const { return m_pathfinder.get(); }
    RegionGraph* GetRegionGraph() const { return m_regionGraph.get(); }
    PathCostCache* GetCostCache() const { return m_costCache.get(); }

    // Grid changes the searches must see, in order with the requests.
    void CellTypeChanged(int32 cell, uint8 type, bool crossesWalkability) override;
    void ZoneChanged(int32 cell, bool claimed) override;

    // The profile that RequestPath (mask, from, to) asks with; a number outside the profiles is
    // ignored.
    void SetWalkerProfile(int32 profile);
    PathCostProfile GetWalkerProfile() const { return m_walkerProfile; }

    RouteHandle Request(const RouteRequest& request);
    RouteHandle RequestPath(uint32 typeMask, int32 from, int32 to);
    bool IsPathReady(const RouteHandle& handle) const;
    bool IsPathKnown(const RouteHandle& handle) const;
    int32 TakePath(RouteHandle& handle, int32 maximum, int32* out);
    void ReleasePath(RouteHandle& handle);
    bool WaitForPath(const RouteHandle& handle);
    int32 FindBlocking(const RouteRequest& request, int32* out, int32 maximum);
    // A search run here and now on the map's own copy of the grid: it waits behind no queued
    // route and takes no slot or serial, so it leaves the saved routes as they were. For the
    // player's previews, which must answer within the frame.
    int32 FindHere(const RouteRequest& request, int32* out, int32 maximum);
    // The route RequestPath would hand a walker, searched here and now in the same way.
    int32 FindPathHere(uint32 typeMask, int32 from, int32 to, int32* out, int32 maximum);

    int32 FindRegionNode(int32 cell);
    int32 GetRegionPathCost(int32 a, int32 b, bool store);
    int32 TravelCost(int32 a, int32 b);
    void PublishRoutes(System::Time elapsed);
    // The end of a frame: the searches asked for in its steps start now, not at a later step.
    void WakeRouteSearches();

    // The pending routes, the walker profile, the region graph's ids and the cost cache. Reading
    // (for a map of the size given to ExpectSize) goes into fresh parts that CommitLoaded puts in
    // place once the map's cells are in; a failed read leaves the running ones as they are.
    bool Serialize(IO::Stream& stream);
    void ExpectSize(int32 size) { m_readSize = size; }
    // After the cells are in: the loaded parts take over, or a fresh start when none were read.
    void CommitLoaded();
    // After a failed read: the loaded parts go.
    void DiscardLoaded();

private:
    void FillGrid(PathfindThread& thread);
    PathSearch& LocalSearch();

    Map& m_map;
    std::unique_ptr<PathfindThread> m_pathfinder;
    std::unique_ptr<RegionGraph> m_regionGraph;
    std::unique_ptr<PathCostCache> m_costCache;
    PathCostProfile m_walkerProfile = ProfileWalk;
    // Built on the first FindHere, then kept in step with the grid's changes.
    std::unique_ptr<PathSearch> m_localSearch;

    // A read block waiting for the cells.
    std::unique_ptr<PathfindThread> m_loadedPathfinder;
    std::unique_ptr<RegionGraph> m_loadedGraph;
    std::unique_ptr<PathCostCache> m_loadedCache;
    PathCostProfile m_loadedProfile = ProfileWalk;
    int32 m_readSize = 0;
    // The cache a load replaced: its ring (megabytes) is read into by the next load instead of
    // allocating and clearing a new one.
    std::unique_ptr<PathCostCache> m_spareCache;
};
