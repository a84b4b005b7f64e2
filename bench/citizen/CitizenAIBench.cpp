// The citizen's decision: candidates, shuffle, sort and the starters against a town of 500
// buildings (300 stores, 200 houses) on a 256 map; and the chain-end message while a chain runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CharacterDescription.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using namespace BenchTemplates;

// The citizen has worn out its tool.
class NoTools : public ActionNeighbours {
public:
    int32 GetToolCount(const CitizenComponent&) override { return 0; }
};

struct Templates {
    ComponentDescription* citizen;
    ComponentDescription* house;
    ComponentDescription* yard;
    ComponentDescription* goods[3];
};

const Templates& GetTemplates() {
    static Templates t = [] {
        Templates r{};
        r.citizen = NewTemplate("aibench/Citizen.rsc");
        Describe<ModelDescription>(r.citizen, "aibench/Citizen.rsc:model");
        Describe<CitizenDescription>(r.citizen, "aibench/Citizen.rsc:citizen");
        Describe<CharacterDescription>(r.citizen, "aibench/Citizen.rsc:character");
        Describe<CitizenAIDescription>(r.citizen, "aibench/Citizen.rsc:ai");
        auto* hands = Describe<StorageDescription>(r.citizen, "aibench/Citizen.rsc:carried");
        hands->capacity = 10;
        hands->acceptedFlags = 0xFFFFF;
        auto building = [](const std::string& path) {
            ComponentDescription* b = NewTemplate(path);
            Describe<ModelDescription>(b, path + ":model");
            auto* interact = Describe<InteractDescription>(b, path + ":interact");
            interact->points[0].push_back({Math::Vector3(0, -2, 0), Math::Vector3(0, -1, 0)});
            auto* map = Describe<MapDescription>(b, path + ":map");
            map->cellType = CellType::Blocked;
            map->placeOnAttach = true;
            return b;
        };
        r.house = building("aibench/House.rsc");
        Describe<ResidenceDescription>(r.house, "aibench/House.rsc:residence");
        r.yard = building("aibench/Yard.rsc");
        auto* storage = Describe<StorageDescription>(r.yard, "aibench/Yard.rsc:storage");
        storage->capacity = 400;
        storage->acceptedFlags = 0xFFFFF;
        storage->fillOnAdd = true;
        Describe<StorageLocationDescription>(r.yard, "aibench/Yard.rsc:place");
        const uint32 flags[3] = {GoodsFlags::Food, GoodsFlags::Wood, GoodsFlags::Tools};
        for (int32 i = 0; i < 3; ++i) {
            const std::string path = "aibench/Goods" + std::to_string(i) + ".rsc";
            r.goods[i] = NewTemplate(path);
            Describe<RawMaterialDescription>(r.goods[i], path + ":goods")->flags = flags[i];
        }
        return r;
    }();
    return t;
}

// A town of 500 buildings and one adult citizen in its middle, with no tool and no clothing.
struct BenchTown {
    explicit BenchTown(bool toolsInStock) {
        constexpr int32 Size = 256;
        MapServices m;
        m.ground = &ground;
        m.town = &registry;
        map.SetServices(m);
        services.map = &map;
        services.random = &random;
        services.registry = &registry;
        registry.SetServices(services);
        TownServices::SetCurrent(&services);
        registry.Init(Size);
        map.Init(Size);
        world.map = &map;
        world.registry = &registry;
        world.random = &random;
        world.neighbours = &noTools;
        ActionWorld::SetCurrent(&world);

        const Templates& t = GetTemplates();
        for (int32 i = 0; i < 500; ++i) {
            const bool store = i % 5 < 3;
            ComponentEntity* e = Add(store ? t.yard : t.house, 6 + (i % 25) * 10, 6 + (i / 25) * 12);
            if (store) {
                registry.AddStorageLocation(e);
                auto* storage = e->GetComponent<StorageComponent>();
                for (int32 g = 0; g < 3; ++g)
                    if (g != 2 || toolsInStock) storage->Add(t.goods[g], 5 + g);
            }
        }
        ComponentEntity* c = Add(t.citizen, 128, 126);
        citizen = c->GetComponent<CitizenComponent>();
        citizen->age = 5.0f;   // adult, well within its lifespan
        citizen->lifespan = 15.0f;
        citizen->health = 9.0f;
        citizen->happiness = 0.9f;
        ai = c->GetComponent<CitizenAIComponent>();
        stack = &c->GetComponent<CharacterComponent>()->actions;
    }
    ~BenchTown() {
        for (auto it = entities.rbegin(); it != entities.rend(); ++it) (*it)->Kill();
        entities.clear();
        ActionWorld::SetCurrent(nullptr);
        TownServices::SetCurrent(nullptr);
    }
    ComponentEntity* Add(ComponentDescription* templ, int32 column, int32 row) {
        entities.push_back(std::make_unique<ComponentEntity>(templ));
        ComponentEntity* e = entities.back().get();
        const float half = float(map.GetSize() / 2) - 0.5f;
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(Math::Vector3(float(column) - half, float(row) - half, 0));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, 1, 1, 0);
        e->DispatchOnAddToWorld();
        return e;
    }
    void Reset() {
        stack->Clear();
        for (int32 b = 0; b < CitizenBehaviour::Count; ++b) ai->SetCooldown(b, System::Time::Zero());
    }

    FlatGround ground;
    Map map;
    TownRegistry registry;
    TownServices services;
    ActionWorld world;
    NoTools noTools;
    System::Random random{11};
    std::vector<std::unique_ptr<ComponentEntity>> entities;
    CitizenComponent* citizen = nullptr;
    CitizenAIComponent* ai = nullptr;
    ActionStack* stack = nullptr;
};

// The first candidate (fetch a tool) finds a store and pushes its chain.
void BM_DecisionFetchesTool(benchmark::State& state) {
    BenchTown town(true);
    int64 started = 0;
    for (auto _ : state) {
        town.Reset();   // dropping the last chain is timed too
        town.ai->Decide(false);
        started += town.stack->IsEmpty() ? 0 : 1;
    }
    state.counters["started"] = double(started) / double(state.iterations());
}
BENCHMARK(BM_DecisionFetchesTool);

// The worst ordinary decision: the tool and clothing searches walk every store in vain, own work
// finds nothing, and leisure wanders among the buildings nearby.
void BM_DecisionAllSearchesFailThenLeisure(benchmark::State& state) {
    BenchTown town(false);
    int64 leisure = 0;
    for (auto _ : state) {
        town.Reset();
        town.ai->Decide(false);
        leisure += town.ai->GetCurrentBehaviour() == CitizenBehaviour::Leisure ? 1 : 0;
    }
    state.counters["leisure"] = double(leisure) / double(state.iterations());
}
BENCHMARK(BM_DecisionAllSearchesFailThenLeisure);

// The turn of a citizen between decisions, as every busy citizen takes it at every step: the
// pressing needs read and nothing to decide.
void BM_TurnWhileBusy(benchmark::State& state) {
    BenchTown town(true);
    town.citizen->home = town.entities[3].get();   // a house
    town.stack->Push(std::make_unique<PlayAnimation>(nullptr, 0, 1.0e9f));
    const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
    for (auto _ : state) town.ai->SlowUpdate(step);
    town.citizen->home = nullptr;
}
BENCHMARK(BM_TurnWhileBusy);

// An idle citizen for whom every search fails (leisure too), one step after another: it stands
// between its decisions, so a step costs a small part of BM_DecisionAllSearchesFailThenLeisure.
void BM_TurnWithNothingToDo(benchmark::State& state) {
    BenchTown town(false);
    town.ai->SetCooldown(CitizenBehaviour::Leisure, System::Time::FromSeconds(1.0e9));
    const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
    for (auto _ : state) town.ai->SlowUpdate(step);
    state.counters["idle"] = town.stack->IsEmpty() ? 1.0 : 0.0;
}
BENCHMARK(BM_TurnWithNothingToDo);

// For scale: the registry's supplier search alone, over the same 300 stores.
void BM_RegistrySupplierSearch(benchmark::State& state) {
    BenchTown town(true);
    const int32 from = town.map.CellIndex(128, 126);
    for (auto _ : state) {
        const ComponentDescription* item = nullptr;
        Math::Vector3 point;
        benchmark::DoNotOptimize(town.registry.FindSupplier(from, -1, item, point, 2));
    }
}
BENCHMARK(BM_RegistrySupplierSearch);

// A chain end while another chain runs: the life step and a turn that changes nothing.
void BM_ChainEndMessageWhileBusy(benchmark::State& state) {
    BenchTown town(true);
    town.stack->Push(std::make_unique<PlayAnimation>(nullptr, 0, 1000.0f));
    for (auto _ : state) town.ai->OnWorkEvent(0, nullptr, 0, 0);
}
BENCHMARK(BM_ChainEndMessageWhileBusy);

}  // namespace
