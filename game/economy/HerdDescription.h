#pragma once
// A wild herd kind: its animal kind, how large it grows, how long it rests in a range, how wide a
// range is and how often it grows.
#include "game/economy/WildlifeLimits.h"
#include "game/entity/ComponentDescription.h"
#include "object/ExternalPtr.h"

class HerdDescription : public Description {
    OBJECT_RESOURCE_TYPE(HerdDescription)

    int32 GetFileVersion() const override { return WildlifeLimits::HerdFileVersion; }
    // Sizes must be 1 or more with the smallest not above the largest; a range of at least 1 cell
    // and a positive growth period (a zero period would grow the herd every update).
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<ComponentDescription> animalKind;
    int32 largestSize = 6;
    int32 smallestSize = 2;
    float restBase = 2.0f;     // months
    float restSpread = 2.0f;   // months
    int32 rangeSize = 12;
    float growthPeriod = 6.0f;   // months
};
