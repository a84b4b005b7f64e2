#include "game/citizen/SiteCitizenCalls.h"

#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/SiteLimits.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/TownServices.h"

// The citizen's class holds today only its home, school place, age and profession: the members
// it does not hold yet answer "none" here, and grow with it.
namespace SiteCitizen {

void MoveOut(CitizenComponent& citizen) { CitizenComponent::SetHome(&citizen, nullptr, -1); }

int32 HouseholdKey(const CitizenComponent& citizen) {
    // Without a parent link and a sex, adults count as parentless and children as children.
    return citizen.IsAdult() ? SiteLimits::KeyNoParent : 0;
}

AttendanceComponent* GetSchoolPlace(const CitizenComponent& citizen) { return citizen.schoolPlace; }
AttendanceComponent* GetTreatmentPlace(const CitizenComponent&) { return nullptr; }
AttendanceComponent* GetServicePlace(const CitizenComponent&) { return nullptr; }
void ClearSchoolPlace(CitizenComponent& citizen) { citizen.schoolPlace = nullptr; }
void ClearTreatmentPlace(CitizenComponent&) {}
void ClearServicePlace(CitizenComponent&) {}
void EnrolInSchool(CitizenComponent&) {}

void Setup(CitizenComponent& citizen, const CitizenSetup& setup) {
    citizen.age = setup.age;
    citizen.profession = setup.profession;
    if (ComponentEntity* owner = citizen.GetOwner())
        if (auto* model = owner->GetComponent<ModelComponent>()) model->SetPositionYaw(setup.position, 0.0f);
    if (setup.parent && setup.parent->home) CitizenComponent::SetHome(&citizen, setup.parent->home, setup.parent->homeSlot);
}

void MakePartners(CitizenComponent&, CitizenComponent&) {}

void AddChild(CitizenComponent& mother, CitizenComponent& child) {
    // Before anyone has a home the child simply has none yet.
    CitizenComponent::SetHome(&child, mother.home, mother.home ? mother.homeSlot : -1);
}

const Profession* GetGeneralProfession() {
    const TownProfessions* professions = TownServices::GetCurrent().professions;
    return professions ? professions->GetGeneral() : nullptr;
}

float GetAdultAge(const CitizenComponent& citizen) {
    const CitizenDescription* d = citizen.GetCitizenDescription();
    return d ? d->adultAge : 2.0f;
}
float GetFertileFrom(const CitizenComponent&) { return 2.0f; }
float GetFertileUntil(const CitizenComponent&) { return 8.0f; }

}  // namespace SiteCitizen
