// Wildlife and the trades that live off the land, on a real map with the real route searches and
// chains: herds roaming inside the map and their ranges, a hunter taking a deer from a herd that
// then recovers, a fisher landing his catch on a spot, a forester planting and felling, and each
// job withdrawn when its building stops producing.
#include <vector>

#include "Fixture.h"
#include "JobTown.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/FishingComponent.h"
#include "game/economy/ForesterComponent.h"
#include "game/economy/HerdComponent.h"
#include "game/economy/HuntComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/PopulationComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/WildAnimalComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/FishingWork.h"
#include "game/work/ForesterWork.h"
#include "game/work/HuntWork.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/SpatialTree.h"

using namespace Integration;

namespace {

// The wired town with its stock rows never full.
struct WildTown : JobTown {
    explicit WildTown(Session& s) : JobTown(s) { RaiseLimits(); }
};

class Wildlife : public IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        session.map.StartPathfinder();
        town = std::make_unique<WildTown>(session);
    }
    void TearDown() override {
        session.entities.ClearAll();
        town.reset();
        IntegrationTest::TearDown();
    }
    // A finished 3 x 3 building producing.
    ComponentEntity* Build(const char* path, int32 column, int32 row) {
        ComponentEntity* e = session.Place(path, column, row, 3, 3);
        if (!e) return nullptr;
        e->GetComponent<MapComponent>()->SetRect(column, row, 3, 3, 0);
        SetState(e, 2);
        return e;
    }
    static void SetState(ComponentEntity* e, int32 state) {
        StateMachine& m = e->GetComponent<StateMachineComponent>()->GetMachine();
        if (state == 2) m.SetPendingState(state);
        else m.RequestState(state);
        m.Flush();
    }
    CitizenComponent* Worker(int32 column, int32 row) {
        ComponentEntity* e = session.Spawn("integration/HaulLooks.rsc", session.map.CellIndex(column, row));
        auto* c = e ? e->GetComponent<CitizenComponent>() : nullptr;
        if (c) {
            c->age = 20.0f;
            c->lifespan = 60.0f;
            c->toolCount = 100;
        }
        return c;
    }
    static bool Busy(CitizenComponent* c) { return !c->GetOwner()->GetComponent<CharacterComponent>()->actions.IsEmpty(); }
    // Steps until the citizen's chain has run out (false when it does not within the limit).
    bool RunChain(CitizenComponent* c, int32 limit = 4000) {
        for (int32 i = 0; i < limit && Busy(c); ++i) session.Step(kStep);
        return !Busy(c);
    }
    HerdComponent* Herd(const char* gridPath, int32 size) {
        auto* gridTemplate = Load<ComponentDescription>(gridPath);
        auto* herdTemplate = Load<ComponentDescription>("wild/QuickHerd.rsc");
        if (!gridTemplate || !herdTemplate) return nullptr;
        auto* gridEntity = new ComponentEntity(gridTemplate);
        session.entities.Add(gridEntity, gridTemplate->GetUpdateGroup());
        grid = gridEntity->GetComponent<PopulationComponent>();
        auto* herdEntity = new ComponentEntity(herdTemplate);
        session.entities.Add(herdEntity, herdTemplate->GetUpdateGroup());
        auto* herd = herdEntity->GetComponent<HerdComponent>();
        herd->SetPopulation(grid, 0);
        herd->Setup(size);
        return herd;
    }
    int32 CountPiles(const char* goodsPath) {
        const auto* goods = Load<ComponentDescription>(goodsPath);
        int32 n = 0;
        for (int32 i = 0; i < session.entities.GetEntityCount(); ++i) {
            ComponentEntity* e = session.entities.GetEntity(i);
            if (!e->IsDead() && e->GetTemplate() == goods && e->GetComponent<RawMaterialComponent>()) ++n;
        }
        return n;
    }

    Session session;
    std::unique_ptr<WildTown> town;
    PopulationComponent* grid = nullptr;
    System::Time clock;
};

TEST_F(Wildlife, HerdsRoamInsideTheMapAndTheirRanges) {
    HerdComponent* herd = Herd("wild/BareGrid.rsc", 5);
    ASSERT_NE(herd, nullptr);
    ASSERT_EQ(herd->GetMemberCount(), 5);
    std::vector<int32> centres{herd->GetCentre()};
    int32 moved = 0;
    for (int32 step = 0; step < 6000; ++step) {
        std::vector<Math::Vector3> before;
        for (int32 i = 0; i < herd->GetMemberCount(); ++i)
            before.push_back(herd->GetMember(i)->GetOwner()->GetComponent<AnimalComponent>()->GetModel()->transform.GetTranslation());
        session.Step(kStep);
        if (herd->GetCentre() != centres.back()) centres.push_back(herd->GetCentre());
        for (int32 i = 0; i < herd->GetMemberCount(); ++i) {
            AnimalComponent* a = herd->GetMember(i)->GetOwner()->GetComponent<AnimalComponent>();
            const Math::Vector3 p = a->GetModel()->transform.GetTranslation();
            ASSERT_TRUE(session.map.IsInside(p)) << "step " << step;
            const AnimalWindow& w = a->GetWindow();
            ASSERT_GE(w.x, 1);
            ASSERT_LE(w.x + w.width, Session::MapSize - 2);
            if (i < int32(before.size()) && (p - before[size_t(i)]).LengthSquared() > 1e-6f) ++moved;
        }
    }
    EXPECT_GT(moved, 100);               // they walk
    EXPECT_GE(centres.size(), 3u);       // the herd moved on more than once
    EXPECT_GE(herd->GetMemberCount(), 5);
    // At rest every member is inside the range; a travelling herd's stragglers are on their way.
    for (int32 i = 0; i < herd->GetMemberCount(); ++i) {
        AnimalComponent* a = herd->GetMember(i)->GetOwner()->GetComponent<AnimalComponent>();
        if (!herd->IsTravelling()) {
            EXPECT_TRUE(a->IsInWindow()) << i;
        }
    }
}

TEST_F(Wildlife, AHunterTakesADeerAndTheHerdRecovers) {
    HerdComponent* herd = Herd("wild/BareGrid.rsc", 6);
    ComponentEntity* lodge = Build("wild/HuntLodge.rsc", 14, 14);
    CitizenComponent* hunter = Worker(15, 18);
    ASSERT_TRUE(herd && lodge && hunter);
    auto* hunt = lodge->GetComponent<HuntComponent>();
    auto* job = dynamic_cast<HuntWork*>(lodge->GetComponent<WorkComponent>()->GetWork());
    ASSERT_NE(job, nullptr);
    lodge->GetComponent<WorkPlaceComponent>()->workers = {hunter};
    const int32 before = herd->GetMemberCount();
    int32 kills = 0;
    for (int32 round = 0; round < 40 && kills == 0; ++round) {
        hunt->AddProgress(System::Time::FromSeconds(600.0));
        ASSERT_TRUE(hunt->IsReady());
        ASSERT_EQ(job->Assign(hunter, &clock), WorkLimits::Taken);
        EXPECT_TRUE(job->HasWorkers());
        ASSERT_TRUE(RunChain(hunter)) << "the hunt did not end";
        kills = CountPiles("wild/Venison.rsc");
    }
    ASSERT_GT(kills, 0) << "no deer taken";
    EXPECT_EQ(CountPiles("wild/Hides.rsc"), 1);
    EXPECT_EQ(herd->GetMemberCount(), before - 1);
    EXPECT_FALSE(hunt->IsReady());
    EXPECT_FALSE(job->HasWorkers());
    // The herd grows back at its next growth checks.
    for (int32 i = 0; i < 2; ++i) herd->SlowUpdate(System::Time::FromSeconds(151.0));
    EXPECT_GE(herd->GetMemberCount(), before);

    // A lodge that stops takes its job away from its hunters.
    ASSERT_EQ(job->Assign(hunter, &clock), WorkLimits::Taken);
    const int32 id = job->GetJobId();
    SetState(lodge, 14);
    EXPECT_FALSE(town->jobs.IsRegistered(id));
    EXPECT_FALSE(Busy(hunter));
}

TEST_F(Wildlife, AFisherLandsHisCatchOnASpotAndTheJobEndsWithTheHut) {
    // A lake over the top third of the map; the hut on its shore stands with its back to the water.
    for (int32 r = 0; r < 12; ++r)
        for (int32 c = 0; c < Session::MapSize; ++c) session.map.SetCellType(session.map.CellIndex(c, r), 8);
    session.map.UpdateWalkRegions();
    ComponentEntity* hut = Build("wild/FishingHut.rsc", 12, 13);
    CitizenComponent* fisher = Worker(14, 20);
    ASSERT_TRUE(hut && fisher);
    auto* fishing = hut->GetComponent<FishingComponent>();
    auto* job = dynamic_cast<FishingWork*>(hut->GetComponent<WorkComponent>()->GetWork());
    ASSERT_NE(job, nullptr);
    ASSERT_GT(fishing->GetFishShare(), 0.0f);
    // A sample that finds no fish makes him wait a moment first.
    auto sendFishing = [&](int32 spot) {
        for (int32 i = 0; i < 10 && job->GetSpotState(spot) == 0; ++i) {
            ASSERT_EQ(job->Assign(fisher, &clock), WorkLimits::Taken);
            if (job->GetSpotState(spot) == 0) {
                ASSERT_TRUE(RunChain(fisher));
            }
        }
    };
    sendFishing(0);
    ASSERT_EQ(job->GetSpotState(0), 1);
    ASSERT_TRUE(RunChain(fisher)) << "the fishing did not end";
    EXPECT_EQ(job->GetSpotState(0), 2);
    EXPECT_EQ(CountPiles("wild/Fish.rsc"), 1);
    EXPECT_FALSE(job->HasWorkers());
    // The next trip lands on the other spot while the catch lies on the first.
    sendFishing(1);
    EXPECT_EQ(job->GetSpotState(1), 1);
    EXPECT_EQ(job->GetSpotState(0), 2);

    const int32 id = job->GetJobId();
    SetState(hut, 14);
    EXPECT_FALSE(town->jobs.IsRegistered(id));
    EXPECT_FALSE(Busy(fisher));
    EXPECT_FALSE(fishing->IsInfluenceApplied());
    EXPECT_EQ(session.map.GetInfluenceTotal(Map::InfluenceFish), 0);
}

TEST_F(Wildlife, AForesterPlantsOnFreeGroundAndFellsAGrownTree) {
    ComponentEntity* lodge = Build("wild/ForesterLodge.rsc", 14, 14);
    CitizenComponent* forester = Worker(15, 19);
    ASSERT_TRUE(lodge && forester);
    auto* job = dynamic_cast<ForesterWork*>(lodge->GetComponent<WorkComponent>()->GetWork());
    ASSERT_NE(job, nullptr);
    auto* sapling = Load<ComponentDescription>("nature/Sapling.rsc");
    auto count = [&] {
        int32 n = 0;
        for (int32 i = 0; i < session.entities.GetEntityCount(); ++i) {
            ComponentEntity* e = session.entities.GetEntity(i);
            n += !e->IsDead() && e->GetTemplate() == sapling;
        }
        return n;
    };
    ASSERT_EQ(job->Assign(forester, &clock), WorkLimits::Taken);
    ASSERT_TRUE(RunChain(forester));
    ASSERT_EQ(count(), 1) << "no tree planted";
    ComponentEntity* tree = nullptr;
    for (int32 i = 0; i < session.entities.GetEntityCount() && !tree; ++i)
        if (session.entities.GetEntity(i)->GetTemplate() == sapling) tree = session.entities.GetEntity(i);
    const int32 cell = tree->GetComponent<NaturalResourceComponent>()->GetCell();
    EXPECT_EQ(session.map.GetGroundEntity(cell), tree);
    EXPECT_LE(Town::StraightDistance(cell, session.map.CellIndex(15, 15), Session::MapSize), 5);

    // Planting off: the grown tree is felled into a pile of wood.
    lodge->GetComponent<ForesterComponent>()->Toggle(1);
    tree->GetComponent<NaturalResourceComponent>()->SetGrowth(1.5f);
    // The manager deletes a felled tree: only its cell is looked at from here on.
    for (int32 i = 0; i < 40 && session.map.GetGroundEntity(cell) == tree; ++i) {
        if (job->Assign(forester, &clock) == WorkLimits::Taken) {
            ASSERT_TRUE(RunChain(forester));
        }
    }
    EXPECT_NE(session.map.GetGroundEntity(cell), tree);
    EXPECT_EQ(CountPiles("nature/Wood.rsc"), 1);

    const int32 id = job->GetJobId();
    SetState(lodge, 14);
    EXPECT_FALSE(town->jobs.IsRegistered(id));
}

}  // namespace
