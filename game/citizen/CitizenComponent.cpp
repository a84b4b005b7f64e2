#include "game/citizen/CitizenComponent.h"

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CitizenComponent, "Component");
OBJECT_REGISTER(CitizenDescription, "Description");

Object::Type CitizenDescription::GetComponentType() const { return CitizenComponent::GetStaticType(); }

bool CitizenDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(adultAge, "adultAge");
    s.Serialize(requiredLessons, "requiredLessons");
    s.Serialize(maxHealth, "maxHealth");
    s.Serialize(maxHappiness, "maxHappiness");
    s.Serialize(treatmentFactor, "treatmentFactor");
    s.Serialize(waterSearchRange, "waterSearchRange");
    return !s.HasFailed();
}

bool CitizenComponent::IsAdult() const {
    const CitizenDescription* d = GetCitizenDescription();
    return age >= (d ? d->adultAge : 0.0f);
}

void CitizenComponent::OnAddToWorld() {
    if (TownRegistry* town = TownServices::GetCurrent().registry) town->AddCitizen(this);
}

void CitizenComponent::OnRemoveFromWorld() {
    if (TownRegistry* town = TownServices::GetCurrent().registry) town->RemoveCitizen(this);
}

void CitizenComponent::SetWorkplace(CitizenComponent* citizen, ComponentEntity* workPlace) {
    if (!citizen) return;
    if (citizen->workPlace)
        if (auto* w = citizen->workPlace->GetComponent<WorkPlaceComponent>()) w->RemoveWorker(citizen);
    citizen->workPlace = workPlace;
    if (workPlace)
        if (auto* w = workPlace->GetComponent<WorkPlaceComponent>()) w->AddWorker(citizen);
}

void CitizenComponent::SetHome(CitizenComponent* citizen, ComponentEntity* residence, int32 slot) {
    if (!citizen || (citizen->home == residence && citizen->homeSlot == slot)) return;
    if (citizen->home)
        if (auto* r = citizen->home->GetComponent<ResidenceComponent>()) r->RemoveResident(citizen->homeSlot, citizen);
    citizen->home = residence;
    citizen->homeSlot = residence ? slot : -1;
    if (residence)
        if (auto* r = residence->GetComponent<ResidenceComponent>()) r->AddResident(slot, citizen);
}
