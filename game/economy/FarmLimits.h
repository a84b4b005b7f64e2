#pragma once
// Named values of crop fields, orchards and pastures, with why.
#include "system/Types.h"

namespace FarmLimits {

// Resource file versions.
constexpr int32 CropFieldFileVersion = 3;
constexpr int32 OrchardFileVersion = 3;
constexpr int32 PastureFileVersion = 2;
constexpr int32 LivestockFileVersion = 1;
// Saved blocks.
constexpr int32 CropFieldVersion = 0;
constexpr int32 OrchardVersion = 0;
constexpr int32 PastureVersion = 0;
constexpr int32 LivestockVersion = 0;
constexpr int32 ControllerLayerVersion = 0;

// States of a farm's controllers.
constexpr int32 StateComplete = 2;
constexpr int32 StateRemoval = 3;
constexpr int32 StateEmptying = 4;
constexpr int32 StateDeconstruction = 5;
constexpr int32 StateDamaged = 6;
constexpr int32 StatePlanting = 9;
constexpr int32 StateGrowing = 10;
constexpr int32 StateHarvesting = 11;
constexpr int32 StateReplanting = 12;
constexpr int32 StateCuttingDown = 20;
constexpr int32 StateClearingAgain = 21;

// Panel commands, posted as state-machine events.
constexpr int32 EventPlantNow = 3;
constexpr int32 EventHarvestNow = 4;
constexpr int32 EventCutDown = 5;

// Toggle options.
constexpr int32 OptionPlant = 0;
constexpr int32 OptionHarvest = 1;
constexpr int32 OptionEnable = 2;
constexpr int32 OptionCutDown = 3;
constexpr int32 OptionMoveAll = 0;
constexpr int32 OptionMoveHalf = 1;

// Tile and slot states.
constexpr int32 TileUnplanted = 0;
constexpr int32 TilePlanted = 1;
constexpr int32 TileEmpty = 2;

// Work events from the chains: field 0 planted, 1 tended; orchard 0 planted, 1 picked, 2 tended;
// pasture 0 tended.
constexpr int32 WorkPlanted = 0;
constexpr int32 WorkFieldTended = 1;
constexpr int32 WorkPicked = 1;
constexpr int32 WorkOrchardTended = 2;
constexpr int32 WorkPastureTended = 0;

// Seasons: frost-free from 33 degrees Fahrenheit; fields sow in months 0 to 2 and reap from 6,
// orchards are tended in months 1 to 8 and picked in 7 to 11.
constexpr float FrostFreeTemperature = 33.0f;
constexpr int32 SowingLastMonth = 2;
constexpr int32 ReapingFirstMonth = 6;
constexpr int32 LastMonth = 11;
constexpr int32 TendingFirstMonth = 1;
constexpr int32 TendingLastMonth = 8;
constexpr int32 PickingFirstMonth = 7;
// A crop or a crop of fruit this far along is taken whatever the season.
constexpr float RipeEnough = 0.99f;

// A month of growth time in seconds.
constexpr float MonthSeconds = 300.0f;

// Births beyond a full pasture's capacity that still find room.
constexpr int32 BirthRoomOverCapacity = 3;
// Cells a slaughterer stands on next to his animal.
constexpr uint32 PastureStandMask = 0xE1F;
// Drop points of a pasture are its interaction points of this kind.
constexpr int32 DropPointKind = 2;
// A cell under a drop point that held a building of these types changes the walk regions.
constexpr int32 FirstBlockedCellType = 5;
constexpr int32 LastBlockedCellType = 8;
constexpr int32 CellPlain = 2;

// Saved counts above these are damage.
constexpr int32 MaxSavedTiles = 1 << 16;
constexpr int32 MaxSavedAnimals = 1 << 16;

}  // namespace FarmLimits
