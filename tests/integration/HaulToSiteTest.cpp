// A citizen gathers logs for a construction site: the site's gathering job picks the yard, the
// builders turn the job into a haul, and the citizen walks there and back on a real map with the
// real route searches, carried by his walk animations, until the site holds what it needs.
#include "Fixture.h"
#include "JobTown.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/economy/StorageComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/GatherRawMaterials.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkManager.h"
#include "game/world/SpatialTree.h"

using namespace Integration;

namespace {


}  // namespace

TEST_F(IntegrationTest, ACitizenHaulsLogsFromAYardToASite) {
    Session session;
    session.map.StartPathfinder();
    JobTown town(session);
    ComponentEntity* yard = session.Place("integration/LogYard.rsc", 6, 8, 2, 2);
    ComponentEntity* site = session.Place("integration/HutSite.rsc", 22, 20, 2, 2);
    ComponentEntity* hauler = session.Spawn("integration/HaulLooks.rsc", session.map.CellIndex(14, 14));
    ASSERT_TRUE(yard && site && hauler);
    auto* logs = Load<ComponentDescription>("economy/Logs.rsc");
    auto* citizen = hauler->GetComponent<CitizenComponent>();
    auto* character = hauler->GetComponent<CharacterComponent>();
    StorageComponent* yardStock = yard->GetComponent<StorageComponent>();
    StorageComponent* siteStock = site->GetComponent<StorageComponent>();
    StorageComponent* hands = hauler->GetComponent<StorageComponent>();
    ASSERT_TRUE(citizen && character && yardStock && siteStock && hands);
    // A grown man in the prime of his life, with a tool.
    citizen->age = 20.0f;
    citizen->lifespan = 60.0f;
    citizen->toolCount = 100;
    ASSERT_EQ(yardStock->GetCount(logs), 20);

    const int32 job = town.jobs.AddWork(std::make_unique<GatherRawMaterials>(site), WorkLimits::MaskConstruction, true, -1);
    auto* gather = static_cast<GatherRawMaterials*>(town.jobs.GetWork(job));
    ASSERT_NE(gather, nullptr);
    System::Time clock;

    // Logs take 4 space units and the hands hold 12: two trips, three logs and then one.
    const int32 trips[] = {3, 1};
    int32 delivered = 0;
    for (int32 load : trips) {
        ASSERT_EQ(gather->Assign(citizen, &clock), WorkLimits::Taken);
        EXPECT_EQ(yardStock->GetReserved(logs), load);
        EXPECT_EQ(gather->GetInTransit()[0], load);
        int32 steps = 0;
        bool carried = false;
        for (; steps < 6000 && !character->actions.IsEmpty(); ++steps) {
            session.Step(kStep);
            carried |= hands->GetCount(logs) == load;
            // Goods are never in two places and never nowhere.
            ASSERT_EQ(yardStock->GetCount(logs) + hands->GetCount(logs) + siteStock->GetCount(logs), 20) << steps;
        }
        ASSERT_TRUE(character->actions.IsEmpty()) << "the haul did not end";
        delivered += load;
        EXPECT_TRUE(carried);
        EXPECT_EQ(siteStock->GetCount(logs), delivered);
        EXPECT_EQ(yardStock->GetCount(logs), 20 - delivered);
        EXPECT_EQ(yardStock->GetReserved(logs), 0);
        EXPECT_EQ(hands->GetCount(logs), 0);
        EXPECT_EQ(gather->GetDelivered()[0], delivered);
        EXPECT_EQ(gather->GetInTransit()[0], 0);
    }
    // Nothing more to gather.
    EXPECT_NE(gather->Assign(citizen, &clock), WorkLimits::Taken);
}
