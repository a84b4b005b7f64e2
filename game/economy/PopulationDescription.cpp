#include "game/economy/PopulationDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/PopulationComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(PopulationDescription, "Description");

Object::Type PopulationDescription::GetComponentType() const { return PopulationComponent::GetStaticType(); }

bool PopulationDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, WildlifeLimits::DescriptionBlockVersion);
    s.Serialize(cellSize, "cellSize");
    DataField::Check(s, cellSize >= 1, "cellSize", "must be at least 1");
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
    s.Serialize(monthlyRegrowth, "monthlyRegrowth");
    DataField::Check(s, monthlyRegrowth >= 0 && monthlyRegrowth <= WildlifeLimits::MaxCellPopulation, "monthlyRegrowth",
                     System::String::Format("must be 0 to %d", WildlifeLimits::MaxCellPopulation));
    s.Serialize(spare, "spare");
    s.Serialize(rescan, "rescan");
    herdKind.Serialize(s, "herdKind");
    s.Serialize(note, "note");
    return !s.HasFailed();
}
