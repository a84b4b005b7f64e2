// Route search, travel cost, walk-region and spatial-tree speed on generated maps with water,
// steep and rough ground, a road grid and buildings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "game/world/PathSearch.h"
#include "game/world/RegionGraph.h"
#include "game/world/SpatialTree.h"

namespace {

// Rolling hills with a river and lakes: heights that classify into every natural cell type.
class BenchGround : public MapGround {
public:
    explicit BenchGround(int32 size) : m_size(size), m_heights(size_t(size) * size), m_normalZ(size_t(size) * size, 1.0f) {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> jitter(-0.15f, 0.15f);
        for (int32 r = 0; r < size; ++r)
            for (int32 c = 0; c < size; ++c) {
                float x = float(c), y = float(r);
                float h = 0.6f * std::sin(x * 0.045f) * std::cos(y * 0.038f) + 0.5f * std::sin((x + 2 * y) * 0.021f) +
                          jitter(rng);
                // A river winding down the map.
                float river = std::fabs(x - (float(size) * 0.45f + 25.0f * std::sin(y * 0.03f)));
                if (river < 4.0f) h = -1.0f - (4.0f - river) * 0.3f;
                // Hills that are too steep or high to walk.
                float hill = std::sin(x * 0.09f + 1.0f) * std::sin(y * 0.07f + 2.0f);
                if (hill > 0.85f) h = 2.5f;
                size_t i = size_t(c + size * r);
                m_heights[i] = h;
                m_normalZ[i] = hill > 0.7f ? 0.8f : 1.0f;
            }
    }
    float RayDown(float x, float y, Math::Vector3* normal) override {
        int32 c = std::clamp(int32(x + float(m_size / 2)), 0, m_size - 1);
        int32 r = std::clamp(int32(y + float(m_size / 2)), 0, m_size - 1);
        size_t i = size_t(c + m_size * r);
        if (normal) *normal = Math::Vector3(0, std::sqrt(1 - m_normalZ[i] * m_normalZ[i]), m_normalZ[i]);
        return m_heights[i];
    }
    void SetVertexHeight(float, float, float) override {}
    void RebuildGroundOverlays(Map&) override {}

private:
    int32 m_size;
    std::vector<float> m_heights;
    std::vector<float> m_normalZ;
};

struct BenchWorld {
    std::unique_ptr<BenchGround> ground;
    std::unique_ptr<Map> map;
    std::unique_ptr<PathSearch> search;   // the search the thread runs, loaded with the same grid
};

BenchWorld& GetWorld(int32 size) {
    static std::map<int32, BenchWorld> worlds;
    BenchWorld& w = worlds[size];
    if (w.map) return w;
    w.ground = std::make_unique<BenchGround>(size);
    w.map = std::make_unique<Map>();
    MapServices services;
    services.ground = w.ground.get();
    w.map->SetServices(services);
    w.map->Init(size);
    Map& map = *w.map;
    // A road grid every 24 cells (bridges over the river), and blocks of buildings between.
    for (int32 i = 0; i < size; ++i)
        for (int32 line = 12; line < size; line += 24) {
            for (int32 cell : {map.CellIndex(i, line), map.CellIndex(line, i)})
                if (IsWalkableType(map.GetCellType(cell)) || map.GetCellType(cell) == CellType::Shallow ||
                    map.GetCellType(cell) == CellType::Deep)
                    map.SetCellType(cell, CellType::Road0);
        }
    std::mt19937 rng(99);
    for (int32 b = 0; b < size * size / 200; ++b) {
        int32 x = int32(rng() % uint32(size - 4)), y = int32(rng() % uint32(size - 4));
        for (int32 dy = 0; dy < 3; ++dy)
            for (int32 dx = 0; dx < 3; ++dx) {
                int32 cell = map.CellIndex(x + dx, y + dy);
                if (map.GetCellType(cell) == CellType::Open) map.SetCellType(cell, CellType::Blocked);
            }
    }
    map.UpdateWalkRegions();
    map.GetRegionGraph()->Refresh();
    w.search = std::make_unique<PathSearch>(size);
    const int32 walk[11] = {3, 3, 4, 8, 16, 16, 16, 16, 16, 3, 4};
    for (int32 cell = 0; cell < size * size; ++cell) w.search->SetType(cell, map.GetCellType(cell));
    for (int32 t = 0; t < 11; ++t) w.search->SetTypeCost(t, walk[t]);
    w.search->SetAllowedTypes(CellMask::Walkable);
    w.search->SetSwitches(true, false, false);
    return w;
}

// Connected walkable pairs whose Chebyshev distance lies in [minDistance, maxDistance].
std::vector<std::pair<int32, int32>> Pairs(Map& map, int32 minDistance, int32 maxDistance, int32 count, uint32 seed) {
    std::mt19937 rng(seed);
    int32 size = map.GetSize();
    std::vector<std::pair<int32, int32>> pairs;
    while (int32(pairs.size()) < count) {
        int32 a = int32(rng() % uint32(size * size));
        if (!IsWalkableType(map.GetCellType(a))) continue;
        int32 dx = int32(rng() % uint32(2 * maxDistance + 1)) - maxDistance;
        int32 dy = int32(rng() % uint32(2 * maxDistance + 1)) - maxDistance;
        int32 x = a % size + dx, y = a / size + dy;
        if (x < 0 || y < 0 || x >= size || y >= size || std::max(std::abs(dx), std::abs(dy)) < minDistance) continue;
        int32 b = map.CellIndex(x, y);
        if (!IsWalkableType(map.GetCellType(b)) || !map.AreConnected(CellMask::Walkable, a, b)) continue;
        pairs.push_back({a, b});
    }
    return pairs;
}

void RunSearches(benchmark::State& state, int32 size, int32 minDistance, int32 maxDistance) {
    BenchWorld& w = GetWorld(size);
    auto pairs = Pairs(*w.map, minDistance, maxDistance, 64, uint32(size + minDistance));
    std::vector<int32> out(16384);
    size_t i = 0;
    int64 expanded = 0, routes = 0;
    for (auto _ : state) {
        auto [a, b] = pairs[i++ % pairs.size()];
        int32 n = w.search->FindPath(a, b, out.data(), int32(out.size()));
        benchmark::DoNotOptimize(n);
        expanded += w.search->GetLastExpanded();
        ++routes;
    }
    state.counters["routes/s"] = benchmark::Counter(double(routes), benchmark::Counter::kIsRate);
    state.counters["expanded/s"] = benchmark::Counter(double(expanded), benchmark::Counter::kIsRate);
    state.counters["expanded/route"] = double(expanded) / double(std::max<int64>(routes, 1));
}

void BM_PathSearchTypical(benchmark::State& state) { RunSearches(state, int32(state.range(0)), 50, 150); }

// The same searches through the binary-heap open list (a large cost on a type the map does not
// hold selects it; the routes are identical): the reference the bucketed list is measured against.
void BM_PathSearchTypicalHeap(benchmark::State& state) {
    BenchWorld& w = GetWorld(int32(state.range(0)));
    w.search->SetTypeCost(CellType::Path, 100000);
    RunSearches(state, int32(state.range(0)), 50, 150);
    w.search->SetTypeCost(CellType::Path, 1);
}
void BM_PathSearchAcross(benchmark::State& state) {
    int32 size = int32(state.range(0));
    RunSearches(state, size, size * 3 / 4, size - 1);
}

// 200 routes asked for in one step of a game at a speed (steps per frame): a frame every 1/60 s
// runs its steps back to back, so at speed 10 a route's latency passes within about one frame.
// Each iteration asks for the routes in another step of its frame (0 to speed - 1 in turn) and
// runs frames until every route is published, taking each as it comes. Counters: the worst
// frame's time in the map over all iterations (its requests and its publishing, with any wait
// for late searches), the median over the bursts of each one's worst frame, the request step's
// own share, and the most frames a burst took to be published.
void BM_RouteBurst(benchmark::State& state) {
    BenchWorld& w = GetWorld(512);
    Map& map = *w.map;
    auto pairs = Pairs(map, 50, 150, 200, 77);
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    const auto frame = std::chrono::microseconds(16667);
    const int32 speed = int32(state.range(0));
    const int32 maxFrames = 600;
    const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
    double worstFrame = 0, worstRequest = 0;
    int32 mostFrames = 0;
    std::vector<double> frameWaits;   // each burst's worst frame
    std::vector<RouteHandle> handles(pairs.size());
    int32 burstStep = 0;
    for (auto _ : state) {
        auto frameStart = Clock::now();
        size_t taken = 0;
        double burstWorst = 0;
        int32 f = 0;
        for (; taken < handles.size() && f < maxFrames; ++f) {
            std::this_thread::sleep_until(frameStart + frame * f);
            double inMap = 0;
            for (int32 s = 0; s < speed; ++s) {
                auto t0 = Clock::now();
                map.PublishRoutes(step);
                if (f == 0 && s == burstStep) {
                    for (size_t i = 0; i < pairs.size(); ++i)
                        handles[i] = map.RequestPath(CellMask::Walkable, pairs[i].first, pairs[i].second);
                    worstRequest = std::max(worstRequest, Ms(Clock::now() - t0).count());
                }
                inMap += Ms(Clock::now() - t0).count();
                for (RouteHandle& h : handles)
                    if (!h.IsNull() && map.IsPathReady(h)) {
                        map.TakePath(h, 0, nullptr);
                        ++taken;
                    }
            }
            map.WakeRouteSearches();   // as the game loop does after a frame's steps
            burstWorst = std::max(burstWorst, inMap);
        }
        worstFrame = std::max(worstFrame, burstWorst);
        frameWaits.push_back(burstWorst);
        if (taken < handles.size()) state.SkipWithError("a burst was not published in time");
        mostFrames = std::max(mostFrames, f);
        burstStep = (burstStep + 1) % speed;
    }
    std::sort(frameWaits.begin(), frameWaits.end());
    state.counters["worstFrameMs"] = worstFrame;
    state.counters["medianWorstFrameMs"] = frameWaits.empty() ? 0.0 : frameWaits[frameWaits.size() / 2];
    state.counters["requestStepMs"] = worstRequest;
    state.counters["burstFrames"] = mostFrames;
}

void BM_TravelCostCached(benchmark::State& state) {
    BenchWorld& w = GetWorld(int32(state.range(0)));
    auto pairs = Pairs(*w.map, 50, 150, 64, 5);
    for (auto& p : pairs) w.map->TravelCost(p.first, p.second);   // stored
    size_t i = 0;
    for (auto _ : state) {
        auto [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(w.map->TravelCost(a, b));
    }
}

void BM_TravelCostUncached(benchmark::State& state) {
    BenchWorld& w = GetWorld(int32(state.range(0)));
    auto pairs = Pairs(*w.map, 50, 150, 64, 6);
    size_t i = 0;
    for (auto _ : state) {
        auto [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(w.map->GetRegionPathCost(a, b, false));   // never served from the cache
    }
}

void BM_WalkRegionRelabel(benchmark::State& state) {
    BenchWorld& w = GetWorld(int32(state.range(0)));
    Map& map = *w.map;
    int32 cell = map.CellIndex(map.GetSize() / 3, map.GetSize() / 3);
    for (auto _ : state) {
        state.PauseTiming();
        uint8 type = map.GetCellType(cell);
        map.SetCellType(cell, IsWalkableType(type) ? CellType::Blocked : CellType::Open);
        state.ResumeTiming();
        map.UpdateWalkRegions();
    }
}

// The placement tool's sweep: a 4 x 3 site with a road-side row tested at every 7th cell of the map.
void BM_PlacementSweep(benchmark::State& state) {
    BenchWorld& w = GetWorld(int32(state.range(0)));
    Map& map = *w.map;
    const int32 size = map.GetSize();
    FootprintSite site{.w = 4, .h = 3, .rotation = 90, .shapeLayout = "####|####|....|", .defaultMask = CellMask::Walkable};
    const PlacementRules rules{.minNormalZ = 0.9f, .heightTolerance = 0.5f};
    int64 sites = 0;
    for (auto _ : state) {
        int32 placeable = 0;
        for (int32 y = 0; y < size; y += 7)
            for (int32 x = 0; x < size; x += 7) {
                site.x = x;
                site.y = y;
                placeable += map.CanPlaceFootprint(site, rules) ? 1 : 0;
                ++sites;
            }
        benchmark::DoNotOptimize(placeable);
    }
    state.SetItemsProcessed(sites);
}

class BenchCharacters : public SpatialCharacters {
public:
    Math::Vector3 GetPosition(const CharacterComponent* c) override { return positions[Index(c)]; }
    float GetRadius(const CharacterComponent*) override { return 0.25f; }
    bool HasComponentType(const CharacterComponent* c, int32 typeId) override { return Index(c) % 4 == typeId % 4; }
    static size_t Index(const CharacterComponent* c) { return size_t(reinterpret_cast<uintptr_t>(c) >> 4) - 1; }
    static CharacterComponent* Of(size_t i) { return reinterpret_cast<CharacterComponent*>((i + 1) << 4); }
    std::vector<Math::Vector3> positions;
};

void BM_SpatialTreeNearest(benchmark::State& state) {
    BenchCharacters chars;
    SpatialTree tree(2048, &chars);
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> coord(-256, 256);
    const size_t count = 5000;
    for (size_t i = 0; i < count; ++i) chars.positions.push_back(Math::Vector3(coord(rng), coord(rng), 0));
    for (size_t i = 0; i < count; ++i) tree.Insert(BenchCharacters::Of(i));
    size_t i = 0;
    const Math::Vector3 half(8, 8, 8);
    for (auto _ : state) {
        size_t who = (i++ * 7919) % count;
        benchmark::DoNotOptimize(tree.FindNearestInBox(chars.positions[who], half, int32(state.range(0)), BenchCharacters::Of(who)));
    }
}

}  // namespace

BENCHMARK(BM_PathSearchTypical)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearchTypicalHeap)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearchAcross)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteBurst)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteBurst)->Arg(10)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TravelCostCached)->Arg(512);
BENCHMARK(BM_TravelCostUncached)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkRegionRelabel)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlacementSweep)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpatialTreeNearest)->Arg(0)->Arg(1);
