// Terrain speed: generating a new landscape, re-meshing after an edit, height queries and ray
// picks, on the default map size (256, a 513 x 513 heightmap with a million erosion drops).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/terrain/HeightfieldGenerator.h"
#include "game/terrain/Terrain.h"
#include "math/Vector2.h"
#include "system/Random.h"
#include "utility/PerlinNoise.h"

namespace {

TerrainSize DefaultSize(int32 mapSize) {
    TerrainSize size;   // the defaults: 50 flat discs, a branch river, a lake, 1,000,000 drops
    size.mapSize = mapSize;
    return size;
}

Terrain& SharedTerrain() {
    static std::unique_ptr<Terrain> terrain = [] {
        auto t = std::make_unique<Terrain>();
        HeightfieldGenerator g(DefaultSize(256), 77);
        t->Build(g);
        return t;
    }();
    return *terrain;
}

void BM_GenerateTerrain(benchmark::State& state) {
    const int32 mapSize = int32(state.range(0));
    uint64 seed = 1;
    for (auto _ : state) {
        Terrain terrain;
        HeightfieldGenerator g(DefaultSize(mapSize), seed++);
        terrain.Build(g);
        benchmark::DoNotOptimize(terrain.GetHeights().data());
    }
}
BENCHMARK(BM_GenerateTerrain)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GenerateStages(benchmark::State& state) {
    for (auto _ : state) {
        HeightfieldGenerator g(DefaultSize(256), 5);
        g.Generate();
        benchmark::DoNotOptimize(g.GetHeights().data());
    }
}
BENCHMARK(BM_GenerateStages)->Unit(benchmark::kMillisecond)->Iterations(3);

// Erosion of the largest map's raw heights: drops walk downhill one after another.
void BM_Erode(benchmark::State& state) {
    TerrainSize size = DefaultSize(512);
    size.erosionDropCount = 600000;
    HeightfieldGenerator g(size, 3);
    g.SetCells(2 * size.mapSize);
    g.GenerateHeights();
    const std::vector<float> heights = g.GetHeights();
    const System::Random start = g.GetRandom();
    for (auto _ : state) {
        state.PauseTiming();
        g.Heights() = heights;
        g.GetRandom() = start;
        state.ResumeTiming();
        g.Erode();
        benchmark::DoNotOptimize(g.Heights().data());
    }
}
BENCHMARK(BM_Erode)->Unit(benchmark::kMillisecond);

// A row of noise as the generator takes it: five octaves over 1025 cells a quarter apart.
void BM_NoiseRow(benchmark::State& state) {
    const Utility::PerlinNoise noise(0.5f, 5.0f, 1234, 5678);
    std::vector<float> xs(1025), out(1025);
    for (size_t i = 0; i < xs.size(); ++i) xs[i] = float(i) * 0.25f;
    float y = 0;
    for (auto _ : state) {
        noise.GenerateRow(xs.data(), int(xs.size()), y, out.data());
        benchmark::DoNotOptimize(out.data());
        y += 0.25f;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(xs.size()));
}
BENCHMARK(BM_NoiseRow);

// The blend map of a finished landscape: ground, steepness and the shade of each cell.
void BM_BuildBlendMap(benchmark::State& state) {
    HeightfieldGenerator g(DefaultSize(int32(state.range(0))), 3);
    g.Generate();
    const System::Random start = g.GetRandom();
    for (auto _ : state) {
        g.GetRandom() = start;
        benchmark::DoNotOptimize(g.BuildBlendMap().data());
    }
}
BENCHMARK(BM_BuildBlendMap)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_EditVertexRemesh(benchmark::State& state) {
    Terrain& t = SharedTerrain();
    float h = 0;
    for (auto _ : state) {
        t.SetVertexHeight(10.5f, -20.5f, h);   // inside one chunk
        t.RebuildDirtyChunks();
        h += 0.01f;
    }
}
BENCHMARK(BM_EditVertexRemesh)->Unit(benchmark::kMicrosecond);

std::vector<Math::Vector2> Positions(int32 count, float extent) {
    System::Random random(9);
    std::vector<Math::Vector2> p;
    for (int32 i = 0; i < count; ++i) p.emplace_back(random.RandFloatTol() * extent, random.RandFloatTol() * extent);
    return p;
}

void BM_HeightQuery(benchmark::State& state) {
    const Terrain& t = SharedTerrain();
    const std::vector<Math::Vector2> p = Positions(4096, 250.0f);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.RayDown(p[i], nullptr));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_HeightQuery);

void BM_VertexHeight(benchmark::State& state) {
    const Terrain& t = SharedTerrain();
    int32 i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.GetVertexHeight(i & 511, (i * 7) & 511));
        ++i;
    }
}
BENCHMARK(BM_VertexHeight);

void BM_RayPick(benchmark::State& state) {
    const Terrain& t = SharedTerrain();
    // A camera 60 units up and 80 back, looking down at points of the map (the player's pick).
    const std::vector<Math::Vector2> targets = Positions(1024, 120.0f);
    size_t i = 0;
    int32 hits = 0;
    for (auto _ : state) {
        const Math::Vector2 target = targets[i];
        const Math::Vector3 origin(target.x * 0.5f, target.y * 0.5f - 80.0f, 60.0f);
        const Math::Vector3 direction = (Math::Vector3(target.x, target.y, 0.0f) - origin).Normalized();
        Math::Vector3 point;
        float param;
        hits += t.IntersectRay(origin, direction, 400.0f, point, param);
        i = (i + 1) & 1023;
    }
    state.counters["hits"] = float(hits) / float(state.iterations());
}
BENCHMARK(BM_RayPick)->Unit(benchmark::kMicrosecond);

}  // namespace
