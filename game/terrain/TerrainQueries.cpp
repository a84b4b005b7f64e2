// Height queries, ray picking and vertex edits of the terrain.
#include <algorithm>
#include <cmath>

#include "game/terrain/Terrain.h"
#include "game/terrain/TerrainLimits.h"

using namespace TerrainLimits;

// The Moller-Trumbore test, for one side of the triangle. With origin (0.25, 0.25, 5), direction
// (0, 0, -1) and corners (0,0,0), (1,0,0), (0,1,0), det is 1, u and v are 0.25 and t is 5. t
// counts in lengths of direction, and the outputs are written on a hit alone.
bool Terrain::IntersectRayTriangle(const Math::Vector3& origin, const Math::Vector3& direction,
                                   const Math::Vector3& p0, const Math::Vector3& p1, const Math::Vector3& p2,
                                   float maxLength, float& t, Math::Vector3* normal) {
    const Math::Vector3 e1 = p1 - p0, e2 = p2 - p0;
    const Math::Vector3 q = direction.Cross(e2);
    const float det = e1.Dot(q);
    // det is positive when the ray runs against the normal e1 x e2, so hits from behind and
    // parallel rays drop out. The negated form also rejects NaN.
    if (!(det > 0.0f)) return false;
    const Math::Vector3 s = origin - p0;
    const Math::Vector3 r = s.Cross(e1);
    const float u = s.Dot(q);
    const float v = direction.Dot(r);
    // u and v are still multiplied by det, so they are compared with det rather than 1 and the
    // division waits until a hit is likely.
    if (u < -TriangleTolerance || u > det || v < -TriangleTolerance || u + v > det) return false;
    const float hit = e2.Dot(r) / det;
    if (!(hit >= 0.0f && hit <= maxLength)) return false;
    t = hit;
    if (normal) *normal = e1.Cross(e2).Normalized();
    return true;
}

// Tests both triangles of a cell and keeps the nearer hit. On a miss point, t and normal stay as
// they were.
bool Terrain::IntersectCell(int32 a, int32 b, const Math::Vector3& direction, const Math::Vector3& origin,
                            float maxLength, Math::Vector3& point, float& t, Math::Vector3* normal) const {
    const float g = float(m_cells / 2);
    const auto corner = [&](int32 column, int32 row) {
        return Math::Vector3(float(column) - g, float(row) - g, GetVertexHeight(column, row));
    };
    const Math::Vector3 c00 = corner(a, b), c10 = corner(a + 1, b), c11 = corner(a + 1, b + 1), c01 = corner(a, b + 1);
    const bool odd = ((a + b) & 1) != 0;
    // Even cells are cut from c10 to c01, odd ones from c00 to c11. The corners run so that the
    // normals point up, which the one-sided test needs for rays from above.
    const Math::Vector3* first[3] = {&c00, &c10, odd ? &c11 : &c01};
    const Math::Vector3* second[3] = {odd ? &c00 : &c10, &c11, &c01};
    float best = maxLength, hit = 0;
    bool found = false;
    Math::Vector3 n;
    if (IntersectRayTriangle(origin, direction, *first[0], *first[1], *first[2], best, hit, normal ? &n : nullptr)) {
        found = true;
        best = hit;
        if (normal) *normal = n;
    }
    // best now holds the first hit, if there was one, so the second triangle can win only by being
    // at least as near.
    if (IntersectRayTriangle(origin, direction, *second[0], *second[1], *second[2], best, hit, normal ? &n : nullptr)) {
        found = true;
        best = hit;
        if (normal) *normal = n;
    }
    if (!found) return false;
    t = best;
    point = origin + direction * best;
    return true;
}

float Terrain::RayDown(float x, float y, Math::Vector3* normal) { return RayDown(Math::Vector2(x, y), normal); }

// Returns 0 both off the terrain and when the ground lies out of the ray's reach; normal is left
// untouched in those cases.
float Terrain::RayDown(const Math::Vector2& position, Math::Vector3* normal) const {
    // A straight-down ray from RayDownStart over RayDownLength meets the plane of one of the
    // cell's two triangles: the same answer as IntersectCell, without the general ray test.
    GroundCell cell;
    if (!GetGroundCell(position.x, position.y, cell)) return 0.0f;
    float slopeX, slopeY;
    const float z = cell.PlaneAt(position.x, position.y, slopeX, slopeY);
    if (!cell.Reaches(z)) return 0.0f;
    // A plane rising by slopeX and slopeY per unit has the normal (-slopeX, -slopeY, 1) before
    // scaling.
    if (normal) *normal = Math::Vector3(-slopeX, -slopeY, 1.0f).Normalized();
    return z;
}

// Finds the cell under a position and loads its corner heights. With 128 cells, x = -3.5 gives
// 60.5 and so column 60. The far edge itself belongs to no cell.
bool Terrain::GetGroundCell(float x, float y, GroundCell& cell) const {
    const float g = float(m_cells / 2);
    const int32 column = int32(x + g), row = int32(y + g);
    if (m_cells == 0 || column < 0 || row < 0 || column >= m_cells || row >= m_cells) return false;
    // Heights lie row by row with m_cells + 1 to a row, so h[m_cells + 1] is the corner one row
    // on.
    const int16* h = m_heights.data() + size_t(row) * size_t(m_cells + 1) + size_t(column);
    cell.offset = g;
    cell.column = column;
    cell.row = row;
    cell.h00 = float(h[0]) / HeightScale;
    cell.h10 = float(h[1]) / HeightScale;
    cell.h01 = float(h[m_cells + 1]) / HeightScale;
    cell.h11 = float(h[m_cells + 2]) / HeightScale;
    cell.highest = RayDownStart;
    cell.lowest = RayDownStart - RayDownLength;
    return true;
}

// Clips the ray to the terrain's square, then walks the grid from cell to cell in the order the
// ray crosses them, so the first hit is the nearest. The walk measures horizontal distance,
// whereas t counts in lengths of direction.
bool Terrain::IntersectRay(const Math::Vector3& origin, const Math::Vector3& direction, float maxLength,
                           Math::Vector3& point, float& t) const {
    if (m_cells == 0) return false;
    const float g = float(m_cells / 2);
    Math::Vector2 d(direction.x, direction.y);
    d.Normalize();
    const float o[2] = {origin.x, origin.y};
    const float dir[2] = {d.x, d.y};
    float entry[2], exit[2];
    for (int32 axis = 0; axis < 2; ++axis) {
        if (dir[axis] != 0.0f) {
            const float a = (-g - o[axis]) / dir[axis], b = (g - o[axis]) / dir[axis];
            entry[axis] = std::min(a, b);
            exit[axis] = std::max(a, b);
        } else {
            // Parallel to this axis: inside the slab for the whole ray, or never.
            if (o[axis] < -g || o[axis] > g) return false;
            entry[axis] = -NoBoundary;
            exit[axis] = NoBoundary;
        }
    }
    const float enter = std::max(entry[0], entry[1]), leave = std::min(exit[0], exit[1]);
    if (leave < enter || leave < 0.0f) return false;

    int32 cell[2] = {int32(o[0] + g), int32(o[1] + g)};
    int32 step[2];
    float next[2], delta[2];
    for (int32 axis = 0; axis < 2; ++axis) {
        // The distance between two grid lines of this axis. From x = -10.5 along +x with 128
        // cells, entry is -53.5, exit 74.5 and delta 1; the ray starts in column 53 and meets its
        // next line at 54 - 53.5 = 0.5.
        delta[axis] = dir[axis] != 0.0f ? (exit[axis] - entry[axis]) / float(m_cells) : 0.0f;
        if (dir[axis] > 0.0f) {
            step[axis] = 1;
            next[axis] = float(cell[axis] + 1) * delta[axis] + entry[axis];
        } else if (dir[axis] < 0.0f) {
            step[axis] = -1;
            next[axis] = float(m_cells - cell[axis]) * delta[axis] + entry[axis];
        } else {
            step[axis] = 0;
            next[axis] = NoBoundary;
        }
    }
    // The ray's height per unit of horizontal walk: a cell whose highest corner lies below the
    // ray all across it cannot be hit and is not tested.
    const float horizontal = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const float rise = horizontal > 0.0f ? direction.z / horizontal : 0.0f;
    float walked = std::max(enter, 0.0f);
    for (;;) {
        const int32 axis = next[0] < next[1] ? 0 : 1;
        // A ray that starts outside the square walks through cells that do not exist until it
        // enters, and those must not be looked up.
        if (cell[0] >= 0 && cell[0] < m_cells && cell[1] >= 0 && cell[1] < m_cells) {
            const float zIn = origin.z + rise * walked, zOut = origin.z + rise * next[axis];
            const int16* h = m_heights.data() + size_t(cell[1]) * size_t(m_cells + 1) + size_t(cell[0]);
            const int16 top = std::max(std::max(h[0], h[1]), std::max(h[m_cells + 1], h[m_cells + 2]));
            // The 0.01 leaves room for rounding, so a ray grazing the highest corner still gets
            // the exact test.
            const bool above = horizontal > 0.0f && std::min(zIn, zOut) > float(top) / HeightScale + 0.01f;
            if (!above && IntersectCell(cell[0], cell[1], direction, origin, maxLength, point, t, nullptr))
                return true;
        }
        walked = next[axis];
        // Past the far side of the square nothing can be hit any more.
        if (next[axis] >= maxLength || next[axis] > leave || step[axis] == 0) return false;
        cell[axis] += step[axis];
        next[axis] += delta[axis];
    }
}

// Gives a map cell's two triangles as six points about the terrain's centre, without its
// translation. The order matches AppendCellIndices and winds the opposite way to IntersectCell.
void Terrain::GetCellTriangles(int32 mapColumn, int32 mapRow, Math::Vector3 points[6]) const {
    const int32 o = (m_cells - m_mapSize) / 2;
    const int32 x = mapColumn + o, y = mapRow + o;
    const float g = float(m_cells / 2);
    const auto p = [&](int32 column, int32 row) {
        return Math::Vector3(float(column) - g, float(row) - g, GetVertexHeight(column, row));
    };
    if (((x + y) & 1) == 0) {
        points[0] = p(x, y), points[1] = p(x, y + 1), points[2] = p(x + 1, y);
        points[3] = p(x + 1, y), points[4] = p(x, y + 1), points[5] = p(x + 1, y + 1);
    } else {
        points[0] = p(x, y), points[1] = p(x + 1, y + 1), points[2] = p(x + 1, y);
        points[3] = p(x, y), points[4] = p(x, y + 1), points[5] = p(x + 1, y + 1);
    }
}

// Sets the grid point found by cutting x and y down to whole cells. Unlike in GetGroundCell,
// column and row may equal m_cells, since there is one more vertex than cells on a side.
void Terrain::SetVertexHeight(float x, float y, float height) {
    const float g = float(m_cells / 2);
    const int32 column = int32(x + g), row = int32(y + g);
    if (m_cells == 0 || column < 0 || row < 0 || column > m_cells || row > m_cells) return;
    m_heights[size_t(row) * size_t(m_cells + 1) + size_t(column)] =
        int16(std::clamp(int32(height * HeightScale), -32768, 32767));
    // Reported once the new height is stored, so whoever reacts reads the new ground.
    GroundChanges::Note();
    InvalidateVertex(column, row);
}
