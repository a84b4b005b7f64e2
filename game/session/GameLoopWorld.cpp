// The pieces of the world that belong to the terrain, climate and town subsystems, stepped and
// saved at the places the session's order gives them (the registry is created with the map, in
// GameLoopTown.cpp). A piece this build does not have keeps its row of the body as an empty
// block, so the body keeps its shape.
#include "game/session/GameLoop.h"

#include <map>
#include <memory>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/data/ProfessionList.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkLimits.h"
#include "game/world/SpatialTree.h"
#include "game/session/GameCamera.h"
#include "game/session/SessionLimits.h"
#include "game/town/TownRegistry.h"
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
    // Wire, in this order: the Environment with Environment::Init("Environment/Environment.rsc", climate generator)
    // (after the calendar, step 7), and the Terrain (after the animation manager, step 9).
}

void GameLoop::GenerateWorldParts(int32 mapSize) {
    // Wire: Terrain::Generate(terrain generator, map-size index, seed) before Map::Init;
    // MapGenerator::Generate(out start point) after
    // OverlayTextures::Init, then the camera looks at the start point.
    (void)mapSize;
    m_camera->SetLookAt(Math::Vector3(0.0f, 0.0f, 0.0f));
}

void GameLoop::StepWorldParts(System::Time dt) {
    // Wire: Environment::Update(dt) before the town.
    m_town->Update(dt);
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
    return m_town->Serialize(stream);
}

bool GameLoop::SerializeEnvironment(IO::Stream& stream) {
    // Wire: Environment::Serialize(stream).
    return EmptyBlock(stream);
}

void GameLoop::AfterBodyRead() {
    // The buckets follow the map's size, which is read after the registry.
    m_town->RebuildBuckets();
}

void GameLoop::DestroyWorldParts() {
    // Wire: delete the Environment and the Terrain (after the calendar, before the event log);
    // remove the terrain from the graphics scene with the sun light and the sky.
}

// Flat land at height 0 until the terrain answers.
float GameLoop::RayDown(float, float, Math::Vector3* normal) {
    if (normal) *normal = Math::Vector3(0.0f, 0.0f, 1.0f);
    return 0.0f;
}

void GameLoop::SetVertexHeight(float, float, float) {}
void GameLoop::RebuildGroundOverlays(Map&) {}

// --- The jobs' and actions' services ------------------------------------------------------

namespace {

// The running game as jobs see it.
class SessionCalls : public WorkSession {
public:
    explicit SessionCalls(const GameLoop& loop) : m_loop(loop) {}
    float GetTemperature() override { return WorkLimits::MildTemperature; }   // until the climate answers
    uint32 GetFlags() override { return m_loop.GetFlags(); }
    void OnEntityRemoved(ComponentEntity*) override {}   // the player's tool holds nothing yet

private:
    const GameLoop& m_loop;
};

struct WorkWiring {
    explicit WorkWiring(const GameLoop& loop) : session(loop) {}
    CitizenCalls citizens;
    GoodsCalls goods;
    RoadJobCalls roads;
    JobNeighbours neighbours;
    SessionCalls session;
    WorkServices work;
    ActionWorld actions;
};

// One wiring per loop that made its world; looked up, never walked.
std::map<const GameLoop*, std::unique_ptr<WorkWiring>>& Wirings() {
    static std::map<const GameLoop*, std::unique_ptr<WorkWiring>> wirings;
    return wirings;
}

}  // namespace

void GameLoop::WireWork(bool install) {
    auto& wirings = Wirings();
    auto found = wirings.find(this);
    if (!install) {
        // Before the registry and the map go: nothing reaches them through the services after.
        if (found == wirings.end()) return;
        WorkWiring& wiring = *found->second;
        if (&WorkServices::GetCurrent() == &wiring.work) WorkServices::SetCurrent(nullptr);
        if (&ActionWorld::GetCurrent() == &wiring.actions) ActionWorld::SetCurrent(nullptr);
        if (m_map && m_map->GetServices().roads == &wiring.roads) {
            MapServices services = m_map->GetServices();
            services.roads = nullptr;
            m_map->SetServices(services);
        }
        wirings.erase(found);
        return;
    }
    if (!m_map) return;   // the world is not made yet
    if (found == wirings.end()) {
        found = wirings.emplace(this, std::make_unique<WorkWiring>(*this)).first;
        // Made before any character joins: the tree reads positions through the characters.
        m_spatialTree = std::make_unique<SpatialTree>(SessionLimits::SpatialTreeSide,
                                                      CharacterComponent::GetSpatialCharacters());
    }
    WorkWiring& wiring = *found->second;
    WorkServices& work = wiring.work;
    work.work = m_work.get();
    work.map = m_map.get();
    work.registry = m_town.get();
    work.entities = m_entities.get();
    work.random = &m_random;
    work.general = m_professions ? m_professions->GetGeneral() : nullptr;
    work.construction = m_professions ? m_professions->GetConstruction() : nullptr;
    work.citizens = &wiring.citizens;
    work.goods = &wiring.goods;
    work.session = &wiring.session;
    WorkServices::SetCurrent(&work);

    ActionWorld& actions = wiring.actions;
    actions.map = m_map.get();
    actions.spatial = m_spatialTree.get();
    actions.entities = m_entities.get();
    actions.work = m_work.get();
    actions.registry = m_town.get();
    actions.random = &m_random;
    actions.neighbours = &wiring.neighbours;
    ActionWorld::SetCurrent(&actions);

    MapServices services = m_map->GetServices();
    services.roads = &wiring.roads;
    m_map->SetServices(services);
}
