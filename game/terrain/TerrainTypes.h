#pragma once
// The small records the terrain, its generator and its patches share.
#include <cstddef>
#include <tuple>

#include "collection/Array.h"
#include "math/Vector2.h"
#include "system/Types.h"

namespace Graphics { class MaterialInstance; }

// 16 bytes of packed integers: chunk and water vertices.
struct TerrainVertex {
    int16 x = 0, y = 0, z = 0, w = 0;
    int16 u = 0, v = 0;
    uint8 normal[3] = {0, 0, 0};   // chunk: packed normal; water: 127, 127, alpha
    uint8 pad = 0;
    friend bool operator==(const TerrainVertex&, const TerrainVertex&) = default;
};
static_assert(sizeof(TerrainVertex) == 16, "chunk and water buffers hold 16-byte vertices");

// One river's or lake's part of the water buffers; indices count from the range's first vertex.
struct WaterRange {
    int32 firstIndex = 0;
    int32 firstVertex = 0;
    int32 vertexCount = 0;
    int32 indexCount = 0;
};

// 20 bytes: decal and ground-overlay vertices.
struct PatchVertex {
    int16 x = 0, y = 0, z = 0, alpha = 0;
    int16 u = 0, v = 0, atlasU = 0, atlasV = 0;
    uint8 normal[3] = {0, 0, 0};
    uint8 pad = 0;
    friend bool operator==(const PatchVertex&, const PatchVertex&) = default;
    friend bool operator<(const PatchVertex& a, const PatchVertex& b) {
        const auto key = [](const PatchVertex& p) {
            return std::tuple(p.x, p.y, p.z, p.alpha, p.u, p.v, p.atlasU, p.atlasV, p.normal[0], p.normal[1],
                              p.normal[2], p.pad);
        };
        return key(a) < key(b);
    }
};
static_assert(sizeof(PatchVertex) == 20, "patches are drawn from 20-byte vertices");

// A decal or a ground overlay lying on the terrain.
struct TerrainPatch {
    Graphics::MaterialInstance* material = nullptr;
    Collection::Array<PatchVertex> vertices;
    Collection::Array<int16> indices;
    int32 slotId = -1;
    int32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // inclusive cell bounds, terrain coordinates
    uint8 alpha = 0;
    int32 rotation = 0;
    bool tiled = false;
    float scale = 0, uMin = 0, vMin = 0, uMax = 0, vMax = 0;
    bool visible = false;
    bool topLayer = false;
    // The height range of the vertices, for culling; rebuilt with the mesh, not saved.
    float minZ = 0, maxZ = 0;
};

// A disc: a lake lobe, a lake outline or a flat building area.
struct WaterDisc {
    Math::Vector2 centre;
    float radius = 0;
};

// One vertex of a river polyline with the shape of its valley and channel there.
struct RiverPoint {
    Math::Vector2 position;
    float depth = 0;
    float valleyRadius = 0;
    float valleySteepness = 0;
    float channelRadius = 0;
    float channelSteepness = 0;
};

// A river water mesh vertex as the generator hands it out.
struct WaterMeshVertex {
    Math::Vector2 position;
    Math::Vector2 uv;
};
