/*
 * Reads and writes the list of herb plants and the gathering radius.
 */
#include "game/economy/HerbalistDescription.h"

#include "game/economy/HerbalistComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HerbalistDescription, "Description");

namespace {
constexpr int32 MinReferenceBytes = 1;
}  // namespace

Object::Type HerbalistDescription::GetComponentType() const { return HerbalistComponent::GetStaticType(); }

bool HerbalistDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    int32 count = static_cast<int32>(herbPlants.size());
    if (!s.BeginArray(count, "herbPlants", MinReferenceBytes)) return false;
    // A dependency pass leaves the list at its present size.
    if (s.IsReading() && !s.IsDependencyPass()) herbPlants.assign(static_cast<size_t>(count), {});
    // The second bound is needed for that pass: the count read may be larger than the list, and
    // indexing by it alone would run past the end.
    for (int32 i = 0; i < count && i < static_cast<int32>(herbPlants.size()); ++i)
        herbPlants[static_cast<size_t>(i)].Serialize(s);
    s.EndArray();
    s.Serialize(radius, "radius");
    return !s.HasFailed();
}
