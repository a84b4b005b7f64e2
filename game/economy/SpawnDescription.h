#pragma once
// The plants a host (a big tree) scatters around itself while its growth lies in a band.
#include <vector>

#include "game/economy/NatureLimits.h"
#include "game/entity/ComponentDescription.h"
#include "object/ExternalPtr.h"

struct SpawnEntry {
    // A template with a natural resource and a growth description (growth time above 0).
    Object::ExternalPtr<ComponentDescription> kind;
    float lowestGrowth = 0.0f;
    float highestGrowth = 0.0f;
};

class SpawnDescription : public Description {
    OBJECT_RESOURCE_TYPE(SpawnDescription)

    int32 GetFileVersion() const override { return NatureLimits::SpawnFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    std::vector<SpawnEntry> entries;
};
