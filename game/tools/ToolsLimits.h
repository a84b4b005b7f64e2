#pragma once
// Named values of construction, removal and clearing.
#include "system/Types.h"

namespace ToolsLimits {

// Saved blocks and resource files.
constexpr int32 BuildVersion = 1;
constexpr int32 DestroyVersion = 0;
constexpr int32 ClearAreaVersion = 0;
constexpr int32 ClearResourceVersion = 0;
constexpr int32 AbsorbVersion = 0;
constexpr int32 BuildDescriptionFileVersion = 2;
constexpr int32 DestroyDescriptionFileVersion = 5;
constexpr int32 ClearAreaDescriptionFileVersion = 6;
constexpr int32 ClearResourceDescriptionFileVersion = 1;
constexpr int32 AbsorbDescriptionFileVersion = 1;
constexpr int32 MaxRequirements = 255;   // a gather task keeps the material index in 8 bits
constexpr int32 MaxShownRequirements = 3;   // the placement panel has three cost labels
static_assert(MaxShownRequirements <= MaxRequirements);
constexpr int32 MaxSavedStages = 4096;

// Game flags word: construction and clearing cost nothing and finish at once.
constexpr uint32 FlagZeroCost = 0x1u;

// Entity events.
constexpr int32 EventMeshChanged = 0;
constexpr int32 EventSiteReady = 1;
constexpr int32 EventConstructionEnded = 4;
constexpr int32 EventGroundChanged = 5;

// Status icons.
constexpr int32 IconSitePaused = 0;
constexpr int32 IconMarkedForRemoval = 5;

// Work messages: one unit of construction or demolition work.
constexpr int32 MessageWorkUnit = 0;

// Triggers of the removal states.
constexpr int32 TriggerCancel = 0;
constexpr int32 TriggerDemolish = 1;

// A refund pile holds at most this much space.
constexpr int32 PileSpace = 100;
// Refund cells: flat ground whose surface lies in [RefundMinHeight, RefundMaxHeight).
constexpr float RefundMinHeight = 0.0f;
constexpr float RefundMaxHeight = 0.2f;
constexpr int32 FlatGround = 2;

}  // namespace ToolsLimits
