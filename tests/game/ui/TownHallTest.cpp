// The town hall window over "Dialog/TownHall.rsc" in a running town: the overview's counts, the
// trades' counts changed by typed numbers, the visit of work places in turn, the stock of each
// category, the goods by place and order, the farming page, the census graphs and the window's
// saved choices.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameUIFixture.h"
#include "game/data/ProfessionList.h"
#include "game/data/SelectDescription.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/entity/EntityManager.h"
#include "game/tools/EditTool.h"
#include "game/ui/game/GoodsPanels.h"
#include "game/town/TownLimits.h"
#include "game/ui/game/TownHallUI.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/GraphElement.h"
#include "ui/NumberElement.h"
#include "ui/SpinnerElement.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

namespace {

using GameUITest::GameUIFixture;

class TownHallTest : public GameUIFixture {
protected:
    static const ComponentDescription* Goods(const char* name) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(
            System::String(("Template/Goods/" + std::string(name) + ".rsc").c_str())));
    }
    static UI::ComboElement* Combo(UI::DialogInstance* window, const char* name) {
        return window->FindElement<UI::ComboElement>(name);
    }
    // The goods page as shown: name and number of every cell that shows goods, in cell order.
    static std::vector<std::pair<std::string, int32>> Inventory(UI::DialogInstance* window) {
        std::vector<std::pair<std::string, int32>> shown;
        UI::Element* table = window->FindElement("inventoryTable");
        for (int32 i = 0; table && i < table->ChildCount(); ++i) {
            UI::Element* cell = table->Child(i);
            auto* label = Object::Cast<UI::LabelElement>(cell->Child(0));
            auto* number = Object::Cast<UI::NumberElement>(cell->Child(1));
            if (!label || !number || label->GetText().IsEmpty()) continue;
            shown.emplace_back(label->GetText().c_str(), number->GetValue());
        }
        return shown;
    }
    static int32 AmountOf(UI::DialogInstance* window, const std::string& name) {
        for (const auto& [n, v] : Inventory(window))
            if (n == name) return v;
        return -1;
    }
};

TEST(TownHallRules, GraphScaleAndRanges) {
    struct { int32 largest, top; } scale[] = {{0, 5}, {-3, 5}, {5, 5}, {9, 9}, {10, 10}, {11, 20}, {47, 50},
                                              {100, 100}, {101, 200}, {999, 1000}, {1001, 2000}, {INT32_MAX, INT32_MAX}};
    for (const auto& c : scale) EXPECT_EQ(TownHallUI::GraphTop(c.largest), c.top) << c.largest;
    EXPECT_EQ(TownHallUI::PastYears(0), 1);
    EXPECT_EQ(TownHallUI::PastYears(6), 100);
    EXPECT_EQ(TownHallUI::PastYears(7), 1);
    EXPECT_EQ(TownHallUI::GraphRange(4).points, 150);
    EXPECT_EQ(TownHallUI::GraphRange(4).step, 8);
    EXPECT_EQ(TownHallUI::GraphRange(-1).points, 48);
    int32 series[4];
    TownHallUI::GraphSeries(1, series);
    EXPECT_EQ(std::vector<int32>(series, series + 4), (std::vector<int32>{4, 6, 5, 7}));
    // Each goods graph draws the stock series of its category.
    const std::pair<int32, int32> goods[] = {{2, 5}, {3, 0}, {4, 1}, {5, 2}, {6, 3}, {7, 9}, {8, 4}, {9, 6}, {10, 7}, {11, 8}};
    for (const auto& [item, category] : goods) {
        TownHallUI::GraphSeries(item, series);
        EXPECT_EQ(series[0], 8 + 3 * category) << item;
        EXPECT_EQ(series[1], -1);
    }
}

TEST_F(TownHallTest, TheOverviewCountsFamiliesAndShares) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    auto* hall = Controller<TownHallUI>(window);
    ASSERT_NE(hall, nullptr);

    // Seven citizens, three clothed: 43 percent.
    std::vector<CitizenComponent*> all, kept;
    for (int32 i = 0; i < town.CountCitizens(); ++i) all.push_back(town.GetCitizen(i));
    ASSERT_GE(all.size(), 7u);
    std::vector<int32> clothing;
    for (CitizenComponent* c : all) clothing.push_back(c->clothingKind);
    for (size_t i = 7; i < all.size(); ++i) town.RemoveCitizen(all[i]);
    for (size_t i = 0; i < 7; ++i) all[i]->clothingKind = i < 3 ? 1 : 0;
    Frame(game);
    EXPECT_EQ(std::string(window->FindElement<UI::TextElement>("percentClothed")->GetText().c_str()), "43%");
    EXPECT_EQ(window->FindElement<UI::NumberElement>("numberCitizens")->GetValue(), 7);

    // Families: a couple counts once, a single adult once, a student not at all.
    int32 families = 0;
    for (size_t i = 0; i < 7; ++i) {
        const CitizenComponent& c = *all[i];
        if (c.GetSchool() || c.age < c.GetCitizenDescription()->adultAge) continue;
        if (!c.partner || c.sex == 0) ++families;
    }
    EXPECT_EQ(window->FindElement<UI::NumberElement>("numberFamily")->GetValue(), families);
    EXPECT_EQ(hall->Count().families, families);

    for (size_t i = 0; i < all.size(); ++i) all[i]->clothingKind = clothing[i];
    for (size_t i = 7; i < all.size(); ++i) town.AddCitizen(all[i]);
}

TEST_F(TownHallTest, TypedCountsHandOutAndTakeBackWorkAndVisitsWrapPerRow) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    auto* hall = Controller<TownHallUI>(window);
    ASSERT_NE(hall, nullptr);
    ASSERT_GE(hall->GetRowCount(), 3);
    Frame(game);
    const int32 general = hall->GetMembers(0);
    int32 r = -1;
    for (int32 i = 1; i < hall->GetRowCount() && r < 0; ++i)
        if (hall->GetMembers(i) >= 2) r = i;
    ASSERT_GE(r, 1) << "no trade with two workers in this start";

    // A trade down by 2 through its spinner: two workers go back to the general trade; then
    // up by 1: one comes back.
    UI::UserInterface& ui = *game.GetUserInterface();
    auto spinnerOf = [&](int32 row) {
        UI::Element* table = window->FindElement("tableProfessions");
        return Object::Cast<UI::SpinnerElement>(table->Child(row)->Child(1));
    };
    const int32 before = hall->GetMembers(r);
    EXPECT_EQ(spinnerOf(r)->GetMaximum(), before + general);
    ui.SendEvent(spinnerOf(r), UI::EventSpinner, before - 2);
    Frame(game);
    EXPECT_EQ(hall->GetMembers(r), before - 2);
    EXPECT_EQ(hall->GetMembers(0), general + 2);
    ui.SendEvent(spinnerOf(r), UI::EventSpinner, before - 1);
    Frame(game);
    EXPECT_EQ(hall->GetMembers(r), before - 1);
    EXPECT_EQ(hall->GetMembers(0), general + 1);
    // The general trade is what is left over: its own editor changes nothing.
    ui.SendEvent(spinnerOf(0), UI::EventSpinner, 0);
    Frame(game);
    EXPECT_EQ(hall->GetMembers(0), general + 1);
    EXPECT_EQ(spinnerOf(0)->GetMinimum(), spinnerOf(0)->GetMaximum());

    // Three work places in row 1 and two in row 2: presses show 1, 2, 0, 1; a row of two then
    // wraps a cursor that stands past its end.
    ProfessionList& list = *game.GetProfessions();
    const Profession* three = list.Get(1);
    const Profession* two = list.Get(2);
    std::vector<ComponentEntity*> threePlaces, twoPlaces;
    for (int32 i = 0; i < town.CountResidences() && threePlaces.size() < 3; ++i) threePlaces.push_back(town.GetResidence(i));
    ASSERT_EQ(threePlaces.size(), 3u) << "the start has three homes to stand in for work places";
    std::vector<ComponentEntity*> savedThree, savedTwo;
    for (int32 k = 0; k < town.CountWorkPlaces(three); ++k) savedThree.push_back(town.GetWorkPlace(three, k));
    for (int32 k = 0; k < town.CountWorkPlaces(two); ++k) savedTwo.push_back(town.GetWorkPlace(two, k));
    for (ComponentEntity* e : savedThree) town.RemoveWorkPlace(e, three);
    for (ComponentEntity* e : savedTwo) town.RemoveWorkPlace(e, two);
    for (ComponentEntity* e : threePlaces) town.AddWorkPlace(e, three);
    town.AddWorkPlace(threePlaces[0], two);
    town.AddWorkPlace(threePlaces[1], two);
    Frame(game);
    for (int32 expected : {1, 2, 0, 1}) {
        EXPECT_EQ(hall->NextWorkPlace(1), threePlaces[size_t(expected)]);
        EXPECT_EQ(hall->GetCursor(), expected);
    }
    EXPECT_EQ(hall->NextWorkPlace(1), threePlaces[2]);   // cursor 2
    EXPECT_EQ(hall->NextWorkPlace(2), threePlaces[0]);   // 3 is past a row of two: back to 0
    EXPECT_EQ(hall->GetCursor(), 0);

    for (ComponentEntity* e : threePlaces) town.RemoveWorkPlace(e, three);
    town.RemoveWorkPlace(threePlaces[0], two);
    town.RemoveWorkPlace(threePlaces[1], two);
    for (ComponentEntity* e : savedThree) town.AddWorkPlace(e, three);
    for (ComponentEntity* e : savedTwo) town.AddWorkPlace(e, two);
}

// A work place torn down in the frame its row is clicked: the click comes before the rows are
// refreshed, and the visit goes to a place still standing (or nowhere), never to the freed one.
TEST_F(TownHallTest, AVisitNeverGoesToAWorkPlaceRemovedThatFrame) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    auto* hall = Controller<TownHallUI>(window);
    ASSERT_NE(hall, nullptr);
    Frame(game);
    ProfessionList& list = *game.GetProfessions();
    int32 r = -1;
    for (int32 i = 1; i < hall->GetRowCount() && r < 0; ++i)
        if (town.CountWorkPlaces(list.Get(i)) >= 1) r = i;
    ASSERT_GE(r, 1) << "no trade with a work place in this start";
    std::vector<ComponentEntity*> places;
    for (int32 k = 0; k < town.CountWorkPlaces(list.Get(r)); ++k) places.push_back(town.GetWorkPlace(list.Get(r), k));

    // Every place of the row goes within one step of the world, before the window's next pass.
    EntityManager& entities = *game.GetEntityManager();
    for (ComponentEntity* place : places) entities.Remove(place);
    entities.Update(System::Time::FromTicks(1));
    UI::Element* button = window->FindElement("tableProfessions")->Child(r)->Child(4);
    ASSERT_NE(button, nullptr);
    game.GetUserInterface()->SendEvent(button, UI::EventClick);
    auto* edit = Object::Cast<EditTool>(game.GetPlayer()->GetTool());
    const ComponentEntity* shown = edit ? edit->GetEntity() : nullptr;
    for (ComponentEntity* place : places) EXPECT_NE(shown, place);
    EXPECT_EQ(hall->NextWorkPlace(r), nullptr);
    Frame(game);
    EXPECT_FALSE(button->IsEnabled());
}

TEST_F(TownHallTest, GraphsShowTheCensusOverTheChosenSpan) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_NE(Controller<TownHallUI>(window), nullptr);
    auto* graph = window->FindElement<UI::GraphElement>("graphData");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(game.GetCalendar()->GetYear(), 1);
    ASSERT_LE(town.GetSampleCount(), 10);
    while (town.GetSampleCount() < 10) town.TakeCensus();
    Frame(game);
    const int32 citizens = town.CountCitizens();
    ASSERT_GT(citizens, 0);

    // A year's span in the first year: 38 points before the town's first record, blank (not
    // zeros, which drew every line rising from nothing at the end), then the ten samples; four
    // people's series.
    ASSERT_EQ(graph->GetGraphCount(), 4);
    ASSERT_EQ(graph->GetPointCount(0), 48);
    for (int32 i = 0; i < 38; ++i) ASSERT_TRUE(graph->IsGap(0, i)) << i;
    EXPECT_FALSE(graph->IsGap(0, 38));
    for (int32 i = 38; i < 48; ++i) EXPECT_EQ(graph->GetPoint(0, i), float(citizens)) << i;
    EXPECT_EQ(graph->GetGraphColor(0), System::Color(0xFFFFFF00u));
    EXPECT_EQ(graph->GetGraphColor(3), System::Color(0xFFFF0000u));
    EXPECT_EQ(graph->GetDivisions(), 12);
    EXPECT_EQ(graph->GetMaximum(), float(TownHallUI::GraphTop(citizens)));
    EXPECT_EQ(window->FindElement<UI::NumberElement>("number0")->GetValue(), TownHallUI::GraphTop(citizens));
    auto* legend = window->FindElement<UI::LabelElement>("label0");
    EXPECT_EQ(std::string(legend->GetText().c_str()), "Citizens");
    // Every census series has its name in the legend's table.
    ASSERT_NE(legend->GetStringTable(), nullptr);
    EXPECT_EQ(legend->GetStringTable()->GetCount(), TownLimits::SeriesCount);
    EXPECT_EQ(legend->GetColor(), System::Color(0xFFFFFF00u));
    EXPECT_EQ(std::string(window->FindElement<UI::TextElement>("textXMin")->GetText().c_str()), "1 year");

    // Five years of food, picked by the player: 115 blank points and every second sample; one
    // series, the other legends hidden; an empty store scales to 5 (5, 3, 2, 1).
    ASSERT_TRUE(Combo(window, "timeCombo")->PickItem(2));
    ASSERT_TRUE(Combo(window, "graphCombo")->PickItem(2));
    Frame(game);
    ASSERT_EQ(graph->GetGraphCount(), 1);
    EXPECT_EQ(graph->GetPointCount(0), 120);
    EXPECT_EQ(graph->GetDivisions(), 5);
    for (int32 i = 115; i < 120; ++i)
        EXPECT_EQ(graph->GetPoint(0, i), float(town.GetSample(23, (i - 115) * 2))) << i;
    for (const char* name : {"label1", "label2", "label3"}) EXPECT_TRUE(window->FindElement(name)->IsHidden()) << name;
    if (town.GetSample(23, 0) == 0 && town.GetSample(23, 8) == 0) {
        const int32 want[] = {5, 3, 2, 1};
        for (int32 i = 0; i < 4; ++i)
            EXPECT_EQ(window->FindElement<UI::NumberElement>(("number" + std::to_string(i)).c_str())->GetValue(), want[i]);
    }

    // A new sample redraws the graph on the next frame, the newest sample last.
    town.TakeCensus();
    Frame(game);
    const int32 n = graph->GetPointCount(0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(graph->GetPoint(0, n - 1), float(town.GetSample(23, 10)));
}

// Every column of numbers is named by a heading standing over it, on the trades page and the
// stock page; under the graph the span starts at the axis's left end and "Now" ends at its right
// end. At either interface scale.
TEST_F(TownHallTest, EveryColumnOfNumbersHasItsHeadingOverIt) {
    GameLoop& game = StartTown(8);
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_NE(Controller<TownHallUI>(window), nullptr);
    UI::UserInterface& ui = *game.GetUserInterface();
    auto named = [&](const char* name) {
        auto* text = window->FindElement<UI::TextElement>(name);
        EXPECT_NE(text, nullptr) << name;
        EXPECT_TRUE(text && !text->GetText().IsEmpty() && text->IsVisible()) << name;
        return text ? text->GetRect() : UI::Rect{};
    };
    for (const float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ui.SetScale(scale);
        ASSERT_TRUE(ui.Click("tabTrades"));
        Frame(game, 2);
        UI::Element* row = window->FindElement("tableProfessions")->Child(0);
        ASSERT_NE(row, nullptr);
        const struct {
            const char* heading;
            int32 child;
        } trades[] = {{"headerProfession", 0}, {"headerMembers", 1}, {"headerPlaces", 2}, {"headerWorkPlaces", 3}};
        for (const auto& c : trades) {
            const UI::Rect heading = named(c.heading);
            const UI::Rect column = row->Child(c.child)->GetRect();
            EXPECT_EQ(heading.x, column.x) << c.heading;
            EXPECT_LT(heading.y, column.y) << c.heading;
        }

        ASSERT_TRUE(ui.Click("tabStock"));
        Frame(game, 2);
        const char* stock[] = {"limitStockHeader", "limitUsedHeader", "limitProducedHeader", "limitPastUsedHeader",
                               "limitPrevProducedHeader"};
        const char* numbers[] = {"numberStock0", "numberUsed0", "numberMade0", "numberUsedPast0", "numberMadePast0"};
        for (int32 i = 0; i < 5; ++i) EXPECT_EQ(named(stock[i]).x, window->FindElement(numbers[i])->GetRect().x) << stock[i];
        // The spans over them: this year over its two columns, the past years over theirs.
        EXPECT_EQ(named("limitThisYearHeader").x, window->FindElement("numberUsed0")->GetRect().x);
        EXPECT_EQ(named("limitPrevUsedHeader").x, window->FindElement("numberUsedPast0")->GetRect().x);

        ASSERT_TRUE(ui.Click("tabGraphs"));
        Frame(game, 2);
        const UI::Rect graph = window->FindElement("graphData")->GetRect();
        const UI::Rect from = named("textXMin");
        const UI::Rect now = named("textXMax");
        EXPECT_EQ(from.x, graph.x);
        EXPECT_EQ(now.x + now.width, graph.x + graph.width);
        EXPECT_GT(now.x, graph.x + graph.width / 2);
    }
    ui.SetScale(1.0f);
}

TEST_F(TownHallTest, StockCountsThisYearAndThePastYears) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_NE(Controller<TownHallUI>(window), nullptr);
    const ComponentDescription* stone = Goods("Stone");
    const int32 k = GetResourceCategory(stone);
    ASSERT_GE(k, 0);
    auto number = [&](const char* what) {
        return window->FindElement<UI::NumberElement>((std::string("number") + what + std::to_string(k)).c_str())->GetValue();
    };
    // Used and made this year: the samples of the year so far and what came since the last one.
    while (town.GetSampleCount() > 0 && town.GetSampleCount() % 48 != 0) town.TakeCensus();
    const int32 base = town.GetSampleCount();
    town.CountUsed(stone, 7);
    town.CountHarvest(stone, 4);
    town.TakeCensus();
    town.CountUsed(stone, 2);
    game.GetCalendar()->SetTime(System::Time::FromSeconds(75.0 * (base + 1)));
    Frame(game);
    EXPECT_EQ(number("Stock"), town.GetStock(k));
    EXPECT_EQ(number("Used"), 9);
    EXPECT_EQ(number("Made"), 4);
    // Year 1 has no past: the year before it sums to nothing.
    EXPECT_EQ(number("UsedPast"), 0);
    EXPECT_EQ(number("MadePast"), 0);
    auto* header = window->FindElement<UI::TextElement>("limitPrevUsedHeader");
    EXPECT_EQ(std::string(header->GetText().c_str()), "Past years: 1");

    // A year on, that year is the past; five years back shows in the header.
    game.GetCalendar()->SetYear(2);
    game.GetCalendar()->SetTime(System::Time());
    ASSERT_TRUE(Combo(window, "productionCombo")->PickItem(2));
    Frame(game);
    EXPECT_EQ(number("UsedPast"), 7);
    EXPECT_EQ(number("MadePast"), 4);
    EXPECT_EQ(number("Used"), 2);   // since the last sample only
    EXPECT_EQ(std::string(header->GetText().c_str()), "Past years: 5");
    game.GetCalendar()->SetYear(1);
}

TEST_F(TownHallTest, GoodsByPlaceAndInBothOrders) {
    GameLoop& game = StartTown(11, "RiverTrade");
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_NE(Controller<TownHallUI>(window), nullptr);
    ComponentEntity* post = nullptr;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount() && !post; ++i)
        if (entities.GetEntity(i)->GetComponent<TradeComponent>()) post = entities.GetEntity(i);
    ASSERT_NE(post, nullptr);
    // A kind the town holds nowhere, put only into the post.
    const ComponentDescription* kind = nullptr;
    std::string name;
    for (const char* candidate : {"Wool", "Cider", "Coal", "Herbs", "Clothes", "Iron"}) {
        const ComponentDescription* k = Goods(candidate);
        if (!k) continue;
        int32 held = 0;
        EntityManager& all = *game.GetEntityManager();
        for (int32 i = 0; i < all.GetEntityCount(); ++i)
            if (auto* st = all.GetEntity(i)->GetComponent<StorageComponent>()) held += st->GetCount(k);
        if (held == 0) {
            kind = k;
            name = candidate;
            break;
        }
    }
    ASSERT_NE(kind, nullptr);
    post->GetComponent<StorageComponent>()->Add(kind, 37);
    Combo(window, "inventoryCombo")->PickItem(2);
    Frame(game);
    std::string shown;
    for (const auto& [n, v] : Inventory(window))
        if (v == 37) shown = n;
    ASSERT_FALSE(shown.empty()) << name << " at the post is not listed";
    Combo(window, "inventoryCombo")->PickItem(0);
    Frame(game);
    EXPECT_EQ(AmountOf(window, shown), 0);
    Combo(window, "inventoryCombo")->PickItem(1);
    Frame(game);
    EXPECT_EQ(AmountOf(window, shown), 0);

    // Every kind the town knows is listed once; by name in name order, by amount largest first
    // and equal amounts by name.
    TownRegistry& town = *game.GetTownRegistry();
    Combo(window, "inventoryCombo")->PickItem(2);
    Frame(game);
    auto lines = Inventory(window);
    EXPECT_EQ(static_cast<int32>(lines.size()), town.CountRawMaterials());
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_FALSE(PanelKit::NameBefore(lines[i].first.c_str(), lines[i - 1].first.c_str())) << i;
    Combo(window, "sortCombo")->PickItem(1);
    Frame(game);
    lines = Inventory(window);
    ASSERT_FALSE(lines.empty());
    EXPECT_GE(lines[0].second, 37);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_GE(lines[i - 1].second, lines[i].second) << i;
        if (lines[i - 1].second == lines[i].second) {
            EXPECT_FALSE(PanelKit::NameBefore(lines[i].first.c_str(), lines[i - 1].first.c_str())) << i;
        }
    }
    // Cells past the goods show nothing.
    UI::Element* table = window->FindElement("inventoryTable");
    auto* last = Object::Cast<UI::NumberElement>(table->Child(table->ChildCount() - 1)->Child(1));
    if (table->ChildCount() > static_cast<int32>(lines.size())) { EXPECT_EQ(last->GetColor(), System::Color(0u)); }
}

TEST_F(TownHallTest, FarmingShowsWhatTheTownHasUnlocked) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_NE(Controller<TownHallUI>(window), nullptr);
    std::vector<const ComponentDescription*> selectable;
    const Object::Type type = ComponentDescription::GetStaticType();
    for (const Object::External* r = Object::ExternalFactory::_singleton->FindNext(type, nullptr); r;
         r = Object::ExternalFactory::_singleton->FindNext(type, r))
        if (auto* t = Object::Cast<ComponentDescription>(const_cast<Object::External*>(r)); t && t->FindDescription<SelectDescription>())
            selectable.push_back(t);
    std::sort(selectable.begin(), selectable.end());
    ASSERT_FALSE(selectable.empty());
    const ComponentDescription* locked = nullptr;
    for (const ComponentDescription* t : selectable) {
        bool unlocked = false;
        for (int32 k = 0; k < town.CountUnlocked(); ++k) unlocked |= town.GetUnlocked(k) == t;
        if (!unlocked) locked = t;
    }
    ASSERT_NE(locked, nullptr) << "every selectable template is unlocked at the start";
    const size_t j = size_t(std::find(selectable.begin(), selectable.end(), locked) - selectable.begin());

    UI::Element* table = window->FindElement("agriTable");
    ASSERT_GE(table->ChildCount(), static_cast<int32>(selectable.size()));
    auto label = [&](size_t i) { return Object::Cast<UI::LabelElement>(table->Child(static_cast<int32>(i))); };
    // Every template has a shown cell, named, a locked one greyed with a tip saying how it comes;
    // the rest are hidden. The page says what it lists.
    for (int32 i = 0; i < table->ChildCount(); ++i)
        EXPECT_EQ(!table->Child(i)->IsHidden(), size_t(i) < selectable.size()) << i;
    const SelectDescription* select = locked->FindDescription<SelectDescription>();
    const std::string name = UI::String(select->textTable.Get(), select->nameKey).ToString().c_str();
    EXPECT_EQ(std::string(label(j)->GetText().c_str()), name);
    EXPECT_EQ(label(j)->GetColor(), System::Color(0xFF7A7A7Au));
    EXPECT_EQ(std::string(label(j)->GetTooltip().ToString().c_str()), "The town has none yet: a merchant may bring it.");
    EXPECT_EQ(std::string(window->FindElement<UI::TextElement>("textAgriTitle")->GetText().c_str()), "Crops, fruit trees and animals");

    town.UnlockDescription(locked);
    Frame(game);
    EXPECT_EQ(std::string(label(j)->GetText().c_str()), name);
    EXPECT_EQ(label(j)->GetColor(), System::Color(0xFFC0C0C0u));
    EXPECT_TRUE(label(j)->GetTooltip().ToString().IsEmpty());
    EXPECT_FALSE(label(j)->IsHidden());
}

TEST_F(TownHallTest, SavedChoicesComeBackAndOldOrDamagedBlobsLoad) {
    GameLoop& game = StartTown(8);
    UI::DialogInstance* window = OpenWindow(game, "Dialog/TownHall.rsc");
    auto* hall = Controller<TownHallUI>(window);
    ASSERT_NE(hall, nullptr);
    auto* tabs = window->FindElement<UI::TabElement>("tabs");
    const char* combos[] = {"productionCombo", "inventoryCombo", "sortCombo", "timeCombo", "graphCombo"};
    auto state = [&] {
        std::vector<int32> v{tabs->GetActiveTab()};
        for (const char* c : combos) v.push_back(Combo(window, c)->GetCurrentItem());
        return v;
    };
    auto blob = [&](int32 version, std::vector<int32> fields) {
        IO::MemoryStream written;
        {
            IO::Serializer s(written, version);
            const char* names[] = {"tab", "production", "inventory", "sort", "time", "graph"};
            for (size_t i = 0; i < fields.size(); ++i)
                if (version > 0 || i != 3) s.Serialize(fields[i], names[i]);
        }
        IO::MemoryStream stream(written.GetBytes());
        hall->OnSerializeSettings(stream);
    };
    // A round trip through the window's own blob.
    ASSERT_TRUE(Combo(window, "sortCombo")->PickItem(1));
    ASSERT_TRUE(Combo(window, "graphCombo")->PickItem(5));
    tabs->SetActiveTab(5);
    IO::MemoryStream saved;
    hall->OnSerializeSettings(saved);
    blob(1, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(state(), (std::vector<int32>{0, 0, 0, 0, 0, 0}));
    IO::MemoryStream again(saved.GetBytes());
    hall->OnSerializeSettings(again);
    EXPECT_EQ(state(), (std::vector<int32>{5, 0, 0, 1, 0, 5}));
    EXPECT_EQ(window->FindElement<UI::GraphElement>("graphData")->GetGraphCount(), 1);   // redrawn: iron alone

    // Version 0 restores all but the sort; items the combos lack leave them as they were.
    blob(0, {2, 3, 1, 0, 4, 7});
    EXPECT_EQ(state(), (std::vector<int32>{2, 3, 1, 1, 4, 7}));
    blob(1, {9, 7, 3, 2, -1, 12});
    EXPECT_EQ(state(), (std::vector<int32>{2, 3, 1, 1, 4, 7}));
}

}  // namespace
