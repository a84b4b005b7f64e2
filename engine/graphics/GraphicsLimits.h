#pragma once
// Limits of the scene and mesh layer, with the reason for each.
#include "system/Types.h"

namespace Graphics::Limits {

// Scene ids carry a slot in their low bits and a reuse count above it (below the sign bit,
// as owners keep ids in signed fields), so a stale id kept after its object was removed does
// not reach the slot's next object until the count comes round again.
constexpr int32 SceneSlotBits = 20;
constexpr uint32 SceneSlotMask = (1u << SceneSlotBits) - 1;
constexpr int32 MaxSceneObjects = 1 << SceneSlotBits;

// Mesh nodes are addressed by a byte in the vertex data; animation swings by node index.
constexpr int32 MaxMeshNodes = 255;
// Shapes of a mesh resource and segments of a round shape: content beyond these is a typo.
constexpr int32 MaxMeshShapes = 4096;
constexpr int32 MinRoundSegments = 3;
constexpr int32 MaxRoundSegments = 64;
// Meshes index their vertices with 16 bits.
constexpr int32 MaxMeshVertices = 65535;
// Material slots of a mesh instance.
constexpr int32 MaxMaterialSlots = 16;

// Animations of a group, swings of an animation and events of an animation.
constexpr int32 MaxAnimations = 256;
constexpr int32 MaxSwingsPerAnimation = 64;
// Longest animation: a day is far beyond any walk cycle or work loop.
constexpr float MaxAnimationSeconds = 86400.0f;
// Fastest playback: keeps a step's clock advance far from overflowing its ticks.
constexpr float MaxAnimationRate = 1000.0f;

// Edge-mesh vertex positions are 16-bit fixed point in 1/256 units (about +-128 units from
// the mesh origin): outlines are drawn around one building or one model.
constexpr float EdgeVertexScale = 256.0f;

// Particles of one system: a record is 112 bytes, so this is under 1 MB per system.
constexpr int32 MaxParticles = 8192;
// A particle lives at most an hour and a system emits at most this many a second: beyond
// either, times no longer fit the clock's ticks, and no effect needs it.
constexpr float MaxParticleSeconds = 3600.0f;
constexpr float MaxParticleRate = 100000.0f;
// Deferred particle time beyond this is dropped: the effect has long reached its steady look.
// It is played in at most this many steps, so a first look at many effects stays cheap.
constexpr int64 MaxParticleDeferredSeconds = 60;
constexpr int32 MaxParticleCatchUpSteps = 120;
// An effect not played for a while keeps its old bounds: it is played when this much around
// its origin or those bounds comes into view.
constexpr float ParticleDeferredReach = 16.0f;

// Draw items of one frame; a scene beyond this is drawn in part rather than growing
// without bound.
constexpr int32 MaxDrawItems = 1 << 20;

}  // namespace Graphics::Limits
