/*
 * Reads and writes the settings of a growing plant in one fixed order and ties them to
 * GrowthComponent as the component they configure. Several values are tested right after they are
 * read, because the component's growth division and its seeding loop depend on their ranges.
 */
#include "game/economy/GrowthDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/GrowthComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(GrowthDescription, "Description");

Object::Type GrowthDescription::GetComponentType() const { return GrowthComponent::GetStaticType(); }

bool GrowthDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, NatureLimits::DescriptionBlockVersion);
    s.Serialize(ageLimit, "ageLimit");
    s.Serialize(ageLimitTolerance, "ageLimitTolerance");
    DataField::Check(s, ageLimitTolerance >= 0.0f, "ageLimitTolerance", "must not be negative");
    // Spawning waits one growth time between attempts: one too short would never stop.
    DataField::Period(s, growthMonths, "growthMonths", NatureLimits::SecondsPerMonth, "months");
    s.Serialize(temperatureDependent, "temperatureDependent");
    s.Serialize(bestTemperature, "bestTemperature");
    s.Serialize(temperatureTolerance, "temperatureTolerance");
    DataField::Check(s, temperatureTolerance >= 0.0f, "temperatureTolerance", "must not be negative");
    // Growth ignores the value, but it has a place in the field order, and the fields after it are
    // read in that order.
    s.Serialize(reserved, "reserved");
    s.Serialize(soilFactorSame, "soilFactorSame");
    s.Serialize(soilFactorOther, "soilFactorOther");
    s.Serialize(seeds, "seeds");
    s.Serialize(seedingRadius, "seedingRadius");
    DataField::Check(s, seedingRadius >= 0, "seedingRadius", "must not be negative");
    s.Serialize(seedingMonths, "seedingMonths");
    // A seeding plant makes one attempt per period: a period of 0 would never stop.
    DataField::Check(s, !seeds || seedingMonths >= 1, "seedingMonths", "must be at least 1 for a plant that seeds");
    DataField::CheckSpan(s, seedingMonths, NatureLimits::SecondsPerMonth, "seedingMonths", "months");
    s.Serialize(seedingOdds, "seedingOdds");
    // 0 is accepted because TrySeed tests for it before dividing by the odds.
    DataField::Check(s, seedingOdds >= 0, "seedingOdds", "must not be negative");
    s.Serialize(seedingGrowth, "seedingGrowth");
    s.Serialize(maxOccupiedNeighbours, "maxOccupiedNeighbours");
    s.Serialize(maxSameNeighbours, "maxSameNeighbours");
    s.Serialize(smallestScale, "smallestScale");
    s.Serialize(twoStageShading, "twoStageShading");
    // No test returns early: the fields are gone through to the end, and a failure held by the
    // serializer is reported once, here.
    return !s.HasFailed();
}
