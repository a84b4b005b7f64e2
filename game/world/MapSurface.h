#pragma once
// Where the ground is under the map: the terrain's height, or the top of a structure floor (a
// bridge deck) over the cells that count one, the cell type the bare ground gives a cell, and
// asking the terrain to follow the cells (vertex heights, road overlays).
#include "math/Transform.h"
#include "math/Vector3.h"
#include "picking/Scene.h"
#include "system/Types.h"

class Map;
class MapGrid;
struct MapServices;

class MapSurface {
public:
    // The map is only handed on to the terrain when the overlays are redrawn.
    MapSurface(Map& map, const MapServices& services, MapGrid& grid)
        : m_map(map), m_services(services), m_grid(grid) {}

    // terrainOnly leaves the floors out (a cell's natural type is the bare ground's).
    Math::Vector3 GetSurfacePoint(float x, float y, bool terrainOnly, Math::Vector3* normal = nullptr);
    Math::Vector3 GetCellSurfacePoint(int32 column, int32 row);
    Math::Vector3 GetCellCentrePoint(int32 cell, bool terrainOnly, Math::Vector3* normal = nullptr);
    Math::Vector3 GetCellCornerPoint(int32 cell);
    // The type the bare ground gives the cell, by its height and slope.
    uint8 ComputeCellType(int32 cell);

    // countCells false registers the mesh only: a floor put back after a load, whose cells came
    // back counted with the saved map. Removal always lowers the counts.
    uint32 AddPickingMesh(const Picking::PickingMesh* mesh, const Math::Transform& transform, int32 x, int32 y, int32 w,
                    int32 h, bool countCells);
    void RemovePickingMesh(uint32 handle, int32 x, int32 y, int32 w, int32 h);
    const Picking::Scene& GetStructureScene() const { return m_structureScene; }

    // The terrain vertices of the rectangle (corners inclusive) take the surface heights; then
    // the overlays are redrawn.
    void RefreshAreaSurface(int32 x0, int32 y0, int32 x1, int32 y1);
    void RebuildGroundOverlays();

private:
    Map& m_map;
    const MapServices& m_services;
    MapGrid& m_grid;
    Picking::Scene m_structureScene;
};
