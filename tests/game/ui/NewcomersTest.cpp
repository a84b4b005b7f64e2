// Newcomers and the developer panel on the real content: a town of twenty gets a group at its
// green in spring, whose window lets them in; the developer panel's buttons and sliders.
#include <cmath>

#include "EntityWindowFixture.h"
#include "game/citizen/ImmigrationComponent.h"
#include "game/citizen/SiteLimits.h"
#include "game/entity/StateMachineComponent.h"
#include "game/data/Calendar.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/ui/game/DebugUI.h"
#include "ui/Dialog.h"

using namespace UITest;

namespace {

class Newcomers : public EntityWindowFixture {
protected:
    static System::Time Weeks(double weeks) { return System::Time::FromSeconds(weeks * 75.0); }

    static UI::DialogInstance* OpenDebug(GameLoop& game) {
        auto* dialog = Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad(System::String("Dialog/Debug.rsc")));
        if (!dialog) return nullptr;
        auto* window = new UI::DialogInstance(game.GetUserInterface(), dialog);
        game.GetUserInterface()->AddDialog(window);
        Frame(game);
        return window;
    }
    ComponentEntity* BringAGroup(GameLoop& game);
};

}  // namespace

TEST_F(Newcomers, TheGreenStandsOnTheMapWithPlacesToWaitAndAWindow) {
    GameLoop& game = StartSettlers();
    ComponentEntity* green = FindEntity(game, "Template/Town/Camp.rsc");
    ASSERT_NE(green, nullptr);
    int32 x = 0, y = 0, w = 0, h = 0;
    green->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    EXPECT_EQ(w * h, 4) << "a 2 x 2 footprint on the map";
    auto* interact = green->GetComponent<InteractComponent>();
    ASSERT_NE(interact, nullptr);
    EXPECT_EQ(interact->CountPoints(InteractDescription::Use), 1);
    EXPECT_GE(interact->CountPoints(InteractDescription::Create), 4);
    UI::DialogInstance* window = Open(game, *green);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->FindElement("textNone")->IsHidden()) << "nobody waits yet";
    EXPECT_TRUE(window->FindElement("textNomad")->IsHidden());
    EXPECT_FALSE(window->FindElement("buttonAllow")->IsEnabled());
    EXPECT_FALSE(window->FindElement("buttonDeny")->IsEnabled());
}

// Grows the town to twenty with the developer panel's citizens, makes the next group due and runs
// until it waits at the green; the green's entity.
ComponentEntity* Newcomers::BringAGroup(GameLoop& game) {
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* debug = OpenDebug(game);
    EXPECT_NE(debug, nullptr);
    for (int32 i = 0; i < 5 && town.CountCitizens() < 20; ++i) {
        const int32 before = town.CountCitizens();
        EXPECT_TRUE(game.GetUserInterface()->Click("buttonCitizen"));
        Frame(game);
        EXPECT_EQ(town.CountCitizens(), before + DebugUI::CitizensSpawned) << "four at a time, at the storage buildings";
    }
    game.GetUserInterface()->CloseDialog(debug);
    EXPECT_GE(town.CountCitizens(), 20);
    ComponentEntity* green = FindEntity(game, "Template/Town/Camp.rsc");
    auto* immigration = green->GetComponent<ImmigrationComponent>();
    StateMachine& machine = green->GetComponent<StateMachineComponent>()->GetMachine();
    for (int32 i = 0; i < 8 && machine.GetState() != SiteLimits::StateAwaitingGroup; ++i) RunGameTime(game, Weeks(0.5));
    EXPECT_EQ(machine.GetState(), SiteLimits::StateAwaitingGroup) << "the town is large enough to draw newcomers";
    immigration->arrivalTimer = System::Time();   // the next group is due
    for (int32 week = 0; week < 32 && !immigration->IsAwaitingDecision(); ++week) RunGameTime(game, Weeks(1));
    EXPECT_TRUE(immigration->IsAwaitingDecision()) << "a group arrives in spring and waits at the green";
    EXPECT_GE(game.GetCalendar()->GetMonth(), 2);
    return green;
}

TEST_F(Newcomers, ATownOfTwentyGetsAGroupInSpringAndLetsItInOrSendsItOn) {
    for (const bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allowed" : "denied");
        GameLoop& game = StartSettlers();
        TownRegistry& town = *game.GetTownRegistry();
        ComponentEntity* green = BringAGroup(game);
        auto* immigration = green->GetComponent<ImmigrationComponent>();
        ASSERT_TRUE(immigration->IsAwaitingDecision());
        const int32 waiting = static_cast<int32>(immigration->nomads.size());
        ASSERT_GT(waiting, 0);
        UI::DialogInstance* window = Open(game, *green);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->FindElement("textNomad")->IsHidden());
        const int32 immigrants = town.GetImmigrants();
        const int32 citizens = town.CountCitizens();
        ASSERT_TRUE(game.GetUserInterface()->Click(allow ? "buttonAllow" : "buttonDeny"));
        RunGameTime(game, Weeks(0.25));
        const int32 taken = allow ? waiting : 0;
        EXPECT_EQ(town.GetImmigrants(), immigrants + taken);
        EXPECT_EQ(town.CountCitizens(), citizens + taken) << "every newcomer let in became a citizen";
        EXPECT_FALSE(immigration->IsAwaitingDecision());
        EXPECT_FALSE(window->FindElement("textNone")->IsHidden());
        EndGame(game);
    }
}

TEST_F(Newcomers, TheDeveloperPanelsSlidersAndStatistics) {
    struct Day {
        int32 value, month;
    };
    for (const Day& d : {Day{359, 11}, Day{30, 1}, Day{29, 0}, Day{0, 0}}) EXPECT_EQ(DebugUI::MonthOfDay(d.value), d.month) << d.value;
    DebugUI stats;
    stats.AddSample(0.0f, 0.0f);   // the first frame has no time yet
    EXPECT_TRUE(std::isfinite(stats.fps));
    EXPECT_FLOAT_EQ(stats.fps, 0.0f);
    stats.AddSample(0.01f, 0.02f);
    EXPECT_FLOAT_EQ(stats.fps, 0.05f * 50.0f);
    EXPECT_FLOAT_EQ(stats.totalTime, 0.05f * 0.02f);

    GameLoop& game = StartSettlers();
    UI::DialogInstance* debug = OpenDebug(game);
    ASSERT_NE(debug, nullptr);
    const uint32 flags = game.GetFlags();
    ASSERT_TRUE(game.GetUserInterface()->Click("noFireCheck"));
    Frame(game);
    EXPECT_EQ(game.GetFlags(), flags | 0x40u);
    ASSERT_TRUE(game.GetUserInterface()->Click("noFireCheck"));
    Frame(game);
    EXPECT_EQ(game.GetFlags(), flags);
}
