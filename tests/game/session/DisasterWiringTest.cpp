// The disasters' services inside the running game: installed with the world, answering with the
// loop's flags and managers, and cleared before the world goes.
#include "SessionFixture.h"
#include "game/disaster/DisasterServices.h"

using namespace SessionTest;

namespace {

class DisasterWiring : public EngineFixture {};

void ExpectWiredTo(GameLoop& game) {
    const DisasterServices& d = DisasterServices::GetCurrent();
    EXPECT_EQ(d.map, game.GetMap());
    EXPECT_EQ(d.registry, game.GetTownRegistry());
    EXPECT_EQ(d.entities, game.GetEntityManager());
    EXPECT_EQ(d.work, game.GetWorkManager());
    EXPECT_EQ(d.spatial, game.GetSpatialTree());
    EXPECT_EQ(d.random, &game.GetGameRandom());
    EXPECT_NE(d.hosts, nullptr);
    ASSERT_NE(d.session, nullptr);
    EXPECT_EQ(d.GetDisabledDisasters(), game.GetFlags());
    EXPECT_EQ(d.GetTimeOfYear(), game.GetTimeOfYear());
}

}  // namespace

TEST_F(DisasterWiring, TheServicesFollowTheRunningGameAndGoWithIt) {
    GameLoop& game = Start(NewGame(5));
    ExpectWiredTo(game);
    game.SetFlags(game.GetFlags() | 0xF0);
    EXPECT_EQ(DisasterServices::GetCurrent().GetDisabledDisasters() & 0xF0, 0xF0u);

    GameLoop& other = Start(NewGame(6));
    ExpectWiredTo(other);
    EndGame(other);
    EXPECT_EQ(DisasterServices::GetCurrent().map, nullptr);
    EXPECT_EQ(DisasterServices::GetCurrent().session, nullptr);
}
