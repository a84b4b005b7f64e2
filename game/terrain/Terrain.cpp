// The terrain's heightmap, chunk meshes, water meshes and video buffers.
#include "game/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/terrain/TerrainGenerator.h"
#include "game/terrain/TerrainLimits.h"
#include "video/Device.h"
#include "video/DrawState.h"
#include "video/ImageBuffer.h"

using namespace TerrainLimits;

Terrain::Terrain() { SetFlags(1); }

// The land under the map goes flat.
Terrain::~Terrain() { GroundChanges::Note(); }

// Changes the sizes only. GetRawHeight uses m_cells for its row stride, so m_heights has to be
// refilled to match before a height is read; Build does that right after its own call.
void Terrain::SetSizes(int32 mapSize) {
    m_mapSize = mapSize;
    m_cells = 2 * mapSize;
    GroundChanges::Note();
}

// The size row is looked up before the first member is written, which is what lets a bad index
// return false with the terrain untouched. Build then sets the sizes again from the generator's
// own cell count.
bool Terrain::Generate(TerrainGenerator& generator, int32 sizeIndex, uint64 seed,
                       HeightfieldGenerator::StageCallback onStage) {
    const TerrainSize* size = generator.GetSize(sizeIndex);
    if (!size) return false;
    SetSizes(size->mapSize);
    m_groundMaterial = generator.groundMaterial.Resolve();
    m_riverMaterial = generator.riverMaterial.Resolve();
    m_lakeMaterial = generator.lakeMaterial.Resolve();
    HeightfieldGenerator heightfield(*size, seed, std::move(onStage));
    Build(heightfield);
    return true;
}

// A generator that reports no cells yet is run here; one that already has cells is taken as it
// stands. Heights must be stored before the chunk and lake meshes are built, because both sample
// them through GetRawHeight.
void Terrain::Build(HeightfieldGenerator& generator) {
    if (generator.GetCells() == 0) generator.Generate();
    SetSizes(generator.GetCells() / 2);
    const std::vector<float>& heights = generator.GetHeights();
    m_heights.resize(heights.size());
    // Fixed point with 8 fraction bits: -0.75 becomes -192. The clamp limits stored heights to
    // -128 up to just under 128, so a steep peak flattens instead of wrapping to a negative
    // height.
    for (size_t i = 0; i < heights.size(); ++i)
        m_heights[i] = int16(std::clamp(int32(heights[i] * HeightScale), -32768, 32767));
    // SetSizes has already noted a change, but the heights were not in place then; this note
    // follows the new ground.
    GroundChanges::Note();
    m_blendMap = generator.BuildBlendMap();
    // BuildChunkBuffers meshes each chunk afresh, so pending marks are moot, and marks from a
    // larger terrain could number chunks that no longer exist.
    m_dirty.clear();
    CreateBlendTexture();
    BuildChunkBuffers();
    BuildWaterMeshes(generator);
    m_riverPaths.clear();
    for (const HeightfieldGenerator::River& river : generator.GetRivers()) {
        std::vector<Math::Vector2> path;
        // Paths are kept in the reverse of the generator's point order.
        for (auto it = river.rbegin(); it != river.rend(); ++it) path.push_back(it->position);
        m_riverPaths.push_back(std::move(path));
    }
}

// Rows hold m_cells + 1 vertices, one more than the cells. Positions past the rim repeat the rim
// height, so callers may ask for a neighbour at column -1; an empty terrain reads as 0.
int16 Terrain::GetRawHeight(int32 column, int32 row) const {
    if (m_heights.empty()) return 0;
    column = std::clamp(column, 0, m_cells);
    row = std::clamp(row, 0, m_cells);
    return m_heights[size_t(row) * size_t(m_cells + 1) + size_t(column)];
}

// Central differences: the two neighbours on an axis lie 2 units apart, hence z = 2 before
// normalizing. Ground rising 1 unit per column gives (-2, 0, 2), or about (-0.71, 0, 0.71). At the
// rim the clamped lookup returns the vertex itself for the missing neighbour.
Math::Vector3 Terrain::VertexNormal(int32 column, int32 row) const {
    Math::Vector3 n(-float(GetRawHeight(column + 1, row) - GetRawHeight(column - 1, row)) / HeightScale,
                    -float(GetRawHeight(column, row + 1) - GetRawHeight(column, row - 1)) / HeightScale, 2.0f);
    n.Normalize();
    return n;
}

namespace {
// Maps -1..1 onto 0..255, truncating: -1 gives 0, 0 gives 127 and 1 gives 255.
uint8 PackNormal(float n) { return uint8(int32((n + 1.0f) * 127.5f)); }
}  // namespace

// Positions are whole units from the terrain's centre and z stays in raw 1/256 units. Texture
// coordinates run from 0 to 16384 across the whole terrain, so at 512 cells column 128 gets u =
// 4096.
TerrainVertex Terrain::MakeChunkVertex(int32 column, int32 row) const {
    TerrainVertex v;
    v.x = int16(column - m_cells / 2);
    v.y = int16(row - m_cells / 2);
    v.z = GetRawHeight(column, row);
    v.w = 255;
    v.u = int16(int32(float(column) / float(m_cells) * ChunkUVScale));
    v.v = int16(int32(float(row) / float(m_cells) * ChunkUVScale));
    const Math::Vector3 n = VertexNormal(column, row);
    v.normal[0] = PackNormal(n.x);
    v.normal[1] = PackNormal(n.y);
    v.normal[2] = PackNormal(n.z);
    return v;
}

// Needs the vertex buffer and the bounds arrays that BuildChunkBuffers makes. Edge vertices are
// stored again in the neighbouring chunk, so an edit there must refill both.
void Terrain::FillChunk(int32 chunkColumn, int32 chunkRow) {
    TerrainVertex vertices[ChunkVertexCount];
    // Starting from the opposite extremes makes the first vertex replace both bounds.
    int16 low = 32767, high = -32768;
    const int32 firstColumn = chunkColumn * ChunkCells, firstRow = chunkRow * ChunkCells;
    for (int32 r = 0; r < ChunkVertices; ++r)
        for (int32 c = 0; c < ChunkVertices; ++c) {
            TerrainVertex& v = vertices[r * ChunkVertices + c];
            v = MakeChunkVertex(firstColumn + c, firstRow + r);
            low = std::min(low, v.z);
            high = std::max(high, v.z);
        }
    // This row-major number also picks the bounds entry and is what m_dirty stores. It places the
    // block in the buffer too: chunk 3 starts at vertex 3 * 1089 = 3267.
    const int32 chunk = chunkColumn + GetChunksPerSide() * chunkRow;
    m_chunkVertices.Upload(chunk * ChunkVertexCount * int32(sizeof(TerrainVertex)), vertices, int32(sizeof(vertices)));
    m_chunkMinZ[size_t(chunk)] = float(low) / HeightScale;
    m_chunkMaxZ[size_t(chunk)] = float(high) / HeightScale;
    ++m_chunkRebuilds;
}

void Terrain::BuildChunkBuffers() {
    const int32 perSide = GetChunksPerSide();
    m_chunkMinZ.assign(size_t(perSide * perSide), 0.0f);
    m_chunkMaxZ.assign(size_t(perSide * perSide), 0.0f);
    m_chunkVertices.Create(perSide * perSide * ChunkVertexCount, int32(sizeof(TerrainVertex)), nullptr);
    for (int32 r = 0; r < perSide; ++r)
        for (int32 c = 0; c < perSide; ++c) FillChunk(c, r);
    // Indices count from a chunk's own first vertex and end at 1088, so one 16-bit list serves
    // every chunk.
    std::vector<uint16> indices;
    indices.reserve(ChunkIndexCount);
    for (int32 k = 0; k < ChunkCells; ++k)
        for (int32 l = 0; l < ChunkCells; ++l) {
            const uint16 a = uint16(l + ChunkVertices * k), b = uint16(l + ChunkVertices * (k + 1));
            // The diagonal alternates like a chequerboard. Cell (0, 0) has a = 0 and b = 33 and
            // gives 0, 33, 1 and 1, 33, 34; the next cell is split the other way. The pattern
            // carries on across chunk borders because ChunkCells is even.
            if ((l + k) % 2 == 1) indices.insert(indices.end(), {a, uint16(b + 1), uint16(a + 1), a, b, uint16(b + 1)});
            else indices.insert(indices.end(), {a, b, uint16(a + 1), uint16(a + 1), b, uint16(b + 1)});
        }
    m_chunkIndices.CreateIndices(int32(indices.size()), indices.data());
}

void Terrain::CreateBlendTexture() {
    m_blendTexture = std::make_unique<Video::ImageBuffer>();
    m_blendTexture->Create(0, Video::ImageBuffer::UsageDynamic, Video::ImageBuffer::FormatColour32, 0, m_cells,
                           m_cells, 2, 1, 1, 1);
    // One texel per cell. A blend map of another size is not uploaded, since the copy would read
    // m_cells * m_cells entries from it.
    if (m_blendMap.size() != size_t(m_cells) * size_t(m_cells)) return;
    Video::Device& device = Video::Device::Get();
    device.Lock();
    m_blendTexture->CopyToTexture(m_blendMap.data(), m_cells, m_cells);
    device.Unlock();
}

// The video layer reads water positions in these units: packed in others, the water was drawn
// far off the map and rivers showed as dry channels.
static_assert(float(WaterPositionScale) == Video::WaterPositionUnits);

// Rivers, then lakes, are appended to the same two arrays. Indices are copied without adding the
// vertex start, so each range records where its vertices begin as well as its indices.
void Terrain::BuildWaterMeshes(HeightfieldGenerator& generator) {
    m_waterVertices.clear();
    m_waterIndices.clear();
    m_riverRanges.clear();
    m_lakeRanges.clear();
    const auto toInt16 = [](float v) { return int16(std::clamp(int32(v), -32768, 32767)); };
    const int32 rivers = int32(generator.GetRivers().size());
    for (int32 i = 0; i < rivers; ++i) {
        std::vector<WaterMeshVertex> vertices;
        std::vector<int16> indices;
        generator.BuildWaterGeometry(i, vertices, indices);
        m_riverRanges.push_back({int32(m_waterIndices.size()), int32(m_waterVertices.size()), int32(vertices.size()),
                                 int32(indices.size())});
        for (const WaterMeshVertex& source : vertices) {
            TerrainVertex v;
            v.x = toInt16(source.position.x * float(WaterPositionScale));
            v.y = toInt16(source.position.y * float(WaterPositionScale));
            // Each river lies 1/256 unit below the one before, from -192 down, so two crossing
            // rivers never share a plane.
            v.z = int16(WaterLevelRaw - i);
            v.w = 0;
            v.u = toInt16(source.uv.x * WaterUVScale);
            v.v = toInt16(source.uv.y * WaterUVScale);
            // The packed form of a normal pointing straight up, as PackNormal would give it.
            v.normal[0] = 127;
            v.normal[1] = 127;
            v.normal[2] = 255;
            m_waterVertices.push_back(v);
        }
        m_waterIndices.insert(m_waterIndices.end(), indices.begin(), indices.end());
    }

    const float half = float(m_cells / 2);
    const std::vector<WaterDisc>& lakes = generator.GetLakeOutlines();
    for (int32 k = 0; k < int32(lakes.size()); ++k) {
        const WaterDisc& lake = lakes[size_t(k)];
        // Water is opaque up to r and fades out over the next 2 units.
        const float r = lake.radius, e = r + 2.0f;
        WaterRange range{int32(m_waterIndices.size()), int32(m_waterVertices.size()), 0, 0};
        std::map<std::tuple<int32, int32, int32>, int32> seen;   // (x, y, alpha) -> index
        std::vector<TerrainVertex> lakeVertices;
        for (int32 y = int32(lake.centre.y - e); y < int32(lake.centre.y + e); ++y)
            for (int32 x = int32(lake.centre.x - e); x < int32(lake.centre.x + e); ++x) {
                const int32 cx[4] = {x, x + 1, x + 1, x}, cy[4] = {y, y, y + 1, y + 1};
                float alpha[4];
                bool anyAlpha = false, anyWet = false;
                for (int32 c = 0; c < 4; ++c) {
                    const float height = GetVertexHeight(int32(float(cx[c]) + half), int32(float(cy[c]) + half));
                    const float dx = float(cx[c]) - lake.centre.x, dy = float(cy[c]) - lake.centre.y;
                    // Height counts towards the distance, so ground far above or below zero fades
                    // sooner. With r = 10, a distance of 11 gives alpha 0.5 and 12 gives 0.
                    const float d = std::sqrt(dx * dx + dy * dy + height * height);
                    alpha[c] = std::clamp(1.0f - (d - r) / (e - r), 0.0f, 1.0f);
                    anyAlpha |= alpha[c] > 0.0f;
                    anyWet |= height <= WaterLevel;
                }
                // A cell needs one visible corner and one corner at or below the water level;
                // otherwise it would add an invisible quad or one over dry land.
                if (!anyAlpha || !anyWet) continue;
                int32 index[4];
                for (int32 c = 0; c < 4; ++c) {
                    TerrainVertex v;
                    v.x = toInt16(float(cx[c]) * float(WaterPositionScale));
                    v.y = toInt16(float(cy[c]) * float(WaterPositionScale));
                    // Lakes go up from -191, the first one step above the highest river.
                    v.z = int16(k - 191);
                    v.w = 0;
                    v.u = v.x;
                    v.v = v.y;
                    v.normal[0] = 127;
                    v.normal[1] = 127;
                    // Lakes carry the shore fade in the normal's third byte.
                    v.normal[2] = uint8(int32(alpha[c] * 255.0f));
                    // Cells sharing a corner reuse its vertex; emplace keeps the first index when
                    // the key is already there.
                    auto [it, added] = seen.emplace(std::tuple(int32(v.x), int32(v.y), int32(v.normal[2])),
                                                    int32(lakeVertices.size()));
                    if (added) lakeVertices.push_back(v);
                    index[c] = it->second;
                }
                for (int32 c : {0, 1, 2, 0, 2, 3}) m_waterIndices.push_back(int16(index[c]));
                range.indexCount += 6;
            }
        range.vertexCount = int32(lakeVertices.size());
        m_waterVertices.insert(m_waterVertices.end(), lakeVertices.begin(), lakeVertices.end());
        m_lakeRanges.push_back(range);
    }
    CreateWaterBuffers();
}

void Terrain::CreateWaterBuffers() {
    // The signed indices are read back as unsigned with the same bits, so 40000, held as -25536,
    // is 40000 again.
    m_waterIndexBuffer.CreateIndices(int32(m_waterIndices.size()),
                                     reinterpret_cast<const uint16*>(m_waterIndices.data()));
    m_waterVertexBuffer.Create(int32(m_waterVertices.size()), int32(sizeof(TerrainVertex)), m_waterVertices.data());
}

void Terrain::Update(System::Time) { RebuildDirtyChunks(); }

// A vertex on a chunk corner lies in four blocks. With 16 chunks a side, (32, 64) marks chunks 33,
// 32, 17 and 16.
void Terrain::InvalidateVertex(int32 x, int32 y) {
    const int32 perSide = GetChunksPerSide();
    if (perSide == 0 || x < 0 || y < 0 || x > m_cells || y > m_cells) return;
    // The last vertex row and column belong to the chunks before them: there is no chunk beyond.
    const int32 cx = std::min(x / ChunkCells, perSide - 1), cy = std::min(y / ChunkCells, perSide - 1);
    // At x = m_cells the clamp has already chosen the last chunk, so stepping left again would
    // mark one that lacks the vertex.
    const bool left = x % ChunkCells == 0 && cx - 1 >= 0 && x < m_cells;
    const bool up = y % ChunkCells == 0 && cy - 1 >= 0 && y < m_cells;
    if (left) m_dirty.insert(cy * perSide + cx - 1);
    if (up) m_dirty.insert((cy - 1) * perSide + cx);
    if (left && up) m_dirty.insert((cy - 1) * perSide + cx - 1);
    m_dirty.insert(cy * perSide + cx);
}

void Terrain::RebuildDirtyChunks() {
    if (m_dirty.empty()) return;
    const int32 perSide = GetChunksPerSide();
    // A set, so a decal spanning several dirty chunks is rebuilt once, after the heights of them
    // all are in.
    std::set<int32> decals;
    for (int32 n : m_dirty) {
        const int32 c = n % perSide, r = n / perSide;
        FillChunk(c, r);
        for (int32 i = 0; i < int32(m_decals.size()); ++i) {
            const TerrainPatch& d = m_decals[size_t(i)];
            if (d.slotId < 0) continue;
            if (ChunkCells * c + ChunkVertices < d.x0 || d.x1 < ChunkCells * c || ChunkCells * r + ChunkVertices < d.y0 ||
                d.y1 < ChunkCells * r)
                continue;
            decals.insert(i);
        }
    }
    for (int32 slot : decals) BuildDecalMesh(slot, false, 0, 0);
    m_dirty.clear();
}

// Drops the video side only; the heights, blend map and water arrays stay for RestoreVideoBuffers.
void Terrain::ReleaseVideoBuffers() {
    m_chunkVertices.PlatformDestruct();
    m_chunkIndices.PlatformDestruct();
    m_waterVertexBuffer.PlatformDestruct();
    m_waterIndexBuffer.PlatformDestruct();
    m_blendTexture.reset();
    m_patchAtlas.reset();
}

// The buffer objects must be constructed again before the Create calls refill them. A terrain that
// was never built stops there, having nothing to upload.
void Terrain::RestoreVideoBuffers() {
    m_chunkVertices.PlatformConstruct();
    m_chunkIndices.PlatformConstruct();
    m_waterVertexBuffer.PlatformConstruct();
    m_waterIndexBuffer.PlatformConstruct();
    if (m_cells == 0) return;
    BuildChunkBuffers();
    CreateBlendTexture();
    CreateWaterBuffers();
}
