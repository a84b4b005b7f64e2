// Decals, ground overlays and the terrain's draw items.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "game/entity/EntityServices.h"
#include "game/terrain/Terrain.h"
#include "game/terrain/TerrainLimits.h"
#include "game/world/Map.h"
#include "graphics/Camera.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "math/Transform2.h"
#include "object/ExternalFactory.h"
#include "video/Context.h"
#include "video/Device.h"
#include "video/ImageBuffer.h"

using namespace TerrainLimits;

namespace {

// The neighbour masks of the 47 atlas tiles, in tile order. A corner bit is only ever set
// together with both of its edge bits.
constexpr uint8 TileMasks[AtlasTileCount] = {
    0x00, 0x01, 0x02, 0x04, 0x08, 0x03, 0x05, 0x06, 0x09, 0x0A, 0x0C, 0x07, 0x0B, 0x0D, 0x0E, 0x15,
    0x26, 0x49, 0x8A, 0x0F, 0x17, 0x1D, 0x27, 0x2E, 0x4B, 0x4D, 0x8B, 0x8E, 0x1F, 0x2F, 0x37, 0x4F,
    0x5D, 0x8F, 0xAE, 0xCB, 0x3F, 0x5F, 0x6F, 0x9F, 0xAF, 0xCF, 0x7F, 0xBF, 0xDF, 0xEF, 0xFF};

// Turns a neighbour mask into an atlas tile, and a tile into its texture rectangle. Rectangles are
// in 4096ths of the atlas, 512 to a tile, and cover a tile's middle half; the quarter left on
// either side is the margin that BuildPatchAtlasPixels fills.
struct TileTable {
    int8 tileOfMask[256];
    uint16 uv[AtlasTileCount][4];
    TileTable() {
        // The byte 0xFF reads back as -1 in an int8, so a mask without a tile cannot be mistaken
        // for tile 0.
        std::memset(tileOfMask, -1, sizeof(tileOfMask));
        for (int32 k = 0; k < AtlasTileCount; ++k) {
            tileOfMask[TileMasks[k]] = int8(k);
            // Tile 10 sits in column 2, row 1: its rectangle starts at 128 + 1024 = 1152, 128 +
            // 512 = 640 and ends at 1408, 896.
            const uint16 u = uint16(128 + 512 * (k % 8)), v = uint16(128 + 512 * (k / 8));
            uv[k][0] = u, uv[k][1] = v, uv[k][2] = uint16(u + 256), uv[k][3] = uint16(v + 256);
        }
        // The full tile shrinks to one point, 128 + 512 * 6 and 128 + 512 * 5, inside the tile
        // whose mask is 0xFF. All four corners then sample the same opaque spot, which lets
        // BuildDecalMesh merge the vertices of neighbouring full cells.
        uv[FullTile][0] = uv[FullTile][2] = 3200;
        uv[FullTile][1] = uv[FullTile][3] = 2688;
    }
};
const TileTable& Tiles() {
    static const TileTable table;
    return table;
}

// Edge bits -x, +x, -y, +y; corner bits only where both of their edges are present.
int32 NeighbourTile(bool left, bool right, bool down, bool up, bool downLeft, bool downRight, bool upLeft,
                    bool upRight) {
    // With left, down and the corner between them present, the mask is 0x01 + 0x04 + 0x10 = 0x15,
    // tile 15. A corner without both its edges is dropped below, so the mask stays among the 47
    // that have a tile.
    uint32 mask = (left ? 0x01u : 0) | (right ? 0x02u : 0) | (down ? 0x04u : 0) | (up ? 0x08u : 0);
    if (left && down && downLeft) mask |= 0x10;
    if (right && down && downRight) mask |= 0x20;
    if (left && up && upLeft) mask |= 0x40;
    if (right && up && upRight) mask |= 0x80;
    return Tiles().tileOfMask[mask];
}

// Converting a float outside the int16 range is undefined, so NaN becomes 0 and the rest is
// clamped first: 40000 gives 32767.
int16 ToInt16(float v) {
    if (!(v == v)) return 0;
    return int16(std::clamp(v, -32768.0f, 32767.0f));
}

// Splits a cell into two triangles, its corners numbered (0,0), (1,0), (1,1), (0,1). Odd cells are
// cut from corner 0 to 2 and even ones from 1 to 3, the same cut as in GetCellTriangles and
// IntersectCell; a different one would make patches cross the ground on uneven cells.
void AppendCellIndices(Collection::Array<int16>& indices, int32 base, const int32 corner[4], bool odd) {
    static constexpr int32 Odd[6] = {0, 2, 1, 0, 3, 2}, Even[6] = {0, 3, 1, 1, 3, 2};
    for (int32 k : odd ? Odd : Even) indices.Append(int16(base + corner[k]));
}

// The map cell slots the overlays are drawn from: the road grade byte names the ground kind (255
// none) and the byte after it the level (255 finished, lower fainter).
uint8 OverlayKind(const MapCell& cell) { return cell.roadLevel; }
uint8 OverlayLevel(const MapCell& cell) { return cell.groundKind; }

}  // namespace

// Paints the atlas as white pixels whose alpha alone varies, so a patch takes its colour from
// elsewhere and its outline from here. The tile grid and margins must stay in step with the
// rectangles in TileTable.
std::vector<uint32> Terrain::BuildPatchAtlasPixels() {
    std::vector<uint32> pixels(size_t(AtlasPixels) * size_t(AtlasPixels), 0xFFFFFFFFu);
    // With a 32-pixel cell the margin would be 8 and the used part 16, so pixel 8 gives s = 0.5 /
    // 16, while pixels 0 to 7 clamp to 0.
    const int32 cell = AtlasPixels / 8, margin = cell / 4, used = cell / 2;
    // How far into the tile a patch fades out toward a side (or inner corner) it does not share.
    constexpr float Fade = 0.35f;
    for (int32 k = 0; k < AtlasTileCount; ++k) {
        const uint32 mask = TileMasks[k];
        const int32 x0 = (k % 8) * cell, y0 = (k / 8) * cell;
        for (int32 py = 0; py < cell; ++py)
            for (int32 px = 0; px < cell; ++px) {
                // The margins repeat the used middle's edge, so filtering never reads a neighbour.
                const float s = std::clamp((float(px - margin) + 0.5f) / float(used), 0.0f, 1.0f);
                const float t = std::clamp((float(py - margin) + 0.5f) / float(used), 0.0f, 1.0f);
                // d is the distance to the nearest side without a neighbour, in tile widths. It
                // starts at 1, which is beyond the fade, so a tile with all its neighbours stays
                // opaque throughout.
                float d = 1.0f;
                if (!(mask & 0x01)) d = std::min(d, s);
                if (!(mask & 0x02)) d = std::min(d, 1.0f - s);
                if (!(mask & 0x04)) d = std::min(d, t);
                if (!(mask & 0x08)) d = std::min(d, 1.0f - t);
                const auto corner = [&](uint32 edges, uint32 bit, float cs, float ct) {
                    // Both sides are shared but the diagonal cell is absent: the fade runs round
                    // the corner point, giving a rounded inner corner.
                    if ((mask & edges) == edges && !(mask & bit)) d = std::min(d, std::hypot(s - cs, t - ct));
                };
                corner(0x05, 0x10, 0, 0);
                corner(0x06, 0x20, 1, 0);
                corner(0x09, 0x40, 0, 1);
                corner(0x0A, 0x80, 1, 1);
                // At d = 0.175, half the fade width, alpha is about 128; from d = 0.35 inward it
                // is 255.
                const uint32 alpha = uint32(std::clamp(d / Fade, 0.0f, 1.0f) * 255.0f + 0.5f);
                pixels[size_t(y0 + py) * size_t(AtlasPixels) + size_t(x0 + px)] = alpha << 24 | 0xFFFFFFu;
            }
    }
    return pixels;
}

// Makes a vertex on the ground at a grid point, without atlas coordinates, which AppendCellQuad
// adds. Needs m_cells above zero, as u and v divide by it; AddDecal and RebuildGroundOverlays both
// return early on an empty terrain.
PatchVertex Terrain::MakePatchVertex(int32 column, int32 row, uint8 alpha) const {
    PatchVertex v;
    // Grid points count from a corner of the terrain, positions from its centre: with 128 cells,
    // column 0 lies at -64.
    v.x = int16(column - m_cells / 2);
    v.y = int16(row - m_cells / 2);
    v.z = GetRawHeight(column, row);
    v.alpha = alpha;
    v.u = int16(int32(float(column) / float(m_cells) * ChunkUVScale));
    v.v = int16(int32(float(row) / float(m_cells) * ChunkUVScale));
    const Math::Vector3 n = VertexNormal(column, row);
    // Packs -1..1 into a byte: -1 becomes 0, 0 becomes 127 and 1 becomes 255.
    v.normal[0] = uint8(int32((n.x + 1.0f) * 127.5f));
    v.normal[1] = uint8(int32((n.y + 1.0f) * 127.5f));
    v.normal[2] = uint8(int32((n.z + 1.0f) * 127.5f));
    return v;
}

// Refreshes the height range IsOutsideView culls with, so it must run after a patch's vertices
// change. An empty patch gets 0 to 0.
void Terrain::UpdatePatchBounds(TerrainPatch& patch) {
    patch.minZ = patch.maxZ = 0.0f;
    bool first = true;
    for (const PatchVertex& v : patch.vertices) {
        const float z = float(v.z) / HeightScale;
        // The first vertex sets both ends; starting from zero would stretch the range of a patch
        // that lies wholly above or below zero.
        patch.minZ = first ? z : std::min(patch.minZ, z);
        patch.maxZ = first ? z : std::max(patch.maxZ, z);
        first = false;
    }
}

// Returns the decal's slot id, which is its index in m_decals, or -1 without a material or a
// terrain. A freed slot is reused before the list grows.
int32 Terrain::AddDecal(const TerrainDecal& d) {
    if (!d.material || m_cells == 0) return -1;
    int32 slot = -1;
    for (int32 i = 0; i < int32(m_decals.size()); ++i)
        if (m_decals[size_t(i)].slotId < 0) {
            slot = i;
            break;
        }
    if (slot < 0) {
        slot = int32(m_decals.size());
        m_decals.emplace_back();
    }
    // Decals come in map cells, patches hold terrain cells, and the map sits in the middle: with
    // 128 cells round a 64-cell map the offset is 32, so map column 10 becomes 42.
    const int32 o = (m_cells - m_mapSize) / 2;
    // Taken after emplace_back, which may move the whole list and leave an earlier reference
    // dangling.
    TerrainPatch& p = m_decals[size_t(slot)];
    p.material = d.material;
    p.slotId = slot;
    p.x0 = d.firstColumn + o;
    p.y0 = d.firstRow + o;
    p.x1 = d.lastColumn + o;
    p.y1 = d.lastRow + o;
    p.alpha = d.alpha;
    p.rotation = d.rotation;
    p.tiled = d.tiled;
    p.scale = d.frameScale;
    p.uMin = d.uMin;
    p.vMin = d.vMin;
    p.uMax = d.uMax;
    p.vMax = d.vMax;
    p.visible = true;
    p.topLayer = d.lateLayer;
    // Comes last because the mesh is built from the fields stored above. An inverted rectangle
    // leaves the slot taken with an empty mesh.
    BuildDecalMesh(slot, d.ring, d.ringInner, d.ringOuter);
    return slot;
}

// Frees the slot but keeps its place in the list, so the ids of later decals still match their
// indices. The null material makes AddDrawItems pass over it.
void Terrain::RemoveDecal(int32 slotId) {
    if (slotId < 0 || slotId >= int32(m_decals.size())) return;
    TerrainPatch& p = m_decals[size_t(slotId)];
    // A freed slot holds -1, so removing the same decal twice does nothing the second time.
    if (p.slotId != slotId) return;
    p.slotId = -1;
    p.material = nullptr;
    p.vertices.SetCount(0);
    p.indices.SetCount(0);
}

// Appends the four corners of one cell in the order AppendCellIndices expects, but no indices. A
// caller that needs the index base must read the vertex count beforehand.
void Terrain::AppendCellQuad(TerrainPatch& patch, int32 column, int32 row, int32 tile, uint8 alpha) const {
    const uint16* uv = Tiles().uv[tile];
    const int32 dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
    const int32 au[4] = {uv[0], uv[2], uv[2], uv[0]}, av[4] = {uv[1], uv[1], uv[3], uv[3]};
    for (int32 c = 0; c < 4; ++c) {
        PatchVertex v = MakePatchVertex(column + dx[c], row + dy[c], alpha);
        v.atlasU = int16(au[c]);
        v.atlasV = int16(av[c]);
        patch.vertices.Append(v);
    }
}

// Rebuilds a decal's mesh from its stored rectangle, cell by cell, sharing equal vertices through
// a map. The ring radii are not kept in the patch, so they have to be passed in again.
void Terrain::BuildDecalMesh(int32 slot, bool ring, int32 innerRadius, int32 outerRadius) {
    if (slot < 0 || slot >= int32(m_decals.size())) return;
    TerrainPatch& p = m_decals[size_t(slot)];
    p.vertices.SetCount(0);
    p.indices.SetCount(0);
    std::map<PatchVertex, int32> seen;
    const int32 width = p.x1 - p.x0 + 1, height = p.y1 - p.y0 + 1;
    if (width <= 0 || height <= 0) return;
    const int32 cx = (p.x0 + p.x1) >> 1, cy = (p.y0 + p.y1) >> 1;
    const Math::Transform2 rotation = Math::Transform2::FromYawOffset(float(p.rotation));
    // A scale of 0 counts as 1, since the texture coordinates are divided by it.
    const float scale = p.scale != 0.0f ? p.scale : 1.0f;
    const auto texture = [&](float s, float t) {
        // s * width gives back the cell offset, so a tiled texture follows the terrain grid, and
        // equally rotated decals side by side continue one pattern.
        if (p.tiled) return rotation.Rotate(Math::Vector2(float(p.x0) + s * float(width), float(p.y0) + t * float(height)));
        // A single picture is flipped in t and turned about its middle, hence the shift by 0.5
        // before and after the rotation.
        Math::Vector2 q = rotation.Rotate(Math::Vector2(s, 1.0f - t) - Math::Vector2(0.5f, 0.5f)) + Math::Vector2(0.5f, 0.5f);
        q = Math::Vector2(p.uMin / scale + q.x * (p.uMax - p.uMin) / scale, p.vMin / scale + q.y * (p.vMax - p.vMin) / scale);
        // Stored as 4096ths: where the turn leaves the corner s = 1, t = 0 in place, a full 0..1
        // frame at scale 1 gives 4096, 4096.
        return q * 4096.0f;
    };
    for (int32 y = p.y0; y <= p.y1; ++y)
        for (int32 x = p.x0; x <= p.x1; ++x) {
            if (ring) {
                // Squared distances avoid a root, and both radii are inclusive: with 2 and 3, a
                // cell 2 across and 2 down (8) stays, one 3 across and 1 down (10) goes.
                const int32 d2 = (y - cy) * (y - cy) + (x - cx) * (x - cx);
                if (d2 < innerRadius * innerRadius || d2 > outerRadius * outerRadius) continue;
            }
            // A cell may add up to four vertices, so it stops while there is still room for them;
            // SerializePatch refuses a patch above the same limit.
            if (int32(seen.size()) + 4 > MaxPatchVertices) break;
            int32 tile = FullTile;
            if (p.tiled) {
                // Cells on the rectangle's rim lack a neighbour and fade outward. The corners may
                // all be passed as present, because in a rectangle a cell with both edge
                // neighbours also has the diagonal one.
                const bool l = x - 1 >= p.x0, r = x + 1 <= p.x1, dn = y - 1 >= p.y0, up = y + 1 <= p.y1;
                tile = NeighbourTile(l, r, dn, up, true, true, true, true);
            }
            // The quad goes to a scratch patch first, so its corners get their final texture
            // coordinates before they are compared with those already in the mesh.
            TerrainPatch quad;
            AppendCellQuad(quad, x, y, tile, p.alpha);
            const int32 dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
            int32 corner[4];
            for (int32 c = 0; c < 4; ++c) {
                PatchVertex v = quad.vertices[c];
                const Math::Vector2 uv = texture(float(dx[c] + x - p.x0) / float(width),
                                                 float(dy[c] + y - p.y0) / float(height));
                v.u = ToInt16(uv.x);
                v.v = ToInt16(uv.y);
                // The count is the index v will get if it is new; otherwise emplace leaves the map
                // alone and returns the index of the equal vertex.
                auto [it, added] = seen.emplace(v, p.vertices.GetCount());
                if (added) p.vertices.Append(v);
                corner[c] = it->second;
            }
            // The corners already hold indices into the whole patch, so the base is 0.
            AppendCellIndices(p.indices, 0, corner, ((x + y) & 1) != 0);
        }
    UpdatePatchBounds(p);
}

// Registers the material for a ground kind; kinds skipped on the way get null. Overlays already
// built keep their old material pointer until RebuildGroundOverlays runs again.
void Terrain::SetGroundMaterial(int32 kind, Graphics::MaterialInstance* material) {
    if (kind < 0 || kind >= MaxGroundKinds) return;
    if (int32(m_groundMaterials.size()) < kind + 1) {
        m_groundMaterials.resize(size_t(kind) + 1, nullptr);
        m_groundCellCounts.resize(size_t(kind) + 1, 0);
    }
    m_groundMaterials[size_t(kind)] = material;
}

// Builds the road overlays anew from the map, in square chunks with one patch per material, so
// that chunks out of view can be skipped. Also recounts the finished cells of each kind.
void Terrain::RebuildGroundOverlays(Map& map) {
    // Cleared before the size check, so a map that does not fit leaves no stale overlays behind.
    m_overlays.clear();
    m_groundCellCounts.assign(m_groundMaterials.size(), 0);
    const int32 size = map.GetSize();
    if (m_cells == 0 || size <= 0 || size > m_mapSize) return;
    const int32 o = (m_cells - m_mapSize) / 2;
    const int32 kinds = int32(m_groundMaterials.size());
    const auto kindAt = [&](int32 c, int32 r) -> int32 {
        // Beyond the map there is no ground kind, so a road fades out at the map's edge.
        if (!map.IsInsideCell(c, r)) return NoGroundKind;
        return OverlayKind(map.GetCell(map.CellIndex(c, r)));
    };
    // One patch a kind for the finished ground, and the last one for every road still to be built.
    // Found, never loaded: a load now would be reported against the game's load. The roads'
    // paint comes in with the roads' own file.
    Graphics::MaterialInstance* const plannedMaterial = Object::Cast<Graphics::MaterialInstance>(
        Object::ExternalFactory::_singleton->Find(System::String(PlannedGroundMaterial)));
    std::vector<TerrainPatch> working(static_cast<size_t>(kinds) + 1);
    for (int32 chunkRow = 0; chunkRow < size; chunkRow += OverlayChunkCells)
        for (int32 chunkColumn = 0; chunkColumn < size; chunkColumn += OverlayChunkCells) {
            for (int32 k = 0; k <= kinds; ++k) {
                TerrainPatch& p = working[size_t(k)];
                // The patches are reused from chunk to chunk, so the last chunk's mesh has to be
                // dropped here.
                p = TerrainPatch();
                p.material = k < kinds ? m_groundMaterials[size_t(k)] : plannedMaterial;
                p.x0 = o + chunkColumn;
                p.y0 = o + chunkRow;
                p.x1 = o + chunkColumn + OverlayChunkCells;
                p.y1 = o + chunkRow + OverlayChunkCells;
            }
            for (int32 r = chunkRow; r < std::min(size, chunkRow + OverlayChunkCells); ++r)
                for (int32 c = chunkColumn; c < std::min(size, chunkColumn + OverlayChunkCells); ++c) {
                    const MapCell& cell = map.GetCell(map.CellIndex(c, r));
                    const int32 k = OverlayKind(cell);
                    // A kind nobody registered a material for has nothing to draw it with.
                    if (k == NoGroundKind || k >= kinds) continue;
                    const uint8 level = OverlayLevel(cell);
                    if (level == FinishedGroundLevel) ++m_groundCellCounts[size_t(k)];
                    // A neighbour of whatever kind counts as present, so two kinds that meet do
                    // not fade out along their border.
                    const auto present = [&](int32 dx, int32 dy) { return kindAt(c + dx, r + dy) != NoGroundKind; };
                    const int32 tile = NeighbourTile(present(-1, 0), present(1, 0), present(0, -1), present(0, 1),
                                                     present(-1, -1), present(1, -1), present(-1, 1), present(1, 1));
                    // A road still to be built shows at full strength in its own paint (its
                    // level only says it waits); without that paint, faint in the road's own.
                    const bool planned = level != FinishedGroundLevel && plannedMaterial;
                    TerrainPatch& p = working[size_t(planned ? kinds : k)];
                    // Read before AppendCellQuad adds the four vertices these indices refer to.
                    const int32 base = p.vertices.GetCount();
                    const int32 corner[4] = {0, 1, 2, 3};
                    AppendCellIndices(p.indices, base, corner, (((c + o) + (r + o)) & 1) != 0);
                    // The level serves directly as the vertex alpha, which is why a lower one
                    // looks fainter.
                    AppendCellQuad(p, c + o, r + o, tile, planned ? FinishedGroundLevel : level);
                    const int32 dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
                    // Replaces the texture coordinates from MakePatchVertex with map cell numbers,
                    // so the texture advances by one unit a cell and runs on across chunk borders.
                    for (int32 q = 0; q < 4; ++q) {
                        p.vertices[base + q].u = int16(c + dx[q]);
                        p.vertices[base + q].v = int16(r + dy[q]);
                    }
                }
            for (TerrainPatch& p : working)
                if (p.vertices.GetCount() > 0) {
                    UpdatePatchBounds(p);
                    m_overlays.push_back(p);
                }
        }
}

// Tests the patch's box, moved by the terrain's translation. x1 and y1 name the last cell, so its
// far edge lies at + 1.
bool Terrain::IsOutsideView(const Graphics::Renderer& renderer, const TerrainPatch& p) const {
    const float g = float(m_cells / 2);
    const Math::Vector3 offset = GetTransform().GetTranslation();
    const Volume::Box box(Math::Vector3(float(p.x0) - g, float(p.y0) - g, p.minZ) + offset,
                          Math::Vector3(float(p.x1 + 1) - g, float(p.y1 + 1) - g, p.maxZ) + offset);
    return renderer.IsOutside(box);
}

// Queues the visible parts under an item id that Draw takes apart again: the top three of 16 bits
// give the kind, the low 13 the index. Chunks use kind 0 and pack row and column into the rest, so
// that pair must stay below 0x2000.
void Terrain::AddDrawItems(Graphics::Scene&, Graphics::Renderer& renderer) {
    if (m_cells == 0) return;
    const int32 perSide = GetChunksPerSide();
    const float g = float(m_cells / 2);
    const Math::Vector3 offset = GetTransform().GetTranslation();
    for (int32 r = 0; r < perSide; ++r)
        for (int32 c = 0; c < perSide; ++c) {
            const int32 chunk = c + perSide * r;
            const Math::Vector3 low(float(ChunkCells * c) - g, float(ChunkCells * r) - g, m_chunkMinZ[size_t(chunk)]);
            const Math::Vector3 high = low + Math::Vector3(float(ChunkCells), float(ChunkCells),
                                                           m_chunkMaxZ[size_t(chunk)] - m_chunkMinZ[size_t(chunk)]);
            if (renderer.IsOutside(Volume::Box(low + offset, high + offset))) {
                renderer.NoteCulled();
                continue;
            }
            renderer.AddDrawItem(this, m_groundMaterial, GetSortValue(), (r << ChunkIdBits) | c, 0.0f, 1.0f, 1,
                                 nullptr, 0);
        }
    // The shadow pass gets the ground chunks alone; water, decals and overlays lie past this
    // return.
    if (renderer.GetShader() == Graphics::Renderer::ShaderShadow) return;
    for (int32 i = 0; i < int32(m_riverRanges.size()); ++i)
        renderer.AddDrawItem(this, m_riverMaterial, 0x3900 | i, 0x6000 | i, 0.0f, 1.0f, 1, nullptr, 0);
    for (int32 i = 0; i < int32(m_lakeRanges.size()); ++i)
        renderer.AddDrawItem(this, m_lakeMaterial, 0x4000 | i, 0x8000 | i, 0.0f, 1.0f, 1, nullptr, 0);
    // An index of 0x2000 or more would spill into the kind bits, so later decals are left out.
    for (int32 i = 0; i < int32(m_decals.size()) && i < 0x2000; ++i) {
        const TerrainPatch& d = m_decals[size_t(i)];
        if (!d.material || IsOutsideView(renderer, d)) continue;
        // Sort values place ordinary decals at 1, overlays at 2 and top-layer decals at 3.
        renderer.AddDrawItem(this, d.material, d.topLayer ? 3 : 1, 0x2000 | i, 0.0f, 1.0f, 1, nullptr, 0);
    }
    for (int32 i = 0; i < int32(m_overlays.size()) && i < 0x2000; ++i) {
        const TerrainPatch& p = m_overlays[size_t(i)];
        if (!p.material || p.vertices.IsEmpty() || IsOutsideView(renderer, p)) continue;
        renderer.AddDrawItem(this, p.material, 2, 0x4000 | i, 0.0f, 1.0f, 1, nullptr, 0);
    }
}

void Terrain::Draw(Video::Context& context, const Graphics::Camera&, const Graphics::MaterialInstance*,
                   float interpolation, int32 itemId, int32, int32) {
    context.SetTransform(GetInterpolatedTransform(interpolation));
    context.SetColor(1, 1, 1, GetInterpolatedOpacity(interpolation));
    // Item 0x8005 splits into kind 0x8000 and index 5, the sixth lake range.
    const int32 kind = itemId & 0xE000, index = itemId & 0x1FFF;
    const auto drawPatch = [&](const TerrainPatch& p) {
        // The atlas is made when the first patch is drawn. The pointer is set before Create runs,
        // so a failed Create is not tried again each frame.
        if (!m_patchAtlas) {
            m_patchAtlas = std::make_unique<Video::ImageBuffer>();
            const std::vector<uint32> atlas = BuildPatchAtlasPixels();
            if (m_patchAtlas->Create(0, Video::ImageBuffer::UsageDynamic, Video::ImageBuffer::FormatColour32, 0,
                                     AtlasPixels, AtlasPixels, 2, 1, 1, 1)) {
                Video::Device& device = Video::Device::Get();
                device.Lock();
                m_patchAtlas->CopyToTexture(atlas.data(), AtlasPixels, AtlasPixels);
                device.Unlock();
            }
        }
        static_assert(PatchAtlasStage == Video::TerrainPatchAtlasStage, "the atlas sits where the video layer reads it");
        context.SetImageBuffer(PatchAtlasStage, m_patchAtlas.get());
        void* vertices = nullptr;
        uint16* indices = nullptr;
        if (!context.BeginIndexedVertices(p.vertices.GetCount(), int32(sizeof(PatchVertex)), p.indices.GetCount(),
                                          vertices, indices))
            return;
        context.SetVertexLayout(Video::LayoutTerrainPatch);
        std::memcpy(vertices, p.vertices.GetData(), size_t(p.vertices.GetCount()) * sizeof(PatchVertex));
        // The indices are int16 here and uint16 in the buffer; both are two bytes wide and the
        // values are not negative, so a plain copy keeps them.
        std::memcpy(indices, p.indices.GetData(), size_t(p.indices.GetCount()) * sizeof(int16));
        context.EndIndexedVertices(0);
    };
    const auto drawWater = [&](const WaterRange& range) {
        context.SetVertexLayout(Video::LayoutWater);
        context.SetVertexBuffer(&m_waterVertexBuffer, int32(sizeof(TerrainVertex)));
        context.SetIndexBuffer(&m_waterIndexBuffer);
        context.DrawIndexed(0, range.firstVertex, range.vertexCount, range.firstIndex, range.indexCount);
    };
    switch (kind) {
    case 0x2000:
        // The lists can change between queueing and drawing, so an index past the end draws
        // nothing.
        if (index < int32(m_decals.size())) drawPatch(m_decals[size_t(index)]);
        return;
    case 0x4000:
        if (index < int32(m_overlays.size())) drawPatch(m_overlays[size_t(index)]);
        return;
    case 0x6000:
        if (index < int32(m_riverRanges.size())) drawWater(m_riverRanges[size_t(index)]);
        return;
    case 0x8000:
        if (index < int32(m_lakeRanges.size())) drawWater(m_lakeRanges[size_t(index)]);
        return;
    default: {
        // The mask undoes the packing of AddDrawItems and relies on MaxChunksPerSide being a power
        // of two.
        const int32 row = (itemId >> ChunkIdBits) & (MaxChunksPerSide - 1), column = itemId & (MaxChunksPerSide - 1);
        static_assert(BlendTextureStage == Video::TerrainBlendStage, "the blend map sits where the video layer reads it");
        context.SetVertexLayout(Video::LayoutTerrain);
        context.SetImageBuffer(BlendTextureStage, m_blendTexture.get());
        context.SetVertexBuffer(&m_chunkVertices, int32(sizeof(TerrainVertex)));
        context.SetIndexBuffer(&m_chunkIndices);
        // All chunks share one set of indices and differ in their first vertex: with 4 chunks a
        // side, column 2 of row 1 is chunk 6 and starts at 6 * ChunkVertexCount.
        context.DrawIndexed(0, ChunkVertexCount * (column + GetChunksPerSide() * row), ChunkVertexCount, 0,
                            ChunkIndexCount);
    }
    }
}
