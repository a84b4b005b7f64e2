#pragma once
// Marks a building as a place where carriers store goods. Its controller registers the building
// with the town while it operates.
#include "game/entity/Component.h"
#include "game/entity/ComponentDescription.h"
#include "math/Vector3.h"

class StorageLocationDescription : public Description {
    OBJECT_RESOURCE_TYPE(StorageLocationDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 acceptedFlags = 0;
};

class StorageLocationComponent : public Component {
    OBJECT_TYPE(StorageLocationComponent)

    // Its description's flags when set, else its storage's.
    int32 GetAcceptedFlags() const;
    bool Accepts(const ComponentDescription* itemType) const;
    // Travel cost from the cell to the building's nearest access cell (its use points, else the
    // walkable cells around its footprint), -1 when none is reachable.
    int32 FindAccessCell(int32 fromCell, Math::Vector3& point) const;
};

// The travel cost from a cell to the nearest reachable access cell of an entity and that cell's
// ground point; -1 when none. Shared by storages and other places carriers walk to.
int32 FindEntityAccess(const ComponentEntity& entity, int32 fromCell, Math::Vector3& point);
