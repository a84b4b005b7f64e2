// Newcomers and the developer panel on the real content: a town of twenty gets a group at its
// green in spring, whose window lets them in; the developer panel's buttons and sliders.
#include <cmath>
#include <utility>

#include "EntityWindowFixture.h"
#include "game/citizen/ImmigrationComponent.h"
#include "game/citizen/SiteLimits.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/data/Calendar.h"
#include "game/session/EventLog.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/ui/game/DebugUI.h"
#include "graphics/Renderer.h"
#include "ui/Dialog.h"
#include "ui/NumberElement.h"
#include "ui/SliderElement.h"
#include "ui/TextElements.h"
#include "ui/DrawList.h"
#include "ui/Font.h"
#include "ui/TextLayout.h"
#include "ui/UIConstants.h"
#include "game/ui/frontend/OptionsDialog.h"

using namespace UITest;

namespace {

class Newcomers : public EntityWindowFixture {
protected:
    static constexpr int32 Spring = 2;   // the content's first month of arrivals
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

    // Moves the calendar on to the time of the year when it is earlier: what waits for a season
    // waits weeks of game time rather than months of it.
    static void SkipTo(GameLoop& game, System::Time at) {
        Calendar& calendar = *game.GetCalendar();
        if (calendar.GetTime() < at) calendar.SetTime(at);
    }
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
    // The last month of winter: the due group must still wait for spring.
    SkipTo(game, CalendarTime::MonthLength * (Spring - 1));
    EXPECT_EQ(game.GetCalendar()->GetMonth(), Spring - 1);
    for (int32 week = 0; week < 32 && !immigration->IsAwaitingDecision(); ++week) RunGameTime(game, Weeks(1));
    EXPECT_TRUE(immigration->IsAwaitingDecision()) << "a group arrives in spring and waits at the green";
    EXPECT_GE(game.GetCalendar()->GetMonth(), Spring);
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

// The waiting group's words wrap onto a second line at some scales (the town's name comes last):
// at every interface scale the options offer, every line they wrap into lies within the text's
// own rectangle and clear of the buttons under it.
TEST_F(Newcomers, TheWaitingGroupsWordsShowWholeAtEveryScale) {
    GameLoop& game = StartSettlers();
    ComponentEntity* green = BringAGroup(game);
    ASSERT_TRUE(green->GetComponent<ImmigrationComponent>()->IsAwaitingDecision());
    game.SetTownName("Tenbridge");
    UI::DialogInstance* window = Open(game, *green);
    ASSERT_NE(window, nullptr);
    UI::UserInterface& ui = *game.GetUserInterface();
    UI::Element* words = window->FindElement("textNomad");
    ASSERT_NE(words, nullptr);
    std::vector<UI::TextLine> lines;
    int32 wrapped = 0;
    for (int32 percent = OptionsDialog::MinUIScale; percent <= OptionsDialog::MaxUIScale; ++percent) {
        SCOPED_TRACE("interface at " + std::to_string(percent) + "%");
        ui.SetScale(float(percent) / 100.0f);
        Frame(game, 2);
        ui.Draw(nullptr);
        ASSERT_FALSE(words->IsHidden());
        const UI::Rect own = words->GetScreenRect();
        bool drawn = false;
        const UI::DrawList& list = ui.GetDrawList();
        for (int32 i = 0; i < list.GetCount(); ++i) {
            const UI::DrawItem& item = list[i];
            if (item.kind != UI::DrawItem::Text || item.element != words) continue;
            drawn = true;
            // The lines as the drawing breaks them, with the font the drawing uses.
            const float exact = float(UI::LineHeight) * ui.GetScale() * float(item.fontPercent) / 100.0f;
            const float size = std::max(1.0f, std::round(exact));
            UI::BreakLines(item.text.c_str(), size, float(item.width) * size / exact + 1.0f, lines);
            const int32 tall = int32(std::ceil(float(lines.size()) * UI::Font::Get().GetLineHeight(size)));
            wrapped += lines.size() > 1;
            EXPECT_LE(item.y + tall, own.y + own.height + 1)
                << lines.size() << " lines of \"" << item.text.c_str() << "\" run below their rectangle";
            for (const char* button : {"buttonAllow", "buttonDeny"}) {
                const UI::Rect b = window->FindElement(button)->GetScreenRect();
                EXPECT_LE(item.y + tall, b.y + 1) << "the words run under " << button;
            }
        }
        EXPECT_TRUE(drawn);
    }
    EXPECT_GT(wrapped, 0) << "no scale wrapped the words: the test shows nothing";
    EndGame(game);
}

TEST_F(Newcomers, AGroupLeftWithoutAnAnswerIsSentAwayInJulyAndItsNoticeLeadsToTheGreen) {
    GameLoop& game = StartSettlers();
    TownRegistry& town = *game.GetTownRegistry();
    ComponentEntity* green = BringAGroup(game);
    auto* immigration = green->GetComponent<ImmigrationComponent>();
    ASSERT_TRUE(immigration->IsAwaitingDecision());
    ASSERT_FALSE(immigration->nomads.empty());

    // The arrival notice points at a cell of the green.
    int32 x = 0, y = 0, w = 0, h = 0;
    green->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    const int32 size = game.GetMapSize();
    EventLog& log = *game.GetEventLog();
    int32 notices = 0;
    for (int32 i = 0; i < log.GetCount(); ++i) {
        const EventRecord& record = log.GetRecord(i);
        if (record.type != SiteLimits::ArrivalEventType) continue;
        ++notices;
        ASSERT_GE(record.targetCell, 0);
        const int32 column = record.targetCell % size, row = record.targetCell / size;
        EXPECT_TRUE(column >= x && column < x + w && row >= y && row < y + h) << column << "," << row;
    }
    EXPECT_EQ(notices, 1);

    UI::DialogInstance* window = Open(game, *green);
    ASSERT_NE(window, nullptr);
    const int32 immigrants = town.GetImmigrants();
    // Nobody answers: the group waits into the last week of June...
    RunGameTime(game, Weeks(1));
    ASSERT_TRUE(immigration->IsAwaitingDecision());
    SkipTo(game, CalendarTime::MonthLength * SiteLimits::DecisionDeadlineMonth - CalendarTime::QuarterMonthLength);
    while (game.GetCalendar()->GetMonth() < SiteLimits::DecisionDeadlineMonth) {
        ASSERT_TRUE(immigration->IsAwaitingDecision()) << "month " << game.GetCalendar()->GetMonth();
        RunGameTime(game, Weeks(1));
    }
    // ...and is sent on its way in July.
    RunGameTime(game, Weeks(0.25));
    EXPECT_FALSE(immigration->IsAwaitingDecision());
    EXPECT_TRUE(immigration->nomads.empty());
    EXPECT_EQ(town.GetImmigrants(), immigrants) << "nobody sent away joined the town";
    Frame(game);
    EXPECT_FALSE(window->FindElement("textNone")->IsHidden());
    EXPECT_TRUE(window->FindElement("textNomad")->IsHidden());
    EXPECT_FALSE(window->FindElement("buttonAllow")->IsEnabled());
    EXPECT_FALSE(window->FindElement("buttonDeny")->IsEnabled());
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

    // Each lighting slider's value shows in its label, the only place it shows, and follows it.
    struct Labelled {
        const char* slider;
        const char* label;
    } labelled[] = {{"valueSunR", "textSunR"}, {"valueSunH", "textSunH"}, {"valueFogN", "textFogN"}, {"valueFogM", "textFogM"}};
    for (const Labelled& l : labelled) {
        SCOPED_TRACE(l.slider);
        auto* slider = debug->FindElement<UI::SliderElement>(l.slider);
        auto* label = debug->FindElement<UI::TextElement>(l.label);
        ASSERT_TRUE(slider && label);
        const auto shows = [&] {
            const std::string text = label->GetText().c_str();
            const std::string value = " " + std::to_string(static_cast<int32>(slider->GetValue()));
            return text.size() > value.size() && text.compare(text.size() - value.size(), value.size(), value) == 0;
        };
        EXPECT_TRUE(shows()) << label->GetText().c_str();
        slider->SetValue(slider->GetMinimum() + 0.75f * (slider->GetMaximum() - slider->GetMinimum()));
        Frame(game);
        EXPECT_TRUE(shows()) << label->GetText().c_str();
    }
}

// The panel's draw numbers are the renderer's counts of the frame drawn last, read on the next
// update, and its times stand in the elements content knows them by; the two buttons with no
// action have their ids.
TEST_F(Newcomers, TheDeveloperPanelShowsTheLastFramesDrawCounts) {
    GameLoop& game = StartSettlers();
    UI::DialogInstance* debug = OpenDebug(game);
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->FindElement("buttonSave")->GetElementId(), DebugUI::IdSave);
    EXPECT_EQ(debug->FindElement("buttonMenuScene")->GetElementId(), DebugUI::IdMenuScene);
    const Graphics::Renderer& renderer = *game.GetRenderer();
    struct Shown {
        const char* name;
        int32 Graphics::Renderer::Counters::*count;
    } shown[] = {{"numberDrawCalls", &Graphics::Renderer::Counters::drawCalls},
                 {"numberTriangles", &Graphics::Renderer::Counters::triangles},
                 {"numberVertices", &Graphics::Renderer::Counters::vertices},
                 {"numberBatches", &Graphics::Renderer::Counters::batches}};
    game.Draw(0.0f);
    const Graphics::Renderer::Counters drawn = renderer.GetCounters();
    ASSERT_GT(drawn.drawCalls, 0) << "the town was drawn";
    ASSERT_GT(drawn.batches, 0);
    Frame(game);
    for (const Shown& s : shown) {
        auto* number = debug->FindElement<UI::NumberElement>(s.name);
        ASSERT_NE(number, nullptr) << s.name;
        EXPECT_EQ(number->GetValue(), drawn.*s.count) << s.name;
    }
    auto* panel = static_cast<DebugUI*>(debug->GetController(DebugUI::GetStaticType()));
    ASSERT_NE(panel, nullptr);
    panel->frameTime = 0.005f;
    panel->totalTime = 0.040f;
    Frame(game);   // a headless frame is no sample: the times stay as set
    for (auto [name, ms] : {std::pair{"numberFrameMS", 5}, std::pair{"numberTotalMS", 40}}) {
        auto* number = debug->FindElement<UI::NumberElement>(name);
        ASSERT_NE(number, nullptr) << name;
        EXPECT_EQ(number->GetValue(), ms) << name;
    }
}

TEST_F(Newcomers, TheDeveloperPanelsGoodsButtonsStockTheirKindsOnly) {
    GameLoop& game = StartSettlers();
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* debug = OpenDebug(game);
    ASSERT_NE(debug, nullptr);
    // Every kind of goods known first, so that each button has kinds to stock.
    ASSERT_TRUE(game.GetUserInterface()->Click("buttonVisible"));
    Frame(game);
    ASSERT_GE(town.CountRawMaterials(), 20);
    // Units held in the town's storage buildings of the kinds whose flags meet the mask (or,
    // with inverse set, of the others).
    auto held = [&](uint32 mask, bool inverse) {
        int32 n = 0;
        for (int32 s = 0; s < town.CountStorageLocations(); ++s) {
            auto* storage = town.GetStorageLocation(s)->GetComponent<StorageComponent>();
            for (int32 k = 0; storage && k < town.CountRawMaterials(); ++k)
                if (((GetGoodsFlags(town.GetRawMaterial(k)) & mask) != 0) != inverse) n += storage->GetCount(town.GetRawMaterial(k));
        }
        return n;
    };
    int32 stocked = 0;
    struct Button {
        const char* name;
        uint32 mask;
        int32 amount;
    };
    for (const Button& b : {Button{"buttonWood", 0x400, 50}, Button{"buttonStone", 0x800, 50}, Button{"buttonIron", 0x1000, 50},
                            Button{"buttonFuel", 0x80, 50}, Button{"buttonCoal", 0x100, 50}, Button{"buttonTool", 0x200, 50},
                            Button{"buttonHealth", 0x2000, 25}, Button{"buttonClothes", 0x4000, 25},
                            Button{"buttonTextile", 0x10000, 50}, Button{"buttonAlcohol", 0x20000, 100},
                            Button{"buttonFood", 0x20, 1000}}) {
        SCOPED_TRACE(b.name);
        const int32 before = held(b.mask, false), others = held(b.mask, true);
        bool kinds = false;
        for (int32 k = 0; k < town.CountRawMaterials(); ++k) kinds |= (GetGoodsFlags(town.GetRawMaterial(k)) & b.mask) != 0;
        ASSERT_TRUE(game.GetUserInterface()->Click(b.name));
        Frame(game);
        const int32 added = held(b.mask, false) - before;
        if (!kinds) {
            EXPECT_EQ(added, 0);
        } else if (b.amount <= 100) {
            EXPECT_EQ(added, b.amount);
        } else {
            // A thousand units of food fill what room the storage buildings have.
            EXPECT_GT(added, 0);
            EXPECT_LE(added, b.amount);
        }
        EXPECT_EQ(held(b.mask, true), others) << "kinds sharing no flag with the button's are untouched";
        stocked += added > 0 ? 1 : 0;
    }
    EXPECT_GE(stocked, 8) << "the content has goods for most buttons";
}
