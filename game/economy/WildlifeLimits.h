#pragma once
// Named numbers of the wild animals, their herds and grid, and of the hunting, fishing and forestry
// producers, with why.
#include "system/Time.h"
#include "system/Types.h"

namespace WildlifeLimits {

// Description file versions.
constexpr int32 PopulationFileVersion = 3;
constexpr int32 AnimalFileVersion = 2;
constexpr int32 HerdFileVersion = 2;
constexpr int32 WildAnimalFileVersion = 1;
constexpr int32 HuntFileVersion = 3;
constexpr int32 FishingFileVersion = 4;
constexpr int32 ForesterFileVersion = 2;
// Every description reads one block of this version.
constexpr int32 DescriptionBlockVersion = 0;

// Saved blocks.
constexpr int32 PopulationVersion = 0;
// 2: an animal's age, lifespan and breeding clock count the game's years, five of a person's (and
// of an animal's) each; one saved before counted an animal's years, and reads divided down.
constexpr int32 AnimalVersion = 2;
constexpr int32 AnimalGameYearsSince = 2;
constexpr int32 AnimalYearsPerGameYear = 5;
constexpr int32 HerdVersion = 0;
constexpr int32 WildAnimalVersion = 0;
constexpr int32 HuntVersion = 0;
constexpr int32 FishingVersion = 0;
constexpr int32 ForesterVersion = 0;

// Saved counts above these are damage, not a map.
constexpr int32 MaxGridSide = 1 << 8;
constexpr int32 MaxGridCells = MaxGridSide * MaxGridSide;
// Animals one grid cell may count, and the most a range's cell may hold or regrow in a month:
// far above any range, far below a figure that overflows.
constexpr int32 MaxCellPopulation = 1 << 20;
constexpr int32 MaxHerds = 1 << 14;
constexpr int32 MaxHerdMembers = 1 << 12;

// Time: months of 300 s, years of 3600 s.
constexpr float SecondsPerMonth = 300.0f;
constexpr float SecondsPerYear = 3600.0f;
constexpr System::Time Month = System::Time::FromTicks(System::Time::TicksPerSecond * 300);

// Flag bits of an AnimalComponent's flags word.
constexpr uint32 AnimalTargeted = 0x100000;    // a hunter or butcher has taken it
constexpr uint32 AnimalBirthDue = 0x200000;    // the pasture produces the young and clears it
constexpr uint32 AnimalPlaced = 0x400000;      // it has a home cell
constexpr uint32 AnimalMayBreed = 0x800000;    // set by its pasture

// A young animal is drawn a third of its grown size and reaches it at maturity.
constexpr float YoungScale = 0.33f;
constexpr float GrowingScale = 0.67f;

// Idle spells last IdleBase to twice that; idling turns to a random heading.
constexpr float IdleBase = 4.0f;
constexpr int32 IdleTargetedAnimation = 1;
constexpr int32 IdleAnimationDraw = 4;   // Rand(4): 0 walks, 1 to 3 idle with that animation
constexpr int32 WalkAnimation = 0;
constexpr int32 ArrivalAnimation = 1;
constexpr uint32 WanderCellMask = 0xF9F;
constexpr int32 AnimalCostProfile = 1;   // the route costs of animals
constexpr float WanderJitter = 0.4f;
constexpr int32 WanderTries = 100;
// After this many failed wander targets the animal's home moves to free ground.
constexpr int32 WanderTriesBeforeRehome = 10;

// Animals live on plain ground: cell type 2.
constexpr int32 PlainCellType = 2;
// The free-ground search walks rings of odd sides 5 to 31 around the home cell.
constexpr int32 FreeRingFirstSide = 5;
constexpr int32 FreeRingLastSide = 31;

// A herd's range keeps one cell inside the map.
constexpr int32 RangeMargin = 1;
constexpr float HerdSpreadJitter = 0.4f;

// The population grid regrows and smooths once a month over a 5 x 5 neighbourhood.
constexpr int32 SmoothReach = 2;
constexpr int32 SmoothWeightBase = 16;
// With continuous rescanning, cell count / this many cells are recomputed per slow update.
constexpr int32 RescanDivisor = 16;

// Fishing places count their coverage in influence layer 8; fish live in cell types 7 and 8.
constexpr int32 FishInfluence = 8;
constexpr uint32 DefaultFishCellTypes = 0x180;

// Forester's switches (entity window options) and what GetToggleState answers.
constexpr int32 OptionPlanting = 1;
constexpr int32 OptionCutting = 2;

}  // namespace WildlifeLimits
