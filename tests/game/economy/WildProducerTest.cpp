// The hunter's, fishing and forester's producers: hunting progress by staffing, the fish share of
// a fishing place's waters and the coverage it counts on the map, the forester's two switches, and
// their saved blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WildlifeTestSupport.h"
#include "game/economy/FishingComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/ForesterComponent.h"
#include "game/economy/HuntComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/work/FishingWork.h"
#include "game/work/ForesterWork.h"
#include "game/work/HuntWork.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/MemoryStream.h"

using WildlifeTest::Land;

namespace {

class WildProducers : public Land {
protected:
    // A building of a wild template on the footprint, finished and in the world.
    ComponentEntity* Build(const std::string& name, int32 column, int32 row) {
        ComponentDescription* templ = Wild(name);
        if (!templ) return nullptr;
        auto* e = new ComponentEntity(templ);
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(CellCentre(column + 1, row + 1));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, 3, 3, 0);
        entityManager.Add(e, templ->GetUpdateGroup());
        // Built at once: the site's states are another test's business.
        StateMachine& m = e->GetComponent<StateMachineComponent>()->GetMachine();
        m.SetPendingState(2);
        m.Flush();
        return e;
    }
    static int32 State(ComponentEntity* e) { return e->GetComponent<StateMachineComponent>()->GetMachine().GetState(); }
    static void Request(ComponentEntity* e, int32 state) {
        StateMachine& m = e->GetComponent<StateMachineComponent>()->GetMachine();
        m.RequestState(state);
        m.Flush();
    }
    int32 Fish(int32 column, int32 row) const { return world->map->GetFish(Cell(column, row)); }
};

TEST_F(WildProducers, HuntingProgressFollowsTheShareOfFilledSlots) {
    MakeLand(32);
    ComponentEntity* lodge = Build("HuntLodge", 10, 10);
    ASSERT_NE(lodge, nullptr);
    auto* hunt = lodge->GetComponent<HuntComponent>();
    auto* place = lodge->GetComponent<WorkPlaceComponent>();
    ASSERT_TRUE(hunt && place);
    EXPECT_EQ(State(lodge), 13);
    EXPECT_NE(dynamic_cast<HuntWork*>(lodge->GetComponent<WorkComponent>()->GetWork()), nullptr);
    lodge->GetComponent<WorkComponent>()->SetMaxWorkers(4);
    CitizenComponent a, b;
    // Half a month of full staffing is needed: 2 of 4 slots filled need a whole month.
    const System::Time halfMonth = System::Time::FromSeconds(150.0);
    hunt->AddProgress(halfMonth);
    EXPECT_FALSE(hunt->IsReady());   // nobody hunts
    place->workers = {&a, &b};
    hunt->AddProgress(halfMonth);
    EXPECT_FALSE(hunt->IsReady());
    hunt->AddProgress(halfMonth);
    EXPECT_TRUE(hunt->IsReady());
    hunt->ResetProgress();
    EXPECT_FALSE(hunt->IsReady());
    // A lodge without slots divides nothing.
    lodge->GetComponent<WorkComponent>()->SetMaxWorkers(0);
    hunt->AddProgress(halfMonth);
    place->workers.clear();

    hunt->AddProgress(System::Time::FromSeconds(17.0));
    IO::MemoryStream out;
    hunt->Persist(out);
    HuntComponent copy;
    IO::MemoryStream in(out.GetBytes());
    copy.Persist(in);
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(copy.GetProgress(), hunt->GetProgress());
}

TEST_F(WildProducers, TheFishShareIsTwiceTheWaterShareOfTheCircle) {
    // Deep water (type 8) fills rows 0 to 19.
    MakeLand(48);
    for (int32 r = 0; r < 20; ++r)
        for (int32 c = 0; c < 48; ++c) world->map->SetCellType(Cell(c, r), 8);
    // The circle of radius 6 holds 111 cells (offsets -6 to 5): a hut centred on row 20 has the 50
    // of its rows above in the water, one out in the lake all of them, one inland none. Starting
    // to produce makes the ground under the hut's two catch spots (north of it) dry.
    const struct {
        int32 column, row;
        float share;
        const char* hut;
    } rows[] = {{10, 19, 2.0f * 48.0f / 111.0f, "FishingHut"},
                {25, 6, 2.0f * 109.0f / 111.0f, "FishingHut"},
                {25, 30, 0.0f, "FishingHut"},
                {25, 12, 0.0f, "NoReachHut"}};   // no circle at all: no fish, and no division by zero
    for (const auto& r : rows) {
        ComponentEntity* hut = Build(r.hut, r.column, r.row);
        ASSERT_NE(hut, nullptr);
        auto* fishing = hut->GetComponent<FishingComponent>();
        EXPECT_TRUE(fishing->IsInfluenceApplied());
        EXPECT_FLOAT_EQ(fishing->GetFishShare(), r.share) << r.column << "," << r.row;
    }
}

TEST_F(WildProducers, OverlappingFishingPlacesCountTheirSharedWatersTwiceAndTakeItBackOnce) {
    MakeLand(40);
    ComponentEntity* west = Build("FishingHut", 10, 10);
    ComponentEntity* east = Build("FishingHut", 16, 10);
    ASSERT_TRUE(west && east);
    // Centres (11, 11) and (17, 11), radius 6.
    EXPECT_EQ(Fish(14, 11), 2);
    EXPECT_EQ(Fish(6, 11), 1);
    EXPECT_EQ(Fish(30, 11), 0);
    auto* fishing = west->GetComponent<FishingComponent>();
    Request(west, 14);
    EXPECT_FALSE(fishing->IsInfluenceApplied());
    EXPECT_EQ(Fish(14, 11), 1);
    EXPECT_EQ(Fish(6, 11), 0);
    fishing->OnProductionStopped();
    EXPECT_EQ(Fish(14, 11), 1);
    Request(west, 13);
    EXPECT_EQ(Fish(14, 11), 2);
    // A place that leaves the world while fishing takes its coverage with it.
    entityManager.Remove(west);
    entityManager.Remove(east);
    EXPECT_EQ(Fish(14, 11), 0);
    EXPECT_EQ(world->map->GetInfluenceTotal(Map::InfluenceFish), 0);
}

TEST_F(WildProducers, AProducingForesterNeverHasBothSwitchesOffAnIdleOneMay) {
    MakeLand(32);
    ComponentEntity* lodge = Build("ForesterLodge", 10, 10);
    ASSERT_NE(lodge, nullptr);
    auto* forester = lodge->GetComponent<ForesterComponent>();
    ASSERT_EQ(State(lodge), 13);
    EXPECT_EQ(forester->GetToggleState(1), 3);
    EXPECT_EQ(forester->GetToggleState(2), 3);
    EXPECT_EQ(forester->GetToggleState(7), 1);
    EXPECT_EQ(forester->Toggle(1), 1);   // cutting still on: no restart
    EXPECT_FALSE(forester->IsPlantingOn());
    const int32 job = lodge->GetComponent<WorkComponent>()->GetJobId();
    forester->Toggle(2);   // the last one off: the job is offered anew and both come back
    EXPECT_TRUE(forester->IsPlantingOn());
    EXPECT_TRUE(forester->IsCuttingOn());
    EXPECT_NE(lodge->GetComponent<WorkComponent>()->GetJobId(), job);
    EXPECT_TRUE(lodge->GetComponent<WorkComponent>()->HasWork());

    Request(lodge, 14);
    EXPECT_FALSE(lodge->GetComponent<WorkComponent>()->HasWork());
    forester->Toggle(1);
    forester->Toggle(2);
    EXPECT_FALSE(forester->IsPlantingOn());
    EXPECT_FALSE(forester->IsCuttingOn());
    EXPECT_FALSE(lodge->GetComponent<WorkComponent>()->HasWork());

    IO::MemoryStream out;
    forester->Persist(out);
    ForesterComponent copy;
    IO::MemoryStream in(out.GetBytes());
    copy.Persist(in);
    ASSERT_FALSE(in.HasFailed());
    EXPECT_FALSE(copy.IsPlantingOn());
    EXPECT_FALSE(copy.IsCuttingOn());
}

}  // namespace
