// Nature's share of a simulation step: 50,000 natural resources on a 512 map (trees that grow,
// seed and die, and shrubs under them), stepped by the entity manager at 60 steps a second. The
// step's slow updates are those the update groups' budgets allow; the figure is the whole step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/economy/GrowthComponent.h"
#include "game/economy/GrowthDescription.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/NaturalResourceDescription.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using namespace BenchTemplates;

// Plants give way to the plants seeded over them, as in the running game.
class Occupants : public MapEntities {
public:
    void RemoveEntity(ComponentEntity* e) override { manager->Remove(e); }
    bool MayDisplace(ComponentEntity* occupant, ComponentEntity*) override { return IsNaturalResource(occupant); }
    bool IsNaturalResource(ComponentEntity* e) override { return e && e->GetComponent<NaturalResourceComponent>(); }
    const ComponentDescription* GetTemplate(ComponentEntity* e) override { return e->GetTemplate(); }
    bool GetFootprint(ComponentEntity*, int32&, int32&, int32&, int32&) override { return false; }
    void SerializeEntity(IO::Serializer&, ComponentEntity*&) override {}
    void SerializeTemplate(IO::Serializer&, const ComponentDescription*&) override {}
    EntityManager* manager = nullptr;
};

class Session : public WorkSession {
public:
    float GetTemperature() override { return 55.0f; }
    uint32 GetFlags() override { return 0; }
    void OnEntityRemoved(ComponentEntity*) override {}
};

// A plant kind in update group 4, as the game's trees and shrubs are.
ComponentDescription* PlantKind(const std::string& path, float growthMonths, float ageLimit, bool seeds) {
    auto* t = new ComponentDescription();
    Object::ExternalFactory::_singleton->Add(path, t);
    t->SetUpdateGroup(4);
    Describe<NaturalResourceDescription>(t, path + ":resource");
    auto* g = Describe<GrowthDescription>(t, path + ":growth");
    g->growthMonths = growthMonths;
    g->ageLimit = ageLimit;
    g->ageLimitTolerance = 1.0f;
    g->temperatureDependent = !seeds;
    g->bestTemperature = 60.0f;
    g->temperatureTolerance = 40.0f;
    g->seeds = seeds;
    g->seedingRadius = 4;
    g->seedingMonths = 12;
    g->seedingOdds = 3;
    g->seedingGrowth = 1.0f;
    g->maxOccupiedNeighbours = 4;
    auto* model = Describe<ModelDescription>(t, path + ":model");
    model->variants.Append(ModelVariant());
    auto* map = Describe<MapDescription>(t, path + ":map");
    map->layout = "x|";
    map->placeOnAttach = true;
    return t;
}

void BM_NatureStepWith50000Resources(benchmark::State& state) {
    static ComponentDescription* tree = PlantKind("benchNature/Tree.rsc", 72.0f, 8.0f, true);
    static ComponentDescription* shrub = PlantKind("benchNature/Shrub.rsc", 4.0f, 5.0f, false);
    FlatGround ground;
    Occupants occupants;
    Map map;
    TownRegistry registry;
    EntityManager manager;
    Session session;
    System::Random random(5);
    occupants.manager = &manager;
    MapServices m;
    m.ground = &ground;
    m.entities = &occupants;
    m.town = &registry;
    map.SetServices(m);
    TownServices town;
    town.map = &map;
    town.random = &random;
    town.registry = &registry;
    registry.SetServices(town);
    TownServices::SetCurrent(&town);
    WorkServices services;
    services.map = &map;
    services.registry = &registry;
    services.entities = &manager;
    services.random = &random;
    services.session = &session;
    WorkServices::SetCurrent(&services);
    registry.Init(512);
    map.Init(512);
    // A fifth of the cells: 40,000 trees and 10,000 shrubs at random points of their lives.
    int32 placed = 0;
    for (int32 cell = 0; cell < 512 * 512 && placed < 50000; cell += 5, ++placed) {
        ComponentDescription* kind = placed % 5 == 4 ? shrub : tree;
        auto* e = new ComponentEntity(kind);
        e->GetComponent<NaturalResourceComponent>()->PlaceAtCell(cell + random.Rand(5) % (512 * 512 - cell));
        e->GetComponent<GrowthComponent>()->SetGrowth(random.RandFloat());
        manager.Add(e, kind->GetUpdateGroup());
    }
    const System::Time step = System::Time::FromTicks(System::Time::TicksPerSecond / 60);
    // Once round the group first, so every plant has had a slow update.
    for (int32 i = 0; i < 50000 / 2; ++i) manager.Update(step);
    int64 steps = 0;
    for (auto _ : state) {
        manager.Update(step);
        ++steps;
    }
    state.counters["resources"] = double(manager.GetGroupCount(4));
    state.counters["steps"] = double(steps);
    manager.ClearAll();
    WorkServices::SetCurrent(nullptr);
    TownServices::SetCurrent(nullptr);
}
BENCHMARK(BM_NatureStepWith50000Resources)->Unit(benchmark::kMicrosecond)->Iterations(200000);

// One plant's slow update a month after its last: growth, the seeding timer and, once a year,
// a seeding attempt.
void BM_GrowthSlowUpdate(benchmark::State& state) {
    static ComponentDescription* tree = [] {
        ComponentDescription* t = PlantKind("benchNature/Tree2.rsc", 72.0f, 8.0f, true);
        // Its cell turns rough, so no seed takes the measured tree's place.
        MapDescription* map = t->FindDescription<MapDescription>();
        map->layout = "";
        map->cellType = CellType::Rough;
        return t;
    }();
    FlatGround ground;
    Occupants occupants;
    Map map;
    TownRegistry registry;
    EntityManager manager;
    Session session;
    System::Random random(9);
    occupants.manager = &manager;
    MapServices m;
    m.ground = &ground;
    m.entities = &occupants;
    m.town = &registry;
    map.SetServices(m);
    TownServices town;
    town.map = &map;
    town.random = &random;
    town.registry = &registry;
    registry.SetServices(town);
    TownServices::SetCurrent(&town);
    WorkServices services;
    services.map = &map;
    services.registry = &registry;
    services.entities = &manager;
    services.random = &random;
    services.session = &session;
    WorkServices::SetCurrent(&services);
    registry.Init(64);
    map.Init(64);
    auto* e = new ComponentEntity(tree);
    e->GetComponent<NaturalResourceComponent>()->PlaceAtCell(32 * 64 + 32);
    manager.Add(e, 4);
    GrowthComponent* growth = e->GetComponent<GrowthComponent>();
    growth->SetGrowth(0.2f);
    e->GetComponent<NaturalResourceComponent>()->SetTargeted(true);   // lives on for the run
    const System::Time month = System::Time::FromSeconds(300.0);
    int32 i = 0;
    for (auto _ : state) {
        growth->SlowUpdate(month);
        // Keep the neighbourhood from filling: clear the seeds now and then.
        if ((++i & 255) == 0) {
            for (int32 c = 0; c < map.GetCellCount(); ++c)
                if (ComponentEntity* g = map.GetGroundEntity(c); g && g != e) manager.Remove(g);
            manager.Update(System::Time());
        }
    }
    manager.ClearAll();
    WorkServices::SetCurrent(nullptr);
    TownServices::SetCurrent(nullptr);
}
BENCHMARK(BM_GrowthSlowUpdate);

}  // namespace
