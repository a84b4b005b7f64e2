// The blend map's shade: a row worked a lane a cell gives what one cell at a time gives, bit for
// bit, on every width the build has; and the shade darkens what the land around hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/terrain/GroundShade.h"
#include "math/Vector3.h"
#include "system/Random.h"

namespace {

// Heights and their vertex normals as the generator makes them, over cells x cells.
struct FieldData {
    std::vector<float> heights, nx, ny, nz;
    int32 cells = 0;

    GroundShade::Field View() const { return {heights.data(), nx.data(), ny.data(), nz.data(), cells}; }
};

template <class Height>
FieldData MakeField(int32 cells, Height height) {
    FieldData f;
    f.cells = cells;
    const size_t count = size_t(cells) * size_t(cells);
    f.heights.resize(count);
    f.nx.resize(count);
    f.ny.resize(count);
    f.nz.resize(count);
    for (int32 i = 0; i < cells; ++i)
        for (int32 j = 0; j < cells; ++j) f.heights[size_t(i) * size_t(cells) + size_t(j)] = height(i, j);
    const auto at = [&](int32 i, int32 j) {
        i = std::clamp(i, 0, cells - 1);
        j = std::clamp(j, 0, cells - 1);
        return f.heights[size_t(i) * size_t(cells) + size_t(j)];
    };
    for (int32 i = 0; i < cells; ++i)
        for (int32 j = 0; j < cells; ++j) {
            Math::Vector3 n(-(at(i, j + 1) - at(i, j - 1)), -(at(i + 1, j) - at(i - 1, j)), 2.0f);
            n.Normalize();
            const size_t c = size_t(i) * size_t(cells) + size_t(j);
            f.nx[c] = n.x;
            f.ny[c] = n.y;
            f.nz[c] = n.z;
        }
    return f;
}

FieldData RoughField(int32 cells, uint64 seed) {
    System::Random random(seed);
    return MakeField(cells, [&](int32, int32) { return random.RandFloatTol() * 6.0f; });
}

}  // namespace

// Sizes below the disc (edge cells only), between one and two discs, and wide enough for eight
// lanes with odd cells over; the rough ground makes every term's sign come up in every lane.
TEST(GroundShade, RowsMatchTheCellByCellFormOnEveryWidth) {
    for (int32 cells : {1, 2, 9, 21, 24, 29, 33, 50}) {
        const FieldData data = RoughField(cells, uint64(cells) * 7 + 1);
        const GroundShade::Field field = data.View();
        std::vector<float> sums(static_cast<size_t>(cells));
        std::vector<uint32> shade(static_cast<size_t>(cells));
        for (int32 i = 0; i < cells; ++i) {
            for (int32 widest : {1, 4, 8}) {
                GroundShade::RowSums(field, i, sums.data(), widest);
                for (int32 j = 0; j < cells; ++j) {
                    const float cell = GroundShade::CellSum(field, i, j);
                    ASSERT_EQ(std::memcmp(&sums[size_t(j)], &cell, sizeof(float)), 0)
                        << cells << " cells, widest " << widest << ", cell " << i << "," << j;
                }
            }
            GroundShade::ShadeRow(field, i, shade.data());
            for (int32 j = 0; j < cells; ++j)
                ASSERT_EQ(shade[size_t(j)], GroundShade::Channel(field, i, j, GroundShade::CellSum(field, i, j)))
                    << cells << " cells, cell " << i << "," << j;
        }
    }
}

TEST(GroundShade, FlatGroundIsLitAndAHollowIsDarkerThanAHill) {
    const FieldData flat = MakeField(40, [](int32, int32) { return 3.0f; });
    std::vector<uint32> row(40);
    GroundShade::ShadeRow(flat.View(), 20, row.data());
    for (uint32 v : row) EXPECT_EQ(v, 255u);

    // A bowl and a dome of the same shape: the bottom of the bowl sees land rise all round.
    const auto shape = [](int32 i, int32 j) {
        const float dx = float(j - 20), dy = float(i - 20);
        return std::sqrt(dx * dx + dy * dy) * 0.6f;
    };
    const FieldData bowl = MakeField(41, shape);
    const FieldData dome = MakeField(41, [&](int32 i, int32 j) { return -shape(i, j); });
    const uint32 bottom = GroundShade::Channel(bowl.View(), 20, 20, GroundShade::CellSum(bowl.View(), 20, 20));
    const uint32 top = GroundShade::Channel(dome.View(), 20, 20, GroundShade::CellSum(dome.View(), 20, 20));
    EXPECT_GE(top, 250u);
    EXPECT_LT(bottom, 200u);
}
