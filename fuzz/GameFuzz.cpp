// A saved game loaded the way `--load` loads one: the save file read from disk, its body handed to
// a fresh game loop over the game's own content, the loop loaded and started. A game that loads
// then runs a few frames at the fastest speed and is saved; that save must load again, and saving
// the game it gives must write the same bytes. The input is a save file whose body is stored
// uncompressed (see SaveInput.h); the seeds are saves the game writes of small flat worlds.
//
// A damaged reference to another entity shows only once that entity is gone, and a plant lives
// for game years: on one input in four (chosen by its bytes, so that a finding replays) the
// plants that could die of age saved before a point the input chooses leave the world after the
// first frames, and the game runs on before it is saved. A damaged reference can only name an
// object read before it, so the plants after that point are the ones that may still point into
// those gone; an update or the save, which touches every saved reference, then reads it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "SaveInput.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/session/SessionLimits.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"

namespace {

// Frames the loaded game runs before it is saved: a few steps of every update group.
constexpr int FramesRun = 20;

struct Game {
    Headless::HeadlessBackend backend;
    std::unique_ptr<Engine::Engine> engine;
    std::unique_ptr<Engine::MainLoop> main;
    std::unique_ptr<GlobalData> global;
    GameSettings settings;
};

Game* g_game = nullptr;
Fuzz::MemoryFile g_file("game.sav");

// A loaded and started loop for start; null when the load failed (the loop is gone again).
std::unique_ptr<GameLoop> StartLoop(GameStart start) {
    auto loop = std::make_unique<GameLoop>(std::move(start));
    loop->LoadAll();
    loop->Startup();
    if (loop->HasLoaded()) return loop;
    loop->Shutdown();
    return nullptr;
}

void RunFrames(GameLoop& loop, int frames) {
    loop.GetPlayer()->paused = false;
    loop.GetPlayer()->gameSpeed = SessionLimits::FastestSpeed;
    for (int i = 0; i < frames; ++i) loop.Update(Engine::MainLoop::FixedStep);
}

// The first share (of 256) of the plants with an age limit that no worker is after leave the
// world, as their deaths of age would take them.
void RemovePlants(GameLoop& loop, int share) {
    EntityManager* entities = loop.GetEntityManager();
    if (!entities) return;
    std::vector<ComponentEntity*> plants;
    for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
        ComponentEntity* e = entities->GetEntity(i);
        const auto* growth = e ? e->GetComponent<GrowthComponent>() : nullptr;
        const auto* resource = e ? e->GetComponent<NaturalResourceComponent>() : nullptr;
        if (growth && resource && !e->IsDead() && growth->GetAgeLimit() > 0.0f && !resource->IsTargeted()) plants.push_back(e);
    }
    const size_t gone = plants.size() * static_cast<size_t>(share) / 256;
    for (size_t i = 0; i < gone; ++i) entities->Remove(plants[i]);
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "fuzz_game: %s\n", what);
    std::abort();
}

// New games on the smallest flat world, one for each start condition, saved at the start and
// after a few days.
void WriteSeeds() {
    auto& factory = *Object::ExternalFactory::_singleton;
    const char* starts[] = {"Game/StartCondition/Settlers.rsc", "Game/StartCondition/Frontier.rsc",
                            "Game/StartCondition/RiverTrade.rsc"};
    int32 seed = 1;
    for (const char* path : starts) {
        GameStart start;
        start.seed = seed++;
        start.townName = "Seedbrook";
        start.mapGenerator = factory.FindOrLoad(System::String(path));
        start.climateGenerator = factory.FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        std::unique_ptr<GameLoop> loop = StartLoop(std::move(start));
        if (!loop) continue;
        for (int days : {0, 3}) {
            // A day is a twelfth of a month; frames of the fastest speed until it has passed.
            const double seconds = SessionLimits::MonthLength.AsSeconds() / 12.0 * days;
            RunFrames(*loop, static_cast<int>(seconds / (Engine::MainLoop::FixedStep.AsSeconds() * SessionLimits::FastestSpeed)));
            Save::SaveInfo info;
            info.name = loop->GetTownName();
            System::String error;
            const std::string name = Fuzz::SeedFolder() + "/game-" + std::to_string(seed - 1) + "-day" +
                                     std::to_string(days) + ".sav";
            Save::SaveLoad::WriteSaveFile(System::String(name.c_str()), info, loop->WriteBody(), error);
        }
        loop->Shutdown();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string temp = Fuzz::TempFolder();
    setenv("STEADING_SAVE_DIR", (temp + "/save").c_str(), 1);
    setenv("STEADING_CONFIG_DIR", (temp + "/config").c_str(), 1);
    setenv("STEADING_DATA_DIR", (Fuzz::SourceFolder() + "/data").c_str(), 1);
    g_game = new Game;
    g_game->backend.Install();
    g_game->engine = std::make_unique<Engine::Engine>();
    if (!g_game->engine->Startup("", 0x20000000u, false)) Fault("the engine does not start");
    Object::ExternalFactory::_singleton->SetQuiet(true);
    g_game->main = std::make_unique<Engine::MainLoop>(g_game->engine.get());
    g_game->global = std::make_unique<GlobalData>();
    g_game->settings.SetDefaults();
    GameSettings::SetCurrent(&g_game->settings);
    if (!Fuzz::SeedFolder().empty()) WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file = Fuzz::StoredSaveFile(data, size);
    Save::SaveInfo info;
    std::vector<uint8> packed;
    System::String error;
    if (!Save::SaveLoad::ReadSaveFile(System::String(g_file.Write(file.data(), file.size())), info, &packed, error))
        return 0;
    GameStart start;
    start.savedState = std::make_unique<Save::SavedState>(std::move(packed));
    std::unique_ptr<GameLoop> loop = StartLoop(std::move(start));
    if (!loop) return 0;
    RunFrames(*loop, FramesRun);
    if (size > 0 && data[size / 2] % 4 == 0) {
        RemovePlants(*loop, data[size / 3]);
        RunFrames(*loop, FramesRun);
    }
    Save::SavedState first;
    if (!loop->Store(first)) Fault("a loaded game cannot be saved");
    loop->Shutdown();
    loop.reset();

    GameStart again;
    again.savedState = std::make_unique<Save::SavedState>(first);
    loop = StartLoop(std::move(again));
    if (!loop) Fault("the game does not load its own save");
    Save::SavedState second;
    if (!loop->Store(second)) Fault("a reloaded game cannot be saved");
    loop->Shutdown();
    if (second.GetBytes() != first.GetBytes()) Fault("a reloaded game saves other bytes than it read");
    return 0;
}
