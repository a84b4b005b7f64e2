#pragma once
// Every call that homes, schools and immigrants make on a citizen, in one place: the citizen's
// family, home and school members change with its own class, and only this file follows them.
#include "math/Vector3.h"
#include "system/Types.h"

class AttendanceComponent;
class CitizenComponent;
class ComponentEntity;
class Profession;

namespace SiteCitizen {

// The citizen leaves its home (its children follow).
void MoveOut(CitizenComponent& citizen);
// Ordering key of a household member: larger keys stand first.
int32 HouseholdKey(const CitizenComponent& citizen);

// School, treatment and service places.
AttendanceComponent* GetSchoolPlace(const CitizenComponent& citizen);
AttendanceComponent* GetTreatmentPlace(const CitizenComponent& citizen);
AttendanceComponent* GetServicePlace(const CitizenComponent& citizen);
void ClearSchoolPlace(CitizenComponent& citizen);
void ClearTreatmentPlace(CitizenComponent& citizen);
void ClearServicePlace(CitizenComponent& citizen);
// Enrols the citizen at the nearest school with room other than skip.
void EnrolInOtherSchool(CitizenComponent& citizen, AttendanceComponent* skip);

// A new citizen's set-up, before it joins the world.
struct CitizenSetup {
    Math::Vector3 position;
    bool man = false;
    bool child = false;
    float age = 0.0f;
    bool educated = false;
    CitizenComponent* parent = nullptr;
    const Profession* profession = nullptr;
};
void Setup(CitizenComponent& citizen, const CitizenSetup& setup);
void MakePartners(CitizenComponent& a, CitizenComponent& b);
// The mother takes the child: end of her ring of children, she its parent, her home its home.
void AddChild(CitizenComponent& mother, CitizenComponent& child);
// The profession every new citizen starts with.
const Profession* GetGeneralProfession();

// Ages from the citizen's description (years).
float GetAdultAge(const CitizenComponent& citizen);
float GetFertileFrom(const CitizenComponent& citizen);
float GetFertileUntil(const CitizenComponent& citizen);

}  // namespace SiteCitizen
