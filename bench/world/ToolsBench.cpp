// The dragged tools' hot paths on a 512 map: the road preview's search as the end cell moves, a
// road with no route at all, and the bridge's span test over a wide river.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/tools/BridgePlan.h"
#include "game/world/Map.h"
#include "game/world/MapLimits.h"

namespace {

// Flat land with a river 38 cells wide running down the map and a walled square to go round.
class RiverGround : public MapGround {
public:
    explicit RiverGround(int32 size) : m_size(size) {}
    float RayDown(float x, float y, Math::Vector3* normal) override {
        if (normal) *normal = Math::Vector3(0, 0, 1);
        const int32 c = int32(x + float(m_size / 2));
        (void)y;
        return c >= 100 && c < 138 ? -2.0f : 0.0f;
    }
    void SetVertexHeight(float, float, float) override {}
    void RebuildGroundOverlays(Map&) override {}

private:
    int32 m_size;
};

struct ToolWorld {
    std::unique_ptr<RiverGround> ground;
    std::unique_ptr<Map> map;
};

ToolWorld& World() {
    static ToolWorld w;
    if (w.map) return w;
    const int32 size = 512;
    w.ground = std::make_unique<RiverGround>(size);
    w.map = std::make_unique<Map>();
    MapServices services;
    services.ground = w.ground.get();
    w.map->SetServices(services);
    w.map->Init(size);
    // A wall with one gap that the roads must find.
    for (int32 row = 150; row < 450; ++row)
        if (row != 440) w.map->SetCellType(w.map->CellIndex(300, row), CellType::Blocked);
    return w;
}

// A route of about 300 cells whose end moves one cell each time, as a drag does.
void BM_RoadPreviewEndMoves(benchmark::State& state) {
    Map& map = *World().map;
    std::vector<int32> route(MapLimits::RoadRouteCells);
    RouteFlags flags;
    flags.respectBlocked = true;
    int32 step = 0, length = 0;
    for (auto _ : state) {
        const int32 end = map.CellIndex(460, 200 + (step++ % 40));
        length = map.FindRoadRoute(0xA17, map.CellIndex(200, 200), end, route.data(), flags);
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["cells"] = length;
}
BENCHMARK(BM_RoadPreviewEndMoves)->Unit(benchmark::kMicrosecond);

// Across the river the road may not go: the search runs out of ground.
void BM_RoadNoRoute(benchmark::State& state) {
    Map& map = *World().map;
    std::vector<int32> route(MapLimits::RoadRouteCells);
    RouteFlags flags;
    flags.respectBlocked = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.FindRoadRoute(0xA17, map.CellIndex(50, 200), map.CellIndex(200, 200), route.data(), flags));
    }
}
BENCHMARK(BM_RoadNoRoute)->Unit(benchmark::kMicrosecond);

// A 40-cell line across the river with two cells checked on each side.
void BM_BridgeSpanTest(benchmark::State& state) {
    Map& map = *World().map;
    BridgePlan::Masks masks;
    masks.span = 0x180;
    masks.deep = 0x100;
    masks.bank = 0x4;
    masks.side = 0x184;
    masks.halfWidth = 2;
    bool ok = false;
    for (auto _ : state) {
        ok = BridgePlan::SpanTest(map, masks, map.CellIndex(99, 300), map.CellIndex(138, 300)).Ok();
        benchmark::DoNotOptimize(ok);
    }
    state.counters["ok"] = ok;
}
BENCHMARK(BM_BridgeSpanTest)->Unit(benchmark::kMicrosecond);

}  // namespace
