#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/work/WorkTownSupport.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/data/Calendar.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/BuildRoad.h"
#include "game/work/Pickup.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkComponent.h"
#include "game/world/WorldTestSupport.h"
#include "system/Random.h"

namespace {

// The pile's pickup job, filed as the goods service files one.
Pickup* FilePileJob(WorkManager& manager, ComponentEntity* pile) {
    auto job = std::make_unique<Pickup>(pile, nullptr);
    Pickup* pickup = job.get();
    manager.AddWork(std::move(job), 1, false, 0);
    return pickup;
}

TEST_F(WorkTown, PilesAreMadeOnACellAndReadBackThroughTheGoodsCalls) {
    ComponentDescription* timber = Template("Timber");
    ComponentEntity* pile = goods.CreatePile(timber, 5, Cell(6, 7), 90.0f);
    ASSERT_NE(pile, nullptr);
    EXPECT_TRUE(pile->IsInWorld());
    PileInfo info;
    ASSERT_TRUE(goods.GetPile(pile, info));
    EXPECT_EQ(info.item, timber);
    EXPECT_EQ(info.quantity, 5);
    int32 x = 0, y = 0, w = 0, h = 0;
    pile->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    EXPECT_EQ(Cell(x, y), Cell(6, 7));
    // Nothing is made of what is not goods, of nothing, or off the map.
    EXPECT_EQ(goods.CreatePile(Template("Yard"), 5, Cell(1, 1), 0.0f), nullptr);
    EXPECT_EQ(goods.CreatePile(timber, 0, Cell(1, 1), 0.0f), nullptr);
    EXPECT_EQ(goods.CreatePile(timber, 3, -4, 0.0f), nullptr);
    EXPECT_EQ(entityManager.GetEntityCount(), 1);
    // A yard is no pile.
    EXPECT_FALSE(goods.GetPile(Place("Yard", 15, 15, 2, 2), info));
    // The pile holds its cell: free ground is sought beside it, and a cell is free again once its
    // pile is taken.
    Map& map = *world->map;
    EXPECT_EQ(map.GetGroundEntity(Cell(6, 7)), pile);
    const int32 free = map.FindNearestFreeCell(Cell(6, 7), false, 0);
    EXPECT_NE(free, Cell(6, 7));
    ComponentEntity* beside = goods.CreatePile(timber, 2, free, 0.0f);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(map.GetGroundEntity(free), beside);
    EXPECT_NE(map.FindNearestFreeCell(Cell(6, 7), false, 0), free);
    entityManager.Remove(beside);
    EXPECT_EQ(map.GetGroundEntity(free), nullptr);
    EXPECT_EQ(map.FindNearestFreeCell(Cell(6, 7), false, 0), free);
}

TEST_F(WorkTown, APileLargerThanACarriersHandsIsTakenInPartsUntilNothingIsLeft) {
    Store("Yard", 16, 10, 2, 2);
    ComponentDescription* timber = Template("Timber");
    ComponentEntity* pile = goods.CreatePile(timber, 7, Cell(5, 5), 0.0f);
    ASSERT_NE(pile, nullptr);
    auto* stock = pile->GetComponent<RawMaterialComponent>();
    Pickup* pickup = FilePileJob(manager, pile);

    CitizenComponent carrier;
    citizens.cells[&carrier] = Cell(2, 5);
    System::Time clock;
    // Hands too small for one unit: not this carrier.
    citizens.room = 3;
    EXPECT_EQ(pickup->Assign(&carrier, &clock), WorkLimits::NotNow);
    // Hands full of something else: he delivers first.
    citizens.carrying = true;
    EXPECT_EQ(pickup->Assign(&carrier, &clock), WorkLimits::Taken);
    EXPECT_EQ(citizens.deliveries, 1);
    EXPECT_TRUE(citizens.pickups.empty());
    citizens.carrying = false;

    // Two units a trip (8 space units of hands, 4 a unit): 2, 2, 2, then the last one whole.
    citizens.room = 8;
    int32 carried = 0, trips = 0;
    while (stock->GetQuantity() > 0 && trips < 10) {
        citizens.pickups.clear();
        ASSERT_EQ(pickup->Assign(&carrier, &clock), WorkLimits::Taken) << "trip " << trips;
        ASSERT_EQ(citizens.pickups.size(), 1u);
        const PickupOrder order = citizens.pickups[0];
        EXPECT_EQ(order.pile, pile);
        EXPECT_LE(order.amount * 4, citizens.room);
        EXPECT_EQ(pickup->GetState(), Pickup::OnTheWay);
        // A second carrier waits while the first is on his way.
        CitizenComponent other;
        citizens.cells[&other] = Cell(3, 5);
        EXPECT_EQ(pickup->Assign(&other, &clock), WorkLimits::NotNow);
        // What the pickup action does: take the units, then report the task's end.
        const bool whole = order.amount == stock->GetQuantity();
        EXPECT_EQ(order.taskArgument, whole ? 0 : order.amount);
        stock->SetQuantity(stock->GetQuantity() - order.amount);
        carried += order.amount;
        ++trips;
        EXPECT_FALSE(pickup->OnTaskDone(&carrier, pile, order.taskArgument));
    }
    EXPECT_EQ(carried, 7);
    EXPECT_EQ(trips, 4);
    EXPECT_EQ(pickup->GetState(), Pickup::PickedUp);
}

TEST_F(WorkTown, APileNoStoreTakesIsPassedAtOnceOnlyByEmptyHands) {
    // Whenever the quick answer refuses, the full one would have refused too; a carrier with
    // goods in hand is still asked, since a pile larger than his room sends him to deliver.
    ComponentDescription* timber = Template("Timber");
    ComponentEntity* pile = goods.CreatePile(timber, 7, Cell(5, 5), 0.0f);
    ASSERT_NE(pile, nullptr);
    Pickup* pickup = FilePileJob(manager, pile);
    CitizenComponent carrier;
    citizens.cells[&carrier] = Cell(2, 5);
    System::Time clock;
    struct Row {
        bool store, carrying;
        int32 room;
        bool refusedAtOnce;
        int32 answer;
    };
    const Row rows[] = {
        {false, false, 8, true, WorkLimits::NotNow},    // nowhere to put it
        {false, false, 100, true, WorkLimits::NotNow},  // room for the whole pile: still nowhere
        {false, true, 3, false, WorkLimits::Taken},     // hands too small and full: he delivers
        {false, true, 100, false, WorkLimits::NotNow},  // full hands with room to spare
        {true, false, 8, false, WorkLimits::Taken},     // a yard with room
    };
    for (const Row& row : rows) {
        if (row.store && registry->CountStorageLocations() == 0) Store("Yard", 16, 10, 2, 2);
        citizens.carrying = row.carrying;
        citizens.room = row.room;
        const std::string what = std::string(row.store ? "store" : "no store") + (row.carrying ? ", carrying" : "") +
                                 ", room " + std::to_string(row.room);
        EXPECT_EQ(pickup->RefusesAtOnce(WorkAsker(carrier)), row.refusedAtOnce) << what;
        EXPECT_EQ(pickup->Assign(&carrier, &clock), row.answer) << what;
        if (row.answer == WorkLimits::Taken && pickup->GetState() != Pickup::Free) {
            EXPECT_TRUE(pickup->RefusesAtOnce(WorkAsker(carrier))) << "taken: " << what;
            pickup->OnTaskAbandoned(&carrier, pile, 0);
        }
    }
}

TEST_F(WorkTown, ASearchsKeptNoStoreAnswerFollowsEveryChangeOfTheStores) {
    // Yards are listed and delisted, filled and emptied, a carrier's hands fill and empty, in a
    // drawn order; after each change the pile's quick answer to one long-lived asker (which keeps
    // the town's answers between changes of the stores) and to a new one, and the town's own
    // answer, are checked against a walk over the listed yards.
    ComponentDescription* timber = Template("Timber");
    ComponentEntity* pile = goods.CreatePile(timber, 3, Cell(5, 5), 0.0f);
    ASSERT_NE(pile, nullptr);
    Pickup* pickup = FilePileJob(manager, pile);
    CitizenComponent carrier;
    citizens.cells[&carrier] = Cell(2, 5);
    std::vector<ComponentEntity*> yards, listed;
    for (int32 k = 0; k < 3; ++k) yards.push_back(Place("Yard", 14 + 3 * k, 10, 1, 1));
    const auto room = [&](int32 amount) {
        for (ComponentEntity* e : listed)
            if (e->GetComponent<StorageComponent>()->CanStore(timber, amount)) return true;
        return false;
    };
    System::Random draw(17);
    std::optional<WorkAsker> kept;
    kept.emplace(carrier);
    for (int32 round = 0; round < 400; ++round) {
        ComponentEntity* yard = yards[size_t(draw.Rand(int32(yards.size())))];
        StorageComponent& stock = *yard->GetComponent<StorageComponent>();
        const bool isListed = std::find(listed.begin(), listed.end(), yard) != listed.end();
        switch (draw.Rand(5)) {
        case 0:
            if (isListed) {
                registry->RemoveStorageLocation(yard);
                std::erase(listed, yard);
            } else {
                registry->AddStorageLocation(yard);
                listed.push_back(yard);
            }
            break;
        case 1: stock.Add(timber, draw.Rand(stock.GetFreeSpace() / 4 + 1)); break;
        case 2: stock.Remove(timber, 1 + draw.Rand(8)); break;
        case 3:
            // The double's hands change no store: the search that sees it is a new one.
            citizens.carrying = !citizens.carrying;
            kept.emplace(carrier);
            break;
        default: {
            // The town asked of other amounts in between: its own kept answers must agree too.
            const int32 amount = draw.Rand(30);
            EXPECT_EQ(registry->CanStoreAnywhere(timber, amount), room(amount)) << "round " << round;
        }
        }
        const bool expected = !citizens.carrying && !room(1);
        EXPECT_EQ(pickup->RefusesAtOnce(*kept), expected) << "round " << round;
        EXPECT_EQ(pickup->RefusesAtOnce(WorkAsker(carrier)), expected) << "round " << round;
    }
}

TEST_F(WorkTown, TheSearchesKeepEachPilesQuickAnswerThroughItsCarriersComingAndGoing) {
    // Carriers are sent, finish, give up and are called back, stores come and go and piles are
    // added, in a drawn order, with searches in between; the goods the searches keep for each
    // pile must always be the pile's own quick refusal goods.
    ComponentDescription* timber = Template("Timber");
    std::vector<ComponentEntity*> piles;
    std::vector<Pickup*> jobs;
    const auto addPile = [&](int32 column, int32 row) {
        ComponentEntity* pile = goods.CreatePile(timber, 2, Cell(column, row), 0.0f);
        ASSERT_NE(pile, nullptr);
        piles.push_back(pile);
        jobs.push_back(FilePileJob(manager, pile));
    };
    for (int32 k = 0; k < 6; ++k) addPile(3 + 2 * k, 4 + k % 3);
    CitizenComponent seeker, other;
    citizens.cells[&seeker] = Cell(2, 12);
    citizens.cells[&other] = Cell(3, 12);
    citizens.room = 100;
    ComponentEntity* yard = Place("Yard", 16, 16, 2, 2);
    bool listed = false;
    System::Random draw(5);
    const System::Time step = System::Time::FromSeconds(0.1);
    for (int32 round = 0; round < 300; ++round) {
        Pickup* job = jobs[size_t(draw.Rand(int32(jobs.size())))];
        switch (draw.Rand(7)) {
        case 0:
            if (job->GetState() == Pickup::Free) job->SendCarrier(&other);
            break;
        case 1: job->OnTaskDone(&other, nullptr, draw.Rand(2)); break;
        case 2: job->OnTaskAbandoned(&other, nullptr, 0); break;
        case 3: job->CancelWorkers(); break;
        case 4:
            if (listed) registry->RemoveStorageLocation(yard);
            else registry->AddStorageLocation(yard);
            listed = !listed;
            break;
        case 5:
            if (piles.size() < 12) addPile(3 + int32(piles.size()), 18);
            break;
        default: break;
        }
        if (const auto* general = manager.GetProfessionJobs(nullptr)) manager.TryByPriority(&seeker, *general);
        ASSERT_TRUE(manager.KeptQuickAnswersHold()) << "round " << round;
        citizens.pickups.clear();
        manager.Advance(step);
    }
}

TEST_F(WorkTown, APlannedRoadIsBuiltCellByCellOneBuilderACell) {
    Map& map = *world->map;
    std::vector<int32> cells;
    for (int32 column = 4; column < 12; ++column) cells.push_back(Cell(column, 6));
    for (int32 cell : cells) map.PlanRoadCell(cell, 1, CellType::Road0, nullptr);
    ASSERT_EQ(manager.GetJobCount(), int32(cells.size()));
    EXPECT_EQ(manager.GetKindMap(WorkLimits::KindConstruction).size(), cells.size());

    CitizenComponent builder, second;
    citizens.cells[&builder] = Cell(4, 9);
    citizens.cells[&second] = Cell(5, 9);
    System::Time clock;
    std::vector<int32> built;
    while (manager.GetJobCount() > 0 && built.size() < cells.size() + 2) {
        auto* road = Object::Cast<BuildRoad>(
            static_cast<Object::Base*>(manager.GetKindMap(WorkLimits::KindConstruction).begin()->second));
        ASSERT_NE(road, nullptr);
        citizens.roads.clear();
        ASSERT_EQ(road->Assign(&builder, &clock), WorkLimits::Taken);
        EXPECT_EQ(road->Assign(&second, &clock), WorkLimits::NotNow);
        ASSERT_EQ(citizens.roads.size(), 1u);
        const RoadOrder order = citizens.roads[0];
        EXPECT_EQ(order.cell, road->GetSiteTile());
        EXPECT_FALSE(order.fetch);
        EXPECT_EQ(map.GetCellType(order.cell), CellType::Open)
            << "not built before its builder gets there";
        // What the road action does at the cell, then its task end.
        map.CompleteRoadCell(order.cell, 1, uint8(order.newCellType));
        built.push_back(order.cell);
        if (road->OnTaskDone(&builder, nullptr, order.taskArgument)) manager.RemoveWork(road->GetJobId());
    }
    EXPECT_EQ(built, cells);
    for (int32 cell : cells) {
        EXPECT_EQ(map.GetCellType(cell), CellType::Road0);
        EXPECT_FALSE(map.IsPlannedRoad(cell));
    }
}

TEST_F(WorkTown, ACancelledRoadCellTakesItsJobBackAndCallsItsBuilderOff) {
    Map& map = *world->map;
    for (int32 column = 4; column < 7; ++column) map.PlanRoadCell(Cell(column, 6), 1, CellType::Road0, nullptr);
    ASSERT_EQ(manager.GetJobCount(), 3);
    auto* middle = Object::Cast<BuildRoad>(static_cast<Object::Base*>(manager.FindBySiteTile(Cell(5, 6))));
    ASSERT_NE(middle, nullptr);
    CitizenComponent builder;
    citizens.cells[&builder] = Cell(5, 9);
    System::Time clock;
    ASSERT_EQ(middle->Assign(&builder, &clock), WorkLimits::Taken);
    EXPECT_EQ(citizens.busy.count(&builder), 1u);

    map.CancelPlannedRoad(Cell(5, 6));
    EXPECT_EQ(manager.GetJobCount(), 2);
    EXPECT_EQ(manager.FindBySiteTile(Cell(5, 6)), nullptr);
    EXPECT_EQ(citizens.busy.count(&builder), 0u) << "the builder's chain is cleared";
    EXPECT_FALSE(map.IsPlannedRoad(Cell(5, 6)));
    EXPECT_EQ(map.GetCellType(Cell(5, 6)), CellType::Open);
}

TEST_F(WorkTown, ARoadOfMaterialSendsItsBuilderToAStorageThatHoldsIt) {
    ComponentDescription* timber = Template("Timber");
    ComponentEntity* yard = Store("Yard", 16, 10, 2, 2);
    yard->GetComponent<StorageComponent>()->Add(timber, 5);
    world->map->PlanRoadCell(Cell(6, 6), 1, CellType::Road1, GetGoods(timber));
    ASSERT_EQ(manager.GetJobCount(), 1);
    auto* road = Object::Cast<BuildRoad>(static_cast<Object::Base*>(manager.FindBySiteTile(Cell(6, 6))));
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->GetPlan().material, timber) << "the map's goods name the goods' template";

    CitizenComponent builder;
    citizens.cells[&builder] = Cell(6, 9);
    citizens.room = 8;
    System::Time clock;
    ASSERT_EQ(road->Assign(&builder, &clock), WorkLimits::Taken);
    ASSERT_EQ(citizens.roads.size(), 1u);
    EXPECT_TRUE(citizens.roads[0].fetch);
    EXPECT_EQ(citizens.roads[0].storage, yard);
    EXPECT_EQ(citizens.roads[0].material, timber);
}

TEST_F(WorkTown, TheActionsReachJobsAndPilesThroughTheJobNeighbours) {
    JobNeighbours neighbours;
    world->map->PlanRoadCell(Cell(3, 3), 1, CellType::Road0, nullptr);
    const int32 id = manager.GetJobs().begin()->first;
    CitizenComponent builder;
    EXPECT_EQ(neighbours.OnTaskDone(id + 1, &builder, nullptr, BuildRoad::TaskBuild), -1);
    // Removing a resource first does not finish the cell; building it does.
    EXPECT_EQ(neighbours.OnTaskDone(id, &builder, nullptr, BuildRoad::TaskRemoveResource), 0);
    EXPECT_EQ(neighbours.OnTaskDone(id, &builder, nullptr, BuildRoad::TaskBuild), 1);
    neighbours.RemoveWork(id);
    neighbours.RemoveWork(id);
    EXPECT_EQ(manager.GetJobCount(), 0);

    ComponentEntity* pile = neighbours.CreatePile(Template("Timber"), Cell(8, 8), 6, 0.0f);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(neighbours.GetPileAmount(*pile), 6);
    EXPECT_EQ(neighbours.GetPileType(*pile), Template("Timber"));
}

}  // namespace

// A carrier sent to a pile takes the free piles lying about it too, nearest first, while his
// hands have room; a pile outside the 11 x 11 square around it, or too big for what room is left,
// stays for the next carrier.
TEST_F(WorkTown, ACarrierGathersThePilesAroundHisPileAsFarAsHisHandsAllow) {
    Store("Yard", 16, 18, 2, 2);
    auto* wood = Load<ComponentDescription>("nature/Wood.rsc");
    ASSERT_NE(wood, nullptr) << Errors();
    struct Placed {
        const char* name;
        int32 column, row, quantity;
        bool taken;
    };
    const Placed placed[] = {
        {"his own", 6, 10, 2, true},   {"beside it", 8, 10, 2, true},     {"at the square's edge", 11, 10, 2, true},
        {"nearer but too big", 9, 11, 7, false}, {"outside the square", 12, 10, 2, false},
    };
    std::vector<ComponentEntity*> piles;
    for (const Placed& p : placed) {
        piles.push_back(goods.CreatePile(wood, p.quantity, Cell(p.column, p.row), 0.0f));
        ASSERT_NE(piles.back(), nullptr) << p.name;
    }
    auto pickupOf = [&](ComponentEntity* pile) {
        return dynamic_cast<Pickup*>(manager.GetWork(pile->GetComponent<WorkComponent>()->GetJobId()));
    };
    CitizenComponent carrier;
    citizens.cells[&carrier] = Cell(2, 10);
    citizens.room = 40;   // ten units of wood
    System::Time clock;
    ASSERT_EQ(pickupOf(piles[0])->Assign(&carrier, &clock), WorkLimits::Taken);
    for (size_t i = 0; i < piles.size(); ++i) {
        bool sent = false;
        for (const PickupOrder& o : citizens.pickups) sent = sent || o.pile == piles[i];
        EXPECT_EQ(sent, placed[i].taken) << placed[i].name;
        EXPECT_EQ(pickupOf(piles[i])->GetState(), placed[i].taken ? Pickup::OnTheWay : Pickup::Free) << placed[i].name;
    }
    entityManager.ClearAll();   // while the carrier the jobs name is still here
}
