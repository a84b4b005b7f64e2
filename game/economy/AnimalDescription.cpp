/*
 * Reads and writes an animal kind through one ordered list of fields that serves both directions.
 * Ranges are checked as the fields pass, so AnimalComponent can divide by the maturity age and
 * draw lifespans and breeding times from the values without testing them again.
 */
#include "game/economy/AnimalDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/AnimalComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(AnimalDescription, "Description");

namespace {
constexpr int32 MinReferenceBytes = 1;
}  // namespace

Object::Type AnimalDescription::GetComponentType() const { return AnimalComponent::GetStaticType(); }

bool AnimalDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, WildlifeLimits::DescriptionBlockVersion);
    int32 count = static_cast<int32>(products.size());
    if (!s.BeginArray(count, "products", MinReferenceBytes)) return false;
    // Only a real read resizes the list. In a dependency pass it keeps its old length, so the loop
    // below is bounded by products.size() as well: a count of 3 over an empty list touches no
    // element.
    if (s.IsReading() && !s.IsDependencyPass()) products.assign(static_cast<size_t>(count), {});
    for (int32 i = 0; i < count && i < static_cast<int32>(products.size()); ++i)
        products[static_cast<size_t>(i)].Serialize(s);
    s.EndArray();
    s.Serialize(windowSize, "windowSize");
    DataField::Check(s, windowSize >= 1, "windowSize", "must be at least 1");
    s.Serialize(pastureArea, "pastureArea");
    DataField::Check(s, pastureArea >= 0, "pastureArea", "must not be negative");
    s.Serialize(lifespan, "lifespan");
    DataField::Check(s, lifespan > 0.0f, "lifespan", "must be above 0");
    s.Serialize(lifespanTolerance, "lifespanTolerance");
    // This compares against the lifespan, which must therefore be serialized first. With a
    // lifespan of 10, a tolerance of 9.5 passes and 10 does not.
    DataField::Check(s, lifespanTolerance >= 0.0f && lifespanTolerance < lifespan, "lifespanTolerance",
                     "must be at least 0 and below the lifespan");
    s.Serialize(maturityAge, "maturityAge");
    // The model scale divides by it.
    DataField::Check(s, maturityAge > 0.0f, "maturityAge", "must be above 0");
    // The breeding timer is set to one to two of these.
    DataField::Span(s, breedingPeriod, "breedingPeriod", 2.0 * WildlifeLimits::SecondsPerYear, "years, doubled");
    s.Serialize(spare, "spare");
    s.Serialize(turnWhenIdle, "turnWhenIdle");
    return !s.HasFailed();
}
