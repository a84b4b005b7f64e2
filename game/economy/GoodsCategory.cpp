/*
 * Translates goods flags into categories and job kinds, and category or need numbers back into
 * flags. Lookups from flags scan a table in order and take the first row that shares a bit, so row
 * order decides for goods with several flags. Lookups from numbers index an array directly after a
 * range check.
 */
#include "game/economy/GoodsCategory.h"

#include "game/economy/RawMaterialDescription.h"

namespace {

struct FlagRow {
    uint32 flag;
    int32 value;
};

using namespace EconomyLimits;

// Scan order, not category numbers: goods flagged both food and herbs count as food because that
// row comes first.
constexpr FlagRow CategoryOrder[CategoryCount] = {
    {GoodsFlags::Food, Category::Food},       {GoodsFlags::FireWood, Category::FireWood},
    {GoodsFlags::Coal, Category::Coal},       {GoodsFlags::Tools, Category::Tools},
    {GoodsFlags::Wood, Category::Wood},       {GoodsFlags::Stone, Category::Stone},
    {GoodsFlags::Iron, Category::Iron},       {GoodsFlags::Herbs, Category::Herbs},
    {GoodsFlags::Clothes, Category::Clothes}, {GoodsFlags::Alcohol, Category::Alcohol},
};

// Indexed by category number, so each flag must sit at the position of its own category. The order
// differs from CategoryOrder, and the two cannot be swapped.
constexpr uint32 CategoryFlags[CategoryCount] = {
    GoodsFlags::Wood,  GoodsFlags::Stone, GoodsFlags::Iron,    GoodsFlags::FireWood, GoodsFlags::Tools,
    GoodsFlags::Food,  GoodsFlags::Herbs, GoodsFlags::Clothes, GoodsFlags::Alcohol,  GoodsFlags::Coal,
};

// Indexed by need number; moving an entry changes which goods answer a need.
constexpr uint32 NeedFlags[NeedCount] = {GoodsFlags::Food, GoodsFlags::Fuel, GoodsFlags::Tools, GoodsFlags::Herbs,
                                         GoodsFlags::Clothes};

// First match wins; food before fuel so that food that burns is still carried as food.
constexpr FlagRow PickupOrder[] = {
    {GoodsFlags::Food, 2},    {GoodsFlags::Fuel, 4},    {GoodsFlags::Wood, 16},
    {GoodsFlags::Iron, 64},   {GoodsFlags::Stone, 32},  {GoodsFlags::Herbs, 256},
    {GoodsFlags::Special, 512}, {GoodsFlags::Tools, 8}, {GoodsFlags::Clothes, 128},
};

// Goods with none of these three flags have no clearing job; with both wood and stone, wood wins.
constexpr FlagRow ClearingOrder[] = {
    {GoodsFlags::Wood, WoodClearingJobKind},
    {GoodsFlags::Iron, IronClearingJobKind},
    {GoodsFlags::Stone, StoneClearingJobKind},
};

template <size_t N>
int32 FirstMatch(const FlagRow (&rows)[N], uint32 flags, int32 none) {
    // One shared bit is enough, so a row whose flag combines several bits matches goods with any
    // of them. Flags of 0 match no row and give the fallback.
    for (const FlagRow& row : rows)
        if (flags & row.flag) return row.value;
    return none;
}

}  // namespace

int32 GetResourceCategoryOfFlags(uint32 flags) { return FirstMatch(CategoryOrder, flags, Category::None); }

// Goods with several category flags still get a single category, the earliest in CategoryOrder.
int32 GetResourceCategory(const ComponentDescription* itemType) {
    const RawMaterialDescription* goods = GetGoods(itemType);
    return goods ? GetResourceCategoryOfFlags(goods->flags) : Category::None;
}

// Numbers out of range, such as -1, give 0, a mask that matches no goods.
uint32 GetResourceCategoryFlag(int32 category) {
    return category >= 0 && category < CategoryCount ? CategoryFlags[category] : 0;
}

uint32 GetNeedFlag(int32 need) { return need >= 0 && need < NeedCount ? NeedFlags[need] : 0; }

// Wood stands before tools in the table, so goods with both flags give 16, not 8.
int32 GetPickupJobKind(uint32 flags) { return FirstMatch(PickupOrder, flags, NoJobKind); }

int32 GetClearingJobKind(uint32 flags) { return FirstMatch(ClearingOrder, flags, NoJobKind); }
