#pragma once
// The herb plants a herbalist's hut gathers and how far from the hut.
#include <vector>

#include "game/economy/EconomyLimits.h"
#include "game/entity/ComponentDescription.h"
#include "object/ExternalPtr.h"

class HerbalistDescription : public Description {
    OBJECT_RESOURCE_TYPE(HerbalistDescription)

    int32 GetFileVersion() const override { return EconomyLimits::HerbalistFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    std::vector<Object::ExternalPtr<ComponentDescription>> herbPlants;
    // In cells.
    uint32 radius = EconomyLimits::DefaultHerbRadius;
};
