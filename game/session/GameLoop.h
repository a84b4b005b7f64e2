#pragma once
// The running game. A GameLoop owns every object of one session: it builds them in Load (then
// restores a saved game or generates a new world), runs them frame by frame, saves and restores
// them as one body, and destroys them in Shutdown.
//
// Contract:
// - One GameLoop at a time is "running": GetRunning() names it from the start of its Load until
//   its destructor. Every subsystem reaches the session's objects through it; components reach
//   the scenes and the generator through EntityServices, which the loop installs.
// - Simulation draws only from the game's generator (seeded with the seed, saved with the game).
//   Sound, music and other presentation draw from a second generator that is never saved and
//   never steers the world, so a game replays from its seed alone.
// - The body is read and written by one function, Serialize, in a fixed order. A body that
//   fails to read (truncated, damaged, newer than this build) changes nothing: a running game
//   goes back to the state it had before the load (it is saved first and restored from that
//   copy), and a loop loading its first world ends up empty with the error kept in
//   GetLoadError().
// - The town registry, the terrain, the environment and the generators are created, stepped
//   and saved in GameLoopWorld.cpp; pieces whose subsystems are not in this build yet keep their
//   place there as seams.
#include <functional>
#include <memory>
#include <vector>

#include "engine/UpdateLoop.h"
#include "game/entity/EntityServices.h"
#include "game/session/EventLog.h"
#include "game/session/MusicPlayer.h"
#include "game/terrain/EnvironmentServices.h"
#include "game/town/TownServices.h"
#include "game/world/MapServices.h"
#include "system/Random.h"
#include "system/String.h"
#include "system/Time.h"

namespace Achievement { class AchievementInstance; }
namespace Audio { class Scene; }
namespace Graphics {
class AnimationManager;
class Material;
class MeshInstance;
class Renderer;
class Scene;
class SunLight;
}
namespace IO { class CompressedMemoryStream; class MemoryStream; class Stream; class Serializer; }
namespace Object { class External; class ExternalList; }
namespace Picking { class Scene; }
namespace Save { class SaveLoad; class SavedState; }
namespace UI { class UserInterface; }

class Calendar;
class EntityManager;
class Environment;
class GameCamera;
class Map;
class OverlayTextures;
class Player;
class Profession;
class ProfessionList;
class SpatialTree;
class Terrain;
class TownRegistry;
class WorkManager;

// What a new game is built from (the new-game dialog's choices), or the saved game to restore.
struct GameStart {
    std::unique_ptr<Save::SavedState> savedState;   // null for a new game
    int32 scenarioIndex = -1;
    System::String townName;
    int32 seed = 0;
    int32 mapSizeIndex = 0;
    bool disasters = true;
    // The map, terrain and climate generators chosen (resources of the engine's factory).
    Object::External* mapGenerator = nullptr;
    Object::External* terrainGenerator = nullptr;
    Object::External* climateGenerator = nullptr;
    // A save that holds this game while it is made again (a mod reload): removed once the game
    // runs, kept (and named in the menu's message) when it does not.
    System::String keptSave;
    // The number of the save the game is loaded from, in the save store; -1 for none.
    int32 ownSaveNumber = -1;
};

class GameLoop : public Engine::UpdateLoop,
                 public EntityServices,
                 public MapGround,
                 public MapEntities,
                 public EventLogHost,
                 public MusicPlayerHost,
                 public TownEvents,
                 public TownProfessions,
                 public EnvironmentServices {
public:
    explicit GameLoop(GameStart start);
    ~GameLoop() override;

    static GameLoop* GetRunning() { return s_running; }

    // Hooks of the program: the chain a loop whose saved game could not be read goes back to
    // (the main menu), and an observer that sees the loop once it started and then every frame
    // after its work (a script run). The observer is this game's alone and goes with it: the
    // games the player starts after leaving for the menu are never the script's. A script that
    // plays the game itself (script-driven) keeps it out of the player's autosaves; one that only
    // watches a person's game does not. (Not the scripted tutorial game of the flags word: that
    // one is the player's.)
    using LoopFactory = Engine::UpdateLoop* (*)();
    static void SetReturnToMenu(LoopFactory factory) { s_returnToMenu = factory; }
    enum class Phase { Started, FrameEnd };
    using FrameObserver = std::function<void(GameLoop&, Phase)>;
    void SetFrameObserver(FrameObserver observer, bool scriptDriven) {
        m_frameObserver = std::move(observer);
        m_scriptDriven = scriptDriven;
    }

    // --- engine loop operations
    bool Startup() override;
    void Shutdown() override;
    bool Update(System::Time dt) override;
    void Draw(float fraction) override;
    void DrawFailed() override {}
    bool Load() override;
    bool SaveRestore(bool store, Save::SavedState* state) override;
    void OnVideoError() override;
    void OnVideoRestart() override;
    static constexpr const char* ResourceListName = "Game/Game";
    const char* GetResourceFilename() const override { return ResourceListName; }

    // --- switching loops
    // Hourglass, fade to black, and remember the chain that replaces this loop; the switch
    // happens once the fade has run its course.
    void SetPendingLoop(Engine::UpdateLoop* loop);
    Engine::UpdateLoop* GetPendingLoop() const { return m_pendingLoop; }
    void ReleaseSaveLoad();

    // --- the saved body
    // Both directions, by the stream's direction. False when the stream failed; the reason is
    // the stream's failure.
    bool Serialize(IO::Stream& stream);
    // Writes the body into a saved state (through the compressed stream); false, with the
    // reason in GetStoreError, when the body cannot be saved (one larger than a save may hold).
    bool Store(Save::SavedState& state);
    System::String GetStoreError() const override { return m_storeError; }
    // Restores a saved state; on failure the game is as it was and error says why.
    bool Restore(const Save::SavedState& state, System::String& error);
    // Reads a plain body from any stream over an emptied world, as a restore reads one, for tools
    // that watch the read; on failure the world is left empty and error says why.
    bool ReadBody(IO::Stream& stream, System::String& error);
    // The uncompressed body as a save writes it, and a 64-bit hash of it.
    std::vector<uint8> WriteBody();
    static uint64 HashBody(const std::vector<uint8>& body);
    // The game's hash, the one --hash prints: the body but the terrain's overview picture and
    // what belongs to the player rather than the town (the achievements still running, and the
    // log's records of achievements earned). The graphics card draws that picture (a headless
    // game has none), and an achievement is announced only the first time the player earns it,
    // so the same seed and the same inputs give the same hash headless and in a window, on any
    // screen, whatever the player has earned before. The saves keep all of it.
    uint64 HashGame();
    // The same, for a caller that must not take a hash of nothing for the town's: false, with the
    // save's own message in error, when the town cannot be written.
    bool HashGame(uint64& hash, System::String& error);
    // The player's own save of this town: saving on leaving goes over it rather than into a new
    // one, and loading another town asks first only when there is play the save does not hold.
    // NoteSaved is called once a save of the town (or the load of one) is done; number is the
    // save's, or -1 to keep the town's own (an autosave).
    void NoteSaved(int32 number);
    // A save deleted from the list: when it was the town's own, the town holds play no save
    // holds (as far as anyone knows), and the next save on leaving makes a new one.
    void NoteSaveDeleted(int32 number);
    int32 GetOwnSaveNumber() const { return m_ownSaveNumber; }
    bool IsSavedAsItStands();
    // Where each row of the last written body ended (offsets into WriteBody's bytes).
    const std::vector<int64>& GetBodyRowEnds() const { return m_rowEnds; }
    const System::String& GetLoadError() const { return m_loadError; }
    bool HasLoaded() const { return m_loaded; }
    // A run nobody watches (headless, no screenshot) skips drawing the world: culling every mesh
    // of a forest each frame costs more than the steps it shows.
    void SetWorldDrawn(bool drawn) { m_worldDrawn = drawn; }

    // --- the frame
    void TakeScreenshot();
    // The world of a frame, without the interface.
    void DrawWorld(float fraction);
    // What lies behind a modal question's frames.
    void DrawModalBackdrop();
    void OnScenarioFinished();
    void OnAchievementEvent(int32 achievementIndex);
    // The number of simulation steps run so far, and the frames since Startup.
    int64 GetStepCount() const { return m_steps; }

    // --- what the session's subsystems reach
    System::String GetTownName() const { return m_townName; }
    // The player's new name for the town (the map window); saved with the game.
    void SetTownName(const System::String& name) { m_townName = name; }
    // Why the last game that could not be read or made went back to the menu (empty: none);
    // cleared by the call.
    static System::String TakeStartFailure();
    int32 GetSeed() const { return m_seed; }
    // The stage (1 to 5) terrain generation has reached for the loading screen; 0 before any.
    int32 GetLoadingStage() const { return m_loadingStage; }
    int32 GetMapSizeIndex() const { return m_mapSizeIndex; }
    Object::External* GetMapGenerator() const { return m_mapGenerator; }
    Object::External* GetTerrainGenerator() const { return m_terrainGenerator; }
    Object::External* GetClimateGenerator() const { return m_climateGenerator; }
    uint32 GetFlags() const { return m_flags; }
    void SetFlags(uint32 flags) { m_flags = flags; }
    int32 GetScenarioIndex() const { return m_scenarioIndex; }
    bool IsScenarioFinished() const { return m_scenarioFinished; }
    Achievement::AchievementInstance* GetScenarioInstance() const { return m_scenario.get(); }
    System::Time GetPlayedTime() const { return m_playedTime; }
    System::Random& GetGameRandom() { return m_random; }
    System::Random& GetPresentationRandom() { return m_presentationRandom; }

    EntityManager* GetEntityManager() const { return m_entities.get(); }
    Map* GetMap() const { return m_map.get(); }
    TownRegistry* GetTownRegistry() const { return m_town.get(); }
    Terrain* GetTerrain() const { return m_terrain.get(); }
    Environment* GetEnvironment() const { return m_environment.get(); }
    WorkManager* GetWorkManager() const { return m_work.get(); }
    Player* GetPlayer() const { return m_player.get(); }
    Calendar* GetCalendar() const { return m_calendar.get(); }
    EventLog* GetEventLog() const { return m_eventLog.get(); }
    GameCamera* GetCamera() const { return m_camera.get(); }
    UI::UserInterface* GetUserInterface() const { return m_interface.get(); }
    Save::SaveLoad* GetSaveLoad() const { return m_saveLoad.get(); }
    SpatialTree* GetSpatialTree() const { return m_spatialTree.get(); }
    // Its counters hold the last frame drawn (the developer panel shows them).
    Graphics::Renderer* GetRenderer() const { return m_renderer.get(); }
    OverlayTextures* GetOverlayTextures() const { return m_overlays.get(); }
    ProfessionList* GetProfessions() const { return m_professions; }
    Object::ExternalList* GetDiseases() const { return m_diseases; }
    Object::ExternalList* GetHelpTopics() const { return m_helpTopics; }

    // --- EntityServices
    Graphics::Scene* GetGraphicsScene() override { return m_graphicsScene.get(); }
    Picking::Scene* GetPickingScene() override { return m_pickingScene.get(); }
    Audio::Scene* GetAudioScene() override { return m_audioScene.get(); }
    System::Random* GetRandom() override { return &m_random; }
    bool IsWorldDrawn() const override { return m_worldDrawn; }
    int32 GetMapSize() const override;
    Math::Vector3 GetSurfacePoint(const Math::Vector3& point) override;
    uint32 AddStructureMesh(const Picking::PickingMesh* mesh, const Math::Transform& transform, int32 column,
                            int32 row, int32 width, int32 height, bool countCells) override;
    void RemoveStructureMesh(uint32 handle, int32 column, int32 row, int32 width, int32 height) override;
    int32 GetCellType(int32 column, int32 row) override;
    ComponentEntity* GetCellObject(int32 column, int32 row) override;
    int32 AddDecal(const TerrainDecal& decal) override;
    void RemoveDecal(int32 slot) override;
    void GetCellTriangles(int32 column, int32 row, Math::Vector3 points[6]) override;
    float GetTemperature() override;
    bool IsStatusIconEnabled() override;
    int32 GetStatusIconOpacity() override;
    int32 GetStatusIconScale() override;
    bool GetFootprint(const ComponentEntity& entity, Footprint& out) override;
    bool IsMultiObject(const ComponentEntity& entity) override;
    int32 GetPartCount(const ComponentEntity& entity) override;
    ComponentEntity* GetPart(const ComponentEntity& entity, int32 index) override;
    bool GetStorage(const ComponentEntity& entity, Collection::Array<StoredGoods>& entries, int32& capacity) override;
    int32 GetSpacePerUnit(const ComponentDescription& itemType) override;
    void AbortActionsOn(ComponentEntity& entity) override;

    // --- EventLogHost and MusicPlayerHost
    void SlowDown() override;
    void SetGameSpeed(int32 speed);
    int32 GetMonth() override;
    float GetMood() override;

    // --- MapGround: the terrain, or flat land at height 0 in a world without one (GameLoopWorld.cpp)
    float RayDown(float x, float y, Math::Vector3* normal) override;
    bool GetGroundCell(float x, float y, GroundCell& cell) const override;
    void SetVertexHeight(float x, float y, float height) override;
    void RebuildGroundOverlays(Map& map) override;
    // The terrain notes each change of its heights, and its own end.
    bool NotesHeightChanges() const override { return true; }

    // --- MapEntities
    void RemoveEntity(ComponentEntity* entity) override;
    bool MayDisplace(ComponentEntity* occupant, ComponentEntity* newcomer) override;
    bool IsNaturalResource(ComponentEntity* entity) override;
    const ComponentDescription* GetTemplate(ComponentEntity* entity) override;
    bool GetFootprint(ComponentEntity* entity, int32& x, int32& y, int32& w, int32& h) override;
    void SerializeEntity(IO::Serializer& s, ComponentEntity*& entity) override;
    void SerializeTemplate(IO::Serializer& s, const ComponentDescription*& description) override;

    // --- TownEvents and TownProfessions (the event log and the profession list, for the town)
    void Post(int32 type, int32 kind, ComponentEntity* target) override;
    const Profession* GetGeneral() const override;
    int32 CountListed() const override;
    const Profession* GetListed(int32 index) const override;
    uint64 GetOrderKey(const Profession* profession) const override;
    void SerializeRef(IO::Serializer& s, const Profession*& profession, const char* label) override;

    // --- EnvironmentServices (GetGraphicsScene, RemoveEntity and SerializeEntity serve it too)
    System::Time GetTimeOfYear() override;
    bool IsWeatherShown() override;
    uint32 GetDisabledDisasters() override { return m_flags; }
    Graphics::SunLight* GetSunLight() override { return m_sunLight.get(); }
    ComponentEntity* SpawnEntity(ComponentDescription* templ) override;

private:
    // The scalar rows of the body, read into a copy and taken over only when the whole body read.
    struct BodyScalars {
        int32 seed = 0;
        int32 mapSizeIndex = 0;
        uint32 flags = 0;
        int32 scenarioIndex = -1;
        System::String townName;
        bool scenarioFinished = false;
        Object::External* mapGenerator = nullptr;
        Object::External* terrainGenerator = nullptr;
        Object::External* climateGenerator = nullptr;
    };

    void CreateMembers();
    void DestroyMembers();
    // False (and the reason in the load error) when the start condition finds no place to start.
    bool CreateNewWorld();
    // False (and why in error) when content the game needs did not load.
    bool CheckContent(bool newGame, System::String& error) const;
    void CreateScenarioInstance();
    void OpenShippedScenario();
    void MakeCurrent();
    // Empties the world the body fills (entities, jobs, log) before a body is read into it.
    void ClearForRestore();
    bool ReadState(const Save::SavedState& state, System::String& error);
    // The saved state's body unpacked into the game's body buffer; false (and why in error) when
    // it is damaged. Nothing of the running game is touched.
    bool UnpackState(const Save::SavedState& state, System::String& error);
    // Reads the body UnpackState left.
    bool ReadUnpacked(System::String& error);
    // One buffer for every save and load of this game: neither faults in fresh memory.
    IO::CompressedMemoryStream& BodyBuffer();
    struct Body;
    void SerializeRows(IO::Serializer& s, IO::Stream& stream, BodyScalars& scalars, System::Random& random,
                       System::Random& presentationRandom);
    void MarkRow(IO::Stream& stream);

    // Frame parts.
    void RunSimulation(System::Time dt);
    // The layout dump's state lines of the town (only while the dump is on).
    void NoteDumpState();
    void Step(System::Time dt, int32 index, int32 count);
    void UpdateScenario(System::Time dt);

    // GameLoopWorld.cpp: the terrain, environment, town registry and generators.
    int32 MapSizeForIndex(int32 index) const;
    void CreateTownRegistry();
    void ConnectTownServices();
    void ReleaseWorkers();
    void CreateEnvironment();
    void CreateTerrain();
    bool HasGround() const;
    // A new game's terrain; the map size in cells it was made for.
    int32 GenerateTerrain();
    // The start condition's town on the new map; false with the placement's error when it fails.
    bool PlaceStart();
    void StepWorldParts(System::Time dt);
    void FrameWorldParts(System::Time dt);
    bool SerializeTerrain(IO::Stream& stream);
    bool SerializeTownRegistry(IO::Stream& stream);
    bool SerializeEnvironment(IO::Stream& stream);
    void AfterBodyRead();
    // Installs (or, with false, clears) the services of this loop's jobs, actions, citizens and
    // sites.
    void WireWork(bool install);

    static inline GameLoop* s_running = nullptr;
    static inline LoopFactory s_returnToMenu = nullptr;
    static inline System::String s_startFailure;

    FrameObserver m_frameObserver;
    bool m_scriptDriven = false;   // a command-line script plays this game
    bool m_savedKnown = false;     // m_savedHash holds the game as last saved or loaded
    uint64 m_savedHash = 0;
    System::String m_townName;
    int32 m_seed = 0;
    int32 m_mapSizeIndex = 0;
    int32 m_loadingStage = 0;
    System::Time m_playedTime;
    Object::External* m_mapGenerator = nullptr;
    Object::External* m_terrainGenerator = nullptr;
    Object::External* m_climateGenerator = nullptr;
    std::unique_ptr<Save::SavedState> m_savedState;

    std::unique_ptr<Graphics::Scene> m_graphicsScene;
    std::unique_ptr<Graphics::AnimationManager> m_animations;
    std::unique_ptr<Picking::Scene> m_pickingScene;
    std::unique_ptr<Audio::Scene> m_audioScene;
    std::unique_ptr<MusicPlayer> m_music;
    std::unique_ptr<SpatialTree> m_spatialTree;
    std::unique_ptr<Graphics::Renderer> m_renderer;
    std::unique_ptr<UI::UserInterface> m_interface;
    Object::ExternalList* m_helpTopics = nullptr;
    Object::ExternalList* m_diseases = nullptr;
    ProfessionList* m_professions = nullptr;
    Graphics::Material* m_interfaceMaterial = nullptr;
    bool m_screenshotNoInterface = false;
    bool m_drawingFrame = false;   // Draw is drawing the interface over the world it drew
    bool m_screenshotWithInterface = false;
    Engine::UpdateLoop* m_pendingLoop = nullptr;
    uint32 m_flags = 0;
    System::Random m_random;
    System::Random m_presentationRandom;
    std::unique_ptr<GameCamera> m_camera;
    std::unique_ptr<EntityManager> m_entities;
    std::unique_ptr<TownRegistry> m_town;
    TownServices m_townServices;
    std::unique_ptr<Map> m_map;
    std::unique_ptr<Graphics::SunLight> m_sunLight;
    std::unique_ptr<Graphics::MeshInstance> m_sky;
    std::unique_ptr<Terrain> m_terrain;
    std::unique_ptr<Environment> m_environment;
    std::unique_ptr<WorkManager> m_work;
    std::unique_ptr<Player> m_player;
    std::unique_ptr<Calendar> m_calendar;
    std::unique_ptr<EventLog> m_eventLog;
    std::unique_ptr<Save::SaveLoad> m_saveLoad;
    std::unique_ptr<OverlayTextures> m_overlays;
    std::unique_ptr<Achievement::AchievementInstance> m_scenario;
    bool m_scenarioFinished = false;
    int32 m_scenarioIndex = -1;
    // The resource factory's errors before this game's own loading: those after are its content's.
    size_t m_contentErrorsBefore = 0;

    bool m_loaded = false;
    bool m_worldDrawn = true;
    bool m_started = false;
    System::String m_loadError;
    System::String m_storeError;
    System::String m_keptSave;
    int32 m_ownSaveNumber = -1;
    std::unique_ptr<IO::CompressedMemoryStream> m_saveBuffer;
    std::unique_ptr<IO::MemoryStream> m_bodyBuffer;
    std::vector<int64> m_rowEnds;
    int64 m_rowStart = 0;
    bool m_hashing = false;   // the body is written for HashGame
    const char* m_failedRow = nullptr;   // the row of the body that failed first, if any
    int64 m_steps = 0;
};
