// The wildlife grid of a 512 map (64 x 64 grid cells of 8): its monthly regrowth and smoothing
// pass, a slow update that rescans a sixteenth of the grid's capacities, and the herds' questions.
#include <benchmark/benchmark.h>

#include "game/economy/PopulationComponent.h"
#include "game/economy/PopulationDescription.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "game/world/MapServices.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using namespace BenchTemplates;

// A 512 map with a lake in every eighth grid cell, so capacities and the smoothing vary.
struct Land {
    Land() {
        MapServices m;
        m.ground = &ground;
        map.SetServices(m);
        map.Init(512);
        for (int32 row = 0; row < 512; ++row)
            for (int32 column = 0; column < 512; ++column)
                if (((column / 8) * 7 + (row / 8) * 3) % 8 == 0) map.SetCellType(map.CellIndex(column, row), 8);
        services.map = &map;
        services.random = &random;
        TownServices::SetCurrent(&services);
        description.rescan = true;
        grid.SetDescription(&description);
        grid.OnCreate();
    }
    ~Land() { TownServices::SetCurrent(nullptr); }

    FlatGround ground;
    Map map;
    System::Random random{7};
    TownServices services;
    PopulationDescription description;
    PopulationComponent grid;
};

void BM_WildlifeMonthlyPass(benchmark::State& state) {
    Land land;
    for (auto _ : state) land.grid.RunMonthlyPass();
    state.counters["cells"] = land.grid.GetCellCount();
}
BENCHMARK(BM_WildlifeMonthlyPass)->Unit(benchmark::kMicrosecond);

// A slow update that rescans a sixteenth of the capacities and runs no monthly pass (no time has
// passed toward it).
void BM_WildlifeSlowUpdateRescan(benchmark::State& state) {
    Land land;
    for (auto _ : state) land.grid.SlowUpdate(System::Time());
}
BENCHMARK(BM_WildlifeSlowUpdateRescan)->Unit(benchmark::kMicrosecond);

// What a slow update costs on average over a month of one-second updates, monthly pass included.
void BM_WildlifeSlowUpdateAverage(benchmark::State& state) {
    Land land;
    for (auto _ : state) land.grid.SlowUpdate(System::Time::FromSeconds(1.0));
}
BENCHMARK(BM_WildlifeSlowUpdateAverage)->Unit(benchmark::kMicrosecond);

void BM_WildlifeHerdQuestions(benchmark::State& state) {
    Land land;
    int32 sector = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(land.grid.SectorHabitatFraction(sector));
        benchmark::DoNotOptimize(land.grid.PickRandomHabitableCell(sector));
        sector = (sector + 1) % 256;
    }
}
BENCHMARK(BM_WildlifeHerdQuestions)->Unit(benchmark::kMicrosecond);

}  // namespace
