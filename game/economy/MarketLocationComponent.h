#pragma once
// Marks a building as a market place that citizens fetch goods from.
#include "game/entity/Component.h"
#include "game/entity/Description.h"
#include "math/Vector3.h"

class MarketLocationDescription : public Description {
    OBJECT_RESOURCE_TYPE(MarketLocationDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class MarketLocationComponent : public Component {
    OBJECT_TYPE(MarketLocationComponent)

    // Travel cost from the cell to a random use point of the market, -1 when unreachable.
    int32 PickLocation(int32 fromCell, Math::Vector3& point) const;
};

// The market's service radius in cells, read from the market's template.
class RadiusDescription : public Description {
    OBJECT_RESOURCE_TYPE(RadiusDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    int32 radius = 0;
};
