/*
 * Keeps a switch and an ordered list of job ids, which is filled only while the switch is on. The
 * description gives the switch its first state, then toggling and loading change it.
 */
#include "game/economy/AutoPickupComponent.h"

#include "game/entity/EntityLimits.h"
#include "io/Serializer.h"

OBJECT_REGISTER(AutoPickupComponent, "Component");
OBJECT_REGISTER(AutoPickupDescription, "Description");

Object::Type AutoPickupDescription::GetComponentType() const { return AutoPickupComponent::GetStaticType(); }

bool AutoPickupDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    s.Serialize(enabled, "enabled");
    return !s.HasFailed();
}

AutoPickupComponent::AutoPickupComponent() { SetFlags(EntityLimits::HookCreate, 0); }

void AutoPickupComponent::OnCreate() {
    const AutoPickupDescription* d = GetDescriptionAs<AutoPickupDescription>();
    m_enabled = d ? d->enabled : true;
}

int32 AutoPickupComponent::GetToggleState(int32) {
    return Component::ToggleAvailable | (m_enabled ? Component::ToggleOn : 0);
}

// The kind selects nothing here; it is only handed on. Switching back on starts from an empty
// list.
int32 AutoPickupComponent::Toggle(int32 kind) {
    m_enabled = !m_enabled;
    if (!m_enabled) m_jobs.clear();
    return GetToggleState(kind);
}

void AutoPickupComponent::AddPickupWork(int32 jobId) {
    if (m_enabled) m_jobs.push_back(jobId);
}

// Later ids move down one place, so after removing index 1 of 4, the old index 2 is found at 1.
void AutoPickupComponent::RemovePickupWork(int32 index) {
    if (index >= 0 && index < GetPickupWorkCount()) m_jobs.erase(m_jobs.begin() + index);
}

void AutoPickupComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::AutoPickupVersion);
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    // Fields pass through copies, so a read that fails partway leaves the switch and the list as
    // they were; when writing, the copies hold the current state.
    bool enabled = m_enabled;
    std::vector<int32> jobs = m_jobs;
    s.Serialize(enabled, "enabled");
    int32 count = static_cast<int32>(jobs.size());
    if (!s.BeginArray(count, "jobs", static_cast<int32>(sizeof(int32)))) return;
    if (reading) jobs.assign(static_cast<size_t>(count), 0);
    for (int32& id : jobs) s.Serialize(id);
    s.EndArray();
    // Writing and the dependency pass also end here, without touching the members.
    if (!reading || s.HasFailed()) return;
    m_enabled = enabled;
    m_jobs = std::move(jobs);
}
