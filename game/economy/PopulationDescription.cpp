/*
 * Reads and writes the settings of the wildlife grid and names the component they belong to. The
 * same sequence of calls serves loading and saving, and the size, capacity and regrowth figures
 * are checked right after they pass through the serializer. The limits tie the fields to each
 * other and to the map: a grid cell may not be too small for the largest map, and a sector may not
 * be narrower than a grid cell.
 */
#include "game/economy/PopulationDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/PopulationComponent.h"
#include "game/world/MapLimits.h"
#include "io/Serializer.h"

OBJECT_REGISTER(PopulationDescription, "Description");

namespace {
// Division rounded up, so that the grid limit times this size covers the whole map. With a map of
// 1000 and a limit of 300, plain division gives 3, which spans only 900; this gives 4.
constexpr int32 SmallestCellSize = (MapLimits::MaxMapSize + WildlifeLimits::MaxGridSide - 1) / WildlifeLimits::MaxGridSide;
}

Object::Type PopulationDescription::GetComponentType() const { return PopulationComponent::GetStaticType(); }

bool PopulationDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, WildlifeLimits::DescriptionBlockVersion);
    s.Serialize(cellSize, "cellSize");
    // The grid of the largest map must fit what a save holds.
    DataField::Check(s, cellSize >= SmallestCellSize && cellSize <= MapLimits::MaxMapSize, "cellSize",
                     System::String::Format("must be %d to %d: a smaller cell makes a grid over the %d cells a side a save "
                                            "holds on the largest map",
                                            SmallestCellSize, MapLimits::MaxMapSize, WildlifeLimits::MaxGridSide));
    // A sector need not be a whole multiple of the cell size: 12 over cells of 8 passes.
    s.Serialize(sectorSize, "sectorSize");
    // A sector narrower than a grid cell would hold no grid cell at all.
    DataField::Check(s, sectorSize >= 1 && sectorSize >= cellSize, "sectorSize",
                     "must be at least 1 and at least the cell size");
    s.Serialize(habitatTypes, "habitatTypes");
    s.Serialize(forbiddenTypes, "forbiddenTypes");
    s.Serialize(structuresForbid, "structuresForbid");
    s.Serialize(capacity, "capacity");
    DataField::Check(s, capacity >= 0 && capacity <= WildlifeLimits::MaxCellPopulation, "capacity",
                     System::String::Format("must be 0 to %d", WildlifeLimits::MaxCellPopulation));
    // Bounded by the fixed limit and not by this description's own capacity, so code using it
    // cannot assume that regrowth is at most capacity.
    s.Serialize(monthlyRegrowth, "monthlyRegrowth");
    DataField::Check(s, monthlyRegrowth >= 0 && monthlyRegrowth <= WildlifeLimits::MaxCellPopulation, "monthlyRegrowth",
                     System::String::Format("must be 0 to %d", WildlifeLimits::MaxCellPopulation));
    s.Serialize(spare, "spare");
    s.Serialize(rescan, "rescan");
    herdKind.Serialize(s, "herdKind");
    s.Serialize(note, "note");
    return !s.HasFailed();
}
