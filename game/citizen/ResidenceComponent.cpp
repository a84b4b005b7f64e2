#include "game/citizen/ResidenceComponent.h"

#include <algorithm>

#include "game/entity/ComponentEntity.h"
#include "io/Serializer.h"

OBJECT_REGISTER(ResidenceComponent, "Component");
OBJECT_REGISTER(ResidenceDescription, "Description");

Object::Type ResidenceDescription::GetComponentType() const { return ResidenceComponent::GetStaticType(); }

bool ResidenceDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(householdSlots, "householdSlots");
    if (s.IsReading() && (householdSlots < 0 || householdSlots > 64)) s.Fail("householdSlots out of range");
    return !s.HasFailed();
}

void ResidenceComponent::OnCreate() {
    const auto* d = GetDescriptionAs<ResidenceDescription>();
    households.resize(static_cast<size_t>(d ? d->householdSlots : 1));
}

int32 ResidenceComponent::CountResidents() const {
    int32 n = 0;
    for (const auto& h : households) n += static_cast<int32>(h.size());
    return n;
}

void ResidenceComponent::RemoveResident(CitizenComponent* citizen) {
    const int32 before = CountResidents();
    for (auto& h : households) h.erase(std::remove(h.begin(), h.end(), citizen), h.end());
    if (before > 0 && CountResidents() == 0 && GetOwner()) GetOwner()->BroadcastEvent(EntityLimits::EventLastOccupantGone);
}

void ResidenceComponent::AddResident(CitizenComponent* citizen, int32 slot) {
    if (slot < 0) return;
    if (static_cast<size_t>(slot) >= households.size()) households.resize(static_cast<size_t>(slot) + 1);
    auto& h = households[static_cast<size_t>(slot)];
    const bool wasEmpty = h.empty();
    h.push_back(citizen);
    if (wasEmpty && GetOwner()) GetOwner()->BroadcastEvent(EntityLimits::EventFirstOccupant);
}
