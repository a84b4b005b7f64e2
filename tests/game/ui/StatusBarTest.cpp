// The status bar over its real dialog in a running town: what it shows, its rules, and the
// problem icons pressed through the pointer.
#include "GameUIFixture.h"
#include "game/citizen/CitizenLimits.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/session/GameCamera.h"
#include "game/terrain/Environment.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/StatusBarUI.h"
#include "ui/ControlElements.h"
#include "ui/NumberElement.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"

namespace {

// The bar's population line counted from the town itself: schooled, grown, and the rest.
std::string PopulationLine(TownRegistry& town) {
    int32 adults = 0, students = 0, children = 0;
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        CitizenComponent* c = town.GetCitizen(i);
        // School is tested before age, so a pupil who has reached the adult age still counts as a
        // pupil, and each citizen falls into one group only.
        if (c->GetSchool()) ++students;
        else if (c->age >= c->GetCitizenDescription()->adultAge) ++adults;
        else ++children;
    }
    // Compared with the bar's text character by character, so the wording and punctuation here
    // must follow the bar's own line.
    return std::to_string(adults) + " adults, " + std::to_string(students) + " pupils, " +
           std::to_string(children) + " children";
}

using GameUITest::GameUIFixture;

// Adds helpers for the citizens' status icons to the running-town fixture. The tests set problems
// on chosen citizens, let a frame pass so that the bar takes them up, and then read the bar's
// elements or press them through the interface.
class StatusBarTest : public GameUIFixture {
protected:
    static StatusIconComponent* Icons(CitizenComponent* citizen) {
        return citizen->GetOwner()->GetComponent<StatusIconComponent>();
    }
    // Problems the town has by itself would add to the bar's counts, so tests clear them before
    // setting their own.
    static void ClearProblems(TownRegistry& town) {
        for (int32 i = 0; i < town.CountCitizens(); ++i)
            if (auto* icons = Icons(town.GetCitizen(i))) icons->ClearAllStatus();
    }
};

TEST_F(StatusBarTest, RulesOfMonthTemperatureAndWeather) {
    // A month is 300 units long and the index is cut to a whole number: 3599 / 300 is 11.99, which
    // gives 11.
    EXPECT_EQ(StatusBarUI::MonthIndex(0.0f), 0);
    EXPECT_EQ(StatusBarUI::MonthIndex(299.9f), 0);
    EXPECT_EQ(StatusBarUI::MonthIndex(300.0f), 1);
    EXPECT_EQ(StatusBarUI::MonthIndex(3599.0f), 11);
    EXPECT_EQ(StatusBarUI::MonthIndex(3600.0f), 0);   // the year's end shows January again

    struct Case {
        float fahrenheit;
        bool celsius;
        int32 outcome;
        int32 shown, weather;
    } cases[] = {
        {31.0f, true, 0, 0, 4},     // -0.56 truncates to 0; snow
        {31.0f, false, 0, 31, 4},
        {32.0f, false, 0, 32, 4},
        {33.0f, false, 0, 33, 0},   // rain in either unit
        {33.0f, true, 0, 0, 0},
        {20.0f, true, 2, -6, 2},    // no precipitation: partly sunny stays
        {80.0f, false, 3, 80, 3},
    };
    // Outcome 0 becomes snow at 32 F or below and rain above it, judged by the Fahrenheit value:
    // 31 F and 33 F both show as 0 C yet give 4 and 0. Other outcomes pass through unchanged. 20 F
    // is -6.67 C, which is cut towards zero to -6.
    for (const Case& c : cases) {
        EXPECT_EQ(StatusBarUI::ShownTemperature(c.fahrenheit, c.celsius), c.shown) << c.fahrenheit;
        EXPECT_EQ(StatusBarUI::WeatherIndex(c.outcome, c.fahrenheit), c.weather) << c.fahrenheit;
    }
}

TEST_F(StatusBarTest, ShowsTheTownAndVisitsCitizensWithAProblemInTurn) {
    GameLoop& game = StartTown(5);
    TownRegistry& town = *game.GetTownRegistry();
    // The test marks the citizen at index 1 and the last one; with fewer than three citizens these
    // could not be two different people.
    ASSERT_GE(town.CountCitizens(), 3);
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    ASSERT_NE(bar, nullptr);
    auto* controller = Controller<StatusBarUI>(bar);
    ASSERT_NE(controller, nullptr);

    // Population split and the town's name.
    auto* population = bar->FindElement<UI::TextElement>("textPopulation");
    ASSERT_NE(population, nullptr);
    EXPECT_EQ(std::string(population->GetText().c_str()), PopulationLine(town));
    EXPECT_EQ(std::string(bar->FindElement<UI::TextElement>("labelTitleParam")->GetText().c_str()), "Brackenford");
    EXPECT_EQ(std::string(bar->FindElement<UI::TextElement>("textSeason")->GetText().c_str()), "January");
    // 5 is the food category, the same place food has in the list of goods labels in the last test
    // here.
    EXPECT_EQ(bar->FindElement<UI::NumberElement>("numberFood")->GetValue(), town.GetStock(5));

    // The weather shows exactly one image.
    int32 shownWeather = 0;
    // Adding up the visible images catches a bar that shows none as well as one that shows two.
    for (const char* name : {"imageRain", "imageCloudy", "imagePartlySunny", "imageSunny", "imageSnow"})
        shownWeather += bar->FindElement(name)->IsHidden() ? 0 : 1;
    EXPECT_EQ(shownWeather, 1);

    // Two citizens with no food, in list order: presses alternate between them.
    ClearProblems(town);
    // Not the head of the list, so the first press has to pass over a citizen without the problem.
    CitizenComponent* first = town.GetCitizen(1);
    CitizenComponent* second = town.GetCitizen(town.CountCitizens() - 1);
    Icons(first)->SetStatus(CitizenLimits::IconStarving, true);
    Icons(second)->SetStatus(CitizenLimits::IconStarving, true);
    Frame(game);
    // Nobody was given this problem after the clearing, so its icon must stay hidden while the
    // food icon shows.
    EXPECT_TRUE(bar->FindElement("imageStatusHome")->IsHidden());
    ASSERT_FALSE(bar->FindElement("imageStatusFood")->IsHidden());
    EXPECT_EQ(std::string(bar->FindElement<UI::TextElement>("numberStatusFood")->GetText().c_str()), "Hungry 2");

    // Compares the camera's target with the citizen's model on x and y only, within a thousandth;
    // the height of either plays no part.
    auto lookingAt = [&](CitizenComponent* c) {
        const Math::Vector3 at = c->GetOwner()->GetComponent<ModelComponent>()->transform.GetTranslation();
        const Math::Vector3 look = game.GetCamera()->GetLookAt();
        return std::abs(look.x - at.x) < 1e-3f && std::abs(look.y - at.y) < 1e-3f;
    };
    UI::UserInterface& ui = *game.GetUserInterface();
    ASSERT_TRUE(ui.Click("imageStatusFood"));
    EXPECT_TRUE(lookingAt(first));
    // The citizen just visited stands at index 1 in the list.
    EXPECT_EQ(controller->GetCursor(), 1);
    ASSERT_TRUE(ui.Click("imageStatusFood"));
    EXPECT_TRUE(lookingAt(second));
    // The second citizen is the last in the list, so this press has to wrap round to the start to
    // find the first again.
    ASSERT_TRUE(ui.Click("imageStatusFood"));
    EXPECT_TRUE(lookingAt(first));

    // With one such citizen every press shows that one.
    Icons(second)->SetStatus(CitizenLimits::IconStarving, false);
    Frame(game);
    // The camera is already on this citizen, so each press must search the whole list round and
    // come back to the one it started from.
    for (int32 k = 0; k < 3; ++k) {
        ASSERT_TRUE(ui.Click("imageStatusFood"));
        EXPECT_TRUE(lookingAt(first));
    }

    // Hearts and stars follow the town's averages on the citizens' scale.
    float health = 0.0f;
    for (int32 i = 0; i < town.CountCitizens(); ++i) health += town.GetCitizen(i)->health;
    // Turns the average into a count of half icons out of ten, for five hearts. An average of half
    // the maximum gives 5: two whole hearts and a half one.
    const int32 c = RatingMeter::HalfIcons(health / float(town.CountCitizens()),
                                           town.GetCitizen(0)->GetCitizenDescription()->maxHealth, 5);
    const RatingMeter& hearts = controller->GetHearts();
    int32 shownHalves = 0;
    // A whole heart counts two and a half heart one, which puts the visible icons on the same
    // scale as the count above.
    for (int32 i = 0; i < 5; ++i) shownHalves += (hearts.GetWhole(i)->IsHidden() ? 0 : 2) + (hearts.GetHalf(i)->IsHidden() ? 0 : 1);
    EXPECT_EQ(shownHalves, c);
}

TEST_F(StatusBarTest, AnEmptyTownShowsNothingAndIgnoresPresses) {
    GameLoop& game = StartTown(5);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    auto* controller = Controller<StatusBarUI>(bar);
    ASSERT_NE(controller, nullptr);
    std::vector<CitizenComponent*> citizens;
    // The pointers are copied before anyone is removed, because removal changes the list that the
    // index walks over. The copy also serves to put the citizens back at the end.
    for (int32 i = 0; i < town.CountCitizens(); ++i) citizens.push_back(town.GetCitizen(i));
    for (CitizenComponent* c : citizens) town.RemoveCitizen(c);
    // The bar needs a frame to notice that the town is empty before its elements are read.
    Frame(game);
    for (int32 i = 0; i < 5; ++i) {
        EXPECT_TRUE(controller->GetHearts().GetWhole(i)->IsHidden());
        EXPECT_TRUE(controller->GetStars().GetHalf(i)->IsHidden());
    }
    for (const char* name : {"imageStatusHome", "imageStatusFood", "imageStatusDisease", "numberStatusJob"})
        EXPECT_TRUE(bar->FindElement(name)->IsHidden()) << name;
    auto* population = bar->FindElement<UI::TextElement>("textPopulation");
    EXPECT_EQ(std::string(population->GetText().c_str()), "0 adults, 0 pupils, 0 children");
    // Called directly because the icons are hidden and give the pointer nothing to press. With
    // nobody to visit, the search must end and leave the cursor at 0.
    controller->CycleToStatus(1);
    EXPECT_EQ(controller->GetCursor(), 0);
    for (CitizenComponent* c : citizens) town.AddCitizen(c);   // the game owns them; give them back
}

TEST_F(StatusBarTest, WhileTheGameRunsACitizenLeavingShowsInTheNextFrame) {
    // The bar recounts the town every few steps while the game runs: a change in the number of
    // citizens is not left waiting for that.
    GameLoop& game = StartTown(5);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    ASSERT_NE(bar, nullptr);
    auto* population = bar->FindElement<UI::TextElement>("textPopulation");
    ASSERT_NE(population, nullptr);
    // The bar spaces out its recounts only while the game runs, so a paused game would not put
    // this case to the test.
    game.GetPlayer()->paused = false;
    // One step with the town unchanged lets the bar make its count, so that the removals below
    // fall between two regular recounts.
    game.Update(Engine::MainLoop::FixedStep);
    ASSERT_GE(town.CountCitizens(), 2);
    // The second removal follows one step after the first. A bar that only kept to its regular
    // interval would still show the old number in at least one of the two passes.
    for (int32 k = 0; k < 2; ++k) {
        town.RemoveCitizen(town.GetCitizen(0));
        game.Update(Engine::MainLoop::FixedStep);
        EXPECT_EQ(std::string(population->GetText().c_str()), PopulationLine(town)) << "after removal " << k;
    }
}

}  // namespace

// Resting the pointer on any figure of the bar, by where it is drawn, says what the figure is.
TEST_F(StatusBarTest, RestingOnEachFigureShowsWhatItIs) {
    GameLoop& game = StartTown(5);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    ASSERT_NE(bar, nullptr);
    // A problem shows only while someone has it.
    ClearProblems(town);
    // The food icon and its number are in the table below, and every element listed there has to
    // be visible.
    Icons(town.GetCitizen(0))->SetStatus(CitizenLimits::IconStarving, true);
    Frame(game);
    std::string weather;
    // Which image shows depends on the day's weather, so the visible one is looked up and its name
    // goes into the table; the same tip is expected for any of the five.
    for (const char* name : {"imageRain", "imageCloudy", "imagePartlySunny", "imageSunny", "imageSnow"})
        if (!bar->FindElement(name)->IsHidden()) weather = name;
    ASSERT_FALSE(weather.empty());

    const struct {
        std::string element;
        const char* tip;
    } cases[] = {
        {"labelTitleParam", "Your town's name"},
        {"textSeason", "The month: the seasons turn with it"},
        {"numberYear", "The year: the town was founded in year 1"},
        {"numberTemperature", "The temperature outside: below 60 F (16 C), homes burn firewood or coal"},
        {"textDegrees", "The temperature outside: below 60 F (16 C), homes burn firewood or coal"},
        {weather, "Today's weather"},
        {"textPopulation", "The townsfolk: adults, pupils, and young children"},
        {"numberWood", "Logs in store, for building"},
        {"labelStone", "Stone in store, for building"},
        {"numberIron", "Iron in store, for building and for tools"},
        {"numberFireWood", "Firewood in store, to heat the homes"},
        {"numberTools", "Tools in store: workers wear theirs out and fetch new ones"},
        {"numberFood", "Food in store, all kinds together"},
        {"numberHerbs", "Herbs in store: citizens in poor health fetch them and take them at a healer's house"},
        {"numberClothes", "Clothes in store, leather and wool coats, to keep the townsfolk warm"},
        {"numberAlcohol", "Ale and cider in store, to lift the town's mood"},
        {"numberCoal", "Coal in store: heats a home as long as firewood does"},
        {"imageStatusFood", "People going hungry: press to visit the next one"},
        {"numberStatusFood", "People going hungry: press to visit the next one"},
        {"labelHealth", "The town's health, out of five hearts"},
        {"groupHearts", "The town's health, out of five hearts"},
        {"labelHappiness", "The town's mood, out of five stars"},
        {"groupStars", "The town's mood, out of five stars"},
    };
    UI::UserInterface& ui = *game.GetUserInterface();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        UI::Element* e = bar->FindElement(c.element.c_str());
        ASSERT_NE(e, nullptr);
        ASSERT_FALSE(e->IsHidden());
        // The pointer is aimed at the middle of the drawn rectangle, so an element without width
        // could not be pointed at.
        const UI::Rect r = e->GetScreenRect();
        ASSERT_GT(r.width, 0);
        ui.SetPointer(r.x + r.width / 2, r.y + r.height / 2, false);
        // The first update, with no time passing, lets the interface find the element under the
        // pointer. The second lets more than the tooltip delay go by, with a tenth of a second to
        // spare.
        ui.Update(0.0f);
        ui.Update(UI::TooltipDelaySeconds + 0.1f);
        EXPECT_TRUE(ui.IsTextTooltipShown());
        EXPECT_EQ(std::string(ui.GetTooltipText().c_str()), c.tip);
        ui.SetPointer(0, ui.GetScreenHeight() - 1, false);   // away, so the next rest starts afresh
        // Makes the interface see that the pointer has left. Neighbouring rows such as
        // numberTemperature and textDegrees share one tip, so a tooltip left over from the row
        // before could pass for the new one.
        ui.Update(0.0f);
    }
}

// One thing has one name on every screen: the bar's goods are the town window's categories and
// the graphs' stocks, and health and happiness read the same on the bar, in the town window and
// in a citizen's window.
TEST_F(StatusBarTest, EachFigureHasTheNameTheOtherWindowsGiveIt) {
    GameLoop& game = StartTown(5);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    UI::DialogInstance* hall = OpenWindow(game, "Dialog/TownHall.rsc");
    // The citizen's window is opened for the citizen at index 0, so there must be one.
    ASSERT_GT(town.CountCitizens(), 0);
    UI::DialogInstance* citizen = EntityUI::OpenWindow(*game.GetUserInterface(), *town.GetCitizen(0)->GetOwner());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(citizen, nullptr);
    // Gives all three windows a frame to fill in their texts before they are compared.
    Frame(game);
    // A missing element is reported here and reads as empty text. ASSERT_NE cannot be used because
    // it returns without a value, and this lambda has to return a string.
    auto text = [](UI::DialogInstance* window, const std::string& name) {
        auto* e = window->FindElement<UI::TextElement>(name.c_str());
        EXPECT_NE(e, nullptr) << name;
        return e ? std::string(e->GetText().c_str()) : std::string();
    };
    auto* series = Object::Cast<UI::StringTable>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Dialog/StringTable.rsc:graphSeries")));
    ASSERT_NE(series, nullptr);
    // The order carries meaning: position k has to be the town window's textCategory k and the
    // k-th stock in the graphs' table. A label moved here would be compared with another good's
    // name.
    const char* labels[] = {"labelWood", "labelStone", "labelIron",    "labelFireWood", "labelTools",
                            "labelFood", "labelHerbs", "labelClothes", "labelAlcohol",  "labelCoal"};
    for (int32 k = 0; k < 10; ++k) {
        SCOPED_TRACE(labels[k]);
        const std::string name = text(bar, labels[k]);
        // Without this, names left blank in all the windows would count as equal.
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name, text(hall, "textCategory" + std::to_string(k)));
        // The stocks' names start at entry 8 of the table and stand three apart: wood is 8, stone
        // 11, and coal, at k = 9, is 35.
        EXPECT_EQ(name, std::string(UI::String(series, 8 + 3 * k).ToString().c_str()));
    }
    EXPECT_EQ(text(bar, "labelHealth"), text(hall, "labelHealth"));
    EXPECT_EQ(text(bar, "labelHealth"), text(citizen, "labelHealth"));
    EXPECT_EQ(text(bar, "labelHappiness"), text(hall, "labelHappiness"));
    // The citizen's window calls this element labelMood, but the text the player reads must still
    // be the bar's word for happiness.
    EXPECT_EQ(text(bar, "labelHappiness"), text(citizen, "labelMood"));
}
