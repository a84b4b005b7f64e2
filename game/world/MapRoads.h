#pragma once
// The life of a road cell: planned (a road job waits for it, the cell drawn faint), built, or
// cancelled back to what it was before. The planned cells are kept in a set ordered by cell, which
// the saved map carries so that a planned cell keeps its road claim across a load.
#include <vector>

#include "collection/Tree.h"
#include "game/world/MapTypes.h"

class MapGrid;
class MapSurface;
class RawMaterialDescription;
struct MapServices;

class MapRoads {
public:
    MapRoads(const MapServices& services, MapGrid& grid, MapSurface& surface)
        : m_services(services), m_grid(grid), m_surface(surface) {}

    // A built road type, a road grade on the cell or a planned road.
    bool HasRoad(int32 cell) const;
    // Plans a road of the grade (lower grades are better; a cell with a better road is left) and
    // asks the road jobs for it.
    void PlanRoadCell(int32 cell, uint8 grade, int32 jobValue, const RawMaterialDescription* material);
    // Takes back a planned road and puts back what the job remembered; true when a road remains.
    bool CancelPlannedRoad(int32 cell);
    // The job is done: newType open removes the road, any other type builds it.
    void CompleteRoadCell(int32 cell, uint8 groundKind, uint8 newType);

    bool HasPlannedRoads() const { return !m_planned.IsEmpty(); }
    bool IsPlannedRoad(int32 cell) const { return m_planned.Contains(cell); }
    int32 GetPlannedRoadCount() const { return m_planned.GetCount(); }
    const Collection::TreeSet<int32>& GetPlannedRoads() const { return m_planned; }
    // A loaded map's planned cells replace these.
    void SetPlannedRoads(const std::vector<int32>& cells);

private:
    const MapServices& m_services;
    MapGrid& m_grid;
    MapSurface& m_surface;
    Collection::TreeSet<int32> m_planned;
};
