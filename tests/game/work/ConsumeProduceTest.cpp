// The woodshop's job on a small town, its workers as doubles: what each Assign sends a worker to
// do, in the order the job decides it, how the step counter turns steps into firewood, and how
// damaged saved blocks of the trades' jobs fail.
#include <functional>

#include "WorkTownSupport.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/InteractComponent.h"
#include "game/work/ConsumeProduce.h"
#include "game/work/MarketWork.h"
#include "game/work/WorkComponent.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

namespace {

class Woodshop : public WorkTown {
protected:
    void SetUp() override {
        WorkTown::SetUp();
        logs = Load<ComponentDescription>("economy/Logs.rsc");
        timber = Template("Timber");
        yard = Store("Yard", 16, 10, 2, 2);
        shop = Place("Woodshop", 6, 10, 3, 3);
        ASSERT_TRUE(logs && timber && yard && shop);
        yard->GetComponent<StorageComponent>()->Add(logs, 20);
        auto* producer = shop->GetComponent<ConsumeProduceComponent>();
        ASSERT_NE(producer, nullptr);
        auto made = producer->CreateWork();
        ASSERT_NE(made, nullptr);
        job = Object::Cast<ConsumeProduce>(static_cast<Object::Base*>(made.get()));
        ASSERT_NE(job, nullptr);
        manager.AddWork(std::move(made), WorkLimits::MaskPlain, false, -1);
        citizens.room = 12;
        for (CitizenComponent* c : {&a, &b, &c3}) citizens.cells[c] = Cell(7, 5);
    }
    StorageComponent& ShopStock() { return *shop->GetComponent<StorageComponent>(); }
    int32 Produced() { return shop->GetComponent<ConsumeProduceComponent>()->GetProducedCount(); }

    ComponentDescription* logs = nullptr;
    ComponentDescription* timber = nullptr;
    ComponentEntity* yard = nullptr;
    ComponentEntity* shop = nullptr;
    ConsumeProduce* job = nullptr;
    CitizenComponent a, b, c3;
    System::Time clock;
};

TEST_F(Woodshop, WorkersFillTheSlotsCarryOutForeignGoodsFetchInputsThenProduce) {
    ASSERT_EQ(job->GetSlotCount(), 2);
    EXPECT_EQ(job->GetPointStates().size(), 2u);
    EXPECT_FALSE(job->HasWorkers());
    ShopStock().Add(timber, 2);

    // Timber is no part of splitting logs: it goes to the yard before anything else.
    ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    ASSERT_EQ(citizens.hauls.size(), 1u);
    HaulOrder out = citizens.hauls[0];
    EXPECT_EQ(out.source, shop);
    EXPECT_EQ(out.destination, yard);
    EXPECT_EQ(out.item, timber);
    EXPECT_EQ(out.amount, 2);
    EXPECT_TRUE(out.completeAtPickup);
    EXPECT_TRUE(job->HasWorkers());

    // The shop has no logs: the second worker fetches them from the yard to his own work place.
    ShopStock().Remove(timber, 2);
    ASSERT_EQ(job->Assign(&b, &clock), WorkLimits::Taken);
    ASSERT_EQ(citizens.hauls.size(), 2u);
    HaulOrder in = citizens.hauls[1];
    EXPECT_EQ(in.source, yard);
    EXPECT_EQ(in.destination, shop);
    EXPECT_EQ(in.item, logs);
    EXPECT_EQ(in.amount, -1);
    EXPECT_TRUE(in.partialPickup);
    EXPECT_FALSE(in.completeAtPickup);
    EXPECT_NE(in.taskArgument, out.taskArgument);
    const auto* interact = shop->GetComponent<InteractComponent>();
    EXPECT_EQ(world->map->CellIndexAt(in.destinationPoint),
              world->map->CellIndexAt(interact->GetPointTransform(InteractDescription::Use, in.taskArgument)));

    // Both slots are taken: a third worker waits.
    EXPECT_EQ(job->Assign(&c3, &clock), WorkLimits::NotNow);
    EXPECT_FALSE(job->OnTaskDone(&a, nullptr, out.taskArgument));
    EXPECT_FALSE(job->OnTaskDone(&b, nullptr, in.taskArgument));
    EXPECT_FALSE(job->HasWorkers());
    EXPECT_EQ(job->GetFinishedTasks(), 0);   // hauls are no production steps

    // With logs in, each Assign is one production step at the worker's work place.
    ShopStock().Add(logs, 5);
    ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    ASSERT_EQ(citizens.produced.size(), 1u);
    const ProduceChain& step = citizens.produced[0];
    EXPECT_EQ(step.workshop, shop);
    EXPECT_EQ(step.output, Load<ComponentDescription>("economy/Firewood.rsc"));
    EXPECT_EQ(step.recipe, 0);
    EXPECT_FALSE(step.createsOutput);
    EXPECT_TRUE(step.taskArgument & WorkLimits::TaskProduction);
    EXPECT_FLOAT_EQ(step.workSeconds, 6.0f);
}

// Two steps a product: the third step makes the first output, then every second one, because the
// step that makes output counts as finished too. A step cut short counts nothing.
TEST_F(Woodshop, StepsTurnIntoOutputEverySecondStepAndAnInterruptedStepCountsNothing) {
    ShopStock().Add(logs, 50);
    struct Row {
        bool finish;
        bool createsOutput;
        int32 finishedAfter;
        int32 producedAfter;
    };
    const Row rows[] = {
        {true, false, 1, 0}, {true, false, 2, 0}, {true, true, 1, 1},  {true, false, 2, 1},
        {false, true, 2, 1},   // abandoned: the output it counted is given back
        {true, true, 1, 2},  {true, false, 2, 2}, {true, true, 1, 3},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        citizens.produced.clear();
        ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken) << i;
        ASSERT_EQ(citizens.produced.size(), 1u) << i;
        const ProduceChain step = citizens.produced[0];
        EXPECT_EQ(step.createsOutput, r.createsOutput) << i;
        EXPECT_EQ((step.taskArgument & WorkLimits::TaskCreatesOutput) != 0, r.createsOutput) << i;
        const int32 point = step.taskArgument >> WorkLimits::TaskPointShift & WorkLimits::TaskSlotMask;
        if (r.createsOutput) {
            EXPECT_EQ(job->GetPointStates()[size_t(point)], WorkLimits::PointReserved) << i;
            EXPECT_EQ(step.outputCell, world->map->CellIndexAt(shop->GetComponent<InteractComponent>()->GetPointTransform(
                                           InteractDescription::Create, point)));
        }
        if (r.finish) job->OnTaskDone(&a, nullptr, step.taskArgument);
        else job->OnTaskAbandoned(&a, nullptr, step.taskArgument);
        EXPECT_EQ(job->GetFinishedTasks(), r.finishedAfter) << i;
        EXPECT_EQ(Produced(), r.producedAfter) << i;
        // No pile was made on the point in this test: it is free again at the next Assign.
    }
}

TEST_F(Woodshop, FullOutputPointsBlockProductionUntilAPileIsCarriedAway) {
    ShopStock().Add(logs, 50);
    // Work until both output spots hold firewood, laying each pile where its step puts it.
    std::vector<int32> pileCells;
    for (int32 guard = 0; pileCells.size() < 2 && guard < 20; ++guard) {
        citizens.produced.clear();
        ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
        const ProduceChain step = citizens.produced.at(0);
        if (step.createsOutput) {
            ASSERT_NE(goods.CreatePile(timber, 1, step.outputCell, 0.0f), nullptr);
            pileCells.push_back(step.outputCell);
        }
        job->OnTaskDone(&a, nullptr, step.taskArgument);
    }
    ASSERT_EQ(pileCells.size(), 2u);
    EXPECT_NE(pileCells[0], pileCells[1]);
    citizens.produced.clear();
    EXPECT_EQ(job->Assign(&a, &clock), WorkLimits::NotNow);   // nowhere to put firewood
    EXPECT_TRUE(job->IsOutputBlocked());
    EXPECT_TRUE(citizens.produced.empty());
    // One pile carried away: its spot is free again and production resumes.
    world->map->SetGroundEntity(pileCells[0], nullptr);
    EXPECT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    EXPECT_EQ(citizens.produced.size(), 1u);
    EXPECT_EQ(job->GetPointStates()[0] + job->GetPointStates()[1], WorkLimits::PointHolding);
}

// The town's firewood row at its limit stops the shop (icon 2); the building's own output limit
// halts its producer for good; missing inputs with no source show icon 3.
TEST_F(Woodshop, AFullStockRowOrAReachedLimitStopsTheShopAndSaysWhy) {
    auto* icons = shop->GetComponent<StatusIconComponent>();
    auto* producer = shop->GetComponent<ConsumeProduceComponent>();
    ShopStock().Add(logs, 50);
    const int32 row = GetResourceCategory(Load<ComponentDescription>("economy/Firewood.rsc"));
    ASSERT_GE(row, 0);
    registry->SetLimit(row, 0);   // any stock is at the limit
    EXPECT_EQ(job->Assign(&a, &clock), WorkLimits::NotNow);
    EXPECT_TRUE(icons->IsStatusSet(WorkLimits::IconOutputFull));
    EXPECT_FALSE(producer->IsHalted());
    registry->SetLimit(row, 1000);
    ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    EXPECT_FALSE(icons->IsStatusSet(WorkLimits::IconOutputFull));
    job->OnTaskDone(&a, nullptr, citizens.produced.back().taskArgument);

    // No logs anywhere: nothing to fetch and nothing to split.
    ShopStock().Remove(logs, 50);
    yard->GetComponent<StorageComponent>()->Remove(logs, 20);
    EXPECT_EQ(job->Assign(&a, &clock), WorkLimits::NotNow);
    EXPECT_TRUE(icons->IsStatusSet(WorkLimits::IconNotProducing));

    auto* recipes = const_cast<ConsumeProduceDescription*>(producer->GetRecipes());
    recipes->outputLimit = producer->GetProducedCount();
    EXPECT_EQ(job->Assign(&a, &clock), WorkLimits::NotNow);
    EXPECT_TRUE(producer->IsHalted());
    EXPECT_FALSE(icons->IsStatusSet(WorkLimits::IconNotProducing));
    recipes->outputLimit = -1;
}

// The shop's producer offers its job when it starts producing and withdraws it, calling its
// workers off, when it stops.
TEST_F(Woodshop, TheJobComesAndGoesWithTheProducer) {
    manager.RemoveWork(job->GetJobId());
    auto* producer = shop->GetComponent<ConsumeProduceComponent>();
    auto* work = shop->GetComponent<WorkComponent>();
    StateMachine& machine = shop->GetComponent<StateMachineComponent>()->GetMachine();
    ShopStock().Add(logs, 10);
    ResourceProduceComponent::EnterProducing(*producer, machine);
    ASSERT_TRUE(work->HasWork());
    auto* offered = Object::Cast<ConsumeProduce>(static_cast<Object::Base*>(work->GetWork()));
    ASSERT_NE(offered, nullptr);
    ASSERT_EQ(offered->Assign(&a, &clock), WorkLimits::Taken);
    ASSERT_EQ(offered->Assign(&b, &clock), WorkLimits::Taken);
    const int32 id = offered->GetJobId();
    ResourceProduceComponent::EnterIdle(*producer, machine);
    EXPECT_FALSE(manager.IsRegistered(id));
    EXPECT_FALSE(work->HasWork());
    EXPECT_TRUE(citizens.busy.empty());
}

TEST_F(Woodshop, AWorkshopWithoutWorkPlacesIsNotNowWithoutADraw) {
    ConsumeProduce empty;   // no slots: what a workshop without use points gets
    System::Random before = random;
    EXPECT_EQ(empty.Assign(&a, &clock), WorkLimits::NotNow);
    EXPECT_EQ(random.Rand(1000), before.Rand(1000));
    EXPECT_FALSE(empty.HasWorkers());
}

TEST_F(Woodshop, PruneFreesSlotsOfWorkersWhoLostTheirTaskAndCancelEmptiesThem) {
    ShopStock().Add(logs, 50);
    ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    ASSERT_EQ(job->Assign(&b, &clock), WorkLimits::Taken);
    citizens.busy.erase(&b);   // b's chain was cleared by his own needs
    EXPECT_FALSE(job->PruneWorkers());
    EXPECT_TRUE(job->PruneWorkers());
    EXPECT_TRUE(job->HasWorkers());
    job->CancelWorkers();
    EXPECT_FALSE(job->HasWorkers());
    EXPECT_EQ(citizens.busy.count(&a), 0u);
}

}  // namespace

namespace {

// A job's own block after the base block of a job with no site, as a damaged save might hold it.
std::vector<uint8> CraftedJob(const std::function<void(IO::Serializer&)>& own, int32 version) {
    IO::MemoryStream out;
    {
        Object::PersistScope scope(out);
        ConsumeProduce bare;
        bare.Work::Persist(out);
        IO::Serializer s(out, version);
        own(s);
    }
    return out.GetBytes();
}

// Reads the job's block in a scope of its own; false when the read failed.
bool ReadJob(Work& job, const std::vector<uint8>& bytes, std::string* error = nullptr) {
    IO::MemoryStream in(bytes);
    {
        Object::PersistScope scope(in);
        job.Persist(in);
    }
    if (error) *error = in.GetError().c_str();
    return !in.HasFailed();
}

TEST(JobBlocks, DamagedCountsFailTheReadAndAVersion0MarketBlockLoadsEmptyLoads) {
    struct Row {
        const char* what;
        std::function<void(IO::Serializer&)> own;
    };
    const Row rows[] = {
        {"slots beyond the task flags' 7 bits",
         [](IO::Serializer& s) {
             int32 n = WorkLimits::MaxWorkshopPoints + 1;
             s.SerializeCount(n);
         }},
        {"a negative point count",
         [](IO::Serializer& s) {
             int32 n = 0, points = -3;
             s.SerializeCount(n);
             s.Serialize(points);
         }},
        {"cut before the counter", [](IO::Serializer& s) {
             int32 n = 0;
             s.SerializeCount(n);
             s.SerializeCount(n);
         }},
    };
    for (const Row& r : rows) {
        ConsumeProduce job;
        std::string error;
        EXPECT_FALSE(ReadJob(job, CraftedJob(r.own, WorkLimits::ConsumeProduceVersion), &error)) << r.what;
        EXPECT_EQ(error.find("persist scope"), std::string::npos) << error;
    }
    // The same block undamaged reads.
    ConsumeProduce good;
    std::string error;
    EXPECT_TRUE(ReadJob(good, CraftedJob([](IO::Serializer& s) {
        int32 none = 0, finished = 3, number = 0;
        bool blocked = false;
        Object::Type type;
        s.SerializeCount(none);
        s.SerializeCount(none);
        s.Serialize(blocked);
        s.Serialize(finished);
        type.Serialize(s);
        s.Serialize(number);
    }, WorkLimits::ConsumeProduceVersion), &error)) << error;
    EXPECT_EQ(good.GetFinishedTasks(), 3);
    // A market block of the first shape: workers only, each with nothing on its way.
    MarketWork market;
    EXPECT_TRUE(ReadJob(market, CraftedJob([](IO::Serializer& s) {
        int32 one = 1;
        s.SerializeCount(one);
        CitizenComponent* gone = nullptr;
        Object::InternalBasePtr::SerializeAs(s, gone, "worker");
    }, 0), &error)) << error;
    EXPECT_FALSE(market.HasWorkers());
    // A market block whose load list claims more kinds than a cart could hold.
    IO::MemoryStream many(CraftedJob([](IO::Serializer& s) {
        int32 one = 1, items = WorkLimits::MaxSavedLoadItems + 1;
        s.SerializeCount(one);
        CitizenComponent* nobody = nullptr;
        Object::InternalBasePtr::SerializeAs(s, nobody, "worker");
        s.SerializeCount(items);
    }, WorkLimits::MarketWorkVersion));
    MarketWork damaged;
    EXPECT_FALSE(ReadJob(damaged, many.GetBytes()));
}

}  // namespace
