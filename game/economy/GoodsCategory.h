#pragma once
// Which row of the town's stock a kind of goods counts in, and which job kinds carry or clear it.
//
// One table decides the row for every reader (stock totals, used and produced counters, the
// interface): an item with two row bits counts in the same row everywhere. Food is tested first,
// so a loaf flagged food and wood is food.
#include "game/economy/EconomyLimits.h"
#include "system/Types.h"

class ComponentDescription;

// Stock row 0..9 of the goods, -1 for none (or for a template that is not goods).
int32 GetResourceCategory(const ComponentDescription* itemType);
int32 GetResourceCategoryOfFlags(uint32 flags);
// The selecting flag of a row; 0 outside the rows.
uint32 GetResourceCategoryFlag(int32 category);
// The flag of a household need (0 food, 1 fuel, 2 tools, 3 herbs, 4 clothes); 0 for any other.
uint32 GetNeedFlag(int32 need);

// Job-kind mask of the pickup job of a pile of goods with these flags.
int32 GetPickupJobKind(uint32 flags);
// Job-kind mask of a clearing job that yields goods with these flags.
int32 GetClearingJobKind(uint32 flags);
