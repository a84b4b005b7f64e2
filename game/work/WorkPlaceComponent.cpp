#include "game/work/WorkPlaceComponent.h"

#include <algorithm>

#include "game/entity/ComponentEntity.h"
#include "io/Serializer.h"

OBJECT_REGISTER(WorkPlaceComponent, "Component");
OBJECT_REGISTER(WorkPlaceDescription, "Description");

Object::Type WorkPlaceDescription::GetComponentType() const { return WorkPlaceComponent::GetStaticType(); }

bool WorkPlaceDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(workerSlots, "workerSlots");
    if (s.IsReading() && (workerSlots < 0 || workerSlots > 1000)) s.Fail("workerSlots out of range");
    return !s.HasFailed();
}

void WorkPlaceComponent::OnCreate() {
    if (const auto* d = GetDescriptionAs<WorkPlaceDescription>()) workerSlots = d->workerSlots;
}

void WorkPlaceComponent::AddWorker(CitizenComponent* citizen) {
    if (std::find(workers.begin(), workers.end(), citizen) != workers.end()) return;
    workers.push_back(citizen);
    if (workers.size() == 1 && GetOwner()) GetOwner()->BroadcastEvent(EntityLimits::EventFirstOccupant);
}

void WorkPlaceComponent::RemoveWorker(CitizenComponent* citizen) {
    auto it = std::find(workers.begin(), workers.end(), citizen);
    if (it == workers.end()) return;
    workers.erase(it);
    if (workers.empty() && GetOwner()) GetOwner()->BroadcastEvent(EntityLimits::EventLastOccupantGone);
}
