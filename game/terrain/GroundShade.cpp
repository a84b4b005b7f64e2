// The shade channel of the blend map, a row of cells at a time.
#include "game/terrain/GroundShade.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#define STEADING_SHADE_AVX 1
#endif

#include "math/Vector3.h"

namespace GroundShade {
namespace {

// One row of the disc of neighbours: offsets dxFrom..dxTo at dy.
struct Span {
    int32 dy = 0, dxFrom = 0, dxTo = 0;
};
constexpr int32 SpanCount = 2 * Reach + 1;

struct Disc {
    Span spans[SpanCount];
    constexpr Disc() {
        for (int32 dy = -Reach; dy <= Reach; ++dy) {
            int32 dx = 0;
            while ((dx + 1) * (dx + 1) + dy * dy <= Reach * Reach) ++dx;
            spans[dy + Reach] = {dy, -dx, dx};
        }
    }
};
constexpr Disc TheDisc;

// The spans whose rows lie on the map, seen from a cell of row i.
struct RowRange {
    int32 first, last;   // indices into TheDisc.spans, inclusive
};
RowRange RowsOnMap(int32 cells, int32 i) {
    return {std::max(0, Reach - i), std::min(SpanCount - 1, Reach + cells - 1 - i)};
}

size_t Stride(const Field& f) { return size_t(f.cells) + 1; }
const float* RowOf(const Field& f, int32 row) { return f.heights + size_t(row) * Stride(f); }

// The generator's vertex normal, one cell at a time.
Math::Vector3 Normal(const Field& f, int32 i, int32 j) {
    const auto at = [&](int32 row, int32 column) {
        return RowOf(f, std::clamp(row, 0, f.cells))[std::clamp(column, 0, f.cells)];
    };
    Math::Vector3 n(-(at(i, j + 1) - at(i, j - 1)), -(at(i + 1, j) - at(i - 1, j)), 2.0f);
    n.Normalize();
    return n;
}

// The cosine between a cell's normal and the way to a neighbour at (dx, dy) and dz above it,
// with the dot product's terms in their fixed order.
inline float Term(float nx, float ny, float nz, float dz, int32 dx, int32 dy) {
    const float len2 = float(dx * dx + dy * dy) + dz * dz;
    return len2 > 0 ? (nx * float(dx) + ny * float(dy) + nz * dz) / std::sqrt(len2) : 0.0f;
}

// The positive terms of cell (i, j) summed over the neighbours on the map.
float ScalarSum(const Field& f, int32 i, int32 j, RowRange rows, float nx, float ny, float nz) {
    const float* centre = RowOf(f, i) + j;
    const float e = *centre;
    float s = 0;
    for (int32 k = rows.first; k <= rows.last; ++k) {
        const Span& span = TheDisc.spans[k];
        const float* row = centre + std::ptrdiff_t(span.dy) * std::ptrdiff_t(Stride(f));
        const int32 from = std::max(span.dxFrom, -j), to = std::min(span.dxTo, f.cells - 1 - j);
        for (int32 dx = from; dx <= to; ++dx) {
            const float term = Term(nx, ny, nz, row[dx] - e, dx, span.dy);
            if (term > 0) s += term;
        }
    }
    return s;
}

// Sums of cells side by side whose whole rows of neighbours lie on the map, a lane a cell. A
// term left out adds +0 to a sum that starts at +0 and only grows, which leaves it as it was.
#if defined(__SSE2__)
void Sums4(const Field& f, int32 i, int32 j, RowRange rows, const NormalRow& at, float* sums) {
    const __m128 nx = _mm_loadu_ps(&at.x[size_t(j)]), ny = _mm_loadu_ps(&at.y[size_t(j)]);
    const __m128 nz = _mm_loadu_ps(&at.z[size_t(j)]);
    const float* centre = RowOf(f, i) + j;
    const __m128 e = _mm_loadu_ps(centre);
    const __m128 zero = _mm_setzero_ps();
    __m128 s = zero;
    for (int32 k = rows.first; k <= rows.last; ++k) {
        const Span& span = TheDisc.spans[k];
        const float* row = centre + std::ptrdiff_t(span.dy) * std::ptrdiff_t(Stride(f));
        const __m128 nyDy = _mm_mul_ps(ny, _mm_set1_ps(float(span.dy)));
        for (int32 dx = span.dxFrom; dx <= span.dxTo; ++dx) {
            if (dx == 0 && span.dy == 0) continue;
            const __m128 dz = _mm_sub_ps(_mm_loadu_ps(row + dx), e);
            const __m128 len2 = _mm_add_ps(_mm_set1_ps(float(dx * dx + span.dy * span.dy)), _mm_mul_ps(dz, dz));
            const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, _mm_set1_ps(float(dx))), nyDy), _mm_mul_ps(nz, dz));
            const __m128 term = _mm_div_ps(dot, _mm_sqrt_ps(len2));
            s = _mm_add_ps(s, _mm_and_ps(term, _mm_cmpgt_ps(term, zero)));
        }
    }
    _mm_storeu_ps(sums, s);
}
#endif

#if defined(STEADING_SHADE_AVX)
// The same eight at a time. AVX alone, not AVX2: its target brings no FMA for the compiler to
// fuse a multiply and an add with.
__attribute__((target("avx"))) void Sums8(const Field& f, int32 i, int32 j, RowRange rows, const NormalRow& at,
                                          float* sums) {
    const __m256 nx = _mm256_loadu_ps(&at.x[size_t(j)]), ny = _mm256_loadu_ps(&at.y[size_t(j)]);
    const __m256 nz = _mm256_loadu_ps(&at.z[size_t(j)]);
    const float* centre = RowOf(f, i) + j;
    const __m256 e = _mm256_loadu_ps(centre);
    const __m256 zero = _mm256_setzero_ps();
    __m256 s = zero;
    for (int32 k = rows.first; k <= rows.last; ++k) {
        const Span& span = TheDisc.spans[k];
        const float* row = centre + std::ptrdiff_t(span.dy) * std::ptrdiff_t(Stride(f));
        const __m256 nyDy = _mm256_mul_ps(ny, _mm256_set1_ps(float(span.dy)));
        for (int32 dx = span.dxFrom; dx <= span.dxTo; ++dx) {
            if (dx == 0 && span.dy == 0) continue;
            const __m256 dz = _mm256_sub_ps(_mm256_loadu_ps(row + dx), e);
            const __m256 len2 =
                _mm256_add_ps(_mm256_set1_ps(float(dx * dx + span.dy * span.dy)), _mm256_mul_ps(dz, dz));
            const __m256 dot =
                _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(nx, _mm256_set1_ps(float(dx))), nyDy), _mm256_mul_ps(nz, dz));
            const __m256 term = _mm256_div_ps(dot, _mm256_sqrt_ps(len2));
            s = _mm256_add_ps(s, _mm256_and_ps(term, _mm256_cmp_ps(term, zero, _CMP_GT_OQ)));
        }
    }
    _mm256_storeu_ps(sums, s);
}

bool HasAvx() {
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}
#endif

// The lanes a row may use given what the caller allows, the build and the machine.
int32 RowLanes(int32 widest) {
#if defined(STEADING_SHADE_AVX)
    if (widest >= 8 && HasAvx()) return 8;
#endif
#if defined(__SSE2__)
    if (widest >= 4) return 4;
#endif
    return 1;
}

// The neighbours of a cell of the row that lie on the map, the cell itself among them.
int32 CountOnMap(int32 cells, int32 j, RowRange rows) {
    int32 counted = 0;
    for (int32 k = rows.first; k <= rows.last; ++k)
        counted += std::min(TheDisc.spans[k].dxTo, cells - 1 - j) - std::max(TheDisc.spans[k].dxFrom, -j) + 1;
    return counted;
}

// The channel from a cell's sum over its counted neighbours and the sum m of the normals of the
// cells next to it.
uint32 ChannelOf(float s, int32 counted, Math::Vector3 m) {
    m.Normalize();
    return uint32((1.0f - s / float(counted)) * m.z * 255.0f) & 0xFF;
}

}  // namespace

void ComputeNormals(const Field& f, int32 i, NormalRow& out) {
    const size_t cells = size_t(f.cells);
    out.x.resize(cells);
    out.y.resize(cells);
    out.z.resize(cells);
    const float* row = RowOf(f, i);
    const float* previous = RowOf(f, std::max(i - 1, 0));
    const float* next = RowOf(f, std::min(i + 1, f.cells));
    for (int32 j = 0; j < f.cells; ++j) {
        Math::Vector3 n(-(row[j + 1] - row[std::max(j - 1, 0)]), -(next[j] - previous[j]), 2.0f);
        n.Normalize();
        out.x[size_t(j)] = n.x;
        out.y[size_t(j)] = n.y;
        out.z[size_t(j)] = n.z;
    }
}

void RowSums(const Field& f, int32 i, const NormalRow& at, float* sums, int32 widest) {
    const RowRange rows = RowsOnMap(f.cells, i);
    const int32 lanes = RowLanes(widest);
    for (int32 j = 0; j < f.cells;) {
        if (j >= Reach) {
#if defined(STEADING_SHADE_AVX)
            if (lanes >= 8 && j + 7 + Reach < f.cells) {
                Sums8(f, i, j, rows, at, sums + j);
                j += 8;
                continue;
            }
#endif
#if defined(__SSE2__)
            if (lanes >= 4 && j + 3 + Reach < f.cells) {
                Sums4(f, i, j, rows, at, sums + j);
                j += 4;
                continue;
            }
#endif
        }
        sums[j] = ScalarSum(f, i, j, rows, at.x[size_t(j)], at.y[size_t(j)], at.z[size_t(j)]);
        ++j;
    }
    (void)lanes;
}

void ShadeRow(const Field& f, int32 i, const NormalRow& before, const NormalRow& at, const NormalRow& after,
              uint32* out) {
    std::vector<float> sums(static_cast<size_t>(f.cells));
    RowSums(f, i, at, sums.data());
    const RowRange rows = RowsOnMap(f.cells, i);
    // Cells whose rows of neighbours lie on the map from end to end count the same number.
    const int32 inner = CountOnMap(f.cells, std::min(Reach, f.cells - 1), rows);
    const NormalRow* around[3] = {i > 0 ? &before : nullptr, &at, i + 1 < f.cells ? &after : nullptr};
    for (int32 j = 0; j < f.cells; ++j) {
        Math::Vector3 m;
        for (const NormalRow* normals : around) {
            if (!normals) continue;
            for (int32 column = std::max(0, j - 1); column <= std::min(f.cells - 1, j + 1); ++column)
                m += Math::Vector3(normals->x[size_t(column)], normals->y[size_t(column)], normals->z[size_t(column)]);
        }
        const bool edge = j < Reach || j + Reach >= f.cells;
        out[j] = ChannelOf(sums[size_t(j)], edge ? CountOnMap(f.cells, j, rows) : inner, m);
    }
}

float CellSum(const Field& f, int32 i, int32 j) {
    const Math::Vector3 n = Normal(f, i, j);
    const float e = RowOf(f, i)[j];
    float s = 0;
    for (int32 dy = -Reach; dy <= Reach; ++dy)
        for (int32 dx = -Reach; dx <= Reach; ++dx) {
            if (dx * dx + dy * dy > Reach * Reach) continue;
            const int32 row = i + dy, column = j + dx;
            if (row < 0 || row >= f.cells || column < 0 || column >= f.cells) continue;
            const float term = Term(n.x, n.y, n.z, RowOf(f, row)[column] - e, dx, dy);
            if (term > 0) s += term;
        }
    return s;
}

uint32 Channel(const Field& f, int32 i, int32 j, float sum) {
    Math::Vector3 m;
    for (int32 row = std::max(0, i - 1); row <= std::min(f.cells - 1, i + 1); ++row)
        for (int32 column = std::max(0, j - 1); column <= std::min(f.cells - 1, j + 1); ++column) m += Normal(f, row, column);
    return ChannelOf(sum, CountOnMap(f.cells, j, RowsOnMap(f.cells, i)), m);
}

}  // namespace GroundShade
