// The session's own costs: a new game on the largest map to its first frame, saving and loading
// a town of 20,000 entities, and one frame at the fastest speed with nothing but the session.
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
#include "game/session/Player.h"
#include "game/session/SessionLimits.h"
#include "game/terrain/TerrainGenerator.h"
#include "object/ExternalFactory.h"
#include "save/SavedState.h"

namespace {

BenchEngine& Up() {
    static BenchEngine up("session", std::string(STEADING_SOURCE_DIR) + "/tests/data/session",
                          std::string(STEADING_SOURCE_DIR) + "/tests/data");
    return up;
}

// A terrain type with the default numbers (50 flat discs, a branch river, a lake, a million
// erosion drops) at the map sides the benchmarks ask for.
TerrainGenerator& Ground() {
    static TerrainGenerator generator = [] {
        TerrainGenerator g;
        for (int32 side : {256, 512}) {
            TerrainSize size;
            size.mapSize = side;
            g.sizes.Append(size);
        }
        return g;
    }();
    return generator;
}

std::unique_ptr<GameLoop> NewGame(int32 sizeIndex, bool ground = false) {
    GameStart start;
    start.seed = 42;
    start.mapSizeIndex = sizeIndex;
    if (ground) start.terrainGenerator = &Ground();
    auto game = std::make_unique<GameLoop>(std::move(start));
    game->LoadAll();
    game->Startup();
    return game;
}

void BM_NewGameLargestMapToFirstFrame(benchmark::State& state) {
    Up();
    for (auto _ : state) {
        auto game = NewGame(SessionLimits::FallbackMapSizeCount - 1);
        game->Update(Engine::MainLoop::FixedStep);
        game->Draw(1.0f);
        game->Shutdown();
    }
}
BENCHMARK(BM_NewGameLargestMapToFirstFrame)->Unit(benchmark::kMillisecond);

// The same with the ground generated: map side 256 (the largest size offered today) and 512.
void BM_NewGameWithTerrainToFirstFrame(benchmark::State& state) {
    Up();
    const int32 index = int32(state.range(0));
    state.counters["mapSide"] = Ground().GetSize(index)->mapSize;
    for (auto _ : state) {
        auto game = NewGame(index, true);
        game->Update(Engine::MainLoop::FixedStep);
        game->Draw(1.0f);
        game->Shutdown();
    }
}
BENCHMARK(BM_NewGameWithTerrainToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

std::unique_ptr<GameLoop> Town() {
    auto game = NewGame(SessionLimits::FallbackMapSizeCount - 1);
    auto* walker = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("integration/Walker.rsc")));
    for (int32 i = 0; walker && i < 20000; ++i) game->GetEntityManager()->Add(new ComponentEntity(walker), walker->GetUpdateGroup());
    return game;
}

// CPU times here count every thread: the body packs and unpacks on several.
void BM_SaveTownOf20000(benchmark::State& state) {
    Up();
    auto game = Town();
    state.counters["entities"] = game->GetEntityManager()->GetEntityCount();
    for (auto _ : state) {
        Save::SavedState saved;
        benchmark::DoNotOptimize(game->Store(saved));
    }
    game->Shutdown();
}
BENCHMARK(BM_SaveTownOf20000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_LoadTownOf20000(benchmark::State& state) {
    Up();
    auto game = Town();
    Save::SavedState saved;
    game->Store(saved);
    for (auto _ : state) {
        System::String error;
        benchmark::DoNotOptimize(game->Restore(saved, error));
    }
    game->Shutdown();
}
BENCHMARK(BM_LoadTownOf20000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_FrameAtSpeed10SessionOnly(benchmark::State& state) {
    Up();
    auto game = NewGame(0);
    game->GetPlayer()->gameSpeed = SessionLimits::FastestSpeed;
    for (auto _ : state) game->Update(Engine::MainLoop::FixedStep);
    game->Shutdown();
}
BENCHMARK(BM_FrameAtSpeed10SessionOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
