#pragma once
// Named values of the job system: saved-block versions, job kinds and their mask bits, the answers
// of a job, cell masks of the walk tests and the status icon bits the work places drive.
#include "system/Time.h"
#include "system/Types.h"

namespace WorkLimits {

// Saved blocks.
constexpr int32 WorkVersion = 3;              // the base block of every job
constexpr int32 WorkPriorityKeySince = 1;     // version 0 blocks: the key is the job id
constexpr int32 WorkWaitingSince = 3;         // waiting time, reference time and refusals
constexpr int32 ManagerVersion = 4;
constexpr int32 ManagerWorkClockSince = 4;    // older blocks start the clock and every reference at 0
constexpr int32 ManagerFireKindSince = 3;     // version 2 and older hold kind maps 1 to 13 only
constexpr int32 ManagerRebuildsKeysAt = 2;    // version 2 blocks rebuild the priority set 0, 1, 2 ...
constexpr int32 WorkComponentVersion = 3;
constexpr int32 WorkComponentDropsBoolBefore = 3;
constexpr int32 WorkComponentMaxWorkersSince = 1;
constexpr int32 WorkComponentKeptKeySince = 2;
constexpr int32 WorkPlaceVersion = 2;
constexpr int32 WorkPlaceProfessionSince = 1;
constexpr int32 WorkPlaceVacanciesSince = 2;
constexpr int32 ProducerVersion = 0;
constexpr int32 BuildStructureVersion = 0;
constexpr int32 GatherVersion = 0;
constexpr int32 BuildRoadVersion = 1;
constexpr int32 BuildRoadPreviousSince = 1;
constexpr int32 PickupVersion = 2;
constexpr int32 PickupOldProfessionSince = 1;
constexpr int32 ClearStorageVersion = 0;
constexpr int32 ClearAreaVersion = 1;
constexpr int32 ClearAreaRoadsSince = 1;
constexpr int32 FireWorkVersion = 0;
constexpr int32 AutoPickupWorkVersion = 0;
constexpr int32 ConsumeProduceVersion = 0;
constexpr int32 MarketWorkVersion = 1;
constexpr int32 MarketWorkLoadsSince = 1;   // version 0 kept only the workers
constexpr int32 LocationWorkVersion = 0;
// Resource files.
constexpr int32 WorkDescriptionFileVersion = 4;
constexpr int32 WorkPlaceDescriptionFileVersion = 2;

// Saved counts above these are damage, not a town.
constexpr int32 MaxSavedJobs = 1 << 22;
constexpr int32 MaxSavedWorkers = 1 << 16;
constexpr int32 MaxSavedPoints = 1 << 12;
constexpr int32 MaxMaterials = 255;
constexpr int32 MaxSavedLoadItems = 1 << 10;   // a gather task keeps the material index in 8 bits

// Ids run 1 .. LastJobId, then start again at 1.
constexpr int32 LastJobId = 0x7FFFFFFE;
// A work component's kept key when it keeps none.
constexpr int32 NoKeptKey = static_cast<int32>(0x80000000u);

// Job kinds 1 .. 14: kind k is filed by mask bit 1 << k; bit 0 files nowhere extra.
constexpr int32 KindCount = 14;
constexpr int32 KindFood = 1, KindFuel = 2, KindTools = 3, KindWood = 4, KindStone = 5, KindIron = 6,
                KindClothes = 7, KindHerbs = 8, KindOther = 9, KindClearWood = 10, KindClearStone = 11,
                KindClearIron = 12, KindConstruction = 13, KindFire = 14;
constexpr int32 MaskPlain = 0x1;
constexpr int32 MaskClearWood = 1 << KindClearWood;    // 0x400
constexpr int32 MaskClearStone = 1 << KindClearStone;  // 0x800
constexpr int32 MaskClearIron = 1 << KindClearIron;    // 0x1000
constexpr int32 MaskConstruction = 1 << KindConstruction;   // 0x2000
constexpr int32 MaskSiteConstruction = MaskConstruction | MaskPlain;   // 0x2001
constexpr int32 MaskFire = 1 << KindFire;   // 0x4000

// What Assign answers.
enum AssignResult : int32 { Cannot = 0, NotNow = 1, Taken = 2 };

// Cell masks: where citizens walk, and the cells a neighbour may be approached over.
constexpr uint32 WalkMask = 0xE1F;
constexpr uint32 ApproachMask = 0xE07;
// The most cells a removal's stand is followed through before its ground counts as open land.
constexpr int32 StandPocketCells = 64;

// The pile neighbourhood a carrier looks at: 11 x 11 around the pile.
constexpr int32 PickupNeighbourhood = 5;

// Workshop task flags: the worker slot, the output point, and what the task does.
constexpr int32 TaskSlotMask = 0x7F;
constexpr int32 TaskPointShift = 8;
constexpr int32 TaskCreatesOutput = 0x8000;
constexpr int32 MaxWorkshopPoints = TaskSlotMask + 1;
constexpr int32 TaskProduction = 0x10000;
// A workshop's output point: free, kept for a task under way, or (maybe) holding a pile.
enum OutputPointState : int32 { PointFree = 0, PointReserved = 1, PointHolding = 2 };

// The stall's excess: a category above twice its share keeps 1.25 times it.
constexpr float MarketOverstock = 2.0f;
constexpr float MarketKeep = 1.25f;

// The staff job's moment at the door.
constexpr float LocationWorkSeconds = 1.0f;
// Best-cost start of a nearest-point search.
constexpr int32 NoCost = 0x7FFFFFFF;

// Status icon bits of a work place.
constexpr int32 IconSitePaused = 0;
constexpr int32 IconDisabled = 1;
constexpr int32 IconOutputFull = 2;
constexpr int32 IconNotProducing = 3;
constexpr int32 IconNoWorkers = 4;

// Shared states of an entity's controllers.
constexpr int32 StateBeforeConstruction = 0;
constexpr int32 StateSite = 1;
constexpr int32 StateComplete = 2;
constexpr int32 StateRemoval = 3;
constexpr int32 StateEmptying = 4;
constexpr int32 StateDeconstruction = 5;
constexpr int32 StateDamaged = 6;
constexpr int32 StateRuin = 7;
constexpr int32 StateUnderConstruction = 8;
constexpr int32 StateProducing = 13;
constexpr int32 StateIdle = 14;
constexpr int32 StateClearingAgain = 21;

// Entity events.
constexpr int32 EventFirstWorker = 2;
constexpr int32 EventNoWorkers = 3;

// A month of the walk-range period.
constexpr System::Time Month = System::Time::FromTicks(System::Time::TicksPerSecond * 300);

// Cell types the producers make plain ground under their output points.
constexpr int32 CellPlain = 2;
constexpr int32 FirstBlockedCellType = 5;
constexpr int32 LastBlockedCellType = 8;

}  // namespace WorkLimits
