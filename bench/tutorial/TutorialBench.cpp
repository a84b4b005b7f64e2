// The goals' and the tutorial's costs on the game's own content: ten statistic goals and each of
// the thirty statistics on a town of 2,000 citizens, the tutorial's frame over open windows of
// 1,000 elements, showing a step, and loading the whole tutorial.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "engine/MainLoop.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameLoop.h"
#include "game/town/TownRegistry.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialGoals.h"
#include "game/tutorial/TutorialSetups.h"
#include "game/ui/frontend/TutorialUI.h"
#include "object/ExternalFactory.h"
#include "save/SavedState.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/UserInterface.h"

namespace {

BenchEngine& Up() {
    static BenchEngine up("tutorial", std::string(STEADING_SOURCE_DIR) + "/data");
    return up;
}

template <class T>
T* Load(const char* path) {
    return Object::Cast<T>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
}

// A river-trade town of the content, grown to 2,000 citizens when asked.
std::unique_ptr<GameLoop> Town(int32 citizens) {
    GameStart start;
    start.seed = 5;
    start.townName = "Benchford";
    start.terrainGenerator = Load<Object::External>("Game/Terrain/Meadows.rsc");
    start.climateGenerator = Load<Object::External>("Game/Climate/Temperate.rsc");
    start.mapGenerator = Load<Object::External>("Game/StartCondition/RiverTrade.rsc");
    auto game = std::make_unique<GameLoop>(std::move(start));
    game->LoadAll();
    game->Startup();
    auto* citizen = Load<ComponentDescription>("Template/Citizen.rsc");
    for (int32 i = game->GetTownRegistry()->CountCitizens(); citizen && i < citizens; ++i)
        game->GetEntityManager()->Add(new ComponentEntity(citizen), citizen->GetUpdateGroup());
    game->Update(Engine::MainLoop::FixedStep);
    return game;
}

int32 CountElements(const UI::Element* e) {
    if (!e) return 0;
    int32 n = 1;
    for (int32 i = 0; i < e->ChildCount(); ++i) n += CountElements(e->Child(i));
    return n;
}

// Opens the tutorial's window and copies of the content's largest windows until 1,000 elements
// are open; the tutorial's window comes back.
UI::DialogInstance* OpenWindows(GameLoop& game, benchmark::State& state) {
    UI::UserInterface& ui = *game.GetUserInterface();
    auto* tutorial = new UI::DialogInstance(&ui, Load<UI::Dialog>("Dialog/TutorialStep.rsc"));
    ui.AddDialog(tutorial);
    int32 elements = CountElements(tutorial->GetRoot());
    for (int32 i = 0; elements < 1000 && i < 50; ++i) {
        auto* other = new UI::DialogInstance(&ui, Load<UI::Dialog>(i % 2 ? "Dialog/TownHall.rsc" : "Dialog/Options.rsc"));
        ui.AddDialog(other);
        elements += CountElements(other->GetRoot());
    }
    game.Update(Engine::MainLoop::FixedStep);
    state.counters["elements"] = elements;
    return tutorial;
}

void BM_TenStatGoalsOn2000Citizens(benchmark::State& state) {
    Up();
    auto game = Town(2000);
    state.counters["citizens"] = game->GetTownRegistry()->CountCitizens();
    const int32 ids[10] = {5, 6, 7, 8, 11, 14, 20, 24, 26, 28};
    StatGoal goals[10];
    for (int32 i = 0; i < 10; ++i) goals[i].statistic = ids[i], goals[i].constant = 100;
    for (auto _ : state)
        for (const StatGoal& g : goals) benchmark::DoNotOptimize(g.Evaluate());
    game->Shutdown();
}
BENCHMARK(BM_TenStatGoalsOn2000Citizens)->Unit(benchmark::kMicrosecond);

void BM_EachStatisticOn2000Citizens(benchmark::State& state) {
    Up();
    auto game = Town(2000);
    const int32 id = int32(state.range(0));
    Object::External* resource = nullptr;
    if (id == 1 || id == 2 || id == 21 || id == 22) resource = Load<Object::External>("Template/Goods/Logs.rsc");
    if (id == 24 || id == 25 || id == 29) resource = Load<Object::External>("Template/Building/Cottage.rsc");
    StatGoal goal;
    for (auto _ : state) benchmark::DoNotOptimize(goal.GetStatistic(id, resource));
    game->Shutdown();
}
BENCHMARK(BM_EachStatisticOn2000Citizens)->DenseRange(0, 29)->Unit(benchmark::kMicrosecond);

// One frame of a dialog step: the lock renewed over every open window, goals found by UI path,
// the highlight kept.
void BM_TutorialFrameOver1000Elements(benchmark::State& state) {
    Up();
    auto game = Town(0);
    OpenWindows(*game, state);
    auto* lock = Load<TutorialSetupDialog>("Game/Tutorial/Setups.rsc:pointAtNext");
    auto* pressed = Load<TutorialGoal>("Game/Tutorial/Goals.rsc:nextPressed");
    auto* available = Load<TutorialGoal>("Game/Tutorial/Goals.rsc:nextAvailable");
    lock->Apply();
    game->Update(Engine::MainLoop::FixedStep);
    lock->Update(System::Time());
    for (auto _ : state) {
        lock->Update(System::Time());
        benchmark::DoNotOptimize(pressed->IsMet(System::Time(), nullptr));
        benchmark::DoNotOptimize(available->IsMet(System::Time(), nullptr));
    }
    lock->Remove();
    game->Shutdown();
}
BENCHMARK(BM_TutorialFrameOver1000Elements)->Unit(benchmark::kMicrosecond);

// Showing the welcome step: its texts and four key pictures made anew.
void BM_ShowStep(benchmark::State& state) {
    Up();
    auto game = Town(0);
    UI::DialogInstance* window = OpenWindows(*game, state);
    auto* ui = static_cast<TutorialUI*>(window->GetController(TutorialUI::GetStaticType()));
    auto* step = Load<TutorialStep>("Game/Tutorial/Steps.rsc:welcome");
    for (auto _ : state) ui->ShowStep(step);
    game->Shutdown();
}
BENCHMARK(BM_ShowStep)->Unit(benchmark::kMicrosecond);

// The whole tutorial from its files: steps, goals, setups, images, texts and the templates they
// name, after everything loaded was let go.
void BM_LoadWholeTutorial(benchmark::State& state) {
    Up();
    Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    for (auto _ : state) {
        state.PauseTiming();
        factory.SetLoadBit(-1);
        factory.Clean();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Load<Tutorial>("Game/Tutorial/Tutorial.rsc"));
    }
}
BENCHMARK(BM_LoadWholeTutorial)->Unit(benchmark::kMillisecond);

}  // namespace
