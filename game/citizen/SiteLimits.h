#pragma once
// Limits and fixed values of homes, schools, graves, amenities, healers, wells and immigrants.
#include "system/Types.h"

namespace SiteLimits {

// Entity-wide states the site controllers take part in.
constexpr int32 StateWalkingIn = 0;
constexpr int32 StateWaiting = 1;
constexpr int32 StateLeaving = 2;
constexpr int32 StateOperating = 2;
constexpr int32 StateRemoval = 3;
constexpr int32 StateEmptying = 4;
constexpr int32 StateDeconstruction = 5;
constexpr int32 StateDamaged = 6;
constexpr int32 StateProducing = 13;
constexpr int32 StateAwaitingGroup = 15;
constexpr int32 StateGroupWalking = 16;
constexpr int32 StateAwaitingPlayer = 17;

// Messages of the immigration cycle and of nomads.
constexpr int32 MessageNomadArrived = 6;
constexpr int32 MessageAccept = 7;
constexpr int32 MessageReject = 8;
constexpr int32 MessageNomadBecomeCitizen = 0;
constexpr int32 MessageNomadSentAway = 1;

// Status icon bits.
constexpr uint32 IconKindFull = 2;
constexpr uint32 IconNoFood = 6;
constexpr uint32 IconNoFuel = 7;

// Goods flags.
constexpr uint32 FoodFlag = 0x20;
constexpr uint32 FuelFlag = 0x40;

// Cell type masks.
constexpr uint32 WalkMask = 0xE1F;
constexpr uint32 SpawnMask = 0xE07;
constexpr uint32 UnwalkableMask = 0x1E0;
constexpr uint8 FreeLandType = 2;

// Household ordering keys.
constexpr int32 KeyNoParent = 4096;
constexpr int32 KeyMan = 256;

// Bounds on saved counts: a larger count is a damaged block.
constexpr int32 MaxHouseholds = 64;
constexpr int32 MaxHouseholdMembers = 256;
constexpr int32 MaxAttendees = 4096;
constexpr int32 MaxPlots = 1 << 16;
constexpr int32 MaxNomads = 4096;

// Immigration.
constexpr int32 SpawnTries = 50;
constexpr int32 SideTries = 10;
constexpr int32 DecisionDeadlineMonth = 7;
constexpr int32 EdgeMargin = 10;
constexpr int32 ArrivalEventType = 14;
constexpr int32 ArrivalEventKind = 2;
constexpr int32 NomadGroupMinimum = 2;
constexpr int32 NomadFamilySize = 4;
constexpr float SecondsPerMonth = 300.0f;

// Nomads strolling at their waiting point.
constexpr int32 StrollBlock = 16;
constexpr int32 StrollBlockOffset = 8;
constexpr float StrollIntervalBase = 30.0f;
constexpr float StrollIntervalSpread = 15.0f;
constexpr float StrollJitter = 0.33f;
constexpr int32 NomadWalkAnimation = 1;
// A nomad whose walk in ended farther than this from its waiting point has not arrived; it walks
// this many times in all before it is set down there.
constexpr float NomadArrivedDistance = 1.5f;
constexpr int32 NomadWalkTries = 2;
constexpr int32 NomadArriveAnimation = 0;

// Influence kinds of amenities: 0 to 4 draw visitors, 5 is a nuisance.
constexpr int32 NuisanceKind = 5;

// Fireplace sound slot of a home.
constexpr int32 FireplaceSlot = 1;

// Saved block versions.
constexpr int32 ResidenceVersion = 0;
constexpr int32 ImmigrationVersion = 0;
// 1: the walks in that failed.
constexpr int32 NomadVersion = 1;
constexpr int32 AttendanceVersion = 0;
constexpr int32 CemeteryVersion = 0;
constexpr int32 TombstoneVersion = 2;
// Graves saved before this version hold twice their time.
constexpr int32 TombstoneHalvedBefore = 2;
constexpr int32 HappinessVersion = 0;
constexpr int32 HealerVersion = 0;
constexpr int32 WellVersion = 0;
constexpr int32 DescriptionBlockVersion = 0;

// Description file versions.
constexpr int32 ResidenceDescriptionFileVersion = 2;
constexpr int32 ImmigrationDescriptionFileVersion = 2;
constexpr int32 NomadDescriptionFileVersion = 2;
constexpr int32 AttendanceDescriptionFileVersion = 1;
constexpr int32 CemeteryDescriptionFileVersion = 1;
constexpr int32 TombstoneDescriptionFileVersion = 1;
constexpr int32 HappinessDescriptionFileVersion = 3;
constexpr int32 HealerDescriptionFileVersion = 1;
constexpr int32 WellDescriptionFileVersion = 1;

}  // namespace SiteLimits
