// The ground and the sky of the running game: the terrain, the environment, the town registry's
// step and the generators of a new game, stepped and saved at the places the session's order
// gives them. A world made without a terrain generator (tools, tests, a script without content)
// stands on flat ground at height 0 and saves no terrain.
#include <map>
#include <memory>
#include <vector>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenNeighbours.h"
#include "game/citizen/SiteServices.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/data/Disease.h"
#include "game/data/NameDatabase.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/data/Calendar.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GameLoopDisaster.h"
#include "game/session/GameLoopStart.h"
#include "game/session/GameLoopTrade.h"
#include "game/session/GameSettings.h"
#include "game/session/LoaderLoops.h"
#include "game/session/Player.h"
#include "game/session/SessionLimits.h"
#include "game/terrain/ClimateGenerator.h"
#include "game/terrain/Environment.h"
#include "game/terrain/EnvironmentDescription.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/StartPlacement.h"
#include "game/terrain/Terrain.h"
#include "game/town/MapComponent.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkCalls.h"
#include "game/world/Map.h"
#include "game/world/SpatialTree.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "ui/StringTable.h"

namespace {

EnvironmentDescription* FindEnvironment(Object::ExternalList* list) {
    const System::String path(SessionLimits::EnvironmentPath);
    if (list) {
        if (auto* found = Object::Cast<EnvironmentDescription>(list->Find(path, EnvironmentDescription::GetStaticType())))
            return found;
    }
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    return factory ? Object::Cast<EnvironmentDescription>(factory->FindOrLoadQuietly(path)) : nullptr;
}

}  // namespace

int32 GameLoop::MapSizeForIndex(int32 index) const {
    if (auto* generator = Object::Cast<TerrainGenerator>(m_terrainGenerator); generator && generator->GetSizeCount() > 0) {
        if (index < 0) index = 0;
        if (index >= generator->GetSizeCount()) index = generator->GetSizeCount() - 1;
        return generator->GetSize(index)->mapSize;
    }
    if (index < 0) index = 0;
    if (index >= SessionLimits::FallbackMapSizeCount) index = SessionLimits::FallbackMapSizeCount - 1;
    return SessionLimits::FallbackMapSizes[index];
}

void GameLoop::CreateEnvironment() {
    m_environment = std::make_unique<Environment>();
    m_environment->Init(FindEnvironment(GetResourceList()), Object::Cast<ClimateGenerator>(m_climateGenerator),
                        &m_random, this);
}

void GameLoop::CreateTerrain() { m_terrain = std::make_unique<Terrain>(); }

bool GameLoop::HasGround() const { return m_terrain && m_terrain->GetCells() > 0; }

int32 GameLoop::GenerateTerrain() {
    const int32 size = MapSizeForIndex(m_mapSizeIndex);
    auto* generator = Object::Cast<TerrainGenerator>(m_terrainGenerator);
    if (!generator || generator->GetSizeCount() == 0) return size;
    // An index past the table (the dialog offers only its entries) takes the nearest entry, the
    // one MapSizeForIndex answered.
    int32 index = m_mapSizeIndex < 0 ? 0 : m_mapSizeIndex;
    if (index >= generator->GetSizeCount()) index = generator->GetSizeCount() - 1;
    m_terrain->Generate(*generator, index, static_cast<uint64>(static_cast<uint32>(m_seed)),
                        [this](int32 stage) {
                            m_loadingStage = stage;
                            LoaderDialogLoop::ShowLoadingStage(stage);
                        });
    return size;
}

bool GameLoop::PlaceStart() {
    Math::Vector3 start(0.0f, 0.0f, 0.0f);
    if (auto* generator = Object::Cast<MapGenerator>(m_mapGenerator)) {
        const std::unique_ptr<StartNeighbours> neighbours = CreateStartNeighbours(*this);
        StartPlacement placement(StartWorld{m_map.get(), m_entities.get(), m_town.get(), &m_random, neighbours.get()});
        start = generator->Generate(&placement);
        if (placement.HasFailed()) {
            m_loadError = placement.GetError();
            return false;
        }
        if (!CheckStartTrade(*this, m_loadError)) return false;
    }
    m_camera->SetLookAt(start);
    return true;
}

void GameLoop::StepWorldParts(System::Time dt) {
    m_environment->Update(dt);
    m_town->Update(dt);
}

void GameLoop::FrameWorldParts(System::Time dt) {
    if (m_terrain) m_terrain->Update(dt);
}

bool GameLoop::SerializeTerrain(IO::Stream& stream) {
    IO::Serializer s(stream, SessionLimits::TerrainRowVersion);
    bool present = HasGround();
    s.Serialize(present, "ground");
    if (s.HasFailed()) return false;
    if (present) return m_terrain->Serialize(stream);
    if (s.IsReading() && HasGround()) {
        // A saved world without ground replaces one with it.
        if (m_graphicsScene) m_graphicsScene->RemoveGlobalObject(m_terrain.get());
        CreateTerrain();
        if (m_graphicsScene) m_graphicsScene->AddGlobalObject(m_terrain.get());
    }
    return true;
}

bool GameLoop::SerializeTownRegistry(IO::Stream& stream) { return m_town->Serialize(stream); }

bool GameLoop::SerializeEnvironment(IO::Stream& stream) { return m_environment->Serialize(stream); }

void GameLoop::AfterBodyRead() {
    // The buckets follow the map's size, which is read after the registry.
    m_town->RebuildBuckets();
    // A cell's zone follows from the zone's own record: a cell naming a zone that stands
    // elsewhere (a footprint a damaged save moved) is let go, so that no cell names the zone
    // once it goes. The game's own towns hold none; a cell naming what is no zone is refused.
    if (m_map)
        for (int32 cell = 0, size = m_map->GetSize(); cell < m_map->GetCellCount(); ++cell)
            if (const ComponentEntity* zone = m_map->GetZone(cell);
                zone && zone->GetComponent<ZoneComponent>() && !ZoneCoversCell(*zone, cell % size, cell / size))
                m_map->SetZone(cell, nullptr);
}

// --- MapGround ------------------------------------------------------------------------------

float GameLoop::RayDown(float x, float y, Math::Vector3* normal) {
    if (HasGround()) return m_terrain->RayDown(x, y, normal);
    if (normal) *normal = Math::Vector3(0.0f, 0.0f, 1.0f);
    return 0.0f;
}

bool GameLoop::GetGroundCell(float x, float y, GroundCell& cell) const {
    return HasGround() && m_terrain->GetGroundCell(x, y, cell);
}

void GameLoop::SetVertexHeight(float x, float y, float height) {
    if (HasGround()) m_terrain->SetVertexHeight(x, y, height);
}

void GameLoop::RebuildGroundOverlays(Map& map) {
    if (HasGround()) m_terrain->RebuildGroundOverlays(map);
}

// --- Entity services of the ground and the weather ------------------------------------------

int32 GameLoop::AddDecal(const TerrainDecal& decal) { return HasGround() ? m_terrain->AddDecal(decal) : -1; }

void GameLoop::RemoveDecal(int32 slot) {
    if (HasGround()) m_terrain->RemoveDecal(slot);
}

void GameLoop::GetCellTriangles(int32 column, int32 row, Math::Vector3 points[6]) {
    if (HasGround()) {
        m_terrain->GetCellTriangles(column, row, points);
        return;
    }
    // Flat ground: the cell's corners at height 0, split like the terrain's cells.
    const float half = static_cast<float>(GetMapSize() / 2);
    const float x0 = static_cast<float>(column) - half, y0 = static_cast<float>(row) - half;
    const Math::Vector3 a(x0, y0, 0.0f), b(x0 + 1.0f, y0, 0.0f), c(x0 + 1.0f, y0 + 1.0f, 0.0f), d(x0, y0 + 1.0f, 0.0f);
    points[0] = a, points[1] = b, points[2] = c, points[3] = a, points[4] = c, points[5] = d;
}

float GameLoop::GetTemperature() { return m_environment ? m_environment->GetTemperature() : 60.0f; }

// --- EnvironmentServices --------------------------------------------------------------------

System::Time GameLoop::GetTimeOfYear() { return m_calendar ? m_calendar->GetTime() : System::Time(); }

bool GameLoop::IsWeatherShown() {
    GameSettings* settings = GameSettings::GetCurrent();
    return !settings || settings->showWeather;
}

ComponentEntity* GameLoop::SpawnEntity(ComponentDescription* templ) {
    if (!templ || !m_entities) return nullptr;
    auto* entity = new ComponentEntity(templ);
    m_entities->Add(entity, templ->GetUpdateGroup());
    return entity;
}

// --- The jobs' and actions' services ------------------------------------------------------

namespace {

// The running game as jobs see it.
class SessionCalls : public WorkSession {
public:
    explicit SessionCalls(GameLoop& loop) : m_loop(loop) {}
    float GetTemperature() override { return m_loop.GetTemperature(); }
    uint32 GetFlags() override { return m_loop.GetFlags(); }
    void OnEntityRemoved(ComponentEntity* entity) override {
        if (Player* player = m_loop.GetPlayer()) player->OnEntityRemoved(entity);
    }

private:
    GameLoop& m_loop;
};

// A resource's display text by its key in its table; the key itself without a table or entry.
System::String DisplayText(const UI::StringTable* table, const System::String& key) {
    const System::String* text = table ? table->FindText(key.c_str()) : nullptr;
    return text ? *text : key;
}

// The running game as citizens see it. Everything is asked of the loop when it is needed: a
// load replaces the log, the calendar and the environment under the same wiring.
class CitizenSession : public CitizenNeighbours {
public:
    explicit CitizenSession(GameLoop& loop) : m_loop(loop) {}

    // The diseases of the loop's list, in its load order.
    void Refresh() {
        m_diseases.clear();
        if (Object::ExternalList* list = m_loop.GetDiseases())
            for (int32 i = 0; i < list->GetCount(); ++i)
                if (auto* disease = Object::Cast<Disease>(list->Get(i))) m_diseases.push_back(disease);
    }

    uint32 GetGameFlags() override { return m_loop.GetFlags(); }
    float GetTemperature() override { return m_loop.GetTemperature(); }
    void OnEntityRemoved(ComponentEntity& entity) override {
        if (Player* player = m_loop.GetPlayer()) player->OnEntityRemoved(&entity);
    }
    int32 CountDiseases() override { return static_cast<int32>(m_diseases.size()); }
    const Disease* GetDisease(int32 index) override {
        return index >= 0 && index < CountDiseases() ? m_diseases[static_cast<size_t>(index)] : nullptr;
    }
    void PostEvent(int32 type, int32 kind, const System::String& name, const System::String& title,
                   const System::String& text) override {
        if (EventLog* log = m_loop.GetEventLog()) log->PostFormatted(type, kind, nullptr, name, title, text);
    }
    void PostOutbreak(const Disease& disease) override {
        if (EventLog* log = m_loop.GetEventLog())
            log->PostWithText(EventDisease, OutbreakKind, nullptr, GetDiseaseName(disease));
    }
    System::String GeneratePersonName(bool female) override {
        return ::GeneratePersonName(m_loop.GetGameRandom(), female);
    }
    System::String GetDiseaseName(const Disease& disease) override {
        return DisplayText(disease.GetStringTable(), disease.GetNameKey());
    }
    System::String GetProfessionName(const Profession* profession) override {
        return profession ? DisplayText(profession->GetStringTable(), profession->GetNameKey()) : System::String();
    }
    System::String GetAccidentText(const Profession& profession) override {
        return DisplayText(profession.GetStringTable(), profession.GetAccidentKey());
    }
    bool TestAccident(const Profession& profession, System::Time& clock) override {
        return profession.GetAccidentRate().Test(clock, m_loop.GetGameRandom());
    }
    const Profession* GetStudentTitle() override {
        return m_loop.GetProfessions() ? m_loop.GetProfessions()->GetPupil() : nullptr;
    }
    const Profession* GetChildTitle() override {
        return m_loop.GetProfessions() ? m_loop.GetProfessions()->GetChild() : nullptr;
    }

private:
    // The colour of a disaster.
    static constexpr int32 OutbreakKind = 3;
    GameLoop& m_loop;
    std::vector<const Disease*> m_diseases;
};

// The running game as homes, schools, graves and immigrants see it.
class SiteCalls : public SiteSession {
public:
    explicit SiteCalls(GameLoop& loop) : m_loop(loop) {}
    int32 GetMonth() override { return m_loop.GetMonth(); }
    float GetTemperature() override { return m_loop.GetTemperature(); }
    void PostEvent(int32 type, int32 kind, ComponentEntity* target) override { m_loop.Post(type, kind, target); }
    void OnEntityRemoved(ComponentEntity* entity) override {
        if (Player* player = m_loop.GetPlayer()) player->OnEntityRemoved(entity);
    }

private:
    GameLoop& m_loop;
};

struct WorkWiring {
    explicit WorkWiring(GameLoop& loop) : session(loop), citizenSession(loop), siteSession(loop) {}
    CitizenCalls citizens;
    GoodsCalls goods;
    RoadJobCalls roads;
    JobNeighbours neighbours;
    SessionCalls session;
    WorkServices work;
    ActionWorld actions;
    CitizenSession citizenSession;
    SiteCalls siteSession;
    SiteServices sites;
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
    WireTradeServices(*this, install && m_map);
    if (!install) {
        // Before the registry and the map go: nothing reaches them through the services after.
        WireDisasters(*this, false);
        if (found == wirings.end()) return;
        WorkWiring& wiring = *found->second;
        if (&WorkServices::GetCurrent() == &wiring.work) WorkServices::SetCurrent(nullptr);
        if (&ActionWorld::GetCurrent() == &wiring.actions) ActionWorld::SetCurrent(nullptr);
        if (&CitizenNeighbours::Get() == &wiring.citizenSession) CitizenNeighbours::SetCurrent(nullptr);
        if (&SiteServices::GetCurrent() == &wiring.sites) SiteServices::SetCurrent(nullptr);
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

    wiring.citizenSession.Refresh();
    CitizenNeighbours::SetCurrent(&wiring.citizenSession);
    SiteServices& sites = wiring.sites;
    sites.map = m_map.get();
    sites.registry = m_town.get();
    sites.entities = m_entities.get();
    sites.work = m_work.get();
    sites.random = &m_random;
    sites.session = &wiring.siteSession;
    SiteServices::SetCurrent(&sites);

    MapServices services = m_map->GetServices();
    services.roads = &wiring.roads;
    m_map->SetServices(services);
    WireDisasters(*this, true);
}
