// The town of year ten, loaded from the save a ten-year headless run of the default start left
// (scripts/bench-town.sh makes it; STEADING_BENCH_TOWN names another file): a frame with one
// simulation step, the same frame paused (the step is the difference), a frame's submission
// with the status bar, the town hall and a citizen's window open, the player's save and a load
// of the saved file over the running town.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "engine/MainLoop.h"
#include "game/citizen/CitizenComponent.h"
#include "game/data/Calendar.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameLoop.h"
#include "game/session/TownInvariants.h"
#include "game/session/LoaderLoops.h"
#include "game/session/Player.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/StatusBarUI.h"
#include "game/ui/game/TownHallUI.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"
#include "video/Context.h"
#include "video/Device.h"

namespace {

// The engine with the global records bound from "Game/Global", as the program's first loader
// binds them before any game: a saved town refers to them.
BenchEngine& Up() {
    static BenchEngine up("yearten", BenchEngine::ContentDir(STEADING_SOURCE_DIR));
    static GameLoaderLoop global(nullptr);
    static const bool loaded = global.LoadAll();
    (void)loaded;
    return up;
}

std::string TownFile() {
    const char* named = std::getenv("STEADING_BENCH_TOWN");
    return named && *named ? named : std::string(STEADING_BENCH_TOWN);
}

struct YearTen {
    std::unique_ptr<GameLoop> game;
    std::string error;

    YearTen() {
        Up();
        const std::string file = TownFile();
        if (!std::filesystem::exists(file)) {
            error = "no year-ten town at " + file + ": run scripts/bench-town.sh";
            return;
        }
        Save::SaveInfo info;
        std::vector<uint8> body;
        System::String why;
        if (!Save::SaveLoad::ReadSaveFile(System::String(file.c_str()), info, &body, why)) {
            error = "cannot read " + file + ": " + why.c_str();
            return;
        }
        GameStart start;
        start.savedState = std::make_unique<Save::SavedState>(std::move(body));
        game = std::make_unique<GameLoop>(std::move(start));
        game->LoadAll();
        game->Startup();
        if (!game->HasLoaded()) {
            error = "cannot load " + file + ": " + game->GetLoadError().c_str();
            game->Shutdown();
            game.reset();
            return;
        }
        game->GetPlayer()->paused = false;
        game->GetPlayer()->gameSpeed = 1;
        game->Update(Engine::MainLoop::FixedStep);
    }
    ~YearTen() {
        if (game) game->Shutdown();
    }

    bool Ready(benchmark::State& state) {
        if (!game) {
            state.SkipWithError(error.c_str());
            return false;
        }
        state.counters["year"] = game->GetCalendar()->GetYear();
        state.counters["population"] = game->GetTownRegistry()->CountCitizens();
        state.counters["entities"] = game->GetEntityManager()->GetEntityCount();
        return true;
    }

    // The town hall as the toolbar's town button opens it, and the first citizen's window as a
    // click with the pointer does (the camera goes to the citizen, so the town is in view).
    // False when a window did not open.
    bool OpenWindows() {
        auto* hall = Object::Cast<ComponentDescription>(
            Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Window/TownHall.rsc")));
        if (!hall || !game->GetPlayer()->ToggleDescriptionDialog(hall)) return false;
        TownRegistry& town = *game->GetTownRegistry();
        if (town.CountCitizens() == 0) return false;
        game->GetPlayer()->ShowEntity(nullptr, town.GetCitizen(0)->GetOwner());
        game->Update(Engine::MainLoop::FixedStep);
        bool bar = false, hallOpen = false, entity = false;
        UI::UserInterface& ui = *game->GetUserInterface();
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d)) {
            if (d->HasClosed()) continue;
            bar = bar || d->GetController(StatusBarUI::GetStaticType());
            hallOpen = hallOpen || d->GetController(TownHallUI::GetStaticType());
            entity = entity || d->GetController(EntityUI::GetStaticType());
        }
        return bar && hallOpen && entity;
    }
};

// A frame at speed 1: one simulation step with the interface's frame around it.
void BM_YearTenStepFrame(benchmark::State& state) {
    YearTen town;
    if (!town.Ready(state)) return;
    for (auto _ : state) town.game->Update(Engine::MainLoop::FixedStep);
    state.counters["steps"] = double(town.game->GetStepCount());
}
BENCHMARK(BM_YearTenStepFrame)->Unit(benchmark::kMicrosecond);

// The same frame paused: what the step's frame costs beyond the step.
void BM_YearTenPausedFrame(benchmark::State& state) {
    YearTen town;
    if (!town.Ready(state)) return;
    town.game->GetPlayer()->paused = true;
    for (auto _ : state) town.game->Update(Engine::MainLoop::FixedStep);
}
BENCHMARK(BM_YearTenPausedFrame)->Unit(benchmark::kMicrosecond);

// The frame's submission through the headless recorder: the world and the interface with the
// status bar, the town hall and a citizen's window open.
void BM_YearTenFrameSubmission(benchmark::State& state) {
    YearTen town;
    if (!town.Ready(state)) return;
    if (!town.OpenWindows()) {
        state.SkipWithError("the status bar, the town hall or the citizen's window did not open");
        return;
    }
    for (int32 i = 0; i < 3; ++i) town.game->Draw(1.0f);
    Video::Context& context = Video::Device::Get().GetContext();
    for (auto _ : state) {
        context.ResetStats();
        town.game->Draw(1.0f);
    }
    state.counters["drawCalls"] = context.GetStats().drawCalls;
    state.counters["triangles"] = context.GetStats().triangles;
}
BENCHMARK(BM_YearTenFrameSubmission)->Unit(benchmark::kMicrosecond);

// What the main loop's state source does for its running loop: no loop runs here.
struct TownSource : Save::StateSource {
    GameLoop* game = nullptr;
    bool WriteState(Save::SavedState& state) override { return game->SaveRestore(true, &state); }
};

// The player's save to the autosave slot, the state written, compressed and the file replaced.
// Its CPU time, and the load's, counts every thread: the body packs and unpacks on several.
void BM_YearTenSave(benchmark::State& state) {
    YearTen town;
    if (!town.Ready(state)) return;
    TownSource source;
    source.game = town.game.get();
    Save::StateSource* before = Save::SaveLoad::GetStateSource();
    Save::SaveLoad::SetStateSource(&source);
    Save::SaveLoad& store = *town.game->GetSaveLoad();
    store.SetMinOperationTime(0.0f);
    store.SetSaveName(town.game->GetTownName(), Save::NameKindPlayer);
    for (auto _ : state) {
        if (!store.SetOperation(Save::OperationSave, Save::AutosaveSlot)) {
            state.SkipWithError("a save could not start");
            break;
        }
        store.Update(0.0f);
        if (!store.GetLastResult()) {
            state.SkipWithError(store.GetLastError().c_str());
            break;
        }
    }
    Save::SaveLoad::SetStateSource(before);
    Save::SavedState saved;
    town.game->Store(saved);
    state.counters["bytes"] = double(saved.GetBytes().size());
}
BENCHMARK(BM_YearTenSave)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A load of the town's file over the running town: the file read and checked, the body
// unpacked and read, the town before it kept until the read succeeded.
void BM_YearTenLoad(benchmark::State& state) {
    YearTen town;
    if (!town.Ready(state)) return;
    const System::String file(TownFile().c_str());
    for (auto _ : state) {
        Save::SaveInfo info;
        std::vector<uint8> body;
        System::String error;
        if (!Save::SaveLoad::ReadSaveFile(file, info, &body, error) ||
            !town.game->Restore(Save::SavedState(std::move(body)), error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["entities"] = town.game->GetEntityManager()->GetEntityCount();
}
BENCHMARK(BM_YearTenLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// What every load asks of the town's links before its first frame (citizens, families, homes,
// workers, herds, map cells): the share of BM_YearTenLoad the check takes.
void BM_YearTenLoadCheck(benchmark::State& state) {
    YearTen town;
    if (!town.Ready(state)) return;
    size_t problems = 0;
    for (auto _ : state) {
        const std::vector<std::string> found = TownInvariants::CheckLinks(*town.game);
        problems = found.size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = double(problems);
}
BENCHMARK(BM_YearTenLoadCheck)->Unit(benchmark::kMillisecond);

}  // namespace
