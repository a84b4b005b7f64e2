#pragma once
// An animal kind: what butchering it yields, how far it wanders, how much pasture it needs, how
// long it lives and when it matures and breeds. Ages are in years of 3600 s.
#include <vector>

#include "game/economy/WildlifeLimits.h"
#include "game/entity/ComponentDescription.h"
#include "object/ExternalPtr.h"

class AnimalDescription : public Description {
    OBJECT_RESOURCE_TYPE(AnimalDescription)

    int32 GetFileVersion() const override { return WildlifeLimits::AnimalFileVersion; }
    // A window below 1 cell, a negative area, lifespan or maturity are refused.
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    std::vector<Object::ExternalPtr<ComponentDescription>> products;
    int32 windowSize = 5;
    int32 pastureArea = 4;
    float lifespan = 1.0f;
    float lifespanTolerance = 0.0f;
    float maturityAge = 1.0f;
    float breedingPeriod = 0.5f;
    float spare = 0.5f;   // kept for the file; no rule reads it
    bool turnWhenIdle = true;
};
