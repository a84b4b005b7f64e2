// The trading post's hauling job: trips toward the stock targets, surplus carried away to another
// storage, shortages fetched from one, trips under way counted, the worker limit, and the saved
// trips.
#include <gtest/gtest.h>

#include <vector>

#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/work/TradeWork.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/work/WorkTownSupport.h"
#include "io/MemoryStream.h"
#include "object/PersistScope.h"

namespace {

class TradeHaul : public WorkTown {
protected:
    void SetUp() override {
        WorkTown::SetUp();
        timber = Template("Timber");
        post = Place("TradePost", 4, 4, 3, 3);
        yard = Store("Yard", 14, 4, 3, 3);
        registry->RegisterRawMaterial(timber);
        citizens.room = 100;
        for (CitizenComponent* c : {&first, &second, &third}) citizens.cells[c] = Cell(10, 10);
        job = std::make_unique<TradeWork>(post);
    }
    StorageComponent* PostStock() { return post->GetComponent<StorageComponent>(); }
    StorageComponent* YardStock() { return yard->GetComponent<StorageComponent>(); }
    TradeComponent* Trade() { return post->GetComponent<TradeComponent>(); }

    ComponentDescription* timber = nullptr;
    ComponentEntity* post = nullptr;
    ComponentEntity* yard = nullptr;
    CitizenComponent first, second, third;
    std::unique_ptr<TradeWork> job;
};

TEST_F(TradeHaul, SurplusWithoutATargetIsCarriedAwayToAnotherStorageNeverThePost) {
    PostStock()->Add(timber, 10);   // target 0: all of it is surplus
    ASSERT_EQ(job->Assign(&first, nullptr), WorkLimits::Taken);
    ASSERT_EQ(citizens.hauls.size(), 1u);
    const HaulOrder& order = citizens.hauls.back();
    EXPECT_EQ(order.source, post);
    EXPECT_EQ(order.destination, yard);
    EXPECT_EQ(order.item, timber);
    EXPECT_EQ(order.amount, 10);
    EXPECT_TRUE(order.completeAtPickup);
    EXPECT_EQ(job->GetPlanned(timber), -10);
    // The trip counts at once: nothing more to move for a second worker.
    EXPECT_EQ(job->Assign(&second, nullptr), WorkLimits::NotNow);
    // Reported done at pickup: the trip ends.
    job->OnTaskDone(&first, post, 0);
    EXPECT_FALSE(job->HasWorkers());
}

TEST_F(TradeHaul, NoOtherStorageMeansTheSurplusStays) {
    registry->RemoveStorageLocation(yard);
    registry->AddStorageLocation(post);   // even listed as a storage, the post is never its own destination
    PostStock()->Add(timber, 10);
    EXPECT_EQ(job->Assign(&first, nullptr), WorkLimits::NotNow);
    EXPECT_TRUE(citizens.hauls.empty());
    registry->RemoveStorageLocation(post);
}

TEST_F(TradeHaul, ShortagesAreFetchedAndTripsUnderWayCount) {
    YardStock()->Add(timber, 100);
    Trade()->SetStockTarget(timber, 30);
    citizens.room = 80;   // 20 timber at 4 spaces
    ASSERT_EQ(job->Assign(&first, nullptr), WorkLimits::Taken);
    EXPECT_EQ(citizens.hauls.back().source, yard);
    EXPECT_EQ(citizens.hauls.back().destination, post);
    EXPECT_EQ(citizens.hauls.back().amount, 20);
    EXPECT_FALSE(citizens.hauls.back().completeAtPickup);
    // The second worker is sent only for the rest.
    ASSERT_EQ(job->Assign(&second, nullptr), WorkLimits::Taken);
    EXPECT_EQ(citizens.hauls.back().amount, 10);
    EXPECT_EQ(job->GetPlanned(timber), 30);
    // Two workers are the post's limit, whatever is left to do.
    Trade()->SetStockTarget(timber, 90);
    EXPECT_EQ(job->Assign(&third, nullptr), WorkLimits::NotNow);
    // A worker whose chain no longer ends in this job's task is dropped.
    citizens.busy.erase(&first);
    EXPECT_FALSE(job->PruneWorkers());
    EXPECT_EQ(job->GetPlanned(timber), 10);
    job->CancelWorkers();
    EXPECT_FALSE(job->HasWorkers());
}

TEST_F(TradeHaul, ThePlayersSwitchWithdrawsAndOffersTheJob) {
    auto* place = post->GetComponent<WorkPlaceComponent>();
    auto* work = post->GetComponent<WorkComponent>();
    ASSERT_NE(place, nullptr);
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(Trade()->GetToggleState(0), Component::ToggleAvailable | Component::ToggleOn);
    EXPECT_EQ(Trade()->Toggle(0), Component::ToggleAvailable);
    EXPECT_FALSE(place->enabled);
    EXPECT_FALSE(Trade()->IsTradingEnabled());
    EXPECT_FALSE(work->HasWork());
    EXPECT_EQ(Trade()->Toggle(0), Component::ToggleAvailable | Component::ToggleOn);
    EXPECT_TRUE(place->enabled);
    EXPECT_TRUE(Trade()->IsTradingEnabled());
    ASSERT_TRUE(work->HasWork());
    EXPECT_NE(dynamic_cast<TradeWork*>(work->GetWork()), nullptr);
}

TEST_F(TradeHaul, AWorkerWhoCarriesSomethingDeliversItFirst) {
    citizens.carrying = true;
    EXPECT_EQ(job->Assign(&first, nullptr), WorkLimits::Taken);
    EXPECT_EQ(citizens.deliveries, 1);
    EXPECT_FALSE(job->HasWorkers());
}

std::vector<uint8> SaveJob(TradeWork& job) {
    IO::MemoryStream out;
    {
        Object::PersistScope scope(out);
        job.Persist(out);
    }
    return out.GetBytes();
}

// Reads a job; the post and citizens the block recreates are freed with the returned holder.
struct LoadedJob {
    TradeWork job;
    std::vector<std::unique_ptr<Object::Internal>> owned;
    bool ok = false;
};
std::unique_ptr<LoadedJob> LoadJob(const std::vector<uint8>& bytes) {
    auto loaded = std::make_unique<LoadedJob>();
    IO::MemoryStream in(bytes);
    {
        Object::PersistScope scope(in);
        loaded->job.Persist(in);
        for (Object::Internal* o : scope.GetReadObjects()) {
            auto* component = Object::Cast<Component>(static_cast<Object::Base*>(o));
            if (o && (!component || !component->GetOwner())) loaded->owned.emplace_back(o);
        }
    }
    loaded->ok = !in.HasFailed();
    return loaded;
}

TEST_F(TradeHaul, TripsAreSavedAndRestoredByteForByte) {
    YardStock()->Add(timber, 100);
    Trade()->SetStockTarget(timber, 30);
    citizens.room = 40;
    ASSERT_EQ(job->Assign(&first, nullptr), WorkLimits::Taken);
    ASSERT_EQ(job->Assign(&second, nullptr), WorkLimits::Taken);
    const std::vector<uint8> bytes = SaveJob(*job);
    auto loaded = LoadJob(bytes);
    ASSERT_TRUE(loaded->ok);
    ASSERT_EQ(loaded->job.GetTrips().size(), 2u);
    EXPECT_EQ(loaded->job.GetPlanned(timber), 20);
    EXPECT_EQ(SaveJob(loaded->job), bytes);
    // Cut short: the load fails and keeps no trips.
    auto cut = LoadJob(std::vector<uint8>(bytes.begin(), bytes.end() - 3));
    EXPECT_FALSE(cut->ok);
    EXPECT_FALSE(cut->job.HasWorkers());
}

}  // namespace
