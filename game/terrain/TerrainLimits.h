#pragma once
// Named limits and fixed numbers of the ground, its generator, the climate and the weather, with
// why they are what they are.
#include "system/Types.h"

namespace TerrainLimits {

// Chunks are 32 x 32 cells, meshed as 33 x 33 vertices sharing one index list of 16-bit indices.
constexpr int32 ChunkCells = 32;
constexpr int32 ChunkVertices = ChunkCells + 1;
constexpr int32 ChunkVertexCount = ChunkVertices * ChunkVertices;   // 1089
constexpr int32 ChunkIndexCount = ChunkCells * ChunkCells * 6;       // 6144

// A chunk draw item packs its row and column into 6 bits each (row << 6 | column), so a terrain
// has at most 64 chunks a side: 2048 cells, a map size of 1024.
constexpr int32 ChunkIdBits = 6;
constexpr int32 MaxChunksPerSide = 1 << ChunkIdBits;

// Water vertices store world x and y as int16(x * 48): |x| must stay below 32767 / 48 = 682, so
// a terrain may reach at most 682 units from its centre: a map size of at most 682 (the terrain
// is twice the map and centred). Both limits are checked when a terrain generator loads.
constexpr int32 WaterPositionScale = 48;
constexpr int32 MaxWaterExtent = 32767 / WaterPositionScale;   // 682
// The smallest map size that still holds one chunk of terrain (2 x 16 = 32 cells).
constexpr int32 MinMapSize = ChunkCells / 2;
// The largest map size both limits allow; map sizes must also be even multiples of the chunk.
constexpr int32 MaxMapSize = MaxWaterExtent < (MaxChunksPerSide * ChunkCells / 2) ? MaxWaterExtent
                                                                                    : (MaxChunksPerSide * ChunkCells / 2);

// Heights are world units x 256, stored in int16; the water surface lies at -0.75.
constexpr float HeightScale = 256.0f;
constexpr int16 WaterLevelRaw = -192;
constexpr float WaterLevel = -0.75f;

// Chunk vertex texture coordinates span the terrain with 16384 units.
constexpr float ChunkUVScale = 16384.0f;
constexpr float WaterUVScale = 1024.0f;

// Blend texture: a dynamic 32-bit texture, filtered, clamped; bound to stage 6 by chunk draws.
constexpr int32 BlendTextureStage = 6;

// Patches: 47 atlas tiles of a 8-wide grid; tile 46 (all neighbours) is a single point.
constexpr int32 AtlasTileCount = 47;
constexpr int32 FullTile = 46;
// The atlas's uv units (a tile's cell is 512 of them, its used middle 256) and the texture it
// is drawn from: made in code, an alpha mask that softens a patch's edges toward the cells
// that do not carry it; bound to stage 7 by patch draws.
constexpr float AtlasUVScale = 4096.0f;
constexpr int32 AtlasPixels = 512;
constexpr int32 PatchAtlasStage = 7;
constexpr uint8 NoGroundKind = 255;
constexpr uint8 FinishedGroundLevel = 255;
// A road laid but not yet built is drawn in this paint (in the roads' own file), whatever its
// kind: plainly on the ground from the moment it is laid, and unlike any finished road.
constexpr const char* PlannedGroundMaterial = "Material/Terrain/Decal.rsc:plannedRoad";
// Ground overlays are rebuilt per 32 x 32 map cells.
constexpr int32 OverlayChunkCells = 32;
// A patch addresses its vertices with 16-bit indices.
constexpr int32 MaxPatchVertices = 65535;

// Ray queries: RayDown casts from this height over this length; a walk with no step on an axis
// gets this boundary.
constexpr float RayDownStart = 100.0f;
constexpr float RayDownLength = 200.0f;
constexpr float NoBoundary = 1000000.0f;
constexpr float TriangleTolerance = 0.0001f;

// Saved terrain blocks.
constexpr int32 TerrainSaveVersion = 6;
constexpr int32 OverlaySaveVersion = 4;
// The most ground kinds a save may register (a byte indexes them, 255 meaning none).
constexpr int32 MaxGroundKinds = 255;
// The most river paths and water ranges a save may hold: far above what a generator makes.
constexpr int32 MaxRivers = 4096;
// Threads that share the per-vertex stages of generation (heights, blend map); their output is
// the same whatever the count.
constexpr int32 MaxGenerationThreads = 4;

// Generation: the rim blend and the number of tries before a river shape is given up.
constexpr int32 RiverTries = 1000;
// The main river is tried this many times before a straight fallback is laid (a shape that never
// passes its tests would otherwise hang a new game).
constexpr int32 MainRiverTries = 10000;
constexpr int32 MidpointTries = 10000;
constexpr float CorridorDiscRadius = 10.0f;
constexpr float NoDistance = 1000000.0f;

// Climate: the calendar year is 3600 s, 12 months of 300 s, 48 quarter months of 75 s.
constexpr float YearSeconds = 3600.0f;
constexpr float MonthSeconds = 300.0f;
constexpr int32 QuarterCount = 48;
constexpr int32 MonthCount = 12;
constexpr int32 ThresholdsPerMonth = 4;
constexpr float MeanEaseTarget = 0.0009999871f;
constexpr float MeanEaseKeep = 0.999f;
constexpr float TwelfthFactor = 0.083333336f;
constexpr float DegreesToRadians = 0.017453292f;
// Weather temperatures (degrees Fahrenheit): at or below this, precipitation is snow.
constexpr float SnowTemperature = 34.0f;
constexpr float FrostTemperature = 32.0f;
constexpr int32 MaxWeatherLevel = 5;
constexpr int32 RainSlot = 0;
constexpr int32 SnowSlot = 1;
// The flag of the game's disabled disasters that stops tornadoes.
constexpr uint32 NoTornadoes = 0x80;

// Precipitation is drawn over a 5 x 5 x 5 grid of boxes around the camera.
constexpr int32 PrecipitationReach = 2;
constexpr float PrecipitationBounds = 1024.0f;
constexpr int32 MaxPrecipitationParticles = 16383;   // 4 vertices each, 16-bit indices

}  // namespace TerrainLimits
