// Storage bookkeeping and the town's storage choice: a carrier's add, take, promise and release on
// one storage, and the choice of a storage for goods among 200 yards spread over the map.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using namespace BenchTemplates;

struct Kinds {
    ComponentDescription* goods[8];
    ComponentDescription* yard;
};

// Eight kinds of goods of every space, and a yard taking them all.
const Kinds& GetKinds() {
    static Kinds k = [] {
        Kinds r{};
        for (int32 i = 0; i < 8; ++i) {
            const std::string path = "benchEconomy/Goods" + std::to_string(i) + ".rsc";
            r.goods[i] = NewTemplate(path);
            auto* d = Describe<RawMaterialDescription>(r.goods[i], path + ":goods");
            d->flags = GoodsFlags::Food << (i % 4);
            d->spacePerUnit = 1 + i % 4;
        }
        r.yard = NewTemplate("benchEconomy/Yard.rsc");
        Describe<ModelDescription>(r.yard, "benchEconomy/Yard.rsc:model");
        auto* interact = Describe<InteractDescription>(r.yard, "benchEconomy/Yard.rsc:interact");
        interact->points[0].push_back({Math::Vector3(0, -2, 0), Math::Vector3(0, -1, 0)});
        auto* map = Describe<MapDescription>(r.yard, "benchEconomy/Yard.rsc:map");
        map->cellType = CellType::Blocked;
        map->placeOnAttach = true;
        auto* storage = Describe<StorageDescription>(r.yard, "benchEconomy/Yard.rsc:storage");
        storage->capacity = 2000;
        storage->acceptedFlags = 0xFFFFF;
        storage->fillOnAdd = true;
        Describe<StorageLocationDescription>(r.yard, "benchEconomy/Yard.rsc:place");
        return r;
    }();
    return k;
}

// A storage holding the eight kinds; each iteration stores a unit, promises it to a carrier,
// takes it and releases the promise, on a kind of its own.
void BM_StorageAddRemoveReserve(benchmark::State& state) {
    const Kinds& k = GetKinds();
    StorageComponent storage;
    storage.Reset(0xFFFFF, 100000);
    for (ComponentDescription* g : k.goods) storage.Add(g, 50);
    uint32 i = 0;
    for (auto _ : state) {
        ComponentDescription* g = k.goods[i++ & 7];
        if (storage.CanStore(g, 1)) storage.Add(g, 1);
        storage.Reserve(g, 1);
        benchmark::DoNotOptimize(storage.Remove(g, 1));
        storage.Unreserve(g, 1);
    }
    state.SetItemsProcessed(int64(state.iterations()) * 4);
}
BENCHMARK(BM_StorageAddRemoveReserve);

// 200 yards in a 256 map holding some goods each; the nearest yard that can take 10 units (or
// that holds 5 for a supplier) for a carrier at one of 64 cells. Argument 1 warms the map's
// path-cost cache first, as a running game's carriers do; 0 measures cold region searches.
void BM_ChooseStorageAmong200(benchmark::State& state) {
    const Kinds& k = GetKinds();
    FlatGround ground;
    Map map;
    TownRegistry registry;
    TownServices services;
    System::Random random(11);
    MapServices m;
    m.ground = &ground;
    m.town = &registry;
    map.SetServices(m);
    services.map = &map;
    services.random = &random;
    services.registry = &registry;
    registry.SetServices(services);
    TownServices::SetCurrent(&services);
    registry.Init(256);
    map.Init(256);
    std::vector<std::unique_ptr<ComponentEntity>> yards;
    for (int32 i = 0; i < 200; ++i) {
        yards.push_back(std::make_unique<ComponentEntity>(k.yard));
        ComponentEntity* e = yards.back().get();
        const int32 column = 8 + (i % 20) * 12, row = 8 + (i / 20) * 24;
        const float half = float(map.GetSize() / 2) - 0.5f;
        e->GetComponent<ModelComponent>()->transform =
            Math::Transform::FromTranslation(Math::Vector3(float(column) - half, float(row) - half, 0));
        e->GetComponent<MapComponent>()->SetRect(column, row, 1, 1, 0);
        e->DispatchOnAddToWorld();
        registry.AddStorageLocation(e);
        StorageComponent* s = e->GetComponent<StorageComponent>();
        for (int32 g = 0; g < 8; ++g) s->Add(k.goods[g], (i * 7 + g * 3) % 40);
    }
    std::vector<int32> from;
    while (from.size() < 64) {
        const int32 cell = random.Rand(256 * 256);
        if (IsWalkableType(map.GetCellType(cell))) from.push_back(cell);
    }
    Math::Vector3 point;
    if (state.range(0) != 0)
        for (int32 cell : from)
            for (ComponentDescription* g : k.goods) registry.FindStorageFor(cell, g, 5, false, point, nullptr);
    size_t i = 0;
    int64 found = 0;
    for (auto _ : state) {
        const int32 cell = from[(i >> 3) & 63];
        ComponentDescription* g = k.goods[i & 7];
        ComponentEntity* e = registry.FindStorageFor(cell, g, (i & 8) ? 10 : 5, (i & 8) != 0, point, nullptr);
        found += e ? 1 : 0;
        ++i;
    }
    state.counters["found_share"] = double(found) / double(state.iterations());
    for (auto& e : yards) e->Kill();
    TownServices::SetCurrent(nullptr);
}
BENCHMARK(BM_ChooseStorageAmong200)->Arg(0)->Arg(1);

}  // namespace
