#pragma once
// Named numbers of the natural resources, their growth, fruit and spawning, with why.
#include "system/Time.h"
#include "system/Types.h"

namespace NatureLimits {

// Description file versions and saved blocks.
constexpr int32 NaturalResourceFileVersion = 4;
constexpr int32 GrowthFileVersion = 3;
constexpr int32 FruitFileVersion = 1;
constexpr int32 SpawnFileVersion = 2;
constexpr int32 DescriptionBlockVersion = 0;
constexpr int32 NaturalResourceVersion = 0;
constexpr int32 GrowthVersion = 0;
constexpr int32 FruitVersion = 0;
constexpr int32 SpawnVersion = 0;

// Bits of a resource's flags word above the hook bits: a worker is on the way (the plant neither
// dies nor is chosen by others), and the object died and turns into its pile once it has fallen.
constexpr uint32 TargetedFlag = 0x100000;
constexpr uint32 DepletedFlag = 0x200000;

// The game's flags bit of a scripted tutorial game: no natural seeding, spawning or old age.
constexpr uint32 ScriptedGameFlag = 0x400;

// Durations in descriptions are months of 300 s; a year is 3600 s.
constexpr float SecondsPerMonth = 300.0f;
constexpr float SecondsPerYear = 3600.0f;
constexpr int32 MonthsPerYear = 12;

// The animation a dying plant falls with.
constexpr int32 FallAnimation = 2;
// A fallen object's pile lies at a whole quarter turn.
constexpr float PileYawStep = 90.0f;

// Freezing point in degrees Fahrenheit; at or below it a plant outside its tolerance loses
// ten times its growth rate.
constexpr float FrostTemperature = 32.0f;
constexpr float FrostResponse = -10.0f;

// A seed takes only level ground near the water line.
constexpr float SeedMinNormalZ = 0.98f;
constexpr float SeedMaxHeight = 1000.0f;
// Neighbours a seed looks at around its cell.
constexpr int32 NeighbourCount = 8;

// The shown size follows the growth by this much a frame, and snaps once this close.
constexpr float EaseKeep = 0.99f;
constexpr float EaseTake = 0.00999999f;
constexpr float EaseSnap = 0.001f;
// With two-stage shading the first stage fills over this much of the growth.
constexpr float FirstShadingStage = 0.15f;

// A tree picked in these months stays picked until the year turns.
constexpr int32 FirstPickedMonth = 7;
constexpr int32 LastPickedMonth = 11;

// A spawn description with more entries than this is damaged data.
constexpr int32 MaxSpawnEntries = 64;

}  // namespace NatureLimits
