// The town's goods over simulated years: what each category produced and used per year, counted
// by the registry's census and cleared at every sample, and the goods balance of a small town over
// a year, kind by kind.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "EconomyTestSupport.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/EntityManager.h"
#include "game/town/TownLimits.h"

using EconomyTest::Town;

namespace {

class Year : public EconomyTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(40);
        bread = Template("Bread");
        cake = Template("Cake");  // food and wood: counted as food
        wheat = Template("Wheat");
        firewood = Template("Firewood");
        logs = Template("LogPile");
    }
    void TearDown() override {
        piles.ClearAll();
        Town::TearDown();
    }
    static int32 UsedSeries(int32 category) { return TownLimits::FirstCategorySeries + 3 * category + 1; }
    static int32 ProducedSeries(int32 category) { return TownLimits::FirstCategorySeries + 3 * category + 2; }

    ComponentDescription* bread = nullptr;
    ComponentDescription* cake = nullptr;
    ComponentDescription* wheat = nullptr;
    ComponentDescription* firewood = nullptr;
    ComponentDescription* logs = nullptr;
    EntityManager piles;
};

TEST_F(Year, ProducedAndUsedPerCategoryOverTwoYearsClearedAtEverySample) {
    using namespace EconomyLimits;
    // Every quarter month: in year 1, 2 bread eaten, 1 cake eaten, 3 firewood burnt and 5 bread
    // baked; in year 2, 1 bread eaten and 4 logs felled. 48 samples a year.
    const System::Time quarter = TownLimits::CensusPeriod;
    for (int32 q = 0; q < 96; ++q) {
        if (q < 48) {
            registry->CountUsed(bread, 2);
            registry->CountUsed(cake, 1);
            registry->CountUsed(firewood, 3);
            registry->CountHarvest(bread, 5);
        } else {
            registry->CountUsed(bread, 1);
            registry->CountHarvest(logs, 4);
        }
        registry->Update(quarter);
        EXPECT_EQ(registry->GetUsed(Category::Food), 0) << "cleared by the sample of quarter " << q;
        EXPECT_EQ(registry->GetProduced(Category::Wood), 0) << q;
    }
    struct Row {
        int32 series;
        int32 firstYear;
        int32 secondYear;
    };
    const Row rows[] = {
        {UsedSeries(Category::Food), 48 * 3, 48 * 1},  // the cake counts as food only
        {UsedSeries(Category::Wood), 0, 0},
        {UsedSeries(Category::FireWood), 48 * 3, 0},
        {ProducedSeries(Category::Food), 48 * 5, 0},
        {ProducedSeries(Category::Wood), 0, 48 * 4},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(registry->GetStatisticsSum(r.series, 0, 47), r.firstYear) << r.series;
        EXPECT_EQ(registry->GetStatisticsSum(r.series, 48, 95), r.secondYear) << r.series;
    }
}

// A small town for a year, month by month: a woodcutter drops a pile of logs, carriers take the
// piles to storage, a farm brings wheat, a bakehouse bakes by its recipes until its limit, the
// vendors move bread to the market, homes burn firewood and households eat. One pile lies from
// the start and rots. For every kind, the stock at the end (storages, the market and the piles on
// the ground) is the stock at the start plus what was produced, less what was consumed, less what
// was lost: the only loss is a pile rotting after a year on the ground.
TEST_F(Year, EveryKindBalancesOverAYear) {
    ComponentEntity* store = Place("Storehouse", 8, 10);  // starts with 20 bread and 6 tools
    ComponentEntity* yard = Place("Stockyard", 24, 10, 2, 2);
    ComponentEntity* market = Place("Market", 16, 24);
    registry->AddStorageLocation(store);
    registry->AddStorageLocation(yard);
    registry->AddMarketLocation(market);
    StorageOf(store)->Add(wheat, 30);
    StorageOf(yard)->Add(firewood, 24);
    ConsumeProduceComponent* bakehouse = Make("Bakehouse")->GetComponent<ConsumeProduceComponent>();
    ASSERT_NE(bakehouse, nullptr);
    const ConsumeProduceDescription* recipes = bakehouse->GetRecipes();
    TrackerComponent woodcutterTally, bakehouseTally;

    const auto dropPile = [&](int32 cell) {
        auto* pile = new ComponentEntity(logs);
        auto* raw = pile->GetComponent<RawMaterialComponent>();
        raw->PlaceAt(cell, 0.0f);
        piles.Add(pile, 6);
        return raw;
    };
    RawMaterialComponent* old = dropPile(Cell(30, 30));
    old->SlowUpdate(System::Time::FromSeconds(3000.0));  // lying since last year

    std::vector<ComponentDescription*> kinds = {bread, cake, wheat, firewood, logs, Template("Tools")};
    const auto stock = [&]() {
        std::map<const ComponentDescription*, int32> units;
        for (ComponentEntity* e : {store, yard, market})
            for (const StorageEntry& entry : StorageOf(e)->GetEntries()) units[entry.itemType] += entry.count;
        for (int32 i = 0; i < piles.GetEntityCount(); ++i) {
            ComponentEntity* e = piles.GetEntity(i);
            if (e && !e->IsDead()) units[e->GetTemplate()] += e->GetComponent<RawMaterialComponent>()->GetQuantity();
        }
        return units;
    };
    std::map<const ComponentDescription*, int32> produced, consumed, lost;
    const auto store_ = [&](const ComponentDescription* kind, int32 amount, int32 from) {
        Math::Vector3 at;
        ComponentEntity* target = registry->FindStorageFor(from, kind, amount, true, at, market);
        ASSERT_NE(target, nullptr);
        StorageOf(target)->Add(kind, amount);
    };
    // Takes up to the amount from the nearest place holding it; what it took.
    const auto take = [&](const ComponentDescription* kind, int32 amount, int32 from) {
        Math::Vector3 at;
        ComponentEntity* source = registry->FindStorageFor(from, kind, amount, false, at, nullptr);
        return source ? StorageOf(source)->Remove(kind, amount) : 0;
    };

    const std::map<const ComponentDescription*, int32> start = stock();
    const System::Time month = CalendarTime::MonthLength;
    const int32 yearAtStart = calendar.GetYear();
    for (int32 m = 0; m < 12; ++m) {
        // The woodcutter's pile, tallied as it comes into being.
        RawMaterialComponent* fresh = dropPile(Cell(4 + m, 34));
        produced[logs] += fresh->GetQuantity();
        woodcutterTally.Add(logs, fresh->GetQuantity());
        // Carriers take every pile but the old one.
        for (int32 i = 0; i < piles.GetEntityCount(); ++i) {
            ComponentEntity* e = piles.GetEntity(i);
            auto* raw = e ? e->GetComponent<RawMaterialComponent>() : nullptr;
            if (!raw || e->IsDead() || raw == old) continue;
            store_(logs, raw->GetQuantity(), Cell(4 + m, 34));
            piles.Remove(e);
        }
        // The farm's wheat.
        store_(wheat, 6, Cell(8, 8));
        produced[wheat] += 6;
        // The bakehouse: one production a month while below its limit and stocked.
        if (bakehouse->BelowLimit()) {
            const Recipe& recipe = recipes->recipes[size_t(bakehouse->ChooseRecipe())];
            bool stocked = true;
            for (const RecipeInput& in : recipe.inputs) {
                Math::Vector3 at;
                stocked = stocked && registry->FindStorageFor(Cell(8, 8), in.itemType.Get(), in.amount, false, at,
                                                              market) != nullptr;
            }
            if (stocked) {
                for (const RecipeInput& in : recipe.inputs)
                    consumed[in.itemType.Get()] += take(in.itemType.Get(), in.amount, Cell(8, 8));
                store_(recipe.output.Get(), int32(recipe.outputAmount), Cell(8, 8));
                produced[recipe.output.Get()] += int32(recipe.outputAmount);
                bakehouseTally.Add(recipe.output.Get(), int32(recipe.outputAmount));
                bakehouse->AddProduced();
            }
        }
        // Vendors move bread to the market: nothing made, nothing used.
        const int32 moved = StorageOf(store)->Remove(bread, 5);
        StorageOf(market)->Add(bread, moved);
        // Homes burn firewood; households eat whatever food they find.
        consumed[firewood] += take(firewood, 2, Cell(16, 30));
        for (int32 meal = 0; meal < 6; ++meal) {
            const ComponentDescription* item = nullptr;
            Math::Vector3 at;
            ComponentEntity* supplier = registry->FindSupplier(Cell(16, 30), -1, item, at, 0);
            if (supplier) consumed[item] += StorageOf(supplier)->Remove(item, 1);
        }
        // A month on the ground.
        for (int32 i = 0; i < piles.GetEntityCount(); ++i) {
            ComponentEntity* e = piles.GetEntity(i);
            if (!e || e->IsDead()) continue;
            auto* raw = e->GetComponent<RawMaterialComponent>();
            const int32 quantity = raw->GetQuantity();
            raw->SlowUpdate(month);
            if (e->IsDead()) lost[e->GetTemplate()] += quantity;
        }
        calendar.Advance(month);
    }
    EXPECT_EQ(calendar.GetYear(), yearAtStart + 1);

    const std::map<const ComponentDescription*, int32> end = stock();
    const auto at = [](const std::map<const ComponentDescription*, int32>& m, const ComponentDescription* k) {
        const auto it = m.find(k);
        return it == m.end() ? 0 : it->second;
    };
    for (const ComponentDescription* kind : kinds)
        EXPECT_EQ(at(end, kind), at(start, kind) + at(produced, kind) - at(consumed, kind) - at(lost, kind))
            << GetGoods(kind)->key.c_str();
    // The loss is the old pile and nothing else; the bakehouse baked every month, and its tally
    // and the woodcutter's hold what was produced in the year.
    EXPECT_EQ(lost, (std::map<const ComponentDescription*, int32>{{logs, 4}}));
    EXPECT_EQ(bakehouse->GetProducedCount(), 12);
    EXPECT_FALSE(bakehouse->BelowLimit());
    EXPECT_EQ(woodcutterTally.GetAmountOf(TrackerComponent::Current, logs), 48);
    EXPECT_EQ(bakehouseTally.GetAmountOf(TrackerComponent::Current, bread) +
                  bakehouseTally.GetAmountOf(TrackerComponent::Current, cake),
              at(produced, bread) + at(produced, cake));
    EXPECT_GT(at(consumed, bread) + at(consumed, cake), 0);
}

}  // namespace
