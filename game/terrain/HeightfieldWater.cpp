// The blend map and the river water meshes of the heightfield generator.
#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <unordered_map>

#include "game/terrain/GroundShade.h"
#include "game/terrain/HeightfieldGenerator.h"
#include "game/terrain/TerrainLimits.h"
#include "utility/PerlinNoise.h"

namespace {

// ---------------------------------------------------------------- blend map

uint32 Channel(float value) { return uint32(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

// ---------------------------------------------------------------- spatial grids

// Items filed by 4-unit cells; a query visits the cells of a square row by row and sees each
// item once, in the order it was filed within a cell.
class SpatialGrid {
public:
    // Truncation rounds toward zero, so -3.9 and 3.9 both land in cell 0, which is therefore 8
    // units wide. Insert and Query must share this mapping, or items near the origin would be
    // missed.
    static int32 CellOf(float v) { return int32(v * 0.25f); }
    // Files the item under the whole bounding box of its two corners, so a diagonal segment also
    // sits in cells it does not cross. A query therefore yields candidates, and the visitor must
    // measure the distance itself.
    void Insert(int32 item, float x0, float y0, float x1, float y1) {
        for (int32 cy = CellOf(std::min(y0, y1)); cy <= CellOf(std::max(y0, y1)); ++cy)
            for (int32 cx = CellOf(std::min(x0, x1)); cx <= CellOf(std::max(x0, x1)); ++cx)
                m_cells[Key(cx, cy)].push_back(item);
        // Marks start at -1 while the first query has number 1, so a new item counts as unseen.
        // Items index this array directly and must be small and not negative.
        if (int32(m_seen.size()) <= item) m_seen.resize(size_t(item) + 1, -1);
    }
    // Expects x0 <= x1 and y0 <= y1; unlike Insert it does not sort them. A visitor that returns
    // false ends the whole query. It must not query the same grid itself, because the query number
    // and the marks are shared state even though the method is const.
    template <class Visit>
    void Query(float x0, float y0, float x1, float y1, Visit&& visit) const {
        ++m_query;
        for (int32 cy = CellOf(y0); cy <= CellOf(y1); ++cy)
            for (int32 cx = CellOf(x0); cx <= CellOf(x1); ++cx) {
                auto it = m_cells.find(Key(cx, cy));
                if (it == m_cells.end()) continue;
                for (int32 item : it->second) {
                    if (m_seen[size_t(item)] == m_query) continue;
                    m_seen[size_t(item)] = m_query;
                    if (!visit(item)) return;
                }
            }
    }

private:
    // The cast to uint32 keeps a negative column out of the row's bits: without it, cx = -1 would
    // sign-extend and flip the upper half of the key.
    static int64 Key(int32 cx, int32 cy) { return (int64(cy) << 32) ^ int64(uint32(cx)); }
    std::unordered_map<int64, std::vector<int32>> m_cells;
    mutable std::vector<int32> m_seen;
    mutable int32 m_query = 0;
};

struct Segment {
    Math::Vector2 start, end, dir, normal;
    float length = 0;
};

// One side of the river as points in downstream order. A point's index is both its item number in
// the grid and its place along the bank, so Add must file it before the push changes the size.
struct Bank {
    std::vector<Math::Vector2> points;
    SpatialGrid grid;
    void Add(Math::Vector2 p) {
        grid.Insert(int32(points.size()), p.x, p.y, p.x, p.y);
        points.push_back(p);
    }
    // The nearest point within the square p +- 2w; -1 when none.
    int32 Nearest(Math::Vector2 p, float w) const {
        float best = TerrainLimits::NoDistance;
        int32 found = -1;
        // Candidates come from whole grid cells, so a point slightly outside the square can win
        // too. On equal distances the first one visited stays, because the comparison is strict.
        grid.Query(p.x - 2 * w, p.y - 2 * w, p.x + 2 * w, p.y + 2 * w, [&](int32 i) {
            const float d = (points[size_t(i)] - p).Length();
            if (d < best) {
                best = d;
                found = i;
            }
            return true;
        });
        return found;
    }
    // Path length along the bank, not the straight distance; needs from <= to with both valid
    // indices, and gives 0 when they are equal.
    float ChainLength(int32 from, int32 to) const {
        float length = 0;
        for (int32 i = from; i < to; ++i) length += (points[size_t(i + 1)] - points[size_t(i)]).Length();
        return length;
    }
    // n points at path distances 0, len/n, ... from point from, between consecutive points.
    std::vector<Math::Vector2> Resample(int32 from, int32 n, float length) const {
        std::vector<Math::Vector2> out;
        int32 i = from;
        float walked = 0;
        // The targets rise with k, so i and walked carry on from the previous point instead of
        // starting over. The end of the path is left out: length 10 with n = 4 gives 0, 2.5, 5 and
        // 7.5, and the next section begins at 10.
        for (int32 k = 0; k < n; ++k) {
            const float target = length * float(k) / float(n);
            while (i + 1 < int32(points.size())) {
                const float seg = (points[size_t(i + 1)] - points[size_t(i)]).Length();
                // Zero-length steps, which come from repeated bank points, are walked over so that
                // the division below has a real length.
                if (walked + seg >= target && seg > 0) break;
                walked += seg;
                ++i;
            }
            if (i + 1 >= int32(points.size())) {
                out.push_back(points.back());
                continue;
            }
            const float seg = (points[size_t(i + 1)] - points[size_t(i)]).Length();
            const float f = seg > 0 ? (target - walked) / seg : 0.0f;
            out.push_back(points[size_t(i)] + (points[size_t(i + 1)] - points[size_t(i)]) * f);
        }
        return out;
    }
};

// Orders corners by position, then by uv, with exact float comparison. Neighbouring quads compute
// a shared corner from the same inputs, so the values match bit for bit and the corner becomes one
// vertex.
struct MeshKey {
    Math::Vector2 position, uv;
    friend bool operator<(const MeshKey& a, const MeshKey& b) {
        if (a.position < b.position) return true;
        if (b.position < a.position) return false;
        return a.uv < b.uv;
    }
};

Math::Vector2 Lerp(Math::Vector2 a, Math::Vector2 b, float t) { return a + (b - a) * t; }

}  // namespace

std::vector<uint32> HeightfieldGenerator::BuildBlendMap() {
    // The two draws must stay in this order, and they advance the generator: a second call would
    // give a different ground pattern.
    const int32 s1 = m_random.RandTol(0xFFFFFF);
    const int32 s2 = m_random.RandTol(0xFFFFFF);
    Utility::PerlinNoise noise(0.25f, 4.0f, s2, s1);
    const int32 cells = m_cells;
    std::vector<uint32> blend(size_t(cells) * size_t(cells));
    std::vector<float> xs(static_cast<size_t>(cells));
    for (int32 j = 0; j < cells; ++j) xs[size_t(j)] = float(j) * 0.25f;
    const GroundShade::Field field{m_heights.data(), cells};
    // Each cell's ground, steepness and shade depend only on the finished heights: bands of rows
    // on a few threads give the same result. A band keeps the normals of three rows at a time.
    ForRowBands(cells, [&](int32 firstRow, int32 endRow) {
        // These buffers belong to one band, since bands run at the same time and would overwrite
        // each other's rows.
        std::vector<float> soil(static_cast<size_t>(cells));
        std::vector<uint32> shade(static_cast<size_t>(cells));
        GroundShade::NormalRow normals[3];
        // Three slots used in rotation by row number; the + 3 keeps row -1 at a valid index, slot
        // 2. Computing row i + 1 overwrites row i - 2, which is no longer needed.
        const auto normalsOf = [&](int32 row) -> GroundShade::NormalRow& { return normals[size_t((row + 3) % 3)]; };
        // The row above belongs to another band, so it is computed again here rather than waited
        // for.
        if (firstRow > 0) GroundShade::ComputeNormals(field, firstRow - 1, normalsOf(firstRow - 1));
        GroundShade::ComputeNormals(field, firstRow, normalsOf(firstRow));
        for (int32 i = firstRow; i < endRow; ++i) {
            if (i + 1 < cells) GroundShade::ComputeNormals(field, i + 1, normalsOf(i + 1));
            const GroundShade::NormalRow& at = normalsOf(i);
            GroundShade::ShadeRow(field, i, normalsOf(i - 1), at, normalsOf(i + 1), shade.data());
            noise.GenerateRow(xs.data(), cells, float(i) * 0.25f, soil.data());
            for (int32 j = 0; j < cells; ++j) {
                const float e = GetHeight(j, i);
                const float z = at.z[size_t(j)];
                uint32 c0;
                // Ground below -0.5 gets the full value. Elsewhere the noise is moved to 0..1 and
                // squared, which favours low values: noise 0 gives q = 0.5 and 63. Above height 8
                // a ramp takes over where it is larger, reaching 127 at 9.5 and 255 at 11.
                if (e < -0.5f) c0 = 255;
                else {
                    const float q = soil[size_t(j)] * 0.5f + 0.5f;
                    c0 = uint32(q * q * 255.0f);
                    if (e > 8.0f) c0 = std::max(c0, Channel((e - 8.0f) / 3.0f));
                }
                // Falls from 255 at z = 0.85 to 0 at z = 0.999, so z = 0.9245 gives about 127.
                // Heights above 7 raise it further, up to 255 at height 10.
                uint32 c1 = z <= 0.85f ? 255u : z < 0.999f ? uint32((1.0f - (z - 0.85f) / 0.149f) * 255.0f) : 0u;
                if (e > 7.0f) c1 = std::max(c1, Channel((e - 7.0f) / 3.0f));
                // The shade is not masked, so it must fit in 8 bits or it would spill into bits
                // 24-31.
                blend[size_t(i) * size_t(cells) + size_t(j)] = (c0 & 0xFF) | (c1 & 0xFF) << 8 | shade[size_t(j)] << 16;
            }
        }
    });
    return blend;
}

// Works in three steps: offset the centre line to both sides into two banks, pair stretches of the
// banks into matching cross rows, then join neighbouring rows with four quads across. A bad index
// or a river of fewer than three points appends nothing.
void HeightfieldGenerator::BuildWaterGeometry(int32 riverIndex, std::vector<WaterMeshVertex>& outVertices,
                                              std::vector<int16>& outIndices) const {
    if (riverIndex < 0 || riverIndex >= int32(m_rivers.size())) return;
    const River& river = m_rivers[size_t(riverIndex)];
    const int32 c = int32(river.size());
    if (c < 3) return;
    // The first point's channel radius sets the width for the whole river; the extra 2 carries the
    // water's edge past the channel.
    const float w = river[0].channelRadius + 2.0f;
    const Math::Vector2 shift(0.5f, -0.5f);

    std::vector<Segment> segments;
    SpatialGrid segmentGrid;
    for (int32 k = 0; k + 1 < c; ++k) {
        Segment s;
        s.start = river[size_t(k)].position + shift;
        s.end = river[size_t(k + 1)].position + shift;
        s.length = (s.end - s.start).Length();
        // Repeated river points give a zero direction and normal instead of a division by zero.
        s.dir = s.length > 0 ? (s.end - s.start) / s.length : Math::Vector2();
        s.normal = Math::Vector2(-s.dir.y, s.dir.x);
        segmentGrid.Insert(int32(segments.size()), s.start.x, s.start.y, s.end.x, s.end.y);
        segments.push_back(s);
    }
    // True when p is at least w from the nearby segments, ends included. This drops offset points
    // that fall back into the river on the inside of a bend. The search reaches 1.1 w, so a
    // segment closer than w is among the candidates, and the strict test admits points exactly w
    // away, where bank points are meant to lie.
    const auto isClear = [&](Math::Vector2 p) {
        bool clear = true;
        const float r = 1.1f * w;
        segmentGrid.Query(p.x - r, p.y - r, p.x + r, p.y + r, [&](int32 i) {
            const Segment& s = segments[size_t(i)];
            if ((p - s.start).Length() < w || (p - s.end).Length() < w) clear = false;
            else {
                const float along = (p - s.start).Dot(s.dir);
                if (along > 0 && along < s.length && (s.start + s.dir * along - p).Length() < w) clear = false;
            }
            return clear;
        });
        return clear;
    };

    Bank bankA, bankB;
    // The last segment serves only as the next one of a join, so both banks end at the last but
    // one river point.
    for (int32 k = 0; k + 2 < c; ++k) {
        const Segment& s = segments[size_t(k)];
        const Segment& next = segments[size_t(k + 1)];
        // Steps of about 0.25 units with both ends included: a length of 3.1 gives m = 12 and 13
        // points per side.
        const int32 m = std::max(1, int32(s.length / 0.25f));
        for (int32 i = 0; i <= m; ++i) {
            const Math::Vector2 p = s.start + s.dir * (s.length * float(i) / float(m));
            if (isClear(p - s.normal * w)) bankA.Add(p - s.normal * w);
            if (isClear(p + s.normal * w)) bankB.Add(p + s.normal * w);
        }
        // A positive cross product is a turn toward bank B, which opens a gap on bank A, and the
        // other way round. The gap is filled with an arc of 20 steps per 90 degrees; a turn below
        // 9 degrees gets one. The clamp keeps rounding from pushing the dot product outside the
        // range of acos.
        const float cross = s.dir.Cross(next.dir);
        const float angle = std::acos(std::clamp(s.dir.Dot(next.dir), -1.0f, 1.0f)) / TerrainLimits::DegreesToRadians;
        const int32 g = std::max(1, int32(angle / 90.0f * 20.0f));
        for (int32 j = 0; j < g; ++j) {
            const float f = float(j) / float(g);
            const Math::Vector2 e = (next.normal * f + s.normal * (1.0f - f)).Normalized();
            if (cross > 0) {
                if (isClear(s.end - e * w)) bankA.Add(s.end - e * w);
            } else if (isClear(s.end + e * w)) {
                bankB.Add(s.end + e * w);
            }
        }
    }

    // Both differences point upstream, so their sum averages the two neighbouring segments; at the
    // river's ends one of them is zero and the other decides.
    std::vector<Math::Vector2> tangents(static_cast<size_t>(c));
    for (int32 k = 0; k < c; ++k) {
        const Math::Vector2 p = river[size_t(k)].position;
        const Math::Vector2 a = k > 0 ? (river[size_t(k - 1)].position - p).Normalized() : Math::Vector2();
        const Math::Vector2 b = k + 1 < c ? (p - river[size_t(k + 1)].position).Normalized() : Math::Vector2();
        tangents[size_t(k)] = (a + b).Normalized();
    }

    struct StripPoint {
        Math::Vector2 position;
        float v;
    };
    // Entry i of both strips forms one cross row, so they must grow together. lastA and lastB are
    // the bank indices up to which rows have been laid.
    std::vector<StripPoint> stripA, stripB;
    int32 lastA = 0, lastB = 0;
    float v = -16.0f;
    bool first = true;
    Math::Vector2 lastMiddle;
    for (int32 k = 0; k + 1 < c; ++k)
        for (int32 step = 0; step < 4; ++step) {
            const float t = float(step) * 0.25f;
            const Math::Vector2 u = (tangents[size_t(k)] * (1.0f - t) + tangents[size_t(k + 1)] * t).Normalized();
            const Math::Vector2 p = river[size_t(k)].position;
            const int32 ia = bankA.Nearest(p, w), ib = bankB.Nearest(p, w);
            if (ia < 0 || ib < 0) continue;
            // Both banks must move forward, or rows would fold back over water already laid.
            if (ia <= lastA || ib <= lastB) continue;
            const Math::Vector2 qa = bankA.points[size_t(ia)], qb = bankB.points[size_t(ib)];
            // Accepts a cross line within about 1.1 degrees of a right angle to the flow, which
            // keeps the rows from shearing.
            if (std::fabs((qa - qb).Normalized().Dot(u)) >= 0.02f) continue;
            const float lenA = bankA.ChainLength(lastA, ia), lenB = bankB.ChainLength(lastB, ib);
            if (lenA < 2.0f && lenB < 2.0f) continue;
            // About one row per unit of the longer bank: lengths 7.6 and 5.2 give n = 7, with
            // points 1.09 and 0.74 apart. The test after it refuses a section whose shorter bank
            // would shrink to nearly a single point.
            const int32 n = std::max(1, int32(std::max(lenA, lenB)));
            if (lenA / float(n) < 0.001f || lenB / float(n) < 0.001f) continue;
            const std::vector<Math::Vector2> ra = bankA.Resample(lastA, n, lenA);
            const std::vector<Math::Vector2> rb = bankB.Resample(lastB, n, lenB);
            std::vector<Math::Vector2> middle(static_cast<size_t>(n));
            float centreLength = 0;
            for (int32 i = 0; i < n; ++i) middle[size_t(i)] = (ra[size_t(i)] + rb[size_t(i)]) * 0.5f;
            for (int32 i = 0; i + 1 < n; ++i) centreLength += (middle[size_t(i + 1)] - middle[size_t(i)]).Length();
            // Resample stops short of a section's end, so the gap to the previous section's last
            // middle point is added here. That keeps v continuous at 32 units of river per unit of
            // v.
            if (!first) v += (lastMiddle - middle[0]).Length() / 32.0f;
            lastMiddle = middle[size_t(n - 1)];
            first = false;
            float vi = v;
            for (int32 i = 0; i < n; ++i) {
                vi = float(i) / float(n) * (centreLength / 32.0f) + v;
                stripA.push_back({ra[size_t(i)], vi});
                stripB.push_back({rb[size_t(i)], vi});
            }
            v = vi;
            lastA = ia;
            lastB = ib;
        }

    std::map<MeshKey, int32> vertexMap;
    std::vector<MeshKey> ordered;
    // An index is the key's place in ordered, taken before the push, so the vertices come out in
    // order of first use.
    const auto vertexIndex = [&](const MeshKey& key) {
        auto [it, added] = vertexMap.emplace(key, int32(ordered.size()));
        if (added) ordered.push_back(key);
        return it->second;
    };
    // 16-bit indices address 32767 vertices of a river: a longer river stops there.
    constexpr int32 MaxRiverVertices = 32767 - 10;
    const int32 rows = int32(stripA.size());
    for (int32 i = 0; i + 1 < rows && int32(ordered.size()) < MaxRiverVertices; ++i)
        for (int32 piece = 0; piece < 4; ++piece) {
            const float t0 = float(piece) * 0.25f, t1 = t0 + 0.25f;
            const StripPoint &a0 = stripA[size_t(i)], &b0 = stripB[size_t(i)];
            const StripPoint &a1 = stripA[size_t(i + 1)], &b1 = stripB[size_t(i + 1)];
            const auto at = [](const StripPoint& a, const StripPoint& b, float t) {
                return MeshKey{Lerp(a.position, b.position, t), Math::Vector2(t, a.v + (b.v - a.v) * t)};
            };
            const int32 v1 = vertexIndex(at(a0, b0, t0));
            const int32 v2 = vertexIndex(at(a0, b0, t1));
            const int32 v3 = vertexIndex(at(a1, b1, t1));
            const int32 v4 = vertexIndex(at(a1, b1, t0));
            // Two triangles share the diagonal from v1 to v3 and wind the same way.
            for (int32 index : {v1, v3, v2, v1, v4, v3}) outIndices.push_back(int16(index));
        }
    for (const MeshKey& key : ordered) outVertices.push_back({key.position, key.uv});
}
