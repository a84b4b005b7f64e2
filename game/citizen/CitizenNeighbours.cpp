/*
 * Answers a citizen's questions when no session object is installed. Session matters get fixed
 * neutral replies. House questions look up the home's ResidenceComponent on each call, attendance
 * calls go straight to the site, and job questions go through the work manager of the current
 * ActionWorld. Nothing is cached, so an answer follows the component's present state. A missing
 * component or manager gives a neutral result (0, false, null or -1), except that a home without a
 * residence counts as full.
 */
#include "game/citizen/CitizenNeighbours.h"
#include "game/citizen/ChainBuildersNeeds.h"

#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/entity/ComponentEntity.h"
#include "game/work/Work.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/town/TownServices.h"

// The defaults reach the site components directly; the session adds what only it knows.

uint32 CitizenNeighbours::GetGameFlags() { return 0; }
float CitizenNeighbours::GetTemperature() { return 60.0f; }
int32 CitizenNeighbours::CountDiseases() { return 0; }
// Matches CountDiseases returning 0: there is no valid index, so null is the answer for any
// number.
const Disease* CitizenNeighbours::GetDisease(int32) { return nullptr; }
void CitizenNeighbours::PostEvent(int32, int32, const System::String&, const System::String&, const System::String&) {}
void CitizenNeighbours::PostOutbreak(const Disease&) {}
// The name depends on the sex alone, so drawing again for a name not yet borne in town gives the
// same one.
System::String CitizenNeighbours::GeneratePersonName(bool female) { return female ? "Ada" : "Bram"; }
System::String CitizenNeighbours::GetDiseaseName(const Disease&) { return System::String(); }
System::String CitizenNeighbours::GetProfessionName(const Profession*) { return System::String(); }
System::String CitizenNeighbours::GetAccidentText(const Profession&) { return System::String(); }
// The clock is emptied even though no accident happens, keeping the contract that a test uses up
// the time gathered so far. A caller that went on adding to it would otherwise carry an ever
// longer span into the next test.
bool CitizenNeighbours::TestAccident(const Profession&, System::Time& clock) {
    clock = System::Time();
    return false;
}
const Profession* CitizenNeighbours::GetStudentTitle() { return nullptr; }
const Profession* CitizenNeighbours::GetChildTitle() { return nullptr; }

// Null until a town with a profession list is current, so callers must be ready for no profession.
const Profession* CitizenNeighbours::GetGeneralProfession() {
    const TownServices& town = TownServices::GetCurrent();
    return town.professions ? town.professions->GetGeneral() : nullptr;
}

void CitizenNeighbours::OnEntityRemoved(ComponentEntity&) {}

namespace {
const ResidenceComponent* Residence(const ComponentEntity& home) { return home.GetComponent<ResidenceComponent>(); }
}  // namespace

int32 CitizenNeighbours::CountHouseholds(const ComponentEntity& home) {
    const ResidenceComponent* r = Residence(home);
    return r ? static_cast<int32>(r->households.size()) : 0;
}

// The slot is checked before indexing, so a stale or negative one is harmless: with two
// households, slots 0 and 1 are read and slot 2 gives 0.
int32 CitizenNeighbours::CountMembers(const ComponentEntity& home, int32 slot) {
    const ResidenceComponent* r = Residence(home);
    if (!r || slot < 0 || slot >= static_cast<int32>(r->households.size())) return 0;
    return static_cast<int32>(r->households[size_t(slot)].size());
}

// Without a residence the household reads as full, so a search for room passes over the building
// instead of choosing a home that AddResident would silently ignore.
bool CitizenNeighbours::IsHouseholdFull(const ComponentEntity& home, int32 slot) {
    const ResidenceComponent* r = Residence(home);
    return !r || r->IsHouseholdFull(slot);
}

void CitizenNeighbours::AddResident(ComponentEntity& home, int32 slot, CitizenComponent& citizen) {
    if (auto* r = home.GetComponent<ResidenceComponent>()) r->AddResident(slot, &citizen);
}

void CitizenNeighbours::RemoveResident(ComponentEntity& home, int32 slot, CitizenComponent& citizen) {
    if (auto* r = home.GetComponent<ResidenceComponent>()) r->RemoveResident(slot, &citizen);
}

bool CitizenNeighbours::IsWarm(const ComponentEntity& home) {
    const ResidenceComponent* r = Residence(home);
    return r && r->IsWarm();
}

int32 CitizenNeighbours::GetAvailableFood(const ComponentEntity& home) {
    const ResidenceComponent* r = Residence(home);
    return r ? r->GetAvailableFood() : 0;
}

float CitizenNeighbours::GetAvailableFuel(const ComponentEntity& home) {
    const ResidenceComponent* r = Residence(home);
    return r ? static_cast<float>(r->GetAvailableFuel()) : 0.0f;
}

const Profession* CitizenNeighbours::GetSiteProfession(const AttendanceComponent& site) { return site.GetProfession(); }
bool CitizenNeighbours::CanAdmit(AttendanceComponent& site, CitizenComponent& citizen) { return site.CanAdmit(&citizen); }
bool CitizenNeighbours::AddAttendee(AttendanceComponent& site, CitizenComponent& citizen) {
    return site.AddAttendee(&citizen);
}
void CitizenNeighbours::RemoveAttendee(AttendanceComponent& site, CitizenComponent& citizen) {
    site.RemoveAttendee(&citizen);
}

// The plot is picked by the cemetery and the citizen plays no part in the choice; a null grave
// means that nothing was buried.
bool CitizenNeighbours::Bury(CemeteryComponent& cemetery, CitizenComponent&) {
    return cemetery.AddGraveAtRandom() != nullptr;
}

void CitizenNeighbours::BuildDropOffActions(CitizenComponent& citizen, ComponentEntity* storage,
                                            const Math::Vector3& point, int32 cell, bool first) {
    DropOffChain chain;
    chain.storage = storage;
    chain.point = point;
    chain.cell = cell;
    // Only the final drop-off looks for another store; a store visit leaves what it cannot take
    // in hand for that drop-off.
    chain.lookElsewhere = first;
    // Both flags follow the same argument. The leading :: on the call below is needed, since
    // inside this method the plain name would find the member, which takes other arguments.
    chain.firstCall = first;
    ::BuildDropOffActions(citizen, chain);
}

// Finds the job in two steps: the building's WorkComponent gives the id, and the manager turns the
// id into a job. Registration is tested before the lookup, because a building can hold an id the
// manager does not know. Each failed step gives -1.
int64 CitizenNeighbours::GetWorkplaceKey(const ComponentEntity& workplace) {
    WorkManager* jobs = ActionWorld::GetCurrent().work;
    const WorkComponent* work = workplace.GetComponent<WorkComponent>();
    if (!jobs || !work || !jobs->IsRegistered(work->GetJobId())) return -1;
    const Work* job = jobs->GetWork(work->GetJobId());
    return job ? job->GetPriorityKey() : -1;
}

const Profession* CitizenNeighbours::GetJobProfession(int32 jobId) {
    WorkManager* jobs = ActionWorld::GetCurrent().work;
    const Work* job = jobs && jobId >= 0 ? jobs->GetWork(jobId) : nullptr;
    return job ? job->GetProfession() : nullptr;
}

// Built on first use, so it can be asked for during static initialisation whatever the order of
// the source files.
CitizenNeighbours& CitizenNeighbours::Defaults() {
    static CitizenNeighbours defaults;
    return defaults;
}
