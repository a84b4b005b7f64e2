/*
 * Keeps two lists of produced amounts, one for the recorded year and one for the list it replaced.
 * Add first brings the recorded year up to the calendar's, then changes the current list; the
 * getters read the lists as they stand. Persist stores both lists together with the year they
 * belong to.
 */
#include "game/economy/TrackerComponent.h"

#include "game/entity/ComponentDescription.h"
#include "game/data/Calendar.h"
#include "io/Serializer.h"

OBJECT_REGISTER(TrackerComponent, "Component");
OBJECT_REGISTER(TrackerDescription, "Description");

namespace {

// A saved tally: a reference marker and the amount.
constexpr int32 MinTallyBytes = 5;

bool SerializeTallies(IO::Serializer& s, std::vector<Tally>& tallies, const char* label) {
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    int32 count = static_cast<int32>(tallies.size());
    if (!s.BeginArray(count, label, MinTallyBytes)) return false;
    if (reading) tallies.assign(static_cast<size_t>(count), Tally{});
    // The second bound keeps the index inside the list when it was not resized to the stream's
    // count, as in a dependency pass.
    for (int32 i = 0; i < count && i < static_cast<int32>(tallies.size()); ++i) {
        Tally& t = tallies[static_cast<size_t>(i)];
        s.BeginRecord();
        ComponentDescription* item = const_cast<ComponentDescription*>(t.itemType);
        Object::ExternalPtr<ComponentDescription>::Serialize(s, item, "itemType");
        t.itemType = item;
        s.Serialize(t.amount, "amount");
        s.EndRecord();
    }
    s.EndArray();
    // A tally of goods whose template no longer loads cannot be shown: it goes.
    if (reading) std::erase_if(tallies, [](const Tally& t) { return t.itemType == nullptr; });
    return !s.HasFailed();
}

}  // namespace

Object::Type TrackerDescription::GetComponentType() const { return TrackerComponent::GetStaticType(); }

bool TrackerDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    return !s.HasFailed();
}

void TrackerComponent::RollOver() {
    if (const Calendar* calendar = Calendar::GetCurrent()) RollOverTo(calendar->GetYear());
}

// Each different year shifts the lists once, however large the gap: with 40 recorded in year 3, an
// Add in year 5 moves the 40 to the previous list and starts year 5 empty.
void TrackerComponent::RollOverTo(int32 year) {
    if (year == m_year) return;
    m_previous = m_current;
    m_current.clear();
    m_year = year;
}

void TrackerComponent::Add(const ComponentDescription* itemType, int32 amount) {
    // Must come before the search, or the amount would land in last year's tally.
    RollOver();
    for (Tally& t : m_current)
        if (t.itemType == itemType) {
            t.amount += amount;
            return;
        }
    m_current.push_back({itemType, amount});
}

const std::vector<Tally>& TrackerComponent::RolledView(int32 list, int32 year) const {
    static const std::vector<Tally> none;
    // If the year differs, a roll-over would make the current list the previous one and leave the
    // current one empty, so those are returned without moving anything.
    if (year == m_year) return Tallies(list);
    return list == Previous ? m_current : none;
}

int32 TrackerComponent::GetAmountOf(int32 list, const ComponentDescription* itemType) const {
    for (const Tally& t : Tallies(list))
        if (t.itemType == itemType) return t.amount;
    return 0;
}

void TrackerComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::TrackerVersion);
    std::vector<Tally> current = m_current, previous = m_previous;
    int32 year = m_year;
    if (!SerializeTallies(s, current, "current") || !SerializeTallies(s, previous, "previous")) return;
    s.Serialize(year, "year");
    if (!s.IsReading() || s.IsDependencyPass() || s.HasFailed()) return;
    m_current = std::move(current);
    m_previous = std::move(previous);
    m_year = year;
}
