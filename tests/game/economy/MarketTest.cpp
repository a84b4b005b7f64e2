// A market's stall stocked from the town's storages toward the shares of its description, and
// emptied by households fetching from it. The vendors' trips are driven here one by one with the
// operations they use: the registry's searches, the storages and the description's targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EconomyTestSupport.h"
#include "game/economy/MarketDescription.h"
#include "game/economy/MarketLocationComponent.h"

using EconomyTest::Town;

namespace {

class Market : public EconomyTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(48);
        bread = Template("Bread");        // food
        firewood = Template("Firewood");  // fuel, 2 a unit
        herbs = Template("Herbs");
        north = Place("Storehouse", 10, 30);
        south = Place("Storehouse", 30, 6);
        registry->AddStorageLocation(north);
        registry->AddStorageLocation(south);
        // Storehouses start with 20 bread: the north one keeps firewood only.
        StorageOf(north)->Remove(bread, 20);
        StorageOf(north)->Add(firewood, 40);
        StorageOf(south)->Add(bread, 60);
        StorageOf(south)->Add(herbs, 10);
        market = Place("Market", 20, 20);
        registry->AddMarketLocation(market);
        description = market->GetTemplate()->FindDescription<MarketDescription>();
        ASSERT_NE(description, nullptr);
    }

    // Units the stall holds of goods whose flags meet the mask, space counted per unit.
    int32 Held(uint32 mask) const {
        int32 units = 0;
        for (const StorageEntry& e : StorageOf(market)->GetEntries())
            if (GetGoodsFlags(e.itemType) & mask) units += e.count;
        return units;
    }
    bool BelowThreshold() const {
        const StorageComponent* stall = StorageOf(market);
        return float(stall->GetUsedSpace()) < description->fillThreshold * float(stall->GetCapacity());
    }
    // One vendor's trip: the first share short of its target fetches what it lacks (as far as a
    // source holds it and the stall has room) from the nearest storage holding goods of it.
    // Returns the units brought.
    int32 RestockTrip() {
        if (!BelowThreshold()) return 0;
        StorageComponent* stall = StorageOf(market);
        const int32 door = Cell(20, 18);
        for (const MarketDescription::StockShare& share : description->shares) {
            const int32 missing = MarketDescription::TargetUnits(share, stall->GetCapacity()) - Held(share.categoryMask);
            if (missing <= 0) continue;
            for (ComponentDescription* kind : {bread, firewood, herbs}) {
                if (!(GetGoodsFlags(kind) & share.categoryMask)) continue;
                int32 amount = missing;
                while (amount > 0 && !stall->CanStore(kind, amount)) --amount;
                Math::Vector3 at;
                ComponentEntity* source = nullptr;
                while (amount > 0 && !(source = registry->FindStorageFor(door, kind, amount, false, at, market)))
                    --amount;
                if (!source) continue;
                const int32 taken = StorageOf(source)->Remove(kind, amount);
                stall->Add(kind, taken);
                return taken;
            }
        }
        return 0;
    }
    void Restock() {
        for (int32 trips = 0; trips < 20 && RestockTrip() > 0; ++trips) {}
    }
    // A household near the market fetches one unit for the need; the item it got.
    const ComponentDescription* Fetch(int32 need) {
        const ComponentDescription* item = nullptr;
        Math::Vector3 at;
        ComponentEntity* supplier = registry->FindSupplier(Cell(21, 14), -1, item, at, need);
        if (!supplier || !item) return nullptr;
        fetchedFrom.push_back(supplier);
        return StorageOf(supplier)->Remove(item, 1) == 1 ? item : nullptr;
    }

    ComponentDescription* bread = nullptr;
    ComponentDescription* firewood = nullptr;
    ComponentDescription* herbs = nullptr;
    ComponentEntity* north = nullptr;
    ComponentEntity* south = nullptr;
    ComponentEntity* market = nullptr;
    const MarketDescription* description = nullptr;
    std::vector<ComponentEntity*> fetchedFrom;
};

TEST_F(Market, StockedToTheSharesOfItsCapacity) {
    // Capacity 100: 60 for food, 30 for fuel; herbs have no share.
    EXPECT_EQ(MarketDescription::TargetUnits(description->shares[0], 100), 60);
    EXPECT_EQ(MarketDescription::TargetUnits(description->shares[1], 100), 30);
    EXPECT_EQ(MarketDescription::TargetUnits({GoodsFlags::Food, 0.333f}, 10), 3) << "toward zero";
    Restock();
    // Fuel stops short of 30: firewood takes two a unit and the stall is full at 100 space.
    EXPECT_EQ(StorageOf(market)->GetCount(bread), 60);
    EXPECT_EQ(StorageOf(market)->GetCount(firewood), 20);
    EXPECT_EQ(StorageOf(market)->GetCount(herbs), 0);
    EXPECT_EQ(StorageOf(south)->GetCount(bread), 20) << "taken from the storehouse that held it";
    EXPECT_EQ(StorageOf(north)->GetCount(firewood), 20);
    EXPECT_FALSE(BelowThreshold());
    EXPECT_EQ(RestockTrip(), 0) << "no trip once the stall is as full as its threshold";
}

TEST_F(Market, HouseholdsEmptyItAndTheVendorsRefillTheLackingShares) {
    Restock();
    // The market is nearer to the household than either storehouse.
    for (int32 i = 0; i < 25; ++i) EXPECT_EQ(Fetch(0), bread);
    for (int32 i = 0; i < 5; ++i) EXPECT_EQ(Fetch(1), firewood);
    EXPECT_TRUE(std::all_of(fetchedFrom.begin(), fetchedFrom.end(), [&](ComponentEntity* e) { return e == market; }));
    EXPECT_EQ(StorageOf(market)->GetCount(bread), 35);
    EXPECT_EQ(StorageOf(market)->GetCount(firewood), 15);

    // Food lacks 25 but the town has only 20 left; fuel lacks 15, and 7 more fit.
    Restock();
    EXPECT_EQ(StorageOf(market)->GetCount(bread), 55);
    EXPECT_EQ(StorageOf(south)->GetCount(bread), 0);
    EXPECT_EQ(StorageOf(market)->GetCount(firewood), 22);
    EXPECT_EQ(StorageOf(north)->GetCount(firewood), 13);
    EXPECT_EQ(StorageOf(market)->GetUsedSpace(), 99);

    // Households take the last of the food; the vendors can bring only fuel.
    while (Fetch(0) == bread) {}
    EXPECT_EQ(StorageOf(market)->GetCount(bread), 0);
    EXPECT_EQ(Fetch(0), nullptr);
    EXPECT_EQ(RestockTrip(), 8) << "fuel back to its share of 30";
    EXPECT_EQ(StorageOf(market)->GetCount(firewood), 30);
}

TEST_F(Market, AStallsGoodsCountNeverAsASourceForItself) {
    Restock();
    Math::Vector3 at;
    // Asked for bread from the market's door with the market excluded: only storages answer.
    EXPECT_EQ(registry->FindStorageFor(Cell(20, 18), bread, 10, false, at, market), south);
    EXPECT_EQ(registry->FindStorageFor(Cell(20, 18), bread, 30, false, at, market), nullptr);
    // Not excluded, the market is a place holding bread like any other.
    EXPECT_EQ(registry->FindStorageFor(Cell(20, 18), bread, 30, false, at, nullptr), market);
}

}  // namespace
