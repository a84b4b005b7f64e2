// The entity windows on a town of 2,000 citizens of the game's own content: a frame of every open
// panel (a citizen, a house, a workplace, a storehouse holding every kind of goods, a workshop and
// the profession table), opening a window, and building the profession table.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/citizen/CitizenComponent.h"
#include "game/data/ProfessionList.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/DebugUI.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/WorkPlaceUI.h"
#include "input/Configuration.h"
#include "object/ExternalFactory.h"
#include "save/SavedState.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace {
// One town is built the first time a benchmark asks for it and then shared by all three, so its
// start-up cost stays out of the timed loops. The constructor starts the engine on a headless
// backend, fills the town, and picks the entities whose windows are opened later. Each benchmark
// takes the town's user interface, opens windows on it, and closes them again before it ends, so
// the next one does not inherit them. The allocation counter is global: the frame benchmark reads
// it before and after its loop and reports the difference per frame.
std::atomic<int64_t> g_allocations{0};
}  // namespace

// Every allocation of the program counted, to show the panels' steady frame makes none. (GCC takes
// the replaced pair for the built-in one and warns of a mismatch that is not there.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Counted before malloc is tried, so a failed request counts too. The counter is atomic
    // because allocations can come from several threads at once.
    ++g_allocations;
    // malloc(0) may return null, which would be taken for a lack of memory here, so a request for
    // zero bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The constructor of BigTown writes this text to the scratch directory as ProfessionTable.rsc, so
// it is loaded by path like the game's own dialogs.
constexpr const char* ProfessionTableDialog = R"(Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" layout = "column 2" text = ""
      controllers = [ { type = "ProfessionUI" config = null } ]
      children = [
        { kind = "table" name = "professionTable" text = "" columns = 2
          children = [
            { kind = "group" name = "cellProfession" layout = "row 4" text = ""
              children = [
                { kind = "label" name = "labelProfession" rect = [ 0 0 110 16 ] text = "" tooltip = null }
                { kind = "spinner" name = "spinnerProfession" rect = [ 0 0 70 16 ] text = ""
                  minimum = 0 maximum = 0 step = 1 value = 0 tooltip = null }
                { kind = "text" name = "textJobs" rect = [ 0 0 30 16 ] text = "jobs" table = null }
                { kind = "number" name = "numberJobs" rect = [ 0 0 30 16 ] text = "" value = 0 }
                { kind = "button" name = "buttonNext" rect = [ 0 0 40 16 ] text = "next" tooltip = null }
              ] }
          ] }
      ] }
}
)";

struct BigTown {
    BigTown() {
        const std::string data = std::string(STEADING_SOURCE_DIR) + "/data";
        const std::string scratch = "/tmp/steading_bench_panels";
        std::filesystem::create_directories(scratch);
        // These are set before the backend and the engine start, so nothing reads the environment
        // earlier. The last argument replaces values already in the environment, which keeps saves
        // and configuration of a bench run in the scratch directory.
        setenv("STEADING_DATA_DIR", data.c_str(), 1);
        setenv("STEADING_SAVE_DIR", (scratch + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (scratch + "/config").c_str(), 1);
        backend.Install();
        engine.Startup("", 0x20000000u, false);
        main = std::make_unique<Engine::MainLoop>(&engine);
        settings.SetDefaults();
        GameSettings::SetCurrent(&settings);
        auto* factory = Object::ExternalFactory::_singleton;
        factory->SetQuiet(true);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can load it.
        std::ofstream(scratch + "/ProfessionTable.rsc") << ProfessionTableDialog;
        std::vector<System::String> dirs = factory->GetSearchDirectories();
        // The scratch directory is added to a copy of the current list, which is then set back
        // whole, so the directories already searched are kept.
        dirs.push_back(scratch.c_str());
        factory->SetSearchDirectories(dirs);
        RegisterInputBindings();
        GameStart start;
        // A fixed seed gives each run the same starting conditions, so timings can be compared.
        start.seed = 5;
        start.townName = "Brackenford";
        start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
        start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        start.mapGenerator = factory->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        game = std::make_unique<GameLoop>(std::move(start));
        game->LoadAll();
        game->Startup();
        game->GetPlayer()->paused = true;
        Frame();

        // Grown to 2,000 by the developer panel's spawn button, every kind of goods registered.
        UI::UserInterface& ui = *game->GetUserInterface();
        auto* debug = new UI::DialogInstance(&ui, Dialog("Dialog/Debug.rsc"));
        ui.AddDialog(debug);
        Frame();
        TownRegistry& town = *game->GetTownRegistry();
        UI::Element* spawn = debug->FindElement("buttonCitizen");
        // Stops at 2,000 citizens or after 1,000 clicks, whichever comes first, so a button that
        // adds nobody cannot hang the bench. Starting from 20 citizens, for example, the clicks
        // must add about two each to reach the goal.
        for (int32 i = 0; i < 1000 && town.CountCitizens() < 2000; ++i) {
            ui.SendEvent(spawn, UI::EventClick);
            // Runs after clicks 0, 25, 50 and so on, at most 40 times in 1,000 clicks, so the game
            // takes in the new citizens in batches without paying for a frame per click.
            if (i % 25 == 0) Frame();
        }
        ui.SendEvent(debug->FindElement("buttonVisible"), UI::EventClick);
        ui.CloseDialog(debug);
        Frame();

        storehouse = Find("Template/Building/Storehouse.rsc");
        if (storehouse)
            for (int32 k = 0; k < town.CountRawMaterials(); ++k)
                storehouse->GetComponent<StorageComponent>()->Add(town.GetRawMaterial(k), 5);
        // Takes the citizen in the middle of the list, index 1000 of 2,000. With an empty town the
        // pointer stays null and the frame benchmark leaves that window out.
        citizen = town.CountCitizens() > 0 ? town.GetCitizen(town.CountCitizens() / 2)->GetOwner() : nullptr;
        house = Find("Template/Building/Cottage.rsc");
        workplace = Find("Template/Building/GatherersHut.rsc");
        EntityManager& entities = *game->GetEntityManager();
        // The first entity that has the component wins, since the loop condition ends the search
        // once workshop is set. It stays null if there is none.
        for (int32 i = 0; i < entities.GetEntityCount() && !workshop; ++i)
            if (entities.GetEntity(i)->GetComponent<ConsumeProduceComponent>()) workshop = entities.GetEntity(i);
    }
    void Frame() {
        Input::Configuration::Get()->GetDevice().Update();
        // Set again before each update, so the town stands still whatever a click or a key did to
        // the pause since the last frame.
        game->GetPlayer()->paused = true;
        game->Update(Engine::MainLoop::FixedStep);
    }
    static UI::Dialog* Dialog(const char* path) {
        return Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    ComponentEntity* Find(const char* path) {
        const auto* templ = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
        EntityManager& entities = *game->GetEntityManager();
        // Templates are compared by address, which relies on the factory giving back the same
        // object the entities were made from. The first match in entity order is returned.
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (entities.GetEntity(i)->GetTemplate() == templ) return entities.GetEntity(i);
        return nullptr;
    }

    // The order of these members matters: they are destroyed from last to first, so the game goes
    // before the settings, the main loop, the engine and the backend it was started on. The entity
    // pointers below are borrowed from the game's entity manager and are not deleted here.
    Headless::HeadlessBackend backend;
    Engine::Engine engine;
    std::unique_ptr<Engine::MainLoop> main;
    GlobalData global;
    GameSettings settings;
    std::unique_ptr<GameLoop> game;
    ComponentEntity* citizen = nullptr;
    ComponentEntity* house = nullptr;
    ComponentEntity* workplace = nullptr;
    ComponentEntity* storehouse = nullptr;
    ComponentEntity* workshop = nullptr;
};

BigTown& Town() {
    // Built on the first call only. The benchmarks call this ahead of their loops, so the long
    // construction is not timed.
    static BigTown town;
    return town;
}

// One frame of every open panel: each controller's OnUpdate and OnUpdateLayout.
void BM_OpenPanelsFrame(benchmark::State& state) {
    BigTown& t = Town();
    UI::UserInterface& ui = *t.game->GetUserInterface();
    std::vector<UI::DialogInstance*> windows;
    // Entities that were not found are skipped, so between one and six windows are open once the
    // table is added; the "windows" counter tells how many.
    for (ComponentEntity* e : {t.citizen, t.house, t.workplace, t.storehouse, t.workshop})
        if (e) windows.push_back(EntityUI::OpenWindow(ui, *e));
    auto* table = new UI::DialogInstance(&ui, BigTown::Dialog("ProfessionTable.rsc"));
    ui.AddDialog(table);
    windows.push_back(table);
    t.Frame();
    // Three untimed passes let the controllers do their first-time work, such as filling texts and
    // growing buffers, before the counter is read.
    for (int32 i = 0; i < 3; ++i)
        for (UI::DialogInstance* w : windows)
            for (int32 k = 0; k < w->GetControllerCount(); ++k) {
                w->GetControllerAt(k)->OnUpdate(1.0f / 60.0f);
                w->GetControllerAt(k)->OnUpdateLayout();
            }
    const int64_t before = g_allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        for (UI::DialogInstance* w : windows)
            for (int32 k = 0; k < w->GetControllerCount(); ++k) {
                // The controllers are called directly instead of through a game frame, so the time
                // covers the panels and not the rest of the interface or the session.
                w->GetControllerAt(k)->OnUpdate(1.0f / 60.0f);
                w->GetControllerAt(k)->OnUpdateLayout();
            }
        ++frames;
    }
    state.counters["citizens"] = double(t.game->GetTownRegistry()->CountCitizens());
    state.counters["windows"] = double(windows.size());
    // For example, 600 allocations over 200 frames give 3.0. The check avoids a division by zero
    // when no frame ran.
    state.counters["allocs_per_frame"] = frames ? double(g_allocations.load() - before) / double(frames) : 0.0;
    for (UI::DialogInstance* w : windows) ui.CloseDialog(w);
    t.Frame();
}
BENCHMARK(BM_OpenPanelsFrame)->Unit(benchmark::kMillisecond);

// Opening a workshop's window: the frame, its panels and the first layout (the dialog is cached).
void BM_OpenEntityWindow(benchmark::State& state) {
    BigTown& t = Town();
    UI::UserInterface& ui = *t.game->GetUserInterface();
    // Falls back to the workplace when no workshop was found; one of the two must exist, because
    // the pointer is dereferenced below.
    ComponentEntity* e = t.workshop ? t.workshop : t.workplace;
    for (auto _ : state) {
        UI::DialogInstance* w = EntityUI::OpenWindow(ui, *e);
        ui.Update(0.0f);   // opens it: controllers made, first layout
        state.PauseTiming();
        ui.CloseDialog(w);
        // The update after closing is kept inside the pause, so the cost of taking the window down
        // is not charged to the next opening.
        ui.Update(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEntityWindow)->Unit(benchmark::kMillisecond);

// The profession table built for every profession of the content.
void BM_ProfessionTable(benchmark::State& state) {
    BigTown& t = Town();
    UI::UserInterface& ui = *t.game->GetUserInterface();
    for (auto _ : state) {
        // The path resolves only after Town() has added the scratch directory. If this benchmark
        // runs alone, its first iteration also pays for loading the dialog.
        auto* table = new UI::DialogInstance(&ui, BigTown::Dialog("ProfessionTable.rsc"));
        ui.AddDialog(table);
        ui.Update(0.0f);
        state.PauseTiming();
        ui.CloseDialog(table);
        ui.Update(0.0f);
        state.ResumeTiming();
    }
    state.counters["professions"] = double(t.game->GetProfessions()->GetCount());
}
BENCHMARK(BM_ProfessionTable)->Unit(benchmark::kMillisecond);

}  // namespace
