// A merchant's arrival on the largest map: the boat's route from where the river enters to the
// post's dock and on out of the map (two water-route searches), then the merchant's offers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/economy/BoatComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/TradeServices.h"
#include "game/economy/ValueDescription.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "pointlist/PointList.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using namespace BenchTemplates;

// Times a boat finding its way to a trading post and that post's merchant drawing up a list of
// goods. The ground heights and the river points both come from one centre line function, so the
// water cells and the route along them agree. Setup wires a map, a town registry and two sets of
// services together by pointer, then the loop gives a fresh boat its route and asks the post's
// trade component for offers. The current services are globals that point at locals of the
// benchmark, so they are set before the post is created and cleared before the function returns.
constexpr int32 MapSide = 512;

// The river winds north across the map, six cells wide; the land beside it is flat.
float RiverCentre(float y) { return 40.0f * std::sin(y / 60.0f); }

class RiverGround : public MapGround {
public:
    float RayDown(float x, float y, Math::Vector3* normal) override {
        if (normal) *normal = Math::Vector3(0, 0, 1);
        // The river bed lies at -2 within three units of the centre line and the land at 0. At y =
        // 0 the centre is 0, so x = 2.9 gives -2 while x = 3 already gives 0.
        return std::fabs(x - RiverCentre(y)) < 3.0f ? -2.0f : 0.0f;
    }
    void SetVertexHeight(float, float, float) override {}
    void RebuildGroundOverlays(Map&) override {}
};

class RiverTrade : public TradeServices {
public:
    bool GetMainRiver(Collection::Array<Math::Vector3>& points) override {
        // The points overshoot the map by 20 units at either end, from y = -276 to y = 276 in
        // steps of 2, so the river crosses both edges instead of stopping short of them.
        for (int32 y = -MapSide / 2 - 20; y <= MapSide / 2 + 20; y += 2)
            points.Append(Math::Vector3(RiverCentre(float(y)), float(y), 0.0f));
        return true;
    }
};

// Twelve kinds of goods with values, and a post whose merchant deals in all of them.
ComponentDescription* GetPostTemplate() {
    // Built once per process, because the library may call the benchmark function several times
    // and the templates are registered under fixed paths.
    static ComponentDescription* post = [] {
        for (int32 i = 0; i < 12; ++i) {
            const std::string path = "benchTrade/Goods" + std::to_string(i) + ".rsc";
            ComponentDescription* goods = NewTemplate(path);
            Describe<RawMaterialDescription>(goods, path + ":goods")->flags = GoodsFlags::Food;
            auto* value = Describe<ValueDescription>(goods, path + ":value");
            value->value = 5 + i;
            value->quantity = 40;
        }
        ComponentDescription* t = NewTemplate("benchTrade/Post.rsc");
        Describe<ModelDescription>(t, "benchTrade/Post.rsc:model");
        auto* points = new Pathfinding::PointList();
        Object::ExternalFactory::_singleton->Add("benchTrade/Dock.rsc", points);
        // This offset puts the boat's point in mid-river: the post stands at x = 6 for y = 0,
        // where the river's centre is 0, and 6 - 6 = 0.
        points->AddPoint({System::String("boat"), Math::Vector3(-6, 0, 0), 0.0f});
        Describe<InteractDescription>(t, "benchTrade/Post.rsc:interact")->pointList = points;
        auto* trade = Describe<TradeDescription>(t, "benchTrade/Post.rsc:trade");
        TradeDescription::MerchantKind kind;
        kind.tradeableMask = GoodsFlags::Food;
        kind.fullPriceMask = GoodsFlags::Food;
        kind.offerLines = 12;
        trade->merchants.push_back(kind);
        TradeDescription::ScheduleRow row;
        row.baseInterval = 1.0f;
        trade->schedule.push_back(row);
        return t;
    }();
    return post;
}

void BM_MerchantArrival(benchmark::State& state) {
    ComponentDescription* templ = GetPostTemplate();
    RiverGround ground;
    Map map;
    TownRegistry registry;
    TownServices services;
    RiverTrade trade;
    System::Random random(5);
    MapServices m;
    m.ground = &ground;
    m.town = &registry;
    map.SetServices(m);
    services.map = &map;
    services.random = &random;
    services.registry = &registry;
    registry.SetServices(services);
    TownServices::SetCurrent(&services);
    TradeServices::SetCurrent(&trade);
    registry.Init(MapSide);
    map.Init(MapSide);
    ComponentEntity post(templ);
    post.GetComponent<ModelComponent>()->transform =
        Math::Transform::FromTranslation(Math::Vector3(RiverCentre(0.0f) + 6.0f, 0.0f, 0.0f));
    auto* tc = post.GetComponent<TradeComponent>();
    int64 waypoints = 0;
    for (auto _ : state) {
        // Creating and destroying the boat happens inside the timed loop and is part of the
        // result.
        BoatComponent boat;
        boat.SetRoute(&post);
        tc->BuildOffers();
        waypoints += boat.GetPath().GetCount();
        benchmark::DoNotOptimize(tc->GetOffers().data());
        boat.SetRoute(nullptr);
    }
    state.counters["waypoints"] = double(waypoints) / double(state.iterations());
    TradeServices::SetCurrent(nullptr);
    TownServices::SetCurrent(nullptr);
}
BENCHMARK(BM_MerchantArrival)->Unit(benchmark::kMillisecond);

}  // namespace
