#include "game/session/GameLoop.h"

#include <cstring>

#include "game/ui/game/GameWindows.h"

#include "achievement/Achievement.h"
#include "achievement/AchievementInstance.h"
#include "achievement/AchievementManager.h"
#include "audio/Scene.h"
#include "engine/MainLoop.h"
#include "game/data/MusicList.h"
#include "game/citizen/CitizenComponent.h"
#include "game/data/ProfessionList.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/data/Calendar.h"
#include "game/session/EventLog.h"
#include "game/session/GameCamera.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/LoaderLoops.h"
#include "game/data/Scenario.h"
#include "game/session/MusicPlayer.h"
#include "game/session/Player.h"
#include "game/session/PlayerLimits.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "game/terrain/Environment.h"
#include "game/terrain/Terrain.h"
#include "game/town/TownRegistry.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "game/terrain/OverlayTextures.h"
#include "game/ui/game/DebugUI.h"
#include "game/world/SpatialTree.h"
#include "graphics/AnimationManager.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Material.h"
#include "graphics/MeshInstance.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"
#include "io/CompressedMemoryStream.h"
#include "io/FileSystem.h"
#include "math/Vector4.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "object/PersistScope.h"
#include "picking/Scene.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"
#include "game/tools/ToolbarDialog.h"
#include "ui/Dialog.h"
#include "ui/StringTable.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

namespace {

// Presentation draws from a generator of its own; it starts from the seed too, so that a
// headless run and a windowed one hear the same thing, but it is never saved and never read by
// the simulation.
constexpr uint64 PresentationSeedSalt = 0x5DEECE66Dull;

template <class T>
T* FindResource(Object::ExternalList* list, const char* path) {
    if (!list) return nullptr;
    return Object::Cast<T>(list->Find(System::String(path), T::GetStaticType()));
}

// The object layer saves a reference to nothing as the bare index -1. Most of a map's cells name
// no entity and no template, so inside the body on a memory buffer such a none moves here as
// that index, the same bytes, without the object layer's lookups; anything else takes its full
// path. True when the reference was a none and has moved.
constexpr int32 SavedNoReference = -1;

bool MovedAsNoReference(IO::Serializer& s, bool none, bool resource) {
    IO::Stream& stream = s.GetStream();
    IO::MemoryStream* memory = stream.GetMemory();
    if (!memory || s.IsDependencyPass()) return false;
    const Object::PersistScope* scope = Object::PersistScope::Find(stream);
    if (!scope) return false;
    if (s.IsWriting()) {
        if (!none) return false;
        int32 index = SavedNoReference;
        s.Serialize(index);
        return true;
    }
    // A resource read forgets the last missing path; while one is remembered the full path
    // forgets it.
    if (resource && !scope->GetLastMissingPath().IsEmpty()) return false;
    const uint8* next = memory->Peek(sizeof(int32));
    if (!next) return false;
    int32 index = 0;
    std::memcpy(&index, next, sizeof(index));
    if (index != SavedNoReference) return false;
    memory->Skip(sizeof(index));
    return true;
}

}  // namespace

GameLoop::GameLoop(GameStart start)
    : m_townName(start.townName),
      m_seed(start.seed),
      m_mapSizeIndex(start.mapSizeIndex),
      m_mapGenerator(start.mapGenerator),
      m_terrainGenerator(start.terrainGenerator),
      m_climateGenerator(start.climateGenerator),
      m_savedState(std::move(start.savedState)),
      m_flags(start.disasters ? 0u : SessionLimits::FlagsNoDisasters),
      m_random(static_cast<uint64>(static_cast<uint32>(start.seed))),
      m_presentationRandom(static_cast<uint64>(static_cast<uint32>(start.seed)) ^ PresentationSeedSalt),
      m_scenarioIndex(start.scenarioIndex),
      m_keptSave(start.keptSave),
      m_ownSaveNumber(start.ownSaveNumber) {
    if (const Object::ExternalFactory* factory = Object::ExternalFactory::_singleton)
        m_contentErrorsBefore = factory->GetErrors().size();
}

GameLoop::~GameLoop() {
    // A loop abandoned before Shutdown (a chain dropped while loading) still frees its world.
    if (m_entities) {
        MakeCurrent();
        DestroyMembers();
    }
    // A loop the game never switched to (a script that quit first) is still the game's.
    delete m_pendingLoop;
    m_pendingLoop = nullptr;
    if (s_running == this) s_running = nullptr;
    if (EntityServices::GetCurrent() == this) EntityServices::SetCurrent(nullptr);
    if (&TownServices::GetCurrent() == &m_townServices) TownServices::SetCurrent(nullptr);
}

void GameLoop::MakeCurrent() {
    s_running = this;
    EntityServices::SetCurrent(this);
    TownServices::SetCurrent(&m_townServices);
    if (m_calendar) Calendar::SetCurrent(m_calendar.get());
    WireWork(true);
}

// --- Load ---------------------------------------------------------------------------------

void GameLoop::CreateMembers() {
    Object::ExternalList* list = GetResourceList();
    m_diseases = FindResource<Object::ExternalList>(list, "Game/Disease/Diseases.rsc");
    m_professions = FindResource<ProfessionList>(list, "Game/Profession/Profession.rsc");
    m_interfaceMaterial = FindResource<Graphics::Material>(list, "Material/UI/UIMaterialNoBlend.rsc");
    m_helpTopics = FindResource<Object::ExternalList>(list, "Game/Help/HelpTopics.rsc");

    m_random = System::Random(static_cast<uint64>(static_cast<uint32>(m_seed)));

    Video::Device& video = Video::Device::Get();
    const float width = video.GetWidth() > 0 ? static_cast<float>(video.GetWidth()) : 1.0f;
    const float height = static_cast<float>(video.GetHeight());
    m_camera = std::make_unique<GameCamera>(Volume::Frustum(2.0f, 70.0f, 60.0f, 60.0f * height / width), 0.0f,
                                            -40.0f, 25.0f);

    m_renderer = std::make_unique<Graphics::Renderer>();
    m_entities = std::make_unique<EntityManager>();
    m_interface = std::make_unique<UI::UserInterface>();
    m_interface->SetScreenSize(video.GetWidth(), video.GetHeight());
    CreateTownRegistry();
    m_map = std::make_unique<Map>();
    MapServices services;
    services.ground = this;
    services.entities = this;
    services.town = m_town.get();
    m_map->SetServices(services);
    m_work = std::make_unique<WorkManager>();
    m_player = std::make_unique<Player>();
    m_calendar = std::make_unique<Calendar>();
    Calendar::SetCurrent(m_calendar.get());
    CreateEnvironment();
    m_eventLog = std::make_unique<EventLog>();
    m_eventLog->SetCalendar(m_calendar.get());
    m_eventLog->SetHost(this);

    m_graphicsScene = std::make_unique<Graphics::Scene>();
    m_audioScene = std::make_unique<Audio::Scene>();
    m_pickingScene = std::make_unique<Picking::Scene>();
    m_spatialTree = std::make_unique<SpatialTree>(SessionLimits::SpatialTreeSide, nullptr);
    m_animations = std::make_unique<Graphics::AnimationManager>();
    CreateTerrain();

    m_sunLight = std::make_unique<Graphics::SunLight>();
    m_sunLight->Set(-Math::Vector3(0.5f, 0.33f, 1.33f).Normalized(), Math::Vector4(0.8f, 0.8f, 0.8f, 0.85f),
                    Math::Vector4(0.37f, 0.37f, 0.4f, 1.0f));

    m_saveLoad = std::make_unique<Save::SaveLoad>();
    m_overlays = std::make_unique<OverlayTextures>();
    m_music = std::make_unique<MusicPlayer>(FindResource<MusicList>(list, MusicPlayer::TrackListPath), this,
                                            m_presentationRandom.GetState());
    m_sky = std::make_unique<Graphics::MeshInstance>();
    m_sky->SetMesh(FindResource<Graphics::GraphicsMesh>(list, "Models/Sky/SkyMesh.rsc"));
    m_sky->Update(System::Time());

    m_eventLog->SetTables(FindResource<UI::StringTable>(list, "Dialog/StringTable.rsc:events"),
                          FindResource<UI::StringTable>(list, "Dialog/StringTable.rsc:seasons"));

    if (auto* achievements = Achievement::AchievementManager::_singleton)
        achievements->SetEventHandler([this](int32 index) { OnAchievementEvent(index); });
    ConnectTownServices();
    WireWork(true);
}

bool GameLoop::Load() {
    MakeCurrent();
    CreateMembers();

    bool ok = true;
    const int32 startedScenario = m_scenarioIndex;
    const bool restoring = m_savedState != nullptr;
    if (!CheckContent(!restoring, m_loadError)) {
        ok = false;
        m_savedState.reset();
    } else if (m_savedState) {
        // The saved environment names its own content and climate, none included.
        m_environment->Init(nullptr, nullptr, &m_random, this);
        ok = ReadState(*m_savedState, m_loadError);
        m_savedState.reset();
    } else {
        ok = CreateNewWorld();
    }
    // What the world loaded on its way (templates, descriptions) counts as well.
    if (ok && !CheckContent(!restoring, m_loadError)) ok = false;
    // Nothing of a failed load stays: the loop holds an empty world and the error.
    if (!ok) ClearForRestore();
    // A restored scenario keeps its goal progress. A saved game started as a scenario (one the
    // content ships) gets a fresh instance of the scenario it was started as.
    if (restoring && startedScenario >= 0 && startedScenario != m_scenarioIndex) {
        m_scenario.reset();
        m_scenarioIndex = startedScenario;
        m_scenarioFinished = false;
        if (ok) OpenShippedScenario();
    }
    if (!m_scenario) CreateScenarioInstance();

    m_camera->SetFrustum(SessionLimits::FrustumFieldOfView, SessionLimits::FrustumNear, SessionLimits::FrustumFar);
    m_graphicsScene->AddGlobalObject(m_terrain.get());
    m_graphicsScene->AddGlobalObject(m_sunLight.get());
    m_graphicsScene->AddGlobalObject(m_sky.get());
    m_audioScene->Pause(4, false);
    m_audioScene->Pause(3, false);
    m_audioScene->Pause(2, false);
    m_loaded = ok;
    return ok;
}

bool GameLoop::CreateNewWorld() {
    if (auto* achievements = Achievement::AchievementManager::_singleton) achievements->Reset();
    const int32 size = GenerateTerrain();
    // The registry's buckets first: the map hands it the shore cells while it starts.
    m_town->Init(size);
    m_map->Init(size);
    if (m_spatialTree) m_spatialTree->SetSide(static_cast<float>(size));
    m_overlays->Init(size);
    return PlaceStart();
}

bool GameLoop::CheckContent(bool newGame, System::String& error) const {
    std::vector<System::String> errors;
    // A new game starts from the choices of the start-up lists.
    if (GlobalData* global = GlobalData::Get(); global && newGame) errors = global->GetContentErrors();
    // A content folder without the game's list at all (the tools', the tests') runs the game
    // without its resources; a list that is there must load with everything it names.
    const System::String noList = System::String(GetResourceFilename()) + ".rsc: resource file not found";
    if (const Object::ExternalFactory* factory = Object::ExternalFactory::_singleton)
        for (size_t i = m_contentErrorsBefore; i < factory->GetErrors().size(); ++i)
            if (GetResourceList() || factory->GetErrors()[i] != noList) errors.push_back(factory->GetErrors()[i]);
    if (errors.empty()) return true;
    error = System::String("its content did not load: ") + errors.front();
    if (errors.size() > 1) error += System::String::Format(" (and %d more)", static_cast<int32>(errors.size() - 1));
    return false;
}

// A scenario started from a save the content ships opens as one made afresh does: under the
// scenario's town name and at normal speed, whatever name and speed the save was written with.
void GameLoop::OpenShippedScenario() {
    Object::ExternalList* scenarios = GlobalData::Get() ? GlobalData::Get()->GetScenarioList() : nullptr;
    const Scenario* scenario = scenarios && m_scenarioIndex < scenarios->GetCount()
                                   ? Object::Cast<Scenario>(scenarios->Get(m_scenarioIndex))
                                   : nullptr;
    if (scenario && !scenario->GetTownName().IsEmpty()) m_townName = scenario->GetTownName();
    if (m_player) {
        m_player->paused = false;
        m_player->gameSpeed = PlayerLimits::Speeds[0];
    }
}

void GameLoop::CreateScenarioInstance() {
    if (m_scenarioIndex < 0) return;
    m_scenario = std::make_unique<Achievement::AchievementInstance>();
    Object::ExternalList* scenarios = GlobalData::Get() ? GlobalData::Get()->GetScenarioList() : nullptr;
    // The front end passes only indices of the list; an index past its end gets no scenario
    // rather than reading past it.
    Achievement::Achievement* scenario = nullptr;
    if (scenarios && m_scenarioIndex < scenarios->GetCount())
        scenario = Object::Cast<Achievement::Achievement>(scenarios->Get(m_scenarioIndex));
    if (!scenario) {
        m_scenario.reset();
        return;
    }
    m_scenario->SetAchievement(scenario);
}

// --- Startup and Shutdown -------------------------------------------------------------------

bool GameLoop::Startup() {
    MakeCurrent();
    if (!m_interface) return false;
    m_interface->SetAudioScene(m_audioScene.get());
    if (GlobalData* global = GlobalData::Get()) {
        global->ApplyToUserInterface(*m_interface);
        global->SetCursor(*m_interface, Player::CursorHand);
    }
    m_interface->EnableCursor(true);
    m_interface->SetModalBackdrop([this](Video::Context*) { DrawModalBackdrop(); });
    if (m_professions) m_professions->LoadAllProfessions();
    // The root toolbar, then the windows that sit beside it (the event ribbon, the status bar,
    // the minimap).
    auto* factory = Object::ExternalFactory::_singleton;
    UI::DialogInstance* toolbar = nullptr;
    if (auto* bar = factory ? Object::Cast<UI::Dialog>(factory->FindOrLoadQuietly(ToolbarDialog::DialogPath)) : nullptr) {
        toolbar = new ToolbarDialog(m_interface.get(), bar, nullptr, nullptr);
        m_interface->AddDialog(toolbar);
    }
    GameWindows::OpenAtStart(*m_interface, toolbar);
    // A script-driven run has no player to keep an autosave for, and must not write into the saves.
    if (m_loaded && !m_scriptDriven) AutoSaveDialog::Open(*m_interface);
    m_interface->SetFullscreenFade(true, System::Color(SessionLimits::FadeColour), true);
    m_interface->SetFullscreenFade(false, System::Color(SessionLimits::FadeColour), false);
    m_player->Startup();
    DebugUI::OpenIfDeveloper(*this);
    m_started = true;
    NoteLoopStarted("game");
    if (m_frameObserver) m_frameObserver(*this, Phase::Started);
    // A body that could not be read leaves nothing to play: back to the menu, whose loading
    // screen says why.
    if (m_loaded && !m_keptSave.IsEmpty()) IO::FileSystem::RemoveFile(m_keptSave);
    // A town read from a file the player can load again is as saved until something changes.
    if (m_ownSaveNumber == SaveLoadDialog::OwnSaveFromFile) {
        m_ownSaveNumber = -1;
        if (m_loaded) NoteSaved(-1);
    }
    if (m_loaded && m_ownSaveNumber >= 0) NoteSaved(m_ownSaveNumber);
    if (!m_loaded && m_pendingLoop == nullptr && s_returnToMenu) {
        s_startFailure = m_loadError.IsEmpty() ? System::String("the game could not be started") : m_loadError;
        if (!m_keptSave.IsEmpty()) s_startFailure = s_startFailure + System::String(" (the town is kept among the saves)");
        LoaderDialogLoop::PostNotice(m_loadError);
        SetPendingLoop(s_returnToMenu());
    }
    return true;
}

System::String GameLoop::TakeStartFailure() {
    System::String why = s_startFailure;
    s_startFailure = System::String();
    return why;
}

void GameLoop::Shutdown() {
    MakeCurrent();
    if (auto* achievements = Achievement::AchievementManager::_singleton) achievements->SetEventHandler(nullptr);
    m_flags &= ~SessionLimits::FlagCitizenDeathSwitch;
    if (m_player) m_player->SetTool(nullptr);
    if (m_interface) {
        m_interface->EnableCursor(false);
        m_interface->SetModalBackdrop(nullptr);
    }
    if (m_audioScene) m_audioScene->StopAll();
    ReleaseWorkers();
    DestroyMembers();
    m_started = false;
}

void GameLoop::DestroyMembers() {
    if (m_entities) m_entities->ClearAll();
    if (m_graphicsScene) {
        if (m_terrain) m_graphicsScene->RemoveGlobalObject(m_terrain.get());
        m_graphicsScene->RemoveGlobalObject(m_sunLight.get());
        m_graphicsScene->RemoveGlobalObject(m_sky.get());
    }
    m_scenario.reset();
    m_camera.reset();
    m_renderer.reset();
    m_entities.reset();
    m_interface.reset();
    WireWork(false);
    m_town.reset();
    m_townServices.registry = nullptr;
    m_map.reset();   // stops the pathfinding thread
    m_work.reset();
    if (m_player) m_player->Shutdown();
    m_player.reset();
    // Nothing reads the year through a calendar that is gone.
    if (Calendar::GetCurrent() == m_calendar.get()) Calendar::SetCurrent(nullptr);
    m_calendar.reset();
    m_environment.reset();
    m_eventLog.reset();
    m_terrain.reset();
    m_sky.reset();
    m_sunLight.reset();
    m_graphicsScene.reset();
    m_audioScene.reset();
    m_pickingScene.reset();
    m_animations.reset();
    m_spatialTree.reset();
    m_saveLoad.reset();
    m_overlays.reset();
    m_music.reset();
}

void GameLoop::SetPendingLoop(Engine::UpdateLoop* loop) {
    if (m_interface) {
        if (GlobalData* global = GlobalData::Get()) global->SetCursor(*m_interface, CursorHourglass);
        m_interface->SetFullscreenFade(true, System::Color(SessionLimits::FadeColour), false);
    }
    if (m_pendingLoop && m_pendingLoop != loop) delete m_pendingLoop;
    m_pendingLoop = loop;
}

void GameLoop::ReleaseSaveLoad() { m_saveLoad.reset(); }

void GameLoop::OnVideoError() {
    if (m_terrain) m_terrain->ReleaseVideoBuffers();
    if (m_overlays) m_overlays->ReleaseTextures();
}

void GameLoop::OnVideoRestart() {
    if (m_terrain) m_terrain->RestoreVideoBuffers();
    if (m_overlays) m_overlays->RestoreTextures();
}

// --- EntityServices -------------------------------------------------------------------------

int32 GameLoop::GetMapSize() const { return m_map ? m_map->GetSize() : 0; }

Math::Vector3 GameLoop::GetSurfacePoint(const Math::Vector3& point) {
    return m_map && m_map->GetSize() > 0 ? m_map->GetSurfacePoint(point.x, point.y, false) : point;
}

uint32 GameLoop::AddStructureMesh(const Picking::PickingMesh* mesh, const Math::Transform& transform, int32 column,
                                  int32 row, int32 width, int32 height, bool countCells) {
    if (!m_map) return Picking::Scene::InvalidHandle;
    return m_map->AddPickingMesh(mesh, transform, column, row, width, height, countCells);
}

void GameLoop::RemoveStructureMesh(uint32 handle, int32 column, int32 row, int32 width, int32 height) {
    if (m_map) m_map->RemovePickingMesh(handle, column, row, width, height);
}

int32 GameLoop::GetCellType(int32 column, int32 row) {
    return m_map && m_map->IsInsideCell(column, row) ? m_map->GetCellType(m_map->CellIndex(column, row)) : 0;
}

ComponentEntity* GameLoop::GetCellObject(int32 column, int32 row) {
    return m_map && m_map->IsInsideCell(column, row) ? m_map->GetZoneOrOccupant(m_map->CellIndex(column, row))
                                                      : nullptr;
}

bool GameLoop::IsStatusIconEnabled() {
    GameSettings* settings = GameSettings::GetCurrent();
    return !settings || settings->statusIconEnable;
}

int32 GameLoop::GetStatusIconOpacity() {
    GameSettings* settings = GameSettings::GetCurrent();
    return settings ? settings->statusIconOpacity : 100;
}

int32 GameLoop::GetStatusIconScale() {
    GameSettings* settings = GameSettings::GetCurrent();
    return settings ? settings->statusIconScale : 100;
}

// --- MapEntities ----------------------------------------------------------------------------

// A pile that gives way to a footprint is lost to the town, and its goods leave the books.
void GameLoop::RemoveEntity(ComponentEntity* entity) {
    if (auto* pile = entity ? entity->GetComponent<RawMaterialComponent>() : nullptr) pile->Discard();
    if (m_entities) m_entities->Remove(entity);
}

// A building is never displaced silently; a plant or rock gives way to any footprint, and a
// pile to a plant seeded over it.
bool GameLoop::MayDisplace(ComponentEntity* occupant, ComponentEntity* newcomer) {
    if (IsNaturalResource(occupant)) return true;
    return occupant && occupant->GetComponent<RawMaterialComponent>() && IsNaturalResource(newcomer);
}
bool GameLoop::IsNaturalResource(ComponentEntity* entity) {
    return entity && entity->GetComponent<NaturalResourceComponent>() != nullptr;
}

const ComponentDescription* GameLoop::GetTemplate(ComponentEntity* entity) {
    return entity ? entity->GetTemplate() : nullptr;
}


void GameLoop::SerializeEntity(IO::Serializer& s, ComponentEntity*& entity) {
    if (MovedAsNoReference(s, entity == nullptr, false)) {
        if (s.IsReading()) entity = nullptr;
        return;
    }
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, entity);
}

void GameLoop::SerializeTemplate(IO::Serializer& s, const ComponentDescription*& description) {
    if (MovedAsNoReference(s, description == nullptr, true)) {
        if (s.IsReading()) description = nullptr;
        return;
    }
    auto* d = const_cast<ComponentDescription*>(description);
    Object::ExternalPtr<ComponentDescription>::Serialize(s, d);
    if (s.IsReading() && !s.IsDependencyPass()) description = d;
}

// --- EventLogHost and MusicPlayerHost -------------------------------------------------------

void GameLoop::SetGameSpeed(int32 speed) {
    if (m_player) m_player->gameSpeed = speed;
}

void GameLoop::SlowDown() {
    if (m_player) m_player->SlowDown();
}

int32 GameLoop::GetMonth() { return m_calendar ? m_calendar->GetMonth() : 0; }

float GameLoop::GetMood() {
    if (!m_town || m_town->CountCitizens() == 0) return 0.0f;
    float health = 0.0f, happiness = 0.0f;
    int32 citizens = 0;
    for (int32 i = 0; i < m_town->CountCitizens(); ++i) {
        const CitizenComponent* citizen = m_town->GetCitizen(i);
        if (!citizen) continue;
        health += citizen->health;
        happiness += citizen->happiness;
        ++citizens;
    }
    // The maxima of the first citizen's description stand for everyone's.
    const CitizenComponent* first = m_town->GetCitizen(0);
    const CitizenDescription* d = first ? first->GetCitizenDescription() : nullptr;
    return MusicPlayer::ComputeMood(citizens, health, happiness, d ? d->maxHealth : 0.0f, d ? d->maxHappiness : 0.0f);
}
