/*
 * Builds up a lodge's hunting progress and tells when it is enough for a kill. Each slow update
 * runs the producer base first, then adds the elapsed time scaled by the share of filled slots.
 * IsReady compares that sum with the description's hunting time, and the sum is saved with the
 * component.
 */
#include "game/economy/HuntComponent.h"

#include "game/data/ResourceField.h"
#include "game/entity/ComponentEntity.h"
#include "game/work/HuntWork.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HuntComponent, "ResourceProduceComponent");
OBJECT_REGISTER(HuntDescription, "Description");

HuntComponent::HuntComponent() { SetFlags(EntityLimits::HookSlowUpdate, 0); }

const HuntDescription* HuntComponent::GetHunt() const { return GetDescriptionAs<HuntDescription>(); }

std::unique_ptr<Work> HuntComponent::CreateWork() { return std::make_unique<HuntWork>(GetOwner()); }

void HuntComponent::SlowUpdate(const System::Time& elapsed) {
    ResourceProduceComponent::SlowUpdate(elapsed);
    AddProgress(elapsed);
}

// The lodge hunts whatever its production state; a lodge without slots or hunters makes nothing
// (and no division by zero slots).
void HuntComponent::AddProgress(const System::Time& elapsed) {
    ComponentEntity* owner = GetOwner();
    const auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr;
    if (!place) return;
    const int32 slots = place->GetWorkerSlots();
    const int32 employees = place->GetWorkerCount();
    if (slots <= 0 || employees <= 0) return;
    // Both counts become floats before the division, since whole numbers would give 0 for a partly
    // staffed lodge. With 2 hunters in 4 slots the share is 0.5, so 10 seconds add 5.
    const float share = static_cast<float>(employees) / static_cast<float>(slots);
    m_progress += elapsed * static_cast<double>(share);
}

bool HuntComponent::IsReady() const {
    const HuntDescription* d = GetHunt();
    const float months = d ? d->huntingTime : 0.0f;
    // The hunting time is in months and the progress in seconds, hence the conversion; reaching
    // the time exactly is enough.
    return m_progress.AsSecondsDouble() >= static_cast<double>(months) * WildlifeLimits::SecondsPerMonth;
}

void HuntComponent::Persist(IO::Stream& stream) {
    ResourceProduceComponent::Persist(stream);
    IO::Serializer s(stream, WildlifeLimits::HuntVersion);
    m_progress.Serialize(s, "progress");
}

Object::Type HuntDescription::GetComponentType() const { return HuntComponent::GetStaticType(); }

bool HuntDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, WildlifeLimits::DescriptionBlockVersion);
    DataField::Span(s, huntingTime, "huntingTime", WildlifeLimits::SecondsPerMonth, "months");
    return !s.HasFailed();
}
