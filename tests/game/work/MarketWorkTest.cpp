// The vendors' job of a stall on a small town, vendors as doubles: which storage a trip goes to,
// what it loads, when the stall's excess goes back, and how goods on their way count.
#include "WorkTownSupport.h"
#include "game/economy/MarketComponent.h"
#include "game/economy/MarketDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/work/MarketWork.h"

namespace {

class Stall : public WorkTown {
protected:
    void SetUp() override {
        WorkTown::SetUp();
        bread = Load<ComponentDescription>("economy/Bread.rsc");
        firewood = Load<ComponentDescription>("economy/Firewood.rsc");
        stall = Place("Stall", 4, 10, 2, 2);
        ASSERT_TRUE(bread && firewood && stall);
        auto made = stall->GetComponent<MarketComponent>()->CreateWork();
        job = Object::Cast<MarketWork>(static_cast<Object::Base*>(made.get()));
        ASSERT_NE(job, nullptr);
        manager.AddWork(std::move(made), WorkLimits::MaskPlain, false, -1);
        citizens.room = 12;
        for (CitizenComponent* c : {&a, &b, &c3}) citizens.cells[c] = Cell(5, 6);
    }
    ComponentEntity* House(int32 column, int32 row, int32 breadUnits, int32 firewoodUnits) {
        auto* e = new ComponentEntity(Load<ComponentDescription>("economy/Storehouse.rsc"));
        made.push_back(e);
        e->GetComponent<ModelComponent>()->transform =
            Math::Transform::FromTranslation(world->map->GetCellSurfacePoint(column, row));
        e->GetComponent<MapComponent>()->SetRect(column, row, 2, 2, 0);
        e->DispatchOnAddToWorld();
        registry->AddStorageLocation(e);
        auto* stock = e->GetComponent<StorageComponent>();
        stock->Clear();
        stock->Add(bread, breadUnits);
        stock->Add(firewood, firewoodUnits);
        return e;
    }
    StorageComponent& Stock() { return *stall->GetComponent<StorageComponent>(); }

    ComponentDescription* bread = nullptr;
    ComponentDescription* firewood = nullptr;
    ComponentEntity* stall = nullptr;
    MarketWork* job = nullptr;
    CitizenComponent a, b, c3;
    System::Time clock;
};

TEST_F(Stall, VendorsFetchFromTheNearerStorageAndGoodsOnTheirWayCount) {
    House(20, 20, 30, 30);
    ComponentEntity* near = House(10, 8, 30, 30);
    // First trip: both categories are empty, food first; a vendor carries 12 space units.
    ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    ASSERT_EQ(citizens.hauls.size(), 1u);
    EXPECT_EQ(citizens.hauls[0].source, near);
    EXPECT_EQ(citizens.hauls[0].destination, stall);
    EXPECT_EQ(citizens.hauls[0].amount, -1);
    ASSERT_EQ(citizens.loads[0].size(), 1u);
    EXPECT_EQ(citizens.loads[0][0].item, bread);
    EXPECT_EQ(citizens.loads[0][0].amount, 12);
    // The second vendor counts that bread as present: fuel is now the furthest below its share.
    ASSERT_EQ(job->Assign(&b, &clock), WorkLimits::Taken);
    ASSERT_EQ(citizens.loads.size(), 2u);
    ASSERT_EQ(citizens.loads[1].size(), 1u);
    EXPECT_EQ(citizens.loads[1][0].item, firewood);
    EXPECT_EQ(citizens.loads[1][0].amount, 6);
    // Two vendors is the stall's limit.
    EXPECT_EQ(job->Assign(&c3, &clock), WorkLimits::NotNow);
    EXPECT_FALSE(job->OnTaskDone(&a, stall, 0));
    EXPECT_EQ(job->GetWorkers().size(), 1u);
    job->OnTaskAbandoned(&b, stall, 0);
    EXPECT_FALSE(job->HasWorkers());
}

// A category above twice its share gives back what lies over 1.25 times it, a hand's worth at a
// time; at exactly twice it stays.
TEST_F(Stall, OnlyACategoryAboveTwiceItsShareIsCarriedAway) {
    ComponentEntity* house = House(10, 8, 0, 0);
    struct Row {
        int32 breadOnStall;
        bool carriedAway;
        int32 amount;
    };
    const Row rows[] = {{40, false, 0}, {41, true, 12}, {30, false, 0}};
    for (const Row& r : rows) {
        Stock().Clear();
        Stock().Add(bread, r.breadOnStall);
        citizens.hauls.clear();
        citizens.loads.clear();
        const int32 answer = job->Assign(&a, &clock);
        job->OnTaskDone(&a, stall, 0);
        const bool out = !citizens.hauls.empty() && citizens.hauls[0].source == stall;
        EXPECT_EQ(out, r.carriedAway) << r.breadOnStall;
        if (!r.carriedAway) continue;
        EXPECT_EQ(answer, WorkLimits::Taken);
        EXPECT_EQ(citizens.hauls[0].destination, house);
        EXPECT_EQ(citizens.hauls[0].item, bread);
        EXPECT_EQ(citizens.hauls[0].amount, r.amount);
    }
    // 41 units with a bigger hand: only the 16 over 25 go.
    Stock().Clear();
    Stock().Add(bread, 41);
    citizens.room = 40;
    citizens.hauls.clear();
    ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    EXPECT_EQ(citizens.hauls.at(0).amount, 16);
}

TEST_F(Stall, AShareOfZeroAsksForNothingAndAFullStallTakesNoTrips) {
    House(10, 8, 30, 30);
    auto* d = const_cast<MarketDescription*>(stall->GetComponent<MarketComponent>()->GetMarket());
    ASSERT_NE(d, nullptr);
    const auto saved = d->shares;
    d->shares[1].share = 0.0f;
    ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    for (const LoadItem& item : citizens.loads.at(0)) EXPECT_EQ(item.item, bread);
    job->OnTaskDone(&a, stall, 0);
    d->shares = saved;
    // Filled to the threshold: no vendor is sent.
    Stock().Add(bread, 90);
    citizens.loads.clear();
    EXPECT_EQ(job->Assign(&a, &clock), WorkLimits::NotNow);
    // A vendor with goods of his own unloads first and is not counted on the job.
    Stock().Clear();
    citizens.carrying = true;
    EXPECT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    EXPECT_EQ(citizens.deliveries, 1);
    EXPECT_FALSE(job->HasWorkers());
}

TEST_F(Stall, PruneAndCancelEmptyTheVendors) {
    House(10, 8, 30, 30);
    ASSERT_EQ(job->Assign(&a, &clock), WorkLimits::Taken);
    ASSERT_EQ(job->Assign(&b, &clock), WorkLimits::Taken);
    citizens.busy.erase(&a);
    EXPECT_FALSE(job->PruneWorkers());
    EXPECT_EQ(job->GetWorkers().size(), 1u);
    job->CancelWorkers();
    EXPECT_FALSE(job->HasWorkers());
    EXPECT_EQ(citizens.busy.count(&b), 0u);
}

}  // namespace
