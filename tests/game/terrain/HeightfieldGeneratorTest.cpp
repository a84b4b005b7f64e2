// Landscape generation: repeatable per seed, and the shapes it promises (rivers to the edge,
// flat lakes and building discs), with the stage rules that matter on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TerrainTestSupport.h"
#include "game/terrain/HeightfieldGenerator.h"
#include "game/terrain/TerrainLimits.h"
#include "system/Random.h"

using TerrainTest::Hash;
using TerrainTest::HashOf;

namespace {

// Checks landscape generation at two levels. Whole runs are compared through a hash chained over
// heights, blend map and water mesh, then measured for the shapes they must contain, both on a
// HeightfieldGenerator and on a Terrain. The HeightfieldStages tests skip Generate and call one
// stage on a hand-made grid, so a failure there points at that stage alone. Positions are centred
// on the terrain while heights are indexed from a corner, so half the cell count is added to go
// from one to the other.
struct Generated {
    HeightfieldGenerator generator;
    std::vector<uint32> blend;
    std::vector<WaterMeshVertex> water;
    std::vector<int16> waterIndices;
    uint64 hash = 0;
};

// Runs the whole pipeline once and folds its results into one number. Generate has to come first,
// since the blend map and the water meshes are built from what it leaves in the generator.
Generated Generate(const TerrainSize& size, uint64 seed) {
    Generated out{HeightfieldGenerator(size, seed), {}, {}, {}, 0};
    out.generator.Generate();
    out.blend = out.generator.BuildBlendMap();
    for (int32 r = 0; r < int32(out.generator.GetRivers().size()); ++r)
        out.generator.BuildWaterGeometry(r, out.water, out.waterIndices);
    // Each hash is the starting value of the next, so the order heights, blend, vertices, indices
    // is part of the kept numbers. Vertices go in as raw bytes, which makes the layout of
    // WaterMeshVertex part of them too.
    uint64 h = HashOf(out.generator.GetHeights());
    h = HashOf(out.blend, h);
    for (const WaterMeshVertex& v : out.water) h = Hash(&v, sizeof(v), h);
    out.hash = HashOf(out.waterIndices, h);
    return out;
}

struct GenerationCase {
    const char* kind;
    int32 sizeIndex;
    uint64 seed;
    uint64 hash;   // kept from a reviewed run: any change to the draws or the formulas shows here
};

class GenerationTest : public TestResources::FreshResources, public ::testing::WithParamInterface<GenerationCase> {};

}  // namespace

// Two runs from one seed must agree with each other before the kept hash means anything: if the
// first check fails, the generator is not repeatable; if just the second fails, its output has
// changed.
TEST_P(GenerationTest, SameSeedGivesTheSameWorldAndTheKeptHash) {
    const GenerationCase& c = GetParam();
    // Any kind other than "plains" selects the hills, so a new kind needs its own branch here as
    // well as a row in the table.
    TerrainGenerator* type = std::string(c.kind) == "plains" ? TerrainTest::Plains() : TerrainTest::Hills();
    ASSERT_NE(type, nullptr) << Errors();
    const TerrainSize* size = type->GetSize(c.sizeIndex);
    ASSERT_NE(size, nullptr);
    Generated a = Generate(*size, c.seed);
    Generated b = Generate(*size, c.seed);
    EXPECT_EQ(a.hash, b.hash);
    // On a mismatch the new hash is printed in hexadecimal, the form the table below uses.
    EXPECT_EQ(a.hash, c.hash) << std::hex << "0x" << a.hash;
    Generated other = Generate(*size, c.seed + 1);
    EXPECT_NE(a.hash, other.hash);
    // Compares the heights by themselves, because the combined hash would also differ if the seed
    // reached no more than the water or the blend map.
    EXPECT_NE(a.generator.GetHeights(), other.generator.GetHeights());
}

INSTANTIATE_TEST_SUITE_P(Kinds, GenerationTest,
                         ::testing::Values(GenerationCase{"hills", 0, 7, 0xa960b01cd059bc84ull},
                                           GenerationCase{"hills", 1, 7, 0x0f84eadcaf399f0eull},
                                           GenerationCase{"plains", 0, 7, 0xb82b8b5b014e5517ull},
                                           GenerationCase{"hills", 0, 123456789, 0x35f9b0afa3cb64d2ull}),
                         [](const ::testing::TestParamInfo<GenerationCase>& info) {
                             // Builds names such as hills_size0_seed7. GoogleTest wants them
                             // unique and made of letters, digits and underscores, so two rows may
                             // not share kind, size and seed.
                             return std::string(info.param.kind) + "_size" + std::to_string(info.param.sizeIndex) +
                                    "_seed" + std::to_string(info.param.seed);
                         });

namespace {

class ShapesTest : public TestResources::FreshResources {
protected:
    // The base set-up runs before the type is fetched. A failed assertion here keeps the test body
    // from running, so the tests can dereference type without checking it.
    void SetUp() override {
        TestResources::FreshResources::SetUp();
        type = TerrainTest::Hills();
        ASSERT_NE(type, nullptr) << Errors();
    }
    TerrainGenerator* type = nullptr;
};

// True when either coordinate lies within 0.0001 of plus or minus half. With half 64, (64, 10) and
// (3, -64) both pass; the other coordinate is not checked for being on the map.
bool OnEdge(Math::Vector2 p, float half) {
    return std::fabs(std::fabs(p.x) - half) < 1e-4f || std::fabs(std::fabs(p.y) - half) < 1e-4f;
}

}  // namespace

TEST_F(ShapesTest, RiversRunFromTheirStartToAnEdgeOfTheTerrain) {
    for (uint64 seed : {1u, 2u, 3u}) {
        HeightfieldGenerator g(*type->GetSize(1), seed);
        g.Generate();
        const float half = float(g.GetCells()) / 2.0f;
        ASSERT_GE(g.GetRivers().size(), 1u);
        const auto& main = g.GetRivers()[0];
        // One point per vertex along a side, hence one more than the cells.
        ASSERT_EQ(int32(main.size()), g.GetCells() + 1);
        EXPECT_EQ(main.front().position, Math::Vector2(0.0f, -half));
        EXPECT_TRUE(OnEdge(main.back().position, half));
        // The middle point must stay within an eighth of the map's side from the centre: with 256
        // cells, half is 128 and the limit is 32 either way.
        const Math::Vector2 middle = main[main.size() / 2].position;
        EXPECT_LE(std::fabs(middle.x), half / 4.0f);
        EXPECT_LE(std::fabs(middle.y), half / 4.0f);
        for (const auto& river : g.GetRivers()) EXPECT_TRUE(OnEdge(river.back().position, half)) << "seed " << seed;
        // The channel along the main river lies below the water in the playable middle.
        for (const RiverPoint& p : main)
            if (std::fabs(p.position.x) < half / 4 && std::fabs(p.position.y) < half / 4) {
                // Adding half turns a centred position into a grid index and the cast drops the
                // fraction: with half 128, x = -5.5 reads column 122.
                EXPECT_LT(g.GetHeight(int32(p.position.x + half), int32(p.position.y + half)), 0.0f);
            }
    }
}

TEST_F(ShapesTest, LakesLieUnderWaterWithFlatSurfacesAndDiscsAreLevelGround) {
    for (uint64 seed : {11u, 12u}) {
        HeightfieldGenerator g(*type->GetSize(1), seed);
        g.Generate();
        const float half = float(g.GetCells()) / 2.0f;
        ASSERT_FALSE(g.GetLakeOutlines().empty());
        for (const WaterDisc& lake : g.GetLakeOutlines())
            EXPECT_LT(g.GetHeight(int32(lake.centre.x + half), int32(lake.centre.y + half)), TerrainLimits::WaterLevel);
        // Discs away from water come out as buildable ground: -0.25 .. 0.75 over their inner half.
        int32 checked = 0;
        for (const WaterDisc& disc : g.GetFlatDiscs()) {
            // Water carves into discs close to it, so those are left out of the level-ground
            // check. For a disc of radius 8 and a channel radius of 3, a river point nearer than 4
            // + 3 + 4 = 11 rules the disc out.
            bool nearWater = false;
            for (const auto& river : g.GetRivers())
                for (const RiverPoint& p : river)
                    nearWater |= (p.position - disc.centre).Length() < disc.radius / 2 + p.channelRadius + 4;
            // The absolute value keeps a lobe with a negative radius from shrinking the margin.
            for (const WaterDisc& lobe : g.GetLakeLobes())
                nearWater |= (lobe.centre - disc.centre).Length() < disc.radius / 2 + std::fabs(lobe.radius) + 5;
            if (nearWater || disc.radius < 6) continue;
            ++checked;
            // Erosion leaves a little sediment where drops run in: nearly all of the inner half is
            // buildable, none of it is water or hill.
            const int32 r = int32(disc.radius / 2);
            int32 cells = 0, level = 0;
            for (int32 dy = -r; dy <= r; ++dy)
                for (int32 dx = -r; dx <= r; ++dx) {
                    // Keeps the samples inside a circle; the corners of the square lie beyond the
                    // inner half of the disc.
                    if (dx * dx + dy * dy > r * r) continue;
                    const float h = g.GetHeight(int32(disc.centre.x + half) + dx, int32(disc.centre.y + half) + dy);
                    ++cells;
                    level += h > -0.25f && h < 0.75f;
                    EXPECT_GT(h, TerrainLimits::WaterLevel);
                    EXPECT_LT(h, 1.5f);
                }
            // Nine tenths in whole numbers. The smallest disc tested, radius 6, has r = 3 and 29
            // samples, so at least 27 must be level.
            EXPECT_GE(level * 10, cells * 9) << "disc at " << disc.centre.x << ", " << disc.centre.y;
        }
        // Without this the test would pass having examined nothing when every disc was skipped.
        EXPECT_GT(checked, 0) << "seed " << seed << " has no disc away from water";
    }
}

TEST_F(ShapesTest, TerrainWaterSurfacesAreFlatPerLakeAndRiver) {
    Terrain terrain;
    ASSERT_TRUE(terrain.Generate(*type, 1, 11));
    ASSERT_FALSE(terrain.GetLakeRanges().empty());
    // Lake k has all its vertices at k - 191 and river i at -192 - i. Lakes count upward from -191
    // and rivers downward from -192, so no two surfaces share a height.
    for (size_t k = 0; k < terrain.GetLakeRanges().size(); ++k) {
        const WaterRange& range = terrain.GetLakeRanges()[k];
        EXPECT_GT(range.indexCount, 0);
        for (int32 v = 0; v < range.vertexCount; ++v)
            EXPECT_EQ(terrain.GetWaterVertices()[size_t(range.firstVertex + v)].z, int16(int32(k) - 191));
    }
    for (size_t i = 0; i < terrain.GetRiverRanges().size(); ++i) {
        const WaterRange& range = terrain.GetRiverRanges()[i];
        EXPECT_GT(range.indexCount, 0) << "river " << i << " has no water mesh";
        for (int32 v = 0; v < range.vertexCount; ++v)
            EXPECT_EQ(terrain.GetWaterVertices()[size_t(range.firstVertex + v)].z, int16(-192 - int32(i)));
    }
    // Paths run from the edge back to the start.
    const float half = float(terrain.GetCells()) / 2;
    // The order is the reverse of GetRivers, where the start is the front point.
    EXPECT_TRUE(OnEdge(terrain.GetRiverPaths()[0].front(), half));
    EXPECT_EQ(terrain.GetRiverPaths()[0].back(), Math::Vector2(0, -half));
}

TEST(HeightfieldStages, StampDiscReachesAsFarAsItsProfile) {
    struct Case {
        float radius, steepness;
        int32 reach;   // R = trunc(e) + 1
    } cases[] = {{10, 1.25f, 32}, {4, 4.0f, 9}, {1.5f, 16.0f, 5}};
    for (const Case& c : cases) {
        HeightfieldGenerator g = TerrainTest::FlatField(64, 0.0f);
        std::vector<float> mask(g.GetHeights().size(), 0.0f);
        // The mask starts at zero and Maximum writes a positive value even in the corners, so
        // counting positive cells measures the whole square visited: reach 9 gives 19 x 19 = 361.
        g.StampDisc(Math::Vector2(0, 0), c.radius, c.steepness, 1.0f, HeightfieldGenerator::StampMode::Maximum, mask);
        int32 touched = 0;
        for (float v : mask) touched += v > 0.0f;
        EXPECT_EQ(touched, (2 * c.reach + 1) * (2 * c.reach + 1)) << c.radius;
    }
}

// Shapes stamped in turn, as river points stamp valley and channel, at centres inside, across
// the edges and off the map: each cell takes the profile at its distance, minimum or maximum,
// exactly as one cell at a time would give it.
TEST(HeightfieldStages, StampsInTurnGiveEachCellItsProfile) {
    struct Stamp {
        float x, y, radius, steepness, scale;
        HeightfieldGenerator::StampMode mode;
        int32 reach;
    };
    using Mode = HeightfieldGenerator::StampMode;
    const Stamp stamps[] = {{0, 0, 10, 1.25f, 1.0f, Mode::Minimum, 32},   {0, 0, 4, 4.0f, 2.0f, Mode::Maximum, 9},
                            {-30, 27, 10, 1.25f, 1.0f, Mode::Minimum, 32}, {-30, 27, 4, 4.0f, 2.0f, Mode::Maximum, 9},
                            {35.5f, -38, 1.5f, 16.0f, 1.5f, Mode::Maximum, 5}, {90, 90, 4, 4.0f, 2.0f, Mode::Maximum, 9},
                            {-39, -39, 10, 1.25f, 0.5f, Mode::Minimum, 32}};
    HeightfieldGenerator g = TerrainTest::FlatField(40, 0.0f);
    const int32 cells = g.GetCells(), w = cells + 1;
    System::Random random(4);
    std::vector<float> mask(g.GetHeights().size());
    // Uneven starting values let a stamp change some cells and leave others, which a uniform mask
    // would not show.
    for (float& v : mask) v = random.RandFloat() * 2.0f;
    std::vector<float> expected = mask;
    for (const Stamp& st : stamps) {
        g.StampDisc(Math::Vector2(st.x, st.y), st.radius, st.steepness, st.scale, st.mode, mask);
        // The centre's fraction is dropped towards zero before the offset is added. On 80 cells, x
        // = 35.5 gives column 75, and 90 gives 130, whose square misses the grid, so that stamp
        // must change nothing.
        const int32 cx = int32(st.x) + cells / 2, cy = int32(st.y) + cells / 2;
        for (int32 row = std::max(cy - st.reach, 0); row <= std::min(cy + st.reach, cells); ++row)
            for (int32 column = std::max(cx - st.reach, 0); column <= std::min(cx + st.reach, cells); ++column) {
                const int32 dx = column - cx, dy = row - cy;
                const float d = std::sqrt(float(dx * dx + dy * dy));
                // The profile is one half at the radius and climbs towards 1 outside it. With
                // radius 4, steepness 4 and scale 2, a cell at distance 5 has u = 1 / (1 + 0.25) =
                // 0.8: Minimum would cap it at 1.6, Maximum raises it to at least 0.4.
                const float u = 1.0f / (1.0f + std::pow(st.steepness, -(d - st.radius)));
                float& value = expected[size_t(row) * size_t(w) + size_t(column)];
                value = st.mode == Mode::Minimum ? std::min(value, u * st.scale) : std::max(value, (1.0f - u) * st.scale);
            }
        // Compares the whole mask exactly after each stamp, so a write outside the reach fails
        // too, and the first wrong stamp is the one named.
        ASSERT_EQ(mask, expected) << st.x << "," << st.y << " radius " << st.radius;
    }
}

TEST(HeightfieldStages, ErosionLeavesLevelAndSunkenGroundAlone) {
    for (float height : {3.0f, 0.0f, -1.0f}) {
        TerrainSize size;
        size.mapSize = 16;
        size.erosionDropCount = 500;
        HeightfieldGenerator g(size, 5);
        // The grid is sized by hand, two cells per map unit, before its heights are filled.
        g.SetCells(32);
        std::fill(g.Heights().begin(), g.Heights().end(), height);
        const std::vector<float> before = g.GetHeights();
        g.Erode();
        // Exact equality: not one of the 500 drops may dig or leave sediment on a level field,
        // whether above, at or below zero.
        EXPECT_EQ(g.GetHeights(), before) << height;
    }
}

TEST(HeightfieldStages, SmoothingKeepsLevelGroundIncludingTheLastRowAndColumn) {
    HeightfieldGenerator g = TerrainTest::FlatField(16, 2.5f);
    g.Smooth();
    for (float h : g.GetHeights()) EXPECT_EQ(h, 2.5f);
    // The last row and column are not computed by the pass: they keep their heights.
    g.Heights()[g.Heights().size() - 1] = 9.0f;
    g.Smooth();
    EXPECT_EQ(g.GetHeight(32, 32), 9.0f);
}

TEST(HeightfieldStages, EqualLakeRadiiGiveEveryLakeThatRadius) {
    TerrainSize size;
    size.mapSize = 64;
    size.lakeMinCount = size.lakeMaxCount = 2;
    // Equal bounds leave a range of zero width; the finite checks below catch a division by that
    // width reaching the lobe positions.
    size.lakeMinRadius = size.lakeMaxRadius = 9;
    size.lakeLobeCount = 5;
    HeightfieldGenerator g(size, 3);
    g.SetCells(128);
    g.PlaceLakes();
    ASSERT_EQ(g.GetLakeOutlines().size(), 2u);
    for (const WaterDisc& lake : g.GetLakeOutlines()) EXPECT_EQ(lake.radius, 9.0f);
    for (const WaterDisc& lobe : g.GetLakeLobes()) EXPECT_TRUE(std::isfinite(lobe.centre.x) && std::isfinite(lobe.centre.y));
    EXPECT_EQ(g.GetLakeLobes().size(), 12u);   // 5 lobes and a core per lake
}

TEST(HeightfieldStages, SeparateDiscGroupsAreJoinedByCorridors) {
    TerrainSize size;
    size.mapSize = 128;
    size.flatDiscCount = 6;
    size.flatDiscMinRadius = 3;
    size.flatDiscMaxRadius = 4;
    HeightfieldGenerator g(size, 9);
    g.SetCells(256);
    g.PlaceFlatDiscs();
    // Corridor discs (radius 10) join every group: overlapping discs then form one group.
    const auto& discs = g.GetFlatDiscs();
    // More discs than the six asked for shows that corridor discs were added.
    ASSERT_GT(discs.size(), 6u);
    // Each disc starts with its own index as label and takes any lower label from a disc it
    // overlaps, until a pass changes nothing. Labels only fall, so the loop ends. If 0 overlaps 2
    // and 2 overlaps 1, the first pass gives 2 label 0 and the second gives it to 1.
    std::vector<int32> group(discs.size());
    for (size_t i = 0; i < discs.size(); ++i) group[i] = int32(i);
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < discs.size(); ++i)
            for (size_t j = 0; j < discs.size(); ++j)
                if ((discs[i].centre - discs[j].centre).Length() < discs[i].radius + discs[j].radius &&
                    group[j] < group[i]) {
                    group[i] = group[j];
                    changed = true;
                }
    }
    // Disc 0 keeps label 0, so any other label left over marks a group that no corridor reaches.
    for (int32 label : group) EXPECT_EQ(label, 0);
}
