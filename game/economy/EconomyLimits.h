#pragma once
// Named numbers of the goods, storage and production classes, with why.
#include "system/Time.h"
#include "system/Types.h"

namespace GoodsFlags {
// Food groups: what a citizen has eaten goes into its diet bits.
constexpr uint32 FoodGroupA = 0x1;
constexpr uint32 FoodGroupB = 0x2;
constexpr uint32 FoodGroupC = 0x4;
constexpr uint32 FoodGroupD = 0x10;
constexpr uint32 Food = 0x20;
// Burnt by homes for warmth; firewood and coal carry it besides their own row bit.
constexpr uint32 Fuel = 0x40;
constexpr uint32 FireWood = 0x80;
constexpr uint32 Coal = 0x100;
constexpr uint32 Tools = 0x200;
constexpr uint32 Wood = 0x400;
constexpr uint32 Stone = 0x800;
constexpr uint32 Iron = 0x1000;
constexpr uint32 Herbs = 0x2000;
constexpr uint32 Clothes = 0x4000;
// A citizen dressing in it reaches the second clothing level.
constexpr uint32 WarmClothes = 0x8000;
// Goods only the pickup job kind 9 carries.
constexpr uint32 Special = 0x10000;
constexpr uint32 Alcohol = 0x20000;
}  // namespace GoodsFlags

namespace EconomyLimits {

// Ten rows of the town's stock, in the registry's record order.
constexpr int32 CategoryCount = 10;
namespace Category {
constexpr int32 Wood = 0, Stone = 1, Iron = 2, FireWood = 3, Tools = 4, Food = 5, Herbs = 6, Clothes = 7,
                Alcohol = 8, Coal = 9, None = -1;
}

// Household needs a stored good is looked up for, by number.
constexpr int32 NeedCount = 5;

// Job-kind masks of the work manager: bit k + 1 is job kind k; mask 1 is "no kind", found only
// through a profession.
constexpr int32 NoJobKind = 1;
constexpr int32 WoodClearingJobKind = 1024;
constexpr int32 StoneClearingJobKind = 2048;
constexpr int32 IronClearingJobKind = 4096;

// A pile left on the ground rots away after a game year.
constexpr System::Time PileLifetime = System::Time::FromTicks(System::Time::TicksPerSecond * 3600);

// Accepted-flags mask of the walkable cell types a storage's rim may be entered from (0, 1, 2,
// 9, 10, 11), of the types that are always connected (5 to 8), and of the walking search.
constexpr uint32 RimCellTypes = 0xE07;
constexpr uint32 OpenCellTypes = 0x1E0;
constexpr uint32 WalkCellTypes = 0xE1F;

// Interaction points of kind 0 are where visitors and carriers stand.
constexpr int32 AccessPointKind = 0;


// Shared controller states of a finished building.
constexpr int32 StateComplete = 2;
constexpr int32 StateTerminated = 3;
constexpr int32 StateEmptying = 4;
constexpr int32 StateDeconstruction = 5;
constexpr int32 StateDamaged = 6;

// Description file versions.
constexpr int32 RawMaterialFileVersion = 8;
constexpr int32 StorageFileVersion = 2;
constexpr int32 StorageLocationFileVersion = 2;
constexpr int32 MarketFileVersion = 3;
constexpr int32 MarketLocationFileVersion = 1;
constexpr int32 ConsumeProduceFileVersion = 12;
constexpr int32 AutoPickupFileVersion = 1;
constexpr int32 HerbalistFileVersion = 2;
constexpr int32 TrackerFileVersion = 1;
constexpr int32 QuarryFileVersion = 4;
constexpr int32 MineFileVersion = 1;
constexpr int32 TerraformFileVersion = 3;
// Every description reads one block of this version.
constexpr int32 DescriptionBlockVersion = 0;

// Saved blocks of the components.
constexpr int32 RawMaterialVersion = 2;
constexpr int32 StorageVersion = 1;
constexpr int32 EmptyBlockVersion = 0;
constexpr int32 ConsumeProduceVersion = 1;
constexpr int32 AutoPickupVersion = 0;
constexpr int32 QuarryVersion = 0;
constexpr int32 MineVersion = 0;
constexpr int32 TerraformVersion = 1;
constexpr int32 TerraformCellsSince = 1;   // version 0 kept only the raised points
constexpr int32 MaxTerraformPoints = 1 << 16;

// The quarry's pit: depths (world height) at the start and at the end of its output limit; a
// pit cell whose surface normal is less upright than this is too steep to walk (cell kind 5).
constexpr float QuarryEndDepth = -7.0f;
constexpr float QuarryStartDepth = -1.5f;
constexpr float QuarrySteepNormal = 0.85f;
constexpr uint8 QuarryClosedCellType = 5;
// The mesh's vertices sit on cell corners; a quarter cell in shifts them onto the height grid.
constexpr float ShapeVertexOffset = 0.25f;
// Terraforming turns these cells under its footprint and back on removal.
constexpr uint8 TerraformFromCellType = 10;
constexpr uint8 TerraformToCellType = 6;
constexpr int32 TrackerVersion = 0;

// Resource defaults.
constexpr float DefaultCarriedScale = 0.33f;
constexpr float DefaultFillThreshold = 1.0f;
constexpr uint32 DefaultWorkAnimation = 11;
constexpr float DefaultWorkTime = 4.0f;
constexpr uint32 DefaultHerbRadius = 6;

}  // namespace EconomyLimits
