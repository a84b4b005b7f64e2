// The trades' jobs in a step of a busy town: 300 work places of three kinds (mills with six work
// places, market stalls with six vendors, chapels with a keeper) holding 1,500 workers. A step is
// the manager's clock and search tick, every job's check of its workers' task ends, and the
// workers whose tasks ended this step reported done and given their next task.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/citizen/ChainBuildersWork.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/ConsumeProduce.h"
#include "game/work/LocationWork.h"
#include "game/work/MarketWork.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using Flat = BenchTemplates::FlatGround;

// Workers on fixed cells; a worker is busy with the job that last took him.
class Citizens : public WorkCitizens {
public:
    // Takes the serial modulo the number of cells, so cells must be filled before a job asks where
    // a worker stands.
    int32 GetCell(const CitizenComponent& c) override { return cells[static_cast<size_t>(c.GetOrderSerial() % cells.size())]; }
    WalkRange GetWalkRange(const CitizenComponent&) override {
        WalkRange r;
        r.minimum = r.maximum = 0x7FFFFFFF;
        return r;
    }
    bool IsInDanger(const CitizenComponent&) override { return false; }
    void SetCurrentJob(CitizenComponent& c, int32 jobId, const Profession*) override { c.currentJob = jobId; }
    int32 GetFreeCarryCapacity(const CitizenComponent&) override { return 12; }
    int32 GetCarried(const CitizenComponent&, const ComponentDescription*) override { return 0; }
    bool IsCarrying(const CitizenComponent&) override { return false; }
    void DeliverCarriedGoods(CitizenComponent&) override {}
    ComponentEntity* FindWorkplace(CitizenComponent&, bool) override { return nullptr; }
    void ClearActions(CitizenComponent& c) override { c.currentJob = -1; }
    // Unlike a plain lookup, a mismatch also clears the argument to 0, so a caller that ignores
    // the result does not read the argument of some other job's task.
    bool FindTask(const CitizenComponent& c, int32 jobId, int32* argument) override {
        if (argument) *argument = c.GetCurrentJob() == jobId ? arguments[c.GetOrderSerial() % arguments.size()] : 0;
        return c.GetCurrentJob() == jobId;
    }
    void Haul(CitizenComponent& c, const HaulOrder& o) override { Remember(c, o.taskArgument); }
    void Construct(CitizenComponent&, const ConstructionOrder&) override {}
    void PickupItem(CitizenComponent&, const PickupOrder&) override {}
    void RemoveNaturalResource(CitizenComponent&, const RemovalOrder&) override {}
    void BuildRoadSegment(CitizenComponent&, const RoadOrder&) override {}
    // The list of goods is ignored; a load is remembered like a single haul, by its task argument
    // alone.
    void HaulLoad(CitizenComponent& c, const HaulOrder& o, const std::vector<LoadItem>&) override {
        Remember(c, o.taskArgument);
    }
    void Produce(CitizenComponent& c, const ProduceChain& chain) override { Remember(c, chain.taskArgument); }
    // This chain's argument is not read, so 0 is stored to overwrite whatever the worker's
    // previous task left behind.
    void WorkAtLocation(CitizenComponent& c, const LocationWorkChain&) override { Remember(c, 0); }
    // Stores only the argument. Which job the worker is on is recorded separately by
    // SetCurrentJob, and FindTask needs both.
    void Remember(const CitizenComponent& c, int32 argument) {
        arguments[c.GetOrderSerial() % arguments.size()] = argument;
    }

    std::vector<int32> cells;
    // Has its full size from the start, so Remember works before cells is filled. The two vectors
    // index differently: with 1,500 cells, serial 5,000 uses cell 500 but argument 904. The size
    // must stay at or above the number of workers, or two of them would share an argument.
    std::vector<int32> arguments = std::vector<int32>(4096, 0);
};

std::string DataDir() { return std::string(STEADING_SOURCE_DIR) + "/tests/data"; }

struct Town {
    Town() {
        Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
        factory.SetSearchDirectories({System::String(DataDir().c_str())});
        factory.SetQuiet(true);
        MapServices m;
        m.ground = &ground;
        map.SetServices(m);
        town.map = &map;
        town.random = &random;
        town.registry = &registry;
        // The services struct is complete before the registry receives it and before it becomes
        // current, so Init and everything placed later can reach the map, the random source and
        // the registry.
        registry.SetServices(town);
        TownServices::SetCurrent(&town);
        registry.Init(Size);
        map.Init(Size);
        work.map = &map;
        work.registry = &registry;
        work.random = &random;
        work.citizens = &citizens;
        work.work = &manager;
        WorkServices::SetCurrent(&work);
    }
    ~Town() {
        // Kills run newest first and finish before any entity is freed. Both service pointers are
        // cleared only afterwards, so code run by Kill can still use them.
        for (auto it = entities.rbegin(); it != entities.rend(); ++it) (*it)->Kill();
        entities.clear();
        WorkServices::SetCurrent(nullptr);
        TownServices::SetCurrent(nullptr);
    }
    ComponentEntity* Place(const char* path, int32 column, int32 row, int32 w, int32 h) {
        auto* templ = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(path));
        // A missing template ends the process after printing the factory's errors, so the returned
        // entity is never null.
        if (!templ) {
            for (const auto& e : Object::ExternalFactory::_singleton->GetErrors()) std::fprintf(stderr, "%s\n", e.c_str());
            std::abort();
        }
        entities.push_back(std::make_unique<ComponentEntity>(templ));
        ComponentEntity* e = entities.back().get();
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(map.GetCellSurfacePoint(column, row));
        // Model and footprint are both optional. Where present they are set before the entity
        // enters the world, so its handlers see the final position.
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, w, h, 0);
        e->DispatchOnAddToWorld();
        return e;
    }

    static constexpr int32 Size = 256;
    Flat ground;
    Map map;
    TownRegistry registry;
    TownServices town;
    // A fixed seed makes each run start from the same random sequence, which keeps timings
    // comparable.
    System::Random random{17};
    Citizens citizens;
    WorkServices work;
    std::vector<std::unique_ptr<ComponentEntity>> entities;
    WorkManager manager;
};

void BM_TradesStepWith300PlacesAnd1500Workers(benchmark::State& state) {
    Town t;
    // These loads must follow the construction of Town, which sets the directories the factory
    // searches.
    auto* logs = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad("economy/Logs.rsc"));
    auto* bread = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad("economy/Bread.rsc"));
    auto* wood = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad("economy/Firewood.rsc"));
    if (!logs || !bread || !wood) {
        state.SkipWithError("tests/data/economy did not load");
        return;
    }
    // Twenty storehouses the vendors shop at.
    for (int32 i = 0; i < 20; ++i) {
        // Five columns by four rows, spread wider than the work places: storehouse 13 stands at
        // column 10 + 3 * 48 = 154 and row 10 + 2 * 60 = 130. Each gets 400 of both goods, 8,000
        // of each in the whole town.
        ComponentEntity* house = t.Place("economy/Storehouse.rsc", 10 + (i % 5) * 48, 10 + (i / 5) * 60, 2, 2);
        t.registry.AddStorageLocation(house);
        house->GetComponent<StorageComponent>()->Add(bread, 400);
        house->GetComponent<StorageComponent>()->Add(wood, 400);
    }
    // The job pointer does not own; the manager does, from AddWork on.
    struct Place {
        Work* job;
        int32 workers;
    };
    std::vector<Place> places;
    for (int32 i = 0; i < 300; ++i) {
        const int32 column = 8 + (i % 20) * 12, row = 8 + (i / 20) * 16;
        std::unique_ptr<Work> job;
        int32 workers = 5;
        // The remainder splits each group of five into two mills, two stalls and one chapel, which
        // gives 120, 120 and 60 of the 300. Place 7 has remainder 2 and is a stall.
        if (i % 5 < 2) {
            ComponentEntity* mill = t.Place("work/Mill.rsc", column, row, 3, 3);
            mill->GetComponent<StorageComponent>()->Add(logs, 40);
            job = std::make_unique<ConsumeProduce>(mill, Object::Type(), 0);
        } else if (i % 5 < 4) {
            ComponentEntity* stall = t.Place("work/Stall.rsc", column, row, 2, 2);
            // Set before the job is built on the stall. Only five workers are sent to each stall,
            // so one of the six places stays open.
            stall->GetComponent<WorkComponent>()->SetMaxWorkers(6);
            job = std::make_unique<MarketWork>(stall);
        } else {
            job = std::make_unique<LocationWork>(t.Place("work/Chapel.rsc", column, row, 2, 2));
            workers = 5;   // the keeper and four waiting their turn
        }
        // The plain pointer is taken before the move, which leaves job empty.
        Work* raw = job.get();
        t.manager.AddWork(std::move(job), WorkLimits::MaskPlain, false, -1);
        places.push_back({raw, workers});
    }
    // 1,500 workers, each near his place, each given a first task.
    std::vector<std::unique_ptr<CitizenComponent>> people;
    std::vector<Work*> jobOf;
    System::Time clock;
    for (const Place& p : places)
        for (int32 w = 0; w < p.workers && people.size() < 1500; ++w) {
            people.push_back(std::make_unique<CitizenComponent>());
            jobOf.push_back(p.job);
        }
    t.citizens.cells.resize(people.size());
    for (size_t i = 0; i < people.size(); ++i) {
        const int32 site = jobOf[i]->GetSiteTile();
        // Here a worker stands on the site's own tile, or on cell 0 if the job has no tile. The
        // divisor people.size() equals cells.size(), so this is the slot GetCell reads.
        t.citizens.cells[people[i]->GetOrderSerial() % people.size()] = site >= 0 ? site : 0;
        jobOf[i]->Assign(people[i].get(), &clock);
    }
    int32 held[3] = {0, 0, 0};
    // places has one entry per pass of the building loop, so the same remainder test recovers the
    // kind. Full values are 120, 120 and 60; lower ones show places that no worker joined, which
    // the ignored results of Assign above would hide.
    for (size_t i = 0; i < places.size(); ++i) held[i % 5 < 2 ? 0 : i % 5 < 4 ? 1 : 2] += places[i].job->HasWorkers() ? 1 : 0;
    state.counters["busyMills"] = held[0];
    state.counters["busyStalls"] = held[1];
    state.counters["busyChapels"] = held[2];

    // Tasks of about half a minute: 1,500 workers end some 50 a second, under one a step; eight a
    // step is a town in a rush.
    constexpr int32 EndsPerStep = 8;
    const System::Time step = System::Time::FromSeconds(1.0 / 60);
    size_t next = 0;
    int64 taken = 0;
    for (auto _ : state) {
        // The clock moves and the workers are checked before this step's task ends, so the check
        // sees the jobs as the previous step left them.
        t.manager.Advance(step);
        t.manager.PruneAll();
        for (int32 k = 0; k < EndsPerStep; ++k) {
            CitizenComponent* c = people[next].get();
            Work* job = jobOf[next];
            int32 flags = 0;
            if (t.citizens.FindTask(*c, job->GetJobId(), &flags)) job->OnTaskDone(c, nullptr, flags);
            // The worker is freed before he asks again, whether or not a task was found, so each
            // turn ends with a fresh request to the same job.
            c->currentJob = -1;
            taken += job->Assign(c, &clock) == WorkLimits::Taken;
            next = (next + 1) % people.size();
        }
    }
    // Shown per iteration: eight means that each worker whose task ended was taken on again at
    // once.
    state.counters["taken"] = benchmark::Counter(double(taken), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TradesStepWith300PlacesAnd1500Workers)->Unit(benchmark::kMicrosecond);

}  // namespace
