// The trading post's rules without the boat: what its data may hold, prices by merchant kind,
// what a merchant deals in, the visit schedule, offers and orders, the automatic exchange, animals
// let out by the post, and the saved block.
#include <gtest/gtest.h>

#include <vector>

#include "TradeTestSupport.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeDescription.h"
#include "game/economy/ValueDescription.h"
#include "game/town/ContentReport.h"
#include "game/world/Map.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

using TradeTest::RiverTown;

namespace {

// Each test starts with one placed trading post and five wares that differ in category and value;
// plain is the one without a value. The tables hold the addresses of these pointers, and the tests
// call the component directly, so no boat has to arrive.
class Trade : public RiverTown {
protected:
    void SetUp() override {
        RiverTown::SetUp();
        salt = Ware("salt"), cloth = Ware("cloth"), ore = Ware("ore"), plain = Ware("plain"), lamb = Ware("lamb");
        ASSERT_NE(salt, nullptr) << Errors();
        post = PlacePost();
        tc = TradeOf(post);
        ASSERT_NE(tc, nullptr);
    }
    const ComponentDescription *salt = nullptr, *cloth = nullptr, *ore = nullptr, *plain = nullptr, *lamb = nullptr;
    ComponentEntity* post = nullptr;
    TradeComponent* tc = nullptr;
};

// ---------------------------------------------------------------- data

TEST_F(Trade, DescriptionsThatBreakTheRulesAreRefusedWhenTheyLoad) {
    const char* bad[] = {"economy/trade/bad/NoMerchants.rsc", "economy/trade/bad/NoSchedule.rsc",
                         "economy/trade/bad/WideRange.rsc", "economy/trade/bad/NothingToSell.rsc",
                         "economy/trade/bad/GoodWithoutValue.rsc", "economy/trade/bad/NegativeValue.rsc",
                         "economy/trade/bad/UnknownSelection.rsc"};
    for (const char* path : bad) {
        // Errors gather in the factory, so they are cleared for each path; otherwise front() could
        // be the message of an earlier file.
        F().ClearErrors();
        EXPECT_EQ(F().FindOrLoad(path), nullptr) << path;
        ASSERT_FALSE(F().GetErrors().empty()) << path;
        // The message must give the file name followed by a colon, so that whoever edits the data
        // can find the faulty file.
        EXPECT_NE(F().GetErrors().front().str().find(".rsc:"), std::string::npos) << F().GetErrors().front().str();
    }
    const TradeDescription* d = tc->GetTrade();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->merchants.size(), 2u);
    EXPECT_EQ(d->schedule.size(), 2u);
    EXPECT_EQ(d->orderCategories.size(), 2u);
    EXPECT_FLOAT_EQ(d->diseaseFactor, 0.5f);
    const ValueDescription* v = GetValue(salt);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->value, 10);
    EXPECT_EQ(v->minimumQuantity, 40);
    EXPECT_EQ(GetValue(plain), nullptr);
}

TEST_F(Trade, PlacedPostNamesItsMerchantsAndSetsUpItsStandingOrders) {
    ASSERT_EQ(tc->GetMerchants().size(), 2u);
    // Which merchant gets which name is not fixed, so either name is accepted for both.
    for (const auto& m : tc->GetMerchants()) EXPECT_TRUE(m.name == System::String("Wren") || m.name == System::String("Rook"));
    ASSERT_EQ(tc->GetStandingOrders().size(), 2u);
    EXPECT_EQ(tc->GetStandingOrders()[1].categoryMask, 0x4000u);
    EXPECT_EQ(tc->GetStandingOrders()[1].categoryIndex, 1);
    EXPECT_EQ(tc->GetStandingOrders()[1].limit, 0);
    // The window names each order by its category, wherever the player moved it.
    EXPECT_EQ(tc->GetOrderCategoryName(0), System::String("Victuals"));
    // The swap moves whole orders, each with its mask and its category index. The name is looked
    // up through that index and not through the position in the list, so Garments now comes first.
    // Position 2 is past the end and gives an empty name.
    tc->SwapStandingOrders(0, 1);
    EXPECT_EQ(tc->GetOrderCategoryName(0), System::String("Garments"));
    EXPECT_EQ(tc->GetStandingOrders()[0].categoryMask, 0x4000u);
    EXPECT_EQ(tc->GetOrderCategoryName(2), System::String());
    EXPECT_EQ(tc->GetOrderCategoryIcon(0), -1);   // no icon sheet
    // Operating from the start: on the town's trade list once, however often it waits again.
    EXPECT_EQ(StateOf(post), TradeLimits::StateWaiting);
    ASSERT_EQ(registry->CountTradeSites(), 1);
    EXPECT_EQ(registry->GetTradeSite(0), post);
}

// ---------------------------------------------------------------- prices

TEST_F(Trade, PriceTable) {
    // A price is the ware's value times the merchant's share for its category, cut down to a whole
    // number: salt at three quarters is 7.5 and becomes 7, ore is 4 x 0.75 = 3. Merchant -1 means
    // nobody is there and gives the full value. A category the merchant gives no share for is
    // priced 0.
    struct Row {
        int32 merchant;
        const ComponentDescription* const* kind;
        int32 price;
    };
    // Salter: food full, clothes three quarters. Pedlar: clothes full, food and iron three quarters.
    const Row rows[] = {
        {-1, &salt, 10}, {-1, &cloth, 8}, {-1, &ore, 4}, {-1, &plain, 0}, {-1, &lamb, 30},
        {0, &salt, 10},  {0, &cloth, 6},  {0, &ore, 0},  {0, &plain, 0},  {0, &lamb, 0},
        {1, &salt, 7},   {1, &cloth, 8},  {1, &ore, 3},  {1, &plain, 0},
    };
    for (const Row& r : rows) {
        tc->StageMerchant(r.merchant, {});
        EXPECT_EQ(tc->GetPrice(*r.kind), r.price) << "merchant " << r.merchant << " kind " << (*r.kind ? 1 : 0);
    }
    EXPECT_EQ(tc->GetPrice(nullptr), 0);
}

TEST_F(Trade, MerchantsDealInTheirGoodsThenInLoadedTemplatesInLoadOrder) {
    // The same list is passed to each call without being emptied here, so CollectTradeableTypes
    // must clear it first. Without that, the salter's three wares would still stand before the
    // pedlar's, and the last call, with no merchant, would not end with an empty list.
    std::vector<const ComponentDescription*> list;
    tc->StageMerchant(0, {});
    tc->CollectTradeableTypes(list);
    // Explicit cloth, salt by its food flag, the lamb by its selection category; plain has no value.
    EXPECT_EQ(list, (std::vector<const ComponentDescription*>{cloth, salt, lamb}));
    tc->StageMerchant(1, {});
    tc->CollectTradeableTypes(list);
    // Explicit and by mask: twice.
    EXPECT_EQ(list, (std::vector<const ComponentDescription*>{salt, salt}));
    tc->StageMerchant(-1, {});
    tc->CollectTradeableTypes(list);
    EXPECT_TRUE(list.empty());
}

// ---------------------------------------------------------------- schedule

TEST_F(Trade, ScheduleRowTable) {
    // Thresholds 2 and 5: a row serves while the town is smaller than its threshold.
    const int32 rows[][2] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 1}, {9, 1}};
    // With 1 citizen row 0 serves, and at 2 the town has reached that row's threshold and moves on
    // to row 1. From 5 citizens on no threshold is left above the town, and the last row goes on
    // serving.
    for (const auto& r : rows) {
        SetCitizens(r[0]);
        EXPECT_EQ(tc->GetScheduleRow(), r[1]) << r[0] << " citizens";
    }
}

TEST_F(Trade, NextVisitIsDrawnFromTheRowAndNeverBelowOneStep) {
    SetCitizens(9);   // row 1: half a month, no range
    tc->ScheduleNextVisit();
    // Half a month is 150 seconds, so a month is 300. Row 0 then draws between 300 - 150 and 300 +
    // 150 seconds, the bounds checked below.
    EXPECT_EQ(tc->GetVisitTimer(), System::Time::FromSeconds(150));
    SetCitizens(0);   // row 0: a month, give or take half
    for (int32 i = 0; i < 20; ++i) {
        tc->ScheduleNextVisit();
        EXPECT_GE(tc->GetVisitTimer(), System::Time::FromSeconds(150));
        EXPECT_LE(tc->GetVisitTimer(), System::Time::FromSeconds(450));
    }
    // A row whose range reaches past its base (data written in code) still waits a step.
    auto* d = const_cast<TradeDescription*>(tc->GetTrade());
    const float range = d->schedule[0].intervalRange;
    // A range of five months around a base of one would reach down to 300 - 1500 = -1200 seconds.
    // The draw has to be raised to MinimumWait, or the timer could start at or below zero. Forty
    // draws make it very likely that some land there.
    d->schedule[0].intervalRange = 5.0f;
    for (int32 i = 0; i < 40; ++i) {
        tc->ScheduleNextVisit();
        EXPECT_GE(tc->GetVisitTimer(), TradeLimits::MinimumWait);
    }
    // The range was changed in the post's own description, so the loaded value goes back in.
    d->schedule[0].intervalRange = range;
}

// ---------------------------------------------------------------- offers and orders

// Builds offers until the merchant kind has come; false when it never did.
bool BuildFor(TradeComponent* tc, int32 kind) {
    // BuildOffers picks the merchant itself, so the wanted one may take several tries. The limit
    // turns a merchant that never comes into a failed assertion instead of an endless loop.
    for (int32 i = 0; i < 64; ++i) {
        tc->BuildOffers();
        if (tc->GetMerchantKind() == kind) return true;
    }
    return false;
}

TEST_F(Trade, OffersFollowTheScheduleRow) {
    // The last three fields give the units that one drawn line adds for each ware. In row 1 cloth
    // goes from 30 to 10 and lambs from 4 to 1, rounded down, while salt would fall to 33 and is
    // lifted to its minimum of 40.
    struct Row {
        int32 citizens;
        int32 merchant;
        int32 lines;
        int32 saltPerLine, clothPerLine, lambPerLine;
    };
    // Row 0 halves the lines; row 1 divides quantities by 3 (salt's minimum of 40 holds it up).
    const Row rows[] = {{0, 0, 3, 100, 30, 4}, {0, 1, 1, 100, 30, 4}, {9, 0, 6, 40, 10, 1}, {9, 1, 2, 40, 10, 1}};
    for (const Row& r : rows) {
        SetCitizens(r.citizens);
        ASSERT_TRUE(BuildFor(tc, r.merchant));
        int32 lines = 0;
        for (const auto& o : tc->GetOffers()) {
            const int32 per = o.itemType == salt ? r.saltPerLine : o.itemType == cloth ? r.clothPerLine : r.lambPerLine;
            // Which wares are drawn is left to chance, but the number of lines is not. Each count
            // must be a whole multiple of its line quantity, and the quotient gives the lines
            // back: 200 salt in row 0 stands for two lines.
            ASSERT_EQ(o.count % per, 0) << r.citizens << "/" << r.merchant;
            lines += o.count / per;
            // Offers ask the full value whichever merchant came; the merchant's share lowers only
            // what GetPrice gives for the town's goods.
            EXPECT_EQ(o.price, GetValue(o.itemType)->value);
            // One offer per kind: lines drawing the same kind add up.
            int32 same = 0;
            for (const auto& other : tc->GetOffers()) same += other.itemType == o.itemType;
            EXPECT_EQ(same, 1);
        }
        EXPECT_EQ(lines, r.lines) << r.citizens << "/" << r.merchant;
    }
}

TEST_F(Trade, OrderedGoodsComeDearerOnceOrForGood) {
    for (int32 mode : {TradeLimits::OrderOnce, TradeLimits::OrderKept}) {
        // BuildOffers may bring either merchant, so both get the same order and mode beforehand.
        for (int32 k = 0; k < 2; ++k) {
            tc->StageMerchant(k, {});
            tc->ToggleOrder(ore, true);
            tc->ToggleOrder(cloth, true);
            tc->ToggleOrder(cloth, true);   // a second toggle takes it off again
            tc->SetOrderMode(mode);
            EXPECT_TRUE(tc->IsOrdered(ore));
            EXPECT_FALSE(tc->IsOrdered(cloth));
        }
        tc->BuildOffers();
        const int32 kind = tc->GetMerchantKind();
        // An order replaces the usual draw: ore is the only offer, with none of the merchant's
        // ordinary lines beside it.
        ASSERT_EQ(tc->GetOffers().size(), 1u);
        EXPECT_EQ(tc->GetOffers()[0].itemType, ore);
        EXPECT_EQ(tc->GetOffers()[0].price, 5);   // 4 x 1.25
        const auto& merchant = tc->GetMerchants()[size_t(kind)];
        // An order placed once is used up by the visit, list and mode together. A kept one stays
        // for the next visit.
        if (mode == TradeLimits::OrderOnce) {
            EXPECT_TRUE(merchant.orders.empty());
            EXPECT_EQ(merchant.orderMode, TradeLimits::OrderNone);
        } else {
            EXPECT_EQ(merchant.orders.size(), 1u);
            EXPECT_EQ(merchant.orderMode, TradeLimits::OrderKept);
        }
        for (int32 k = 0; k < 2; ++k) {
            tc->StageMerchant(k, {});
            // With false the call only takes an order off and never adds one. Both merchants must
            // end without ore, because the next round's toggle would otherwise remove it instead
            // of ordering it. After a single order, the merchant that came has none left and the
            // other still has his.
            tc->ToggleOrder(ore, false);
            tc->SetOrderMode(TradeLimits::OrderNone);
        }
    }
    // Without a merchant, orders are not touched.
    tc->StageMerchant(-1, {});
    tc->ToggleOrder(ore, true);
    EXPECT_FALSE(tc->IsOrdered(ore));
}

TEST_F(Trade, TakingFromAnOfferDeletesItWhenEmpty) {
    tc->StageMerchant(0, {{salt, 10, 5}, {cloth, 6, 3}});
    tc->TakeFromOffer(salt, 2);
    ASSERT_EQ(tc->GetOffers().size(), 2u);
    EXPECT_EQ(tc->GetOffers()[0].count, 3);
    // 5 - 2 - 3 leaves 0, so the salt offer is erased and cloth moves down to index 0. Code that
    // holds an index into the offers must look it up again after taking.
    tc->TakeFromOffer(salt, 3);
    ASSERT_EQ(tc->GetOffers().size(), 1u);
    EXPECT_EQ(tc->GetOffers()[0].itemType, cloth);
    tc->TakeFromOffer(cloth, 9);   // more than offered: gone, never negative
    EXPECT_TRUE(tc->GetOffers().empty());
    tc->StageMerchant(0, {{salt, 10, 5}});
    // Clearing the offers also sends the merchant away, so afterwards the post has neither.
    tc->ClearOffers();
    EXPECT_TRUE(tc->GetOffers().empty());
    EXPECT_EQ(tc->GetMerchantKind(), TradeLimits::NoMerchant);
}

// ---------------------------------------------------------------- automatic exchange

struct Held {
    const ComponentDescription* const* kind;
    int32 count;
};
struct StagedOffer {
    const ComponentDescription* const* kind;
    int32 price;
    int32 count;
};
struct ExchangeCase {
    const char* name;
    int32 merchant;
    std::vector<StagedOffer> offers;
    // A limit is the number of units to buy in this exchange, not a stock level to reach: with 195
    // cloth in store and a limit of 5, five more are still bought. A limit of 0 buys nothing.
    int32 foodLimit, clothesLimit;
    std::vector<Held> storage;
    int32 capacity;
    std::vector<Held> after;
    // The worth of the goods handed over at the merchant's prices, which can exceed the cost of
    // what was bought. In the first case 5 units at 10 cost 50, and 9 cloth at 6 pay 54, since 8
    // would give only 48.
    int32 paid;
    // What is left of each offer, in the order staged. AutoTrade keeps an emptied offer in the
    // list with a count of 0, whereas TakeFromOffer erases it.
    std::vector<int32> offersAfter;
};

// The town pays in whole units of goods the merchant values. One salt gives a budget of 10, which
// buys two cloth at 4 and leaves 2 over that buy nothing. In the full storage case room is counted
// before payment leaves: 10 salt go in and cost 17 cloth, then 5 cloth fit and cost 5 more, so 195
// - 22 + 5 = 178 and 22 x 6 = 132 is paid.
TEST_F(Trade, AutomaticExchangeTable) {
    // Salter pays salt 10, cloth 6, ore 0.
    const ExchangeCase cases[] = {
        {"offers served in turn", 0, {{&salt, 10, 3}, {&plain, 10, 3}}, 5, 0, {{&cloth, 100}}, 400,
         {{&cloth, 91}, {&salt, 3}, {&plain, 2}}, 54, {0, 1}},
        {"budget short by a part of a price: the unpaid unit stays with the merchant", 0, {{&cloth, 4, 9}}, 0, 9,
         {{&salt, 1}}, 400, {{&cloth, 2}}, 10, {7}},
        {"budget met exactly", 0, {{&cloth, 4, 9}}, 0, 9, {{&salt, 2}}, 400, {{&cloth, 5}}, 20, {4}},
        {"storage full ends the order; its payment makes room for the next", 0, {{&salt, 10, 20}, {&cloth, 6, 5}}, 20, 5,
         {{&cloth, 195}}, 400, {{&cloth, 178}, {&salt, 10}}, 132, {10, 0}},
        {"nothing the merchant values: nothing bought", 0, {{&salt, 10, 5}}, 5, 0, {{&ore, 50}}, 400, {{&ore, 50}}, 0,
         {5}},
        {"goods of no price are never handed over", 0, {{&cloth, 6, 2}}, 0, 2, {{&ore, 5}, {&salt, 2}}, 400,
         {{&ore, 5}, {&cloth, 2}}, 20, {0}},
        {"no order, no exchange", 0, {{&salt, 10, 5}}, 0, 0, {{&cloth, 10}}, 400, {{&cloth, 10}}, 0, {5}},
    };
    StorageComponent* storage = StorageOf(post);
    ASSERT_NE(storage, nullptr);
    for (const ExchangeCase& c : cases) {
        // The registry adds up trade value over all cases, so only the difference belongs to this
        // one.
        const int32 valueBefore = registry->GetTradeValue();
        storage->Clear();
        storage->SetCapacity(c.capacity);
        for (const Held& h : c.storage) storage->Add(*h.kind, h.count);
        std::vector<TradeComponent::Offer> offers;
        for (const StagedOffer& o : c.offers) offers.push_back({*o.kind, o.price, o.count});
        tc->StageMerchant(c.merchant, offers);
        tc->SetOrderLimit(0, c.foodLimit);
        tc->SetOrderLimit(1, c.clothesLimit);
        tc->AutoTrade();
        // The entry count is compared as well as the listed goods, so a ware that should have been
        // paid away completely cannot stay behind unnoticed.
        ASSERT_EQ(storage->GetEntryCount(), int32(c.after.size())) << c.name;
        for (const Held& h : c.after) EXPECT_EQ(storage->GetCount(*h.kind), h.count) << c.name;
        EXPECT_EQ(registry->GetTradeValue() - valueBefore, c.paid) << c.name;
        ASSERT_EQ(tc->GetOffers().size(), c.offersAfter.size()) << c.name;
        for (size_t i = 0; i < c.offersAfter.size(); ++i) EXPECT_EQ(tc->GetOffers()[i].count, c.offersAfter[i]) << c.name;
        // Every trade brings the merchant's disease along.
        EXPECT_FLOAT_EQ(registry->GetTradeDiseaseFactor(), 0.5f) << c.name;
        EXPECT_EQ(registry->GetTradeDiseaseExpiry(), System::Time::FromSeconds(600)) << c.name;
    }
}

// ---------------------------------------------------------------- bought animals

// The post's create points, two and four cells east and one and three north of its centre, bound
// the pen: cells 16 to 18 by 13 to 15 for the post at (14, 12). By the map's north edge the pen
// is cut to the map's last row and every animal comes out on it. Nothing is let out of a template
// that is no kept animal, nor by a building without the two points.
TEST_F(Trade, BoughtAnimalsWaitInThePostsPenAsFreeLivestock) {
    auto* sheep = const_cast<ComponentDescription*>(Load<ComponentDescription>("farm/Sheep.rsc"));
    ASSERT_NE(sheep, nullptr) << Errors();
    // Two rows below the map's end, the create points fall on rows Size - 1 and Size + 1. Only the
    // first lies on the map, which leaves a pen one row high.
    ComponentEntity* byTheEdge = PlacePost(PostColumn, Size - 2);
    ComponentEntity* store = Place("Storehouse", 4, 4, 2, 2);
    // Old reports are dropped so that the one looked for at the end must come from the cases
    // below.
    ContentReport::Clear();
    struct Case {
        const char* name;
        ComponentEntity* at;
        const ComponentDescription* animal;
        int32 let, column, row, width, height;
    } cases[] = {
        {"the post", post, sheep, 4, 16, 13, 3, 3},
        {"a post by the north edge", byTheEdge, sheep, 3, 16, Size - 1, 3, 1},
        {"no kept animal", post, lamb, 0, 0, 0, 0, 0},
        {"no create points", store, sheep, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trade.placed.clear();
        const int32 free = registry->CountLivestock();
        const bool can = TradeComponent::CanSpawnBoughtAnimals(*c.at, c.animal);
        EXPECT_EQ(can, c.let > 0);
        // Where the check says no, two animals are asked for all the same. SpawnBoughtAnimals must
        // refuse by itself and return 0, without relying on the caller to have asked first.
        EXPECT_EQ(TradeComponent::SpawnBoughtAnimals(*c.at, const_cast<ComponentDescription*>(c.animal), can ? c.let : 2), c.let);
        ASSERT_EQ(int32(trade.placed.size()), c.let);
        EXPECT_EQ(registry->CountLivestock() - free, c.let) << "every animal let out waits in the free list";
        for (size_t i = 0; i < trade.placed.size(); ++i) {
            const BoughtAnimal& a = trade.placed[i];
            EXPECT_EQ(a.column, c.column);
            EXPECT_EQ(a.row, c.row);
            EXPECT_EQ(a.width, c.width);
            EXPECT_EQ(a.height, c.height);
            // Cells are numbered row by row, so the remainder by Size is the column and the
            // quotient the row. For column 16, row 13 the index is 13 x Size + 16. The upper
            // bounds are exclusive: a pen 3 wide from column 16 ends before 19.
            const int32 cell = world->map->CellIndexAt(a.position);
            EXPECT_TRUE(world->map->IsInside(a.position)) << a.position.x << ", " << a.position.y;
            EXPECT_GE(cell % Size, c.column);
            EXPECT_LT(cell % Size, c.column + c.width);
            EXPECT_GE(cell / Size, c.row);
            EXPECT_LT(cell / Size, c.row + c.height);
            EXPECT_GE(a.ageShare, 0.0f);
            EXPECT_LT(a.ageShare, 1.0f);
            if (i > 0) { EXPECT_NE(a.female, trade.placed[i - 1].female) << "sexes alternate"; }
        }
    }
    bool reported = false;
    for (const std::string& r : ContentReport::GetReports()) reported |= r.find("create points") != std::string::npos;
    EXPECT_TRUE(reported) << "a building asked to let animals out without its points is named";
}

// ---------------------------------------------------------------- saved block

std::vector<uint8> SavePost(TradeComponent& tc) {
    IO::MemoryStream out;
    {
        Object::PersistScope scope(out);
        tc.Persist(out);
    }
    return out.GetBytes();
}

// The persist scope is closed before the stream is asked whether it failed, so a failure raised
// while closing counts as well. SavePost likewise takes its bytes only after its scope has ended.
bool LoadPost(TradeComponent& tc, const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    {
        Object::PersistScope scope(in);
        tc.Persist(in);
    }
    return !in.HasFailed();
}

TEST_F(Trade, SavedBlockRoundTripsByteForByte) {
    tc->StageMerchant(1, {{salt, 10, 40}, {ore, 3, 20}});
    tc->ToggleOrder(cloth, true);
    tc->SetOrderMode(TradeLimits::OrderKept);
    // Ore is set before salt on purpose: the targets are kept in load order, so salt must still
    // come first in the copy.
    tc->SetStockTarget(ore, 12);
    tc->SetStockTarget(salt, 30);
    // The limit goes to the second order, which the swap then moves to the front. The copy must
    // show 7 and category index 1 at position 0, so losing either the limit or the new order would
    // be seen.
    tc->SetOrderLimit(1, 7);
    tc->SwapStandingOrders(0, 1);
    tc->SetPurchaseMode(TradeLimits::PurchaseOnDeparture);
    tc->SetMerchantHeld(true);
    tc->SetVisitTimer(System::Time::FromSeconds(123.5));
    const std::vector<uint8> bytes = SavePost(*tc);

    TradeComponent copy;
    // The copy belongs to no entity, so it is given the post's description by hand before it
    // loads.
    copy.SetDescription(tc->GetDescription());
    ASSERT_TRUE(LoadPost(copy, bytes));
    // Saving the copy again and comparing bytes covers every saved field, including those the
    // checks below do not read one by one.
    EXPECT_EQ(SavePost(copy), bytes);
    EXPECT_EQ(copy.GetMerchantKind(), 1);
    ASSERT_EQ(copy.GetOffers().size(), 2u);
    EXPECT_EQ(copy.GetOffers()[1].itemType, ore);
    EXPECT_EQ(copy.GetStockTarget(ore), 12);
    EXPECT_EQ(copy.GetStockTargets().begin()->first, salt);   // targets walk in load order
    EXPECT_EQ(copy.GetStandingOrders()[0].limit, 7);
    EXPECT_EQ(copy.GetStandingOrders()[0].categoryIndex, 1);
    EXPECT_TRUE(copy.IsOrdered(cloth));
    EXPECT_EQ(copy.GetPurchaseMode(), TradeLimits::PurchaseOnDeparture);
    EXPECT_TRUE(copy.IsMerchantHeld());
    EXPECT_EQ(copy.GetVisitTimer(), System::Time::FromSeconds(123.5));
}

TEST_F(Trade, CorruptSavedBlocksFailAndChangeNothing) {
    tc->StageMerchant(0, {{salt, 10, 40}});
    tc->SetStockTarget(salt, 30);
    const std::vector<uint8> good = SavePost(*tc);
    // The component's and the controller's part, then the post's block written by hand.
    auto crafted = [&](int32 offers, int32 price, int32 targets, int32 merchants, int32 orders, int32 limit) {
        IO::MemoryStream out;
        {
            Object::PersistScope scope(out);
            TradeComponent bare;
            bare.SetDescription(tc->GetDescription());
            // The qualified call writes only the base part and skips the post's own block, which
            // the lines below then write field by field with chosen faults.
            bare.ControllerComponent::Persist(out);
            IO::Serializer s(out, TradeLimits::TradeVersion);
            s.Serialize(offers);
            // The claimed count goes out unchanged, but at most two offers follow it, so a million
            // claimed offers run past the data. A negative count would write none. Merchants and
            // orders are capped in the same way, at one each.
            for (int32 i = 0; i < std::min(offers, 2); ++i) {
                Object::ExternalPtr<ComponentDescription> ref(const_cast<ComponentDescription*>(salt));
                ref.Serialize(s);
                s.Serialize(price);
                int32 count = 5;
                s.Serialize(count);
            }
            int32 kind = -1;
            s.Serialize(kind);
            // Only the count of targets is written and no target ever follows, so 0 is the one
            // value that keeps the rest of the block in step.
            s.Serialize(targets);
            s.Serialize(merchants);
            for (int32 i = 0; i < std::min(merchants, 1); ++i) {
                System::String name("Wren");
                s.Serialize(name);
                int32 none = 0;
                s.Serialize(none);
                s.Serialize(none);
            }
            s.Serialize(orders);
            for (int32 i = 0; i < std::min(orders, 1); ++i) {
                uint32 mask = 0x20;
                s.Serialize(mask);
                s.Serialize(limit);
                int32 index = 0;
                s.Serialize(index);
            }
        }
        return out.GetBytes();
    };
    struct Case {
        const char* name;
        std::vector<uint8> bytes;
    };
    std::vector<uint8> truncated = good;
    // Losing just the last three bytes makes the read fail near its end, when most of the block
    // has already been read. It checks that nothing is taken over early.
    truncated.resize(good.size() - 3);
    const Case cases[] = {
        {"truncated", truncated},
        {"offer count past the data", crafted(1000000, 10, 0, 0, 0, 0)},
        {"offer price 0", crafted(1, 0, 0, 0, 0, 0)},
        {"negative target count", crafted(0, 10, -1, 0, 0, 0)},
        {"merchant count past the data", crafted(0, 10, 0, 70000, 0, 0)},
        {"negative order limit", crafted(0, 10, 0, 1, 1, -4)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadPost(*tc, c.bytes)) << c.name;
        // The blocks are loaded into the live post, one after another. Comparing its saved bytes
        // checks the whole saved state, and shows that each next case starts from the same state
        // as the first.
        EXPECT_EQ(SavePost(*tc), good) << c.name;
    }
}

}  // namespace
