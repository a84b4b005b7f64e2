#pragma once
// How the wildlife grid is laid over the map: the sizes of its cells and sectors, which cell types
// are habitat, what a habitable cell holds and the herd kind each sector starts with.
#include "game/economy/WildlifeLimits.h"
#include "game/entity/ComponentDescription.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

class PopulationDescription : public Description {
    OBJECT_RESOURCE_TYPE(PopulationDescription)

    int32 GetFileVersion() const override { return WildlifeLimits::PopulationFileVersion; }
    // Cell and sector sizes must be at least 1, and a sector at least one grid cell wide.
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 cellSize = 8;       // map cells per grid cell side
    int32 sectorSize = 32;    // map cells per sector side
    uint32 habitatTypes = 0xE1F;
    uint32 forbiddenTypes = 0;
    bool structuresForbid = true;
    int32 capacity = 4;
    int32 monthlyRegrowth = 1;
    int32 spare = 1;          // kept for the file; no rule reads it
    bool rescan = false;
    Object::ExternalPtr<ComponentDescription> herdKind;
    System::String note;      // kept for the file; no rule reads it
};
