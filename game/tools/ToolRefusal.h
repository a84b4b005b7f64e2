#pragma once
// Why a tool refuses the place under the pointer, in the words the CreateBar shows below its
// status line: the cell at fault (column, row) and what stands there or what the ground is.
#include "game/tools/BridgePlan.h"
#include "game/world/MapPlacement.h"
#include "system/String.h"
#include "system/Types.h"

class Map;

namespace ToolRefusal {

// Why the map's placement rules refuse a cell; None when they take it.
enum class CellRefusal : int32 { None = 0, OffMap, Type, Occupied, Road, Ground };

// The map's own answer (Map::CanPlaceOnCell) decides; this only says which of its rules refused.
CellRefusal WhyCellRefused(Map& map, int32 column, int32 row, uint32 typeMask, bool allowRoad,
                           const PlacementRules& rules);
// The first cell of the footprint, rows first, that refuses it, in cell (-1 when none lies on the
// map); checked cell by cell as Map::CanPlaceFootprint checks it.
CellRefusal WhyFootprintRefused(Map& map, const FootprintSite& site, const PlacementRules& rules, int32& cell);

// The thing on the cell, or else the cell's ground, as the bar names it: "a tree", "the
// storehouse", "a road", "deep water", "steep ground".
System::String WhatIsAt(const Map& map, int32 cell);

// A site's cell refused by the map's placement rules.
System::String ForCell(const Map& map, int32 cell, CellRefusal why);
// A road's cell that refuses it: a building on it, or ground no road crosses.
System::String ForRoad(const Map& map, int32 cell);
// A bridge's line refused; longestSpan is the most water the bridge crosses.
System::String ForBridge(const Map& map, const BridgePlan::SpanResult& span, int32 longestSpan);
// The lesson holds the tool to its own place.
System::String ForLesson();

}  // namespace ToolRefusal
