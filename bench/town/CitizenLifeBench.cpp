// The citizens' share of a simulation step: 2,000 citizens in 400 houses (a couple and three
// children each), their slow updates spread over the update groups by the entity manager.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/data/Profession.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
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

// A source of professions with a single real trade that it doesn't list: CountListed gives 0 and
// GetListed answers null for whatever index is asked. GetOrderKey gives 0 for every profession, so
// nothing can be ordered by it. Citizens hold the address of laborer, so this object has to
// outlive them.
class OneTrade : public TownProfessions {
public:
    const Profession* GetGeneral() const override { return &laborer; }
    int32 CountListed() const override { return 0; }
    const Profession* GetListed(int32) const override { return nullptr; }
    uint64 GetOrderKey(const Profession*) const override { return 0; }
    void SerializeRef(IO::Serializer&, const Profession*&, const char*) override {}
    Profession laborer;
};

// Wires a town on the stack, fills it, runs it past its start untimed, then times one
// EntityManager update per iteration. The templates are static because the benchmark library may
// call this function several times while it settles the iteration count.
void BM_CitizenSlowUpdatesPerStep(benchmark::State& state) {
    static ComponentDescription* citizenTemplate = [] {
        ComponentDescription* t = NewTemplate("bench/LifeCitizen.rsc", 0);
        Describe<CitizenDescription>(t, "bench/LifeCitizen.rsc:citizen");
        return t;
    }();
    static ComponentDescription* houseTemplate = [] {
        ComponentDescription* t = NewTemplate("bench/LifeHouse.rsc", 6);
        Describe<MapDescription>(t, "bench/LifeHouse.rsc:map");
        auto* r = Describe<ResidenceDescription>(t, "bench/LifeHouse.rsc:residence");
        r->householdCount = 1;
        r->personsPerHousehold = 6;
        return t;
    }();
    FlatGround ground;
    Map map;
    TownRegistry registry;
    OneTrade trades;
    System::Random random(3);
    // Map and registry point at each other, the map through MapServices and the registry through
    // TownServices, so both links are set before either Init runs.
    MapServices m;
    m.ground = &ground;
    m.town = &registry;
    map.SetServices(m);
    TownServices services;
    services.map = &map;
    services.random = &random;
    services.professions = &trades;
    services.registry = &registry;
    registry.SetServices(services);
    TownServices::SetCurrent(&services);
    registry.Init(128);
    map.Init(128);
    EntityManager entities;
    ActionWorld world;
    world.map = &map;
    world.entities = &entities;
    world.registry = &registry;
    world.random = &random;
    ActionWorld::SetCurrent(&world);

    std::vector<std::unique_ptr<ComponentEntity>> houses;
    for (int32 h = 0; h < 400; ++h) {
        houses.push_back(std::make_unique<ComponentEntity>(houseTemplate));
        ComponentEntity* house = houses.back().get();
        // Houses stand six cells apart in rows of 20: house 399 lands at column 4 + 19 * 6 = 118
        // and row 118, inside the 128 map. The rectangle is set before the house is added to the
        // world.
        if (auto* f = house->GetComponent<MapComponent>()) f->SetRect(4 + (h % 20) * 6, 4 + (h / 20) * 6, 1, 1, 0);
        house->DispatchOnAddToWorld();
        registry.AddResidence(house);
        CitizenComponent* family[5] = {};
        for (int32 k = 0; k < 5; ++k) {
            auto* e = new ComponentEntity(citizenTemplate);
            CitizenComponent* c = e->GetComponent<CitizenComponent>();
            // Parents start at age 4, 5 or 6 by house; the children k = 2, 3, 4 start at 0.9, 1.1
            // and 1.3.
            c->age = k < 2 ? 4.0f + float(h % 3) : 0.5f + 0.2f * float(k);
            c->sex = k == 1 ? 1 : (k % 2);
            c->lifespan = 1000.0f;
            c->profession = &trades.laborer;
            c->lessons = 200;
            // A family shares one update group, so each of the five groups gets 80 houses, or 400
            // citizens.
            entities.Add(e, h % 5);
            family[k] = c;
        }
        family[0]->partner = family[1];
        family[1]->partner = family[0];
        family[0]->pregnancyTimer = -1.0e9f;   // resting: no births during the measure
        family[0]->SetHome(house, 0);
        family[1]->SetHome(house, 0);
        for (int32 k = 2; k < 5; ++k) family[0]->AddChild(family[k]);
    }
    const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
    for (int32 i = 0; i < 600; ++i) entities.Update(step);   // past the first turns
    for (auto _ : state) entities.Update(step);
    state.counters["citizens"] = double(registry.CountCitizens());
    // Citizens go first, while their houses and the services still exist. The current pointers are
    // cleared last, since they refer to locals that end with this function.
    entities.ClearAll();
    for (auto& h : houses) h->Kill();
    houses.clear();
    ActionWorld::SetCurrent(nullptr);
    TownServices::SetCurrent(nullptr);
}
BENCHMARK(BM_CitizenSlowUpdatesPerStep)->Unit(benchmark::kMicrosecond);

}  // namespace
