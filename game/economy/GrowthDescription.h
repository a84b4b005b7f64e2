#pragma once
// How a plant grows (by time, under a temperature response), when it dies of age, how it wears
// the soil, and how a grown wild plant seeds its own kind around it.
#include "game/economy/NatureLimits.h"
#include "game/entity/ComponentDescription.h"

class GrowthDescription : public Description {
    OBJECT_RESOURCE_TYPE(GrowthDescription)

    int32 GetFileVersion() const override { return NatureLimits::GrowthFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // In growth units; 0 or less: never dies of age.
    float ageLimit = -1.0f;
    float ageLimitTolerance = 0.0f;
    // Months to grow by 1.0 at the best temperature; above 0.
    float growthMonths = 1.0f;
    bool temperatureDependent = false;
    // Degrees Fahrenheit.
    float bestTemperature = 0.0f;
    float temperatureTolerance = 0.0f;
    // Read and kept; nothing grows by it.
    bool reserved = false;
    // Soil wear when the same kind stood on the cell before, and otherwise.
    float soilFactorSame = 1.0f;
    float soilFactorOther = 1.0f;
    bool seeds = false;
    int32 seedingRadius = 0;
    // Whole months; at least 1 when the plant seeds.
    int32 seedingMonths = 0;
    // One attempt in this many goes on (0 or 1: every one).
    int32 seedingOdds = 0;
    float seedingGrowth = 0.0f;
    int32 maxOccupiedNeighbours = 3;
    int32 maxSameNeighbours = 3;
    float smallestScale = 0.0f;
    bool twoStageShading = false;
};
