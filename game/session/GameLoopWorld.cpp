// The pieces of the world that belong to the terrain, climate and town subsystems. They are
// created, stepped, saved and destroyed only here, at the places the session's order gives them,
// so wiring them in touches this file alone. Until then each keeps its row of the body as an
// empty block, so the body keeps its shape.
#include "game/session/GameLoop.h"
#include "game/session/GameCamera.h"
#include "game/session/SessionLimits.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

namespace {

// The row of a piece this build does not have: an empty block of version 0.
bool EmptyBlock(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    return !s.HasFailed();
}

}  // namespace

int32 GameLoop::MapSizeForIndex(int32 index) const {
    // Wire: the terrain generator's size table (first int of entry index) once it exists.
    if (index < 0) index = 0;
    if (index >= SessionLimits::FallbackMapSizeCount) index = SessionLimits::FallbackMapSizeCount - 1;
    return SessionLimits::FallbackMapSizes[index];
}

void GameLoop::CreateWorldParts() {
    // Wire, in this order: the TownRegistry (after the interface, before the map: Load step 5),
    // the Environment with Environment::Init("Environment/Environment.rsc", climate generator)
    // (after the calendar, step 7), and the Terrain (after the animation manager, step 9).
}

void GameLoop::GenerateWorldParts(int32 mapSize) {
    // Wire: Terrain::Generate(terrain generator, map-size index, seed) before Map::Init; the
    // TownRegistry's buckets sized (mapSize / 8)^2; MapGenerator::Generate(out start point) after
    // OverlayTextures::Init, then the camera looks at the start point.
    (void)mapSize;
    m_camera->SetLookAt(Math::Vector3(0.0f, 0.0f, 0.0f));
}

void GameLoop::StepWorldParts(System::Time dt) {
    // Wire: Environment::Update(dt), then TownRegistry::Update(dt).
    (void)dt;
}

void GameLoop::FrameWorldParts(System::Time dt) {
    // Wire: the terrain's Geometry Update(dt), every frame.
    (void)dt;
}

bool GameLoop::SerializeTerrain(IO::Stream& stream) {
    // Wire: Terrain::Serialize(stream).
    return EmptyBlock(stream);
}

bool GameLoop::SerializeTownRegistry(IO::Stream& stream) {
    // Wire: TownRegistry::Serialize(stream).
    return EmptyBlock(stream);
}

bool GameLoop::SerializeEnvironment(IO::Stream& stream) {
    // Wire: Environment::Serialize(stream).
    return EmptyBlock(stream);
}

void GameLoop::AfterBodyRead() {
    // Wire: TownRegistry::RebuildBuckets().
}

void GameLoop::DestroyWorldParts() {
    // Wire: delete the TownRegistry (before the map), then the Environment and the Terrain (after
    // the event log); remove the terrain from the graphics scene with the sun light and the sky.
}

// Flat land at height 0 until the terrain answers.
float GameLoop::RayDown(float, float, Math::Vector3* normal) {
    if (normal) *normal = Math::Vector3(0.0f, 0.0f, 1.0f);
    return 0.0f;
}

void GameLoop::SetVertexHeight(float, float, float) {}
void GameLoop::RebuildGroundOverlays(Map&) {}
