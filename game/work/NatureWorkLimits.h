#pragma once
// Named numbers of the jobs that work the land around their building: foresters, herbalists,
// hunters and fishers.
#include "system/Types.h"

namespace NatureWorkLimits {

// Saved blocks of the jobs' own parts.
// Version 1 adds the work clock of the last search.
constexpr int32 ForesterWorkVersion = 1;
constexpr int32 HerbalistWorkVersion = 1;
constexpr int32 HuntWorkVersion = 0;
constexpr int32 FishingWorkVersion = 0;

// Cell types a sample may not stand on (deep water, cliffs), and the exact type planting needs.
constexpr uint32 UnwalkableTypes = 0x1E0;
constexpr int32 PlainCellType = 2;
// A sample farther than this many times the radius (in travel cost) is out of reach.
constexpr int32 ReachFactor = 2;
// A point off the disc or the map is drawn again, but not for ever: a disc almost entirely off the
// map would otherwise spin. Past this many redraws the try is spent.
constexpr int32 MaxRedraws = 64;
// Once a job has let its worker go, it searches its disc again at most this often: an idle worker
// asks every few steps, and each search of a big disc reads dozens of scattered cells.
constexpr double LetGoSearchPauseSeconds = 1.0;

// Planting asks for level ground at a sane height.
constexpr float PlantMinNormalZ = 0.97f;
constexpr float PlantMaxHeight = 1000.0f;

// Goods that are never felled by a forester: food and herbs.
constexpr uint32 NotFelledFlags = 0x20 | 0x2000;

// A hunter who finds no free spot waits where he is while he looks out for prey.
constexpr float HuntWaitSeconds = 5.0f;

// A fishing task's argument: slot in bits 0-3, spot in bits 4-7, marker 0x8000.
constexpr int32 FishingSlotBits = 0xF;
constexpr int32 FishingSpotShift = 4;
constexpr int32 FishingMarker = 0x8000;
constexpr int32 FishingMarkerBeforeShift = 0x800;
// Slots and spots travel in 4-bit fields.
constexpr int32 MaxFishingPoints = 16;
constexpr int32 FishingSamples = 10;
// After this many fruitless waits in a row a fishing place stops making its fishers wait.
constexpr int32 FishingMaxWaits = 10;
// Interaction point kinds of a fishing place: standing points and catch spots.
constexpr int32 StandPointKind = 0;
constexpr int32 CatchSpotKind = 2;

enum SpotState : int32 { SpotFree = 0, SpotReserved = 1, SpotUsed = 2 };

}  // namespace NatureWorkLimits
