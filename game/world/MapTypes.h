#pragma once
// Cell types, type masks and the small value types shared by the map and its callers.
#include "system/Types.h"

class ComponentEntity;

// The two entity slots of a map cell (MapCell in MapGrid.h):
// - zone = the structure standing on the cell (Map::GetStructure). Every building template
//   carries a ZoneComponent beside its MapComponent, so buildings, fields and pastures are all
//   found here; placement refuses zoned cells, fire spreads to it, the removal tool picks it.
// - occupant = the ground entity lying on the cell (Map::GetGroundEntity): whatever a MapComponent
//   footprint wrote, so trees, crops, rocks and piles, and also a building over its own footprint
//   (a tornado strikes it there; a workshop clears its drop cells of itself). A crop on a field
//   is the ground entity, the field the structure.
// The terrain's overlay bytes: "ground kind" is MapCell::roadLevel (the road grade, 255 none),
// "ground level" is MapCell::groundKind (0 none, 128 planned, 255 built); read them through
// Map::GetGroundOverlayKind and Map::GetGroundOverlayLevel.
// Cell types run 0 to 11: type 11 (Path) is a walkable footprint type like the others.
namespace CellType {
constexpr uint8 Road0 = 0;
constexpr uint8 Road1 = 1;
constexpr uint8 Open = 2;        // open flat land: the only type free cells are sought on
constexpr uint8 Slow = 3;        // walkable, no road across it
constexpr uint8 Slower = 4;
constexpr uint8 Blocked = 5;
constexpr uint8 Steep = 6;       // high or steep ground
constexpr uint8 Shallow = 7;
constexpr uint8 Deep = 8;
constexpr uint8 Ford = 9;        // walkable and navigable
constexpr uint8 Rough = 10;
constexpr uint8 Path = 11;       // walkable at cost 1 in every profile
}  // namespace CellType

namespace CellMask {
constexpr uint32 Walkable = 0xE1F;
constexpr uint32 Unwalkable = 0x1E0;
constexpr uint32 Water = 0x180;
constexpr uint32 Boats = 0x380;
constexpr uint32 Animals = 0xF9F;
}  // namespace CellMask

// The mask bit of a cell type; types beyond 31 have no bit (they match no mask).
constexpr uint32 TypeBit(uint32 type) { return type < 32 ? (1u << type) : 0u; }
constexpr bool IsWalkableType(uint32 type) { return (TypeBit(type) & CellMask::Walkable) != 0; }
constexpr bool IsUnwalkableType(uint32 type) { return (TypeBit(type) & CellMask::Unwalkable) != 0; }

// The nine influence counters of a cell: kinds 0 to 4 are amenities a home counts once each,
// kind 5 a nuisance that takes from them, kind 6 fire danger and kind 8 fish.
namespace Influence {
constexpr int32 Kinds = 9;
constexpr int32 Amenities = 5;   // kinds 0 to 4
constexpr int32 Nuisance = 5;
constexpr int32 Fire = 6;
constexpr int32 Fish = 8;
}  // namespace Influence

// The road bytes of a cell (MapCell::roadLevel and MapCell::groundKind).
namespace RoadMark {
constexpr uint8 NoRoad = 255;          // roadLevel of a cell without a road, planned or built
constexpr uint8 PlannedGround = 128;   // groundKind while a road waits for its job
constexpr uint8 MaxClaims = 255;       // roadCount stops here
}  // namespace RoadMark

// A pending route: the result slot and the serial it was handed out with. {-1, 0} is none.
struct RouteHandle {
    int32 slot = -1;
    int32 serial = 0;
    bool IsNull() const { return slot < 0; }
    friend bool operator==(const RouteHandle&, const RouteHandle&) = default;
};

// One element of an area collection; key is 0 when collected, the squared distance after sorting.
struct AreaEntry {
    int32 cell = 0;
    int32 key = 0;
    ComponentEntity* entity = nullptr;   // null for road cells
};
