// The farm jobs in a step of a farming town: 300 work places (crop fields being sown, orchards
// being planted, pastures being tended) holding 1,500 workers. A step is the manager's clock and
// search tick, every job's check of its workers' task ends, and the workers whose tasks ended
// this step reported done and given their next task.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/citizen/ChainBuildersNature.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/OrchardComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using Flat = BenchTemplates::FlatGround;

// Workers on fixed cells; a worker is busy with the job that last took him, and his task ends
// with the argument it was given.
class Farmhands : public WorkCitizens {
public:
    int32 GetCell(const CitizenComponent& c) override { return cells[Slot(c)]; }
    // Both ends of the range are the largest int32, so no distance counted in cells on this 256
    // map can exceed either of them.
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
    // The argument is written even when the answer is false, so a caller may use it only after a
    // true result. The answer compares job ids alone: it turns false as soon as currentJob is set
    // to -1 or to another job.
    bool FindTask(const CitizenComponent& c, int32 jobId, int32* argument) override {
        if (argument) *argument = arguments[Slot(c)];
        return c.GetCurrentJob() == jobId;
    }
    void Haul(CitizenComponent&, const HaulOrder&) override {}
    void Construct(CitizenComponent&, const ConstructionOrder&) override {}
    void PickupItem(CitizenComponent&, const PickupOrder&) override {}
    void RemoveNaturalResource(CitizenComponent&, const RemovalOrder&) override {}
    void BuildRoadSegment(CitizenComponent&, const RoadOrder&) override {}
    // Of the whole chain only the task argument is kept. FindTask hands it back later, and the
    // step loop passes it to OnTaskDone as the flags of the finished task.
    void PlantCrops(CitizenComponent& c, const PlantCropChain& chain) override { arguments[Slot(c)] = chain.taskArgument; }
    void Tend(CitizenComponent& c, const TendChain&) override { arguments[Slot(c)] = 0; }
    void PlantTree(CitizenComponent& c, const PlantTreeChain& chain) override { arguments[Slot(c)] = chain.taskArgument; }

    // Folds a worker's serial into an index shared by cells and arguments, so both must have the
    // same size and must not be empty. With 1,500 entries serial 3,200 lands in slot 200. A run of
    // 1,500 consecutive serials fills each slot once, wherever the run starts.
    size_t Slot(const CitizenComponent& c) const { return static_cast<size_t>(c.GetOrderSerial() % cells.size()); }
    std::vector<int32> cells;
    std::vector<int32> arguments;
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
        registry.SetServices(town);
        // The global pointer refers to a member of this object, as do the addresses stored above,
        // so a Town has to stay where it was built until its destructor clears the pointer.
        TownServices::SetCurrent(&town);
        registry.Init(Size);
        map.Init(Size);
        map.UpdateWalkRegions();
        work.map = &map;
        work.registry = &registry;
        work.random = &random;
        work.citizens = &hands;
        work.work = &manager;
        WorkServices::SetCurrent(&work);
    }
    ~Town() {
        // Buildings are killed in the reverse of the order they were placed, and all of them
        // before the first is freed, while the map, the registry and both service pointers are
        // still in place.
        for (auto it = entities.rbegin(); it != entities.rend(); ++it) (*it)->Kill();
        entities.clear();
        WorkServices::SetCurrent(nullptr);
        TownServices::SetCurrent(nullptr);
    }
    // Never returns null: a template that does not load prints the factory's errors and ends the
    // process, so callers use the result unchecked.
    ComponentDescription* Template(const char* path) {
        auto* templ = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(path));
        if (!templ) {
            for (const auto& e : Object::ExternalFactory::_singleton->GetErrors()) std::fprintf(stderr, "%s\n", e.c_str());
            std::abort();
        }
        return templ;
    }
    ComponentEntity* Place(const char* path, int32 column, int32 row, int32 w, int32 h) {
        entities.push_back(std::make_unique<ComponentEntity>(Template(path)));
        // The vector owns entities through pointers, so this address stays valid when later places
        // make the vector grow.
        ComponentEntity* e = entities.back().get();
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(map.GetCellSurfacePoint(column, row));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, w, h, 0);
        // Dispatched last, so whatever reacts to entering the world finds the position and the
        // footprint already set.
        e->DispatchOnAddToWorld();
        return e;
    }
    static StateMachine& Machine(ComponentEntity* e) { return e->GetComponent<StateMachineComponent>()->GetMachine(); }

    static constexpr int32 Size = 256;
    Flat ground;
    Map map;
    TownRegistry registry;
    TownServices town;
    System::Random random{17};
    Farmhands hands;
    WorkServices work;
    std::vector<std::unique_ptr<ComponentEntity>> entities;
    // Declared last and so destroyed first, while the map, registry and hands that the work
    // services point to still exist.
    WorkManager manager;
};

void BM_FarmStepWith300PlacesAnd1500Workers(benchmark::State& state) {
    // The workers outlive the town: its buildings let go of them as they go.
    std::vector<std::unique_ptr<CitizenComponent>> people;
    Town t;
    ComponentDescription* crop = t.Template("farm/Crop.rsc");
    ComponentDescription* tree = t.Template("farm/FruitTree.rsc");
    ComponentDescription* sheep = t.Template("farm/Sheep.rsc");
    std::vector<Work*> places;
    for (int32 i = 0; i < 300; ++i) {
        // Twenty places to a row and fifteen rows. Place 47 gets column 8 + 7 * 12 = 92 and row 8
        // + 2 * 16 = 40, and as 47 % 3 is 2 it is a pasture. The last column starts at 236 and the
        // last row at 232, so an 8 x 8 footprint still ends inside the 256 map.
        const int32 column = 8 + (i % 20) * 12, row = 8 + (i / 20) * 16;
        ComponentEntity* e = nullptr;
        if (i % 3 == 0) {
            // An 8 x 8 field being sown.
            e = t.Place("farm/Field.rsc", column, row, 8, 8);
            auto* field = e->GetComponent<CropFieldComponent>();
            field->SetCrop(crop);
            // The state's enter handler is called directly with the entity's own machine, after
            // the crop is chosen, so the field does not have to be stepped into planting first.
            CropFieldComponent::EnterPlanting(*field, Town::Machine(e));
        } else if (i % 3 == 1) {
            // An 8 x 8 orchard of 16 slots being planted.
            e = t.Place("farm/Orchard.rsc", column, row, 8, 8);
            auto* orchard = e->GetComponent<OrchardComponent>();
            orchard->SetTreeKind(tree);
            OrchardComponent::EnterPlanting(*orchard, Town::Machine(e));
        } else {
            e = t.Place("farm/Pasture.rsc", column, row, 8, 8);
            auto* pasture = e->GetComponent<PastureComponent>();
            pasture->SetAnimalKind(sheep);
            pasture->Toggle(2);
        }
        auto* w = e->GetComponent<WorkComponent>();
        // The limit equals the five workers created for each place below.
        w->SetMaxWorkers(5);
        // The job is looked up only after the place has been put into its working state. A null
        // result means it offers none, and the benchmark is skipped rather than timed with fewer
        // places.
        places.push_back(t.manager.GetWork(w->GetJobId()));
        if (!places.back()) {
            state.SkipWithError("a farm offered no job");
            return;
        }
    }
    // 1,500 workers, five at each place, standing beside it, each given a first task.
    std::vector<Work*> jobOf;
    // people and jobOf grow together, so worker i belongs to place i / 5: worker 737 works at
    // place 147.
    for (Work* job : places)
        for (int32 w = 0; w < 5; ++w) {
            people.push_back(std::make_unique<CitizenComponent>());
            jobOf.push_back(job);
        }
    // Both vectors get their final size before the first Slot call, because Slot divides by that
    // size and a later change would move workers to other slots.
    t.hands.cells.resize(people.size());
    t.hands.arguments.assign(people.size(), 0);
    System::Time clock;
    int64 taken = 0;
    for (size_t i = 0; i < people.size(); ++i) {
        int32 x, y, w, h;
        jobOf[i]->GetSite()->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        // The five stand in the column left of the footprint, on its first five rows: for the
        // place at (8, 8) these are cells (7, 8) to (7, 12). The cell is stored before Assign,
        // which may ask for it.
        t.hands.cells[t.hands.Slot(*people[i])] = t.map.CellIndex(x - 1, y + static_cast<int32>(i % 5));
        taken += jobOf[i]->Assign(people[i].get(), &clock) == WorkLimits::Taken;
    }
    // Reads 1,500 when each worker got a first task; a lower value shows that the timed loop began
    // with idle workers.
    state.counters["firstTasks"] = double(taken);

    // Tasks of about half a minute; eight ends a step is a town in a rush.
    constexpr int32 EndsPerStep = 8;
    const System::Time step = System::Time::FromSeconds(1.0 / 60);
    // Workers end their tasks in turn. At eight a step the turn comes back to the same worker
    // after about 188 steps.
    size_t next = 0;
    taken = 0;
    for (auto _ : state) {
        t.manager.Advance(step);
        t.manager.PruneAll();
        for (int32 k = 0; k < EndsPerStep; ++k) {
            CitizenComponent* c = people[next].get();
            Work* job = jobOf[next];
            int32 flags = 0;
            // A field or orchard that planted everything starts over, as next year's would.
            if (t.hands.FindTask(*c, job->GetJobId(), &flags)) job->OnTaskDone(c, nullptr, flags);
            // Frees the worker even when no task was found. If Assign then leaves him without a
            // job, his next turn skips OnTaskDone and only asks for work again.
            c->currentJob = -1;
            taken += job->Assign(c, &clock) == WorkLimits::Taken;
            next = (next + 1) % people.size();
        }
    }
    // Averaged over the iterations, so it reads as tasks taken per step, with eight as the
    // ceiling.
    state.counters["taken"] = benchmark::Counter(double(taken), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FarmStepWith300PlacesAnd1500Workers)->Unit(benchmark::kMicrosecond);

}  // namespace
