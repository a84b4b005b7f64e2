// The running game's frame: steps at the game speed, pauses, capped hitches, the calendar.
#include "SessionFixture.h"
#include "game/work/WorkManager.h"
#include "ui/UserInterface.h"

using namespace SessionTest;

namespace {
// Feeds chosen time spans to a running game and checks how far the simulation, the played time and
// the calendar move. Speed and pause are set straight on the player before Update, which reads
// them for that frame.
class GameFrame : public EngineFixture {};
}

TEST_F(GameFrame, StepsFollowTheSpeedAndPauses) {
    GameLoop& game = Start(NewGame(1));
    struct Row {
        bool paused;
        int32 speed;
        int64 steps;
    };
    for (const Row& r : {Row{false, 1, 1}, Row{false, 5, 5}, Row{false, 10, 10}, Row{true, 10, 0}}) {
        game.GetPlayer()->paused = r.paused;
        game.GetPlayer()->gameSpeed = r.speed;
        const int64 before = game.GetStepCount();
        const System::Time played = game.GetPlayedTime();
        game.Update(Engine::MainLoop::FixedStep);
        EXPECT_EQ(game.GetStepCount() - before, r.steps);
        // Played time ignores the speed: a frame adds one fixed step at speed 1 or 10, and nothing
        // when paused.
        EXPECT_EQ(game.GetPlayedTime() - played, r.steps ? Engine::MainLoop::FixedStep : System::Time());
    }
}

TEST_F(GameFrame, ALongHitchIsCappedBeforeItReachesTheSimulation) {
    GameLoop& game = Start(NewGame(1));
    game.GetPlayer()->gameSpeed = 10;
    const System::Time before = game.GetCalendar()->GetTime();
    game.Update(System::Time::FromSeconds(5.0));
    // The five seconds are first cut to MaxSimulationStep and then multiplied by speed 10; the
    // search tick likewise moves ten times, from 1 to 11.
    EXPECT_EQ(game.GetCalendar()->GetTime() - before, SessionLimits::MaxSimulationStep * 10);
    // The search tick starts at 1.
    EXPECT_EQ(game.GetWorkManager()->GetSearchTick(), 11u);
}

TEST_F(GameFrame, AYearAtTheFastestSpeedTurnsTheCalendar) {
    GameLoop& game = Start(NewGame(1));
    RunGameTime(game, SessionLimits::YearLength + SessionLimits::MonthLength);
    EXPECT_EQ(game.GetCalendar()->GetYear(), 2);
    // The time restarts with the new year, so only the extra month remains.
    EXPECT_EQ(game.GetCalendar()->GetTime(), SessionLimits::MonthLength);
}
