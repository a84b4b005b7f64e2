// The heightmap and its chunk meshes, height queries, ray picking and vertex edits.
#include <gtest/gtest.h>

#include <cmath>

#include "TerrainTestSupport.h"
#include "game/terrain/TerrainLimits.h"
#include "video/ImageBuffer.h"

using TerrainTest::MakeTerrain;

namespace {

TerrainVertex ChunkVertex(const Terrain& t, int32 chunk, int32 index) {
    const auto* v = reinterpret_cast<const TerrainVertex*>(t.GetChunkVertexBuffer().GetData());
    return v[chunk * TerrainLimits::ChunkVertexCount + index];
}

}  // namespace

TEST(TerrainMesh, SizesHeightsAndChunksFollowTheMapSize) {
    auto t = MakeTerrain(32, [](int32 i, int32 j) { return i == 1 && j == 0 ? -0.0039f : i == 2 && j == 0 ? 1.999f : 0.0f; });
    EXPECT_EQ(t->GetCells(), 64);
    EXPECT_EQ(t->GetHeights().size(), 65u * 65u);
    EXPECT_EQ(t->GetChunksPerSide(), 2);
    EXPECT_EQ(t->GetChunkVertexBuffer().GetSize(), 4 * 1089 * 16);
    EXPECT_EQ(t->GetChunkIndexBuffer().GetIndexCount(), 6144);
    EXPECT_EQ(t->GetRawHeight(1, 0), 0);     // truncation toward zero
    EXPECT_EQ(t->GetRawHeight(2, 0), 511);
    EXPECT_EQ(t->GetBlendMap().size(), 64u * 64u);
    ASSERT_NE(t->GetBlendTexture(), nullptr);
    EXPECT_EQ(t->GetBlendTexture()->GetWidth(), 64);
    // The vertex table: position, raw height, w, texture coordinates and the packed normal.
    const TerrainVertex v = ChunkVertex(*t, 3, 33 * 32 + 32);   // chunk (1, 1), its last vertex
    EXPECT_EQ(v.x, 32);
    EXPECT_EQ(v.y, 32);
    EXPECT_EQ(v.w, 255);
    EXPECT_EQ(v.u, 16384);
    EXPECT_EQ(v.normal[0], 127);
    EXPECT_EQ(v.normal[1], 127);
    EXPECT_EQ(v.normal[2], 255);
}

TEST(TerrainMesh, SharedIndexListFollowsTheCellDiagonals) {
    auto t = MakeTerrain(16, [](int32, int32) { return 0.0f; });
    const uint16* idx = t->GetChunkIndexBuffer().GetIndices();
    // Cell (0, 0), even: a, b, a+1, a+1, b, b+1; cell (1, 0), odd: a, b+1, a+1, a, b, b+1.
    const uint16 even[6] = {0, 33, 1, 1, 33, 34}, odd[6] = {1, 35, 2, 1, 34, 35};
    for (int32 k = 0; k < 6; ++k) {
        EXPECT_EQ(idx[k], even[k]);
        EXPECT_EQ(idx[6 + k], odd[k]);
    }
}

TEST(TerrainQueries, HeightsAndNormalsAtCornersAndCentres) {
    // A plane rising 0.5 a unit along x: every triangle has the same normal.
    auto t = MakeTerrain(16, [](int32 i, int32) { return 0.5f * float(i); });
    const Math::Vector3 expected = Math::Vector3(-0.5f, 0.0f, 1.0f).Normalized();
    struct Case {
        float x, y, height;
    } cases[] = {{-16.0f, -16.0f, 0.0f}, {0.0f, 0.0f, 8.0f}, {0.5f, 0.5f, 8.25f}, {-10.25f, 3.75f, 2.875f},
                 {15.5f, 15.5f, 15.75f}, {5.0f, -7.0f, 10.5f}};
    for (const Case& c : cases) {
        Math::Vector3 n;
        EXPECT_NEAR(t->RayDown(c.x, c.y, &n), c.height, 1e-4f) << c.x << ", " << c.y;
        EXPECT_NEAR(n.x, expected.x, 1e-5f);
        EXPECT_NEAR(n.z, expected.z, 1e-5f);
    }
    EXPECT_EQ(t->GetRawHeight(4, 0), 512);
    EXPECT_EQ(t->GetVertexHeight(-5, 99), 0.0f);     // clamped to (0, 32)
    EXPECT_EQ(t->GetVertexHeight(99, 0), 16.0f);     // clamped to (32, 0)
    EXPECT_EQ(t->RayDown(16.5f, 0.0f, nullptr), 0.0f);   // off the terrain
    auto high = MakeTerrain(16, [](int32, int32) { return 120.0f; });
    EXPECT_EQ(high->RayDown(0.5f, 0.5f, nullptr), 0.0f);   // the surface lies above the ray's start
}

TEST(TerrainQueries, CellTrianglesFollowTheDiagonal) {
    auto t = MakeTerrain(16, [](int32 i, int32 j) { return float(i + 2 * j); });
    Math::Vector3 p[6];
    t->GetCellTriangles(0, 0, p);   // terrain vertex (8, 8): even
    EXPECT_EQ(p[0], Math::Vector3(-8, -8, 24));
    EXPECT_EQ(p[1], Math::Vector3(-8, -7, 26));
    EXPECT_EQ(p[2], Math::Vector3(-7, -8, 25));
    EXPECT_EQ(p[5], Math::Vector3(-7, -7, 27));
    t->GetCellTriangles(1, 0, p);   // odd
    EXPECT_EQ(p[1], Math::Vector3(-6, -7, 28));
    EXPECT_EQ(p[3], Math::Vector3(-7, -8, 25));
}

namespace {
// Flat ground at 0 with a block of height 4 over vertices 10..14 (world -6..-2) in both axes.
std::unique_ptr<Terrain> Block() {
    return MakeTerrain(16, [](int32 i, int32 j) { return i >= 10 && i <= 14 && j >= 10 && j <= 14 ? 4.0f : 0.0f; });
}
}  // namespace

TEST(TerrainRays, PicksFromAboveAndFromALowAngle) {
    auto t = Block();
    Math::Vector3 point;
    float param = 0;
    ASSERT_TRUE(t->IntersectRay(Math::Vector3(-4.0f, -4.0f, 50.0f), Math::Vector3(0, 0, -1), 400.0f, point, param));
    EXPECT_NEAR(point.z, 4.0f, 1e-4f);
    EXPECT_NEAR(param, 46.0f, 1e-3f);
    ASSERT_TRUE(t->IntersectRay(Math::Vector3(10.0f, 10.0f, 50.0f), Math::Vector3(0, 0, -1), 400.0f, point, param));
    EXPECT_NEAR(point.z, 0.0f, 1e-4f);
    // From the far corner at a low angle: the block's side stops the ray before the ground.
    const Math::Vector3 origin(12.0f, 12.0f, 3.0f);
    const Math::Vector3 dir = (Math::Vector3(-4.0f, -4.0f, 2.0f) - origin).Normalized();
    ASSERT_TRUE(t->IntersectRay(origin, dir, 400.0f, point, param));
    EXPECT_GT(point.x, -3.0f);
    EXPECT_LT(point.x, -1.0f);
    EXPECT_GT(point.z, 2.0f);
    // A ray that ends too soon, one from below, and one that misses the square hit nothing.
    EXPECT_FALSE(t->IntersectRay(origin, dir, 5.0f, point, param));
    EXPECT_FALSE(t->IntersectRay(Math::Vector3(0, 0, -5), Math::Vector3(0, 0, 1), 400.0f, point, param));
    EXPECT_FALSE(t->IntersectRay(Math::Vector3(40, 40, 5), Math::Vector3(1, 0, -0.1f).Normalized(), 400.0f, point, param));
}

TEST(TerrainRays, RaysAlongEachAxisFromOutsideTheTerrainHitIt) {
    auto t = Block();
    struct Case {
        Math::Vector3 origin, direction;
        float hitX, hitY;
    } cases[] = {
        // The block's sides slope over one cell: a ray about 1.6 high meets them 0.4 in.
        {{-40.0f, -4.0f, 2.0f}, {1, 0, 0}, -6.6f, -4.0f},   // along +x, starting beyond -x
        {{40.0f, -4.0f, 2.0f}, {-1, 0, 0}, -1.4f, -4.0f},   // along -x
        {{-4.0f, -40.0f, 2.0f}, {0, 1, 0}, -4.0f, -6.6f},   // along +y
        {{-4.0f, 40.0f, 2.0f}, {0, -1, 0}, -4.0f, -1.4f},   // along -y
    };
    for (const Case& c : cases) {
        Math::Vector3 point;
        float param = 0;
        // Level rays hit the block's walls from its sides; tilt them slightly down so they do.
        const Math::Vector3 dir = (c.direction + Math::Vector3(0, 0, -0.01f)).Normalized();
        ASSERT_TRUE(t->IntersectRay(c.origin, dir, 400.0f, point, param)) << c.origin.x << ", " << c.origin.y;
        EXPECT_NEAR(point.x, c.hitX, 0.1f);
        EXPECT_NEAR(point.y, c.hitY, 0.1f);
    }
    // Parallel to x but beside the square on y: no hit.
    Math::Vector3 point;
    float param;
    EXPECT_FALSE(t->IntersectRay(Math::Vector3(-40, 30, 2), Math::Vector3(1, 0, -0.01f).Normalized(), 400, point, param));
}

TEST(TerrainRays, TriangleTestAcceptsGrazesAndRejectsBackFaces) {
    const Math::Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    float param = 0;
    Math::Vector3 n;
    EXPECT_TRUE(Terrain::IntersectRayTriangle(Math::Vector3(0.25f, 0.25f, 1), Math::Vector3(0, 0, -1), a, b, c, 10, param, &n));
    EXPECT_EQ(n, Math::Vector3(0, 0, 1));
    EXPECT_TRUE(Terrain::IntersectRayTriangle(Math::Vector3(-0.00005f, 0.5f, 1), Math::Vector3(0, 0, -1), a, b, c, 10, param, nullptr));
    EXPECT_FALSE(Terrain::IntersectRayTriangle(Math::Vector3(-0.001f, 0.5f, 1), Math::Vector3(0, 0, -1), a, b, c, 10, param, nullptr));
    EXPECT_FALSE(Terrain::IntersectRayTriangle(Math::Vector3(0.25f, 0.25f, -1), Math::Vector3(0, 0, 1), a, b, c, 10, param, nullptr));
    EXPECT_FALSE(Terrain::IntersectRayTriangle(Math::Vector3(0.25f, 0.25f, 1), Math::Vector3(0, 0, -1), a, b, c, 0.5f, param, nullptr));
}

TEST(TerrainEdits, VerticesOnChunkBordersDirtyEveryChunkHoldingThem) {
    auto t = MakeTerrain(64, [](int32, int32) { return 0.0f; });   // 128 cells, 4 x 4 chunks
    const int32 g = 64;
    t->SetVertexHeight(32.0f - g, 64.0f - g, 1.0f);
    EXPECT_EQ(t->GetDirtyChunks(), (std::set<int32>{1 * 4 + 0, 1 * 4 + 1, 2 * 4 + 0, 2 * 4 + 1}));
    t->RebuildDirtyChunks();
    t->SetVertexHeight(33.0f - g, 65.0f - g, 1.0f);
    EXPECT_EQ(t->GetDirtyChunks(), (std::set<int32>{2 * 4 + 1}));
    EXPECT_EQ(t->GetRawHeight(33, 65), 256);
}

TEST(TerrainEdits, EditsOnEveryEdgeStayInsideTheChunkGrid) {
    auto t = MakeTerrain(64, [](int32, int32) { return 0.0f; });
    struct Case {
        int32 column, row;
        std::set<int32> chunks;
    } cases[] = {{0, 0, {0}}, {128, 0, {3}}, {0, 128, {12}}, {128, 128, {15}}, {64, 128, {13, 14}}, {128, 96, {11, 15}}};
    for (const Case& c : cases) {
        t->RebuildDirtyChunks();
        t->SetVertexHeight(float(c.column - 64), float(c.row - 64), 2.0f);
        EXPECT_EQ(t->GetDirtyChunks(), c.chunks) << c.column << ", " << c.row;
        EXPECT_EQ(t->GetVertexHeight(c.column, c.row), 2.0f);
    }
    const size_t before = t->GetDirtyChunks().size();
    t->SetVertexHeight(200.0f, 0.0f, 5.0f);   // off the heightmap: ignored
    EXPECT_EQ(t->GetDirtyChunks().size(), before);
}

TEST(TerrainEdits, ManyEditsInOneFrameUploadAChunkOnceAndTheMeshFollows) {
    auto t = MakeTerrain(32, [](int32, int32) { return 0.0f; });
    const int32 before = t->GetChunkRebuildCount();
    t->SetVertexHeight(-30.0f, -30.0f, 3.0f);
    t->SetVertexHeight(-29.0f, -30.0f, 3.0f);
    t->Update(System::Time());
    EXPECT_EQ(t->GetChunkRebuildCount(), before + 1);
    EXPECT_TRUE(t->GetDirtyChunks().empty());
    EXPECT_EQ(ChunkVertex(*t, 0, 2 * 33 + 2).z, 3 * 256);
    EXPECT_FLOAT_EQ(t->GetChunkMaxZ(0), 3.0f);
    t->Update(System::Time());
    EXPECT_EQ(t->GetChunkRebuildCount(), before + 1);
}

TEST(TerrainMesh, ChunkBoundsFollowTheRealHeightsOfTheRim) {
    auto t = MakeTerrain(32, [](int32 i, int32) { return i < 8 ? 60.0f : -2.0f; });
    EXPECT_FLOAT_EQ(t->GetChunkMaxZ(0), 60.0f);
    EXPECT_FLOAT_EQ(t->GetChunkMinZ(0), -2.0f);
    EXPECT_FLOAT_EQ(t->GetChunkMaxZ(1), -2.0f);
}

#include "graphics/Camera.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "math/Transform3.h"
#include "video/Context.h"
#include "video/Device.h"
#include "volume/Frustum.h"

TEST(TerrainDrawing, HighRimChunksAreSeenAndDrawnFromTheirOwnBuffer) {
    // Chunk 0 holds a rim 60 high; chunk 1 lies at -2. A camera level with the rim top sees
    // chunk 0 only, though a box of -16..16 would have hidden it.
    auto t = MakeTerrain(32, [](int32 i, int32 j) { return i < 32 && j < 32 ? 60.0f : -2.0f; });
    t->SetSortValue(1);
    Graphics::Scene scene;
    scene.AddObject(t.get());
    const Graphics::Camera camera(Volume::Frustum(1.0f, 200.0f, 40.0f, 20.0f),
                                  Math::Transform3(Math::Vector3(1, 0, 0), Math::Vector3(0, 1, 0), Math::Vector3(0, 0, 1),
                                                   Math::Vector3(-16, -80, 60)),
                                  true);
    Graphics::Renderer renderer;
    Video::Context context(Video::Device::Get());
    renderer.Draw(context, 1.0f, scene, camera);
    std::set<int32> chunks;
    for (const auto& item : renderer.GetLastItems()) chunks.insert(item.id);
    EXPECT_EQ(chunks, (std::set<int32>{0}));
    EXPECT_EQ(renderer.GetLastItems()[0].layer, 1);
    EXPECT_GT(renderer.GetCounters().triangles, 0);
    scene.RemoveObject(t->GetSceneId());
}

TEST(TerrainDrawing, VideoLossReleasesAndRestoreRebuildsFromTheKeptArrays) {
    auto t = MakeTerrain(16, [](int32 i, int32) { return float(i % 3); });
    const std::vector<uint8> vertices(t->GetChunkVertexBuffer().GetData(),
                                      t->GetChunkVertexBuffer().GetData() + t->GetChunkVertexBuffer().GetSize());
    t->ReleaseVideoBuffers();
    EXPECT_EQ(t->GetBlendTexture(), nullptr);
    t->RestoreVideoBuffers();
    ASSERT_NE(t->GetBlendTexture(), nullptr);
    EXPECT_EQ(t->GetBlendTexture()->GetPixels()[5], t->GetBlendMap()[5]);
    EXPECT_EQ(std::vector<uint8>(t->GetChunkVertexBuffer().GetData(),
                                 t->GetChunkVertexBuffer().GetData() + t->GetChunkVertexBuffer().GetSize()),
              vertices);
}
