#pragma once
// Questions about rectangles and neighbourhoods of cells: what lies in an area and who owns it,
// the nearest free cell to drop goods on, the neighbour that steps toward a target, and the shore
// cells the town registers. Rectangles are clipped to the map.
#include "collection/Array.h"
#include "game/world/MapTypes.h"

class ComponentDescription;
class MapGrid;
class MapRoads;
class MapSurface;
class MapTown;
struct MapServices;

class MapAreas {
public:
    MapAreas(const MapServices& services, MapGrid& grid, MapSurface& surface, const MapRoads& roads)
        : m_services(services), m_grid(grid), m_surface(surface), m_roads(roads) {}

    bool IsAreaEmpty(int32 x, int32 y, int32 w, int32 h) const;
    bool IsAreaFreeOfRoads(int32 x, int32 y, int32 w, int32 h) const;
    // No natural resource (of the filter's template, or of any when it is null) lies in the area.
    bool IsAreaFreeOfResources(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* filter) const;
    bool AreaHasOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner) const;
    void SetAreaOwner(int32 x, int32 y, int32 w, int32 h, const ComponentDescription* owner);
    // Appends the occupants (and with includeRoads, the road cells) in rows-first order.
    void CollectEntitiesInArea(int32 x, int32 y, int32 w, int32 h, Collection::Array<AreaEntry>& list,
                               bool includeRoads) const;
    void CollectFootprintEntities(ComponentEntity* entity, Collection::Array<AreaEntry>& list, bool includeRoads) const;
    // Nearest first; entries as far apart keep their order.
    void SortCellsByDistance(Collection::Array<AreaEntry>& list, int32 target) const;

    // Ring by ring around the cell: the first cell without zone or occupant whose type is in the
    // mask (useMask), or else open, level land without a road claim. -1 when none is near.
    int32 FindNearestFreeCell(int32 cell, bool useMask, uint32 typeMask);
    int32 FindNeighbourToward(int32 cell, int32 target, uint32 typeMask) const;

    // Each open land cell beside water, with its first water neighbour.
    void ListShorePairs(MapTown& town) const;

private:
    const MapServices& m_services;
    MapGrid& m_grid;
    MapSurface& m_surface;
    const MapRoads& m_roads;
};
