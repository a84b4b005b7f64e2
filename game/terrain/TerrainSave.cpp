// The terrain's saved forms: the game save block and the menu scene's overlay block.
//
// Reading goes into a fresh State first; only a block that read whole and fits its sizes
// replaces the terrain, so a corrupt save changes nothing.
#include <algorithm>

#include "game/terrain/Terrain.h"
#include "game/terrain/TerrainLimits.h"
#include "graphics/Material.h"
#include "io/Serializer.h"
#include "object/ExternalPtr.h"
#include "video/ImageBuffer.h"

using namespace TerrainLimits;
using MaterialPtr = Object::ExternalPtr<Graphics::MaterialInstance>;

// Carries the terrain between its members and a save block in both directions. The defaults are
// the sizes this build works with: MakeState leaves the chunk ones alone when writing, and
// Serialize compares them with what it has read.
struct Terrain::State {
    int32 cells = 0, mapSize = 0, chunkCells = ChunkCells, chunkVertices = ChunkVertices, verticesPerSide = 1,
          verticesPerChunk = ChunkVertexCount;
    std::vector<int16> heights;
    Graphics::MaterialInstance* groundMaterial = nullptr;
    std::vector<uint32> blendMap;
    std::vector<TerrainVertex> waterVertices;
    std::vector<int16> waterIndices;
    Graphics::MaterialInstance* riverMaterial = nullptr;
    Graphics::MaterialInstance* lakeMaterial = nullptr;
    std::vector<WaterRange> riverRanges, lakeRanges;
    std::vector<std::vector<Math::Vector2>> riverPaths;
    std::vector<TerrainPatch> decals, overlays;
    std::vector<int32> cellCounts;
    std::vector<Graphics::MaterialInstance*> materials;
};

namespace {

// Smallest saved sizes, so a count larger than the bytes left fails before anything is sized.
constexpr int32 PatchBytes = 4 * 5 + 1 + 4 + 1 + 4 * 5 + 1;
// Four int32 values, as SerializeRanges stores them.
constexpr int32 RangeBytes = 16;

void Fail(IO::Serializer& s, const char* what) {
    // The first failure is kept; later ones are often just its consequences.
    if (!s.HasFailed()) s.Fail(System::String("terrain block: ") + what);
}

// A count that must lie within 0..limit; false (and the stream failed) otherwise.
bool ReadCount(IO::Serializer& s, int32& count, const char* label, int32 minBytes, int32 limit) {
    if (!s.SerializeCount(count, label, minBytes)) return false;
    // Applies to writing as well, so a list above the limit fails the save instead of producing a
    // block that could not be read back.
    if (count < 0 || count > limit) {
        Fail(s, label);
        return false;
    }
    return true;
}

// The order of the calls is the format. Both the game block and the overlay block pass their own
// version here, so the two version numbers must agree on what the limits 0 and 1 mean for a patch.
void SerializePatch(IO::Serializer& s, TerrainPatch& p, int32 version) {
    MaterialPtr::Serialize(s, p.material, "material");
    s.Serialize(p.slotId, "slotId");
    s.Serialize(p.x0, "x0");
    s.Serialize(p.y0, "y0");
    s.Serialize(p.x1, "x1");
    s.Serialize(p.y1, "y1");
    s.Serialize(p.alpha, "alpha");
    s.Serialize(p.rotation, "rotation");
    s.Serialize(p.tiled, "tiled");
    s.Serialize(p.scale, "scale");
    s.Serialize(p.uMin, "uMin");
    s.Serialize(p.vMin, "vMin");
    s.Serialize(p.uMax, "uMax");
    s.Serialize(p.vMax, "vMax");
    s.Serialize(p.visible, "visible");
    // In older blocks a patch keeps the default of a fresh TerrainPatch.
    if (version > 1) s.Serialize(p.topLayer, "topLayer");
    if (version <= 0) return;
    int32 vertexCount = p.vertices.GetCount();
    if (!ReadCount(s, vertexCount, "vertexCount", 20, MaxPatchVertices)) return;
    // Sized here so that the loop below reads into place; when writing, the vertices are already
    // there. The height range is not stored, so the callers recompute it with UpdatePatchBounds.
    if (s.IsReading()) p.vertices.SetCount(vertexCount);
    for (PatchVertex& v : p.vertices) {
        s.Serialize(v.x);
        s.Serialize(v.y);
        s.Serialize(v.z);
        s.Serialize(v.alpha);
        s.Serialize(v.u);
        s.Serialize(v.v);
        s.Serialize(v.atlasU);
        s.Serialize(v.atlasV);
        for (uint8& b : v.normal) s.Serialize(b);
        s.Serialize(v.pad);
    }
    int32 indexCount = p.indices.GetCount();
    if (!ReadCount(s, indexCount, "indexCount", 2, IO::Serializer::MaxCount)) return;
    if (s.IsReading()) p.indices.SetCount(indexCount);
    for (int16& index : p.indices) {
        s.Serialize(index);
        // Draw copies the indices to the video buffer unchecked, so one past the vertices has to
        // be caught here.
        if (s.IsReading() && (index < 0 || index >= vertexCount)) Fail(s, "a patch index names no vertex");
    }
}

void SerializePatches(IO::Serializer& s, std::vector<TerrainPatch>& patches, const char* label, int32 version) {
    int32 count = int32(patches.size());
    if (!ReadCount(s, count, label, PatchBytes, IO::Serializer::MaxCount)) return;
    // Starts from fresh patches, so fields an older version lacks hold their defaults.
    if (s.IsReading()) patches.assign(size_t(count), TerrainPatch());
    for (TerrainPatch& p : patches) {
        // Once the stream has failed, the remaining patches would be read from nothing useful.
        if (s.HasFailed()) return;
        SerializePatch(s, p, version);
    }
}

void SerializeRanges(IO::Serializer& s, std::vector<WaterRange>& ranges, const char* label) {
    int32 count = int32(ranges.size());
    if (!ReadCount(s, count, label, RangeBytes, MaxRivers)) return;
    if (s.IsReading()) ranges.assign(size_t(count), WaterRange());
    for (WaterRange& r : ranges) {
        s.Serialize(r.firstIndex);
        s.Serialize(r.firstVertex);
        s.Serialize(r.vertexCount);
        s.Serialize(r.indexCount);
    }
}

// The position in the list is the ground kind, so kinds without a material are stored as null and
// not skipped.
void SerializeMaterials(IO::Serializer& s, std::vector<Graphics::MaterialInstance*>& materials, const char* label) {
    int32 count = int32(materials.size());
    if (!ReadCount(s, count, label, 1, MaxGroundKinds)) return;
    if (s.IsReading()) materials.assign(size_t(count), nullptr);
    for (Graphics::MaterialInstance*& m : materials) MaterialPtr::Serialize(s, m);
}

// Older blocks kept no material list by ground kind: each overlay's own material takes a slot,
// in list order, so nothing drawn before the save goes missing after it.
void MaterialsFromOverlays(std::vector<Graphics::MaterialInstance*>& materials, const std::vector<TerrainPatch>& overlays) {
    // Repeats are kept: overlays with the materials A, B, A give kinds 0, 1 and 2 in that order.
    materials.clear();
    for (const TerrainPatch& p : overlays)
        if (int32(materials.size()) < MaxGroundKinds) materials.push_back(p.material);
}

// Checks that each range lies within the buffers and that its indices, which count from the
// range's first vertex, stay below its vertex count.
bool RangesFit(const std::vector<WaterRange>& ranges, const std::vector<TerrainVertex>& vertices,
               const std::vector<int16>& indices) {
    for (const WaterRange& r : ranges) {
        if (r.firstIndex < 0 || r.firstVertex < 0 || r.vertexCount < 0 || r.indexCount < 0) return false;
        // Added in 64 bits: a damaged block could hold 2000000000 twice, and that sum overflows an
        // int32.
        if (int64(r.firstIndex) + r.indexCount > int64(indices.size())) return false;
        if (int64(r.firstVertex) + r.vertexCount > int64(vertices.size())) return false;
        for (int32 i = 0; i < r.indexCount; ++i) {
            const int16 index = indices[size_t(r.firstIndex + i)];
            if (index < 0 || index >= r.vertexCount) return false;
        }
    }
    return true;
}

}  // namespace

// Copies the members for writing and leaves the terrain as it is.
void Terrain::MakeState(State& st) const {
    st.cells = m_cells;
    st.mapSize = m_mapSize;
    st.verticesPerSide = m_cells + 1;
    st.heights = m_heights;
    st.groundMaterial = m_groundMaterial;
    st.blendMap = m_blendMap;
    st.waterVertices = m_waterVertices;
    st.waterIndices = m_waterIndices;
    st.riverMaterial = m_riverMaterial;
    st.lakeMaterial = m_lakeMaterial;
    st.riverRanges = m_riverRanges;
    st.lakeRanges = m_lakeRanges;
    st.riverPaths = m_riverPaths;
    st.decals = m_decals;
    st.overlays = m_overlays;
    st.cellCounts = m_groundCellCounts;
    st.materials = m_groundMaterials;
}

// Puts a checked state in place by swapping, which leaves the old lists in st. Decals are not
// taken over here; Serialize sees to them.
void Terrain::TakeState(State& st) {
    // The chunk vertices follow from the heights alone: a load over the same ground (the town
    // read back, a failed load put back) keeps the ones built, unless a change still waits.
    const int32 perSide = st.cells / ChunkCells;
    // Must be worked out before the swaps below, while m_heights still holds the old ground. The
    // buffer and range sizes are compared too, since equal heights do not prove that the buffers
    // were built.
    const bool sameGround = m_cells == st.cells && m_dirty.empty() && m_heights == st.heights &&
                            m_chunkMinZ.size() == size_t(perSide * perSide) &&
                            m_chunkVertices.GetSize() == perSide * perSide * ChunkVertexCount * int32(sizeof(TerrainVertex));
    m_cells = st.cells;
    m_mapSize = st.mapSize;
    m_heights.swap(st.heights);
    GroundChanges::Note();
    m_groundMaterial = st.groundMaterial;
    m_blendMap.swap(st.blendMap);
    m_waterVertices.swap(st.waterVertices);
    m_waterIndices.swap(st.waterIndices);
    m_riverMaterial = st.riverMaterial;
    m_lakeMaterial = st.lakeMaterial;
    m_riverRanges.swap(st.riverRanges);
    m_lakeRanges.swap(st.lakeRanges);
    m_riverPaths.swap(st.riverPaths);
    m_overlays.swap(st.overlays);
    m_groundCellCounts.swap(st.cellCounts);
    m_groundMaterials.swap(st.materials);
    // Material and count lists index by ground kind: keep them the same length.
    const size_t kinds = std::max(m_groundMaterials.size(), m_groundCellCounts.size());
    // A block before version 4 brings no counts, so they become zeros here.
    m_groundMaterials.resize(kinds, nullptr);
    m_groundCellCounts.resize(kinds, 0);
    // The height ranges are not in the block, and without them AddDrawItems would cull overlays by
    // wrong boxes.
    for (TerrainPatch& p : m_overlays) UpdatePatchBounds(p);
    m_dirty.clear();
    // Comes after the heights and sizes are in place. The blend map and water may differ over the
    // same ground, so their buffers are made again in either case.
    if (!sameGround) BuildChunkBuffers();
    CreateBlendTexture();
    CreateWaterBuffers();
}

// Reads or writes the game save block with one sequence of calls, so the two directions cannot
// drift apart. Returns false on failure, and when reading the members are not touched until the
// whole block has passed.
bool Terrain::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    const int32 version = s.GetVersion();
    State st;
    if (s.IsWriting()) MakeState(st);
    s.Serialize(st.cells, "cells");
    s.Serialize(st.mapSize, "mapSize");
    s.Serialize(st.chunkCells, "chunkCells");
    s.Serialize(st.chunkVertices, "chunkVertices");
    s.Serialize(st.verticesPerSide, "verticesPerSide");
    s.Serialize(st.verticesPerChunk, "verticesPerChunk");
    // A 64-cell map, if within the limits, needs 128 cells and 129 vertices a side. As the map
    // size is a multiple of half a chunk, the terrain comes out as whole chunks. It is tested
    // before the sizes are used to allocate.
    if (s.IsReading() && !s.HasFailed() &&
        (st.mapSize < MinMapSize || st.mapSize > MaxMapSize || st.mapSize % (ChunkCells / 2) != 0 ||
         st.cells != 2 * st.mapSize || st.chunkCells != ChunkCells || st.chunkVertices != ChunkVertices ||
         st.verticesPerSide != st.cells + 1 || st.verticesPerChunk != ChunkVertexCount))
        Fail(s, "its sizes do not fit together");
    if (s.HasFailed()) return false;

    const int32 heightCount = st.verticesPerSide * st.verticesPerSide;
    int32 count = int32(st.heights.size());
    if (!s.SerializeCount(count, "heights", 2)) return false;
    if (s.IsReading()) {
        // With 129 vertices a side the block must hold 129 * 129 = 16641 heights; fewer would let
        // lookups run past the end.
        if (count != heightCount) {
            Fail(s, "its height count does not match its size");
            return false;
        }
        st.heights.resize(size_t(count));
    }
    s.SerializeBytes(st.heights.data(), count * 2, "heightValues");
    MaterialPtr::Serialize(s, st.groundMaterial, "groundMaterial");
    // The blend map's length is not stored but follows from the cell count, one 4-byte value a
    // cell.
    if (s.IsReading()) st.blendMap.assign(size_t(st.cells) * size_t(st.cells), 0);
    s.SerializeBytes(st.blendMap.data(), int32(st.blendMap.size() * 4), "blendMap");

    // From version 3 on, water is stored field by field behind element counts; before that it was
    // two raw byte blocks with their lengths in bytes.
    if (version >= 3) {
        count = int32(st.waterVertices.size());
        if (!ReadCount(s, count, "waterVertices", 16, IO::Serializer::MaxCount)) return false;
        if (s.IsReading()) st.waterVertices.resize(size_t(count));
        for (TerrainVertex& v : st.waterVertices) {
            s.Serialize(v.x);
            s.Serialize(v.y);
            s.Serialize(v.z);
            s.Serialize(v.w);
            s.Serialize(v.u);
            s.Serialize(v.v);
            for (uint8& b : v.normal) s.Serialize(b);
            s.Serialize(v.pad);
        }
        count = int32(st.waterIndices.size());
        if (!ReadCount(s, count, "waterIndices", 2, IO::Serializer::MaxCount)) return false;
        if (s.IsReading()) st.waterIndices.resize(size_t(count));
        for (int16& index : st.waterIndices) s.Serialize(index);
    } else {
        bool present = false;
        int32 bytes = 0;
        s.Serialize(present);
        s.Serialize(bytes);
        // 48 bytes make 3 vertices. A length that is not a multiple of 16 would put more bytes
        // into the vector than it was sized for.
        if (bytes < 0 || bytes % 16 != 0) Fail(s, "its water vertex bytes are not whole vertices");
        if (s.HasFailed()) return false;
        st.waterVertices.resize(size_t(bytes / 16));
        s.SerializeBytes(st.waterVertices.data(), bytes);
        s.Serialize(present);
        s.Serialize(bytes);
        if (bytes < 0 || bytes % 2 != 0) Fail(s, "its water index bytes are not whole indices");
        if (s.HasFailed()) return false;
        st.waterIndices.resize(size_t(bytes / 2));
        s.SerializeBytes(st.waterIndices.data(), bytes);
    }
    MaterialPtr::Serialize(s, st.riverMaterial, "riverMaterial");
    MaterialPtr::Serialize(s, st.lakeMaterial, "lakeMaterial");
    SerializeRanges(s, st.riverRanges, "riverRanges");
    SerializeRanges(s, st.lakeRanges, "lakeRanges");
    // Waits until both buffers and both range lists are read, as the check compares them with each
    // other.
    if (s.IsReading() && !s.HasFailed() &&
        (!RangesFit(st.riverRanges, st.waterVertices, st.waterIndices) ||
         !RangesFit(st.lakeRanges, st.waterVertices, st.waterIndices)))
        Fail(s, "a water range lies outside its buffers");

    count = int32(st.riverPaths.size());
    // The smallest path is its own 4-byte point count; a point takes 8 bytes.
    if (!ReadCount(s, count, "riverPaths", 4, MaxRivers)) return false;
    if (s.IsReading()) st.riverPaths.assign(size_t(count), {});
    for (std::vector<Math::Vector2>& path : st.riverPaths) {
        int32 points = int32(path.size());
        if (!ReadCount(s, points, "riverPoints", 8, IO::Serializer::MaxCount)) return false;
        if (s.IsReading()) path.resize(size_t(points));
        for (Math::Vector2& p : path) p.Serialize(s);
    }
    SerializePatches(s, st.overlays, "groundOverlays", version);
    if (version >= 4) {
        count = int32(st.cellCounts.size());
        if (!ReadCount(s, count, "groundCellCounts", 4, MaxGroundKinds)) return false;
        if (s.IsReading()) st.cellCounts.assign(size_t(count), 0);
        for (int32& c : st.cellCounts) s.Serialize(c);
    }
    // The extents in these older blocks are not used: each overlay is given the whole terrain, so
    // its box is large enough not to hide it wrongly.
    if (s.IsReading() && version < 5)
        for (TerrainPatch& p : st.overlays) p.x0 = 0, p.y0 = 0, p.x1 = st.cells, p.y1 = st.cells;
    if (version >= 6) SerializeMaterials(s, st.materials, "groundMaterials");
    else if (s.IsReading()) MaterialsFromOverlays(st.materials, st.overlays);

    // The last gate before the members change; from here on the load goes through.
    if (s.HasFailed()) return false;
    if (s.IsReading()) {
        // The live decals wait in st while TakeState runs and are swapped back afterwards, with
        // their ids and meshes unchanged.
        st.decals.clear();
        st.decals.swap(m_decals);   // decals are not part of this block: the live ones stay
        TakeState(st);
        m_decals.swap(st.decals);
    }
    return true;
}

// Saves decals, overlays and ground materials without the ground itself. When reading, the terrain
// must already have its size, because older overlays take their extent from m_cells. Works on
// local copies, so a failed read changes nothing.
bool Terrain::SerializeOverlays(IO::Stream& stream) {
    IO::Serializer s(stream, OverlaySaveVersion);
    const int32 version = s.GetVersion();
    std::vector<TerrainPatch> decals = s.IsWriting() ? m_decals : std::vector<TerrainPatch>();
    std::vector<TerrainPatch> overlays = s.IsWriting() ? m_overlays : std::vector<TerrainPatch>();
    std::vector<Graphics::MaterialInstance*> materials = s.IsWriting() ? m_groundMaterials
                                                                         : std::vector<Graphics::MaterialInstance*>();
    SerializePatches(s, decals, "decals", version);
    SerializePatches(s, overlays, "groundOverlays", version);
    if (s.IsReading() && version < 3)
        for (TerrainPatch& p : overlays) p.x0 = 0, p.y0 = 0, p.x1 = m_cells, p.y1 = m_cells;
    if (version >= 4) SerializeMaterials(s, materials, "groundMaterials");
    else if (s.IsReading()) MaterialsFromOverlays(materials, overlays);
    if (s.HasFailed()) return false;
    if (s.IsReading()) {
        // RemoveDecal compares the id with the index, so taken slots are renumbered; negative ids
        // mark free slots and stay as they are.
        for (int32 i = 0; i < int32(decals.size()); ++i)
            if (decals[size_t(i)].slotId >= 0) decals[size_t(i)].slotId = i;   // a slot's id is its index
        for (TerrainPatch& p : decals) UpdatePatchBounds(p);
        for (TerrainPatch& p : overlays) UpdatePatchBounds(p);
        m_decals.swap(decals);
        m_overlays.swap(overlays);
        m_groundMaterials.swap(materials);
        // This block holds no cell counts. The old ones stay, padded with zeros, and the material
        // list is then brought to the same length.
        m_groundCellCounts.resize(std::max(m_groundCellCounts.size(), m_groundMaterials.size()), 0);
        m_groundMaterials.resize(m_groundCellCounts.size(), nullptr);
    }
    return true;
}
