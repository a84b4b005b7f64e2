// The attendance staff job on a chapel of a small town, and the own-pickup list of gathering
// jobs: who is sent, what stays listed, and how the workers are let go.
#include "WorkTownSupport.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/economy/AutoPickupComponent.h"
#include "game/work/AutoPickupWork.h"
#include "game/work/LocationWork.h"
#include "game/work/WorkComponent.h"

namespace {

class StaffTown : public WorkTown {};

TEST_F(StaffTown, AChapelKeepsOneKeeperComingToItsDoorUntilItStops) {
    ComponentEntity* chapel = Place("Chapel", 8, 10, 2, 2);
    chapel->GetComponent<AttendanceComponent>()->EnterOperating();
    auto* work = chapel->GetComponent<WorkComponent>();
    ASSERT_TRUE(work->HasWork());
    auto* job = Object::Cast<LocationWork>(static_cast<Object::Base*>(work->GetWork()));
    ASSERT_NE(job, nullptr);

    CitizenComponent keeper, second;
    citizens.cells[&keeper] = Cell(3, 3);
    citizens.cells[&second] = Cell(4, 3);
    System::Time clock;
    // One at a time: the keeper walks to the door and works there a second.
    ASSERT_EQ(job->Assign(&keeper, &clock), WorkLimits::Taken);
    ASSERT_EQ(citizens.visits.size(), 1u);
    EXPECT_EQ(citizens.visits[0].jobId, job->GetJobId());
    EXPECT_FLOAT_EQ(citizens.visits[0].workSeconds, 1.0f);
    EXPECT_FALSE(citizens.visits[0].messageCitizen);
    EXPECT_EQ(world->map->CellIndexAt(citizens.visits[0].point), Cell(8, 8));
    EXPECT_EQ(job->Assign(&second, &clock), WorkLimits::NotNow);
    // His visit done, the job is free again and stays offered.
    EXPECT_FALSE(job->OnTaskDone(&keeper, nullptr, 0));
    EXPECT_FALSE(job->HasWorkers());
    // Someone with goods in his hands delivers them and does not become the keeper.
    citizens.carrying = true;
    EXPECT_EQ(job->Assign(&second, &clock), WorkLimits::Taken);
    EXPECT_EQ(citizens.deliveries, 1);
    EXPECT_FALSE(job->HasWorkers());
    citizens.carrying = false;
    ASSERT_EQ(job->Assign(&second, &clock), WorkLimits::Taken);
    // A keeper whose chain was cleared elsewhere is dropped by the next prune.
    citizens.busy.erase(&second);
    EXPECT_FALSE(job->PruneWorkers());
    EXPECT_TRUE(job->PruneWorkers());

    // The chapel stops serving: the keeper on his way is called off and the job withdrawn.
    ASSERT_EQ(job->Assign(&keeper, &clock), WorkLimits::Taken);
    const int32 id = job->GetJobId();
    chapel->GetComponent<AttendanceComponent>()->EnterRemoval();
    EXPECT_FALSE(manager.IsRegistered(id));
    EXPECT_FALSE(work->HasWork());
    EXPECT_EQ(citizens.busy.count(&keeper), 0u);
}

// A gathering job as the hunters and foresters write it: its own pickups first, then its work.
class Gatherer : public AutoPickupWork {
    OBJECT_TYPE(Gatherer)

public:
    Gatherer() = default;
    explicit Gatherer(ComponentEntity* site) : AutoPickupWork(site) {}
    int32 Assign(CitizenComponent* citizen, System::Time*) override {
        if (TryAutoPickups(citizen) == WorkLimits::Taken) return WorkLimits::Taken;
        ++ownWork;
        workers.insert(citizen);
        return WorkLimits::Taken;
    }
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) override {
        workers.erase(worker);
        return false;
    }
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32) override { workers.erase(worker); }
    void CancelWorkers() override { WorkerSetSlots::Cancel(workers); }
    bool PruneWorkers() override { return WorkerSetSlots::Prune(*this, workers); }
    const Profession* GetProfession() const override { return nullptr; }
    bool HasWorkers() const override { return !workers.empty(); }

    int32 ownWork = 0;
    WorkerSet workers;
};
OBJECT_REGISTER(Gatherer, "AutoPickupWork");

TEST_F(StaffTown, OwnPickupsComeFirstGoneOnesAreDroppedAndRefusedOnesStay) {
    ComponentEntity* lodge = Place("Lodge", 8, 10, 2, 2);
    auto* own = lodge->GetComponent<AutoPickupComponent>();
    ASSERT_NE(own, nullptr);
    auto made = std::make_unique<Gatherer>(lodge);
    Gatherer* job = made.get();
    manager.AddWork(std::move(made), WorkLimits::MaskPlain, false, -1);
    const int32 refusing = manager.AddWork(std::make_unique<TileWork>(Cell(3, 3), WorkLimits::NotNow), 1, false, -1);
    const int32 gone = manager.AddWork(std::make_unique<TileWork>(Cell(3, 4), WorkLimits::Taken), 1, false, -1);
    const int32 taking = manager.AddWork(std::make_unique<TileWork>(Cell(3, 5), WorkLimits::Taken), 1, false, -1);
    manager.RemoveWork(gone);
    for (int32 id : {gone, refusing, gone, taking}) own->AddPickupWork(id);

    CitizenComponent hunter;
    citizens.cells[&hunter] = Cell(4, 4);
    citizens.range.minimum = citizens.range.maximum = 1000;
    System::Time clock;
    // The gone ids leave the list, the refusing one stays, the next one takes the hunter.
    EXPECT_EQ(job->Assign(&hunter, &clock), WorkLimits::Taken);
    EXPECT_EQ(job->ownWork, 0);
    ASSERT_EQ(own->GetPickupWorkCount(), 2);
    EXPECT_EQ(own->GetPickupWork(0), refusing);
    EXPECT_EQ(own->GetPickupWork(1), taking);
    // Only removed jobs leave the list: once none is left to take, the job does its own work.
    manager.RemoveWork(taking);
    CitizenComponent other;
    citizens.cells[&other] = Cell(4, 5);
    manager.Advance(System::Time::FromSeconds(1.0));
    EXPECT_EQ(job->Assign(&other, &clock), WorkLimits::Taken);
    EXPECT_EQ(job->ownWork, 1);
    EXPECT_EQ(own->GetPickupWorkCount(), 1);
    // Switched off, the list is not even looked at.
    own->Toggle(0);
    own->Toggle(0);
    own->AddPickupWork(refusing);
    own->Toggle(0);
    EXPECT_EQ(job->Assign(&hunter, &clock), WorkLimits::Taken);
    EXPECT_EQ(job->ownWork, 2);

    // The worker set: a null member and one who lost his task are pruned; cancel empties it.
    job->workers.insert(nullptr);
    citizens.busy[&hunter] = job->GetJobId();
    citizens.busy[&other] = job->GetJobId();
    citizens.busy.erase(&other);
    EXPECT_FALSE(job->PruneWorkers());
    EXPECT_EQ(job->workers.size(), 1u);
    job->workers.insert(nullptr);
    job->CancelWorkers();
    EXPECT_FALSE(job->HasWorkers());
    EXPECT_EQ(citizens.busy.count(&hunter), 0u);
}

// A plot that scales its workers by its area: one a worker's share of cells and one more, never
// above the described maximum nor below one; a maximum of 0 admits nobody.
TEST_F(StaffTown, WorkersFollowTheAreaUpToTheMaximum) {
    struct Case {
        int32 width, depth, perWorker, maximum, expected;
    };
    const Case cases[] = {
        {3, 4, 2, 5, 5},     // 12 / 2 x 5 + 1 = 31, held to 5
        {3, 4, 100, 5, 1},   // 12 / 100 x 5 + 1 = 1.6
        {10, 10, 400, 3, 1}, // 100 / 400 x 3 + 1 = 1.75
        {10, 10, 200, 3, 2}, // 100 / 200 x 3 + 1 = 2.5
        {3, 4, 2, 0, 0},
    };
    ComponentDescription* plot = Template("Plot");
    ASSERT_NE(plot, nullptr);
    auto* d = plot->FindDescription<WorkDescription>();
    ASSERT_NE(d, nullptr);
    for (const Case& c : cases) {
        d->areaPerWorker = c.perWorker;
        d->maxWorkers = c.maximum;
        ComponentEntity* e = Place("Plot", 2, 2, c.width, c.depth);
        auto* work = e->GetComponent<WorkComponent>();
        EXPECT_EQ(work->ComputeMaxWorkers(), c.expected) << c.width << " x " << c.depth << ", " << c.perWorker;
        EXPECT_EQ(work->GetMaxWorkers(), c.expected) << "placed with its count";
    }
}

}  // namespace
