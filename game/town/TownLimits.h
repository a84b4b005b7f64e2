#pragma once
// Named limits and periods of the town registry and the commute optimizer, with why.
#include "system/Time.h"
#include "system/Types.h"

namespace TownLimits {

// Water access points are kept in square buckets of this many cells a side, so a fire-fighter's
// water search touches only the buckets around him.
constexpr int32 BucketSide = 8;

// Ten resource categories; six of them warn of shortages (firewood and coal share one warning).
constexpr int32 CategoryCount = 10;
constexpr int32 WarnedCategories = 6;
constexpr int32 StorageTotalCount = 2;
// Goods of these flags (wood, stone, iron, fuel) fill the yards: storage total 1.
constexpr int32 YardGoodsFlags = 0x1C40;
// A store that takes logs, stone or iron is a yard; one that takes food is a storehouse (a store
// that takes both is both). A kind counts on the side of the stores that take it (hides, wool and
// flour go to the yards only); a kind both sides take, or neither, by its flags.
constexpr int32 YardStoreFlags = 0x1C00;
constexpr int32 HouseStoreFlags = 0x20;
// A limit is low at a tenth of it and warns below a twentieth; storage warns above 19/20 full.
constexpr int32 LowDivisor = 10;
constexpr int32 ShortageDivisor = 20;
constexpr int32 FullNumerator = 19;
// Between two warnings of one kind.
constexpr System::Time WarningCooldown = System::Time::FromTicks(System::Time::TicksPerSecond * 120);

// A quarter of a 300-second month: 48 samples a year.
constexpr System::Time CensusPeriod = System::Time::FromTicks(System::Time::TicksPerSecond * 75);
constexpr System::Time CommutePeriod = System::Time::FromTicks(System::Time::TicksPerSecond * 300);
constexpr double MonthSeconds = 300.0;
constexpr int32 SeriesCount = 38;
// Series of one category k: stock 8 + 3k, used 9 + 3k, produced 10 + 3k.
constexpr int32 FirstCategorySeries = 8;

// Event types posted by the registry (kind 3, alarms); shortage of category i posts 17 + i.
constexpr int32 ShortageEventBase = 17;
constexpr int32 StorageFullEventBase = 23;
constexpr int32 AlarmEventKind = 3;

// "No choice yet" bars of the town queries and the worker selection.
constexpr int32 NoCost = 2147483647;
constexpr int32 HealerCostBar = 65535;
constexpr int32 WorkerCostBar = 134217727;

// Interaction points cost at most this to count as found (region path costs stay far below).
constexpr int32 PointFoundBar = 0xFFFF;

// Commute optimizer: the cost of a pair with no route.
constexpr int32 UnreachableCost = 0x1000000;
// A pass's work is counted in units of about a nanosecond each, so no step of it takes much more
// than a twentieth of a millisecond: a region node settled by a search, a candidate drawn or
// queued, one whose cost is looked up, a citizen put in a household, a household's door found.
constexpr int64 CommuteStepUnits = 60000;
constexpr int64 CommuteNodeUnits = 80;
constexpr int64 CommuteCandidateUnits = 30;
constexpr int64 CommuteLookupUnits = 150;
constexpr int64 CommuteCitizenUnits = 20;
constexpr int64 CommuteHomeUnits = 200;
// A work place's search stops once it has reached this many houses per worker (at least the
// minimum): a work place rarely draws further, and when it does, its search runs to the end.
constexpr int32 CommuteHousesPerWorker = 2;
constexpr int32 CommuteMinHouses = 8;
// Costs within one region node or next to it are straight distances, up to about two regions:
// a search goes at least this far so they rank against measured ones without searching further.
constexpr int32 CommuteNearReach = 16;
// Distinct region nodes of houses or of work places a saved pass may hold (a 682-cell map has
// fewer than 8,000 regions).
constexpr int32 MaxCommutePlaces = 1 << 16;
// Region node ids of a saved pass index tables: the largest map has fewer than 8,000 regions of
// at most 64 nodes.
constexpr int32 MaxCommuteNodeId = 1 << 20;
// A list of the characters aiming actions at one entity is first pruned at this length.
constexpr int32 AimedPruneFloor = 8;

// Saved-block sanity: counts above these are corrupt data, not a town.
constexpr int32 MaxSavedListCount = 1 << 22;
constexpr int32 MaxSavedSeriesLength = 1 << 24;
constexpr int32 MaxSavedMapKeys = 1 << 16;

// An area the player drags out (a field, orchard, pasture, fence or clearing) is at most this many
// cells a side. Every drag template is held to it when it loads, and a saved area is checked
// against it rather than against its template as it is today: a mod that lowers a template's
// maximum leaves the fields laid out before it legal. 64 a side is four times the largest field
// of our own content and keeps a field's per-update walk over its tiles small.
constexpr int32 MaxDraggedSide = 64;

}  // namespace TownLimits
