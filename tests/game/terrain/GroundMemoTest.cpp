// A walker keeps the heightmap cell and the map cell it stands in, and works its ground out from
// them (GroundMemo): every answer must be the bit pattern the terrain's ray and the map give.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "TerrainTestSupport.h"
#include "collection/Array.h"
#include "game/world/GroundMemo.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "picking/PickingMesh.h"

using TerrainTest::MakeTerrain;

namespace {

bool SameBits(float a, float b) { return std::bit_cast<uint32>(a) == std::bit_cast<uint32>(b); }

// Hills with uneven slopes both ways, a cliff above the ray's reach and a pit below it.
std::unique_ptr<Terrain> Hills(int32 mapSize) {
    return MakeTerrain(mapSize, [](int32 i, int32 j) {
        if (i == 20 && j == 21) return 150.0f;
        if (i == 24 && j == 20) return -130.0f;
        return 0.37f * float(i % 7) - 0.61f * float((i * j) % 5) + 0.013f * float(j);
    });
}

// The terrain, counting the cells read and the rays cast through it.
class CountingGround : public MapGround {
public:
    explicit CountingGround(Terrain& terrain) : m_terrain(terrain) {}
    bool NotesHeightChanges() const override { return notes; }
    float RayDown(float x, float y, Math::Vector3* normal) override {
        ++rays;
        return m_terrain.RayDown(x, y, normal);
    }
    bool GetGroundCell(float x, float y, GroundCell& cell) const override {
        ++cells;
        return m_terrain.GetGroundCell(x, y, cell);
    }
    void SetVertexHeight(float x, float y, float height) override { m_terrain.SetVertexHeight(x, y, height); }
    void RebuildGroundOverlays(Map&) override {}

    bool notes = true;
    int32 rays = 0;
    mutable int32 cells = 0;

private:
    Terrain& m_terrain;
};

}  // namespace

TEST(GroundCells, AKeptCellGivesTheRaysHeightWhereverItHolds) {
    auto t = Hills(16);
    GroundCell kept;
    int32 reads = 0, points = 0;
    // Walks across the middle of the heightmap in small uneven steps, both diagonals of every
    // cell, the cells out of the ray's reach and the points just either side of x = 0 and y = 0.
    for (float y = -3.3f; y < 6.0f; y += 0.71f)
        for (float x = -4.05f; x < 9.0f; x += 0.0937f) {
            if (!kept.Holds(x, y)) {
                ASSERT_TRUE(t->GetGroundCell(x, y, kept));
                ASSERT_TRUE(kept.Holds(x, y));
                ++reads;
            }
            ++points;
            ASSERT_TRUE(SameBits(kept.HeightAt(x, y), t->RayDown(Math::Vector2(x, y)))) << x << " " << y;
        }
    EXPECT_LT(reads * 5, points);
    // Off the heightmap there is no cell (the ray answers 0 there).
    GroundCell off;
    EXPECT_FALSE(t->GetGroundCell(16.5f, 0.0f, off));
    EXPECT_FALSE(t->GetGroundCell(0.0f, -17.5f, off));
    EXPECT_FALSE(off.Holds(0.0f, 0.0f));
}

TEST(GroundCells, AWalkersGroundFollowsEveryChangeOfTheMap) {
    auto t = Hills(16);
    CountingGround ground(*t);
    Map map;
    ASSERT_TRUE(map.Init(16));
    MapServices services;
    services.ground = &ground;
    map.SetServices(services);

    Picking::PickingMesh deck;
    Collection::Array<Math::Vector3> vertices;
    for (auto v : {Math::Vector3(-1, -1, 0), Math::Vector3(1, -1, 0), Math::Vector3(1, 1, 0), Math::Vector3(-1, 1, 0)})
        vertices.Append(v);
    Collection::Array<int32> triangles;
    for (int32 i : {0, 1, 2, 0, 2, 3}) triangles.Append(i);
    System::String error;
    ASSERT_TRUE(deck.AddMesh(vertices, triangles, error)) << error.c_str();

    GroundMemo memo;
    const int32 path = map.CellIndex(9, 8);
    uint32 floor = 0;
    int32 points = 0, memoRays = 0;
    // The walker crosses the map along a line, and things change under it on the way: the
    // ground it stands on is raised, its cell becomes a path and stops being one, a deck is laid
    // over it and taken up, the ground stops and starts noting its changes.
    for (int32 n = 0; n < 400; ++n) {
        const Math::Vector3 p(-2.9f + 0.0173f * float(n), -0.4f + 0.0071f * float(n), 0.0f);
        switch (n) {
            case 40:
                // The corners of the cell it stands in.
                for (float dx : {0.0f, 1.0f})
                    for (float dy : {0.0f, 1.0f}) map.GetServices().ground->SetVertexHeight(p.x + dx, p.y + dy, 3.25f + dx);
                break;
            case 90: map.SetCellType(path, CellType::Path); break;
            case 130: map.SetCellType(path, CellType::Open); break;
            case 160: floor = map.AddPickingMesh(&deck, Math::Transform::FromTranslation(Math::Vector3(p.x, p.y, 9.0f)), 0, 0, 16, 16); break;
            case 200: map.RemovePickingMesh(floor, 0, 0, 16, 16); break;
            case 250: ground.notes = false; break;
            case 260: t->SetVertexHeight(p.x + 0.5f, p.y, -1.5f); break;
            case 300: ground.notes = true; break;
            default: break;
        }
        const int32 cell = map.CellIndexAt(p);
        const Math::Vector3 want = map.GetSurfacePoint(p.x, p.y, false);
        const int32 rays = ground.rays;
        Math::Vector3 got;
        const bool path = map.GetCellType(cell) == CellType::Path;
        ASSERT_EQ(memo.Stand(map, p, &got), path) << n;
        memoRays += ground.rays - rays;
        ASSERT_EQ(memo.Stand(map, p, nullptr), path) << n;
        if (path) continue;
        ASSERT_TRUE(SameBits(got.x, want.x) && SameBits(got.y, want.y) && SameBits(got.z, want.z))
            << n << ": " << got.z << " for " << want.z;
        ++points;
    }
    // Most answers came from the kept cells: the map was asked only under the deck and while the
    // ground noted nothing.
    EXPECT_LT(ground.cells, points / 4);
    EXPECT_EQ(memoRays, 40 + 50);
}
