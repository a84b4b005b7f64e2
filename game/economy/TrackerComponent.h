#pragma once
// What a producing building made this calendar year, per kind of goods, and what it made in the
// year before the last roll-over. Producers add as goods come into being; readers never roll
// over: the saved tallies must not depend on whether a window was open. The production panel
// shows the rolled view (RolledView) instead.
#include <vector>

#include "game/economy/EconomyLimits.h"
#include "game/entity/Component.h"

class ComponentDescription;

class TrackerDescription : public Description {
    OBJECT_RESOURCE_TYPE(TrackerDescription)

    int32 GetFileVersion() const override { return EconomyLimits::TrackerFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

struct Tally {
    const ComponentDescription* itemType = nullptr;
    int32 amount = 0;
};

class TrackerComponent : public Component {
    OBJECT_TYPE(TrackerComponent)

    enum List : int32 { Current = 0, Previous = 1 };

    void Persist(IO::Stream& stream) override;

    // Rolls over, then adds (a negative amount lowers the tally).
    void Add(const ComponentDescription* itemType, int32 amount);
    // When the calendar's year is not the recorded one, the current list becomes the previous
    // one. Without a running calendar nothing changes.
    void RollOver();
    void RollOverTo(int32 year);

    int32 GetCount(int32 list) const { return static_cast<int32>(Tallies(list).size()); }
    int32 GetAmount(int32 list, int32 index) const { return Tallies(list)[static_cast<size_t>(index)].amount; }
    const ComponentDescription* GetKind(int32 list, int32 index) const {
        return Tallies(list)[static_cast<size_t>(index)].itemType;
    }
    // The amount of a kind in a list, 0 without a tally.
    int32 GetAmountOf(int32 list, const ComponentDescription* itemType) const;
    int32 GetYear() const { return m_year; }
    // The list as it would stand after rolling over to the year, without changing anything.
    const std::vector<Tally>& RolledView(int32 list, int32 year) const;

private:
    const std::vector<Tally>& Tallies(int32 list) const { return list == Previous ? m_previous : m_current; }

    std::vector<Tally> m_current;
    std::vector<Tally> m_previous;
    int32 m_year = -1;
};
