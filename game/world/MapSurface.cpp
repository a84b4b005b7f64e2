/*
 * Answers height queries by casting down onto the terrain and, where the grid flags a floor, onto
 * a scene of structure meshes, keeping the higher of the two. The cell queries turn a cell into a
 * map position, with the origin at the middle of the grid, and go through that one point query.
 * Adding and removing meshes keeps the scene and the grid's floor counts in step, which decides
 * where the second ray is cast.
 */
#include "game/world/MapSurface.h"

#include <algorithm>

#include "game/world/MapGrid.h"
#include "game/world/MapLimits.h"
#include "game/world/MapServices.h"

Math::Vector3 MapSurface::GetSurfacePoint(float x, float y, bool terrainOnly, Math::Vector3* normal) {
    Math::Vector3 terrainNormal(0, 0, 1);
    // The slope is worked out only for a caller that wants it: walkers ask for heights alone.
    float h = m_services.ground ? m_services.ground->RayDown(x, y, normal ? &terrainNormal : nullptr) : 0.0f;
    const int32 size = m_grid.GetSize();
    if (!terrainOnly && size > 0) {
        // With a size of 128, x = 3.7 gives column 67. A point off the map tests the floor flag of
        // the nearest edge cell, while both rays still use the unclamped x and y.
        int32 column = std::clamp(static_cast<int32>(x + static_cast<float>(size / 2)), 0, size - 1);
        int32 row = std::clamp(static_cast<int32>(y + static_cast<float>(size / 2)), 0, size - 1);
        if (m_grid.GetStand(m_grid.CellIndex(column, row)) & MapGrid::StandFloor) {
            Picking::Scene::Hit hit;
            if (m_structureScene.Intersect(Math::Vector3(x, y, 50), Math::Vector3(0, 0, -1), 100, hit) && hit.point.z > h) {
                if (normal) *normal = hit.normal;
                return hit.point;
            }
        }
    }
    if (normal) *normal = terrainNormal;
    return Math::Vector3(x, y, h);
}

// The size must not be zero here, since the index is split by dividing by it.
Math::Vector3 MapSurface::GetCellCentrePoint(int32 cell, bool terrainOnly, Math::Vector3* normal) {
    const int32 size = m_grid.GetSize();
    float x = m_grid.CellCentreX(cell % size);
    float y = m_grid.CellCentreX(cell / size);
    return GetSurfacePoint(x, y, terrainOnly, normal);
}

Math::Vector3 MapSurface::GetCellSurfacePoint(int32 column, int32 row) {
    return GetSurfacePoint(m_grid.CellCentreX(column), m_grid.CellCentreX(row), false, nullptr);
}

Math::Vector3 MapSurface::GetCellCornerPoint(int32 cell) {
    const int32 size = m_grid.GetSize();
    // With a size of 128, cell 130 is column 2, row 1, so its corner is (-62, -63).
    float x = static_cast<float>(cell % size - size / 2);
    float y = static_cast<float>(cell / size - size / 2);
    return GetSurfacePoint(x, y, false, nullptr);
}

uint8 MapSurface::ComputeCellType(int32 cell) {
    Math::Vector3 normal(0, 0, 1);
    Math::Vector3 p = GetCellCentrePoint(cell, true, &normal);
    float h = p.z;
    if (h < MapLimits::DeepBelow) return CellType::Deep;
    if (h < MapLimits::ShallowBelow) return CellType::Shallow;
    // Slope only decides between Open and the rest: low ground that tilts too much falls through
    // to Rough, and Steep comes from height alone.
    if (h <= MapLimits::OpenUpTo && normal.z >= MapLimits::OpenMinNormalZ) return CellType::Open;
    if (h < MapLimits::SteepFrom) return CellType::Rough;
    return CellType::Steep;
}

uint32 MapSurface::AddPickingMesh(const Picking::PickingMesh* mesh, const Math::Transform& transform, int32 x, int32 y,
                            int32 w, int32 h, bool countCells) {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    m_grid.ClipRect(x0, y0, x1, y1);
    GroundChanges::Note();
    if (countCells)
        for (int32 r = y0; r < y1; ++r)
            for (int32 c = x0; c < x1; ++c) m_grid.AddFloor(m_grid.CellIndex(c, r));
    return m_structureScene.AddMesh(mesh, transform);
}

// Pass the rectangle the mesh was added with, or the floor counts no longer balance.
void MapSurface::RemovePickingMesh(uint32 handle, int32 x, int32 y, int32 w, int32 h) {
    int32 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    m_grid.ClipRect(x0, y0, x1, y1);
    for (int32 r = y0; r < y1; ++r)
        for (int32 c = x0; c < x1; ++c) m_grid.RemoveFloor(m_grid.CellIndex(c, r));
    m_structureScene.RemoveMesh(handle);
    GroundChanges::Note();
}

void MapSurface::RefreshAreaSurface(int32 x0, int32 y0, int32 x1, int32 y1) {
    // ClipRect and the loops take an exclusive end, so the inclusive corners gain one: 3 to 5
    // visits 3, 4 and 5.
    int32 cx0 = x0, cy0 = y0, cx1 = x1 + 1, cy1 = y1 + 1;
    m_grid.ClipRect(cx0, cy0, cx1, cy1);
    for (int32 r = cy0; r < cy1; ++r)
        for (int32 c = cx0; c < cx1; ++c) {
            Math::Vector3 p = GetCellSurfacePoint(c, r);
            if (m_services.ground) m_services.ground->SetVertexHeight(p.x, p.y, p.z);
        }
    RebuildGroundOverlays();
}

void MapSurface::RebuildGroundOverlays() {
    if (m_services.ground) m_services.ground->RebuildGroundOverlays(m_map);
}
