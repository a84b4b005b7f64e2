#pragma once
// Named limits and codes of the action stack, the walks and the chain builders.
#include "system/Types.h"

namespace ActionLimits {

// A new stack gets this many slots; a full one doubles.
constexpr int32 FirstSlotCount = 16;
// A saved stack with more slots than this is corrupt (real chains are a few dozen steps).
constexpr int32 MaxSavedSlots = 4096;

// The cells of one walking leg; a longer route is walked in legs.
constexpr int32 RouteLegCells = 256;
// A walker is there when this close to its point (ground plane).
constexpr float ArriveDistance = 0.05f;
// Two walkers closer than this crowd each other.
constexpr float CrowdDistance = 0.5f;
// Walkers' default speed spread: 1 + this times a draw in [-1, 1].
constexpr float WalkSpeedSpread = 0.1f;

// Heading that keeps the current one (headings outside -180 .. 180 do).
constexpr float KeepHeading = -1000.0f;

// Claimed flag of a natural resource or an animal taken by a chain.
constexpr uint32 TargetedFlag = 0x100000;
constexpr uint32 DepletedFlag = 0x200000;

// The job id that stands for the worker's current job, read when the task is reported.
constexpr int32 CurrentJobId = 0x7fffffff;
// Errands of the citizen itself: no job to report to.
constexpr int32 NoJobId = -1;

// Tools shown in a citizen's hand: 0 to 10 are tool models, -2 the goods it carries, -1 none.
constexpr int32 ShowCarriedGoods = -2;
constexpr int32 HideTool = -1;
constexpr int32 HighestToolModel = 10;

// Hunting: the box half size in which prey is sought.
constexpr float HuntReach = 8.0f;

// Ground piles: rings searched for a free cell before the goods stay carried.
constexpr int32 DropSearchRings = 6;
constexpr int32 WideDropSearchRings = 24;

}  // namespace ActionLimits

// Cell masks the chains walk and stand with.
namespace ChainMask {
constexpr uint32 Walk = 0xE1F;
constexpr uint32 PlantAndHarvest = 0xE0F;
constexpr uint32 Tend = 0xE1F;
constexpr uint32 FellAndGather = 0xE07;
}  // namespace ChainMask

// The numbers of a citizen's animations the chains play (content names what they look like).
namespace ChainAnim {
constexpr int32 Idle = 0;
constexpr int32 Walk = 1;
constexpr int32 WalkWork = 2;
constexpr int32 WalkField = 3;
constexpr int32 WalkCarrying = 4;
constexpr int32 WalkTool = 5;
constexpr int32 Handle = 6;
constexpr int32 HandleEnd = 7;
constexpr int32 Work = 8;
}  // namespace ChainAnim
