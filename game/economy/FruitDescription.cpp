/*
 * Loads the ripening time, temperature range and goods that FruitComponent works with, and ties
 * the description to that component type.
 */
#include "game/economy/FruitDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/FruitComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(FruitDescription, "Description");

Object::Type FruitDescription::GetComponentType() const { return FruitComponent::GetStaticType(); }

bool FruitDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, NatureLimits::DescriptionBlockVersion);
    // Uses the same seconds per month as FruitComponent's rate, so both must keep to one constant.
    DataField::Period(s, ripeningMonths, "ripeningMonths", NatureLimits::SecondsPerMonth, "months");
    s.Serialize(bestTemperature, "bestTemperature");
    s.Serialize(temperatureTolerance, "temperatureTolerance");
    // A tolerance of 0 is accepted; only negative values are refused.
    DataField::Check(s, temperatureTolerance >= 0.0f, "temperatureTolerance", "must not be negative");
    fruit.Serialize(s, "fruit");
    return !s.HasFailed();
}
