/*
 * Forwards calls from homes, schools and immigrants to a citizen, so that they need not touch its
 * members themselves. Most functions are a single read, write or call; Setup translates one set-up
 * struct into another, and AddChild fills in a missing line of descent before handing over the
 * child. The age getters fall back on the defaults of a fresh CitizenDescription when the citizen
 * has none.
 */
#include "game/citizen/SiteCitizenCalls.h"

#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/citizen/CitizenNeighbours.h"
#include "game/citizen/SiteLimits.h"

namespace SiteCitizen {

// No home goes with slot -1, an index that no household has.
void MoveOut(CitizenComponent& citizen) { citizen.SetHome(nullptr, -1); }

int32 HouseholdKey(const CitizenComponent& citizen) {
    // Having no parent outweighs sex, since 4096 is more than 256. A parentless man gets 4352, a
    // parentless woman 4096, a son 256 and a daughter 0.
    return (citizen.parent ? 0 : SiteLimits::KeyNoParent) + (citizen.sex == 1 ? SiteLimits::KeyMan : 0);
}

AttendanceComponent* GetSchoolPlace(const CitizenComponent& citizen) { return citizen.schoolPlace; }
AttendanceComponent* GetTreatmentPlace(const CitizenComponent& citizen) { return citizen.treatmentPlace; }
AttendanceComponent* GetServicePlace(const CitizenComponent& citizen) { return citizen.servicePlace; }
// The clearing calls drop only the citizen's own pointer; the place it named is not told.
void ClearSchoolPlace(CitizenComponent& citizen) { citizen.schoolPlace = nullptr; }
void ClearTreatmentPlace(CitizenComponent& citizen) { citizen.treatmentPlace = nullptr; }
void ClearServicePlace(CitizenComponent& citizen) { citizen.servicePlace = nullptr; }
void EnrolInOtherSchool(CitizenComponent& citizen, AttendanceComponent* skip) { citizen.EnrolInOtherSchool(skip); }

void Setup(CitizenComponent& citizen, const CitizenSetup& setup) {
    ::CitizenSetup s;
    s.position = setup.position;
    // Sex 1 is what HouseholdKey tests for when it adds KeyMan.
    s.sex = setup.man ? 1 : 0;
    s.isChild = setup.child;
    s.age = setup.age;
    s.educated = setup.educated;
    s.parent = setup.parent;
    s.profession = setup.profession;
    citizen.Setup(s);
}

// Only a is called; nothing is set on b here.
void MakePartners(CitizenComponent& a, CitizenComponent& b) { a.SetPartner(&b); }

void AddChild(CitizenComponent& mother, CitizenComponent& child) {
    // A family that comes as one is the mother's and her partner's own.
    if (child.mother == 0 && child.father == 0 && child.raisedBy.empty()) {
        // Reached only when both line ids are 0 and nobody has raised the child, so a known
        // descent is not overwritten. The partner is read now: a pair must be made before its
        // children are added, or father stays 0.
        child.mother = mother.LineId();
        child.father = mother.partner ? mother.partner->LineId() : 0;
    }
    // Before anyone has a home the child takes none: SetHome accepts that.
    mother.AddChild(&child);
}

const Profession* GetGeneralProfession() { return CitizenNeighbours::Get().GetGeneralProfession(); }

float GetAdultAge(const CitizenComponent& citizen) {
    const CitizenDescription* d = citizen.GetCitizenDescription();
    return d ? d->adultAge : CitizenDescription().adultAge;
}
float GetFertileFrom(const CitizenComponent& citizen) {
    const CitizenDescription* d = citizen.GetCitizenDescription();
    return d ? d->fertileFrom : CitizenDescription().fertileFrom;
}
float GetFertileUntil(const CitizenComponent& citizen) {
    const CitizenDescription* d = citizen.GetCitizenDescription();
    return d ? d->fertileUntil : CitizenDescription().fertileUntil;
}

}  // namespace SiteCitizen
