// Decals, ground overlays and the terrain's saved forms.
#include <gtest/gtest.h>

#include <cstring>

#include "TerrainTestSupport.h"
#include "game/entity/EntityServices.h"
#include "game/terrain/TerrainLimits.h"
#include "game/world/Map.h"
#include "graphics/Material.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"

using TerrainTest::MakeTerrain;

namespace {

// Exercises the flat patches a terrain draws over its ground: single decals, the overlays built
// from a map's roads, and the atlas that shapes their edges. The fixture supplies two materials
// and a bumpy terrain, and the tests add decals or roads, trigger a rebuild and then inspect the
// resulting vertices, indices and slots. Overlays appear only after RebuildGroundOverlays, so the
// tests register materials and lay roads before calling it. The saving tests pass terrains through
// memory streams, covering a full save, overlays alone, damaged bytes and a hand-written version-4
// block.
class PatchTest : public TestResources::FreshResources {
protected:
    // The base setup runs before the first Load. A failed ASSERT here makes the framework skip the
    // test body, so the tests can use the materials and the terrain without checking them.
    void SetUp() override {
        TestResources::FreshResources::SetUp();
        cloth = Load<Graphics::MaterialInstance>("graphics/Materials.rsc:cloth");
        metal = Load<Graphics::MaterialInstance>("graphics/Materials.rsc:metal");
        ASSERT_NE(cloth, nullptr) << Errors();
        ASSERT_NE(metal, nullptr) << Errors();
        // Heights step by 0.25 from 0 to 1. At 256 raw units per unit of height that is 0, 64,
        // 128, 192 or 256, so nothing is lost to truncation. A map of 32 gives 64 terrain cells
        // and 65 vertices a side.
        terrain = MakeTerrain(32, [](int32 i, int32 j) { return float((i * 7 + j * 3) % 5) * 0.25f; });
    }
    // The rectangle is given in map cells and includes its last column and row: Decal(4, 4, 8, 8)
    // covers five cells a side, not four.
    TerrainDecal Decal(int32 c0, int32 r0, int32 c1, int32 r1) const {
        TerrainDecal d;
        d.firstColumn = c0, d.firstRow = r0, d.lastColumn = c1, d.lastRow = r1;
        d.material = cloth;
        return d;
    }
    Graphics::MaterialInstance* cloth = nullptr;
    Graphics::MaterialInstance* metal = nullptr;
    std::unique_ptr<Terrain> terrain;
};

}  // namespace

TEST_F(PatchTest, ADecalFollowsTheGroundAndSharesItsCorners) {
    const int32 slot = terrain->AddDecal(Decal(4, 4, 8, 8));
    ASSERT_EQ(slot, 0);
    const TerrainPatch& p = terrain->GetDecals()[0];
    // Five cells a side need 6 x 6 shared vertices, where separate corners would take 100. The
    // indices are two triangles for each of the 25 cells: 25 * 6 = 150.
    EXPECT_EQ(p.vertices.GetCount(), 36);
    EXPECT_EQ(p.indices.GetCount(), 150);
    // The map lies centred in a terrain twice its size, so map cell 0 is terrain column 16, a
    // quarter of 64.
    EXPECT_EQ(p.x0, 4 + 16);
    EXPECT_EQ(p.y1, 8 + 16);
    EXPECT_TRUE(p.visible);
    for (const PatchVertex& v : p.vertices) {
        // Patch vertices are relative to the terrain's centre, while GetRawHeight counts from its
        // corner. Adding half of the 64 cells converts one to the other.
        EXPECT_EQ(v.z, terrain->GetRawHeight(v.x + 32, v.y + 32));
        EXPECT_EQ(v.atlasU, 3200);   // the single-point tile
    }
    // Stretched over the rectangle: the corners take the frame's corners (4096 units).
    int16 lowU = 32767, highU = -32768;
    for (const PatchVertex& v : p.vertices) lowU = std::min(lowU, v.u), highU = std::max(highU, v.u);
    EXPECT_EQ(lowU, 0);
    EXPECT_EQ(highU, 4096);
}

// The ring keeps cells whose squared distance from the rectangle's centre lies between inner² and
// outer², both ends included. With 3 and 5 around cell (5, 5), cell (2, 5) at 9 and cell (0, 5) at
// 25 stay, while corner (0, 0) at 50 goes. That leaves 56 of the 121 cells.
TEST_F(PatchTest, RingDecalsLeaveOutTheCentreAndTheCornersUntilTheGroundChanges) {
    TerrainDecal d = Decal(0, 0, 10, 10);
    d.ring = true;
    d.ringInner = 3;
    d.ringOuter = 5;
    const int32 slot = terrain->AddDecal(d);
    int32 expectedCells = 0;
    for (int32 y = 0; y <= 10; ++y)
        for (int32 x = 0; x <= 10; ++x) {
            const int32 d2 = (x - 5) * (x - 5) + (y - 5) * (y - 5);
            expectedCells += d2 >= 9 && d2 <= 25;
        }
    EXPECT_EQ(terrain->GetDecals()[size_t(slot)].indices.GetCount(), expectedCells * 6);
    // A height change under it re-meshes the whole rectangle, following the new height.
    terrain->SetVertexHeight(-16.0f + 5.0f, -16.0f + 5.0f, 2.0f);
    // The edit alone is not enough for this check: the decal is read after Update has run.
    terrain->Update(System::Time());
    const TerrainPatch& p = terrain->GetDecals()[size_t(slot)];
    EXPECT_EQ(p.indices.GetCount(), 121 * 6);
    bool raised = false;
    // Map vertex (5, 5) lies at -16 + 5 = -11 from the centre, and a height of 2.0 is stored as 2
    // * 256 = 512.
    for (const PatchVertex& v : p.vertices) raised |= v.x == -11 && v.y == -11 && v.z == 512;
    EXPECT_TRUE(raised);
}

TEST_F(PatchTest, SlotsAreReusedLowestFirstAndStaleIdsChangeNothing) {
    TerrainDecal none = Decal(0, 0, 1, 1);
    none.material = nullptr;
    // A decal without a material is refused with -1, and the list does not grow.
    EXPECT_EQ(terrain->AddDecal(none), -1);
    EXPECT_TRUE(terrain->GetDecals().empty());
    for (int32 i = 0; i < 4; ++i) EXPECT_EQ(terrain->AddDecal(Decal(i, 0, i + 1, 1)), i);
    terrain->RemoveDecal(2);
    // Removal empties the entry but keeps it in the list, so the ids of later decals still match
    // their positions.
    EXPECT_EQ(terrain->GetDecals()[2].slotId, -1);
    EXPECT_EQ(terrain->GetDecals()[2].vertices.GetCount(), 0);
    terrain->RemoveDecal(2);   // already free
    terrain->RemoveDecal(9);   // never existed
    EXPECT_EQ(terrain->AddDecal(Decal(5, 5, 6, 6)), 2);
    // Slot 3 is freed before slot 1, yet 1 is handed out first: reuse goes by lowest index, not by
    // order of release. Once both are taken the list grows to slot 4.
    terrain->RemoveDecal(3);
    terrain->RemoveDecal(1);
    EXPECT_EQ(terrain->AddDecal(Decal(5, 5, 6, 6)), 1);
    EXPECT_EQ(terrain->AddDecal(Decal(5, 5, 6, 6)), 3);
    EXPECT_EQ(terrain->AddDecal(Decal(5, 5, 6, 6)), 4);
    EXPECT_EQ(terrain->GetDecals().size(), 5u);
}

namespace {

// A map whose cells carry roads: the road grade names the ground kind, the road's value its level.
struct RoadMap {
    Map map;
    explicit RoadMap(int32 size) { map.Init(size); }
    // A cell is planned first and then, if built, completed at the finished level. Stopping after
    // the plan leaves the partial level that the faint-drawing test relies on.
    void Road(int32 column, int32 row, uint8 grade, bool built) {
        const int32 cell = map.CellIndex(column, row);
        map.PlanRoadCell(cell, grade, 0, nullptr);
        if (built) map.CompleteRoadCell(cell, TerrainLimits::FinishedGroundLevel, grade);
    }
};

// Finds the atlas tile drawn on a terrain cell. Overlays store four vertices a cell, so the search
// steps by four and matches the first one, the cell's low corner, after shifting it from
// centre-based to corner-based coordinates. A cell with no quad gives -1.
int32 TileAt(const Terrain& t, int32 terrainColumn, int32 terrainRow) {
    for (const TerrainPatch& p : t.GetGroundOverlays())
        for (int32 v = 0; v + 3 < p.vertices.GetCount(); v += 4)
            if (p.vertices[v].x + t.GetCells() / 2 == terrainColumn && p.vertices[v].y + t.GetCells() / 2 == terrainRow) {
                const int32 u = p.vertices[v].atlasU, w = p.vertices[v].atlasV;
                if (u == 3200 && w == 2688) return 46;
                // Tiles sit 512 units apart in rows of eight, starting at 128. For u = 3200 and w
                // = 128 this is 3072 / 512 + 8 * 0 = tile 6.
                return (u - 128) / 512 + 8 * ((w - 128) / 512);
            }
    return -1;
}

}  // namespace

TEST_F(PatchTest, GroundOverlaysPickTilesFromTheirNeighbours) {
    RoadMap roads(32);
    terrain->SetGroundMaterial(0, cloth);
    roads.Road(2, 2, 0, true);   // alone
    for (int32 y = 10; y <= 12; ++y)
        for (int32 x = 10; x <= 12; ++x) roads.Road(x, y, 0, true);   // a full block
    roads.Road(20, 20, 0, true);   // neighbours at -x and -y, none on the diagonal
    roads.Road(19, 20, 0, true);
    roads.Road(20, 19, 0, true);
    terrain->RebuildGroundOverlays(roads.map);
    EXPECT_EQ(TileAt(*terrain, 2 + 16, 2 + 16), 0);
    EXPECT_EQ(TileAt(*terrain, 11 + 16, 11 + 16), 46);
    // The left and lower neighbours are present but the diagonal between them is not, so this tile
    // differs both from the lone cell's 0 and from the surrounded cell's 46.
    EXPECT_EQ(TileAt(*terrain, 20 + 16, 20 + 16), 6);
    ASSERT_EQ(terrain->GetGroundCellCounts().size(), 1u);
    // One lone cell, nine in the block and three in the corner shape.
    EXPECT_EQ(terrain->GetGroundCellCounts()[0], 13);
    const TerrainPatch& first = terrain->GetGroundOverlays()[0];
    EXPECT_EQ(first.material, cloth);
    EXPECT_EQ(first.x0, 16);
    // An overlay's rectangle spans the whole map and ends one past its last cell: 16 + 31 = 47 is
    // the last column, and x1 is 48. A decal's x1 and y1 name the last cell itself.
    EXPECT_EQ(first.x1, 16 + 32);
    // Cells here do not share vertices, unlike a decal's, since neighbouring cells can need
    // different tiles at the same corner.
    EXPECT_EQ(first.vertices.GetCount(), 13 * 4);
    EXPECT_EQ(first.indices.GetCount(), 13 * 6);
    // The first texture coordinates are the corners' map coordinates.
    EXPECT_EQ(first.vertices[0].u, 2);
    EXPECT_EQ(first.vertices[2].v, 3);
}

// Two cells of kind 0 are drawn, but only the built one enters the count. The cell of kind 1
// yields no overlay until its material is registered and the overlays are rebuilt.
TEST_F(PatchTest, PlannedRoadsDrawFaintAndUncountedAndUnknownKindsAreSkipped) {
    RoadMap roads(32);
    terrain->SetGroundMaterial(0, cloth);
    roads.Road(3, 3, 0, false);                    // planned: level 128
    roads.Road(5, 5, 1, true);                     // kind 1 has no material registered
    roads.Road(40 % 32, 7, 0, true);
    terrain->RebuildGroundOverlays(roads.map);
    ASSERT_EQ(terrain->GetGroundOverlays().size(), 1u);
    const TerrainPatch& p = terrain->GetGroundOverlays()[0];
    EXPECT_EQ(p.vertices.GetCount(), 8);
    // The planned cell at row 3 comes before the built one at row 7, so vertex 0 belongs to it and
    // carries its level as alpha.
    EXPECT_EQ(p.vertices[0].alpha, 128);
    EXPECT_EQ(terrain->GetGroundCellCounts()[0], 1);
    terrain->SetGroundMaterial(1, metal);
    terrain->RebuildGroundOverlays(roads.map);
    ASSERT_EQ(terrain->GetGroundOverlays().size(), 2u);
    EXPECT_EQ(terrain->GetGroundOverlays()[1].material, metal);
    EXPECT_EQ(terrain->GetGroundCellCounts()[1], 1);
}

namespace {

// Uses EXPECT because ASSERT returns without a value and cannot be used in a function that returns
// one.
std::vector<uint8> Save(Terrain& t) {
    IO::MemoryStream out;
    EXPECT_TRUE(t.Serialize(out));
    return out.GetBytes();
}

}  // namespace

TEST_F(PatchTest, SavedTerrainRoundTripsByteForByte) {
    TerrainGenerator* hills = TerrainTest::Hills();
    ASSERT_NE(hills, nullptr) << Errors();
    Terrain generated;
    ASSERT_TRUE(generated.Generate(*hills, 0, 21));
    RoadMap roads(32);
    generated.SetGroundMaterial(0, cloth);
    roads.Road(4, 4, 0, true);
    // A planned cell beside the built one puts a partial alpha into the save as well.
    roads.Road(5, 4, 0, false);
    generated.RebuildGroundOverlays(roads.map);
    const std::vector<uint8> bytes = Save(generated);

    Terrain loaded;
    IO::MemoryStream in(bytes);
    // Serialize works in both directions: a stream constructed from bytes makes it read, an empty
    // one makes it write.
    ASSERT_TRUE(loaded.Serialize(in)) << in.GetError().c_str();
    EXPECT_EQ(loaded.GetHeights(), generated.GetHeights());
    EXPECT_EQ(loaded.GetBlendMap(), generated.GetBlendMap());
    EXPECT_EQ(loaded.GetWaterIndices(), generated.GetWaterIndices());
    EXPECT_EQ(loaded.GetRiverPaths().size(), generated.GetRiverPaths().size());
    EXPECT_EQ(loaded.GetGroundMaterials(), generated.GetGroundMaterials());
    EXPECT_EQ(loaded.GetGroundMaterial(), cloth);
    EXPECT_EQ(0, std::memcmp(loaded.GetChunkVertexBuffer().GetData(), generated.GetChunkVertexBuffer().GetData(),
                             size_t(generated.GetChunkVertexBuffer().GetSize())));
    EXPECT_EQ(loaded.GetWaterVertexBuffer().GetSize(), generated.GetWaterVertexBuffer().GetSize());
    // Saving the loaded terrain again also catches differences in saved fields that the checks
    // above do not compare one by one.
    EXPECT_EQ(Save(loaded), bytes);
}

TEST_F(PatchTest, MenuSceneOverlaysRoundTripWithTheirDecals) {
    terrain->SetGroundMaterial(0, cloth);
    RoadMap roads(32);
    roads.Road(1, 1, 0, true);
    terrain->RebuildGroundOverlays(roads.map);
    terrain->AddDecal(Decal(2, 2, 4, 4));
    terrain->AddDecal(Decal(6, 6, 7, 7));
    // Freeing slot 0 while slot 1 stays in use puts a hole in the list, which the save must keep
    // so that id 1 still names the same decal.
    terrain->RemoveDecal(0);
    IO::MemoryStream out;
    ASSERT_TRUE(terrain->SerializeOverlays(out));
    auto other = MakeTerrain(32, [](int32, int32) { return 0.0f; });
    IO::MemoryStream in(out.GetBytes());
    ASSERT_TRUE(other->SerializeOverlays(in));
    ASSERT_EQ(other->GetDecals().size(), 2u);
    EXPECT_EQ(other->GetDecals()[0].slotId, -1);
    EXPECT_EQ(other->GetDecals()[1].slotId, 1);
    // Cells 6 to 7 are two a side, so 3 x 3 vertices.
    EXPECT_EQ(other->GetDecals()[1].vertices.GetCount(), 9);
    EXPECT_EQ(other->GetGroundOverlays().size(), 1u);
    EXPECT_EQ(other->AddDecal(Decal(0, 0, 1, 1)), 0);   // the free slot came back free
    IO::MemoryStream again;
    ASSERT_TRUE(terrain->SerializeOverlays(again));
    EXPECT_EQ(again.GetBytes(), out.GetBytes());
}

namespace {

// Byte offsets of a saved block's fields: the block header, then the sizes.
struct Damage {
    const char* what;
    std::function<void(std::vector<uint8>&)> apply;
};

// Copies the bytes instead of writing through an int32 pointer, because the offset need not be
// aligned.
void PutInt(std::vector<uint8>& b, size_t at, int32 v) { std::memcpy(b.data() + at, &v, 4); }

}  // namespace

TEST_F(PatchTest, CorruptBlocksFailCleanlyAndChangeNothing) {
    RoadMap roads(32);
    terrain->SetGroundMaterial(0, cloth);
    roads.Road(1, 1, 0, true);
    terrain->RebuildGroundOverlays(roads.map);
    const std::vector<uint8> good = Save(*terrain);
    // The block opens with its version and length; the six sizes follow.
    size_t sizes = 0;
    // Looks for the six sizes of a 32 map at every byte offset: 64 cells, map 32, 32 cells a
    // chunk, 33 vertices a chunk side, 65 vertices a terrain side and 33 * 33 = 1089 vertices a
    // chunk. This avoids depending on the header's length.
    for (size_t i = 0; i + 24 <= good.size(); ++i) {
        int32 v[6];
        std::memcpy(v, good.data() + i, 24);
        if (v[0] == 64 && v[1] == 32 && v[2] == 32 && v[3] == 33 && v[4] == 65 && v[5] == 1089) {
            sizes = i;
            break;
        }
    }
    // Zero means the sizes were not found, since the header comes before them.
    ASSERT_GT(sizes, 0u);
    const size_t heightCount = sizes + 24;
    // Each entry breaks one thing in a fresh copy of the good bytes. The range case changes both
    // the map size and the cells, so that 8192 is still twice 4096 and the ratio check cannot be
    // what rejects it.
    const Damage damages[] = {
        {"cut short", [](std::vector<uint8>& b) { b.resize(b.size() / 2); }},
        {"cut in the overlays", [](std::vector<uint8>& b) { b.resize(b.size() - 10); }},
        {"cells not twice the map", [&](std::vector<uint8>& b) { PutInt(b, sizes, 66); }},
        {"map size out of range", [&](std::vector<uint8>& b) { PutInt(b, sizes + 4, 4096); PutInt(b, sizes, 8192); }},
        {"chunk size changed", [&](std::vector<uint8>& b) { PutInt(b, sizes + 8, 16); }},
        {"height count short", [&](std::vector<uint8>& b) { PutInt(b, heightCount, 65 * 65 - 1); }},
        {"height count huge", [&](std::vector<uint8>& b) { PutInt(b, heightCount, 0x7FFFFFFF); }},
        {"negative height count", [&](std::vector<uint8>& b) { PutInt(b, heightCount, -5); }},
    };
    for (const Damage& d : damages) {
        std::vector<uint8> bytes = good;
        d.apply(bytes);
        // The target differs from the save in size and heights, 32 cells against 64, so a load
        // that failed halfway but had already replaced something would show up in the checks
        // below.
        auto target = MakeTerrain(16, [](int32, int32) { return 1.0f; });
        const std::vector<int16> before = target->GetHeights();
        IO::MemoryStream in(bytes);
        EXPECT_FALSE(target->Serialize(in)) << d.what;
        EXPECT_FALSE(in.GetError().IsEmpty()) << d.what;
        EXPECT_EQ(target->GetHeights(), before) << d.what;
        EXPECT_EQ(target->GetCells(), 32) << d.what;
    }
}

TEST_F(PatchTest, AnOlderBlockKeepsItsOverlayMaterials) {
    // A version-4 block: no material list by kind and overlays without their own rectangles.
    IO::MemoryStream out;
    {
        // The serializer lives only inside this inner scope, so it is destroyed before the bytes
        // are read back. The order of the calls is the format: moving one shifts everything after
        // it.
        IO::Serializer s(out, 4);
        int32 sizes[6] = {64, 32, 32, 33, 65, 1089};
        for (int32& v : sizes) s.Serialize(v);
        int32 count = 65 * 65;
        s.SerializeCount(count);
        // A raw height of 256 is the 1.0 expected from GetVertexHeight at the end.
        std::vector<int16> heights(size_t(count), 256);
        s.SerializeBytes(heights.data(), count * 2);
        Graphics::MaterialInstance* ground = cloth;
        Object::ExternalPtr<Graphics::MaterialInstance>::Serialize(s, ground);
        std::vector<uint32> blend(64 * 64, 0x123456);
        s.SerializeBytes(blend.data(), int32(blend.size() * 4));
        int32 zero = 0;
        s.Serialize(zero);   // water vertices
        s.Serialize(zero);   // water indices
        Graphics::MaterialInstance* none = nullptr;
        Object::ExternalPtr<Graphics::MaterialInstance>::Serialize(s, none);
        Object::ExternalPtr<Graphics::MaterialInstance>::Serialize(s, none);
        s.Serialize(zero);   // river ranges
        s.Serialize(zero);   // lake ranges
        s.Serialize(zero);   // river paths
        int32 overlays = 2;
        s.Serialize(overlays);
        // With no list of materials by kind in this block, the reader takes them from the overlays
        // in order: cloth becomes kind 0 and metal kind 1.
        for (Graphics::MaterialInstance* m : {cloth, metal}) {
            TerrainPatch p;
            p.material = m;
            Object::ExternalPtr<Graphics::MaterialInstance>::Serialize(s, p.material);
            for (int32* v : {&p.slotId, &p.x0, &p.y0, &p.x1, &p.y1}) s.Serialize(*v);
            s.Serialize(p.alpha);
            s.Serialize(p.rotation);
            s.Serialize(p.tiled);
            for (float* f : {&p.scale, &p.uMin, &p.vMin, &p.uMax, &p.vMax}) s.Serialize(*f);
            s.Serialize(p.visible);
            s.Serialize(p.topLayer);
            int32 none32 = 0;
            s.Serialize(none32);   // vertices
            s.Serialize(none32);   // indices
        }
        // The block holds one count for two overlays. After loading there are two counts, and the
        // stored 7 stays with kind 0.
        int32 kinds = 1, cellCount = 7;
        s.Serialize(kinds);
        s.Serialize(cellCount);
    }
    Terrain loaded;
    IO::MemoryStream in(out.GetBytes());
    ASSERT_TRUE(loaded.Serialize(in)) << in.GetError().c_str();
    ASSERT_EQ(loaded.GetGroundMaterials().size(), 2u);
    EXPECT_EQ(loaded.GetGroundMaterials()[0], cloth);
    EXPECT_EQ(loaded.GetGroundMaterials()[1], metal);
    EXPECT_EQ(loaded.GetGroundCellCounts().size(), 2u);
    EXPECT_EQ(loaded.GetGroundCellCounts()[0], 7);
    // The loaded rectangle reaches 64, the terrain's full number of cells.
    EXPECT_EQ(loaded.GetGroundOverlays()[1].x1, 64);
    EXPECT_EQ(loaded.GetVertexHeight(3, 3), 1.0f);
}

// The atlas softens a patch's cell toward each side (and inner corner) no neighbour shares.
TEST(PatchAtlas, TilesFadeTowardTheSidesTheyDoNotShare) {
    using namespace TerrainLimits;
    const std::vector<uint32> atlas = Terrain::BuildPatchAtlasPixels();
    ASSERT_EQ(atlas.size(), size_t(AtlasPixels) * size_t(AtlasPixels));
    // Alpha at a point of a tile's used middle, s along +x and t along +y from 0 to 1.
    const auto alpha = [&](int32 tile, float s, float t) {
        const float unit = float(AtlasPixels) / AtlasUVScale;
        // A tile's used middle is 256 units wide and starts 128 into its 512-unit slot. Tile 19 is
        // column 3, row 2, so its middle begins at u = 128 + 1536 = 1664 and v = 128 + 1024 =
        // 1152.
        const float u = float(128 + 512 * (tile % 8)) + s * 256.0f, v = float(128 + 512 * (tile / 8)) + t * 256.0f;
        const int32 x = std::min(int32(u * unit), AtlasPixels - 1), y = std::min(int32(v * unit), AtlasPixels - 1);
        // Alpha is the top byte of the packed pixel.
        return int32(atlas[size_t(y) * size_t(AtlasPixels) + size_t(x)] >> 24);
    };
    struct Row {
        int32 tile;   // its neighbour mask in the comment
        float s, t;
        bool opaque;
    };
    // Each row samples one point. Tile 3 shares only its lower side, so its middle is solid at t =
    // 0 and faded near t = 1. Tile 19 shares all four sides but no diagonals, so its edges are
    // solid and its corners fade.
    const Row rows[] = {
        {0, 0.5f, 0.5f, true},    {0, 0.0f, 0.5f, false},   {0, 0.5f, 1.0f, false},   // 0x00: alone
        {1, 0.0f, 0.5f, true},    {1, 0.99f, 0.5f, false},                            // 0x01: left shared
        {3, 0.5f, 0.0f, true},    {3, 0.5f, 0.99f, false},                            // 0x04: below shared
        {19, 0.0f, 0.5f, true},   {19, 0.5f, 0.99f, true},  {19, 0.0f, 0.0f, false},  // 0x0F: corners open
        {19, 0.99f, 0.99f, false},
        {36, 0.0f, 0.0f, true},   {36, 0.99f, 0.0f, true},  {36, 0.99f, 0.99f, false}, // 0x3F: upper corners open
        {FullTile, 0.0f, 0.0f, true},                                                  // 0xFF: one point
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "tile " << r.tile << " at " << r.s << ", " << r.t);
        // Solid points must be exactly 255, while faded ones only have to fall below 40, since a
        // sampled pixel near an edge need not reach zero.
        if (r.opaque) EXPECT_EQ(alpha(r.tile, r.s, r.t), 255);
        else EXPECT_LT(alpha(r.tile, r.s, r.t), 40);
    }
}
