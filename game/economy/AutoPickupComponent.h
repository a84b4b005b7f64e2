#pragma once
// Lets a gathering building's own workers carry away the piles it produced before anything else:
// it keeps the job ids of those piles' pickup jobs, in order of production. The player switches it
// off and on; switching off forgets the ids (those piles stay for the town's carriers).
#include <vector>

#include "game/economy/EconomyLimits.h"
#include "game/entity/Component.h"

class AutoPickupDescription : public Description {
    OBJECT_RESOURCE_TYPE(AutoPickupDescription)

    int32 GetFileVersion() const override { return EconomyLimits::AutoPickupFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    bool enabled = true;
};

class AutoPickupComponent : public Component {
    OBJECT_TYPE(AutoPickupComponent)

    AutoPickupComponent();

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    // 3 when on, 1 when off: the switch is always offered.
    int32 GetToggleState(int32 kind) override;
    // Flips the switch and returns the new toggle state.
    int32 Toggle(int32 kind) override;

    // Ignored while switched off.
    void AddPickupWork(int32 jobId);
    // Nothing for an index outside the list.
    void RemovePickupWork(int32 index);
    void ClearPickupWork() { m_jobs.clear(); }
    int32 GetPickupWork(int32 index) const { return m_jobs[static_cast<size_t>(index)]; }
    int32 GetPickupWorkCount() const { return static_cast<int32>(m_jobs.size()); }
    bool IsEnabled() const { return m_enabled; }

private:
    bool m_enabled = true;
    std::vector<int32> m_jobs;
};
