/*
 * Finds out why a building, road or bridge cannot go where the player wants it, and puts the
 * reason into a sentence from the string table. WhyCellRefused and WhyFootprintRefused reduce a
 * failed placement to one CellRefusal and, where there is one, the cell to blame; ForCell turns
 * that pair into text. ForRoad and ForBridge start from a cell or a span result their caller
 * already has. WhatIsAt supplies the name of the obstacle, and the finished name is then set as a
 * parameter in the surrounding sentence.
 */
#include "game/tools/ToolRefusal.h"

#include "game/economy/EconomyLimits.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/tools/Toolbar.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "ui/String.h"
#include "ui/StringTable.h"

namespace ToolRefusal {

namespace {

// Null when there is no factory yet or the resource is not a string table.
const UI::StringTable* Texts() {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    return factory ? Object::Cast<UI::StringTable>(factory->FindOrLoadQuietly("Dialog/StringTable.rsc:createBar")) : nullptr;
}

// Sets all three parameters whatever the key: 0 is the thing, 1 the cell, 2 a number. Those a
// caller leaves out become empty strings and "0", so a key must only use the ones its callers
// fill.
System::String Text(const char* key, const System::String& what = {}, const System::String& cell = {},
                    int32 number = 0) {
    UI::String s(Texts(), key);
    s.SetParameter(0, what);
    s.SetParameter(1, cell);
    s.SetParameter(2, System::String::Format("%i", number));
    return s.ToString();
}

System::String CellName(const Map& map, int32 cell) {
    const int32 size = map.GetSize();
    if (size <= 0 || !map.IsValidCell(cell)) return System::String();
    // Column, then row: on a map 200 wide, cell 1007 reads "7,5". The guard above also keeps a
    // size of zero out of the division.
    return System::String::Format("%i,%i", cell % size, cell / size);
}

// A building by its toolbar name ("the storehouse"); one the toolbar never places is "a building".
System::String BuildingName(const ComponentEntity& entity) {
    const ComponentDescription* templ = entity.GetTemplate();
    const ToolbarDescription* toolbar = templ ? templ->FindDescription<ToolbarDescription>() : nullptr;
    if (!toolbar) return Text("WhatBuilding");
    // Two lookups: the name comes from the toolbar's own table, and the result goes into the
    // "WhatNamed" text of this one.
    return Text("WhatNamed", UI::String(toolbar->stringTable.Get(), toolbar->nameKey).ToString());
}

System::String GroundName(uint8 type) {
    switch (type) {
    case CellType::Road0:
    case CellType::Road1: return Text("WhatRoad");
    case CellType::Open: return Text("WhatOpen");
    case CellType::Slow:
    case CellType::Slower: return Text("WhatSoft");
    case CellType::Blocked: return Text("WhatBlocked");
    case CellType::Steep: return Text("WhatSteep");
    case CellType::Shallow: return Text("WhatShallow");
    case CellType::Deep: return Text("WhatDeep");
    case CellType::Ford: return Text("WhatFord");
    case CellType::Rough: return Text("WhatRough");
    case CellType::Path: return Text("WhatPath");
    default: return Text("WhatGround");
    }
}

}  // namespace

// CanPlaceOnCell alone decides; the tests after it only look for the cause of a refusal, and the
// first that fits wins. A new placement rule needs its own test here, or its refusals come out as
// Ground.
CellRefusal WhyCellRefused(Map& map, int32 column, int32 row, uint32 typeMask, bool allowRoad,
                           const PlacementRules& rules) {
    if (map.CanPlaceOnCell(column, row, typeMask, allowRoad, rules)) return CellRefusal::None;
    // Must precede CellIndex, which would otherwise number a cell that is not on the map.
    if (!map.IsInsideCell(column, row)) return CellRefusal::OffMap;
    const int32 cell = map.CellIndex(column, row);
    // A structure in the way is what the player can do something about: named before the ground.
    const ComponentEntity* zone = map.GetStructure(cell);
    // With an own template set, a structure of that same template is no obstacle; without one, any
    // structure is, unless the rules allow occupied cells.
    const bool ownKind = rules.ownTemplate && (!zone || zone->GetTemplate() == rules.ownTemplate);
    if (zone && !ownKind && !rules.allowOccupied) return CellRefusal::Occupied;
    if (!(TypeBit(map.GetCellType(cell)) & typeMask)) return CellRefusal::Type;
    if (!allowRoad && map.HasRoadClaim(cell)) return CellRefusal::Road;
    return CellRefusal::Ground;
}

// Walks the footprint row by row and reports the first cell that refuses, so with several
// obstacles the player hears of one at a time. The cell stays -1 when the footprint is empty or
// the refusing cell lies off the map.
CellRefusal WhyFootprintRefused(Map& map, const FootprintSite& site, const PlacementRules& rules, int32& cell) {
    cell = -1;
    if (site.w <= 0 || site.h <= 0) return CellRefusal::OffMap;
    auto layoutChar = [&](const System::String& layout, int32 dx, int32 dy) -> char {
        // Zero stands for no entry, and is neither a digit nor a dot: such a cell gets no mask
        // from the table and no leave to cover a road.
        if (layout.IsEmpty()) return 0;
        const int32 index = Map::FootprintLayoutIndex(dx, dy, site.w, site.h, site.rotation);
        return index >= 0 && index < layout.Length() ? layout.c_str()[index] : 0;
    };
    const bool useMaskTable = site.maskTable && site.maskTableCount > 0 && !site.maskLayout.IsEmpty();
    for (int32 dy = 0; dy < site.h; ++dy)
        for (int32 dx = 0; dx < site.w; ++dx) {
            uint32 mask = site.defaultMask;
            if (useMaskTable) {
                const char digit = layoutChar(site.maskLayout, dx, dy);
                const int32 entry = digit >= '0' && digit <= '9' ? digit - '0' : -1;
                // With three masks in the table, '2' picks the last one, while '3' or a character
                // that is no digit gives 0, which matches no cell type.
                mask = entry >= 0 && entry < site.maskTableCount ? site.maskTable[entry] : 0;
            }
            // A dot in the shape layout marks a cell of the footprint that may lie over a road.
            const bool allowRoad = layoutChar(site.shapeLayout, dx, dy) == '.';
            const CellRefusal why = WhyCellRefused(map, site.x + dx, site.y + dy, mask, allowRoad, rules);
            if (why == CellRefusal::None) continue;
            if (map.IsInsideCell(site.x + dx, site.y + dy)) cell = map.CellIndex(site.x + dx, site.y + dy);
            return why;
        }
    return CellRefusal::None;
}

// Names the most tangible thing first: a structure, then what lies on the ground, then a road, a
// planned road, and last the bare ground type.
System::String WhatIsAt(const Map& map, int32 cell) {
    if (!map.IsValidCell(cell)) return Text("WhatOffMap");
    if (const ComponentEntity* structure = map.GetStructure(cell)) return BuildingName(*structure);
    if (const ComponentEntity* ground = map.GetGroundEntity(cell)) {
        if (ground->GetComponent<NaturalResourceComponent>()) {
            WorkGoods* goods = WorkServices::GetCurrent().goods;
            // Without the goods service the flags are 0, and a natural resource is called a plant.
            const int32 flags = goods ? goods->GetProductFlags(ground) : 0;
            if (flags & GoodsFlags::Wood) return Text("WhatTree");
            if (flags & (GoodsFlags::Stone | GoodsFlags::Iron)) return Text("WhatRock");
            return Text("WhatPlant");
        }
        if (ground->GetComponent<RawMaterialComponent>()) return Text("WhatPile");
        return BuildingName(*ground);
    }
    if (map.HasRoad(cell)) return Text("WhatRoad");
    if (map.IsPlannedRoad(cell)) return Text("WhatPlannedRoad");
    return GroundName(map.GetCellType(cell));
}

System::String ForCell(const Map& map, int32 cell, CellRefusal why) {
    switch (why) {
    case CellRefusal::None: return System::String();
    case CellRefusal::OffMap: return Text("WhyOffMap");
    case CellRefusal::Occupied: return Text("WhyInTheWay", WhatIsAt(map, cell), CellName(map, cell));
    case CellRefusal::Road: return Text("WhyInTheWay", Text("WhatRoad"), CellName(map, cell));
    case CellRefusal::Type: return Text("WhyGround", WhatIsAt(map, cell), CellName(map, cell));
    // Ground is what WhyCellRefused returns when no other cause fits; the sentence then names
    // steepness and not the cell's type, which has already passed the mask.
    case CellRefusal::Ground: return Text("WhyGround", Text("WhatSteep"), CellName(map, cell));
    }
    return System::String();
}

// Follows the tests of RoadTool::CellAllowed in their order, so a cell refused there gets the
// sentence for the test it failed.
System::String ForRoad(const Map& map, int32 cell) {
    if (!map.IsValidCell(cell)) return Text("WhyOffMap");
    if (map.GetStructure(cell)) return Text("WhyInTheWay", WhatIsAt(map, cell), CellName(map, cell));
    // The ground itself refuses: a tree or a plant on it is no cause a road minds.
    return Text("WhyGround", GroundName(map.GetCellType(cell)), CellName(map, cell));
}

System::String ForBridge(const Map& map, const BridgePlan::SpanResult& span, int32 longestSpan) {
    using BridgePlan::Refusal;
    // May be empty: some results carry no cell, and CellName returns nothing for one outside the
    // map.
    const System::String at = CellName(map, span.cell);
    switch (span.refusal) {
    case Refusal::None: return System::String();
    case Refusal::Occupied: return Text("WhyInTheWay", WhatIsAt(map, span.cell), at);
    // Water met by something no bridge lands on: where the bridge would end, at either side.
    case Refusal::NotBank:
    case Refusal::LandInSpan: return Text("WhyBank", WhatIsAt(map, span.cell), at);
    case Refusal::NoBankBefore:
        // The cell tells two cases apart: with one, the bridge starts in water; without one, no
        // water was met.
        return span.cell >= 0 ? Text("WhyStartsInWater", System::String(), at) : Text("WhyNoWater");
    case Refusal::NoBankAfter: return Text("WhyEndsInWater", System::String(), at);
    case Refusal::Shallow: return Text("WhyShallow");
    case Refusal::TooLong:
        // Here parameter 0 carries a length instead of a thing: a span of 14 where 12 is the
        // longest puts "14" in parameter 0 and "12" in parameter 2.
        return Text("WhyTooLong", System::String::Format("%i", span.span), System::String(), longestSpan);
    case Refusal::Side: return Text("WhySide", WhatIsAt(map, span.cell), at);
    }
    return System::String();
}

System::String ForLesson() { return Text("WhyLesson"); }

}  // namespace ToolRefusal
