#pragma once
// Named limits of the map grid, its route searches and its spatial index, with why they are what
// they are.
#include "system/Types.h"

namespace MapLimits {

// The largest map side we accept from a generator or a save: 2048 cells is four times the
// largest generated map and keeps cell counts (side²) far from int32 overflow.
constexpr int32 MaxMapSize = 2048;

// The highest cell type there is (the path). A type above it enters no cell, so every saved
// map reads back.
constexpr uint8 HighestCellType = 11;

// Cost profiles give a cost to each of the types below the path; the path costs 1 everywhere.
constexpr int32 ProfileCostTypes = 11;

// Ground heights that classify a cell (below: deep, shallow; up to the flat limit with a level
// enough normal: open; below the steep limit: rough; else steep).
constexpr float DeepBelow = -1.4f;
constexpr float ShallowBelow = -0.25f;
constexpr float OpenUpTo = 0.75f;
constexpr float OpenMinNormalZ = 0.9f;
constexpr float SteepFrom = 2.0f;
// Goods are dropped only on cells at least this level.
constexpr float DropMinNormalZ = 0.97f;

// The bytes a saved cell takes at the least: nine influence counters, then road count, type,
// road level, ground kind, fertility and mesh count (its entity references may take any size).
// A cell count that cannot fit in what is left of a block is corrupt.
constexpr int32 SavedCellMinBytes = 9 + 6;

// Routes are copied through one buffer of this many cells on the pathfinding thread; longer
// routes are refused rather than cut (a cut route would end somewhere other than the goal).
constexpr int32 RouteBufferCells = 16384;

// The road tool and the boats take at most this many cells from a blocking search.
constexpr int32 RoadRouteCells = 2048;
constexpr int32 WaterRouteCells = 4096;

// The search's per-type cost table covers every value a 5-bit type index can take.
constexpr int32 TypeCostCount = 32;

// The pathfinding workers' stacks: the searches keep their big buffers on the heap.
constexpr int32 PathfindStackSize = 65536;

// A route requested in one simulation step is published this many steps later, so the workers
// have that long to find it and a step waits only for routes due now that are still being
// searched. Results do not depend on how fast the workers are.
constexpr int32 RouteLatencySteps = 10;
// What the steps may publish is counted in searched cells: each step adds this much credit, up
// to the burst limit, and a published route spends the cells its search expanded (at most the
// burst limit). A route due while the credit is used up waits for later steps, in request
// order. At speed 10 ten steps pass in a frame, and without this a burst of a few hundred long
// routes would all fall due in one frame and hold it up for the workers. Ten steps' credit is
// what one worker searches in about half a frame, so a busy machine keeps up too; a town's
// ordinary traffic stays far below the burst limit, so its routes come exactly at the latency.
constexpr int64 RouteCellsPerStep = 16384;
constexpr int64 RouteCellsBurst = 8 * RouteCellsPerStep;
// Search workers: each keeps its own copy of the grid and its own search records (8 bytes a cell).
constexpr int32 MaxPathfindWorkers = 4;
// Waking a sleeping worker costs more than the search of a town's ordinary route, so a route is
// left unwoken and the step it is due searches it on the main thread, unless its worker is awake
// by then. A worker is woken (at the next step or the frame's end) for a route whose ends lie
// FarRouteCells apart or more (a search that may be long) or for a burst of MaxUnwokenRoutes
// routes; MaxUnwokenCommands grid changes piled up on a worker nothing wakes are applied by the
// main thread.
constexpr int32 FarRouteCells = 32;
constexpr int32 MaxUnwokenCommands = 256;
constexpr int32 MaxUnwokenRoutes = 4;
// Where the game may use at least SpinningWorkerCores cores, the first worker waits for more work
// this long, awake, before it sleeps; any route queued on it wakes it.
constexpr int32 SpinningWorkerCores = 4;
constexpr int32 RouteWorkerSpinMicros = 2000;
// Routes go to the first worker until it has this many queued, then to the least busy: a burst
// piled on the first worker would keep the steps waiting for it while the others idle.
constexpr int32 RoutesBeforeSpreading = 2;

// Region graph: square regions of this many cells a side, 64 cells each.
constexpr int32 RegionSide = 8;
// Rings searched around a cell without a region node (a building) for the nearest node.
constexpr int32 RegionNodeRings = 3;

// Travel costs are cached per node pair for two minutes of game time, in a ring this large.
constexpr double CostCacheWindowSeconds = 120.0;
constexpr int32 CostCacheEntries = 0x20000;

// Free-cell search radius (rings) for dropping goods.
constexpr int32 FreeCellRings = 7;

// Spatial tree: 8 levels of a loose quadtree, the deepest with 128 x 128 nodes.
constexpr int32 SpatialLevels = 8;
constexpr int32 SpatialNodeCount = 21845;   // 1 + 4 + ... + 4^7
constexpr int32 SpatialQueryStack = 256;

}  // namespace MapLimits
