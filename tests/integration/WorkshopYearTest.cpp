// A woodcutter's year on a real map: two citizens fetch logs from a yard, split them at the
// shop's work places and leave firewood on its output spots, on real route searches and real
// action chains. Every log is somewhere or was split, and every split log is three firewood; a
// step cut short in the middle of the year changes no count.
#include "Fixture.h"
#include "JobTown.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/economy/MarketComponent.h"
#include "game/work/ConsumeProduce.h"
#include "game/work/MarketWork.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/SpatialTree.h"
#include "io/MemoryStream.h"

using namespace Integration;

namespace {


// The session's body with the town's jobs after the map; where the jobs' block starts.
std::vector<uint8> SaveWithJobs(Session& session, JobTown& town, int64* jobsAt = nullptr) {
    session.extraBlocks = [&](IO::Stream& stream) {
        if (jobsAt) *jobsAt = stream.GetPosition();
        return town.jobs.Persist(stream);
    };
    IO::MemoryStream out;
    EXPECT_TRUE(session.Serialize(out)) << out.GetError().c_str();
    session.extraBlocks = nullptr;
    return out.GetBytes();
}

bool LoadWithJobs(Session& session, JobTown& town, const std::vector<uint8>& bytes) {
    session.extraBlocks = [&](IO::Stream& stream) { return town.jobs.Persist(stream); };
    IO::MemoryStream in(bytes);
    const bool read = session.Serialize(in);
    session.extraBlocks = nullptr;
    return read;
}

// The first session and town become the running ones again after another was made and gone.
void Reinstall(Session& session, JobTown& town) {
    Session::SetCurrent(&session);
    town.Reinstall();
}

}  // namespace

TEST_F(IntegrationTest, AWoodcutterSplitsAYearOfLogsIntoThreeFirewoodEach) {
    Session session;
    session.map.StartPathfinder();
    JobTown town(session);
    Factory().SetQuiet(true);
    ComponentEntity* yard = session.Place("integration/LogYard.rsc", 4, 4, 2, 2);
    ComponentEntity* shop = session.Place("integration/Woodcutter.rsc", 10, 10, 3, 3);
    ASSERT_TRUE(yard && shop);
    town.registry.AddStorageLocation(yard);
    auto* logs = Load<ComponentDescription>("economy/Logs.rsc");
    auto* firewood = Load<ComponentDescription>("integration/Firewood.rsc");
    StorageComponent* yardStock = yard->GetComponent<StorageComponent>();
    StorageComponent* shopStock = shop->GetComponent<StorageComponent>();
    yardStock->Add(logs, 40);
    const int32 initialLogs = yardStock->GetCount(logs);
    ASSERT_EQ(initialLogs, 60);

    std::vector<ComponentEntity*> people;
    for (int32 i = 0; i < 3; ++i) {
        ComponentEntity* e = session.Spawn("integration/HaulLooks.rsc", session.map.CellIndex(16 + i, 16));
        ASSERT_NE(e, nullptr);
        auto* c = e->GetComponent<CitizenComponent>();
        c->age = 20.0f, c->lifespan = 60.0f, c->toolCount = 100;
        people.push_back(e);
    }
    auto* producer = shop->GetComponent<ConsumeProduceComponent>();
    auto* offer = shop->GetComponent<WorkComponent>();
    offer->OfferWork(WorkLimits::MaskPlain, false, producer->CreateWork());
    const int32 id = offer->GetJobId();
    auto* job = static_cast<ConsumeProduce*>(town.jobs.GetWork(id));
    ASSERT_NE(job, nullptr);

    int32 firewoodMade = 0;
    bool cutShort = false;
    int32 busiest = 0;
    System::Time clock;
    const System::Time step = System::Time::FromSeconds(0.1);
    const int32 yearSteps = 36000;
    for (int32 s = 0; s < yearSteps; ++s) {
        int32 working = 0;
        for (ComponentEntity* e : people) {
            auto* character = e->GetComponent<CharacterComponent>();
            if (character->actions.IsEmpty()) job->Assign(e->GetComponent<CitizenComponent>(), &clock);
            else ++working;
        }
        busiest = std::max(busiest, working);
        session.Step(step);
        // The town's carriers: every firewood pile goes into the tally as it appears.
        for (int32 i = session.entities.GetEntityCount() - 1; i >= 0; --i) {
            ComponentEntity* e = session.entities.GetEntity(i);
            auto* pile = e->IsDead() || e->GetTemplate() != firewood ? nullptr : e->GetComponent<RawMaterialComponent>();
            if (!pile) continue;
            firewoodMade += pile->GetQuantity();
            session.Remove(e);
        }
        // Early on, with every worker under way, the game is saved and read back into a fresh
        // session: the job comes back with the same workers in the same slots, byte for byte.
        if (s == 400) {
            // Every worker under way: saved and read back into a fresh session, the job comes back
            // with the same workers in the same slots, and saves again byte for byte.
            int64 jobsAt = 0;
            const std::vector<uint8> saved = SaveWithJobs(session, town, &jobsAt);
            {
                Session loaded(false);
                JobTown other(loaded);
                ASSERT_TRUE(LoadWithJobs(loaded, other, saved));
                auto* back = Object::Cast<ConsumeProduce>(static_cast<Object::Base*>(other.jobs.GetWork(id)));
                ASSERT_NE(back, nullptr);
                EXPECT_EQ(back->GetSlotCount(), job->GetSlotCount());
                for (int32 k = 0; k < back->GetSlotCount(); ++k)
                    EXPECT_EQ(back->GetSlot(k) != nullptr, job->GetSlot(k) != nullptr) << k;
                EXPECT_EQ(back->GetPointStates(), job->GetPointStates());
                EXPECT_EQ(back->GetFinishedTasks(), job->GetFinishedTasks());
                // The jobs' block, workers' references included, is written again as it was read.
                int64 againAt = 0;
                const std::vector<uint8> again = SaveWithJobs(loaded, other, &againAt);
                ASSERT_EQ(saved.size() - size_t(jobsAt), again.size() - size_t(againAt));
                EXPECT_TRUE(std::equal(saved.begin() + jobsAt, saved.end(), again.begin() + againAt));
            }
            Reinstall(session, town);
            // A job no work component offers is an orphan: the load drops it, and safely (its
            // object is still listed by the load when it is dropped).
            const int32 orphan = town.jobs.AddWork(std::make_unique<ConsumeProduce>(shop, Object::Type(), 0),
                                                   WorkLimits::MaskPlain, false, -1);
            const std::vector<uint8> withOrphan = SaveWithJobs(session, town);
            town.jobs.RemoveWork(orphan);
            {
                Session loaded(false);
                JobTown other(loaded);
                ASSERT_TRUE(LoadWithJobs(loaded, other, withOrphan));
                EXPECT_EQ(other.jobs.GetWork(orphan), nullptr);
                EXPECT_NE(other.jobs.GetWork(id), nullptr);
                other.jobs.Advance(step);
            }
            Reinstall(session, town);
        }
        // Midway, a worker busy at his block drops everything: what he was making is not counted.
        if (!cutShort && producer->GetProducedCount() == 10)
            for (ComponentEntity* e : people) {
                int32 flags = 0;
                auto* c = e->GetComponent<CitizenComponent>();
                if (!job->FindWorkerTask(c, &flags) || !(flags & WorkLimits::TaskCreatesOutput)) continue;
                const int32 before = producer->GetProducedCount();
                e->GetComponent<CharacterComponent>()->actions.Clear();
                EXPECT_EQ(producer->GetProducedCount(), before - 1);
                cutShort = true;
                break;
            }
        // A step under way has counted its output already but split nothing yet.
        int32 carried = 0, underWay = 0;
        for (ComponentEntity* e : people) {
            carried += e->GetComponent<StorageComponent>()->GetCount(logs);
            int32 flags = 0;
            if (job->FindWorkerTask(e->GetComponent<CitizenComponent>(), &flags) && (flags & WorkLimits::TaskCreatesOutput))
                ++underWay;
        }
        const int32 split = producer->GetProducedCount() - underWay;
        // Logs are in the yard, in the shop, in hands, or were split; never more, never fewer.
        ASSERT_EQ(yardStock->GetCount(logs) + shopStock->GetCount(logs) + carried + split, initialLogs) << "step " << s;
        ASSERT_EQ(firewoodMade, 3 * split) << "step " << s;
    }
    int32 carried = 0;
    for (ComponentEntity* e : people) carried += e->GetComponent<StorageComponent>()->GetCount(logs);
    for (ComponentEntity* e : people) EXPECT_TRUE(e->GetComponent<CharacterComponent>()->actions.IsEmpty());
    EXPECT_TRUE(cutShort);
    EXPECT_EQ(busiest, 3) << "two at the blocks and one more hauling";
    // The year used up every log: 60 split, 180 firewood.
    EXPECT_EQ(yardStock->GetCount(logs) + shopStock->GetCount(logs) + carried, 0);
    EXPECT_EQ(producer->GetProducedCount(), initialLogs);
    EXPECT_EQ(firewoodMade, 3 * initialLogs);
    EXPECT_FALSE(job->HasWorkers());
}

// A vendor's two trips on a real map: a load of bread, then one of firewood because the bread
// on its way already counts; what leaves the larder arrives at the stall, nothing stays reserved.
TEST_F(IntegrationTest, AVendorStocksAStallWithMixedLoadsFromTheLarder) {
    Session session;
    session.map.StartPathfinder();
    JobTown town(session);
    ComponentEntity* larder = session.Place("integration/Larder.rsc", 4, 6, 2, 2);
    ComponentEntity* stall = session.Place("integration/Stall.rsc", 14, 12, 2, 2);
    ASSERT_TRUE(larder && stall);
    town.registry.AddStorageLocation(larder);
    auto* bread = Load<ComponentDescription>("economy/Bread.rsc");
    auto* firewood = Load<ComponentDescription>("economy/Firewood.rsc");
    StorageComponent* from = larder->GetComponent<StorageComponent>();
    StorageComponent* to = stall->GetComponent<StorageComponent>();
    ComponentEntity* vendor = session.Spawn("integration/HaulLooks.rsc", session.map.CellIndex(10, 20));
    ASSERT_NE(vendor, nullptr);
    auto* citizen = vendor->GetComponent<CitizenComponent>();
    citizen->age = 20.0f, citizen->lifespan = 60.0f, citizen->toolCount = 100;
    auto* character = vendor->GetComponent<CharacterComponent>();
    StorageComponent* hands = vendor->GetComponent<StorageComponent>();
    auto* offer = stall->GetComponent<WorkComponent>();
    offer->OfferWork(WorkLimits::MaskPlain, false, stall->GetComponent<MarketComponent>()->CreateWork());
    auto* job = static_cast<MarketWork*>(town.jobs.GetWork(offer->GetJobId()));
    ASSERT_NE(job, nullptr);
    System::Time clock;

    struct Trip {
        ComponentDescription* item;
        int32 amount;
    };
    const Trip trips[] = {{bread, 12}, {firewood, 6}};
    int32 breadAt = 0, firewoodAt = 0;
    for (const Trip& t : trips) {
        ASSERT_EQ(job->Assign(citizen, &clock), WorkLimits::Taken);
        ASSERT_EQ(job->GetWorkers().size(), 1u);
        EXPECT_EQ(from->GetReserved(t.item), t.amount);
        int32 steps = 0;
        for (; steps < 6000 && !character->actions.IsEmpty(); ++steps) {
            session.Step(kStep);
            for (ComponentDescription* item : {bread, firewood})
                ASSERT_EQ(from->GetCount(item) + hands->GetCount(item) + to->GetCount(item), 30) << steps;
        }
        ASSERT_TRUE(character->actions.IsEmpty()) << "the trip did not end";
        (t.item == bread ? breadAt : firewoodAt) += t.amount;
        EXPECT_EQ(to->GetCount(bread), breadAt);
        EXPECT_EQ(to->GetCount(firewood), firewoodAt);
        EXPECT_EQ(from->GetReserved(t.item), 0);
        EXPECT_EQ(hands->GetUsedSpace(), 0);
        EXPECT_FALSE(job->HasWorkers());
    }
}
