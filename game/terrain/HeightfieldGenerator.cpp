// Heights, erosion and smoothing of the heightfield generator.
#include "game/terrain/HeightfieldGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "game/terrain/TerrainLimits.h"
#include "utility/PerlinNoise.h"

namespace {
// A drop walks downhill; the exchange shrinks height differences, so walks end, but a cap keeps
// a pathological field from holding up a new game.
constexpr int32 MaxDropSteps = 1 << 16;
}  // namespace

// Builds a landscape from a size and a seed: noise heights, water and flat ground carved in,
// erosion, a second carving and smoothing. Generate runs the stages in order on the shared
// m_heights grid of (cells + 1) x (cells + 1) vertices. Random draws come from m_random on the
// calling thread; worker threads only fill rows of noise. The scratch planes are reused between
// stages, so their contents do not outlast the step that filled them.
HeightfieldGenerator::HeightfieldGenerator(const TerrainSize& size, uint64 seed, StageCallback onStage)
    : m_random(seed), m_size(size), m_onStage(std::move(onStage)) {}

void HeightfieldGenerator::SetCells(int32 cells) {
    m_cells = cells;
    m_heights.assign(size_t(cells + 1) * size_t(cells + 1), 0.0f);
}

// The order matters: branches need a river to leave from, carving needs the heights and the placed
// shapes, and the final carving restores beds that erosion has disturbed before both smoothing
// passes soften them.
void HeightfieldGenerator::Generate() {
    m_cells = 2 * m_size.mapSize;
    Stage(1);
    GenerateHeights();
    Stage(2);
    CarveMainRiver();
    PlaceLakes();
    CarveBranches();
    Stage(3);
    PlaceFlatDiscs();
    CarveWater();
    Stage(4);
    Erode();
    Stage(5);
    CarveWaterFinal();
    Smooth();
    Smooth();
}

float HeightfieldGenerator::GetHeight(int32 column, int32 row) const {
    column = std::clamp(column, 0, m_cells);
    row = std::clamp(row, 0, m_cells);
    return m_heights[size_t(row) * size_t(m_cells + 1) + size_t(column)];
}

// The differences span two cells, hence the 2 in z: a rise of 1 a column gives (-2, 0, 2), a slope
// of 45 degrees. At the border GetHeight clamps, so the vertex stands in for its missing
// neighbour.
Math::Vector3 HeightfieldGenerator::VertexNormal(int32 column, int32 row) const {
    Math::Vector3 n(-(GetHeight(column + 1, row) - GetHeight(column - 1, row)),
                    -(GetHeight(column, row + 1) - GetHeight(column, row - 1)), 2.0f);
    n.Normalize();
    return n;
}

void HeightfieldGenerator::GenerateHeights() {
    m_heights.assign(size_t(m_cells + 1) * size_t(m_cells + 1), 0.0f);
    // All seeds are drawn in separate statements before any thread starts, so their order is
    // fixed.
    const int32 s1 = m_random.RandTol(0xFFFFFF);
    const int32 s2 = m_random.RandTol(0xFFFFFF);
    Utility::PerlinNoise a(0.5f, 5.0f, s2, s1);
    const int32 s3 = m_random.RandTol(0xFFFFFF);
    const int32 s4 = m_random.RandTol(0xFFFFFF);
    Utility::PerlinNoise b(0.25f, 5.0f, s4, s3);
    const int32 h = m_cells / 2;
    const float rimMiddle = float(m_cells) * 0.25f + 16.0f;
    const int32 n = m_cells + 1;
    std::vector<float> xa(static_cast<size_t>(n)), xb(static_cast<size_t>(n));
    for (int32 i = 0; i < n; ++i) {
        xa[size_t(i)] = float(i) * 0.25f;
        xb[size_t(i)] = float(i) * 0.1f;
    }
    // Both noise objects are shared by the threads, so GenerateRow must not change them. The row
    // buffers belong to each band, and a band writes only its own rows.
    ForRowBands(n, [&](int32 firstRow, int32 endRow) {
        std::vector<float> rowA(static_cast<size_t>(n)), rowB(static_cast<size_t>(n));
        // Sized for the longer side when the cell count is odd: 5 cells give h = 2, distances up
        // to 3 and four entries.
        std::vector<float> rimShare(static_cast<size_t>(std::max(h, m_cells - h)) + 1);
        for (int32 j = firstRow; j < endRow; ++j) {
            a.GenerateRow(xa.data(), n, float(j) * 0.25f, rowA.data());
            b.GenerateRow(xb.data(), n, float(j) * 0.1f, rowB.data());
            // The rim's share depends on the distance from the middle: the columns either side of
            // it share their values.
            for (size_t k = 0; k < rimShare.size(); ++k) {
                const float dx = float(k), dy = float(j - h);
                const float d = std::sqrt(dx * dx + dy * dy);
                rimShare[k] = 1.0f / (1.0f + std::pow(1.1f, -(d - rimMiddle)));
            }
            for (int32 i = 0; i <= m_cells; ++i) {
                const float m = rimShare[size_t(std::abs(i - h))];
                const float av = rowA[size_t(i)];
                const float bv = rowB[size_t(i)];
                float rim = (bv + 0.25f) * 48.0f + av;
                if (rim < 2.0f) rim = 2.0f;
                // Blends inner land into the higher rim: with both noises 0 and m = 0.5, 8 * 0.5 +
                // 12 * 0.5 = 10.
                At(i, j) = (av + 1.0f) * 8.0f * (1.0f - m) + rim * m;
            }
        }
    });
}

// Splits the rows into bands, runs the first on the calling thread and returns when all are done,
// so work may capture locals by reference. hardware_concurrency may report 0, hence the lower
// clamp. Ten rows on 4 threads give bands of 3, 3, 3 and 1.
void HeightfieldGenerator::ForRowBands(int32 rows, const std::function<void(int32, int32)>& work) {
    const int32 threads = std::clamp(int32(std::thread::hardware_concurrency()), 1, TerrainLimits::MaxGenerationThreads);
    const int32 band = (rows + threads - 1) / threads;
    std::vector<std::thread> workers;
    for (int32 t = 1; t < threads; ++t)
        if (t * band < rows) workers.emplace_back(work, t * band, std::min(rows, (t + 1) * band));
    work(0, std::min(rows, band));
    for (std::thread& w : workers) w.join();
}

void HeightfieldGenerator::Erode() {
    const int32 w = m_cells + 1;
    float* heights = m_heights.data();
    for (int32 drop = 0; drop < m_size.erosionDropCount; ++drop) {
        // Starts lie off the border, so the 3 x 3 neighbourhood read below stays inside the grid.
        int32 x = m_random.Rand(m_cells - 1) + 1;
        int32 y = m_random.Rand(m_cells - 1) + 1;
        for (int32 step = 0; step < MaxDropSteps; ++step) {
            float* centre = heights + y * w + x;
            const float e = *centre;
            if (e <= 0.0f) break;
            float lowest = e;
            int32 bestX = -1, bestY = -1;
            for (int32 ny = y - 1; ny <= y + 1; ++ny) {
                const float* row = heights + ny * w;
                for (int32 nx = x - 1; nx <= x + 1; ++nx)
                    if (row[nx] < lowest) {
                        lowest = row[nx];
                        bestX = nx;
                        bestY = ny;
                    }
            }
            // No neighbour is strictly lower: the drop has reached a pit or level ground.
            if (bestX < 0) break;
            // Moves material downhill and keeps the sum of the two heights: 5 and 1 give m = 0.25
            // and become 4 and 2. The share stops growing at a difference of 12.8.
            const float m = std::min((e - lowest) * 0.0625f, 0.8f);
            *centre = (1.0f - m) * e + m * lowest;
            heights[bestY * w + bestX] = (1.0f - m) * lowest + m * e;
            // A drop that reaches the border stops there, since its next neighbourhood would leave
            // the grid.
            if (bestX <= 0 || bestY <= 0 || bestX >= m_cells || bestY >= m_cells) break;
            x = bestX;
            y = bestY;
        }
    }
}

// Refills the whole plane, so planes needed together must have different indices.
std::vector<float>& HeightfieldGenerator::Scratch(int32 index, float fill) {
    std::vector<float>& plane = m_scratch[index];
    plane.assign(m_heights.size(), fill);
    return plane;
}

void HeightfieldGenerator::Smooth() {
    // The pass computes rows and columns 0..cells-1; the last row and column keep their heights
    // rather than taking whatever an uncomputed grid held.
    std::vector<float>& smoothed = m_scratch[0];
    smoothed = m_heights;
    const int32 w = m_cells + 1;
    const auto H = [&](int32 row, int32 column) {
        row = std::clamp(row, 0, m_cells);
        column = std::clamp(column, 0, m_cells);
        return m_heights[size_t(row) * size_t(w) + size_t(column)];
    };
    // Reads the old heights and writes the other grid, so no cell sees an already smoothed one. A
    // height of 4 with 2 and 6 in the column before gives (8 + 2 + 6) / 4 = 4.
    for (int32 i = 0; i < m_cells; ++i)
        for (int32 j = 0; j < m_cells; ++j)
            smoothed[size_t(i) * size_t(w) + size_t(j)] =
                (2.0f * H(i, j) + H(i - 1, j - 1) + H(i + 1, j - 1)) / 4.0f;
    m_heights.swap(smoothed);
}
