// Town registry costs: the fire-fighters' water search, the per-step totals with the census,
// and a commute optimizer pass spread over the steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/CommuteOptimizer.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/RegionGraph.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using namespace BenchTemplates;

// Gives a distinct address for each index from 0 to 3, to serve as a profession's identity. No
// Profession object lies behind it, so the pointer may be compared and ordered but must not be
// dereferenced.
const Profession* Prof(int index) {
    static char storage[4];
    return reinterpret_cast<const Profession*>(&storage[index]);
}

// Three professions known by address alone: the general one is Prof(0), and listed entries 0 and 1
// are Prof(1) and Prof(2). GetListed doesn't check its index, so callers stay below CountListed.
class Professions : public TownProfessions {
public:
    const Profession* GetGeneral() const override { return Prof(0); }
    int32 CountListed() const override { return 2; }
    const Profession* GetListed(int32 i) const override { return Prof(i + 1); }
    uint64 GetOrderKey(const Profession* p) const override {
        // The distance from Prof(0) gives back the index, so Prof(2) has key 2 wherever the buffer
        // was loaded, and the order is the same in every run.
        return uint64(reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(Prof(0)));
    }
    void SerializeRef(IO::Serializer&, const Profession*&, const char*) override {}
};

// Flat land with single-cell ponds: each pond gives its eight neighbours as shore cells.
class Ground : public MapGround {
public:
    // Cells are numbered column + size * row. Pond cells are not range checked, so they must lie
    // within size * size.
    Ground(int32 size, const std::vector<int32>& ponds) : m_size(size), m_water(size_t(size) * size, false) {
        for (int32 cell : ponds) m_water[size_t(cell)] = true;
    }
    // World coordinates have their origin at the middle of the map: with size 512, x = -256 falls
    // in column 0 and x = 0 in column 256. Points outside are clamped to the edge cells. Ponds
    // answer -2 and land 0, and the normal is optional.
    float RayDown(float x, float y, Math::Vector3* normal) override {
        if (normal) *normal = Math::Vector3(0, 0, 1);
        const int32 c = std::clamp(int32(x + float(m_size / 2)), 0, m_size - 1);
        const int32 r = std::clamp(int32(y + float(m_size / 2)), 0, m_size - 1);
        return m_water[size_t(c + m_size * r)] ? -2.0f : 0.0f;
    }
    void SetVertexHeight(float, float, float) override {}
    void RebuildGroundOverlays(Map&) override {}

private:
    int32 m_size;
    std::vector<bool> m_water;
};

// One town: map, registry and services, and the entities it made.
struct BenchTown {
    // Links map, registry and services both ways before the two Init calls.
    // TownServices::SetCurrent is global, so a second town made while this one lives would take
    // its place; the benchmarks hold one town at a time.
    BenchTown(int32 size, const std::vector<int32>& ponds) : ground(size, ponds) {
        MapServices m;
        m.ground = &ground;
        m.town = &registry;
        map.SetServices(m);
        services.map = &map;
        services.random = &random;
        services.professions = &professions;
        services.registry = &registry;
        registry.SetServices(services);
        TownServices::SetCurrent(&services);
        registry.Init(size);
        map.Init(size);
    }
    // Kills all entities before freeing the first, while map, registry and current services are
    // still there for them to leave. Only then is the global pointer cleared.
    ~BenchTown() {
        for (auto& e : entities) e->Kill();
        entities.clear();
        TownServices::SetCurrent(nullptr);
    }
    // Makes an entity, places it and then adds it to the world, in that order, so that its
    // position is known when it is added. A template without a model or footprint skips that part.
    // The town owns the entity; the returned pointer is good until the town ends.
    ComponentEntity* Add(ComponentDescription* templ, int32 column, int32 row) {
        entities.push_back(std::make_unique<ComponentEntity>(templ));
        ComponentEntity* e = entities.back().get();
        // Shifts a cell number to the world position of the cell's centre: on a 256 map half is
        // 127.5, so column 0 lies at -127.5 and column 128 at 0.5.
        const float half = float(map.GetSize() / 2) - 0.5f;
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(Math::Vector3(float(column) - half, float(row) - half, 0));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, 1, 1, 0);
        e->DispatchOnAddToWorld();
        return e;
    }

    Ground ground;
    Map map;
    TownRegistry registry;
    TownServices services;
    System::Random random{7};
    Professions professions;
    // Owns the entities. Being the last member, it is also the first destroyed, though the
    // destructor has emptied it by then.
    std::vector<std::unique_ptr<ComponentEntity>> entities;
};

// Plain pointers to the templates that the benchmarks share; nothing here frees them.
struct Templates {
    ComponentDescription* citizen;
    ComponentDescription* house;
    ComponentDescription* yard;
    ComponentDescription* work;
    ComponentDescription* goods[3];
};

// Builds the templates on the first call and hands out the same set afterwards, so repeated
// benchmark runs don't describe the same resource paths twice.
const Templates& GetTemplates() {
    static Templates t = [] {
        Templates r{};
        r.citizen = NewTemplate("bench/Citizen.rsc");
        Describe<CitizenDescription>(r.citizen, "bench/Citizen.rsc:citizen");
        // The part that house, yard and work place have in common: a model, an interaction point
        // and a blocked footprint. The path prefixes each description's name, which keeps the
        // names of the three apart.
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
        r.house = building("bench/House.rsc");
        Describe<ResidenceDescription>(r.house, "bench/House.rsc:residence");
        auto* larder = Describe<StorageDescription>(r.house, "bench/House.rsc:storage");
        larder->capacity = 40;
        larder->fillOnAdd = true;
        r.yard = building("bench/Yard.rsc");
        auto* storage = Describe<StorageDescription>(r.yard, "bench/Yard.rsc:storage");
        storage->capacity = 400;
        storage->acceptedFlags = 0xFFFFF;
        storage->fillOnAdd = true;
        Describe<StorageLocationDescription>(r.yard, "bench/Yard.rsc:place");
        r.work = building("bench/Work.rsc");
        Describe<WorkPlaceDescription>(r.work, "bench/Work.rsc:work");
        // 100 work places with 20 jobs each make 2,000 places, far more than the 667 citizens the
        // commute benchmark puts to work.
        Describe<WorkDescription>(r.work, "bench/Work.rsc:jobs")->maxWorkers = 20;
        const uint32 flags[3] = {GoodsFlags::Food, GoodsFlags::Wood, GoodsFlags::Tools};
        for (int32 i = 0; i < 3; ++i) {
            const std::string path = "bench/Goods" + std::to_string(i) + ".rsc";
            r.goods[i] = NewTemplate(path);
            Describe<RawMaterialDescription>(r.goods[i], path + ":goods")->flags = flags[i];
        }
        return r;
    }();
    return t;
}

// ~10,000 shore cells on a 512 map, queried from random walkable cells with a fire-fighter's range.
void BM_FindNearestWater(benchmark::State& state) {
    constexpr int32 Size = 512;
    System::Random layout(3);
    std::vector<int32> ponds;
    // The margin of two cells keeps all eight neighbours of a pond on the map. 1,250 ponds give at
    // most 10,000 shore cells; ponds that touch or coincide give fewer, so the real number is
    // reported as a counter.
    for (int32 i = 0; i < 1250; ++i) ponds.push_back(layout.Rand(Size - 4) + 2 + Size * (layout.Rand(Size - 4) + 2));
    BenchTown town(Size, ponds);
    std::vector<int32> from;
    // Start cells are drawn ahead of the timed loop, and cells that can't be walked on are thrown
    // away. The count of 4,096 is a power of two, so the loop can wrap its index with a mask.
    while (from.size() < 4096) {
        const int32 cell = layout.Rand(Size * Size);
        if (IsWalkableType(town.map.GetCellType(cell))) from.push_back(cell);
    }
    Math::Vector3 stand, water;
    size_t i = 0;
    int64 found = 0;
    for (auto _ : state) {
        found += town.registry.FindNearest(from[i++ & 4095], 40, stand, water) ? 1 : 0;
        benchmark::DoNotOptimize(stand);
    }
    state.counters["shore_cells"] = double(town.registry.CountWaterPairs());
    state.counters["found_share"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_FindNearestWater);

// 2,000 citizens and 500 stores with three kinds of goods each: one simulation step of the
// registry, with a census every 75 seconds of game time (one in 4,500 steps).
void BM_RegistryUpdateWithCensus(benchmark::State& state) {
    const Templates& t = GetTemplates();
    BenchTown town(256, {});
    for (int32 i = 0; i < 500; ++i) {
        // Yards stand 25 to a row, 10 columns and 12 rows apart: yard 499 lands at column 244 and
        // row 232, inside the 256 map.
        ComponentEntity* yard = town.Add(t.yard, 4 + (i % 25) * 10, 4 + (i / 25) * 12);
        town.registry.AddStorageLocation(yard);
        auto* storage = yard->GetComponent<StorageComponent>();
        for (int32 g = 0; g < 3; ++g) storage->Add(t.goods[g], 5 + g);
    }
    for (int32 i = 0; i < 2000; ++i) {
        ComponentEntity* e = town.Add(t.citizen, 0, 0);
        auto* c = e->GetComponent<CitizenComponent>();
        // Ages run evenly from 0 to 59. Only the registry is updated in the timed loop, so the
        // entities are not stepped there.
        c->age = float(i % 60);
        c->health = 7.0f;
        c->happiness = 5.0f;
    }
    const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
    for (auto _ : state) town.registry.Update(step);
    state.counters["censuses"] = double(town.registry.GetSampleCount());
}
BENCHMARK(BM_RegistryUpdateWithCensus);

// The same registry while the goods move: every step one storage gains or gives a unit, as the
// carriers of a busy town do, so its part of the totals and the storage room are taken again.
void BM_RegistryUpdateGoodsMoving(benchmark::State& state) {
    const Templates& t = GetTemplates();
    BenchTown town(256, {});
    std::vector<StorageComponent*> storages;
    for (int32 i = 0; i < 500; ++i) {
        ComponentEntity* yard = town.Add(t.yard, 4 + (i % 25) * 10, 4 + (i / 25) * 12);
        town.registry.AddStorageLocation(yard);
        auto* storage = yard->GetComponent<StorageComponent>();
        for (int32 g = 0; g < 3; ++g) storage->Add(t.goods[g], 5 + g);
        storages.push_back(storage);
    }
    const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
    size_t i = 0;
    for (auto _ : state) {
        // Rounds of 500 steps alternate between adding and removing. As 500 % 3 is 2, the kind
        // shifts each round: storage 0 gains kind 0, loses 2, gains 1, loses 0, gains 2, loses 1.
        // After six rounds, or 3,000 steps, it is back where it began, and no stock strays more
        // than one unit from its first 5, 6 or 7, so none runs out.
        StorageComponent* s = storages[i % storages.size()];
        if ((i / storages.size()) % 2 == 0) s->Add(t.goods[i % 3], 1);
        else s->Remove(t.goods[i % 3], 1);
        ++i;
        town.registry.Update(step);
    }
}
BENCHMARK(BM_RegistryUpdateGoodsMoving);

// Calls the census directly, so each iteration pays for a whole one instead of a share spread over
// thousands of steps. Citizens are all added at cell 0, as the map plays no part in their ages.
void BM_Census(benchmark::State& state) {
    const Templates& t = GetTemplates();
    BenchTown town(64, {});
    for (int32 i = 0; i < 2000; ++i) town.Add(t.citizen, 0, 0)->GetComponent<CitizenComponent>()->age = float(i % 60);
    for (auto _ : state) town.registry.TakeCensus();
}
BENCHMARK(BM_Census);

// A whole commute pass over 400 houses of five citizens and 100 work places: the total, and the
// slowest step of each kind.
void BM_CommutePass(benchmark::State& state) {
    const Templates& t = GetTemplates();
    BenchTown town(256, {});
    System::Random layout(5);
    std::vector<ComponentEntity*> works;
    for (int32 i = 0; i < 100; ++i) {
        ComponentEntity* w = town.Add(t.work, 8 + layout.Rand(240), 8 + layout.Rand(240));
        // The component and the registry are told the same profession, Prof(1) for even and
        // Prof(2) for odd work places, and the two must agree.
        w->GetComponent<WorkPlaceComponent>()->profession = Prof(1 + i % 2);
        town.registry.AddWorkPlace(w, Prof(1 + i % 2));
        works.push_back(w);
    }
    int32 n = 0;
    for (int32 i = 0; i < 400; ++i) {
        ComponentEntity* h = town.Add(t.house, 8 + layout.Rand(240), 8 + layout.Rand(240));
        town.registry.AddResidence(h);
        for (int32 k = 0; k < 5; ++k, ++n) {
            auto* c = town.Add(t.citizen, 0, 0)->GetComponent<CitizenComponent>();
            c->age = 30.0f;
            c->profession = Prof(0);
            CitizenComponent::SetHome(c, h, 0);
            // n runs on across the houses, so every third citizen of the 2,000 gets work: 667 in
            // all. The rest stay jobless in the general profession. The fixed seed deals out the
            // same homes and jobs each time.
            if (n % 3 == 0) TownRegistry::AssignCitizen(c, works[size_t(layout.Rand(100))], nullptr);
        }
    }
    // Workers take their work place's profession.
    for (int32 i = 0; i < town.registry.CountCitizens(); ++i) {
        CitizenComponent* c = town.registry.GetCitizen(i);
        if (c->workPlace) c->profession = c->workPlace->GetComponent<WorkPlaceComponent>()->profession;
    }
    // The map builds its region graph when first asked; a running game has long done so.
    town.map.GetRegionGraph()->Refresh();
    CommuteOptimizer& o = town.registry.GetCommuteOptimizer();
    // Step times by the phase the step began in: the restart (phase 0), measuring, moving homes,
    // beginning the matching, matching; the matching's first step (households) and last (applying
    // it) apart.
    constexpr int32 Phases = 7;
    // The optimizer's own phases, cast to integers, index the first five lists; these two slots
    // follow them. A phase added to the optimizer would run into Households, so the slots and the
    // names below have to change with it.
    constexpr int32 Households = 5, Apply = 6;
    std::vector<double> times[Phases];
    double steps = 0, fullSearches = 0, pairing = 0;
    // Runs the work and files its time in microseconds under the given phase. Restarts, phase 0,
    // are left out of the step count.
    auto timed = [&](int32 phase, auto&& work) {
        const auto a = std::chrono::steady_clock::now();
        work();
        // The clock is read before push_back runs, so growth of the list is not part of the
        // sample.
        times[phase].push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
        if (phase > 0) ++steps;
    };
    // One iteration is one whole pass, from restart until the optimizer stops. The town isn't
    // rebuilt in between, so each pass starts from whatever the one before it left.
    for (auto _ : state) {
        timed(0, [&] { o.Restart(); });
        bool first = true;
        while (o.IsRunning()) {
            // Read before the step, because the step may move the optimizer on to its next phase.
            int32 phase = static_cast<int32>(o.GetPhase());
            if (o.GetPhase() == CommuteOptimizer::Phase::Matching && first) phase = Households, first = false;
            timed(phase, [&] { o.Step(); });
            // The step that ended the pass was filed under the phase it began in; its sample is
            // moved to Apply, so no step is counted in two lists.
            if (!o.IsRunning()) {
                times[Apply].push_back(times[phase].back());
                times[phase].pop_back();
            }
        }
        fullSearches += o.CountFullSearches();
    }
    // Who works where, folded into one number: equal runs give equal pairings.
    uint64 h = 1469598103934665603ull;
    for (int32 i = 0; i < town.registry.CountCitizens(); ++i) {
        const ComponentEntity* w = town.registry.GetCitizen(i)->workPlace;
        // A citizen without work isn't found, so the search ends at works.end() and folds in 100,
        // a value no work place's index can have.
        const auto at = std::find(works.begin(), works.end(), w);
        // The multiplication wraps around in 64 bits, and mixing it with the exclusive or makes
        // the result depend on the order of citizens as well as on their work places.
        h = (h ^ uint64(at - works.begin())) * 1099511628211ull;
    }
    // The remainder is small enough for a double to hold exactly, so two runs can be compared
    // digit by digit.
    pairing = double(h % 1000000007ull);
    // Means and the 99th percentile as well as the slowest: on a busy machine the slowest is
    // mostly the machine's.
    const char* names[Phases] = {"restart", "measure", "relocate", "begin_match", "match", "households", "apply"};
    for (int32 p = 0; p < Phases; ++p) {
        std::vector<double>& t = times[p];
        // A phase that never ran has no mean and no slowest step, so it gets no counters.
        if (t.empty()) continue;
        std::sort(t.begin(), t.end());
        double sum = 0;
        for (double v : t) sum += v;
        state.counters[std::string(names[p]) + "_mean_us"] = sum / double(t.size());
        // The list is sorted by now: with 250 samples this takes index 247, and with a single
        // sample index 0.
        state.counters[std::string(names[p]) + "_p99_us"] = t[std::min(t.size() - 1, t.size() * 99 / 100)];
        state.counters[std::string(names[p]) + "_max_us"] = t.back();
        state.counters[std::string(names[p]) + "_steps"] = double(t.size()) / double(state.iterations());
    }
    // Household and apply steps are included here, but restarts are not.
    state.counters["steps_per_pass"] = steps / double(state.iterations());
    state.counters["full_searches_per_pass"] = fullSearches / double(state.iterations());
    state.counters["pairing"] = pairing;
}
// The pass itself is reported in milliseconds, while the counters ending in _us are in
// microseconds.
BENCHMARK(BM_CommutePass)->Unit(benchmark::kMillisecond);

}  // namespace
