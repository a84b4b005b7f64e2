// Job system costs: a laborer's search among 1,000 open jobs on a 512 map, and the WorkManager's
// bookkeeping of one step with 500 work places (search tick and clock, every job's check of its
// workers' task ends, one job withdrawn and offered again with its kept key).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using Flat = BenchTemplates::FlatGround;

// Citizens standing on fixed cells, every one still busy with the task his job gave him.
class Citizens : public WorkCitizens {
public:
    // All citizens share one cell, which the search benchmark sets to the middle of the map.
    int32 GetCell(const CitizenComponent&) override { return cell; }
    WalkRange GetWalkRange(const CitizenComponent&) override { return {}; }
    bool IsInDanger(const CitizenComponent&) override { return false; }
    void SetCurrentJob(CitizenComponent&, int32, const Profession*) override {}
    int32 GetFreeCarryCapacity(const CitizenComponent&) override { return 0; }
    int32 GetCarried(const CitizenComponent&, const ComponentDescription*) override { return 0; }
    bool IsCarrying(const CitizenComponent&) override { return false; }
    void DeliverCarriedGoods(CitizenComponent&) override {}
    ComponentEntity* FindWorkplace(CitizenComponent&, bool) override { return nullptr; }
    void ClearActions(CitizenComponent&) override {}
    // Answers true for any citizen and job and leaves the argument untouched, so no worker is
    // reported as having lost his task.
    bool FindTask(const CitizenComponent&, int32, int32*) override { return true; }
    void Haul(CitizenComponent&, const HaulOrder&) override {}
    void Construct(CitizenComponent&, const ConstructionOrder&) override {}
    void PickupItem(CitizenComponent&, const PickupOrder&) override {}
    void RemoveNaturalResource(CitizenComponent&, const RemovalOrder&) override {}
    void BuildRoadSegment(CitizenComponent&, const RoadOrder&) override {}
    int32 cell = 0;
};

// A job on a cell with its workers: checks the walk range, then has no room.
class BenchJob : public Work {
    OBJECT_TYPE(BenchJob)

    BenchJob() = default;
    explicit BenchJob(int32 cell) { SetSiteTile(cell); }
    // Never answers Taken, so no job here can end a search by accepting the laborer. A null
    // citizen skips the distance check and gets NotNow.
    int32 Assign(CitizenComponent* citizen, System::Time* clock) override {
        if (citizen && !IsWithinReach(citizen, GetSiteTile(), CitizenCell(*citizen), clock)) return WorkLimits::Cannot;
        return WorkLimits::NotNow;
    }
    bool OnTaskDone(CitizenComponent*, ComponentEntity*, int32) override { return false; }
    void OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32) override {}
    void CancelWorkers() override {}
    // Returns true when nobody was dropped. The loop header has no increment because erase already
    // returns the next worker; advancing again would skip one.
    bool PruneWorkers() override {
        bool kept = true;
        for (auto it = workers.begin(); it != workers.end();)
            if (FindWorkerTask(*it)) ++it;
            else it = workers.erase(it), kept = false;
        return kept;
    }
    const Profession* GetProfession() const override { return nullptr; }
    bool HasWorkers() const override { return !workers.empty(); }
    // Holds plain pointers and owns nobody, so the set can be copied from a withdrawn job to the
    // one that replaces it.
    WorkerSet workers;
};

// The laborers' profession takes jobs anywhere in town.
const Profession* Laborer() {
    // The lambda runs once, on the first call, and its result is kept for later calls, a failed
    // load included. The caller has to check for null.
    static const Profession* laborer = [] {
        Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
        factory.SetSearchDirectories({System::String((std::string(STEADING_SOURCE_DIR) + "/tests/data").c_str())});
        return Object::Cast<Profession>(factory.FindOrLoad("work/Laborer.rsc"));
    }();
    return laborer;
}

struct BenchWorld {
    explicit BenchWorld(int32 size) {
        MapServices m;
        m.ground = &ground;
        map.SetServices(m);
        town.map = &map;
        town.random = &random;
        town.registry = &registry;
        registry.SetServices(town);
        TownServices::SetCurrent(&town);
        registry.Init(size);
        map.Init(size);
        work.map = &map;
        work.registry = &registry;
        work.random = &random;
        work.citizens = &citizens;
        work.work = &manager;
        WorkServices::SetCurrent(&work);
    }
    ~BenchWorld() {
        // The globals point into this object, so they are cleared before its members are
        // destroyed.
        WorkServices::SetCurrent(nullptr);
        TownServices::SetCurrent(nullptr);
    }
    Flat ground;
    Map map;
    TownRegistry registry;
    TownServices town;
    System::Random random{11};
    Citizens citizens;
    WorkManager manager;
    WorkServices work;
};

void BM_LaborerSearchAmong1000Jobs(benchmark::State& state) {
    const int32 size = 512;
    BenchWorld world(size);
    // Job cells come from their own seeded generator, so they do not depend on how often the
    // world's generator is used.
    System::Random place(3);
    // The jobs of every goods kind a short town asks laborers for, spread over the map.
    for (int32 i = 0; i < 1000; ++i) {
        const int32 cell = place.Rand(size * size);
        // Each job gets a mask with a single bit, from bit 1 up to bit KindOther, in rotation. Job
        // 0 has mask 2, job 1 has mask 4, and job KindOther starts again at 2. Bit 0 is not used.
        world.manager.AddWork(std::make_unique<BenchJob>(cell), 1 << (1 + i % WorkLimits::KindOther), false, 0);
    }
    world.work.general = Laborer();
    // A profession that loaded but does not roam is refused too, since the benchmark is meant to
    // look at jobs all over the map.
    if (!world.work.general || !world.work.general->IsRoaming()) {
        state.SkipWithError("work/Laborer.rsc did not load");
        return;
    }
    CitizenComponent laborer;
    laborer.profession = world.work.general;
    world.citizens.cell = world.map.CellIndex(size / 2, size / 2);
    int64 asked = 0;
    for (auto _ : state) {
        world.manager.Advance(System::Time::FromTicks(1));   // every job may be asked again
        // Keeps the result alive, so the compiler cannot drop the search as unused.
        benchmark::DoNotOptimize(world.manager.FindWorkForLaborer(&laborer));
        ++asked;
    }
    // One item is one whole search, not one job looked at.
    state.SetItemsProcessed(asked);
}
BENCHMARK(BM_LaborerSearchAmong1000Jobs)->Unit(benchmark::kMicrosecond);

void BM_BookkeepingPerStepWith500WorkPlaces(benchmark::State& state) {
    const int32 size = 256;
    BenchWorld world(size);
    std::vector<std::unique_ptr<CitizenComponent>> workers;
    std::vector<int32> ids;
    for (int32 i = 0; i < 500; ++i) {
        // Spreads the jobs without random numbers: place 300 gets column 300 - 256 = 44 and row
        // 2,100 % 256 = 52. The pattern repeats after 256 places, so place 44 has the same cell.
        auto job = std::make_unique<BenchJob>(world.map.CellIndex(i % size, (i * 7) % size));
        for (int32 w = 0; w < 2; ++w) {
            workers.push_back(std::make_unique<CitizenComponent>());
            job->workers.insert(workers.back().get());
        }
        ids.push_back(world.manager.AddWork(std::move(job), 1 << (1 + i % WorkLimits::KindOther), false, 0));
    }
    const System::Time step = System::Time::FromSeconds(1.0 / 60);
    size_t next = 0;
    for (auto _ : state) {
        world.manager.Advance(step);
        world.manager.PruneAll();
        // One work place withdraws its job and offers a new one with the same key.
        const int32 id = ids[next];
        auto* old = static_cast<BenchJob*>(world.manager.GetWork(id));
        // Key, cell and workers are all read before RemoveWork, after which old is not used again.
        const int32 key = old->GetPriorityKey();
        const int32 cell = old->GetSiteTile();
        auto job = std::make_unique<BenchJob>(cell);
        // The new job takes over the same two workers, so the check covers 1,000 workers in each
        // step, however long the benchmark runs.
        job->workers = old->workers;
        world.manager.RemoveWork(id);
        // The mask formula matches the one used at setup, so a place keeps its kind of job. The
        // new id replaces the old one, ready for this place's next turn 500 steps later.
        ids[next] = world.manager.AddWork(std::move(job), 1 << (1 + int32(next) % WorkLimits::KindOther), true, key);
        next = (next + 1) % ids.size();
    }
}
BENCHMARK(BM_BookkeepingPerStepWith500WorkPlaces)->Unit(benchmark::kMicrosecond);

}  // namespace

// Stands at global scope, outside the unnamed namespace, whose names remain visible in the rest of
// this source file.
OBJECT_REGISTER(BenchJob, "Work");
