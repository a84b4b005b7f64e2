// Scenarios, goals and the tutorial in a running game of the real content: the statistics on a
// fresh town, the goal kinds, a save made mid-scenario that carries on as the unbroken game, and
// the first lessons of First Steps played by injected clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "../session/SessionFixture.h"
#include "game/PlayerDriver.h"
#include "game/session/PlayerLimits.h"
#include "game/town/MapComponent.h"
#include "game/ui/frontend/TutorialHighlightDialog.h"
#include "game/data/Calendar.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/tools/RoadTool.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/TradeUI.h"
#include "game/economy/TradeComponent.h"
#include "save/SaveLoad.h"
#include "ui/SaveIndicator.h"
#include "ui/SpinnerElement.h"
#include "ui/NumberEditElement.h"
#include "game/tutorial/UIPath.h"
#include "video/Backend.h"
#include "video/Device.h"
#include "engine/LoaderLoop.h"
#include "achievement/Achievement.h"
#include "achievement/AchievementInstance.h"
#include "achievement/GoalInstance.h"
#include "game/data/Scenario.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/EntityManager.h"
#include "game/town/TownRegistry.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/tutorial/ScenarioStart.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialGoals.h"
#include "game/tutorial/TutorialImages.h"
#include "game/tutorial/TutorialInstance.h"
#include "game/tutorial/TutorialServices.h"
#include "game/tutorial/TutorialSetups.h"
#include "game/world/Map.h"
#include "ui/Dialog.h"
#include "ui/UIConstants.h"
#include "game/ui/game/GameWindows.h"
#include "game/ui/frontend/TutorialUI.h"
#include "input/Configuration.h"
#include "input/Device.h"
#include "input/KeyCodes.h"
#include "io/MemoryStream.h"
#include "object/ExternalList.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/UserInterface.h"
#include "ui/TextElements.h"

namespace {

constexpr int32 Hearth = 0;
constexpr int32 FirstSteps = 4;
constexpr int32 FerrowCommons = 5;

class ScenarioGame : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    void SetUp() override {
        SessionTest::EngineFixture::SetUp();
        // The lists the front end reads, as the first loader loads them.
        m_global->Load(Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Global.rsc")));
    }

    GameLoop& StartScenario(int32 index) {
        GameStart start;
        System::String error;
        EXPECT_TRUE(MakeScenarioStart(index, start, error)) << error.c_str();
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        return game;
    }
    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(path));
    }
    // A press and release at the centre of an element, through the mouse the game reads.
    void Click(GameLoop& game, const UI::Element& element) {
        const UI::Rect r = element.GetScreenRect();
        Input::Device& mouse = Input::Configuration::Get()->GetDevice();
        m_backend.SetMousePosition(float(r.x + r.width / 2), float(r.y + r.height / 2));
        for (bool down : {true, false}) {
            m_backend.SetMouseButton(Input::MouseLeft, down);
            mouse.Update();
            game.Update(Engine::MainLoop::FixedStep);
        }
    }
    static int32 Stat(int32 id, Object::External* resource = nullptr) {
        StatGoal goal;
        return goal.GetStatistic(id, resource);
    }
};

// An achievement made in code from goals made in code.
class GoalsOf : public ::Achievement::Achievement {
public:
    explicit GoalsOf(std::initializer_list<::Achievement::Goal*> goals) {
        for (auto* g : goals) m_goals.push_back(g);
    }
};

}  // namespace

TEST_F(ScenarioGame, StatisticsReadTheFreshTown) {
    GameLoop& game = StartScenario(Hearth);
    const TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GT(town.CountCitizens(), 0);

    EXPECT_EQ(Stat(5), town.CountCitizens());
    // Every citizen is a grown-up at work, a pupil, or neither.
    EXPECT_EQ(Stat(6) + Stat(7) + Stat(8), Stat(5));
    EXPECT_EQ(Stat(26), 1);
    EXPECT_EQ(Stat(27), game.GetMapSizeIndex());
    EXPECT_EQ(Stat(24), town.CountResidences());
    ComponentDescription* cottage = Template("Template/Building/Cottage.rsc");
    EXPECT_EQ(Stat(24, cottage), town.CountZones(cottage));
    EXPECT_EQ(Stat(25, cottage), town.CountZones(cottage));
    EXPECT_EQ(Stat(29, cottage), 3);   // a cottage stands on 3 x 3 cells
    EXPECT_EQ(Stat(25), 0);            // no template: nothing to count
    EXPECT_EQ(Stat(10, Object::ExternalFactory::_singleton->FindOrLoad("Game/Terrain/Meadows.rsc")), 1);
    EXPECT_EQ(Stat(10, Object::ExternalFactory::_singleton->FindOrLoad("Game/Terrain/Highlands.rsc")), 0);
    // Nobody has taken a tool yet: every grown-up counts for any tool.
    EXPECT_EQ(Stat(1, Template("Template/Goods/Tools.rsc")), Stat(6));
    // Not a goods template: nobody.
    EXPECT_EQ(Stat(1, cottage), 0);
    // Food made (mask 0x20: the food category's produced series, 25) over the last year to this
    // quarter-month: in the first year, from the first census on.
    {
        const int32 q = static_cast<int32>(game.GetCalendar()->GetTime().AsSeconds() / 3600.0f * 48.0f);
        int32 made = 0;
        for (int32 j = 0; j <= q && j < town.GetSampleCount(); ++j) made += town.GetSample(25, j);
        EXPECT_EQ(Stat(20), made);
    }
    for (int32 id : {-1, 30, 31}) EXPECT_EQ(Stat(id), 0) << id;
}

TEST_F(ScenarioGame, GoalKindsAnswerFromTheTown) {
    StartScenario(Hearth);
    auto entry = [](const char* path) {
        DescriptionRef ref;
        ref.fileName = path;
        return ref;
    };
    const struct {
        bool all;
        std::vector<const char*> buildings;
        int32 expected;
    } buildingCases[] = {
        {true, {}, Achievement::GoalMet},
        {false, {}, Achievement::GoalMet},
        {true, {"Template/Building/Cottage.rsc", "Template/Building/Stockyard.rsc"}, Achievement::GoalMet},
        {true, {"Template/Building/Cottage.rsc", "Template/Building/Tavern.rsc"}, Achievement::GoalNotMet},
        {false, {"Template/Building/Tavern.rsc"}, Achievement::GoalMet},
        {false, {"Template/Building/Tavern.rsc", "Template/Building/Cottage.rsc"}, Achievement::GoalFailed},
        {true, {"Template/Building/NoSuchBuilding.rsc"}, Achievement::GoalNotMet},
    };
    for (const auto& c : buildingCases) {
        BuildingGoal goal;
        goal.all = c.all;
        for (const char* b : c.buildings) goal.buildings.push_back(entry(b));
        EXPECT_EQ(goal.Evaluate(), c.expected) << c.all << " " << c.buildings.size();
    }

    const int32 people = Stat(5);
    const struct {
        int32 op, constant;
        bool failMode;
        int32 expected;
    } statCases[] = {
        {StatGoal::GreaterEqual, people, false, Achievement::GoalMet},
        {StatGoal::GreaterEqual, people + 1, false, Achievement::GoalNotMet},
        {StatGoal::GreaterEqual, people + 1, true, Achievement::GoalMet},   // met while it does not hold
        {StatGoal::GreaterEqual, people, true, Achievement::GoalFailed},
        {StatGoal::Equal, people, false, Achievement::GoalMet},
        {StatGoal::Less, people, false, Achievement::GoalNotMet},
        {12, 0, false, Achievement::GoalNotMet},   // no such operator: never holds
        {12, 0, true, Achievement::GoalMet},
    };
    for (const auto& c : statCases) {
        StatGoal goal;
        goal.statistic = 5;
        goal.op = c.op;
        goal.constant = c.constant;
        goal.failMode = c.failMode;
        EXPECT_EQ(goal.Evaluate(), c.expected) << c.op << " " << c.constant << " " << c.failMode;
    }
    // Odd operators compare two statistics: a statistic never differs from itself.
    StatGoal same;
    same.op = StatGoal::NotEqualOther;
    EXPECT_EQ(same.Evaluate(), Achievement::GoalNotMet);
    same.op = StatGoal::EqualOther;
    EXPECT_EQ(same.Evaluate(), Achievement::GoalMet);

    PopulationGoal population;
    population.target = people;
    EXPECT_EQ(population.Evaluate(), Achievement::GoalMet);
    population.target = people + 1;
    EXPECT_EQ(population.Evaluate(), Achievement::GoalNotMet);
}

TEST_F(ScenarioGame, ATimeGoalCountsOnlyWhileTheOthersHold) {
    StartScenario(Hearth);
    PopulationGoal population;
    population.target = Stat(5);
    TimeGoal year;
    GoalsOf achievement{&population, &year};
    Achievement::AchievementInstance run;
    run.SetAchievement(&achievement);
    auto* time = static_cast<TimeGoalInstance*>(run.GetGoalList().GetGoal(1));
    ASSERT_TRUE(time->IsDerivedFrom<TimeGoalInstance>());

    const System::Time half = System::Time::FromSeconds(1800.0);
    run.Update(half);
    EXPECT_EQ(time->elapsed, half);
    population.target = Stat(5) + 1;   // one frame without the others starts the count again
    run.Update(half);
    EXPECT_EQ(time->elapsed, System::Time());
    population.target = Stat(5);
    run.Update(half);
    EXPECT_FALSE(run.IsMet());
    run.Update(half);
    EXPECT_TRUE(run.IsMet());
}

// Where the scenario's time goal stands in its list (-1: it has none).
static int32 TimeGoalIndex(const Achievement::GoalList& goals) {
    for (int32 i = 0; i < goals.GetGoalCount(); ++i)
        if (Object::Cast<TimeGoalInstance>(goals.GetGoal(i))) return i;
    return -1;
}

TEST_F(ScenarioGame, ASaveMadeMidScenarioCarriesOnAsTheUnbrokenGame) {
    GameLoop& a = StartScenario(Hearth);
    RunGameTime(a, SessionLimits::MonthLength * 2);
    const Achievement::GoalList& goalsA = a.GetScenarioInstance()->GetGoalList();
    const int32 held = TimeGoalIndex(goalsA);
    ASSERT_GE(held, 0);
    auto* timeA = static_cast<TimeGoalInstance*>(goalsA.GetGoal(held));
    // A town left alone does not hold Hearth's other goals: part of a year held is given to it.
    timeA->elapsed = System::Time::FromSeconds(1234.0);
    const System::Time elapsedAtSave = timeA->elapsed;
    const Save::SavedState saved = Save(a);

    GameLoop& b = Start(Saved(saved));
    ASSERT_TRUE(b.HasLoaded()) << b.GetLoadError().c_str();
    ASSERT_NE(b.GetScenarioInstance(), nullptr);
    EXPECT_EQ(b.GetScenarioIndex(), Hearth);
    const Achievement::GoalList& goalsB = b.GetScenarioInstance()->GetGoalList();
    ASSERT_EQ(goalsB.GetGoalCount(), goalsA.GetGoalCount());
    // The restored instance, not a fresh one: the year already held is still counted.
    EXPECT_EQ(static_cast<TimeGoalInstance*>(goalsB.GetGoal(held))->elapsed, elapsedAtSave);
    for (int32 i = 0; i < goalsA.GetGoalCount(); ++i)
        EXPECT_EQ(goalsB.GetGoal(i)->GetState(), a.GetScenarioInstance()->GetGoalList().GetGoal(i)->GetState()) << i;

    RunGameTime(a, SessionLimits::MonthLength);
    RunGameTime(b, SessionLimits::MonthLength);
    EXPECT_EQ(GameLoop::HashBody(a.WriteBody()), GameLoop::HashBody(b.WriteBody()));
}

// The shipped saves were written by a script at its fastest speed under a made-up name: the
// scenario opens at normal speed, running, under the town's own name.
TEST_F(ScenarioGame, AScenarioFromAShippedSaveStartsWithItsOwnGoalsNameAndSpeed) {
    const struct {
        int32 index;
        const char* path;
        const char* town;
    } cases[] = {{2, "Game/Scenario/Scenarios.rsc:millbrook", "Millbrook"},
                 {FerrowCommons, "Game/Scenario/Scenarios.rsc:ferrow", "Ferrow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        GameLoop& game = StartScenario(c.index);
        ASSERT_NE(game.GetScenarioInstance(), nullptr);
        EXPECT_EQ(game.GetScenarioIndex(), c.index);
        EXPECT_EQ(game.GetScenarioInstance()->GetAchievement(), Object::ExternalFactory::_singleton->FindOrLoad(c.path));
        EXPECT_GT(game.GetTownRegistry()->CountCitizens(), 0);
        EXPECT_STREQ(game.GetTownName().c_str(), c.town);
        EXPECT_EQ(game.GetPlayer()->gameSpeed, PlayerLimits::Speeds[0]);
        EXPECT_FALSE(game.GetPlayer()->paused);
    }
}

namespace {

TutorialInstance* TutorialOf(GameLoop& game) {
    Achievement::AchievementInstance* scenario = game.GetScenarioInstance();
    auto* goal = scenario ? Object::Cast<FinishTutorialInstance>(scenario->GetGoalList().GetGoal(0)) : nullptr;
    return goal ? goal->GetTutorial() : nullptr;
}

void Frames(GameLoop& game, int32 n) {
    for (int32 i = 0; i < n; ++i) game.Update(Engine::MainLoop::FixedStep);
}

// The game at the end of the chain of loops handed to the main loop (a plain first link, the
// loading screen, the game), or null.
GameLoop* HandedOverGame(GameLoop& game) {
    Engine::UpdateLoop* loop = game.GetPendingLoop();
    while (auto* loader = dynamic_cast<Engine::LoaderLoop*>(loop)) loop = loader->GetNextLoop();
    return dynamic_cast<GameLoop*>(loop);
}

}  // namespace

TEST_F(ScenarioGame, FirstStepsIsPlayedByClicksAndResumesAfterALoad) {
    GameLoop& game = StartScenario(FirstSteps);
    EXPECT_EQ(game.GetFlags() & GoalLimits::TutorialFlags, GoalLimits::TutorialFlags);
    TutorialInstance* tutorial = TutorialOf(game);
    ASSERT_NE(tutorial, nullptr);
    game.GetPlayer()->gameSpeed = 1;
    Frames(game, 3);   // the window opens, the first step shows
    TutorialUI* ui = tutorial->GetUI();
    ASSERT_NE(ui, nullptr) << "the tutorial's window did not open";
    EXPECT_EQ(tutorial->GetStepIndex(), 0);
    EXPECT_NE(ui->preText->GetText().str().find("Welcome"), std::string::npos);
    EXPECT_EQ(ui->imageTable->Child(0) != nullptr, true);

    Click(game, *ui->nextButton);
    Frames(game, 1);
    ASSERT_EQ(tutorial->GetStepIndex(), 1) << "the welcome step did not end on Go on";

    // The speed step: the player paused, then chose twice normal.
    game.GetPlayer()->paused = true;
    game.GetPlayer()->gameSpeed = 2;
    Frames(game, 2);
    ASSERT_EQ(tutorial->GetStepIndex(), 2) << "the speed step did not end while paused";

    // Saved during the building step (a resume point), loaded: the same step, shown again.
    const Save::SavedState saved = Save(game);
    GameLoop& loaded = Start(Saved(saved));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    TutorialInstance* resumed = TutorialOf(loaded);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->GetStepIndex(), 2);
    EXPECT_EQ(loaded.GetFlags() & GoalLimits::TutorialFlags, GoalLimits::TutorialFlags);
}

namespace {

// The headless video device at a screen size of the test's choosing.
class SizedScreen : public Video::HeadlessBackend {
public:
    int32 GetWidth() const override { return width; }
    int32 GetHeight() const override { return height; }
    int32 width = 1920, height = 1080;
};

struct Screen {
    int32 width, height, percent;
};

std::string Where(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " at " + std::to_string(s.percent) + "%";
}

class TutorialScreens : public ScenarioGame {
protected:
    void SetUp() override {
        ScenarioGame::SetUp();
        Video::Device::Get().SetBackend(&m_screen);
    }
    void TearDown() override {
        m_games.clear();
        Video::Device::Get().SetBackend(nullptr);
        ScenarioGame::TearDown();
    }
    void Use(const Screen& s) {
        m_screen.width = s.width;
        m_screen.height = s.height;
        m_settings.uiScale = s.percent;
    }
    // The lesson window the Player opened for the tutorial.
    static UI::DialogInstance* LessonWindow(GameLoop& game) {
        return game.GetPlayer()->FindDescriptionDialog(Template("Game/Tutorial/Window.rsc"));
    }
    // The lesson window lies at the right of the screen, its margin from the edge, and whole.
    static void ExpectAtTheRight(GameLoop& game, const Screen& s) {
        UI::DialogInstance* window = LessonWindow(game);
        ASSERT_NE(window, nullptr) << Where(s) << ": the lesson window is not open";
        const int32 units = game.GetUserInterface()->GetScreenUnitsWidth();
        EXPECT_EQ(units, s.width * 100 / s.percent) << Where(s);
        EXPECT_EQ(window->GetUpperLeftX(), units - GoalLimits::TutorialWindowRightOffset) << Where(s);
        const UI::Rect r = window->GetRoot()->GetScreenRect();   // in pixels
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= s.width && r.y + r.height <= s.height)
            << Where(s) << ": the lesson window [" << r.x << " " << r.y << " " << r.width << " " << r.height
            << "] leaves the screen";
    }
    SizedScreen m_screen;
};

constexpr Screen TutorialScreenCases[] = {{1280, 720, 100}, {1280, 720, 150}, {1024, 600, 125}, {2560, 1440, 100}};

}  // namespace

// Where the lesson window sits is worked out on the screen the game is shown on, never kept in
// the game: the same tutorial is the same saved game on every screen and interface scale.
TEST_F(TutorialScreens, TheLessonWindowSitsAtTheRightOfEveryScreenAndTheGameIsTheSame) {
    // Every game is compared, the first of the process too, though it earns the awards that the
    // later ones find earned.
    uint64 first = 0;
    for (const Screen& s : TutorialScreenCases) {
        Use(s);
        GameLoop& game = StartScenario(FirstSteps);
        ASSERT_TRUE(game.HasLoaded());
        RunGameTime(game, System::Time::FromSeconds(30.0));
        ExpectAtTheRight(game, s);
        const uint64 hash = game.HashGame();
        if (&s == &TutorialScreenCases[0]) first = hash;
        else EXPECT_EQ(hash, first) << Where(s) << " gives another game than " << Where(TutorialScreenCases[0]);
        EndGame(game);
    }
}

// A tutorial an earlier build saved holds its lesson window's x on the screen it was played on:
// loaded on a smaller screen at a larger scale, the window comes back at the right edge of this
// one, and the game goes on as the same tutorial saved by this build does.
TEST_F(TutorialScreens, ALessonWindowSavedAtAScreenXComesBackAtTheRightEdge) {
    const Screen wide{2560, 1440, 100}, small{1280, 720, 150};
    Use(wide);
    GameLoop& game = StartScenario(FirstSteps);
    ASSERT_TRUE(game.HasLoaded());
    RunGameTime(game, System::Time::FromSeconds(30.0));
    const Save::SavedState current = Save(game);
    // What an earlier build kept: the left edge on the wide screen.
    game.GetPlayer()->RememberDescriptionDialog(Template("Game/Tutorial/Window.rsc"),
                                                wide.width - GoalLimits::TutorialWindowRightOffset);
    const Save::SavedState earlier = Save(game);
    EndGame(game);

    Use(small);
    GameLoop& fromEarlier = Start(Saved(earlier));
    ASSERT_TRUE(fromEarlier.HasLoaded()) << fromEarlier.GetLoadError().c_str();
    RunGameTime(fromEarlier, System::Time::FromSeconds(30.0));
    ExpectAtTheRight(fromEarlier, small);
    const uint64 earlierHash = fromEarlier.HashGame();
    EndGame(fromEarlier);

    GameLoop& fromCurrent = Start(Saved(current));
    ASSERT_TRUE(fromCurrent.HasLoaded()) << fromCurrent.GetLoadError().c_str();
    RunGameTime(fromCurrent, System::Time::FromSeconds(30.0));
    ExpectAtTheRight(fromCurrent, small);
    EXPECT_EQ(earlierHash, fromCurrent.HashGame());
}

// The tutorial lifts only the flags it set: a game made without disasters keeps them off, also
// when the tutorial ends after a save and a load.
TEST_F(ScenarioGame, AFinishedTutorialLeavesTheGameAsItWasBefore) {
    GameLoop& game = StartScenario(Hearth);
    const uint32 other = game.GetFlags() & ~GoalLimits::TutorialFlags;
    TutorialStep step;   // no goals: it ends as soon as it is shown
    // A resource, so that a saved instance names it.
    auto* made = new Tutorial();
    Object::ExternalFactory::_singleton->Add("Test/OneLesson.rsc", made);
    Tutorial& lesson = *made;
    lesson.steps = {&step};
    lesson.window = Template("Game/Tutorial/Window.rsc");
    const struct {
        const char* name;
        uint32 before;
        bool saved;
    } cases[] = {
        {"an ordinary game", other, false},
        {"a game without disasters", other | SessionLimits::FlagsNoDisasters, false},
        {"a game without disasters, saved mid-lesson", other | SessionLimits::FlagsNoDisasters, true},
        {"every tutorial flag set already", other | GoalLimits::TutorialFlags, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.SetFlags(c.before);
        TutorialInstance begun;
        begun.Begin(&lesson);
        EXPECT_EQ(game.GetFlags(), c.before | GoalLimits::TutorialFlags);
        TutorialInstance restored;
        TutorialInstance* run = &begun;
        if (c.saved) {
            IO::MemoryStream out;
            begun.Persist(out);
            IO::MemoryStream in(out.GetBytes());
            restored.Persist(in);
            ASSERT_FALSE(in.HasFailed()) << in.GetError().c_str();
            ASSERT_EQ(restored.GetTutorial(), &lesson);
            run = &restored;
        }
        for (int32 i = 0; i < 5 && !run->IsFinished(); ++i) {
            run->Update(System::Time());
            Frames(game, 1);
        }
        ASSERT_TRUE(run->IsFinished());
        EXPECT_EQ(game.GetFlags(), c.before);
        Frames(game, 1);
        EXPECT_EQ(game.GetPlayer()->FindDescriptionDialog(lesson.window), nullptr);
    }
}

// At the largest interface scale the tutorial's window opens whole at the top right, clear of the
// status bar, and again there when a save is loaded in the same run.
TEST_F(ScenarioGame, TheTutorialWindowOpensOnTheScreenAtEveryScaleAndAfterALoad) {
    m_settings.uiScale = 150;
    auto window = [](GameLoop& game) -> UI::DialogInstance* {
        Frames(game, 3);
        return game.GetPlayer()->FindDescriptionDialog(Template("Game/Tutorial/Window.rsc"));
    };
    GameLoop& game = StartScenario(FirstSteps);
    UI::DialogInstance* first = window(game);
    ASSERT_NE(first, nullptr);
    const UI::UserInterface& ui = *game.GetUserInterface();
    const UI::Rect r = first->GetRoot()->GetRect();
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, ui.GetScreenUnitsWidth()) << "the window runs off the right edge";
    EXPECT_GT(r.x, ui.GetScreenUnitsWidth() / 2) << "the window is not at the right";
    // At its top, or below the status bar where that reaches lower.
    int32 top = 0, bottom = 0;
    GameWindows::FreeRows(ui, top, bottom);
    EXPECT_EQ(r.y, std::max(GoalLimits::TutorialWindowTop, top));

    GameLoop& loaded = Start(Saved(Save(game)));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    UI::DialogInstance* again = window(loaded);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRoot()->GetRect().x, r.x);
    EXPECT_EQ(again->GetRoot()->GetRect().y, r.y);
}

TEST_F(ScenarioGame, SetupsLockWindowsOpenedLaterAndHandTheRestrictionBack) {
    GameLoop& game = StartScenario(Hearth);
    UI::UserInterface& ui = *game.GetUserInterface();
    auto dialog = [](const char* path) {
        return Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad(path));
    };
    ui.AddDialog(new UI::DialogInstance(&ui, dialog("Dialog/Achievement.rsc")));
    Frames(game, 2);
    TutorialSetupDialog lock;
    lock.allowed = {"DialogInstance:TutorialUI:nextButton"};
    lock.Apply();
    ASSERT_NE(ui.GetFirstDialog(), nullptr);
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
        EXPECT_NE(d->GetRoot()->GetFlags() & UI::FlagTutorialLock, 0u) << d->TypeName();
    // A window opened during the step is locked from the next frame on.
    auto* later = new UI::DialogInstance(&ui, dialog("Dialog/Goal.rsc"));
    ui.AddDialog(later);
    Frames(game, 1);
    lock.Update(System::Time());
    EXPECT_NE(later->GetRoot()->GetFlags() & UI::FlagTutorialLock, 0u);
    lock.Remove();
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
        EXPECT_EQ(d->GetRoot()->GetFlags() & UI::FlagTutorialLock, 0u) << d->TypeName();

    Player& player = *game.GetPlayer();
    const int32 side = game.GetMap()->GetSize();
    TutorialSetupRestrictPlayer unset;   // cells left at -1: nothing forced, the camera stays
    unset.Apply();
    EXPECT_TRUE(player.GetRestriction().active);
    EXPECT_EQ(player.GetRestriction().forcedCellA, -1);
    EXPECT_FALSE(player.IsFlying());
    unset.Remove();
    EXPECT_FALSE(player.GetRestriction().active);

    TutorialSetupRestrictPlayer lodge;
    lodge.columnA = 20, lodge.rowA = 30, lodge.columnB = 22, lodge.rowB = 32;
    lodge.toolTemplate.fileName = "Template/Building/ForestersLodge.rsc";
    lodge.Apply();
    EXPECT_EQ(player.GetRestriction().forcedCellA, 30 * side + 20);
    EXPECT_EQ(player.GetRestriction().forcedCellB, 32 * side + 22);
    EXPECT_EQ(player.GetRestriction().allowedToolDescription, Template("Template/Building/ForestersLodge.rsc"));
    EXPECT_TRUE(player.IsFlying());
    lodge.Remove();
    EXPECT_FALSE(player.GetRestriction().active);
    EXPECT_EQ(player.GetDescription(), nullptr);   // back to the default tool
}

namespace {

// Runs frames until the tutorial reaches a step, failing with the lesson's name past its budget.
bool ReachStep(SessionTest::PlayerDriver& hand, TutorialInstance& tutorial, int32 step, const char* lesson,
               int32 budget) {
    for (int32 i = 0; i < budget && tutorial.GetStepIndex() < step; ++i) hand.Frame();
    EXPECT_GE(tutorial.GetStepIndex(), step) << "the " << lesson << " lesson did not end within " << budget << " frames";
    return tutorial.GetStepIndex() >= step;
}

void ClickElement(SessionTest::PlayerDriver& hand, const UI::Element& element) {
    const UI::Rect r = element.GetScreenRect();
    hand.PointAt(float(r.x + r.width / 2), float(r.y + r.height / 2));
    hand.Frame();
    hand.Click();
}

// The shown element of that name: a window's hidden pages hold elements of the same names.
UI::Element* VisibleElement(UI::Element* element, const char* name) {
    if (!element) return nullptr;
    if (element->GetName() == name && element->IsVisible()) return element;
    for (int32 i = 0; i < element->ChildCount(); ++i)
        if (UI::Element* found = VisibleElement(element->Child(i), name)) return found;
    return nullptr;
}

int32 CountAdults(GameLoop& game, const char* profession) {
    const auto* p = Object::Cast<Profession>(Object::ExternalFactory::_singleton->FindOrLoad(profession));
    const TownRegistry& town = *game.GetTownRegistry();
    int32 n = 0;
    for (int32 i = 0; i < town.CountCitizens(); ++i)
        if (const CitizenComponent* c = town.GetCitizen(i); c && c->IsAdult() && c->profession == p) ++n;
    return n;
}

std::vector<ComponentEntity*> Buildings(GameLoop& game, const char* path) {
    std::vector<ComponentEntity*> out;
    const auto* templ = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(path));
    const TownRegistry& town = *game.GetTownRegistry();
    for (int32 i = 0; templ && i < town.CountZones(templ); ++i) out.push_back(town.GetZone(templ, i));
    return out;
}

// The lesson's pointers: arrows over buildings and frames round elements.
std::vector<TutorialHighlightDialog*> Pointers(GameLoop& game) {
    std::vector<TutorialHighlightDialog*> found;
    UI::UserInterface* ui = game.GetUserInterface();
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d))
        if (auto* h = dynamic_cast<TutorialHighlightDialog*>(d); h && d->IsOpen()) found.push_back(h);
    return found;
}

// A window the lesson asks the player to use stands clear of the lesson's words.
void ExpectClearOfLesson(UI::DialogInstance* window, TutorialUI& lesson, const char* what) {
    ASSERT_NE(window, nullptr);
    const UI::Rect a = window->GetRoot()->GetRect(), b = lesson.GetWindow()->GetRoot()->GetRect();
    const bool overlaps = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    EXPECT_FALSE(overlaps) << what << " [" << a.x << " " << a.y << " " << a.width << " " << a.height
                           << "] covers the lesson [" << b.x << " " << b.y << " " << b.width << " " << b.height << "]";
}

// The cells round a building on which a road may end: its side, where a road meets it.
std::vector<std::array<int32, 2>> RoadRing(const Map& map, ComponentEntity* building) {
    int32 x = 0, y = 0, w = 0, h = 0;
    building->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    std::vector<std::array<int32, 2>> cells;
    for (int32 r = y - 1; r <= y + h; ++r)
        for (int32 c = x - 1; c <= x + w; ++c)
            if ((r == y - 1 || r == y + h || c == x - 1 || c == x + w) &&
                RoadTool::EndsAllowed(map, map.CellIndex(c, r), map.CellIndex(c, r)))
                cells.push_back({c, r});
    return cells;
}

}  // namespace

// Every lesson, played as a player would: the welcome view shows the homes, the lodge goes on
// the marked ground with one click, its site's window hands out two builders, a dragged road, the
// trading post's trade window keeps ten logs, and the farewell's "Go on" hands over Ferrow Commons.
TEST_F(ScenarioGame, FirstStepsLessonsArePlayedByInjectedInput) {
    GameLoop& game = StartScenario(FirstSteps);
    SessionTest::PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    TutorialInstance* tutorial = TutorialOf(game);
    ASSERT_NE(tutorial, nullptr);
    hand.Frames(3, 1);
    TutorialUI* ui = tutorial->GetUI();
    ASSERT_NE(ui, nullptr) << "the tutorial's window did not open";
    // Every lesson shows the way out of the lessons, whatever it locks.
    const auto expectWayOut = [&hand, ui, tutorial] {
        hand.Frames(2);
        EXPECT_TRUE(ui->quitButton && ui->quitButton->IsVisible())
            << "lesson " << tutorial->GetStepIndex() + 1 << " hides Leave lessons";
    };
    expectWayOut();

    // The welcome view flies to the homes: every cottage is on the screen once it lands.
    // The pointer rests mid-screen, where it pans nothing.
    hand.PointAt(float(Video::Device::Get().GetWidth() / 2), float(Video::Device::Get().GetHeight() / 2));
    for (int32 i = 0; i < 600 && player.IsFlying(); ++i) hand.Frame();
    ASSERT_FALSE(player.IsFlying());
    const std::vector<ComponentEntity*> homes = Buildings(game, "Template/Building/Cottage.rsc");
    ASSERT_GE(homes.size(), 3u);
    for (ComponentEntity* home : homes) {
        int32 x = 0, y = 0, w = 0, h = 0;
        home->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        Math::Vector2 p;
        EXPECT_TRUE(hand.CellToScreen(x + w / 2, y + h / 2, p) && p.x >= 0 && p.y >= 0 &&
                    p.x < float(Video::Device::Get().GetWidth()) && p.y < float(Video::Device::Get().GetHeight()))
            << "a cottage at " << x << "," << y << " is off the welcome view";
    }

    ClickElement(hand, *ui->nextButton);
    ASSERT_TRUE(ReachStep(hand, *tutorial, 1, "welcome", 5));
    expectWayOut();

    // Speed: all is locked but the tutorial's window and the toolbar's speed buttons, whose icon
    // the lesson shows (the button has no key of its own); the pause key is off during the tutorial.
    hand.Frames(2);
    UI::UserInterface& face = *game.GetUserInterface();
    UI::Element* faster = face.FindOpenElement("Toolbar_Faster");
    ASSERT_NE(faster, nullptr);
    EXPECT_EQ(faster->GetFlags() & UI::FlagTutorialLock, 0u);
    EXPECT_NE(face.FindOpenElement("Toolbar_Homes")->GetFlags() & UI::FlagTutorialLock, 0u);
    EXPECT_NE(VisibleElement(ui->imageTable, "iconCell"), nullptr);
    EXPECT_EQ(VisibleElement(ui->imageTable, "keyName"), nullptr);
    hand.Press("TogglePause");
    EXPECT_FALSE(player.paused);
    EXPECT_EQ(tutorial->GetStepIndex(), 1);
    ClickElement(hand, *faster);
    EXPECT_EQ(player.gameSpeed, 2);
    ASSERT_TRUE(ReachStep(hand, *tutorial, 2, "speed", 5));
    expectWayOut();

    // Building: the lodge is the only tool, the camera flies to the marked ground, one click there.
    for (int32 i = 0; i < 600 && player.IsFlying(); ++i) hand.Frame();
    EXPECT_EQ(player.GetDescription(), Template("Template/Building/ForestersLodge.rsc"));
    const ForcedPlacement marked = player.GetForcedPlacement();
    ASSERT_GE(marked.columnA, 0) << "the building lesson marks no ground";
    ASSERT_TRUE(hand.ClickCell((marked.columnA + marked.columnB) / 2, (marked.rowA + marked.rowB) / 2))
        << "the marked ground is off the screen after the flight";
    ASSERT_TRUE(ReachStep(hand, *tutorial, 3, "building", 5));
    expectWayOut();
    const std::vector<ComponentEntity*> lodges = Buildings(game, "Template/Building/ForestersLodge.rsc");
    ASSERT_EQ(lodges.size(), 1u);
    int32 x = 0, y = 0, w = 0, h = 0;
    lodges[0]->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    EXPECT_EQ(x, marked.columnA);
    EXPECT_EQ(y, marked.rowA);
    EXPECT_EQ(x + w - 1, marked.columnB);
    EXPECT_EQ(y + h - 1, marked.rowB);
    // The tool went back to the hand with the restriction.
    EXPECT_EQ(player.GetDescription(), nullptr);

    // Staffing: a click on the site opens its window, which the lock leaves usable. The site lies
    // in the square, where someone may stand on the cell clicked: the next cell then.
    hand.Frames(2);
    UI::DialogInstance* window = nullptr;
    UI::Element* root = nullptr;
    for (int32 i = 0; i < w * h && !root; ++i) {
        ASSERT_TRUE(hand.ClickCell(x + (w / 2 + i) % w, y + (h / 2 + i / w) % h));
        hand.Frames(2);
        root = FindElementByUIPath(game.GetUserInterface(), "DialogInstance:EntityUI:root:ForestersLodge", &window);
    }
    ASSERT_NE(root, nullptr) << "the lodge's window did not open";
    EXPECT_EQ(window->GetUserObject(), lodges[0]);
    EXPECT_EQ(root->GetFlags() & UI::FlagTutorialLock, 0u);
    EXPECT_NE(game.GetUserInterface()->FindOpenElement("Toolbar_Homes")->GetFlags() & UI::FlagTutorialLock, 0u);

    // The site's page hands out builders: two clicks on its "More", which the lesson frames,
    // while its arrow stays over the site. The site's window opens clear of the lesson.
    UI::Element* more = VisibleElement(window->GetRoot(), "workerCountUp");
    ASSERT_NE(more, nullptr) << "the site's window offers no builders";
    hand.Frames(2);
    ExpectClearOfLesson(window, *ui, "the site's window");
    {
        bool framed = false, arrow = false;
        for (TutorialHighlightDialog* h : Pointers(game)) {
            framed = framed || (h->GetTargetElement() && h->GetTargetElement()->IsVisible() &&
                                h->GetTargetElement()->FindElement("workerCountUp") == more);
            arrow = arrow || h->GetTargetEntity() == lodges[0];
        }
        EXPECT_TRUE(framed) << "the More button is not marked";
        EXPECT_TRUE(arrow) << "the arrow over the site went";
    }
    EXPECT_EQ(tutorial->GetStepIndex(), 3);
    for (int32 i = 0; i < 2; ++i) ClickElement(hand, *more);
    EXPECT_EQ(CountAdults(game, "Game/Profession/Profession.rsc:builder"), 2);
    ASSERT_TRUE(ReachStep(hand, *tutorial, 4, "staffing", 5));
    expectWayOut();
    hand.Press("MouseRight");   // nothing to cancel: the road lesson's tool stays

    // Roads: the road tool is the only one, and the lesson asks for a road from the cottages to
    // the lodge. The lodge's window goes with the lesson before, so it covers nothing.
    hand.Frames(2);
    EXPECT_EQ(FindElementByUIPath(game.GetUserInterface(), "DialogInstance:EntityUI:root:ForestersLodge"), nullptr)
        << "the lodge's window stays, locked, over the road lesson";
    EXPECT_EQ(player.GetDescription(), Template("Template/Building/DirtRoad.rsc"));
    // The lesson marks both ends of the road with arrows: the lodge and a cottage.
    {
        const std::vector<TutorialHighlightDialog*> marks = Pointers(game);
        ASSERT_EQ(marks.size(), 2u) << "the road lesson does not mark the lodge and a cottage";
        const bool lodgeFirst = marks[0]->GetTargetEntity() == lodges[0];
        EXPECT_EQ(marks[lodgeFirst ? 0 : 1]->GetTargetEntity(), lodges[0]);
        EXPECT_NE(std::find(homes.begin(), homes.end(), marks[lodgeFirst ? 1 : 0]->GetTargetEntity()), homes.end());
    }
    // The view flies to show the marked cottage and the lodge together.
    hand.PointAt(float(Video::Device::Get().GetWidth() / 2), float(Video::Device::Get().GetHeight() / 2));
    for (int32 i = 0; i < 600 && player.IsFlying(); ++i) hand.Frame();
    ASSERT_FALSE(player.IsFlying());
    {
        const std::vector<TutorialHighlightDialog*> marks = Pointers(game);
        ASSERT_EQ(marks.size(), 2u);
        for (TutorialHighlightDialog* mark : marks) {
            int32 cx = 0, cy = 0, cw = 0, ch = 0;
            mark->GetTargetEntity()->GetComponent<MapComponent>()->GetRect(cx, cy, cw, ch);
            Math::Vector2 p;
            EXPECT_TRUE(hand.CellToScreen(cx + cw / 2, cy + ch / 2, p) && p.x >= 0 && p.y >= 0 &&
                        p.x < float(Video::Device::Get().GetWidth()) && p.y < float(Video::Device::Get().GetHeight()))
                << "a marked end of the road at " << cx << "," << cy << " is off the road lesson's view";
        }
    }
    // Nothing laid yet: nothing to explain.
    hand.Frames(2);
    ASSERT_NE(ui->whyText, nullptr);
    EXPECT_FALSE(ui->whyText->IsVisible()) << "the road lesson complains before a road is laid";
    // A road that reaches neither the lodge nor a home does not end the lesson, and the lesson
    // says at once why.
    hand.LookAtCell(132, 122);
    ASSERT_TRUE(hand.Drag(127, 123, 137, 123));
    hand.Frames(3);
    EXPECT_TRUE(game.GetMap()->HasPlannedRoads());
    EXPECT_EQ(tutorial->GetStepIndex(), 4) << "a road beside nothing ended the road lesson";
    EXPECT_TRUE(ui->whyText->IsVisible()) << "a road that does not count is not explained";
    EXPECT_NE(ui->whyText->GetText().str().find("does not reach the lodge's side"), std::string::npos)
        << ui->whyText->GetText().str();
    // From beside the lodge to beside the nearest cottage; held down, it is not laid yet.
    ComponentEntity* nearest = nullptr;
    int32 best = 0;
    for (ComponentEntity* home : homes) {
        int32 cx = 0, cy = 0, cw = 0, ch = 0;
        home->GetComponent<MapComponent>()->GetRect(cx, cy, cw, ch);
        const int32 d = std::abs(cx - x) + std::abs(cy + ch - y);
        if (!nearest || d < best) {
            nearest = home;
            best = d;
        }
    }
    ASSERT_NE(nearest, nullptr);
    // The cells a road may end on around each, the nearest pair.
    const Map& ground = *game.GetMap();
    int32 fromC = -1, fromR = -1, toC = -1, toR = -1, gap = 0;
    for (const auto& a : RoadRing(ground, lodges[0]))
        for (const auto& b : RoadRing(ground, nearest))
            if (const int32 d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]); fromC < 0 || d < gap) {
                fromC = a[0], fromR = a[1], toC = b[0], toR = b[1], gap = d;
            }
    ASSERT_GE(fromC, 0) << "no road can end beside the lodge and a cottage";
    hand.LookAtCell((fromC + toC) / 2, (fromR + toR) / 2);
    ASSERT_TRUE(hand.PointAtCell(fromC, fromR));
    hand.Frame();
    hand.MouseDown();
    hand.Frame();
    ASSERT_TRUE(hand.PointAtCell(toC, toR));
    hand.Frames(4);
    EXPECT_EQ(tutorial->GetStepIndex(), 4) << "the road lesson ended while its road was being dragged";
    EXPECT_FALSE(ui->whyText->IsVisible()) << "a road still being dragged is complained of";
    hand.MouseUp();
    hand.Frame();
    ASSERT_TRUE(ReachStep(hand, *tutorial, 5, "road", 5));
    expectWayOut();
    EXPECT_FALSE(ui->whyText->IsVisible()) << "the road lesson's complaint stays over the next lesson";

    // Trade: only the trading post answers a click, and its window opens.
    const std::vector<ComponentEntity*> posts = Buildings(game, "Template/Building/TradingPost.rsc");
    ASSERT_EQ(posts.size(), 1u);
    posts[0]->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    // The lesson flies the view to the post and points at it.
    hand.PointAt(float(Video::Device::Get().GetWidth() / 2), float(Video::Device::Get().GetHeight() / 2));
    for (int32 i = 0; i < 600 && player.IsFlying(); ++i) hand.Frame();
    ASSERT_FALSE(player.IsFlying());
    {
        const std::vector<TutorialHighlightDialog*> marks = Pointers(game);
        ASSERT_EQ(marks.size(), 1u) << "the trade lesson points at nothing";
        EXPECT_EQ(marks[0]->GetTargetEntity(), posts[0]);
    }
    ASSERT_TRUE(hand.ClickCell(x + w / 2, y + h / 2)) << "the post is off the screen after the flight";
    hand.Frames(2);
    UI::DialogInstance* postWindow = nullptr;
    ASSERT_NE(FindElementByUIPath(game.GetUserInterface(), "DialogInstance:EntityUI:root:TradingPost", &postWindow), nullptr);
    EXPECT_EQ(postWindow->GetUserObject(), posts[0]);
    EXPECT_EQ(tutorial->GetStepIndex(), 5);

    // The post's page opens its trade window, once however often it is pressed.
    auto tradeWindows = [&game] {
        std::vector<UI::DialogInstance*> found;
        UI::UserInterface* ui = game.GetUserInterface();
        for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d))
            if (d->GetController(TradeUI::GetStaticType())) found.push_back(d);
        return found;
    };
    ASSERT_TRUE(tradeWindows().empty());
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(hand.ClickButton("buttonOpenTrade"));
        hand.Frames(2);
    }
    const std::vector<UI::DialogInstance*> trade = tradeWindows();
    ASSERT_EQ(trade.size(), 1u);
    EXPECT_EQ(trade[0]->GetUserObject(), posts[0]);
    ExpectClearOfLesson(trade[0], *ui, "the trade window");

    // The stock page: two presses on the upper arrow of the logs' target keep ten logs at the post.
    UI::Element* stockTab = VisibleElement(trade[0]->GetRoot(), "tabStock");
    ASSERT_NE(stockTab, nullptr);
    ClickElement(hand, *stockTab);
    auto* logs = Object::Cast<UI::SpinnerElement>(VisibleElement(trade[0]->GetRoot(), "Logs"));
    ASSERT_NE(logs, nullptr) << "the stock page shows no target for logs";
    EXPECT_EQ(logs->GetFlags() & UI::FlagTutorialLock, 0u);
    for (int32 i = 0; i < 2; ++i) {
        const UI::Rect r = logs->GetScreenRect();
        hand.PointAt(float(r.x + r.width - 2), float(r.y + 2));
        hand.Frame();
        hand.Click();
    }
    EXPECT_EQ(logs->GetValue(), 10);
    EXPECT_EQ(posts[0]->GetComponent<TradeComponent>()->GetStockTarget(Template("Template/Goods/Logs.rsc")), 10);
    ASSERT_TRUE(ReachStep(hand, *tutorial, 6, "trade", 5));
    expectWayOut();
    hand.Frame();
    EXPECT_NE(ui->preText->GetText().str().find("That is all"), std::string::npos) << "the farewell is not shown";
    // The trade lesson's windows went with it, so none lies over the farewell.
    hand.Frames(2);
    EXPECT_TRUE(tradeWindows().empty()) << "the trade window stays over the farewell";

    // The farewell: "Go on" ends the tutorial, its window closes and Ferrow Commons is handed over.
    ASSERT_FALSE(tutorial->IsFinished());
    ClickElement(hand, *ui->nextButton);
    for (int32 i = 0; i < 5 && !tutorial->IsFinished(); ++i) hand.Frame();
    ASSERT_TRUE(tutorial->IsFinished()) << "the farewell did not end on Go on";
    EXPECT_TRUE(tutorial->GetFollowUpError().IsEmpty()) << tutorial->GetFollowUpError().c_str();
    EXPECT_EQ(player.FindDescriptionDialog(Template("Game/Tutorial/Window.rsc")), nullptr);
    GameLoop* next = HandedOverGame(game);
    ASSERT_NE(next, nullptr) << "the follow-up was not handed over";
    EXPECT_EQ(next->GetScenarioIndex(), FerrowCommons);
}

// The lesson window moved by its title bar comes to the front; the frame round "Go on" and its
// arrow go with the button and stay in front of the window.
TEST_F(ScenarioGame, AMovedLessonWindowKeepsItsPointerOnGoOn) {
    GameLoop& game = StartScenario(FirstSteps);
    SessionTest::PlayerDriver hand(m_backend, game);
    TutorialInstance* tutorial = TutorialOf(game);
    ASSERT_NE(tutorial, nullptr);
    hand.Frames(3, 1);
    TutorialUI* ui = tutorial->GetUI();
    ASSERT_NE(ui, nullptr);
    UI::DialogInstance* lesson = ui->GetWindow();
    UI::Element* title = lesson->FindElement("borderTitle");
    ASSERT_NE(title, nullptr);
    const int32 x0 = lesson->GetUpperLeftX(), y0 = lesson->GetUpperLeftY();
    const UI::Rect t = title->GetScreenRect();
    hand.PointAt(float(t.x + t.width / 2), float(t.y + t.height / 2));
    hand.Frame();
    hand.MouseDown();
    hand.Frame();
    hand.PointAt(float(t.x + t.width / 2 - 300), float(t.y + t.height / 2 + 200));
    hand.Frames(2);
    hand.MouseUp();
    hand.Frames(3);
    ASSERT_NE(lesson->GetUpperLeftX(), x0) << "the title bar did not move the window";
    ASSERT_NE(lesson->GetUpperLeftY(), y0);

    const std::vector<TutorialHighlightDialog*> marks = Pointers(game);
    ASSERT_EQ(marks.size(), 1u);
    TutorialHighlightDialog* mark = marks[0];
    ASSERT_EQ(mark->GetTargetWindow(), lesson);
    UI::UserInterface& face = *game.GetUserInterface();
    for (UI::DialogInstance* d = face.GetFirstDialog(); d; d = face.GetNextDialog(d)) {
        ASSERT_NE(d, lesson) << "the moved lesson window hides the frame round Go on";
        if (d == mark) break;
    }
    const UI::Rect button = ui->nextButton->GetRect(), glow = mark->glow->GetRect(), arrow = mark->arrow->GetRect();
    EXPECT_TRUE(glow.x < button.x && glow.y < button.y && glow.x + glow.width > button.x + button.width &&
                glow.y + glow.height > button.y + button.height)
        << "the frame [" << glow.x << " " << glow.y << " " << glow.width << " " << glow.height
        << "] is not round Go on [" << button.x << " " << button.y << " " << button.width << " " << button.height << "]";
    // The arrow stands off the button's lower-left corner, bobbing.
    EXPECT_LE(std::abs(arrow.x + arrow.width - button.x), int32(HighlightLimits::BobAmplitude) + 1);
    EXPECT_LE(std::abs(arrow.y - (button.y + button.height)), int32(HighlightLimits::BobAmplitude) + 1);
}

namespace {

// The lesson window dragged by the middle of its title bar to (x, y) on the screen, in pixels.
void DragLessonWindow(SessionTest::PlayerDriver& hand, UI::DialogInstance& lesson, float x, float y) {
    UI::Element* title = lesson.FindElement("borderTitle");
    ASSERT_NE(title, nullptr);
    const UI::Rect t = title->GetScreenRect();
    const float fromX = float(t.x + t.width / 2), fromY = float(t.y + t.height / 2);
    hand.PointAt(fromX, fromY);
    hand.Frame();
    hand.MouseDown();
    hand.Frame();
    hand.PointAt((fromX + x) / 2, (fromY + y) / 2);
    hand.Frame();
    hand.PointAt(x, y);
    hand.Frames(2);
    hand.MouseUp();
    hand.Frames(3);
}

// The lesson window lies whole on the screen, its buttons with it, and clear of every building
// and trade window open.
void ExpectWholeAndClear(GameLoop& game, TutorialUI& ui, const std::string& where) {
    UI::UserInterface& face = *game.GetUserInterface();
    const int32 w = face.GetScreenUnitsWidth(), h = face.GetScreenUnitsHeight();
    const auto inside = [w, h](const UI::Rect& r) { return r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h; };
    const UI::Rect r = ui.GetWindow()->GetRoot()->GetRect();
    EXPECT_TRUE(inside(r)) << where << ": the lesson window [" << r.x << " " << r.y << " " << r.width << " " << r.height
                           << "] leaves the screen of " << w << " by " << h;
    for (UI::ButtonElement* button : {ui.nextButton, ui.quitButton})
        if (button && button->IsVisible()) {
            EXPECT_TRUE(inside(button->GetRect())) << where << ": a button of the lesson is off the screen";
        }
    for (UI::DialogInstance* d = face.GetFirstDialog(); d; d = face.GetNextDialog(d))
        if (d->IsOpen() && (d->GetController(EntityUI::GetStaticType()) || d->GetController(TradeUI::GetStaticType())))
            ExpectClearOfLesson(d, ui, where.c_str());
}

// Places a player may drag the lesson window to, as shares of the screen: its corners, its middle
// and between.
constexpr float DragPlaces[][2] = {{0.02f, 0.02f}, {0.98f, 0.02f}, {0.02f, 0.97f}, {0.98f, 0.97f},
                                   {0.5f, 0.5f},   {0.25f, 0.6f},  {0.75f, 0.35f}, {0.6f, 0.9f}};

// The lesson window dragged to each of those places in turn, and 20 pixels down from the last:
// each time whole and clear.
void DragEverywhere(SessionTest::PlayerDriver& hand, GameLoop& game, TutorialUI& ui, const char* lesson) {
    const float w = float(Video::Device::Get().GetWidth()), h = float(Video::Device::Get().GetHeight());
    for (const auto& place : DragPlaces) {
        DragLessonWindow(hand, *ui.GetWindow(), place[0] * w, place[1] * h);
        ExpectWholeAndClear(game, ui, std::string(lesson) + ", dragged to " + std::to_string(int(place[0] * w)) + "," +
                                          std::to_string(int(place[1] * h)));
    }
    const UI::Rect t = ui.GetWindow()->FindElement("borderTitle")->GetScreenRect();
    DragLessonWindow(hand, *ui.GetWindow(), float(t.x + t.width / 2), float(t.y + t.height / 2 + 20));
    ExpectWholeAndClear(game, ui, std::string(lesson) + ", nudged 20 pixels down");
}

// The view turned so that the cells lie on the screen clear of every window, as a player scrolls
// it to reach them; false when no view near them does.
bool ShowCellsClear(SessionTest::PlayerDriver& hand, GameLoop& game, std::initializer_list<std::array<int32, 2>> cells) {
    const std::array<int32, 2> first = *cells.begin();
    const float w = float(Video::Device::Get().GetWidth()), h = float(Video::Device::Get().GetHeight());
    UI::UserInterface& face = *game.GetUserInterface();
    for (int32 ring = 0; ring <= 12; ring += 2)
        for (int32 dy = -ring; dy <= ring; dy += 2)
            for (int32 dx = -ring; dx <= ring; dx += 2) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                hand.LookAtCell(first[0] + dx, first[1] + dy);
                bool clear = true;
                for (const auto& cell : cells) {
                    Math::Vector2 p;
                    clear = clear && hand.CellToScreen(cell[0], cell[1], p) && p.x > 40 && p.y > 40 && p.x < w - 40 && p.y < h - 40;
                    for (UI::DialogInstance* d = face.GetFirstDialog(); clear && d; d = face.GetNextDialog(d)) {
                        if (!d->IsOpen() || d->IgnoresPointer() || !d->GetRoot() || d->GetRoot()->IsHidden()) continue;
                        const UI::Rect r = d->GetRoot()->GetScreenRect();
                        clear = !(p.x > r.x - 30 && p.x < r.x + r.width + 30 && p.y > r.y - 30 && p.y < r.y + r.height + 30);
                    }
                }
                if (clear) return true;
            }
    return false;
}

// The lesson window back at its own place at the right edge, as a new game has it, so that it
// lies off the ground the next clicks reach.
void PutLessonBack(GameLoop& game, SessionTest::PlayerDriver& hand) {
    game.GetPlayer()->RememberDescriptionDialog(
        Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Tutorial/Window.rsc")),
        TutorialWindowX());
    hand.Frames(3);
}

}  // namespace

// At 1280 x 720 with the interface at 150, the lesson window dragged anywhere in every lesson
// stays whole on the screen and clear of the building and trade windows the lessons open; nudged
// down in the trade lesson, the farewell grows back to its width on the screen. On the way the
// road lesson marks the ground a road counts on at both ends, names the end each road misses,
// and a road under way cancels on the right button; and the site opens at the first click.
TEST_F(TutorialScreens, ALessonWindowMovedAnywhereStaysOnTheScreenAndClearOfTheLessonsWindows) {
    Use({1280, 720, 150});
    GameLoop& game = StartScenario(FirstSteps);
    SessionTest::PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    TutorialInstance* tutorial = TutorialOf(game);
    ASSERT_NE(tutorial, nullptr);
    hand.Frames(3, 1);
    TutorialUI* ui = tutorial->GetUI();
    ASSERT_NE(ui, nullptr);
    const auto settle = [&] {
        hand.PointAt(float(Video::Device::Get().GetWidth() / 2), float(Video::Device::Get().GetHeight() / 2));
        for (int32 i = 0; i < 600 && player.IsFlying(); ++i) hand.Frame();
    };
    settle();

    // Welcome and speed: Go on and the faster button are never covered.
    DragEverywhere(hand, game, *ui, "the welcome");
    ClickElement(hand, *ui->nextButton);
    ASSERT_TRUE(ReachStep(hand, *tutorial, 1, "welcome", 5));
    DragEverywhere(hand, game, *ui, "the speed lesson");
    UI::Element* faster = game.GetUserInterface()->FindOpenElement("Toolbar_Faster");
    ASSERT_NE(faster, nullptr);
    ClickElement(hand, *faster);
    ASSERT_TRUE(ReachStep(hand, *tutorial, 2, "speed", 5));

    // Building: the window moved in the lessons before stays where it was put.
    settle();
    DragEverywhere(hand, game, *ui, "the building lesson");
    PutLessonBack(game, hand);
    const ForcedPlacement marked = player.GetForcedPlacement();
    ASSERT_GE(marked.columnA, 0);
    ASSERT_TRUE(hand.ClickCell((marked.columnA + marked.columnB) / 2, (marked.rowA + marked.rowB) / 2));
    ASSERT_TRUE(ReachStep(hand, *tutorial, 3, "building", 5));

    // Staffing, before and after the site's window opens: one click on the site opens it.
    hand.Frames(2);
    DragEverywhere(hand, game, *ui, "the staffing lesson");
    PutLessonBack(game, hand);
    const std::vector<ComponentEntity*> lodges = Buildings(game, "Template/Building/ForestersLodge.rsc");
    ASSERT_EQ(lodges.size(), 1u);
    int32 x = 0, y = 0, w = 0, h = 0;
    lodges[0]->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    ASSERT_TRUE(hand.ClickCell(x + w / 2, y + h / 2));
    hand.Frames(2);
    UI::DialogInstance* site = nullptr;
    ASSERT_NE(FindElementByUIPath(game.GetUserInterface(), "DialogInstance:EntityUI:root:ForestersLodge", &site), nullptr)
        << "the site's window did not open at the first click";
    DragEverywhere(hand, game, *ui, "the staffing lesson with the site's window open");
    UI::Element* more = VisibleElement(site->GetRoot(), "workerCountUp");
    ASSERT_NE(more, nullptr);
    for (int32 i = 0; i < 2; ++i) ClickElement(hand, *more);
    ASSERT_TRUE(ReachStep(hand, *tutorial, 4, "staffing", 5));

    // Roads.
    settle();
    DragEverywhere(hand, game, *ui, "the road lesson");
    PutLessonBack(game, hand);
    const std::vector<ComponentEntity*> homes = Buildings(game, "Template/Building/Cottage.rsc");
    ASSERT_GE(homes.size(), 5u);
    ComponentEntity* cottage = homes[4];   // the one the lesson's arrow marks
    const Map& map = *game.GetMap();
    const std::vector<std::array<int32, 2>> lodgeSide = RoadRing(map, lodges[0]), cottageSide = RoadRing(map, cottage);
    // Both ends' cells that count show on the ground, and nothing else.
    {
        const std::vector<int32> shown = player.GetLessonGround();
        for (const auto& side : {lodgeSide, cottageSide})
            for (const auto& cell : side)
                EXPECT_NE(std::find(shown.begin(), shown.end(), map.CellIndex(cell[0], cell[1])), shown.end())
                    << "the cell " << cell[0] << "," << cell[1] << " beside an end of the road is not marked";
        EXPECT_EQ(shown.size(), lodgeSide.size() + cottageSide.size()) << "cells beside neither end are marked";
    }
    // Two cells of a side, the second two steps along it, both at least four cells from the
    // other end's side: a short road that meets one end only.
    const auto stub = [](const std::vector<std::array<int32, 2>>& side, const std::vector<std::array<int32, 2>>& other) {
        const auto far = [&other](const std::array<int32, 2>& a) {
            return std::all_of(other.begin(), other.end(), [&a](const std::array<int32, 2>& b) {
                return std::max(std::abs(a[0] - b[0]), std::abs(a[1] - b[1])) >= 4;
            });
        };
        for (const auto& a : side)
            for (const auto& b : side)
                if (far(a) && far(b) && ((a[0] == b[0] && b[1] == a[1] + 2) || (a[1] == b[1] && b[0] == a[0] + 2)))
                    return std::array<int32, 4>{a[0], a[1], b[0], b[1]};
        return std::array<int32, 4>{-1, -1, -1, -1};
    };
    const std::array<int32, 4> atLodge = stub(lodgeSide, cottageSide), atCottage = stub(cottageSide, lodgeSide);
    ASSERT_GE(atLodge[0], 0) << "no short road beside the lodge alone";
    ASSERT_GE(atCottage[0], 0) << "no short road beside the cottage alone";
    // A road under way, back at its start and so waiting for a second click, cancels on the right
    // button; the road tool stays in hand.
    ASSERT_TRUE(ShowCellsClear(hand, game, {{atLodge[0], atLodge[1]}, {atLodge[2], atLodge[3]}}));
    ASSERT_TRUE(hand.PointAtCell(atLodge[0], atLodge[1]));
    hand.Frame();
    hand.MouseDown();
    hand.Frame();
    ASSERT_TRUE(hand.PointAtCell(atLodge[2], atLodge[3]));
    hand.Frame();
    ASSERT_TRUE(hand.PointAtCell(atLodge[0], atLodge[1]));
    hand.Frame();
    hand.MouseUp();
    hand.Frame();
    const auto* roads = dynamic_cast<const DragTool*>(player.GetTool());
    ASSERT_NE(roads, nullptr);
    ASSERT_TRUE(roads->IsDragging()) << "a road back at its start does not wait for its second click";
    hand.RightClick();
    roads = dynamic_cast<const DragTool*>(player.GetTool());
    ASSERT_NE(roads, nullptr) << "the right button took the lesson's road tool away";
    EXPECT_FALSE(roads->IsDragging()) << "the right button does not cancel the road under way";
    EXPECT_EQ(player.GetDescription(), Template("Template/Building/DirtRoad.rsc"));
    ASSERT_TRUE(hand.PointAtCell(atLodge[2], atLodge[3]));
    hand.Frames(2);
    hand.Click();
    hand.Frames(2);
    EXPECT_FALSE(game.GetMap()->HasPlannedRoads()) << "a click after the cancel laid the cancelled road";
    // A road beside the lodge alone misses the cottage's side; then one beside the cottage alone,
    // not joined to it, misses the lodge's, whatever the first road reached.
    ASSERT_TRUE(hand.Drag(atLodge[0], atLodge[1], atLodge[2], atLodge[3]));
    hand.Frames(3);
    EXPECT_NE(ui->whyText->GetText().str().find("does not reach the cottage's side"), std::string::npos)
        << ui->whyText->GetText().str();
    ASSERT_TRUE(ShowCellsClear(hand, game, {{atCottage[0], atCottage[1]}, {atCottage[2], atCottage[3]}}));
    ASSERT_TRUE(hand.Drag(atCottage[0], atCottage[1], atCottage[2], atCottage[3]));
    hand.Frames(3);
    EXPECT_TRUE(ui->whyText->IsVisible());
    EXPECT_NE(ui->whyText->GetText().str().find("does not reach the lodge's side"), std::string::npos)
        << ui->whyText->GetText().str();
    EXPECT_EQ(tutorial->GetStepIndex(), 4);
    // The two joined by a road from one side to the other: the lesson ends, the marks go.
    int32 fromC = -1, fromR = -1, toC = -1, toR = -1, gap = 0;
    for (const auto& a : lodgeSide)
        for (const auto& b : cottageSide)
            if (const int32 d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]); fromC < 0 || d < gap)
                fromC = a[0], fromR = a[1], toC = b[0], toR = b[1], gap = d;
    ASSERT_TRUE(ShowCellsClear(hand, game, {{fromC, fromR}, {toC, toR}}));
    ASSERT_TRUE(hand.Drag(fromC, fromR, toC, toR));
    ASSERT_TRUE(ReachStep(hand, *tutorial, 5, "road", 5));
    EXPECT_TRUE(player.GetLessonGround().empty()) << "the road lesson's marks stay after it";

    // Trade: the post's window, then its trade window, with the lesson window anywhere.
    settle();
    DragEverywhere(hand, game, *ui, "the trade lesson");
    PutLessonBack(game, hand);
    const std::vector<ComponentEntity*> posts = Buildings(game, "Template/Building/TradingPost.rsc");
    ASSERT_EQ(posts.size(), 1u);
    posts[0]->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    ASSERT_TRUE(hand.ClickCell(x + w / 2, y + h / 2));
    hand.Frames(2);
    DragEverywhere(hand, game, *ui, "the trade lesson with the post's window open");
    // Moved to the left in this lesson, it narrows for the trade window and keeps clear of it.
    DragLessonWindow(hand, *ui->GetWindow(), 0.1f * float(Video::Device::Get().GetWidth()),
                     0.5f * float(Video::Device::Get().GetHeight()));
    ASSERT_TRUE(hand.ClickButton("buttonOpenTrade"));
    hand.Frames(3);
    UI::DialogInstance* trade = nullptr;
    for (UI::DialogInstance* d = game.GetUserInterface()->GetFirstDialog(); d; d = game.GetUserInterface()->GetNextDialog(d))
        if (d->GetController(TradeUI::GetStaticType())) trade = d;
    ASSERT_NE(trade, nullptr);
    ExpectWholeAndClear(game, *ui, "the trade window opened beside a lesson window moved left");
    DragEverywhere(hand, game, *ui, "the trade lesson with the trade window open");
    UI::Element* stockTab = VisibleElement(trade->GetRoot(), "tabStock");
    ASSERT_NE(stockTab, nullptr);
    ClickElement(hand, *stockTab);
    auto* logs = Object::Cast<UI::SpinnerElement>(VisibleElement(trade->GetRoot(), "Logs"));
    ASSERT_NE(logs, nullptr);
    for (int32 i = 0; i < 2; ++i) {
        const UI::Rect r = logs->GetScreenRect();
        hand.PointAt(float(r.x + r.width - 2), float(r.y + 2));
        hand.Frame();
        hand.Click();
    }
    ASSERT_TRUE(ReachStep(hand, *tutorial, 6, "trade", 5));

    // The farewell, at its full width again where the nudged window stood: whole, Go on with it.
    hand.Frames(3);
    ExpectWholeAndClear(game, *ui, "the farewell after a nudge in the trade lesson");
    DragEverywhere(hand, game, *ui, "the farewell");
    ClickElement(hand, *ui->nextButton);
    for (int32 i = 0; i < 5 && !tutorial->IsFinished(); ++i) hand.Frame();
    EXPECT_TRUE(tutorial->IsFinished()) << "Go on of the farewell was not reached";
}

// "Leave lessons" asks first: No keeps the lessons going, Yes goes back to the main menu.
TEST_F(ScenarioGame, LeaveLessonsAsksBeforeGoingToTheMenu) {
    GameLoop& game = StartScenario(FirstSteps);
    SessionTest::PlayerDriver hand(m_backend, game);
    TutorialInstance* tutorial = TutorialOf(game);
    ASSERT_NE(tutorial, nullptr);
    hand.Frames(3, 1);
    TutorialUI* ui = tutorial->GetUI();
    ASSERT_NE(ui, nullptr);
    UI::UserInterface& face = *game.GetUserInterface();
    struct Case {
        const char* answer;
        bool leaves;
    };
    for (const Case c : {Case{"buttonNo", false}, Case{"buttonYes", true}}) {
        SCOPED_TRACE(c.answer);
        bool asked = false;
        face.SetModalPump([&](UI::UserInterface& modal, int32 frame) {
            if (frame == 0) return true;   // laid out first
            asked = true;
            modal.Click(c.answer);
            return true;
        });
        ClickElement(hand, *ui->quitButton);
        hand.Frame();
        face.SetModalPump(nullptr);
        EXPECT_TRUE(asked) << "Leave lessons did not ask";
        EXPECT_EQ(game.GetPendingLoop() != nullptr, c.leaves);
        EXPECT_EQ(tutorial->GetStepIndex(), 0);
    }
}

// A road laid during a road lesson that does not count is answered with why: first that it does
// not reach the building's side, then, once it does, that it does not reach a home; joined up,
// the goal holds and nothing is said. Roads already there when the step showed are not the
// player's doing. Here the building is the trading post, west of the cottages.
TEST_F(ScenarioGame, ARoadThatDoesNotCountIsExplained) {
    GameLoop& game = StartScenario(FirstSteps);
    Map& map = *game.GetMap();
    TutorialGoalCount goal;
    goal.kind = TutorialGoalCount::RoadToHomes;
    goal.target = 1;
    goal.resource.path = "Template/Building/TradingPost.rsc";
    const std::vector<ComponentEntity*> posts = Buildings(game, "Template/Building/TradingPost.rsc");
    ASSERT_EQ(posts.size(), 1u);
    int32 px = 0, py = 0, pw = 0, ph = 0;
    posts[0]->GetComponent<MapComponent>()->GetRect(px, py, pw, ph);
    const std::vector<ComponentEntity*> homes = Buildings(game, "Template/Building/Cottage.rsc");
    ASSERT_FALSE(homes.empty());
    int32 hx = 0, hy = 0, hw = 0, hh = 0;
    homes[0]->GetComponent<MapComponent>()->GetRect(hx, hy, hw, hh);
    ASSERT_GT(hx, px + pw + 2) << "the fixture wants the first cottage east of the post";
    const int32 baseline = goal.Baseline();
    const int32 row = py + ph / 2;
    struct Case {
        const char* what;
        int32 fromColumn, toColumn, roadRow;   // cells planned, on top of the cases before
        const char* why;
        bool met;
    };
    const Case cases[] = {
        {"nothing laid yet", 0, -1, 0, "", false},
        {"a road far from the post", px - 12, px - 8, py + ph + 6, "RoadNotAtBuilding", false},
        {"a road on the post's side that stops short", px + pw, px + pw + 1, row, "RoadNotAtHome", false},
        {"the road carried on to the cottage's side", px + pw + 2, hx - 1, row, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32 col = c.fromColumn; col <= c.toColumn; ++col) map.PlanRoadCell(map.CellIndex(col, c.roadRow), 1, 0, nullptr);
        if (c.met) {
            // The last leg runs along the post's row to the cottage's column, then up its side.
            for (int32 r = std::min(row, hy - 1); r <= std::max(row, hy - 1); ++r) map.PlanRoadCell(map.CellIndex(hx - 1, r), 1, 0, nullptr);
        }
        EXPECT_EQ(goal.WhyNotMet(baseline), c.why);
        EXPECT_EQ(goal.IsMet(System::Time(), nullptr), c.met);
    }
    // Taken now, the baseline counts these roads as there before: nothing to explain.
    map.PlanRoadCell(map.CellIndex(px - 20, py), 1, 0, nullptr);
    EXPECT_EQ(goal.WhyNotMet(goal.Baseline()), "");
}

// The tutorial's follow-up is its own land a season on: the homes its welcome view shows and the
// trading post stand where they stood, and the ground it marked for the lodge is still free.
TEST_F(ScenarioGame, FerrowCommonsContinuesTheTutorialsLand) {
    auto rects = [](GameLoop& game, const char* path) {
        std::vector<std::array<int32, 4>> out;
        for (ComponentEntity* e : Buildings(game, path)) {
            std::array<int32, 4> r{};
            e->GetComponent<MapComponent>()->GetRect(r[0], r[1], r[2], r[3]);
            out.push_back(r);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    GameLoop& lessons = StartScenario(FirstSteps);
    const auto homes = rects(lessons, "Template/Building/Cottage.rsc");
    const auto posts = rects(lessons, "Template/Building/TradingPost.rsc");
    ASSERT_FALSE(homes.empty());
    ASSERT_EQ(posts.size(), 1u);

    GameLoop& after = StartScenario(FerrowCommons);
    EXPECT_EQ(after.GetScenarioIndex(), FerrowCommons);
    EXPECT_EQ(after.GetFlags() & GoalLimits::TutorialFlags, 0u);
    EXPECT_EQ(rects(after, "Template/Building/Cottage.rsc"), homes);
    EXPECT_EQ(rects(after, "Template/Building/TradingPost.rsc"), posts);
    auto* lodge = Object::Cast<TutorialSetupRestrictPlayer>(
        Object::ExternalFactory::_singleton->FindOrLoad("Game/Tutorial/Setups.rsc:placeLodge"));
    ASSERT_NE(lodge, nullptr);
    const Map& map = *after.GetMap();
    for (int32 r = lodge->rowA; r <= lodge->rowB; ++r)
        for (int32 c = lodge->columnA; c <= lodge->columnB; ++c)
            EXPECT_EQ(map.GetStructure(map.CellIndex(c, r)), nullptr) << c << "," << r;
}

// After the last lesson the window closes and Ferrow Commons is handed to the main loop.
TEST_F(ScenarioGame, TheLastLessonHandsOverTheFollowUp) {
    GameLoop& game = StartScenario(Hearth);
    TutorialStep step;
    Tutorial lesson;
    lesson.steps = {&step};
    lesson.window = Template("Game/Tutorial/Window.rsc");
    lesson.nextScenario = FerrowCommons;
    TutorialInstance run;
    run.Begin(&lesson);
    for (int32 i = 0; i < 5 && !run.IsFinished(); ++i) {
        run.Update(System::Time());
        Frames(game, 1);
    }
    ASSERT_TRUE(run.IsFinished());
    EXPECT_TRUE(run.GetFollowUpError().IsEmpty()) << run.GetFollowUpError().c_str();
    GameLoop* next = HandedOverGame(game);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetScenarioIndex(), FerrowCommons);
    // The follow-up's shipped town was read by this game's store, whose work shows for a frame:
    // with the save picture, not the plain square of a store that was given none.
    const auto* shown = dynamic_cast<const UI::SaveIndicator*>(game.GetSaveLoad()->GetProgressDisplay());
    ASSERT_NE(shown, nullptr) << "the store read the shipped town without the save picture";
    EXPECT_TRUE(shown->GetSprite().IsValid());
}

// The welcome view's flight lands wherever the pointer rests and whatever key is held: panning
// waits while the camera flies. A target past the reach of a far view is flown to as near as the
// view may go.
TEST_F(ScenarioGame, TheTutorialsFlightLandsWhileThePlayerPans) {
    GameLoop& game = StartScenario(FirstSteps);
    SessionTest::PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    GameCamera& camera = *game.GetCamera();
    Map& map = *game.GetMap();
    hand.Frames(3, 1);
    auto* homes = Object::Cast<TutorialSetupCamera>(
        Object::ExternalFactory::_singleton->FindOrLoad("Game/Tutorial/Setups.rsc:lookAtHomes"));
    ASSERT_NE(homes, nullptr);
    Math::Vector3 target = (map.GetCellCentrePoint(map.CellIndex(homes->columnA, homes->rowA), false) +
                            map.GetCellCentrePoint(map.CellIndex(homes->columnB, homes->rowB), false)) * 0.5f;
    target.z = 0.0f;

    const float w = float(Video::Device::Get().GetWidth()), h = float(Video::Device::Get().GetHeight());
    const struct {
        float x, y;
        const char* key;
    } hands[] = {{0, 0, nullptr}, {w - 1, 0, nullptr}, {0, h - 1, nullptr}, {w - 1, h - 1, nullptr},
                 {0, h / 2, nullptr}, {w / 2, h / 2, "Forward"}, {w - 1, h - 1, "Left"}};
    for (const auto& c : hands) {
        camera.SetLookAt(Math::Vector3());
        hand.PointAt(c.x, c.y);
        if (c.key) hand.SetInput(c.key, true);
        homes->Apply();
        ASSERT_TRUE(player.IsFlying());
        for (int32 i = 0; i < 120 && player.IsFlying(); ++i) hand.Frame();
        EXPECT_FALSE(player.IsFlying()) << "the flight did not land with the pointer at " << c.x << "," << c.y
                                        << (c.key ? " and " : "") << (c.key ? c.key : "");
        // Landed beside the homes, so they stand left of the view's middle, clear of the lesson.
        camera.UpdateTransform();
        Math::Vector3 right = camera.GetTransform().Rotate(Math::Vector3(1.0f, 0.0f, 0.0f));
        right.z = 0.0f;
        right.Normalize();
        const Math::Vector3 aside = target + right * (camera.GetDistance() * PlayerLimits::FlyToAside);
        EXPECT_LT(camera.GetLookAt().Distance(aside), 0.2f) << c.x << "," << c.y;
        Math::Vector2 seen;
        ASSERT_TRUE(camera.WorldToScreen(target, seen));
        EXPECT_LT(seen.x, 0.4f * w) << "the homes are not left of the view's middle";
        // Once landed, the pointer and keys pan again.
        hand.Frame();
        EXPECT_GT(camera.GetLookAt().Distance(aside), 0.1f) << c.x << "," << c.y;
        if (c.key) hand.SetInput(c.key, false);
    }

    // The far corner of the map from the farthest view: the look-at point may not go past 0.8 of
    // the half map, so the flight lands there.
    hand.PointAt(w / 2, h / 2);
    for (int32 i = 0; i < 40; ++i) hand.Press("ZoomOut");
    for (int32 i = 0; i < 60; ++i) hand.Frame();
    camera.SetLookAt(Math::Vector3());
    const int32 corner = map.CellIndex(map.GetSize() - 1, map.GetSize() - 1);
    player.FlyTo(corner, corner);
    for (int32 i = 0; i < 120 && player.IsFlying(); ++i) hand.Frame();
    EXPECT_FALSE(player.IsFlying()) << "the flight to the map's corner did not land";
    const float limit = float(game.GetMapSize()) * 0.5f *
                        std::clamp(1.0f - (camera.GetDistance() - 100.0f) / 150.0f, 0.0f, 1.0f);
    EXPECT_NEAR(camera.GetLookAt().x, limit, 0.1f);
    EXPECT_NEAR(camera.GetLookAt().y, limit, 0.1f);
}

// The step goals on the tutorial's land: a speed goal holds while paused, a count of exactly 0,
// counts read from the town, a spinner counted only once the player lets go of its field, and a
// window goal with and without a template.
TEST_F(ScenarioGame, StepGoalsAnswerFromTheInterfaceAndTheTown) {
    GameLoop& game = StartScenario(FirstSteps);
    Player& player = *game.GetPlayer();
    Frames(game, 3);
    const System::Time now;

    TutorialGoalGameSpeed twice;
    twice.speed = 2;
    player.paused = true;
    player.gameSpeed = 2;
    EXPECT_TRUE(twice.IsMet(now, nullptr)) << "the chosen speed counts while paused";
    player.gameSpeed = 1;
    EXPECT_FALSE(twice.IsMet(now, nullptr));

    const TownRegistry& town = *game.GetTownRegistry();
    constexpr const char* Cottage = "Template/Building/Cottage.rsc";
    constexpr const char* Tavern = "Template/Building/Tavern.rsc";
    const int32 homes = town.CountResidences(), cottages = town.CountZones(Template(Cottage));
    ASSERT_GT(cottages, 0);
    const struct {
        int32 kind, target;
        bool atLeast;
        const char* resource;
        bool met;
    } counts[] = {
        {TutorialGoalCount::Buildings, 0, false, Tavern, true},   // exactly none
        {TutorialGoalCount::Buildings, 0, false, Cottage, false},
        {TutorialGoalCount::Buildings, cottages, false, Cottage, true},
        {TutorialGoalCount::Buildings, cottages + 1, true, Cottage, false},
        {TutorialGoalCount::BuildingsStarted, 0, false, Tavern, true},
        {TutorialGoalCount::Residences, homes, false, nullptr, true},
        {TutorialGoalCount::Residences, homes + 1, true, nullptr, false},
        {TutorialGoalCount::PlannedRoads, 0, false, nullptr, true},
        {TutorialGoalCount::StockTarget, 0, false, "Template/Goods/Logs.rsc", true},
        {TutorialGoalCount::StockTarget, 1, true, Cottage, false},   // not goods: none kept
        {TutorialGoalCount::ProfessionAdults, 0, false, "Game/Profession/Profession.rsc:builder", true},
        {11, 0, false, nullptr, true},   // no such kind counts none
        {11, 1, true, nullptr, false},
    };
    for (const auto& c : counts) {
        TutorialGoalCount goal;
        goal.kind = c.kind;
        goal.target = c.target;
        goal.atLeast = c.atLeast;
        if (c.resource) goal.resource.path = c.resource;
        EXPECT_EQ(goal.IsMet(now, nullptr), c.met) << c.kind << " " << c.target << " " << (c.resource ? c.resource : "");
    }

    // The post's trade window (locked by the welcome lesson, which matters not to the goals).
    const std::vector<ComponentEntity*> posts = Buildings(game, "Template/Building/TradingPost.rsc");
    ASSERT_EQ(posts.size(), 1u);
    UI::UserInterface& ui = *game.GetUserInterface();
    auto* window = new UI::DialogInstance(
        &ui, Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad("Dialog/Trade.rsc")), nullptr,
        posts[0]);
    ui.AddDialog(window);
    Frames(game, 2);

    TutorialGoalCount spinner;
    spinner.kind = TutorialGoalCount::Spinner;
    spinner.target = 10;
    spinner.atLeast = true;
    spinner.path = "DialogInstance:TradeUI:Logs";
    auto* logs = Object::Cast<UI::SpinnerElement>(FindElementByUIPath(&ui, spinner.path.str()));
    ASSERT_NE(logs, nullptr);
    logs->SetValue(15);
    ASSERT_EQ(logs->GetValue(), 15);
    ui.SetFocus(logs->GetField());   // the player is still typing
    EXPECT_EQ(spinner.Count(), 0);
    EXPECT_FALSE(spinner.IsMet(now, nullptr));
    ui.SetFocus(nullptr);
    EXPECT_EQ(spinner.Count(), 15);
    EXPECT_TRUE(spinner.IsMet(now, nullptr));
    spinner.path = "DialogInstance:TradeUI:NoSuchGoods";
    EXPECT_EQ(spinner.Count(), 0);

    const struct {
        const char* path;
        const char* templ;
        bool met;
    } windows[] = {
        {"DialogInstance:TradeUI", nullptr, true},   // any window of the path
        {"DialogInstance:TradeUI", "Template/Building/TradingPost.rsc", true},
        {"DialogInstance:TradeUI", Cottage, false},
        {"DialogInstance:EventLogUI", nullptr, false},
    };
    for (const auto& c : windows) {
        TutorialGoalDialog goal;
        goal.path = c.path;
        if (c.templ) goal.templ.fileName = c.templ;
        EXPECT_EQ(goal.IsMet(now, nullptr), c.met) << c.path << " " << (c.templ ? c.templ : "");
    }
}

// A key picture names the key bound when its step shows: an input left without a key shows the
// key table's "Unbound" entry, and a key bound during one step shows from the next. The speed
// lesson shows the faster button alone: the number keys open the toolbar's groups, so the button
// has no key for a picture to name.
TEST_F(ScenarioGame, KeyPicturesNameTheKeysBoundWhenTheirStepShows) {
    Input::KeyMap& keys = Input::Configuration::Get()->GetKeyMap();
    const GlobalData& global = *GlobalData::Get();
    auto keyName = [&global](int32 device, int32 code) { return std::string(global.GetBindingName(device, code).ToString().str()); };
    const std::string unbound = keyName(-1, -1);
    const std::string f9 = keyName(::DeviceKeyboard, Input::KeyF9);
    // The lodge's key taken away during the welcome, or bound to F9 during the speed lesson.
    for (const bool cleared : {true, false}) {
        SCOPED_TRACE(cleared ? "cleared" : "F9");
        GameLoop& game = StartScenario(FirstSteps);
        SessionTest::PlayerDriver hand(m_backend, game);
        TutorialInstance* tutorial = TutorialOf(game);
        ASSERT_NE(tutorial, nullptr);
        hand.Frames(3, 1);
        TutorialUI* ui = tutorial->GetUI();
        ASSERT_NE(ui, nullptr);
        auto shownKey = [&ui] {
            auto* text = Object::Cast<UI::TextElement>(VisibleElement(ui->imageTable, "keyName"));
            return text ? std::string(text->GetText().str()) : std::string("(no key shown)");
        };
        const int32 forward = SessionTest::PlayerDriver::Id("Forward");
        EXPECT_EQ(shownKey(), keyName(keys.GetDeviceForId(forward, 0), keys.GetInputForId(forward, 0)));
        EXPECT_NE(shownKey(), unbound);

        const int32 lodgeKey = TutorialImageHotKey::HotKeyOf(
            Object::ExternalFactory::_singleton->FindOrLoad("Toolbar/BuildForestersLodge.rsc"));
        ASSERT_GE(lodgeKey, 0);
        if (cleared) {
            keys.ClearInput(lodgeKey, 0);
            keys.ClearInput(lodgeKey, 1);
        }
        ClickElement(hand, *ui->nextButton);
        ASSERT_TRUE(ReachStep(hand, *tutorial, 1, "welcome", 5));
        EXPECT_EQ(shownKey(), "(no key shown)");
        if (!cleared) {
            if (const int32 holder = keys.GetIdForDeviceInput(::DeviceKeyboard, Input::KeyF9); holder >= 0)
                keys.ClearInput(holder, ::DeviceKeyboard, Input::KeyF9);
            keys.SetInput(lodgeKey, 0, ::DeviceKeyboard, Input::KeyF9);
        }
        UI::UserInterface& face = *game.GetUserInterface();
        UI::Element* faster = face.FindOpenElement("Toolbar_Faster");
        ASSERT_NE(faster, nullptr);
        ClickElement(hand, *faster);
        ASSERT_TRUE(ReachStep(hand, *tutorial, 2, "speed", 5));
        EXPECT_EQ(shownKey(), cleared ? unbound : f9);
        EndGame(game);
    }
}

// A scenario's time is game time: none passes while the player pauses, ten times as much at
// speed 10 as at speed 1.
TEST_F(ScenarioGame, AScenariosTimeGoalCountsGameTime) {
    GameLoop& game = StartScenario(Hearth);
    Player& player = *game.GetPlayer();
    // The running scenario's instance, held to a year alone: nothing else to wait for.
    TimeGoal year;
    GoalsOf alone{&year};
    game.GetScenarioInstance()->SetAchievement(&alone);
    auto* time = Object::Cast<TimeGoalInstance>(game.GetScenarioInstance()->GetGoalList().GetGoal(0));
    ASSERT_NE(time, nullptr);
    auto counted = [&](bool paused, int32 speed) {
        const System::Time before = time->elapsed;
        for (int32 i = 0; i < 30; ++i) {
            player.paused = paused;
            player.gameSpeed = speed;
            game.Update(Engine::MainLoop::FixedStep);
        }
        return time->elapsed - before;
    };
    counted(false, 1);
    const System::Time normal = counted(false, 1);
    ASSERT_EQ(normal, Engine::MainLoop::FixedStep * int64(30)) << "the other goals do not hold at the start";
    EXPECT_EQ(counted(true, 10), System::Time());
    EXPECT_EQ(counted(false, 10), normal * int64(10));
    EndGame(game);
}

// A town whose people are all gone: the citizen statistics are 0, the averages too (no division
// by zero), and the rest of the town still answers.
TEST_F(ScenarioGame, StatisticsOfATownWithoutPeopleAreZero) {
    GameLoop& game = StartScenario(Hearth);
    TownRegistry& town = *game.GetTownRegistry();
    const int32 homes = Stat(24);
    std::vector<ComponentEntity*> people;
    for (int32 i = 0; i < town.CountCitizens(); ++i) people.push_back(town.GetCitizen(i)->GetOwner());
    ASSERT_FALSE(people.empty());
    for (ComponentEntity* person : people) game.GetEntityManager()->Remove(person);
    Frames(game, 1);
    ASSERT_EQ(town.CountCitizens(), 0);
    for (int32 id = 0; id <= 9; ++id) EXPECT_EQ(Stat(id, Template("Template/Goods/Tools.rsc")), 0) << id;
    EXPECT_EQ(Stat(24), homes);
    EXPECT_EQ(Stat(26), 1);
}

namespace {

int32 StatOf(int32 id, Object::External* resource, uint32 mask, int32 argument = 1) {
    StatGoal goal;
    goal.goodsMask = mask;
    goal.argument = argument;
    return goal.GetStatistic(id, resource);
}

uint32 FlagsOf(const ComponentDescription* item) {
    return item->FindDescription<RawMaterialDescription>()->flags;
}

// A building of the template raised on free ground near (column, row) as the builders would raise
// it: its materials delivered, its work done.
ComponentEntity* Raise(GameLoop& game, ComponentDescription* templ, int32 w, int32 h, int32 column, int32 row) {
    Map& map = *game.GetMap();
    int32 x = -1, y = -1;
    for (int32 d = 0; d < 60 && x < 0; ++d)
        for (int32 r = row - d; r <= row + d && x < 0; ++r)
            for (int32 c = column - d; c <= column + d && x < 0; ++c)
                if (map.IsInsideCell(c, r) && map.IsInsideCell(c + w + 1, r + h + 1) &&
                    map.IsAreaEmpty(c - 1, r - 1, w + 2, h + 2) && map.IsAreaFreeOfRoads(c, r, w, h) &&
                    map.IsAreaFreeOfResources(c, r, w, h, nullptr))
                    x = c, y = r;
    EXPECT_GE(x, 0) << "no room for the building";
    if (x < 0) return nullptr;
    auto* e = new ComponentEntity(templ);
    e->GetComponent<MapComponent>()->SetRect(x, y, w, h, 0);
    game.GetEntityManager()->Add(e, templ->GetUpdateGroup());
    Frames(game, 30);
    auto* build = e->GetComponent<BuildComponent>();
    if (!build) return e;
    if (const BuildDescription* d = build->GetBuildDescription())
        for (const auto& need : d->requirements)
            e->GetComponent<StorageComponent>()->Add(need.item.Get(), need.count);
    Frames(game, 30);
    build->progress = build->GetTotalWork();
    Frames(game, 30);
    const int32 state = e->GetComponent<StateMachineComponent>()->GetMachine().GetState();
    EXPECT_TRUE(build->IsComplete() && state != WorkLimits::StateSite && state != WorkLimits::StateUnderConstruction)
        << "state " << state;
    return e;
}

ComponentEntity* FirstOf(const TownRegistry& town, ComponentDescription* templ) {
    return town.CountZones(templ) > 0 ? town.GetZone(templ, 0) : nullptr;
}

}  // namespace

// Goods held and goods made, counted over a town with two storehouses, a stockyard, a trading post
// and two woodcutters' yards: each statistic sums every building of its kind, and only those.
TEST_F(ScenarioGame, GoodsAndWorkStatisticsCountEveryBuildingOfTheirKind) {
    GameLoop& game = Start(SessionTest::RiverTradeStart(11));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Frames(game, 2);
    const TownRegistry& town = *game.GetTownRegistry();
    ComponentDescription* storehouse = Template("Template/Building/Storehouse.rsc");
    ComponentDescription* stockyard = Template("Template/Building/Stockyard.rsc");
    ComponentDescription* post = Template("Template/Building/TradingPost.rsc");
    ComponentDescription* woodcutter = Template("Template/Building/Woodcutter.rsc");
    ComponentDescription* gatherers = Template("Template/Building/GatherersHut.rsc");
    ComponentDescription* berries = Template("Template/Goods/Berries.rsc");
    ComponentDescription* bread = Template("Template/Goods/Bread.rsc");
    ComponentDescription* firewood = Template("Template/Goods/Firewood.rsc");
    ComponentDescription* logs = Template("Template/Goods/Logs.rsc");
    ComponentEntity* store1 = FirstOf(town, storehouse);
    ComponentEntity* yard = FirstOf(town, stockyard);
    ComponentEntity* trade = FirstOf(town, post);
    ComponentEntity* cutter1 = FirstOf(town, woodcutter);
    ComponentEntity* hut = FirstOf(town, gatherers);
    ASSERT_TRUE(store1 && yard && trade && cutter1 && hut);
    int32 sx = 0, sy = 0, sw = 0, sh = 0, cx = 0, cy = 0, cw = 0, ch = 0;
    store1->GetComponent<MapComponent>()->GetRect(sx, sy, sw, sh);
    cutter1->GetComponent<MapComponent>()->GetRect(cx, cy, cw, ch);
    ComponentEntity* store2 = Raise(game, storehouse, sw, sh, sx, sy);
    ComponentEntity* cutter2 = Raise(game, woodcutter, cw, ch, cx, cy);
    ASSERT_TRUE(store2 && cutter2);
    ASSERT_EQ(town.CountZones(storehouse), 2);
    ASSERT_EQ(town.CountZones(woodcutter), 2);

    const uint32 food = FlagsOf(berries) & FlagsOf(bread);
    const uint32 wood = FlagsOf(logs);
    const uint32 fuel = FlagsOf(firewood);
    ASSERT_NE(food, 0u);
    ASSERT_EQ(food & wood, 0u);
    ASSERT_EQ(food & fuel, 0u);

    // Held: reserved units count too; no frame runs between the adding and the reading. The
    // trading post's stock is the traders', counted only by a goal that names the post.
    struct Held {
        uint32 mask;
        ComponentDescription* only;
        int32 added;
    };
    const Held held[] = {
        {food, nullptr, 10 + 20},       {food, storehouse, 10 + 20}, {food, post, 40},
        {food, stockyard, 0},           {wood, stockyard, 7},        {wood, nullptr, 7},
        {food | wood, nullptr, 37},     {food, woodcutter, 0},       {fuel, nullptr, 0},
    };
    std::vector<int32> before;
    for (const Held& h : held) before.push_back(StatOf(14, h.only, h.mask));
    store1->GetComponent<StorageComponent>()->Add(berries, 10);
    auto* second = store2->GetComponent<StorageComponent>();
    second->Add(bread, 20);
    second->Reserve(bread, 15);
    trade->GetComponent<StorageComponent>()->Add(berries, 40);
    yard->GetComponent<StorageComponent>()->Add(logs, 7);
    for (size_t i = 0; i < std::size(held); ++i)
        EXPECT_EQ(StatOf(14, held[i].only, held[i].mask) - before[i], held[i].added)
            << "mask " << held[i].mask << " case " << i;

    // Made this year: the yards' tallies, a kind counted once however many yards made it; the
    // gatherers keep no tally.
    ASSERT_EQ(hut->GetComponent<TrackerComponent>(), nullptr);
    for (ComponentEntity* e : {cutter1, cutter2}) {
        ASSERT_NE(e->GetComponent<TrackerComponent>(), nullptr);
        ASSERT_EQ(e->GetComponent<TrackerComponent>()->GetCount(TrackerComponent::Current), 0);
    }
    cutter1->GetComponent<TrackerComponent>()->Add(firewood, 5);
    cutter2->GetComponent<TrackerComponent>()->Add(firewood, 7);
    cutter2->GetComponent<TrackerComponent>()->Add(berries, 2);
    cutter2->GetComponent<TrackerComponent>()->Add(bread, 3);
    struct Made {
        int32 id;
        uint32 mask;
        ComponentDescription* only;
        int32 expected;
    } made[] = {
        {19, fuel | food, nullptr, 3},   {19, fuel, nullptr, 1},    {19, fuel | food, woodcutter, 3},
        {19, food, gatherers, 0},        {19, wood, nullptr, 0},    {19, food, nullptr, 2},
        {21, fuel, woodcutter, 12},      {21, food, woodcutter, 5}, {21, fuel | food, woodcutter, 17},
        {21, food, gatherers, 0},        {21, wood, woodcutter, 0}, {21, food, storehouse, 0},
    };
    for (const Made& m : made)
        EXPECT_EQ(StatOf(m.id, m.only, m.mask), m.expected) << "statistic " << m.id << " mask " << m.mask;

    // Workers: every work place of the yard's profession.
    const int32 workers = cutter1->GetComponent<WorkPlaceComponent>()->GetWorkerCount() +
                          cutter2->GetComponent<WorkPlaceComponent>()->GetWorkerCount();
    EXPECT_EQ(StatOf(22, woodcutter, food), workers);
    EXPECT_EQ(StatOf(22, gatherers, food), hut->GetComponent<WorkPlaceComponent>()->GetWorkerCount());
    EXPECT_EQ(StatOf(22, storehouse, food), 0);
}

// The largest side over the standing fields: a field being taken down or still a site is left out.
TEST_F(ScenarioGame, TheLargestFootprintSideIsOverTheStandingBuildingsOfItsKind) {
    GameLoop& game = Start(SessionTest::RiverTradeStart(11));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Frames(game, 2);
    ComponentDescription* field = Template("Template/Building/CropField.rsc");
    ComponentEntity* store = FirstOf(*game.GetTownRegistry(), Template("Template/Building/Storehouse.rsc"));
    ASSERT_NE(store, nullptr);
    int32 x = 0, y = 0, w = 0, h = 0;
    store->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    ASSERT_EQ(StatOf(29, field, 0x20), 0);
    ComponentEntity* a = Raise(game, field, 6, 10, x, y);
    ComponentEntity* b = Raise(game, field, 12, 3, x, y);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(StatOf(29, field, 0x20), 12);
    EXPECT_EQ(StatOf(25, field, 0x20), 2);
    b->GetComponent<DestroyComponent>()->RequestRemoval();
    Frames(game, 2);
    EXPECT_EQ(StatOf(29, field, 0x20), 10) << "a field being taken down";
    EXPECT_EQ(StatOf(25, field, 0x20), 1);
    EXPECT_EQ(StatOf(29, nullptr, 0x20), 0);
}

// Goods made over a span of years: in the third year, a quarter-month in, with argument years
// before it; the census samples run on past the current one, as a later sample must not count.
TEST_F(ScenarioGame, GoodsMadeOverYearsSumTheirCensusWindow) {
    GameLoop& game = StartScenario(Hearth);
    TownRegistry& town = *game.GetTownRegistry();
    ComponentDescription* berries = Template("Template/Goods/Berries.rsc");
    ComponentDescription* firewood = Template("Template/Goods/Firewood.rsc");
    ComponentDescription* logs = Template("Template/Goods/Logs.rsc");
    // Every sample made its own amount: sample j of the food series holds j + 1, of firewood
    // 1000 x (j + 1), of wood 7.
    for (int32 j = town.GetSampleCount(); j < 2 * 48 + 20; ++j) {
        town.CountHarvest(berries, j + 1);
        town.CountHarvest(firewood, 1000 * (j + 1));
        town.CountHarvest(logs, 7);
        town.TakeCensus();
    }
    Calendar& calendar = *game.GetCalendar();
    calendar.SetYear(3);
    calendar.SetTime(System::Time::FromSeconds(1000.0));   // quarter-month 13 of the year
    ASSERT_EQ(calendar.GetQuarterMonth(), 13);
    auto sum = [&](int32 series, int32 first, int32 last) {
        int32 n = 0;
        for (int32 j = first; j <= last; ++j) n += town.GetSample(series, j);
        return n;
    };
    const int32 food = 8 + 3 * 5 + 2, fuel = 8 + 3 * 3 + 2;
    ASSERT_GT(sum(food, 48, 109), 0);
    const struct {
        uint32 mask;
        int32 argument;
        int32 expected;
    } cases[] = {
        {0x20, 1, sum(food, 48, 109)},    // last year and this one so far
        {0x20, 0, sum(food, 96, 109)},    // this year so far
        {0x20, 2, sum(food, 0, 109)},
        {0x20, 5, sum(food, 0, 109)},     // before the first year: from the first sample
        {0x60, 1, sum(fuel, 48, 109)},    // the fuel bit is tested before food's
        {0x420, 0, sum(food, 96, 109)},   // food before wood
        {0x400, 0, 7 * 14},
        {0x10000, 1, 0},                  // no category bit
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatOf(20, nullptr, c.mask, c.argument), c.expected) << "mask " << c.mask << " argument " << c.argument;
}

// The Sower's goal counts the kinds of crops reaped on the town's fields this year (their trackers'
// tallies), not the kinds the town may sow: the river-trade start knows every crop and has reaped
// none, and food made elsewhere is no crop.
TEST_F(ScenarioGame, TheSowerIsNotEarnedByTheCropsATownKnows) {
    GameLoop& game = Start(SessionTest::RiverTradeStart(11));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Frames(game, 2);
    const auto* sower = Object::Cast<StatGoal>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Scenario/Goals.rsc:threeCrops"));
    ASSERT_NE(sower, nullptr);
    EXPECT_GE(Stat(16), 3) << "the river-trade start knows the crops";
    EXPECT_EQ(sower->Evaluate(), Achievement::GoalNotMet) << "nothing is reaped in the first January";
}

TEST_F(ScenarioGame, TheSowersGoalCountsTheKindsOfCropsReapedThisYear) {
    GameStart start = NewGame(7);
    start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad("Game/StartCondition/Settlers.rsc");
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    const TownRegistry& town = *game.GetTownRegistry();
    const auto* sower = Object::Cast<StatGoal>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Scenario/Goals.rsc:threeCrops"));
    ASSERT_NE(sower, nullptr);
    EXPECT_EQ(sower->Evaluate(), Achievement::GoalNotMet) << "nothing is reaped in the first January";

    ComponentEntity* field = FirstOf(town, Template("Template/Building/CropField.rsc"));
    ComponentEntity* hut = FirstOf(town, Template("Template/Building/GatherersHut.rsc"));
    ComponentEntity* yard = FirstOf(town, Template("Template/Building/Woodcutter.rsc"));
    ASSERT_TRUE(field && hut && yard);
    auto* reaped = field->GetComponent<TrackerComponent>();
    ASSERT_NE(reaped, nullptr) << "a crop field keeps the year's tally of its harvest";
    reaped->Add(Template("Template/Goods/Potatoes.rsc"), 40);
    reaped->Add(Template("Template/Goods/Beans.rsc"), 30);
    if (auto* other = yard->GetComponent<TrackerComponent>()) other->Add(Template("Template/Goods/Berries.rsc"), 20);
    if (auto* other = hut->GetComponent<TrackerComponent>()) other->Add(Template("Template/Goods/Berries.rsc"), 20);
    EXPECT_EQ(sower->Evaluate(), Achievement::GoalNotMet) << "two kinds of crops, and berries gathered";
    reaped->Add(Template("Template/Goods/Cabbage.rsc"), 30);
    EXPECT_EQ(sower->Evaluate(), Achievement::GoalMet);
}

// "In one year" is this year only: a field that reaped last year and lies fallow keeps last year's
// tally until it reaps again, and that tally is not this year's harvest.
TEST_F(ScenarioGame, TheSowersGoalForgetsLastYearsHarvestOfAFallowField) {
    GameStart start = NewGame(7);
    start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad("Game/StartCondition/Settlers.rsc");
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    const TownRegistry& town = *game.GetTownRegistry();
    const auto* sower = Object::Cast<StatGoal>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Scenario/Goals.rsc:threeCrops"));
    ASSERT_NE(sower, nullptr);
    ComponentDescription* fieldTemplate = Template("Template/Building/CropField.rsc");
    ASSERT_GE(town.CountZones(fieldTemplate), 2) << "the start lays out fields";
    ComponentEntity* first = town.GetZone(fieldTemplate, 0);
    ComponentEntity* second = town.GetZone(fieldTemplate, 1);
    auto* fallow = first->GetComponent<TrackerComponent>();
    auto* sown = second->GetComponent<TrackerComponent>();
    ASSERT_TRUE(fallow && sown);
    Calendar& calendar = *game.GetCalendar();
    const int32 year = calendar.GetYear();

    fallow->Add(Template("Template/Goods/Potatoes.rsc"), 40);
    calendar.SetYear(year + 1);
    sown->Add(Template("Template/Goods/Beans.rsc"), 30);
    sown->Add(Template("Template/Goods/Cabbage.rsc"), 30);
    EXPECT_EQ(Stat(19, fieldTemplate), 2);
    EXPECT_EQ(sower->Evaluate(), Achievement::GoalNotMet) << "potatoes last year, beans and cabbage this year";
    EXPECT_EQ(fallow->GetYear(), year) << "reading rolls no tally over";

    sown->Add(Template("Template/Goods/Wheat.rsc"), 30);
    EXPECT_EQ(sower->Evaluate(), Achievement::GoalMet) << "three kinds this year";
    calendar.SetYear(year + 2);
    EXPECT_EQ(sower->Evaluate(), Achievement::GoalNotMet) << "a new year, nothing reaped yet";
    calendar.SetYear(year);
}
