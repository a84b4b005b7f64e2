#pragma once
// Limits of the drawing layer, with the reason for each.
#include "system/Types.h"

namespace Video::Limits {

// The headless device answers a fixed screen so that layouts and projections repeat.
constexpr int32 HeadlessWidth = 1920;
constexpr int32 HeadlessHeight = 1080;

// The transient vertex path (Begin/EndVertices and friends) hands out one scratch block per
// draw; callers that need more split their work, so a runaway count fails instead of
// allocating without bound.
constexpr int32 MaxDynamicVertexBytes = 8 << 20;
constexpr int32 MaxDynamicIndices = 1 << 20;
// Instances per instanced draw: the per-instance transforms travel in one constant block.
constexpr int32 MaxDynamicInstances = 64;
// Instances per draw of a buffer range: the backend streams their placements and colours
// through one buffer of this many entries (64 bytes + 16 each), refilled per draw.
constexpr int32 MaxBufferInstances = 1024;
// Texture stages a material or a drawable may bind.
constexpr int32 TextureStages = 8;
// Largest texture side; anything above is a bad request, not a real picture (and the
// pixels are kept in memory too, 256 MB at this size).
constexpr int32 MaxTextureSize = 8192;

}  // namespace Video::Limits
