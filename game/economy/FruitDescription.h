#pragma once
// How the fruit of a grown tree ripens and which goods it is.
#include "game/economy/NatureLimits.h"
#include "game/entity/ComponentDescription.h"
#include "object/ExternalPtr.h"

class FruitDescription : public Description {
    OBJECT_RESOURCE_TYPE(FruitDescription)

    int32 GetFileVersion() const override { return NatureLimits::FruitFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // Months to ripen from 0 to 1 at the best temperature; above 0.
    float ripeningMonths = 1.0f;
    // Degrees Fahrenheit.
    float bestTemperature = 0.0f;
    float temperatureTolerance = 0.0f;
    // The goods picked (a goods template).
    Object::ExternalPtr<ComponentDescription> fruit;
};
