/*
 * Reads and writes the values that shape a herd kind and reports those outside their limits under
 * the name of their field. The order of the steps matters where two fields are compared: the
 * largest size has to be read before the smallest, and both rest spans before their sum.
 */
#include "game/economy/HerdDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/HerdComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HerdDescription, "Description");

Object::Type HerdDescription::GetComponentType() const { return HerdComponent::GetStaticType(); }

bool HerdDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, WildlifeLimits::DescriptionBlockVersion);
    animalKind.Serialize(s, "animalKind");
    s.Serialize(largestSize, "largestSize");
    DataField::Check(s, largestSize >= 1 && largestSize <= WildlifeLimits::MaxHerdMembers, "largestSize",
                     "must be between 1 and 4096");
    s.Serialize(smallestSize, "smallestSize");
    // The first filling draws its size between the two: an inverted pair has no size to draw.
    DataField::Check(s, smallestSize >= 1 && smallestSize <= largestSize, "smallestSize",
                     "must be at least 1 and not above the largest size");
    DataField::Span(s, restBase, "restBase", WildlifeLimits::SecondsPerMonth, "months");
    DataField::Span(s, restSpread, "restSpread", WildlifeLimits::SecondsPerMonth, "months");
    // Two spans that each pass alone can still be too long together, so their sum is checked as
    // well: the defaults give 2 + 2 = 4 months.
    DataField::CheckSpan(s, double(restBase) + double(restSpread), WildlifeLimits::SecondsPerMonth, "restSpread",
                         "months, with restBase");
    s.Serialize(rangeSize, "rangeSize");
    DataField::Check(s, rangeSize >= 1, "rangeSize", "must be at least 1");
    DataField::Period(s, growthPeriod, "growthPeriod", WildlifeLimits::SecondsPerMonth, "months");
    return !s.HasFailed();
}
