#pragma once
// The world's grid as the game sees it: size x size cells centred on the world origin (x, y the
// ground plane, z up), cell index = column + size * row. The map is a facade; each job has its
// own part and the map forwards to it:
//   MapGrid       the cells, their types and zones, and the walk regions derived from the types
//   MapSurface    surface heights, structure floors, a cell's natural type, the terrain's redraws
//   MapInfluence  influence counters and totals, fertility
//   MapPlacement  placement checks, footprints and zones
//   MapAreas      area queries and neighbourhood searches
//   MapRoads      planned, built and cancelled roads
//   MapRoutes     route requests and travel costs (the pathfinding workers, region graph, cost cache)
// The parts share one grid; the grid tells the routes of every type and zone change. The saved
// block is run end to end here, so its bytes keep one order whichever part owns a field.
#include <memory>

#include "collection/Array.h"
#include "game/world/MapAreas.h"
#include "game/world/MapGrid.h"
#include "game/world/MapInfluence.h"
#include "game/world/MapPlacement.h"
#include "game/world/MapRoads.h"
#include "game/world/MapServices.h"
#include "game/world/MapSurface.h"
#include "game/world/MapTypes.h"
#include "game/world/RouteRequest.h"
#include "math/Transform.h"
#include "math/Vector3.h"
#include "picking/Scene.h"
#include "system/String.h"
#include "system/Time.h"

namespace IO { class Stream; }
class MapRoutes;
class PathfindThread;
class RegionGraph;
class PathCostCache;

class Map {
public:
    // 5: planned roads saved; 6: walk labels left out (derived), routes and travel costs saved
    static constexpr int32 SaveVersion = 6;
    static constexpr int32 InfluenceKinds = Influence::Kinds;
    static constexpr int32 InfluenceFire = Influence::Fire;
    static constexpr int32 InfluenceFish = Influence::Fish;
    static constexpr uint8 GroundPlannedRoad = RoadMark::PlannedGround;

    Map();
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    void SetServices(const MapServices& services) {
        // Wired again every frame: only another ground is a change of the ground.
        if (services.ground != m_services.ground) GroundChanges::Note();
        m_services = services;
    }
    // The count of ground changes (GroundChanges), when every change of this map's ground is
    // counted; false when its ground cannot say.
    bool GetGroundChanges(uint64& count) const {
        if (m_services.ground && !m_services.ground->NotesHeightChanges()) return false;
        count = GroundChanges::Get();
        return true;
    }
    const MapServices& GetServices() const { return m_services; }

    // Builds the grid of a new game; false (and nothing built) for a size out of range.
    bool Init(int32 size);
    // Writes or reads the map block of a saved game. A block whose sizes or values do not fit
    // fails the stream with a message and leaves the map as it was. Without an entity service
    // the cells' references cannot be written or read: that fails too.
    bool Serialize(IO::Stream& stream);

    // ---- Grid and cells (MapGrid)
    int32 GetSize() const { return m_grid.GetSize(); }
    int32 GetCellCount() const { return m_grid.GetCellCount(); }
    bool IsValidCell(int32 cell) const { return m_grid.IsValidCell(cell); }
    bool IsInsideCell(int32 column, int32 row) const { return m_grid.IsInsideCell(column, row); }
    int32 CellIndex(int32 column, int32 row) const { return m_grid.CellIndex(column, row); }
    const MapCell& GetCell(int32 cell) const { return m_grid.GetCell(cell); }
    // The cell's type and floor mark in one byte (MapGrid::GetStand).
    uint8 GetStand(int32 cell) const { return m_grid.GetStand(cell); }
    uint8 GetCellType(int32 cell) const { return m_grid.GetType(cell); }
    // See MapGrid::LastChangeIn.
    uint64 GetLastCellChangeIn(int32 x0, int32 y0, int32 x1, int32 y1) const { return m_grid.LastChangeIn(x0, y0, x1, y1); }
    int32 GetWalkRegion(int32 cell) const { return m_grid.GetCell(cell).walkRegion; }
    int32 GetRegionNode(int32 cell) const { return m_grid.GetCell(cell).regionNode; }

    uint8 ComputeCellType(int32 cell) { return m_surface.ComputeCellType(cell); }
    // False (and nothing changed) for a cell outside the map or a type above the highest.
    bool SetCellType(int32 cell, uint8 type) { return m_grid.SetCellType(cell, type); }
    void MarkWalkabilityChange(uint8 oldType, uint8 newType) { m_grid.MarkWalkabilityChange(oldType, newType); }
    void UpdateWalkRegions() { m_grid.UpdateWalkRegions(); }
    bool AreWalkRegionsDirty() const { return m_grid.AreWalkRegionsDirty(); }
    bool AreConnected(uint32 typeMask, int32 a, int32 b) { return m_grid.AreConnected(typeMask, a, b); }

    // ---- Cell slots under the names the living game uses (see MapTypes.h, "The two entity slots")
    // The structure standing on the cell: the zone slot. Buildings, fields and pastures claim their
    // cells as zones, so a building is found here.
    ComponentEntity* GetStructure(int32 cell) const { return GetCell(cell).zone; }
    void SetStructure(int32 cell, ComponentEntity* entity) { SetZone(cell, entity); }
    // The ground entity lying on the cell: the occupant slot, written by map footprints (trees,
    // crops, rocks, piles, and a building's own footprint).
    ComponentEntity* GetGroundEntity(int32 cell) const { return GetCell(cell).occupant; }
    // Sets or clears the ground entity alone; the cell type is the caller's.
    void SetGroundEntity(int32 cell, ComponentEntity* entity) { m_grid.Cell(cell).occupant = entity; }
    // The two overlay bytes the terrain draws: the overlay kind (the road grade, 255 none) and its
    // level (0 none, 128 a planned road drawn faint, 255 a finished road).
    uint8 GetGroundOverlayKind(int32 cell) const { return GetCell(cell).roadLevel; }
    uint8 GetGroundOverlayLevel(int32 cell) const { return GetCell(cell).groundKind; }
    // ---- end of the cell slot names

    ComponentEntity* GetZone(int32 cell) const { return GetCell(cell).zone; }
    void SetZone(int32 cell, ComponentEntity* entity) { m_grid.SetZone(cell, entity); }
    ComponentEntity* GetOccupant(int32 cell) const { return GetCell(cell).occupant; }
    bool IsOccupantFree(int32 cell) const { return GetCell(cell).occupant == nullptr; }
    ComponentEntity* GetZoneOrOccupant(int32 cell) const {
        const MapCell& c = GetCell(cell);
        return c.zone ? c.zone : c.occupant;
    }
    bool SetOccupantAndType(ComponentEntity* entity, uint8 type, int32 cell);
    void SetOwner(int32 cell, const ComponentDescription* owner) { m_grid.Cell(cell).owner = owner; }
    bool IsOwner(int32 cell, const ComponentDescription* owner) const { return GetCell(cell).owner == owner; }
    bool HasRoadClaim(int32 cell) const { return GetCell(cell).roadCount != 0; }
    bool HasPlannedRoads() const { return m_roads.HasPlannedRoads(); }
    bool IsPlannedRoad(int32 cell) const { return m_roads.IsPlannedRoad(cell); }
    int32 GetPlannedRoadCount() const { return m_roads.GetPlannedRoadCount(); }
    void SetRegionNode(int32 cell, int32 node) { m_grid.Cell(cell).regionNode = node; }

    // ---- Influence and fertility (MapInfluence)
    int32 GetHappinessScore(int32 cell) const { return m_influence.GetHappinessScore(cell); }
    bool HasFireDanger(int32 cell) const { return m_influence.GetInfluence(cell, InfluenceFire) != 0; }
    bool AnyFireDanger() const { return m_influence.GetInfluenceTotal(InfluenceFire) > 0; }
    int32 GetFish(int32 cell) const { return m_influence.GetInfluence(cell, InfluenceFish); }
    int32 GetInfluence(int32 cell, int32 kind) const { return m_influence.GetInfluence(cell, kind); }
    int32 GetInfluenceTotal(int32 kind) const { return m_influence.GetInfluenceTotal(kind); }
    void AdjustFertility(int32 cell, float amount) { m_influence.AdjustFertility(cell, amount); }
    void AddCircleInfluence(int32 kind, int32 x, int32 y, int32 radius, int32 delta) {
        m_influence.AddCircleInfluence(kind, x, y, radius, delta);
    }
    void AddAreaCount(int32 x0, int32 y0, int32 x1, int32 y1, int32 delta) {
        m_influence.AddAreaCount(x0, y0, x1, y1, delta);
    }
    void RebuildGroundOverlays() { m_surface.RebuildGroundOverlays(); }

    // ---- Surface and coordinates (MapSurface, MapGrid)
    Math::Vector3 GetSurfacePoint(float x, float y, bool terrainOnly, Math::Vector3* normal = nullptr) {
        return m_surface.GetSurfacePoint(x, y, terrainOnly, normal);
    }
    Math::Vector3 GetCellSurfacePoint(int32 column, int32 row) { return m_surface.GetCellSurfacePoint(column, row); }
    Math::Vector3 GetCellCentrePoint(int32 cell, bool terrainOnly, Math::Vector3* normal = nullptr) {
        return m_surface.GetCellCentrePoint(cell, terrainOnly, normal);
    }
    Math::Vector3 GetCellCornerPoint(int32 cell) { return m_surface.GetCellCornerPoint(cell); }
    float CellCentreX(int32 column) const { return m_grid.CellCentreX(column); }
    int32 CellIndexAt(const Math::Vector3& position) const { return m_grid.CellIndexAt(position); }
    bool IsInside(const Math::Vector3& position) const { return m_grid.IsInside(position); }

    // ---- Structure meshes (walkable decks such as bridges; MapSurface)
    // countCells false registers the mesh only: a floor put back after a load, whose cells came
    // back counted with the saved map. Removal always lowers the counts.
    uint32 AddPickingMesh(const Picking::PickingMesh* mesh, const Math::Transform& transform, int32 x, int32 y,
                          int32 w, int32 h, bool countCells = true) {
        return m_surface.AddPickingMesh(mesh, transform, x, y, w, h, countCells);
    }
    void RemovePickingMesh(uint32 handle, int32 x, int32 y, int32 w, int32 h) {
        m_surface.RemovePickingMesh(handle, x, y, w, h);
    }
    const Picking::Scene& GetStructureScene() const { return m_surface.GetStructureScene(); }

    // ---- Placement (MapPlacement; footprint layouts are described there)
    bool CanPlaceOnCell(int32 column, int32 row, uint32 typeMask, bool allowRoad, const PlacementRules& rules) {
        return m_placement.CanPlaceOnCell(column, row, typeMask, allowRoad, rules);
    }
    bool CanPlaceFootprint(const FootprintSite& site, const PlacementRules& rules) {
        return m_placement.CanPlaceFootprint(site, rules);
    }
    static int32 FootprintLayoutIndex(int32 dx, int32 dy, int32 w, int32 h, int32 rotation) {
        return MapPlacement::FootprintLayoutIndex(dx, dy, w, h, rotation);
    }

    // Writes a footprint. Refused (false, nothing written) for a type above the highest, or when a
    // cell's occupant is another entity that the entity service does not let this one displace.
    bool SetFootprint(ComponentEntity* entity, uint8 cellType, int32 x, int32 y, int32 w, int32 h,
                      const System::String& layout, int32 rotation) {
        return m_placement.SetFootprint(entity, cellType, x, y, w, h, layout, rotation);
    }
    void ClearFootprint(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h,
                        const System::String& layout, int32 rotation) {
        m_placement.ClearFootprint(entity, x, y, w, h, layout, rotation);
    }
    void SetZoneCells(ComponentEntity* entity, int32 x, int32 y, int32 w, int32 h,
                      const System::String& layout, int32 rotation) {
        m_placement.SetZoneCells(entity, x, y, w, h, layout, rotation);
    }

    // ---- Area queries (MapAreas; rectangles are clipped to the map)
    bool IsAreaEmpty(int32 x, int32 y, int32 w, int32 h) const { return m_areas.IsAreaEmpty(x, y, w, h); }
    bool IsAreaFreeOfRoads(int32 x, int32 y, int32 w, int32 h) const { return m_areas.IsAreaFreeOfRoads(x, y, w, h); }
    bool IsAreaFreeOfResources(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* filter) const {
        return m_areas.IsAreaFreeOfResources(x, y, w, h, filter);
    }
    bool AreaHasOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner) const {
        return m_areas.AreaHasOwner(x, y, w, h, owner);
    }
    void SetAreaOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner) {
        m_areas.SetAreaOwner(x, y, w, h, owner);
    }
    void CollectEntitiesInArea(int32 x, int32 y, int32 w, int32 h, Collection::Array<AreaEntry>& list,
                               bool includeRoads) const {
        m_areas.CollectEntitiesInArea(x, y, w, h, list, includeRoads);
    }
    void CollectFootprintEntities(ComponentEntity* entity, Collection::Array<AreaEntry>& list, bool includeRoads) const {
        m_areas.CollectFootprintEntities(entity, list, includeRoads);
    }
    void SortCellsByDistance(Collection::Array<AreaEntry>& list, int32 target) const {
        m_areas.SortCellsByDistance(list, target);
    }

    int32 FindNearestFreeCell(int32 cell, bool useMask, uint32 typeMask) {
        return m_areas.FindNearestFreeCell(cell, useMask, typeMask);
    }
    int32 FindNeighbourToward(int32 cell, int32 target, uint32 typeMask) const {
        return m_areas.FindNeighbourToward(cell, target, typeMask);
    }

    // ---- Roads (MapRoads)
    bool HasRoad(int32 cell) const { return m_roads.HasRoad(cell); }
    void PlanRoadCell(int32 cell, uint8 grade, int32 jobValue, const RawMaterialDescription* material) {
        m_roads.PlanRoadCell(cell, grade, jobValue, material);
    }
    bool CancelPlannedRoad(int32 cell) { return m_roads.CancelPlannedRoad(cell); }
    void CompleteRoadCell(int32 cell, uint8 groundKind, uint8 newType) {
        m_roads.CompleteRoadCell(cell, groundKind, newType);
    }
    void RefreshAreaSurface(int32 x0, int32 y0, int32 x1, int32 y1) { m_surface.RefreshAreaSurface(x0, y0, x1, y1); }
    uint8 GetRoadCount(int32 cell) const { return GetCell(cell).roadCount; }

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
    // True while the handle names a request the map still holds (a loaded walk's saved request
    // is gone when the map's searches were not read back).
    bool IsPathKnown(const RouteHandle& handle) const;
    int32 TakePath(RouteHandle& handle, int32 maximum, int32* out);
    // Gives up a pending or finished route without reading it.
    void ReleasePath(RouteHandle& handle);
    // Waits for this route and makes it readable now (a tool that needs it this step).
    bool WaitForPath(const RouteHandle& handle);
    // The road tool's search: every allowed type costs the same; flags say how it steps. It runs
    // at once on the calling thread, behind no citizen's route, and leaves the saved routes alone.
    int32 FindRoadRoute(uint32 typeMask, int32 from, int32 to, int32* out, const RouteFlags& flags);
    int32 FindWaterRoute(int32 from, int32 to, int32* out);
    // A walker's route as RequestPath would find it, searched at once on the calling thread: no
    // slot, no serial, nothing the saved game holds changes (the player's route display).
    int32 FindPathHere(uint32 typeMask, int32 from, int32 to, int32* out, int32 maximum);

    // ---- Travel costs (MapRoutes)
    int32 FindRegionNode(int32 cell);
    int32 GetRegionPathCost(int32 a, int32 b, bool store);
    int32 TravelCost(int32 a, int32 b);
    // Once per simulation step, first thing: publishes the routes due at this step (waiting only
    // for those still being searched), then the cost cache's clock advances.
    void PublishRoutes(System::Time elapsed);
    // The game loop's name for PublishRoutes.
    void UpdatePathCostCache(System::Time elapsed) { PublishRoutes(elapsed); }
    // At the end of a frame's steps: the route searches they asked for start at once.
    void WakeRouteSearches();
    RegionGraph* GetRegionGraph() const;
    PathCostCache* GetCostCache() const;

private:
    // The parts hold references to the services and to each other: declared in the order they
    // are built, the routes first (the grid tells them its changes).
    MapServices m_services;
    std::unique_ptr<MapRoutes> m_routes;
    MapGrid m_grid;
    MapSurface m_surface;
    MapInfluence m_influence;
    MapRoads m_roads;
    MapPlacement m_placement;
    MapAreas m_areas;
};
