// Goods: the one stock-row table every reader uses, the job kinds derived from the flags, the
// goods description's fields and bad values, and the pile's life on the ground.
#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/RawMaterialComponent.h"

using EconomyTest::Town;

namespace {

// Goods with several flags belong to the first row that matches, and the rows do not follow the
// category numbers: food with wood gives 5, not 0, so food is tried before wood. Fuel alone and no
// flags at all match no row and give -1.
TEST(GoodsCategory, FirstMatchingRowWins) {
    struct Row {
        uint32 flags;
        int32 category;
    };
    const Row rows[] = {
        {GoodsFlags::Wood, 0},  {GoodsFlags::Stone, 1}, {GoodsFlags::Iron, 2},
        {GoodsFlags::FireWood | GoodsFlags::Fuel, 3}, {GoodsFlags::Tools, 4}, {GoodsFlags::Food, 5},
        {GoodsFlags::Herbs, 6}, {GoodsFlags::Clothes, 7}, {GoodsFlags::Alcohol, 8}, {GoodsFlags::Coal, 9},
        {GoodsFlags::Food | GoodsFlags::Wood, 5}, {GoodsFlags::Fuel, -1}, {0, -1},
    };
    for (const Row& r : rows) EXPECT_EQ(GetResourceCategoryOfFlags(r.flags), r.category) << r.flags;
    // There and back: the flag of each category must lead to that same category, so no row may be
    // hidden by one before it.
    for (int32 c = 0; c < EconomyLimits::CategoryCount; ++c)
        EXPECT_EQ(GetResourceCategoryOfFlags(GetResourceCategoryFlag(c)), c);
    // One past the highest category in the table above; it has no flag and gives 0 instead of
    // reading beyond the rows.
    EXPECT_EQ(GetResourceCategoryFlag(10), 0u);
}

// Both functions fall back to 1 when no kind fits. Firewood needs the fuel flag as well to get
// pickup kind 4, and iron goes before stone in both. In these rows clearing differs from 1 only
// where wood, stone or iron is set.
TEST(GoodsCategory, PickupAndClearingKinds) {
    struct Row {
        uint32 flags;
        int32 pickup;
        int32 clearing;
    };
    const Row rows[] = {
        {GoodsFlags::FireWood | GoodsFlags::Fuel, 4, 1}, {GoodsFlags::FireWood, 1, 1},
        {GoodsFlags::Food | GoodsFlags::Wood, 2, 1024},  {GoodsFlags::Iron | GoodsFlags::Stone, 64, 4096},
        {GoodsFlags::Stone, 32, 2048},                   {GoodsFlags::Herbs, 256, 1},
        {GoodsFlags::Special | GoodsFlags::Tools, 512, 1}, {GoodsFlags::Clothes, 128, 1},
        {GoodsFlags::Alcohol, 1, 1},                      {GoodsFlags::Coal, 1, 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(GetPickupJobKind(r.flags), r.pickup) << r.flags;
        EXPECT_EQ(GetClearingJobKind(r.flags), r.clearing) << r.flags;
    }
}

class Goods : public EconomyTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(32);
    }
};

// The cake carries the flags of two rows, and stock, use and production must all count it as food
// alone. If one of them tested the flags in its own way, cakes would show up under wood too.
TEST_F(Goods, TwoRowBitsCountInOneRowForStockUseAndProduction) {
    ComponentDescription* cake = Template("Cake");   // food and wood
    ComponentEntity* house = Place("Storehouse", 4, 8);
    registry->AddStorageLocation(house);
    // The storehouse accepts both flags, so that neither can be the reason for a cake to be turned
    // away.
    StorageOf(house)->SetAcceptedFlags(GoodsFlags::Food | GoodsFlags::Wood);
    StorageOf(house)->Add(cake, 7);
    // Comes after the cakes are stored, so that the totals include them.
    registry->ComputeTotals();
    registry->CountUsed(cake, 2);
    registry->CountHarvest(cake, 3);
    EXPECT_EQ(GetResourceCategory(cake), EconomyLimits::Category::Food);
    // 20 is food counted apart from this storehouse, 7 are the cakes.
    EXPECT_EQ(registry->GetStock(EconomyLimits::Category::Food), 20 + 7);
    EXPECT_EQ(registry->GetStock(EconomyLimits::Category::Wood), 0);
    EXPECT_EQ(registry->GetUsed(EconomyLimits::Category::Food), 2);
    EXPECT_EQ(registry->GetProduced(EconomyLimits::Category::Food), 3);
    EXPECT_EQ(registry->GetUsed(EconomyLimits::Category::Wood) + registry->GetProduced(EconomyLimits::Category::Wood), 0);
}

TEST_F(Goods, DescriptionReadsEveryField) {
    const RawMaterialDescription* logs = GetGoods(Template("Logs"));
    ASSERT_NE(logs, nullptr);
    EXPECT_EQ(logs->key, System::String("Logs"));
    // Yields and space are all different numbers, 3, 5 and 4, so two fields read into each other's
    // place would be noticed.
    EXPECT_EQ(logs->basicYield, 3);
    EXPECT_EQ(logs->educatedYield, 5);
    EXPECT_EQ(logs->spacePerUnit, 4);
    EXPECT_EQ(logs->flags, GoodsFlags::Wood);
    EXPECT_FLOAT_EQ(logs->carriedScale, 0.33f);
    EXPECT_EQ(GetSpacePerUnit(Template("Firewood")), 2);
    // No goods take no space; a caller may pass null.
    EXPECT_EQ(GetSpacePerUnit(nullptr), 0);
}

TEST_F(Goods, BadValuesNameTheFileAndLine) {
    const struct {
        const char* path;
        const char* field;
    } cases[] = {
        {"economy/bad/ZeroSpace.rsc", "spacePerUnit"},
        {"economy/bad/NegativeYield.rsc", "basicYield"},
        {"economy/bad/ZeroSpacing.rsc", "cropSpacing"},
    };
    // The message must contain both the path and the name of the field, so that whoever wrote the
    // data can find the bad value.
    for (const auto& c : cases) {
        const std::string error = TestResources::LoadError(c.path);
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST_F(Goods, NewPileHoldsTheBasicYieldAndIsAKnownMaterial) {
    ComponentEntity* pile = Make("Logs");
    auto* raw = pile->GetComponent<RawMaterialComponent>();
    ASSERT_NE(raw, nullptr);
    // The quantity is not passed in: it is the basicYield of the logs, 3.
    EXPECT_EQ(raw->GetQuantity(), 3);
    // Stops the test if the list is empty, before entry 0 is read.
    ASSERT_EQ(registry->CountRawMaterials(), 1);
    EXPECT_EQ(registry->GetRawMaterial(0), Template("Logs"));
    Make("Logs");
    // The registry lists kinds, not piles, so a second pile of logs adds nothing.
    EXPECT_EQ(registry->CountRawMaterials(), 1) << "known once";
}

// Pins the edge of the lifetime: after one update of 3600 s the age equals the limit exactly, and
// the pile may go only once it is older than that.
TEST_F(Goods, PileLiesUntilAYearHasPassed) {
    ComponentEntity* pile = Make("Logs");
    auto* raw = pile->GetComponent<RawMaterialComponent>();
    raw->SetQuantity(9);
    raw->SlowUpdate(System::Time::FromSeconds(3600.0));
    EXPECT_EQ(raw->GetAge(), EconomyLimits::PileLifetime);
    EXPECT_FALSE(pile->IsDead()) << "exactly a year still lies";
}

}  // namespace
