/*
 * Reads and writes the list of spawn entries with one Serialize for both directions. The count is
 * settled and checked against the limit before the list is sized or an entry is touched.
 */
#include "game/economy/SpawnDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/SpawnComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(SpawnDescription, "Description");

namespace {
// An entry is at least its reference marker and two floats.
constexpr int32 MinEntryBytes = 9;
}  // namespace

Object::Type SpawnDescription::GetComponentType() const { return SpawnComponent::GetStaticType(); }

bool SpawnDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, NatureLimits::DescriptionBlockVersion);
    int32 count = static_cast<int32>(entries.size());
    if (!s.BeginArray(count, "entries", MinEntryBytes)) return false;
    DataField::Check(s, count <= NatureLimits::MaxSpawnEntries, "entries", "has too many entries");
    if (s.HasFailed()) return false;
    // Only a real read resizes the list. A dependency pass walks the entries already there, which
    // may be fewer than count, so the loop below is bounded by both.
    if (s.IsReading() && !s.IsDependencyPass()) entries.assign(static_cast<size_t>(count), SpawnEntry{});
    for (int32 i = 0; i < count && i < static_cast<int32>(entries.size()) && !s.HasFailed(); ++i) {
        SpawnEntry& entry = entries[static_cast<size_t>(i)];
        s.BeginRecord();
        entry.kind.Serialize(s, "kind");
        s.Serialize(entry.lowestGrowth, "lowestGrowth");
        s.Serialize(entry.highestGrowth, "highestGrowth");
        s.EndRecord();
    }
    s.EndArray();
    return !s.HasFailed();
}
