#pragma once
// Everything a real GPU needs to know about one draw besides its vertices: the matrices, the
// material's program and blending, the textures, the target and the frame's fog and sun. The
// context keeps one of these current and hands it with each submission, so a backend never has
// to ask the engine for state.
#include "math/Matrix.h"
#include "math/Vector3.h"
#include "math/Vector4.h"
#include "system/Types.h"
#include "video/VideoLimits.h"

namespace Video {

// How the bytes of a vertex are laid out. Each drawable names its own, so a backend can bind
// the attributes without guessing from the stride.
enum VertexLayout : int32 {
    LayoutNone = 0,
    LayoutMesh,            // 32 bytes: float3 position, float3 normal, ARGB colour, node index
    LayoutInterfaceQuad,   // 24 bytes: float3 position (pixels for the interface), float2 uv, ARGB colour
    LayoutParticle,        // 24 bytes: float3 position, ARGB colour, float2 uv
    LayoutEdgeFill,        // 8 bytes: int16 x, y, z in 1/256 units, spare word
    LayoutEdgeBand,        // 16 bytes: two edge-fill vertices (the band's two ends)
    // Ground, packed: int16 x, y, z (z in 1/TerrainHeightUnits), w; int16 u, v (blend-map uv in
    // 1/TerrainUvUnits); uint8 normal x, y, z as (n + 1) * 127.5; pad. 16 bytes.
    LayoutTerrain,
    // Water in the same 16 bytes, but x and y in 1/WaterPositionUnits (a river's banks run
    // between cells); its third normal byte is its opacity and the normal is up.
    LayoutWater,
    // Ground patches (decals, overlays): int16 x, y, z, alpha (0-255); int16 u, v, atlas u, v;
    // uint8 normal x, y, z; pad. 20 bytes.
    LayoutTerrainPatch,
    // Falling rain and snow: float3 position, a spare word, uint8 u, v (0-255), pad. 20 bytes.
    LayoutPrecipitation,
    LayoutCount
};

// Units of the packed ground layouts, and the texture stage that holds the ground's blend map
// (channels: blue the soil's variation, green rock, red how open the ground is to the sky).
constexpr float TerrainHeightUnits = 256.0f;
constexpr float WaterPositionUnits = 48.0f;
constexpr float TerrainUvUnits = 16384.0f;
constexpr int32 TerrainBlendStage = 6;
// Ground patches: their image in 1/TerrainPatchUvUnits, and the alpha mask that softens their
// edges (the atlas, read at the patch's atlas uv in the same units) at this stage.
constexpr float TerrainPatchUvUnits = 4096.0f;
constexpr int32 TerrainPatchAtlasStage = 7;

// Programs a material can name. The registry (Shader.h) maps the names in resources onto these.
enum ShaderProgram : int32 {
    ProgramStandard = 0,   // lit by the sun, vertex colour times material colour
    ProgramUnlit,          // vertex colour times material colour, no light
    ProgramInterface,      // pixels to the screen, texture times vertex colour
    ProgramParticle,       // camera-facing quads, texture times vertex colour
    ProgramEdge,           // outlines: material colour only
    ProgramTerrain,        // lit ground with its blend map
    ProgramWater,          // blended, lit, fogged
    ProgramSky,            // unlit, drawn behind everything
    ProgramDecal,          // ground overlays, blended over the terrain
    ProgramPrecipitation,  // falling rain and snow: unlit, textured, blended
    ProgramCount
};

enum BlendMode : int32 { BlendOpaque = 0, BlendAlpha = 1, BlendAdditive = 2 };

struct DrawState {
    Math::Matrix world;          // model to world
    Math::Matrix view;           // world to camera
    Math::Matrix projection;     // camera to clip
    Math::Vector4 colour{1, 1, 1, 1};          // the drawable's tint and opacity
    Math::Vector4 materialColour{1, 1, 1, 1};  // the material instance's colour
    int32 program = ProgramStandard;
    int32 blend = BlendOpaque;
    int32 layout = LayoutNone;
    bool twoSided = false;
    bool depthTest = true;
    bool depthWrite = true;
    bool scissorEnabled = false;
    uint32 textures[Limits::TextureStages] = {};   // backend texture ids, 0 for none
    uint32 renderTarget = 0;                        // backend texture id, 0 for the screen
    int32 viewport[4] = {0, 0, 0, 0};               // x, y, width, height in pixels from the top left
    int32 scissor[4] = {0, 0, 0, 0};
    float fogStart = 1000.0f;
    float fogEnd = 1001.0f;
    Math::Vector4 fogColour{1, 1, 1, 1};
    Math::Vector3 sunDirection{0, 0, -1};           // where the light travels
    Math::Vector4 sunColour{1, 1, 1, 1};
    Math::Vector4 ambient{0.3f, 0.3f, 0.3f, 1};
    // The two (offset, scale) ranges of Context::SetInverseScale; falling rain and snow fade
    // by their distance from the camera through them: clamp((d + offset) * scale, 0, 1).
    Math::Vector4 ranges{0, 0, 0, 0};
};

}  // namespace Video
