// The blend map and the river water meshes of the heightfield generator.
#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    static int32 CellOf(float v) { return int32(v * 0.25f); }
    void Insert(int32 item, float x0, float y0, float x1, float y1) {
        for (int32 cy = CellOf(std::min(y0, y1)); cy <= CellOf(std::max(y0, y1)); ++cy)
            for (int32 cx = CellOf(std::min(x0, x1)); cx <= CellOf(std::max(x0, x1)); ++cx)
                m_cells[Key(cx, cy)].push_back(item);
        if (int32(m_seen.size()) <= item) m_seen.resize(size_t(item) + 1, -1);
    }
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
    static int64 Key(int32 cx, int32 cy) { return (int64(cy) << 32) ^ int64(uint32(cx)); }
    std::unordered_map<int64, std::vector<int32>> m_cells;
    mutable std::vector<int32> m_seen;
    mutable int32 m_query = 0;
};

struct Segment {
    Math::Vector2 start, end, dir, normal;
    float length = 0;
};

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
        for (int32 k = 0; k < n; ++k) {
            const float target = length * float(k) / float(n);
            while (i + 1 < int32(points.size())) {
                const float seg = (points[size_t(i + 1)] - points[size_t(i)]).Length();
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

struct MeshKey {
    Math::Vector2 position, uv;
    friend bool operator<(const MeshKey& a, const MeshKey& b) {
        if (a.position < b.position) return true;
        if (b.position < a.position) return false;
        return a.uv < b.uv;
    }
};

Math::Vector2 Lerp(Math::Vector2 a, Math::Vector2 b, float t) { return a + (b - a) * t; }

// One contiguous span of shade terms. Vector sqrt and divide round exactly as the scalar ones and
// each lane keeps the scalar order of operations, so the terms match bit for bit.
void ShadeTerms(const float* h, const float* x, const float* planar, float* out, int32 count, float e,
                Math::Vector3 n, float fy) {
    const float ny = n.y * fy;
    int32 t = 0;
#if defined(__SSE2__)
    const __m128 ve = _mm_set1_ps(e), vx = _mm_set1_ps(n.x), vy = _mm_set1_ps(ny), vz = _mm_set1_ps(n.z);
    for (; t + 4 <= count; t += 4) {
        const __m128 dz = _mm_sub_ps(_mm_loadu_ps(h + t), ve);
        const __m128 len2 = _mm_add_ps(_mm_loadu_ps(planar + t), _mm_mul_ps(dz, dz));
        const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, _mm_loadu_ps(x + t)), vy), _mm_mul_ps(vz, dz));
        // Only positive terms are summed and a term has its dot's sign: four neighbours at or
        // below the cell's plane need no root or division.
        if (_mm_movemask_ps(_mm_cmpgt_ps(dot, _mm_setzero_ps())) == 0) {
            _mm_storeu_ps(out + t, dot);
            continue;
        }
        _mm_storeu_ps(out + t, _mm_div_ps(dot, _mm_sqrt_ps(len2)));
    }
#endif
    for (; t < count; ++t) {
        const float dz = h[t] - e;
        const float len2 = planar[t] + dz * dz;
        out[t] = len2 > 0 ? (n.x * x[t] + ny + n.z * dz) / std::sqrt(len2) : 0.0f;
    }
}

// The sums of four cells' terms (four arrays of count, one after the other), each in term order
// and leaving out the centre term and every term not above zero. A term left out adds +0, which
// leaves a sum that starts at +0 and only grows as it was, so each lane rounds as a lone sum.
void SumPositiveTerms(float* terms, size_t count, size_t centre, float* sums) {
    float* t0 = terms;
    float* t1 = terms + count;
    float* t2 = terms + 2 * count;
    float* t3 = terms + 3 * count;
    t0[centre] = t1[centre] = t2[centre] = t3[centre] = 0.0f;
    size_t t = 0;
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps();
    __m128 s = zero;
    const auto add = [&](__m128 v) { s = _mm_add_ps(s, _mm_and_ps(v, _mm_cmpgt_ps(v, zero))); };
    for (; t + 4 <= count; t += 4) {
        __m128 a = _mm_loadu_ps(t0 + t), b = _mm_loadu_ps(t1 + t), c = _mm_loadu_ps(t2 + t), d = _mm_loadu_ps(t3 + t);
        _MM_TRANSPOSE4_PS(a, b, c, d);   // a: the four cells' term t, b: term t + 1, ...
        add(a);
        add(b);
        add(c);
        add(d);
    }
    for (; t < count; ++t) add(_mm_setr_ps(t0[t], t1[t], t2[t], t3[t]));
    _mm_storeu_ps(sums, s);
#else
    sums[0] = sums[1] = sums[2] = sums[3] = 0.0f;
    for (; t < count; ++t) {
        const float* lanes[4] = {t0, t1, t2, t3};
        for (int32 lane = 0; lane < 4; ++lane)
            if (lanes[lane][t] > 0) sums[lane] += lanes[lane][t];
    }
#endif
}

}  // namespace

std::vector<uint32> HeightfieldGenerator::BuildBlendMap() {
    const int32 s1 = m_random.RandTol(0xFFFFFF);
    const int32 s2 = m_random.RandTol(0xFFFFFF);
    Utility::PerlinNoise noise(0.25f, 4.0f, s2, s1);
    const int32 cells = m_cells;
    std::vector<Math::Vector3> normals(size_t(cells) * size_t(cells));
    std::vector<float> heights(size_t(cells) * size_t(cells));
    std::vector<uint32> blend(size_t(cells) * size_t(cells), 0);
    // Every cell's normal, height, ground and steepness depend only on the finished heights.
    std::vector<float> xs(static_cast<size_t>(cells));
    for (int32 j = 0; j < cells; ++j) xs[size_t(j)] = float(j) * 0.25f;
    ForRowBands(cells, [&](int32 firstRow, int32 endRow) {
        std::vector<float> soil(static_cast<size_t>(cells));
        for (int32 i = firstRow; i < endRow; ++i) {
            noise.GenerateRow(xs.data(), cells, float(i) * 0.25f, soil.data());
            for (int32 j = 0; j < cells; ++j) {
                const size_t c = size_t(i) * size_t(cells) + size_t(j);
                normals[c] = VertexNormal(j, i);
                heights[c] = GetHeight(j, i);
                const float e = heights[c];
                const float z = normals[c].z;
                uint32 c0;
                if (e < -0.5f) c0 = 255;
                else {
                    const float q = soil[size_t(j)] * 0.5f + 0.5f;
                    c0 = uint32(q * q * 255.0f);
                    if (e > 8.0f) c0 = std::max(c0, Channel((e - 8.0f) / 3.0f));
                }
                uint32 c1 = z <= 0.85f ? 255u : z < 0.999f ? uint32((1.0f - (z - 0.85f) / 0.149f) * 255.0f) : 0u;
                if (e > 7.0f) c1 = std::max(c1, Channel((e - 7.0f) / 3.0f));
                blend[c] = (c0 & 0xFF) | (c1 & 0xFF) << 8;
            }
        }
    });

    // The shade channel looks at every cell within 10 of each cell: split by rows over a few
    // threads; each cell's value depends only on the finished heights, so the result is the same.
    constexpr int32 Reach = 10;
    // The disc of offsets in the order the sums run (rows, then columns), so interior cells
    // skip the circle and edge tests; edge cells still check each neighbour.
    struct Offset {
        int32 dx, dy;
        float fx, fy, planar;
        bool near;
    };
    std::vector<Offset> disc;
    for (int32 dy = -Reach; dy <= Reach; ++dy)
        for (int32 dx = -Reach; dx <= Reach; ++dx) {
            if (dx * dx + dy * dy > Reach * Reach) continue;
            disc.push_back({dx, dy, float(dx), float(dy), float(dx * dx + dy * dy),
                            dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1});
        }
    // Interior cells take the disc row by row: each span of a row is contiguous in the heights,
    // so the per-neighbour terms fill a scratch array in vector steps and are then summed in the
    // original order, which keeps every sum bit for bit.
    struct Span {
        int32 dy, dxFrom, dxTo, first;
    };
    std::vector<Span> spans;
    for (size_t t = 0; t < disc.size(); ++t)
        if (spans.empty() || spans.back().dy != disc[t].dy) spans.push_back({disc[t].dy, disc[t].dx, disc[t].dx, int32(t)});
        else spans.back().dxTo = disc[t].dx;
    std::vector<float> discX(disc.size()), discPlanar(disc.size());
    for (size_t t = 0; t < disc.size(); ++t) {
        discX[t] = disc[t].fx;
        discPlanar[t] = disc[t].planar;
    }
    // Each cell's sum runs in its own order, but the sums of neighbouring cells do not wait on
    // one another: four interior cells are summed side by side, one lane each.
    constexpr int32 Lanes = 4;
    const size_t discSize = disc.size();
    const size_t centre = discSize / 2;
    const auto finishCell = [&](int32 i, int32 j, float s, int32 k) {
        const size_t c = size_t(i) * size_t(cells) + size_t(j);
        Math::Vector3 m;
        for (int32 dy = -1; dy <= 1; ++dy)
            for (int32 dx = -1; dx <= 1; ++dx) m += normals[size_t(i + dy) * size_t(cells) + size_t(j + dx)];
        m.Normalize();
        const uint32 c2 = uint32((1.0f - s / float(k)) * m.z * 255.0f);
        blend[c] |= (c2 & 0xFF) << 16;
    };
    const auto interiorTerms = [&](int32 i, int32 j, float* terms) {
        const size_t c = size_t(i) * size_t(cells) + size_t(j);
        const Math::Vector3 n = normals[c];
        const float e = heights[c];
        for (const Span& span : spans) {
            const float* row = &heights[size_t(i + span.dy) * size_t(cells) + size_t(j)];
            const int32 count = span.dxTo - span.dxFrom + 1;
            ShadeTerms(row + span.dxFrom, &discX[size_t(span.first)], &discPlanar[size_t(span.first)],
                       &terms[size_t(span.first)], count, e, n, float(span.dy));
        }
    };
    const auto shadeRows = [&](int32 firstRow, int32 endRow) {
        std::vector<float> terms(discSize * Lanes);
        for (int32 i = firstRow; i < endRow; ++i) {
            const bool innerRow = i >= Reach && i + Reach < cells;
            for (int32 j = 0; j < cells; ++j) {
                if (innerRow && j >= Reach && j + Lanes - 1 + Reach < cells) {
                    for (int32 lane = 0; lane < Lanes; ++lane) interiorTerms(i, j + lane, &terms[size_t(lane) * discSize]);
                    float sums[Lanes];
                    SumPositiveTerms(terms.data(), discSize, centre, sums);
                    for (int32 lane = 0; lane < Lanes; ++lane) finishCell(i, j + lane, sums[lane], int32(discSize));
                    j += Lanes - 1;
                    continue;
                }
                if (innerRow && j >= Reach && j + Reach < cells) {
                    interiorTerms(i, j, terms.data());
                    float s = 0;
                    for (size_t t = 0; t < discSize; ++t)
                        if (t != centre && terms[t] > 0) s += terms[t];
                    finishCell(i, j, s, int32(discSize));
                    continue;
                }
                // Near the edges: each neighbour is checked against the map.
                const size_t c = size_t(i) * size_t(cells) + size_t(j);
                const Math::Vector3 n = normals[c];
                const float e = heights[c];
                float s = 0;
                int32 k = 0;
                Math::Vector3 m;
                for (const Offset& d : disc) {
                    const int32 row = i + d.dy, column = j + d.dx;
                    if (row < 0 || row >= cells || column < 0 || column >= cells) continue;
                    const size_t o = size_t(row) * size_t(cells) + size_t(column);
                    ++k;
                    const float dz = heights[o] - e;
                    const float len2 = d.planar + dz * dz;
                    if (len2 > 0) {
                        const float dot = (n.x * d.fx + n.y * d.fy + n.z * dz) / std::sqrt(len2);
                        if (dot > 0) s += dot;
                    }
                    if (d.near) m += normals[o];
                }
                m.Normalize();
                const uint32 c2 = uint32((1.0f - s / float(k)) * m.z * 255.0f);
                blend[c] |= (c2 & 0xFF) << 16;
            }
        }
    };
    ForRowBands(cells, shadeRows);
    return blend;
}

void HeightfieldGenerator::BuildWaterGeometry(int32 riverIndex, std::vector<WaterMeshVertex>& outVertices,
                                              std::vector<int16>& outIndices) const {
    if (riverIndex < 0 || riverIndex >= int32(m_rivers.size())) return;
    const River& river = m_rivers[size_t(riverIndex)];
    const int32 c = int32(river.size());
    if (c < 3) return;
    const float w = river[0].channelRadius + 2.0f;
    const Math::Vector2 shift(0.5f, -0.5f);

    std::vector<Segment> segments;
    SpatialGrid segmentGrid;
    for (int32 k = 0; k + 1 < c; ++k) {
        Segment s;
        s.start = river[size_t(k)].position + shift;
        s.end = river[size_t(k + 1)].position + shift;
        s.length = (s.end - s.start).Length();
        s.dir = s.length > 0 ? (s.end - s.start) / s.length : Math::Vector2();
        s.normal = Math::Vector2(-s.dir.y, s.dir.x);
        segmentGrid.Insert(int32(segments.size()), s.start.x, s.start.y, s.end.x, s.end.y);
        segments.push_back(s);
    }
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
    for (int32 k = 0; k + 2 < c; ++k) {
        const Segment& s = segments[size_t(k)];
        const Segment& next = segments[size_t(k + 1)];
        const int32 m = std::max(1, int32(s.length / 0.25f));
        for (int32 i = 0; i <= m; ++i) {
            const Math::Vector2 p = s.start + s.dir * (s.length * float(i) / float(m));
            if (isClear(p - s.normal * w)) bankA.Add(p - s.normal * w);
            if (isClear(p + s.normal * w)) bankB.Add(p + s.normal * w);
        }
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
            if (ia <= lastA || ib <= lastB) continue;
            const Math::Vector2 qa = bankA.points[size_t(ia)], qb = bankB.points[size_t(ib)];
            if (std::fabs((qa - qb).Normalized().Dot(u)) >= 0.02f) continue;
            const float lenA = bankA.ChainLength(lastA, ia), lenB = bankB.ChainLength(lastB, ib);
            if (lenA < 2.0f && lenB < 2.0f) continue;
            const int32 n = std::max(1, int32(std::max(lenA, lenB)));
            if (lenA / float(n) < 0.001f || lenB / float(n) < 0.001f) continue;
            const std::vector<Math::Vector2> ra = bankA.Resample(lastA, n, lenA);
            const std::vector<Math::Vector2> rb = bankB.Resample(lastB, n, lenB);
            std::vector<Math::Vector2> middle(static_cast<size_t>(n));
            float centreLength = 0;
            for (int32 i = 0; i < n; ++i) middle[size_t(i)] = (ra[size_t(i)] + rb[size_t(i)]) * 0.5f;
            for (int32 i = 0; i + 1 < n; ++i) centreLength += (middle[size_t(i + 1)] - middle[size_t(i)]).Length();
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
            for (int32 index : {v1, v3, v2, v1, v4, v3}) outIndices.push_back(int16(index));
        }
    for (const MeshKey& key : ordered) outVertices.push_back({key.position, key.uv});
}
