#pragma once
// The ground under the town: a square heightmap of 16-bit heights (world units x 256), drawn as
// chunk meshes of 32 x 32 cells from one vertex buffer and one shared index list, with the river
// and lake surfaces as a second mesh set, a per-cell blend texture, decals and ground overlays.
//
// Coordinates: the terrain has cells = 2 x map size cells a side; vertex (i, j) lies at world
// x = i - cells/2, y = j - cells/2, z up. The Map covers the middle half: map column c is
// terrain column c + map size / 2.
//
// Life: constructed empty, then Generate (a new game) or Serialize reading (a saved game or a
// menu scene). After that the heights change only through SetVertexHeight; the chunks it touches
// are re-meshed once, on the next Update, however many edits a frame made. Every array kept here
// can rebuild the video buffers after a device loss (ReleaseVideoBuffers / RestoreVideoBuffers).
#include <memory>
#include <set>
#include <vector>

#include "collection/Array.h"
#include "game/terrain/HeightfieldGenerator.h"
#include "game/terrain/TerrainTypes.h"
#include "game/world/MapServices.h"
#include "graphics/Geometry.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "video/Buffers.h"

namespace IO { class Serializer; class Stream; }
namespace Video { class ImageBuffer; }
class TerrainGenerator;
struct TerrainDecal;
class Map;

class Terrain : public Graphics::Geometry, public MapGround {
public:
    static constexpr int32 SaveVersion = 6;
    static constexpr int32 OverlaySaveVersion = 4;

    Terrain();
    ~Terrain() override;

    // ---- Making the ground
    // A new terrain from a terrain type, a map-size index and the game seed. False (and nothing
    // changed) when the index lies outside the type's size table.
    bool Generate(TerrainGenerator& generator, int32 sizeIndex, uint64 seed,
                  HeightfieldGenerator::StageCallback onStage = {});
    // Takes the finished heights, blend map, water meshes and river paths of a generator.
    void Build(HeightfieldGenerator& generator);

    // ---- Geometry slots
    // Once a frame: re-meshes the chunks edited since the last frame.
    void Update(System::Time dt) override;
    void AddDrawItems(Graphics::Scene& scene, Graphics::Renderer& renderer) override;
    void Draw(Video::Context& context, const Graphics::Camera& camera, const Graphics::MaterialInstance* material,
              float interpolation, int32 itemId, int32 value, int32 extra) override;

    void ReleaseVideoBuffers();
    void RestoreVideoBuffers();

    // ---- Queries (indices clamped; rays that miss answer false)
    int16 GetRawHeight(int32 column, int32 row) const;
    float GetVertexHeight(int32 column, int32 row) const { return float(GetRawHeight(column, row)) / 256.0f; }
    // The surface height under (x, y) from a ray straight down; 0 when it hits nothing.
    float RayDown(float x, float y, Math::Vector3* normal) override;
    bool NotesHeightChanges() const override { return true; }
    float RayDown(const Math::Vector2& position, Math::Vector3* normal = nullptr) const;
    bool GetGroundCell(float x, float y, GroundCell& cell) const override;
    // The first surface point along the ray within maxLength; t is the ray parameter.
    bool IntersectRay(const Math::Vector3& origin, const Math::Vector3& direction, float maxLength,
                      Math::Vector3& point, float& t) const;
    bool IntersectCell(int32 column, int32 row, const Math::Vector3& direction, const Math::Vector3& origin,
                       float maxLength, Math::Vector3& point, float& t, Math::Vector3* normal) const;
    static bool IntersectRayTriangle(const Math::Vector3& origin, const Math::Vector3& direction,
                                     const Math::Vector3& p0, const Math::Vector3& p1, const Math::Vector3& p2,
                                     float maxLength, float& t, Math::Vector3* normal);
    // The two triangles of a map cell, in world coordinates.
    void GetCellTriangles(int32 mapColumn, int32 mapRow, Math::Vector3 points[6]) const;

    // ---- Editing
    // Sets the height of the vertex under (x, y); positions off the heightmap are ignored.
    void SetVertexHeight(float x, float y, float height) override;
    void SetVertexHeight(const Math::Vector3& point) { SetVertexHeight(point.x, point.y, point.z); }
    // Marks every chunk whose 33 x 33 vertex block holds the vertex.
    void InvalidateVertex(int32 column, int32 row);
    void RebuildDirtyChunks();
    const std::set<int32>& GetDirtyChunks() const { return m_dirty; }

    // ---- Decals and ground overlays
    // The decal's slot id, or -1 (nothing added) without a material.
    int32 AddDecal(const TerrainDecal& decal);
    void RemoveDecal(int32 slotId);
    void SetGroundMaterial(int32 kind, Graphics::MaterialInstance* material);
    // Rebuilds every ground overlay from the map's cells (the Map calls it after any change).
    void RebuildGroundOverlays(Map& map) override;
    void BuildDecalMesh(int32 slot, bool ring, int32 innerRadius, int32 outerRadius);

    // ---- Saved forms. A block that does not fit fails the stream and leaves the terrain as it was.
    bool Serialize(IO::Stream& stream);
    bool SerializeOverlays(IO::Stream& stream);

    // ---- State for the game and for tests
    int32 GetCells() const { return m_cells; }
    int32 GetMapSize() const { return m_mapSize; }
    int32 GetChunksPerSide() const { return m_cells / 32; }
    const std::vector<int16>& GetHeights() const { return m_heights; }
    const std::vector<uint32>& GetBlendMap() const { return m_blendMap; }
    Video::ImageBuffer* GetBlendTexture() const { return m_blendTexture.get(); }
    // The edge masks of the patch tiles, AtlasPixels square, made on the first patch draw.
    Video::ImageBuffer* GetPatchAtlas() const { return m_patchAtlas.get(); }
    // The atlas pixels (0xAARRGGBB, white with the mask in alpha, row 0 at v = 0).
    static std::vector<uint32> BuildPatchAtlasPixels();
    const Video::VertexBuffer& GetChunkVertexBuffer() const { return m_chunkVertices; }
    const Video::IndexBuffer& GetChunkIndexBuffer() const { return m_chunkIndices; }
    const Video::VertexBuffer& GetWaterVertexBuffer() const { return m_waterVertexBuffer; }
    const Video::IndexBuffer& GetWaterIndexBuffer() const { return m_waterIndexBuffer; }
    const std::vector<TerrainVertex>& GetWaterVertices() const { return m_waterVertices; }
    const std::vector<int16>& GetWaterIndices() const { return m_waterIndices; }
    const std::vector<WaterRange>& GetRiverRanges() const { return m_riverRanges; }
    const std::vector<WaterRange>& GetLakeRanges() const { return m_lakeRanges; }
    const std::vector<std::vector<Math::Vector2>>& GetRiverPaths() const { return m_riverPaths; }
    const std::vector<TerrainPatch>& GetDecals() const { return m_decals; }
    const std::vector<TerrainPatch>& GetGroundOverlays() const { return m_overlays; }
    const std::vector<Graphics::MaterialInstance*>& GetGroundMaterials() const { return m_groundMaterials; }
    const std::vector<int32>& GetGroundCellCounts() const { return m_groundCellCounts; }
    Graphics::MaterialInstance* GetGroundMaterial() const { return m_groundMaterial; }
    Graphics::MaterialInstance* GetRiverMaterial() const { return m_riverMaterial; }
    Graphics::MaterialInstance* GetLakeMaterial() const { return m_lakeMaterial; }
    // Number of chunk re-meshes since construction (tests count uploads with it).
    int32 GetChunkRebuildCount() const { return m_chunkRebuilds; }
    float GetChunkMinZ(int32 chunk) const { return m_chunkMinZ[size_t(chunk)]; }
    float GetChunkMaxZ(int32 chunk) const { return m_chunkMaxZ[size_t(chunk)]; }

    TerrainVertex MakeChunkVertex(int32 column, int32 row) const;
    Math::Vector3 VertexNormal(int32 column, int32 row) const;

private:
    // Everything the saved form holds, read into a fresh copy first so a bad block changes nothing.
    struct State;

    void SetSizes(int32 mapSize);
    void FillChunk(int32 chunkColumn, int32 chunkRow);
    void BuildChunkBuffers();
    void CreateBlendTexture();
    void BuildWaterMeshes(HeightfieldGenerator& generator);
    void CreateWaterBuffers();
    PatchVertex MakePatchVertex(int32 column, int32 row, uint8 alpha) const;
    void AppendCellQuad(TerrainPatch& patch, int32 column, int32 row, int32 tile, uint8 alpha) const;
    static void UpdatePatchBounds(TerrainPatch& patch);
    bool IsOutsideView(const Graphics::Renderer& renderer, const TerrainPatch& patch) const;
    void TakeState(State& state);
    void MakeState(State& state) const;

    int32 m_cells = 0;
    int32 m_mapSize = 0;
    std::vector<int16> m_heights;
    std::set<int32> m_dirty;
    Graphics::MaterialInstance* m_groundMaterial = nullptr;
    Video::VertexBuffer m_chunkVertices;
    Video::IndexBuffer m_chunkIndices;
    std::vector<uint32> m_blendMap;
    std::unique_ptr<Video::ImageBuffer> m_blendTexture;
    std::unique_ptr<Video::ImageBuffer> m_patchAtlas;
    Graphics::MaterialInstance* m_riverMaterial = nullptr;
    Graphics::MaterialInstance* m_lakeMaterial = nullptr;
    Video::VertexBuffer m_waterVertexBuffer;
    Video::IndexBuffer m_waterIndexBuffer;
    std::vector<TerrainVertex> m_waterVertices;
    std::vector<int16> m_waterIndices;
    std::vector<WaterRange> m_riverRanges;
    std::vector<WaterRange> m_lakeRanges;
    std::vector<std::vector<Math::Vector2>> m_riverPaths;
    std::vector<TerrainPatch> m_decals;
    std::vector<TerrainPatch> m_overlays;
    std::vector<Graphics::MaterialInstance*> m_groundMaterials;
    std::vector<int32> m_groundCellCounts;
    // Per chunk, the lowest and highest surface (culling boxes follow the real heights).
    std::vector<float> m_chunkMinZ, m_chunkMaxZ;
    int32 m_chunkRebuilds = 0;
};
