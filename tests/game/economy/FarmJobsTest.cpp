// The field, orchard and pasture jobs on a small town: how many workers they take, the chain each
// worker gets, what they give up, and how they go when their building stops or goes.
#include <gtest/gtest.h>

#include "game/economy/FarmLimits.h"
#include "game/economy/FarmTestSupport.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/work/HarvestArea.h"
#include "game/work/HarvestOrchard.h"
#include "game/work/PastureWork.h"
#include "game/work/PlantArea.h"
#include "game/work/PlantOrchard.h"
#include "game/work/TendArea.h"
#include "game/work/TileMap.h"

using namespace FarmTest;

namespace {

class FarmJobs : public Farmland {
protected:
    // Brings a new field to its planting state. A month is 300 seconds, so the clock is put
    // halfway through month 1, and the temperature is held at 60 because Pass would otherwise set
    // that month's 40. Pass(0.1) is a single update step, enough for the field to change state.
    // Each call sets the shared calendar back to the same moment.
    ComponentEntity* PlantingField(int32 column, int32 row, int32 w, int32 h) {
        ComponentEntity* e = Build("farm/Field.rsc", column, row, w, h);
        e->GetComponent<CropFieldComponent>()->SetCrop(Template("farm/Crop.rsc"));
        calendar.SetTime(System::Time::FromSeconds(300.0 * 1.5));
        holdTemperature = true;
        session.temperature = 60.0f;
        Pass(0.1);
        EXPECT_EQ(StateOf(e), FarmLimits::StatePlanting);
        return e;
    }
    template <class T>
    T* Job(ComponentEntity* e) {
        return Object::Cast<T>(static_cast<Object::Base*>(JobOf(e)));
    }
};

TEST_F(FarmJobs, PlantingHandsOutNeighbourPairsUpToOneTaskPastTheLimit) {
    ComponentEntity* e = PlantingField(10, 10, 5, 1);   // tiles 0..4 in a row
    auto* job = Job<PlantArea>(e);
    ASSERT_NE(job, nullptr);
    CitizenComponent* a = Worker(8, 10);
    CitizenComponent* b = Worker(8, 10);
    CitizenComponent* c = Worker(8, 10);
    // Two tiles per task; at 2 tiles (the limit) one more task is still given, then none.
    EXPECT_EQ(Ask(e, a), WorkLimits::Taken);
    EXPECT_EQ(Ask(e, b), WorkLimits::Taken);
    // Two tasks of two tiles are out, so tile 4 is free but is not offered.
    EXPECT_EQ(Ask(e, c), WorkLimits::NotNow);
    ASSERT_EQ(hands.plantings.size(), 2u);
    EXPECT_EQ(hands.plantings[0].tileCells, (std::vector<int32>{Cell(10, 10), Cell(11, 10)}));
    // The task argument packs two tile indices, the first in the low 16 bits and the second above
    // them; tiles 0 and 1 give 65536.
    EXPECT_EQ(hands.plantings[0].taskArgument, 0 | 1 << 16);
    // The worker is sent to the cell one column left of his first tile.
    EXPECT_EQ(hands.plantings[0].point, world->map->GetCellCentrePoint(Cell(9, 10), false));
    EXPECT_EQ(hands.plantings[1].taskArgument, 2 | 3 << 16);
    // A worker who drops his task gives his tiles back; the last tile goes alone, with the tile
    // count as its second index.
    hands.ClearActions(*a);
    // Tile 0 is open again, and the two tiles still in the map are the other worker's, 2 and 3.
    EXPECT_EQ(job->GetFlags()[0], 1);
    EXPECT_EQ(job->GetTileMap().GetCount(), 2);
    // Finishes tiles 2 and 3, the only errand left, so the next two requests get the returned pair
    // and then tile 4.
    hands.FinishAll();
    EXPECT_EQ(Ask(e, c), WorkLimits::Taken);
    EXPECT_EQ(hands.plantings.back().taskArgument, 0 | 1 << 16);
    EXPECT_EQ(Ask(e, a), WorkLimits::Taken);
    EXPECT_EQ(hands.plantings.back().tileCells, (std::vector<int32>{Cell(14, 10)}));
    EXPECT_EQ(hands.plantings.back().taskArgument, 4 | 5 << 16);
    hands.FinishAll();
    EXPECT_EQ(Ask(e, a), WorkLimits::NotNow);
}

TEST_F(FarmJobs, HarvestingSkipsClaimedCropsAndStopsWhileFoodIsAtItsLimit) {
    ComponentEntity* e = PlantingField(10, 10, 3, 1);
    CitizenComponent* a = Worker(8, 10);
    // One worker plants all three tiles: a pair in the first round, the last tile in the second,
    // and the third round's refusal ends the loop.
    WorkAt(e);
    Pass(0.1);
    // The option alone does not swap the job here; the update step after it lets the field act on
    // the change.
    e->GetComponent<CropFieldComponent>()->Toggle(FarmLimits::OptionHarvest);
    Pass(0.1);
    ASSERT_NE(Job<HarvestArea>(e), nullptr);
    // The first crop is claimed by another chain: the next two go as a pair.
    Ground(10, 10)->GetComponent<NaturalResourceComponent>()->SetTargeted(true);
    registry->SetLimit(EconomyLimits::Category::Food, 0);
    // Two crops are free at this point, so the refusal comes from the limit; the same worker is
    // accepted once it is raised.
    EXPECT_EQ(Ask(e, a), WorkLimits::NotNow);
    registry->SetLimit(EconomyLimits::Category::Food, 1000);
    EXPECT_EQ(Ask(e, a), WorkLimits::Taken);
    ASSERT_EQ(hands.harvests.size(), 1u);
    EXPECT_EQ(hands.harvests[0].resources, (std::vector<ComponentEntity*>{Ground(11, 10), Ground(12, 10)}));
    EXPECT_EQ(hands.harvests[0].taskArgument, 1 | 2 << 16);
}

TEST_F(FarmJobs, TendingRefusesThisWorkerWhenItsTileCannotBeReached) {
    std::vector<std::string> picture(32, std::string(32, '.'));
    // A strip down column 8 through every row cuts the map in two: the far worker stands at column
    // 2, the field and the near worker to the right of it.
    for (std::string& row : picture) row[8] = '~';
    // Replaces the land SetUp made, so it has to come before any building or worker is created.
    MakeFarmland(picture);
    ComponentEntity* e = PlantingField(12, 12, 2, 2);
    // Nothing planted yet: a tending job on no tiles has nothing to draw from.
    TendArea empty(e, TendArea::OrchardMode);
    CitizenComponent* far = Worker(2, 12);
    System::Time clock;
    EXPECT_EQ(empty.Assign(far, &clock), WorkLimits::NotNow);
    TendArea tend(e, TendArea::FieldMode);
    // Cannot concerns this worker alone, where NotNow would say that the job has nothing to give
    // at present. The near worker gets a task from the same job right after.
    EXPECT_EQ(tend.Assign(far, &clock), WorkLimits::Cannot);
    CitizenComponent* near = Worker(14, 10);
    EXPECT_EQ(tend.Assign(near, &clock), WorkLimits::Taken);
    EXPECT_EQ(hands.tendings.back().messageNumber, 1);
}

TEST_F(FarmJobs, EveryFarmJobGoesWithItsBuildingAndTakesItsWorkersChainsWithIt) {
    struct Case {
        const char* name;
        std::function<ComponentEntity*()> make;
    };
    // The cases share one land and run in this order. Workers from earlier cases stay in the
    // fixture, and the tending case relies on that: its WorkAt needs the worker left by the
    // planting case to plant the field, or the site would still have its planting job.
    const Case cases[] = {
        {"planting", [&] { return PlantingField(10, 10, 4, 2); }},
        {"tending",
         [&] {
             ComponentEntity* e = PlantingField(10, 10, 4, 2);
             WorkAt(e);
             Pass(0.1);
             return e;
         }},
        {"orchard planting",
         [&] {
             ComponentEntity* e = Build("farm/Orchard.rsc", 10, 10, 4, 4);
             e->GetComponent<OrchardComponent>()->SetTreeKind(Template("farm/FruitTree.rsc"));
             Pass(0.1);
             return e;
         }},
        {"pasture",
         [&] {
             ComponentEntity* e = Build("farm/Pasture.rsc", 20, 20, 6, 6);
             e->GetComponent<PastureComponent>()->SetAnimalKind(Template("farm/Sheep.rsc"));
             Pass(0.1);
             // No update step follows the toggle, so the pasture has to have its job as soon as
             // this returns.
             e->GetComponent<PastureComponent>()->Toggle(FarmLimits::OptionEnable);
             return e;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentEntity* e = c.make();
        CitizenComponent* w = Worker(8, 12);
        Work* job = JobOf(e);
        ASSERT_NE(job, nullptr);
        // The id is kept because the job pointer must not be used once the building is gone.
        const int32 id = job->GetJobId();
        ASSERT_EQ(Ask(e, w), WorkLimits::Taken);
        EXPECT_TRUE(job->HasWorkers());
        EXPECT_EQ(hands.busy[w], id);
        manager->Remove(e);
        Settle();
        EXPECT_FALSE(work->IsRegistered(id));
        // Nobody finished the errand, so an empty list means the job cleared its worker's actions
        // on the way out.
        EXPECT_TRUE(hands.errands.empty());
        // Drops what is left of this case's assignments before the next case uses the same workers
        // again.
        hands.busy.clear();
    }
}

TEST_F(FarmJobs, OrchardJobsPlantEachEmptySlotOnceAndPickEvenSlotsForFruit) {
    holdTemperature = true;
    session.temperature = 60.0f;
    // Slots lie two columns apart, so a width of 6 gives three; the first two are at columns 10
    // and 12.
    ComponentEntity* e = Build("farm/Orchard.rsc", 10, 10, 6, 2);   // slots 0..2
    auto* orchard = e->GetComponent<OrchardComponent>();
    orchard->SetTreeKind(Template("farm/FruitTree.rsc"));
    Pass(0.1);
    CitizenComponent* a = Worker(8, 10);
    CitizenComponent* b = Worker(8, 11);
    EXPECT_EQ(Ask(e, a), WorkLimits::Taken);
    EXPECT_EQ(Ask(e, b), WorkLimits::Taken);
    EXPECT_EQ(hands.treePlantings[0].cell, Cell(10, 10));
    EXPECT_EQ(hands.treePlantings[1].cell, Cell(12, 10));
    hands.FinishAll();
    EXPECT_EQ(Ask(e, a), WorkLimits::Taken);
    hands.FinishAll();
    // Every slot holds a tree: nothing more to plant.
    EXPECT_EQ(Ask(e, a), WorkLimits::NotNow);
    Pass(0.1);
    // Trees and fruit are made ripe by hand instead of letting the months pass.
    for (const TreeSlot& t : orchard->GetSlots()) {
        t.tree->GetComponent<NaturalResourceComponent>()->SetGrowth(1.0f);
        t.fruit->SetRipeness(1.0f);
    }
    orchard->Toggle(FarmLimits::OptionHarvest);
    Pass(0.1);
    auto* picking = Job<HarvestOrchard>(e);
    ASSERT_NE(picking, nullptr);
    // Both workers pick in the first round; in the second one takes the last slot and the other is
    // refused, which makes three chains.
    WorkAt(e);
    ASSERT_EQ(hands.pickings.size(), 3u);
    for (const OrchardHarvestChain& c : hands.pickings) {
        // The task argument is the slot index here: slots 0 and 2 create fruit, slot 1 does not.
        EXPECT_EQ(c.createsFruit, c.taskArgument != 1) << c.taskArgument;
        EXPECT_EQ(c.fruit, Template("farm/Fruit.rsc"));
        EXPECT_FLOAT_EQ(c.fruitMultiplier, 1.0f);
    }
    Settle();
    // Two of the three chains make a pile, each of the goods' basic yield times 1.0, so 12 and 12.
    EXPECT_EQ(PileTotal(Template("farm/Fruit.rsc")), 24);
}

TEST_F(FarmJobs, CancellingEndsEvenForWorkersWhoAreGoneOrNeverReport) {
    // A worker lost since a save loads as null; another's chain no longer reports to the job.
    CitizenComponent* silent = Worker(3, 3);
    // This map belongs to no job, so no report can empty it. CancelWorkers has to remove the
    // entries itself, including both tiles of the one worker, or it would never finish.
    TileMap tiles;
    tiles.Put(0, nullptr);
    tiles.Put(1, silent);
    tiles.Put(2, silent);
    tiles.CancelWorkers();
    EXPECT_TRUE(tiles.IsEmpty());
    // Pruning drops both as well, listing their tiles.
    tiles.Put(4, nullptr);
    tiles.Put(5, silent);
    std::vector<int32> dropped;
    PlantArea job;
    // False goes with a map left without workers; the dropped tiles come back in ascending order.
    EXPECT_FALSE(tiles.Prune(job, dropped));
    EXPECT_EQ(dropped, (std::vector<int32>{4, 5}));
    EXPECT_TRUE(tiles.IsEmpty());
}

TEST_F(FarmJobs, FarmJobsReadBackWhatTheyWrote) {
    ComponentEntity* planting = PlantingField(10, 10, 4, 2);
    ComponentEntity* growing = PlantingField(10, 14, 2, 2);
    CitizenComponent* a = Worker(8, 14);
    // Plants all four tiles of the second field, so that the next step gives it a tending job
    // while the first field is still planting.
    WorkAt(growing);
    Ask(planting, a);   // two tiles handed out and planted: the flags show it
    // Finishing the errand also frees the jobs of workers, which RoundTrip requires.
    hands.FinishAll();
    Pass(0.1);
    ComponentEntity* orchard = Build("farm/Orchard.rsc", 20, 10, 4, 4);
    orchard->GetComponent<OrchardComponent>()->SetTreeKind(Template("farm/FruitTree.rsc"));
    ComponentEntity* pasture = Build("farm/Pasture.rsc", 20, 20, 6, 6);
    pasture->GetComponent<PastureComponent>()->SetAnimalKind(Template("farm/Sheep.rsc"));
    Pass(0.1);
    pasture->GetComponent<PastureComponent>()->Toggle(FarmLimits::OptionEnable);
    ASSERT_NE(Job<PlantArea>(planting), nullptr);
    ASSERT_NE(Job<TendArea>(growing), nullptr);
    ASSERT_NE(Job<PlantOrchard>(orchard), nullptr);
    ASSERT_NE(Job<PastureWork>(pasture), nullptr);
    // The copies are looked up by the original jobs' ids, so this also checks that ids survive the
    // save.
    RoundTrip([&](EntityManager&, WorkManager& jobs) {
        const auto* plant = Object::Cast<PlantArea>(static_cast<Object::Base*>(jobs.GetWork(JobOf(planting)->GetJobId())));
        ASSERT_NE(plant, nullptr);
        // Two planted tiles make the flags differ from those of an untouched field, so a job that
        // merely started afresh would not match.
        EXPECT_EQ(plant->GetFlags(), Job<PlantArea>(planting)->GetFlags());
        EXPECT_EQ(plant->GetCrop(), Template("farm/Crop.rsc"));
        const auto* tend = Object::Cast<TendArea>(static_cast<Object::Base*>(jobs.GetWork(JobOf(growing)->GetJobId())));
        ASSERT_NE(tend, nullptr);
        EXPECT_EQ(tend->GetMode(), TendArea::FieldMode);
        const auto* trees = Object::Cast<PlantOrchard>(static_cast<Object::Base*>(jobs.GetWork(JobOf(orchard)->GetJobId())));
        ASSERT_NE(trees, nullptr);
        EXPECT_EQ(trees->GetTreeKind(), Template("farm/FruitTree.rsc"));
        EXPECT_NE(Object::Cast<PastureWork>(static_cast<Object::Base*>(jobs.GetWork(JobOf(pasture)->GetJobId()))), nullptr);
    });
}

}  // namespace
