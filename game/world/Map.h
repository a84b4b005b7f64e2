#pragma once
// The world's grid: size x size cells centred on the world origin (x, y the ground plane, z up),
// cell index = column + size * row. Each cell records what claims it, its ground type, roads,
// fertility and influence counters; walk regions (connected walkable areas) are derived from the
// types. Routes and travel costs (the pathfinding thread, the region graph and the travel-cost
// cache) are MapRoutes' work; the map forwards to it.
#include <memory>
#include <vector>

#include "collection/Array.h"
#include "collection/Tree.h"
#include "game/world/MapServices.h"
#include "game/world/MapTypes.h"
#include "game/world/RouteRequest.h"
#include "math/Transform.h"
#include "math/Vector3.h"
#include "picking/Scene.h"
#include "system/String.h"
#include "system/Time.h"

namespace IO { class Serializer; class Stream; }
class MapRoutes;
class PathfindThread;
class RegionGraph;
class PathCostCache;

struct MapCell {
    ComponentEntity* zone = nullptr;       // the zone entity claiming the cell
    ComponentEntity* occupant = nullptr;   // the entity whose footprint covers the cell
    const ComponentDescription* owner = nullptr;   // the template that last grew something here
    int32 regionNode = -1;
    // Walk-region label, 0 when unwalkable. Held wider than the 16 bits it is saved in, so that a
    // map with more than 65535 separate areas never wraps two areas onto one label.
    int32 walkRegion = 0;
    uint8 influence[9] = {};
    uint8 roadCount = 0;
    uint8 type = 0;
    uint8 roadLevel = 255;
    uint8 groundKind = 0;
    uint8 fertility = 0;
    int8 meshCount = 0;
};

class Map {
public:
    // 5: planned roads saved; 6: walk labels left out (derived), routes and travel costs saved
    static constexpr int32 SaveVersion = 6;
    static constexpr int32 InfluenceKinds = 9;
    static constexpr int32 InfluenceFire = 6;
    static constexpr int32 InfluenceFish = 8;
    static constexpr uint8 GroundPlannedRoad = 128;

    Map();
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    void SetServices(const MapServices& services) { m_services = services; }
    const MapServices& GetServices() const { return m_services; }

    // Builds the grid of a new game; false (and nothing built) for a size out of range.
    bool Init(int32 size);
    // Writes or reads the map block of a saved game. A block whose sizes or values do not fit
    // fails the stream with a message and leaves the map as it was. Without an entity service
    // the cells' references cannot be written or read: that fails too.
    bool Serialize(IO::Stream& stream);

    // ---- Grid and cells
    int32 GetSize() const { return m_size; }
    int32 GetCellCount() const { return m_size * m_size; }
    bool IsValidCell(int32 cell) const { return cell >= 0 && cell < m_size * m_size; }
    bool IsInsideCell(int32 column, int32 row) const {
        return column >= 0 && row >= 0 && column < m_size && row < m_size;
    }
    int32 CellIndex(int32 column, int32 row) const { return column + m_size * row; }
    const MapCell& GetCell(int32 cell) const { return m_cells[cell]; }
    uint8 GetCellType(int32 cell) const { return m_cells[cell].type; }
    int32 GetWalkRegion(int32 cell) const { return m_cells[cell].walkRegion; }
    int32 GetRegionNode(int32 cell) const { return m_cells[cell].regionNode; }

    uint8 ComputeCellType(int32 cell);
    // False (and nothing changed) for a cell outside the map or a type above the highest.
    bool SetCellType(int32 cell, uint8 type);
    void MarkWalkabilityChange(uint8 oldType, uint8 newType);
    void UpdateWalkRegions();
    bool AreWalkRegionsDirty() const { return m_walkRegionsDirty; }
    bool AreConnected(uint32 typeMask, int32 a, int32 b);

    // ---- Cell slots under the names the living game uses (see MapTypes.h, "The two entity slots")
    // The structure standing on the cell: the zone slot. Buildings, fields and pastures claim their
    // cells as zones, so a building is found here.
    ComponentEntity* GetStructure(int32 cell) const { return m_cells[cell].zone; }
    void SetStructure(int32 cell, ComponentEntity* entity) { SetZone(cell, entity); }
    // The ground entity lying on the cell: the occupant slot, written by map footprints (trees,
    // crops, rocks, piles, and a building's own footprint).
    ComponentEntity* GetGroundEntity(int32 cell) const { return m_cells[cell].occupant; }
    // Sets or clears the ground entity alone; the cell type is the caller's.
    void SetGroundEntity(int32 cell, ComponentEntity* entity) { m_cells[cell].occupant = entity; }
    // The two overlay bytes the terrain draws: the overlay kind (the road grade, 255 none) and its
    // level (0 none, 128 a planned road drawn faint, 255 a finished road).
    uint8 GetGroundOverlayKind(int32 cell) const { return m_cells[cell].roadLevel; }
    uint8 GetGroundOverlayLevel(int32 cell) const { return m_cells[cell].groundKind; }
    // ---- end of the cell slot names

    ComponentEntity* GetZone(int32 cell) const { return m_cells[cell].zone; }
    void SetZone(int32 cell, ComponentEntity* entity);
    ComponentEntity* GetOccupant(int32 cell) const { return m_cells[cell].occupant; }
    bool IsOccupantFree(int32 cell) const { return m_cells[cell].occupant == nullptr; }
    ComponentEntity* GetZoneOrOccupant(int32 cell) const {
        return m_cells[cell].zone ? m_cells[cell].zone : m_cells[cell].occupant;
    }
    bool SetOccupantAndType(ComponentEntity* entity, uint8 type, int32 cell);
    void SetOwner(int32 cell, const ComponentDescription* owner) { m_cells[cell].owner = owner; }
    bool IsOwner(int32 cell, const ComponentDescription* owner) const { return m_cells[cell].owner == owner; }
    bool HasRoadClaim(int32 cell) const { return m_cells[cell].roadCount != 0; }
    bool HasPlannedRoads() const { return !m_plannedRoads.IsEmpty(); }
    bool IsPlannedRoad(int32 cell) const { return m_plannedRoads.Contains(cell); }
    int32 GetPlannedRoadCount() const { return m_plannedRoads.GetCount(); }
    void SetRegionNode(int32 cell, int32 node) { m_cells[cell].regionNode = node; }

    int32 GetHappinessScore(int32 cell) const;
    bool HasFireDanger(int32 cell) const { return m_cells[cell].influence[InfluenceFire] != 0; }
    bool AnyFireDanger() const { return m_influenceTotals[InfluenceFire] > 0; }
    int32 GetFish(int32 cell) const { return m_cells[cell].influence[InfluenceFish]; }
    int32 GetInfluence(int32 cell, int32 kind) const { return m_cells[cell].influence[kind]; }
    int32 GetInfluenceTotal(int32 kind) const { return m_influenceTotals[kind]; }
    void AdjustFertility(int32 cell, float amount);
    void AddCircleInfluence(int32 kind, int32 x, int32 y, int32 radius, int32 delta);
    void AddAreaCount(int32 x0, int32 y0, int32 x1, int32 y1, int32 delta);
    void RebuildGroundOverlays();

    // ---- Surface and coordinates
    Math::Vector3 GetSurfacePoint(float x, float y, bool terrainOnly, Math::Vector3* normal = nullptr);
    Math::Vector3 GetCellSurfacePoint(int32 column, int32 row);
    Math::Vector3 GetCellCentrePoint(int32 cell, bool terrainOnly, Math::Vector3* normal = nullptr);
    Math::Vector3 GetCellCornerPoint(int32 cell);
    float CellCentreX(int32 column) const { return static_cast<float>(column) - (static_cast<float>(m_size / 2) - 0.5f); }
    int32 CellIndexAt(const Math::Vector3& position) const;
    bool IsInside(const Math::Vector3& position) const;

    // ---- Structure meshes (walkable decks such as bridges)
    // countCells false registers the mesh only: a floor put back after a load, whose cells came
    // back counted with the saved map. Removal always lowers the counts.
    uint32 AddPickingMesh(const Picking::PickingMesh* mesh, const Math::Transform& transform, int32 x, int32 y,
                          int32 w, int32 h, bool countCells = true);
    void RemovePickingMesh(uint32 handle, int32 x, int32 y, int32 w, int32 h);
    const Picking::Scene& GetStructureScene() const { return m_structureScene; }

    // ---- Placement
    bool CanPlaceOnCell(int32 column, int32 row, uint32 typeMask, float minNormalZ, float heightTolerance,
                        float baseHeight, bool allowOccupied, bool allowRoad,
                        const ComponentDescription* ownTemplate);
    bool CanPlaceFootprint(int32 x, int32 y, int32 w, int32 h, uint32 defaultMask, const uint32* maskTable,
                           int32 maskTableCount, const System::String& maskLayout, float minNormalZ,
                           float heightTolerance, float baseHeight, bool allowOccupied,
                           const System::String& shapeLayout, int32 rotation,
                           const ComponentDescription* ownTemplate);
    static int32 FootprintLayoutIndex(int32 dx, int32 dy, int32 w, int32 h, int32 rotation);

    // Writes a footprint. Refused (false, nothing written) for a type above the highest, or when a
    // cell's occupant is another entity that the entity service does not let this one displace.
    bool SetFootprint(ComponentEntity* entity, uint8 cellType, int32 x, int32 y, int32 w, int32 h,
                      const System::String& layout, int32 rotation);
    void ClearFootprint(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h,
                        const System::String& layout, int32 rotation);
    void SetZoneCells(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h,
                      const System::String& layout, int32 rotation);

    // ---- Area queries (rectangles are clipped to the map)
    bool IsAreaEmpty(int32 x, int32 y, int32 w, int32 h) const;
    bool IsAreaFreeOfRoads(int32 x, int32 y, int32 w, int32 h) const;
    bool IsAreaFreeOfResources(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* filter) const;
    bool AreaHasOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner) const;
    void SetAreaOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner);
    void CollectEntitiesInArea(int32 x, int32 y, int32 w, int32 h, Collection::Array<AreaEntry>& list,
                               bool includeRoads) const;
    void CollectFootprintEntities(ComponentEntity* entity, Collection::Array<AreaEntry>& list, bool includeRoads) const;
    void SortCellsByDistance(Collection::Array<AreaEntry>& list, int32 target) const;

    int32 FindNearestFreeCell(int32 cell, bool useMask, uint32 typeMask);
    int32 FindNeighbourToward(int32 cell, int32 target, uint32 typeMask) const;

    // ---- Roads
    bool HasRoad(int32 cell) const;
    void PlanRoadCell(int32 cell, uint8 grade, int32 jobValue, const RawMaterialDescription* material);
    bool CancelPlannedRoad(int32 cell);
    void CompleteRoadCell(int32 cell, uint8 groundKind, uint8 newType);
    void RefreshAreaSurface(int32 x0, int32 y0, int32 x1, int32 y1);
    uint8 GetRoadCount(int32 cell) const { return m_cells[cell].roadCount; }

    // ---- Routes (MapRoutes)
    void StartPathfinder();
    PathfindThread* GetPathfinder() const;
    MapRoutes& GetRoutes() { return *m_routes; }
    // The profile of the routes RequestPath asks for walkers from now on (the map's own thread
    // is the only one; a profile number outside the profiles is ignored).
    void ApplyPathCostProfile(PathfindThread* thread, int32 profile);
    void UsePathCostProfile(int32 profile);
    // A route with its own settings, published as RequestPath's are.
    RouteHandle RequestRoute(const RouteRequest& request);
    // A walker's route under the walker profile; the null handle at once when the walk regions
    // show there is none.
    RouteHandle RequestPath(uint32 typeMask, int32 from, int32 to);
    bool IsPathReady(const RouteHandle& handle) const;
    int32 TakePath(RouteHandle& handle, int32 maximum, int32* out);
    // Gives up a pending or finished route without reading it.
    void ReleasePath(RouteHandle& handle);
    // Waits for this route and makes it readable now (a tool that needs it this step).
    bool WaitForPath(const RouteHandle& handle);
    // The road tool's search: every allowed type costs the same; flags say how it steps.
    int32 FindRoadRoute(uint32 typeMask, int32 from, int32 to, int32* out, const RouteFlags& flags);
    int32 FindWaterRoute(int32 from, int32 to, int32* out);

    // ---- Travel costs
    int32 FindRegionNode(int32 cell);
    int32 GetRegionPathCost(int32 a, int32 b, bool store);
    int32 TravelCost(int32 a, int32 b);
    // Once per simulation step, first thing: publishes the routes due at this step (waiting only
    // for those still being searched), then the cost cache's clock advances.
    void PublishRoutes(System::Time elapsed);
    // The game loop's name for PublishRoutes.
    void UpdatePathCostCache(System::Time elapsed) { PublishRoutes(elapsed); }
    RegionGraph* GetRegionGraph() const;
    PathCostCache* GetCostCache() const;

private:
    void FloodWalkRegion(int32 start, int32 label);
    void ClipRect(int32& x0, int32& y0, int32& x1, int32& y1) const;   // x1, y1 exclusive
    char LayoutChar(const System::String& layout, int32 dx, int32 dy, int32 w, int32 h, int32 rotation) const;
    template <class Visit>
    void ForEachFootprintCell(int32 x, int32 y, int32 w, int32 h, const System::String& layout, int32 rotation,
                              Visit&& visit);
    void SerializeCellFields(IO::Serializer& s, MapCell& cell, int32 version);
    void StopRoutes();

    MapServices m_services;
    int32 m_size = 0;
    Picking::Scene m_structureScene;
    std::unique_ptr<MapRoutes> m_routes;
    std::vector<MapCell> m_cells;
    int16 m_influenceTotals[InfluenceKinds] = {};
    bool m_walkRegionsDirty = true;
    std::vector<int32> m_floodQueue;
    Collection::TreeSet<int32> m_plannedRoads;
};
