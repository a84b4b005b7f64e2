// The river-trade start on the game's own content: merchants sail in, trade by the post's standing
// orders and sail away, visit after visit; the post's traders fetch what it sells and carry what
// it bought to the town's stores, and the town's goods change only by what it made, bought, used
// and paid.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RiverTradeFixture.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/BoatComponent.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/ValueDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/TownInvariants.h"
#include "game/terrain/MapGenerator.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

// Standing orders by the post's order categories.
constexpr int32 FoodOrder = 0;
constexpr int32 ToolsOrder = 2;
constexpr int32 ClothesOrder = 4;

struct Visit {
    int32 merchantKind = -1;
    std::map<std::string, int32> bought, paid;
    // At the merchant's prices.
    int32 boughtValue = 0, paidValue = 0;
};

class RiverTrade : public RiverTradeFixture<EngineFixture> {
protected:
    static GameStart RiverStart(int32 seed) {
        GameStart start = NewGame(seed);
        auto* factory = Object::ExternalFactory::_singleton;
        start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
        start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        start.mapGenerator = factory->FindOrLoad(System::String("Game/StartCondition/RiverTrade.rsc"));
        EXPECT_NE(Object::Cast<MapGenerator>(start.mapGenerator), nullptr);
        return start;
    }
    static int32 CountBoats(GameLoop& game) {
        int32 n = 0;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (!entities.GetEntity(i)->IsDead() && entities.GetEntity(i)->GetComponent<BoatComponent>()) ++n;
        return n;
    }
    // Units of a kind in every store of the town but the post.
    static int32 HeldOutsidePost(GameLoop& game, const ComponentEntity* post, const ComponentDescription* kind) {
        int32 n = 0;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            const ComponentEntity* e = entities.GetEntity(i);
            if (e == post || e->IsDead()) continue;
            if (const auto* store = e->GetComponent<StorageComponent>()) n += store->GetCount(kind);
        }
        return n;
    }
    // The player's part: two traders at the post, food, tools and clothes bought on arrival,
    // logs and stone kept at the post to pay with.
    static TradeComponent& SetUpPost(GameLoop& game, ComponentEntity& post) {
        EXPECT_TRUE(StaffPost(game, post));
        auto& trade = *post.GetComponent<TradeComponent>();
        trade.SetPurchaseMode(TradeLimits::PurchaseOnArrival);
        trade.SetOrderLimit(FoodOrder, 30);
        trade.SetOrderLimit(ToolsOrder, 6);
        trade.SetOrderLimit(ClothesOrder, 4);
        trade.SetStockTarget(Goods("Logs"), 30);
        trade.SetStockTarget(Goods("Stone"), 20);
        return trade;
    }

    // The last exchange, while the merchant is still at the post.
    static Visit Record(const TradeComponent& trade) {
        Visit v;
        v.merchantKind = trade.GetMerchantKind();
        for (const auto& [kind, n] : trade.GetLastExchange().bought) {
            v.bought[kind->GetPath().c_str()] += n;
            for (const TradeComponent::Offer& o : trade.GetOffers())
                if (o.itemType == kind) v.boughtValue += n * o.price;
        }
        for (const auto& [kind, n] : trade.GetLastExchange().paid) {
            v.paid[kind->GetPath().c_str()] += n;
            v.paidValue += n * trade.GetPrice(kind);
        }
        return v;
    }
};

// The drover deals in the pasture animals and the nurseryman in orchard saplings, and only they do.
// Animals are no goods, so no standing order buys them: the player buys them at the post, they wait
// by it, and a pasture of their kind takes them in.
// Every goods kind a town can make has a merchant who pays for it, hides, wool and flour among them.
TEST_F(RiverTrade, EveryGoodsKindSellsToSomeMerchant) {
    GameLoop& game = Start(RiverStart(6));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    auto& trade = *FindPost(game)->GetComponent<TradeComponent>();
    const int32 kinds = static_cast<int32>(trade.GetTrade()->merchants.size());
    const TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GT(town.CountRawMaterials(), 20);
    for (int32 i = 0; i < town.CountRawMaterials(); ++i) {
        const ComponentDescription* goods = town.GetRawMaterial(i);
        if (!GetValue(goods)) continue;
        int32 best = 0;
        for (int32 k = 0; k < kinds; ++k) {
            trade.StageMerchant(k, {});
            best = std::max(best, trade.GetPrice(goods));
        }
        EXPECT_GT(best, 0) << goods->GetPath().c_str() << " sells to nobody";
    }
}

TEST_F(RiverTrade, TheDroverBringsFarmAnimalsThatGoOutToThePasture) {
    GameLoop& game = Start(RiverStart(6));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    ComponentEntity* post = FindPost(game);
    auto& trade = *post->GetComponent<TradeComponent>();
    const TradeDescription& description = *trade.GetTrade();
    const std::map<std::string, std::vector<std::string>> sold = {
        {"Drover", {"Template/Animal/Sheep.rsc", "Template/Animal/Cattle.rsc", "Template/Animal/Hen.rsc"}},
        {"Nurseryman", {"Template/Nature/AppleTree.rsc", "Template/Nature/PearTree.rsc", "Template/Nature/PlumTree.rsc"}},
    };
    int32 drover = -1;
    for (size_t kind = 0; kind < description.merchants.size(); ++kind) {
        const std::string name = description.merchants[kind].nameKey.c_str();
        trade.StageMerchant(static_cast<int32>(kind), {});
        std::vector<const ComponentDescription*> kinds;
        trade.CollectTradeableTypes(kinds);
        std::vector<std::string> selectable;
        for (const ComponentDescription* k : kinds) {
            const std::string path = k->GetPath().c_str();
            if (path.rfind("Template/Animal/", 0) == 0 || path.rfind("Template/Nature/", 0) == 0) selectable.push_back(path);
            // He never takes back what he sells.
            EXPECT_EQ(trade.GetPrice(k), 0) << name << " pays for his own " << path;
        }
        const auto found = sold.find(name);
        EXPECT_EQ(selectable, found == sold.end() ? std::vector<std::string>{} : found->second) << name;
        if (name == "Drover") drover = static_cast<int32>(kind);
    }
    ASSERT_GE(drover, 0);

    // The drover at the post with four sheep; the player takes them, as the trade window does once
    // they are paid for, and they wait by the post for a pasture.
    auto* factory = Object::ExternalFactory::_singleton;
    auto* pastureTemplate =
        Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Building/Pasture.rsc")));
    auto* sheep = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Animal/Sheep.rsc")));
    ASSERT_TRUE(pastureTemplate && sheep);
    constexpr int32 Bought = 4;
    // The start's own cattle graze by the green, free livestock too.
    const int32 herd = game.GetTownRegistry()->CountLivestock();
    EXPECT_GT(herd, 0);
    trade.StageMerchant(drover, {{sheep, GetValue(sheep)->value, Bought}});
    trade.TakeFromOffer(sheep, Bought);
    game.GetTownRegistry()->UnlockDescription(sheep);
    EXPECT_EQ(TradeComponent::SpawnBoughtAnimals(*post, sheep, Bought), Bought);
    EXPECT_TRUE(trade.GetOffers().empty());
    RunGameTime(game, System::Time::FromSeconds(5));
    EXPECT_EQ(game.GetTownRegistry()->CountLivestock(), herd + Bought);

    // A pasture for sheep on open ground near the town takes them in.
    constexpr int32 Side = 8;
    int32 column = -1, row = -1;
    ASSERT_TRUE(FindOpenSquare(*game.GetMap(), Side, column, row));
    ComponentEntity* pasture = PlacePasture(game, pastureTemplate, sheep, column, row, Side);
    RunGameTime(game, System::Time::FromSeconds(5));
    EXPECT_EQ(pasture->GetComponent<PastureComponent>()->GetAnimalCount(), Bought);
    EXPECT_EQ(game.GetTownRegistry()->CountLivestock(), herd) << "the cattle still wait for a pasture of their own";
}

// Sheep bought with no pasture wait by the post through a save: they come back as the town's free
// livestock in the pen, and the game goes on as the unbroken one, a sheep pasture laid out at the
// same moment in both taking them in.
TEST_F(RiverTrade, BoughtAnimalsWaitingByThePostGoOnAfterALoadAsBefore) {
    GameLoop& game = Start(RiverStart(6));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    auto* factory = Object::ExternalFactory::_singleton;
    auto* pastureTemplate =
        Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Building/Pasture.rsc")));
    auto* sheep = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Animal/Sheep.rsc")));
    ASSERT_TRUE(pastureTemplate && sheep);
    constexpr int32 Bought = 3;
    // The start's own cattle graze by the green, free livestock too.
    const int32 herd = game.GetTownRegistry()->CountLivestock();
    ASSERT_EQ(TradeComponent::SpawnBoughtAnimals(*post, sheep, Bought), Bought);
    RunGameTime(game, System::Time::FromSeconds(30));
    ASSERT_EQ(game.GetTownRegistry()->CountLivestock(), herd + Bought);
    const Save::SavedState state = Save(game);

    // The rest of the story, told twice: a while by the post, a pasture, a while on it.
    constexpr int32 Side = 8;
    auto goOn = [&](GameLoop& g) {
        RunGameTime(g, System::Time::FromSeconds(30));
        EXPECT_EQ(g.GetTownRegistry()->CountLivestock(), herd + Bought) << "still waiting by the post";
        int32 column = -1, row = -1;
        EXPECT_TRUE(FindOpenSquare(*g.GetMap(), Side, column, row));
        ComponentEntity* pasture = PlacePasture(g, pastureTemplate, sheep, column, row, Side);
        RunGameTime(g, System::Time::FromSeconds(30));
        EXPECT_EQ(pasture->GetComponent<PastureComponent>()->GetAnimalCount(), Bought);
        EXPECT_EQ(g.GetTownRegistry()->CountLivestock(), herd);
        return GameLoop::HashBody(g.WriteBody());
    };
    const uint64 unbroken = goOn(game);

    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    TownRegistry& town = *loaded.GetTownRegistry();
    ASSERT_EQ(town.CountLivestock(), herd + Bought);
    int32 penned = 0;
    for (int32 i = 0; i < town.CountLivestock(); ++i) {
        const auto* livestock = Object::Cast<LivestockComponent>(static_cast<Object::Base*>(town.GetLivestock(i)));
        ASSERT_NE(livestock, nullptr);
        EXPECT_EQ(livestock->GetPasture(), nullptr);
        if (livestock->GetOwner()->GetTemplate() != sheep) continue;
        ++penned;
        const auto* animal = livestock->GetOwner()->GetComponent<AnimalComponent>();
        EXPECT_FALSE(animal->IsPlaced()) << i;
        EXPECT_GT(animal->GetWindow().width, 0) << i;
    }
    EXPECT_EQ(penned, Bought);
    EXPECT_EQ(goOn(loaded), unbroken);
}

// Seed 9 once put the post on the far bank of the river: the traders could never reach it.
TEST_F(RiverTrade, ThePostStandsOnTheTownsBankOfTheRiver) {
    for (int32 seed : {6, 9}) {
        GameLoop& game = Start(RiverStart(seed));
        ASSERT_TRUE(game.HasLoaded()) << seed << ": " << game.GetLoadError().c_str();
        ComponentEntity* post = FindPost(game);
        ComponentEntity* storehouse = nullptr;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount() && !storehouse; ++i)
            if (ComponentEntity* e = entities.GetEntity(i);
                e->GetTemplate() && std::string(e->GetTemplate()->GetPath().c_str()) == "Template/Building/Storehouse.rsc")
                storehouse = e;
        ASSERT_TRUE(post && storehouse) << seed;
        Map& map = *game.GetMap();
        const int32 from = map.CellIndexAt(storehouse->GetComponent<InteractComponent>()->GetUsePoint(0));
        const auto* interact = post->GetComponent<InteractComponent>();
        ASSERT_GT(interact->CountUsePoints(), 0) << seed;
        for (int32 i = 0; i < interact->CountUsePoints(); ++i) {
            const int32 cell = map.CellIndexAt(interact->GetUsePoint(i));
            EXPECT_TRUE(IsWalkableType(map.GetCellType(cell))) << seed << ": point " << i;
            EXPECT_TRUE(map.AreConnected(CellMask::Walkable, cell, from)) << seed << ": point " << i;
        }
        EndGame(game);
    }
}

// The waits between visits are cut short, so two visits fit in a few game minutes.
TEST_F(RiverTrade, MerchantsComeTradeByStandingOrdersAndLeaveWithGoodsConserved) {
    GameLoop& game = Start(RiverStart(11));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    TradeComponent& trade = SetUpPost(game, *post);
    // Bread beside the logs, so that whichever merchant the draw sends has something he takes in
    // payment (the ironmonger sells wood and takes food).
    trade.SetStockTarget(Goods("Bread"), 20);
    auto& machine = post->GetComponent<StateMachineComponent>()->GetMachine();
    auto* stock = post->GetComponent<StorageComponent>();
    TownInvariants check;
    ASSERT_TRUE(check.Check(game).empty());
    // The first merchant is called at once; the traders fetch what the post sells while he sails.
    trade.SetVisitTimer(System::Time::FromSeconds(1));
    const ComponentDescription* logs = Goods("Logs");
    ASSERT_TRUE(RunUntil(game, check, 120, [&] { return stock->GetCount(logs) == 30; }))
        << "logs at the post: " << stock->GetCount(logs);

    // Each merchant is sent off once the exchange is done, and the next is called while the last
    // still sails away. Which merchant calls is drawn, and not every one sells what the orders ask
    // for: at least two visits, and more until one has bought.
    std::vector<Visit> visits;
    std::map<const ComponentDescription*, int32> bought;
    int32 boughtUnits = 0;
    for (int32 v = 0; v < 2 || (boughtUnits == 0 && v < 16); ++v) {
        SCOPED_TRACE("visit " + std::to_string(v));
        if (machine.GetState() == TradeLimits::StateWaiting) trade.SetVisitTimer(System::Time::FromSeconds(1));
        ASSERT_TRUE(RunUntil(game, check, 600, [&] { return machine.GetState() == TradeLimits::StateAtPost; }))
            << "the merchant never docked";
        EXPECT_LE(CountBoats(game), 2) << "one at the post, the last one perhaps still sailing out";
        ComponentEntity* boat = trade.GetMerchant();
        ASSERT_NE(boat, nullptr);
        EXPECT_EQ(boat->GetComponent<BoatComponent>()->GetState(), TradeLimits::BoatDocked);
        visits.push_back(Record(trade));
        ASSERT_GE(visits.back().merchantKind, 0);
        // Which merchants call is drawn, and not every one takes what the post holds: a visit may
        // buy nothing, but never unpaid.
        EXPECT_GE(visits.back().paidValue, visits.back().boughtValue) << "goods bought unpaid";
        for (const auto& [kind, n] : trade.GetLastExchange().bought) {
            bought[kind] += n;
            boughtUnits += n;
        }
        trade.SetVisitTimer(System::Time());
        RunGameTime(game, System::Time::FromSeconds(1));
        EXPECT_EQ(machine.GetState(), TradeLimits::StateWaiting);
        EXPECT_TRUE(trade.GetOffers().empty());
        EXPECT_EQ(trade.GetMerchant(), nullptr);
        const int32 leaving = boat->GetComponent<BoatComponent>()->GetState();
        EXPECT_TRUE(leaving == TradeLimits::BoatLeaving || leaving == TradeLimits::BoatSailingAway) << leaving;
    }
    EXPECT_GT(boughtUnits, 0) << "no standing order bought anything in sixteen visits";
    // The first boat has sailed out of the map and is gone, the last is on its way out; what was
    // bought leaves the post for the town's stores (the traders carry it, households fetch food
    // from it), none of it lost on the way.
    ASSERT_TRUE(RunUntil(game, check, 400, [&] {
        for (const auto& [kind, n] : bought)
            if (stock->GetCount(kind) > 0) return false;
        return CountBoats(game) <= 1;
    })) << "boats " << CountBoats(game);
    for (const auto& [kind, n] : bought) EXPECT_GT(HeldOutsidePost(game, post, kind), 0) << kind->GetPath().c_str();
    const std::vector<std::string> problems = check.Check(game);
    EXPECT_TRUE(problems.empty()) << Join(problems);
    for (size_t v = 0; v < visits.size(); ++v) {
        std::string line = "visit " + std::to_string(v) + ": merchant " + std::to_string(visits[v].merchantKind) +
                           ", value " + std::to_string(visits[v].boughtValue) + " for " +
                           std::to_string(visits[v].paidValue);
        for (const auto& [kind, n] : visits[v].bought) line += ", bought " + std::to_string(n) + " " + kind;
        for (const auto& [kind, n] : visits[v].paid) line += ", paid " + std::to_string(n) + " " + kind;
        RecordProperty("visit" + std::to_string(v), line);
        std::printf("%s\n", line.c_str());
    }
}

// Three years on the schedule the content gives, nothing cut short: merchants call every year,
// each leaves again, and the town's goods hold up month by month. Minutes under the sanitizers:
// ctest runs it in release builds only (steading_river_trade_long).
TEST_F(RiverTrade, DISABLED_MerchantsCallYearAfterYear) {
    GameLoop& game = Start(RiverStart(6));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    TradeComponent& trade = SetUpPost(game, *post);
    // Coats too, which the ironmonger takes for his tools.
    trade.SetStockTarget(Goods("LeatherCoat"), 4);
    trade.SetStockTarget(Goods("WoolCoat"), 4);
    auto& machine = post->GetComponent<StateMachineComponent>()->GetMachine();
    TownInvariants check;
    ASSERT_TRUE(check.Check(game).empty());

    constexpr int32 Years = 3;
    const int32 yearSeconds = static_cast<int32>(SessionLimits::YearLength.AsSeconds());
    int32 arrivals[Years] = {}, departures = 0, boughtUnits = 0, mostBoats = 0;
    // The farm animals and saplings on offer over the years.
    std::set<std::string> onOffer;
    int32 state = machine.GetState();
    for (int32 s = 0; s < Years * yearSeconds; ++s) {
        RunGameTime(game, System::Time::FromSeconds(1));
        const int32 now = machine.GetState();
        if (now != state) {
            if (now == TradeLimits::StateAtPost) {
                ++arrivals[s / yearSeconds];
                const Visit v = Record(trade);
                std::string line = "second " + std::to_string(s) + ": merchant " + std::to_string(v.merchantKind);
                for (const auto& [kind, n] : v.bought) line += ", bought " + std::to_string(n) + " " + kind, boughtUnits += n;
                for (const auto& [kind, n] : v.paid) line += ", paid " + std::to_string(n) + " " + kind;
                for (const TradeComponent::Offer& o : trade.GetOffers()) {
                    const std::string path = o.itemType->GetPath().c_str();
                    if (path.rfind("Template/Animal/", 0) == 0 || path.rfind("Template/Nature/", 0) == 0) onOffer.insert(path);
                }
                std::printf("%s\n", line.c_str());
            }
            if (state == TradeLimits::StateAtPost) ++departures;
            state = now;
        }
        mostBoats = std::max(mostBoats, CountBoats(game));
        if (s % 300 == 299) {
            const std::vector<std::string> problems = check.Check(game);
            ASSERT_TRUE(problems.empty()) << "second " << s << ": " << Join(problems);
        }
    }
    for (int32 y = 0; y < Years; ++y) EXPECT_GE(arrivals[y], 1) << "year " << y + 1;
    // Every merchant left again, but perhaps the last, still at the post.
    EXPECT_GE(departures, arrivals[0] + arrivals[1] + arrivals[2] - 1);
    EXPECT_LE(mostBoats, 2);
    EXPECT_GT(boughtUnits, 0);
    // A town that wants another tree meets a merchant with one. Which merchant calls is drawn (a
    // given kind is missed in about a third of towns over three years), so merchants are called
    // on until the nurseryman has come.
    const auto saplingOffered = [&] {
        return onOffer.count("Template/Nature/AppleTree.rsc") || onOffer.count("Template/Nature/PlumTree.rsc");
    };
    for (int32 visit = 0; visit < 40 && !saplingOffered(); ++visit) {
        if (machine.GetState() == TradeLimits::StateWaiting) trade.SetVisitTimer(System::Time::FromSeconds(1));
        ASSERT_TRUE(RunUntil(game, check, 600, [&] { return machine.GetState() == TradeLimits::StateAtPost; }))
            << "the merchant never docked";
        for (const TradeComponent::Offer& o : trade.GetOffers()) onOffer.insert(o.itemType->GetPath().c_str());
        trade.SetVisitTimer(System::Time());
        RunGameTime(game, System::Time::FromSeconds(1));
    }
    EXPECT_TRUE(saplingOffered()) << "no sapling the town lacks was offered in forty visits";
}

}  // namespace
