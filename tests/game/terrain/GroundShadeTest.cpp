// The blend map's shade: a row worked a lane a cell gives what one cell at a time gives, bit for
// bit, on every width the build has; and the shade darkens what the land around hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/terrain/GroundShade.h"
#include "game/terrain/HeightfieldGenerator.h"
#include "system/Random.h"

namespace {

// A generator's grid of cells x cells (cells + 1 vertices a side) with the given heights.
template <class Height>
HeightfieldGenerator MakeGrid(int32 cells, Height height) {
    HeightfieldGenerator g(TerrainSize{}, 1);
    g.SetCells(cells);
    for (int32 i = 0; i <= cells; ++i)
        for (int32 j = 0; j <= cells; ++j) g.Heights()[size_t(i) * size_t(cells + 1) + size_t(j)] = height(i, j);
    return g;
}

HeightfieldGenerator RoughGrid(int32 cells, uint64 seed) {
    System::Random random(seed);
    return MakeGrid(cells, [&](int32, int32) { return random.RandFloatTol() * 6.0f; });
}

GroundShade::Field FieldOf(const HeightfieldGenerator& g) { return {g.GetHeights().data(), g.GetCells()}; }

bool Identical(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

}  // namespace

// Sizes below the disc (edge cells only), between one and two discs, and wide enough for eight
// lanes with odd cells over; the rough ground makes every term's sign come up in every lane.
TEST(GroundShade, RowsMatchTheCellByCellFormOnEveryWidth) {
    for (int32 cells : {1, 2, 9, 21, 24, 29, 33, 50}) {
        const HeightfieldGenerator grid = RoughGrid(cells, uint64(cells) * 7 + 1);
        const GroundShade::Field field = FieldOf(grid);
        std::vector<GroundShade::NormalRow> normals(static_cast<size_t>(cells));
        for (int32 i = 0; i < cells; ++i) GroundShade::ComputeNormals(field, i, normals[size_t(i)]);
        std::vector<float> sums(static_cast<size_t>(cells));
        std::vector<uint32> shade(static_cast<size_t>(cells));
        for (int32 i = 0; i < cells; ++i) {
            const GroundShade::NormalRow& at = normals[size_t(i)];
            for (int32 j = 0; j < cells; ++j) {
                const Math::Vector3 n = grid.VertexNormal(j, i);
                ASSERT_TRUE(Identical(at.x[size_t(j)], n.x) && Identical(at.y[size_t(j)], n.y) && Identical(at.z[size_t(j)], n.z))
                    << cells << " cells, normal of " << i << "," << j;
            }
            for (int32 widest : {1, 4, 8}) {
                GroundShade::RowSums(field, i, at, sums.data(), widest);
                for (int32 j = 0; j < cells; ++j)
                    ASSERT_TRUE(Identical(sums[size_t(j)], GroundShade::CellSum(field, i, j)))
                        << cells << " cells, widest " << widest << ", cell " << i << "," << j;
            }
            const GroundShade::NormalRow& before = normals[size_t(std::max(i - 1, 0))];
            const GroundShade::NormalRow& after = normals[size_t(std::min(i + 1, cells - 1))];
            GroundShade::ShadeRow(field, i, before, at, after, shade.data());
            for (int32 j = 0; j < cells; ++j)
                ASSERT_EQ(shade[size_t(j)], GroundShade::Channel(field, i, j, GroundShade::CellSum(field, i, j)))
                    << cells << " cells, cell " << i << "," << j;
        }
    }
}

TEST(GroundShade, FlatGroundIsLitAndAHollowIsDarkerThanAHill) {
    const auto channel = [](const HeightfieldGenerator& g, int32 i, int32 j) {
        const GroundShade::Field field = FieldOf(g);
        return GroundShade::Channel(field, i, j, GroundShade::CellSum(field, i, j));
    };
    const HeightfieldGenerator flat = MakeGrid(40, [](int32, int32) { return 3.0f; });
    for (int32 j : {0, 5, 20, 39}) EXPECT_EQ(channel(flat, 20, j), 255u) << j;
    EXPECT_EQ(channel(flat, 0, 0), 255u);

    // A bowl and a dome of the same shape: the bottom of the bowl sees land rise all round.
    const auto shape = [](int32 i, int32 j) {
        const float dx = float(j - 20), dy = float(i - 20);
        return std::sqrt(dx * dx + dy * dy) * 0.6f;
    };
    const HeightfieldGenerator bowl = MakeGrid(41, shape);
    const HeightfieldGenerator dome = MakeGrid(41, [&](int32 i, int32 j) { return -shape(i, j); });
    EXPECT_GE(channel(dome, 20, 20), 250u);
    EXPECT_LT(channel(bowl, 20, 20), 200u);
}
