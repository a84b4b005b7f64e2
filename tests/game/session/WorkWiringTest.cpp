// The jobs' and actions' services inside the running game: installed with the world, following
// the loop's own managers through a load, and cleared before the world goes.
#include "SessionFixture.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"

using namespace SessionTest;

namespace {

class WorkWiring : public EngineFixture {};

void ExpectWiredTo(GameLoop& game) {
    const WorkServices& work = WorkServices::GetCurrent();
    EXPECT_EQ(work.work, game.GetWorkManager());
    EXPECT_EQ(work.map, game.GetMap());
    EXPECT_EQ(work.registry, game.GetTownRegistry());
    EXPECT_EQ(work.entities, game.GetEntityManager());
    EXPECT_EQ(work.random, &game.GetGameRandom());
    EXPECT_NE(work.citizens, nullptr);
    EXPECT_NE(work.goods, nullptr);
    EXPECT_NE(work.session, nullptr);
    const ActionWorld& actions = ActionWorld::GetCurrent();
    EXPECT_EQ(actions.map, game.GetMap());
    EXPECT_EQ(actions.spatial, game.GetSpatialTree());
    EXPECT_EQ(actions.work, game.GetWorkManager());
    EXPECT_EQ(actions.registry, game.GetTownRegistry());
    EXPECT_NE(actions.neighbours, nullptr);
    EXPECT_NE(game.GetMap()->GetServices().roads, nullptr);
}

}  // namespace

TEST_F(WorkWiring, TheServicesFollowTheRunningGameAndGoWithIt) {
    GameLoop& game = Start(NewGame(5));
    ExpectWiredTo(game);
    EXPECT_EQ(WorkServices::GetCurrent().session->GetFlags(), game.GetFlags());

    // A road planned on the running map becomes a job, and cancelling it takes the job back.
    Map& map = *game.GetMap();
    const int32 cell = map.CellIndex(map.GetSize() / 2, map.GetSize() / 2);
    map.PlanRoadCell(cell, 1, CellType::Road0, nullptr);
    EXPECT_EQ(game.GetWorkManager()->GetJobCount(), 1);
    map.CancelPlannedRoad(cell);
    EXPECT_EQ(game.GetWorkManager()->GetJobCount(), 0);

    // A second game takes the services over; when it ends, nothing points into its world.
    GameLoop& other = Start(NewGame(6));
    ExpectWiredTo(other);
    EndGame(other);
    EXPECT_EQ(WorkServices::GetCurrent().work, nullptr);
    EXPECT_EQ(ActionWorld::GetCurrent().spatial, nullptr);
}

TEST_F(WorkWiring, ALoadIntoTheRunningGameRewiresItsNewManagers) {
    GameLoop& game = Start(NewGame(9));
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 8));
    const Save::SavedState state = Save(game);
    System::String error;
    ASSERT_TRUE(game.Restore(state, error)) << error.c_str();
    ExpectWiredTo(game);
    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    ExpectWiredTo(loaded);
}
