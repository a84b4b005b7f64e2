#pragma once
// Named values of the field, orchard and pasture jobs.
#include "system/Types.h"

namespace FarmWorkLimits {

// Saved blocks.
constexpr int32 PlantAreaVersion = 0;
constexpr int32 TendAreaVersion = 0;
constexpr int32 HarvestAreaVersion = 0;
constexpr int32 PlantOrchardVersion = 0;
constexpr int32 HarvestOrchardVersion = 0;
constexpr int32 PastureWorkVersion = 1;
// Version 0 kept no slaughterers: such a save loads with none on their way.
constexpr int32 PastureSlaughterersSince = 1;

// Cells a planter or harvester may stand on (walkable without type 4), and a tender.
constexpr uint32 PlantStandMask = 0xE0F;
constexpr uint32 TendStandMask = 0xE1F;

// Task flags carry two tile indexes of 16 bits.
constexpr int32 SecondTileShift = 16;
constexpr int32 TileIndexMask = 0xFFFF;
// A field larger than this cannot be told apart in the task flags.
constexpr int32 MaxTiles = 0xFFFF;

// A tile whose stand cell was never reachable is given up after this many searches, so that the
// field can leave planting.
constexpr int32 MaxUnreachableTries = 8;

// TendArea's mode 0 tends a crop field; any other an orchard. The codes the chains report with.
constexpr int32 TendFieldMode = 0;
constexpr int32 TendOrchardMode = 1;
constexpr int32 FieldTendedCode = 1;
constexpr int32 OrchardTendedCode = 2;
constexpr int32 PastureTendedCode = 0;

}  // namespace FarmWorkLimits
