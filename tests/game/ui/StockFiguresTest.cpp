// The figures a player reads and acts on, in a running town of the real content: the goods on the
// status bar, the town window's Stock and Goods pages, the year line, the goods goal and the
// storehouse warning (each store counts once, a store's room only for what it takes); the home
// icon from the first frame; the town's mood as the stars show it and as its goal judges it.
#include "GameUIFixture.h"
#include "achievement/Goal.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/EntityManager.h"
#include "game/session/EventLog.h"
#include "game/session/YearTally.h"
#include "game/tools/ToolsLimits.h"
#include "game/town/TownLimits.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/ui/game/StatusBarUI.h"
#include "game/ui/game/TownHallUI.h"
#include "ui/ControlElements.h"
#include "ui/NumberElement.h"
#include "ui/TextElements.h"

namespace {

using GameUITest::GameUIFixture;
namespace C = EconomyLimits::Category;

class StockFigures : public GameUIFixture {
protected:
    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    static void Run(GameLoop& game, int32 frames) {
        const bool paused = game.GetPlayer()->paused;
        game.GetPlayer()->paused = false;
        for (int32 i = 0; i < frames; ++i) game.Update(Engine::MainLoop::FixedStep);
        game.GetPlayer()->paused = paused;
    }
    // A building of the template standing finished on free ground near the map's middle.
    static ComponentEntity* Build(GameLoop& game, const char* path, int32 w, int32 h) {
        ComponentDescription* templ = Template(path);
        Map& map = *game.GetMap();
        const int32 mid = map.GetSize() / 2;
        int32 x = -1, y = -1;
        for (int32 d = 0; d < 60 && x < 0; ++d)
            for (int32 r = mid - d; r <= mid + d && x < 0; ++r)
                for (int32 c = mid - d; c <= mid + d && x < 0; ++c)
                    if (map.IsInsideCell(c - 1, r - 1) && map.IsInsideCell(c + w + 1, r + h + 1) &&
                        map.IsAreaEmpty(c - 1, r - 1, w + 2, h + 2) && map.IsAreaFreeOfRoads(c, r, w, h) &&
                        map.IsAreaFreeOfResources(c, r, w, h, nullptr))
                        x = c, y = r;
        if (!templ || x < 0) return nullptr;
        const uint32 flags = game.GetFlags();
        game.SetFlags(flags | ToolsLimits::FlagZeroCost);   // built the moment it is laid
        auto* e = new ComponentEntity(templ);
        e->GetComponent<MapComponent>()->SetRect(x, y, w, h, 0);
        game.GetEntityManager()->Add(e, templ->GetUpdateGroup());
        Run(game, 30);
        game.SetFlags(flags);
        return e;
    }
    // Food in the town's stores, summed here over the entities themselves: each entity once.
    static int32 FoodHeld(GameLoop& game) {
        const TownRegistry& town = *game.GetTownRegistry();
        EntityManager& entities = *game.GetEntityManager();
        int32 n = 0;
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            const auto* storage = e->GetComponent<StorageComponent>();
            if (!storage || !town.IsListedStore(e)) continue;
            for (const StorageEntry& entry : storage->GetEntries())
                if (GetResourceCategory(entry.itemType) == C::Food) n += entry.count;
        }
        return n;
    }
};

// Every figure of food, read as the player reads it.
struct FoodFigures {
    int32 stock, statusBar, stockPage, goodsPage, yearLine, goal;
};

FoodFigures Read(GameLoop& game, UI::DialogInstance* bar, UI::DialogInstance* hall) {
    FoodFigures f{};
    const TownRegistry& town = *game.GetTownRegistry();
    f.stock = town.GetStock(C::Food);
    f.statusBar = bar->FindElement<UI::NumberElement>("numberFood")->GetValue();
    f.stockPage = hall->FindElement<UI::NumberElement>(("numberStock" + std::to_string(C::Food)).c_str())->GetValue();
    // The Goods page on "In storage": every food line's number.
    UI::Element* table = hall->FindElement("inventoryTable");
    for (int32 i = 0; table && i < table->ChildCount(); ++i) {
        auto* label = Object::Cast<UI::LabelElement>(table->Child(i)->Child(0));
        auto* number = Object::Cast<UI::NumberElement>(table->Child(i)->Child(1));
        if (!label || !number || label->GetText().IsEmpty()) continue;
        for (const char* food : {"Bread", "Potatoes", "Berries", "Beans", "Cabbage", "Wheat", "Apples", "Pears",
                                 "Plums", "Mushrooms", "Fish", "Venison", "Beef", "Mutton", "Eggs"})
            if (std::string(label->GetText().c_str()) == food) f.goodsPage += number->GetValue();
    }
    YearTally tally;
    tally.Begin(game);
    f.yearLine = static_cast<int32>(tally.Close(game, 1).food);
    StatGoal goal;   // food by default, in every store
    f.goal = goal.GetStatistic(14, nullptr);
    return f;
}

TEST_F(StockFigures, GoodsPutInAStallRaiseEveryFigureOnce) {
    GameLoop& game = StartTown(5);
    TownRegistry& town = *game.GetTownRegistry();
    ComponentEntity* market = Build(game, "Template/Building/Market.rsc", 6, 6);
    ASSERT_NE(market, nullptr) << "no room for a market";
    ASSERT_TRUE(town.IsListedStore(market)) << "the market did not open";
    ASSERT_TRUE(town.IsListedStorage(market)) << "a market is a storage place as well as a stall, the case at hand";
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    UI::DialogInstance* hall = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_TRUE(Controller<StatusBarUI>(bar) && Controller<TownHallUI>(hall));

    town.ComputeTotals();
    Frame(game);
    const FoodFigures before = Read(game, bar, hall);
    // A limit the stall's goods reach only when counted twice.
    town.SetLimit(C::Food, before.stock + 150);

    auto* stall = market->GetComponent<StorageComponent>();
    ASSERT_NE(stall, nullptr);
    const ComponentDescription* bread = Template("Template/Goods/Bread.rsc");
    ASSERT_TRUE(stall->CanStore(bread, 100));
    stall->Add(bread, 100);
    town.ComputeTotals();
    Frame(game);
    const FoodFigures after = Read(game, bar, hall);

    const int32 held = FoodHeld(game);
    EXPECT_EQ(after.stock, held);
    struct Row {
        const char* figure;
        int32 before, after;
    } rows[] = {
        {"the town's stock", before.stock, after.stock},
        {"the status bar", before.statusBar, after.statusBar},
        {"the Stock page", before.stockPage, after.stockPage},
        {"the Goods page, in storage", before.goodsPage, after.goodsPage},
        {"the year line", before.yearLine, after.yearLine},
        {"the food goal", before.goal, after.goal},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.after - r.before, 100) << r.figure;
        EXPECT_EQ(r.after, held) << r.figure;
    }
    EXPECT_FALSE(town.IsAtLimit(C::Food)) << "the limit is 50 above what the stores hold";

    // Run on: the figures stay those of the stores as the town moves its goods.
    Run(game, 120);
    town.ComputeTotals();
    Frame(game);
    const FoodFigures later = Read(game, bar, hall);
    EXPECT_EQ(later.stock, FoodHeld(game));
    EXPECT_EQ(later.statusBar, later.stock);
    EXPECT_EQ(later.goal, later.stock);
}

// Food at the trading post is the traders' stock, not the town's: the food goal ("in the town's
// stores") reads what the status bar and the Goods page's "In storage" read. A goal that names
// the trading post still counts its stock.
TEST_F(StockFigures, FoodAtTheTradingPostLeavesTheGoalWithTheStatusBar) {
    GameLoop& game = StartTown(3, "RiverTrade");
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GT(town.CountTradeSites(), 0);
    ComponentEntity* post = town.GetTradeSite(0);
    ASSERT_FALSE(town.IsListedStore(post)) << "a trading post that is no store, the case at hand";
    auto* stock = post->GetComponent<StorageComponent>();
    ASSERT_NE(stock, nullptr);
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    UI::DialogInstance* hall = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_TRUE(Controller<StatusBarUI>(bar) && Controller<TownHallUI>(hall));
    ComponentDescription* postTemplate = Template("Template/Building/TradingPost.rsc");
    StatGoal goal;
    town.ComputeTotals();
    Frame(game);
    const FoodFigures before = Read(game, bar, hall);
    const int32 atPostBefore = goal.GetStatistic(14, postTemplate);

    const ComponentDescription* bread = Template("Template/Goods/Bread.rsc");
    ASSERT_TRUE(stock->CanStore(bread, 300));
    stock->Add(bread, 300);
    town.ComputeTotals();
    Frame(game);
    const FoodFigures after = Read(game, bar, hall);
    EXPECT_EQ(after.goal, after.statusBar) << "the goal and the status bar";
    EXPECT_EQ(after.goal, after.goodsPage) << "the goal and the Goods page's \"In storage\"";
    EXPECT_EQ(after.goal, before.goal) << "the trading post's bread is not in the town's stores";
    EXPECT_EQ(after.statusBar, FoodHeld(game));
    EXPECT_EQ(goal.GetStatistic(14, postTemplate) - atPostBefore, 300) << "a goal on the trading post counts its stock";
}

// The storehouse warning counts a store's room only for the kinds it takes: a stockyard takes
// hides and flour, not bread, so its room is no room for the storehouse's food. A kind only the
// yards take fills the yards: a yard full of hides is no full storehouse.
TEST_F(StockFigures, AFullStorehouseWarnsWhateverRoomTheYardHas) {
    GameLoop& game = StartTown(3, "RiverTrade");
    TownRegistry& town = *game.GetTownRegistry();
    ComponentEntity* storehouse = town.GetZone(Template("Template/Building/Storehouse.rsc"), 0);
    ComponentEntity* stockyard = town.GetZone(Template("Template/Building/Stockyard.rsc"), 0);
    ASSERT_TRUE(storehouse && stockyard);
    StorageComponent& store = *storehouse->GetComponent<StorageComponent>();
    StorageComponent& yard = *stockyard->GetComponent<StorageComponent>();
    const ComponentDescription* potatoes = Template("Template/Goods/Potatoes.rsc");
    const ComponentDescription* hides = Template("Template/Goods/Hides.rsc");
    const ComponentDescription* logs = Template("Template/Goods/Logs.rsc");
    ASSERT_TRUE(store.AcceptsCategory(potatoes) && !yard.AcceptsCategory(potatoes));
    ASSERT_TRUE(yard.AcceptsCategory(hides)) << "the yard takes a kind of ordinary goods, the case at hand";
    const int32 space = GetGoods(potatoes)->spacePerUnit;
    ASSERT_GT(space, 0);
    EventLog& log = *game.GetEventLog();

    struct Row {
        const char* town;
        int32 storeShare;   // of 100, the storehouse's room taken by potatoes
        const ComponentDescription* yardGoods;
        int32 yardShare;
        bool storehousesFull, yardsFull;
    } rows[] = {
        {"a full storehouse beside an empty yard", 100, nullptr, 0, true, false},
        {"a full storehouse beside a yard with a few hides", 100, hides, 5, true, false},
        {"a storehouse with room beside an empty yard", 50, nullptr, 0, false, false},
        {"a storehouse with room beside a full yard of logs", 50, logs, 100, false, true},
        {"a storehouse with room beside a full yard of hides", 50, hides, 100, false, true},
        {"an empty storehouse beside a full yard of hides", 0, hides, 100, false, true},
        {"a storehouse just short of the mark", 95, nullptr, 0, false, false},
    };
    for (const Row& r : rows) {
        store.Clear();
        yard.Clear();
        if (r.storeShare > 0) store.Add(potatoes, store.GetCapacity() / space * r.storeShare / 100);
        if (r.yardGoods) yard.Add(r.yardGoods, yard.GetCapacity() / GetGoods(r.yardGoods)->spacePerUnit * r.yardShare / 100);
        const int64 posted = log.GetPostedCount();
        town.ComputeTotals();
        // Past any warning's cooldown, so that the check speaks for this town.
        town.CheckShortages(TownLimits::WarningCooldown + System::Time::FromSeconds(1.0));
        int32 warned[TownLimits::StorageTotalCount] = {};
        for (int32 i = log.GetCount() - int32(log.GetPostedCount() - posted); i < log.GetCount(); ++i)
            for (int32 k = 0; k < TownLimits::StorageTotalCount; ++k)
                if (log.GetRecord(i).type == TownLimits::StorageFullEventBase + k) ++warned[k];
        EXPECT_EQ(warned[0], r.storehousesFull ? 1 : 0) << r.town << ": \"The storehouses are nearly full.\"";
        EXPECT_EQ(warned[1], r.yardsFull ? 1 : 0) << r.town << ": \"The stockyards are nearly full.\"";
        EXPECT_EQ(town.GetStorageTotal(0).capacity, store.GetCapacity()) << r.town << ": food's room is the storehouse's";
    }
}

// A new river-trade town houses every family: its families move in at their first look round, in
// the first step. The status bar counts the town when it is first laid out, after that step as in
// a new game, and keeps the count for a few steps: it must not count a family that has moved in.
TEST_F(StockFigures, ATownThatHousesEveryFamilyShowsNoHomelessFromItsFirstFrame) {
    GameLoop& game = StartTown(2, "RiverTrade");
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GT(town.CountCitizens(), 0);
    UI::Dialog* dialog = LoadDialog("Dialog/StatusBar.rsc");
    ASSERT_NE(dialog, nullptr);
    auto* bar = new UI::DialogInstance(game.GetUserInterface(), dialog);
    game.GetUserInterface()->AddDialog(bar);
    UI::Element* icon = bar->FindElement("imageStatusHome");
    ASSERT_NE(icon, nullptr);
    auto homeless = [&] {
        int32 n = 0;
        for (int32 i = 0; i < town.CountCitizens(); ++i) n += town.GetCitizen(i)->home ? 0 : 1;
        return n;
    };
    for (int32 frame = 1; frame <= 240; ++frame) {
        Run(game, 1);
        ASSERT_EQ(homeless(), 0) << "frame " << frame << ": every family has moved in";
        ASSERT_TRUE(icon->IsHidden()) << "frame " << frame << ": "
                                      << bar->FindElement<UI::TextElement>("numberStatusHome")->GetText().c_str();
    }
}

// Greenholm asks that the mood never fall below two and a half stars: the goal fails exactly when
// the stars show less.
TEST_F(StockFigures, TheMoodGoalAndTheStarsAgree) {
    GameLoop& game = StartTown(4);
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GT(town.CountCitizens(), 0);
    const auto* content = Object::Cast<StatGoal>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Scenario/Goals.rsc:content"));
    ASSERT_NE(content, nullptr);
    UI::DialogInstance* bar = OpenWindow(game, "Dialog/StatusBar.rsc");
    auto* controller = Controller<StatusBarUI>(bar);
    ASSERT_NE(controller, nullptr);
    const RatingMeter& stars = controller->GetStars();
    ASSERT_EQ(stars.GetSlotCount(), 5);
    ASSERT_EQ(town.GetCitizen(0)->GetCitizenDescription()->maxHappiness, 10.0f);

    struct Row {
        float mood;   // of 10, every citizen alike
        int32 halfStars;
        int32 goal;
    } rows[] = {
        {4.6f, 5, Achievement::GoalMet},      // two and a half stars: what the goal asks
        {5.0f, 5, Achievement::GoalMet},
        {4.5f, 5, Achievement::GoalMet},      // the line itself rounds up
        {4.49f, 4, Achievement::GoalFailed},  // just below it: two stars
        {4.0f, 4, Achievement::GoalFailed},
        {9.8f, 10, Achievement::GoalMet},
    };
    for (const Row& r : rows) {
        for (int32 i = 0; i < town.CountCitizens(); ++i) town.GetCitizen(i)->happiness = r.mood;
        Frame(game);
        int32 shown = 0;
        for (int32 i = 0; i < stars.GetSlotCount(); ++i)
            shown += (stars.GetWhole(i)->IsHidden() ? 0 : 2) + (stars.GetHalf(i)->IsHidden() ? 0 : 1);
        EXPECT_EQ(shown, r.halfStars) << r.mood;
        EXPECT_EQ(content->Evaluate(), r.goal) << r.mood;
    }
}

}  // namespace
