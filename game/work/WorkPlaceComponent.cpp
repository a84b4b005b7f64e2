/*
 * Keeps the list of citizens employed at one place and switches the place between two trades:
 * construction while it is a site, the trade of its description once complete. On such a switch
 * the workers are released, the offered job is refiled and the town registry is told. The
 * profession field then steers the rest: vacancies, the first-worker event and the no-workers icon
 * apply only while it equals the description's trade. The list and each worker's own workPlace
 * reference can disagree, so the code that empties the list also copes with workers whose
 * reference points elsewhere.
 */
#include "game/work/WorkPlaceComponent.h"

#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkServices.h"
#include "io/Serializer.h"

OBJECT_REGISTER(WorkPlaceComponent, "ControllerComponent");
OBJECT_REGISTER(WorkPlaceDescription, "Description");
STATE_TABLE_REGISTER(WorkPlaceComponent);

namespace {

bool EnterConstructionState(WorkPlaceComponent& c, StateMachine&) {
    c.EnterConstruction();
    return true;
}

bool EnterOperatingState(WorkPlaceComponent& c, StateMachine&) {
    c.EnterOperating();
    // Reached also when EnterOperating returned early. It reads the profession after that call, so
    // a finished site is registered under its own trade; a place whose description names no trade
    // is not registered.
    if (c.profession)
        if (TownRegistry* town = WorkServices::GetCurrent().registry) town->AddWorkPlace(c.GetOwner(), c.profession);
    return true;
}

// The registry entry is taken out under the trade held now, so a site given up before completion
// leaves as a construction place. The profession stays set, and OnRemoveFromWorld will ask the
// registry again.
bool EnterTerminatedState(WorkPlaceComponent& c, StateMachine&) {
    c.ReleaseWorkers();
    if (c.profession)
        if (TownRegistry* town = WorkServices::GetCurrent().registry) town->RemoveWorkPlace(c.GetOwner(), c.profession);
    return true;
}

// Being removed: the entity's removal states. Read from the state machine, so a work place needs
// no link to the removal component.
bool IsBeingRemoved(const ComponentEntity* e) {
    const auto* machine = e ? e->GetComponent<StateMachineComponent>() : nullptr;
    if (!machine) return false;
    const int32 state = machine->GetMachine().GetState();
    return state == WorkLimits::StateRemoval || state == WorkLimits::StateEmptying ||
           state == WorkLimits::StateDeconstruction;
}

int32 EntityState(const ComponentEntity* e) {
    const auto* machine = e ? e->GetComponent<StateMachineComponent>() : nullptr;
    return machine ? machine->GetMachine().GetState() : -1;
}

}  // namespace

int32 WorkPlaceDescription::GetFileVersion() const { return WorkLimits::WorkPlaceDescriptionFileVersion; }

Object::Type WorkPlaceDescription::GetComponentType() const { return WorkPlaceComponent::GetStaticType(); }

bool WorkPlaceDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    profession.Serialize(s, "profession");
    second.Serialize(s, "second");
    return !s.HasFailed();
}

// A transition names only its target and belongs to the AddState before it, so the order of these
// calls is the table.
bool WorkPlaceComponent::SetupStates() {
    using T = StateTable<WorkPlaceComponent>;
    T::AddState(WorkLimits::StateBeforeConstruction, T::Enter(EnterConstructionState));
    T::AddTransition(WorkLimits::StateSite);
    T::AddTransition(WorkLimits::StateRemoval);
    T::AddState(WorkLimits::StateComplete, T::Enter(EnterOperatingState));
    T::AddTransition(WorkLimits::StateRemoval);
    T::AddState(WorkLimits::StateRemoval, T::Enter(EnterTerminatedState));
    T::AddTransition(WorkLimits::StateDamaged);
    T::AddTransition(WorkLimits::StateEmptying);
    T::AddTransition(WorkLimits::StateDeconstruction);
    return true;
}

WorkPlaceComponent::WorkPlaceComponent() : m_node(this) { SetHooks(EntityLimits::Hook::RemoveFromWorld); }

const Profession* WorkPlaceComponent::GetOperatingProfession() const {
    const auto* d = GetDescriptionAs<WorkPlaceDescription>();
    return d ? d->GetProfession() : nullptr;
}

WorkComponent* WorkPlaceComponent::GetWork() const {
    const ComponentEntity* owner = GetOwner();
    return owner ? owner->GetComponent<WorkComponent>() : nullptr;
}

void WorkPlaceComponent::SetIcon(int32 bit, bool on) const {
    if (ComponentEntity* owner = GetOwner())
        if (auto* icon = owner->GetComponent<StatusIconComponent>()) icon->SetStatus(static_cast<uint32>(bit), on);
}

bool WorkPlaceComponent::IsEmployee(const CitizenComponent* citizen) const {
    return std::find(workers.begin(), workers.end(), citizen) != workers.end();
}

// Null and repeated citizens are ignored, so a citizen stands in the list once and cannot close
// two vacancies.
void WorkPlaceComponent::AddWorker(CitizenComponent* citizen) {
    if (!citizen || IsEmployee(citizen)) return;
    // Tested before the push, while the list is still empty: the event marks the step from none to
    // one, and builders on a site do not raise it.
    if (workers.empty() && profession && profession == GetOperatingProfession())
        if (ComponentEntity* owner = GetOwner()) owner->BroadcastEvent(WorkLimits::EventFirstWorker);
    SetIcon(WorkLimits::IconNoWorkers, false);
    workers.push_back(citizen);
    // Whoever joins fills a vacancy, not just a laborer found by SlowUpdate.
    if (m_vacancies > 0) SetVacancies(m_vacancies - 1);
}

void WorkPlaceComponent::AddVacancy() {
    if (profession && profession == GetOperatingProfession()) SetVacancies(m_vacancies + 1);
}

// The slow update is hooked only while a vacancy is open. Two AddVacancy calls give 2; the first
// worker to join leaves 1 and the hook stays, the second leaves 0 and drops it.
void WorkPlaceComponent::SetVacancies(int32 n) {
    m_vacancies = std::max(n, 0);
    if (m_vacancies > 0) SetHooks(EntityLimits::Hook::SlowUpdate);
    else SetHooks({}, EntityLimits::Hook::SlowUpdate);
}

void WorkPlaceComponent::SlowUpdate(const System::Time&) {
    // Only a working place of its own trade with room takes a laborer; a place switched off,
    // under construction or full waits (its vacancies go when it is switched off or removed).
    if (m_vacancies <= 0) {
        // Goes through the setter to drop the hook, so an idle place stops being updated.
        SetVacancies(0);
        return;
    }
    if (!HasRoom() || !profession || profession != GetOperatingProfession()) return;
    TownRegistry* town = WorkServices::GetCurrent().registry;
    ComponentEntity* owner = GetOwner();
    if (!town || !owner || owner->IsDead()) return;
    // The laborer joins through AddWorker, which closes the vacancy.
    town->FindWorkerFor(owner, profession);
}

// The event and the icons change only when this call takes out the last worker; removing a citizen
// who is not listed does nothing. A null argument clears the null entries.
void WorkPlaceComponent::RemoveWorker(CitizenComponent* citizen) {
    const size_t before = workers.size();
    std::erase(workers, citizen);
    if (!workers.empty() || workers.size() == before) return;
    if (ComponentEntity* owner = GetOwner()) owner->BroadcastEvent(WorkLimits::EventNoWorkers);
    SetIcon(WorkLimits::IconOutputFull, false);
    SetIcon(WorkLimits::IconNotProducing, false);
    if (enabled && !IsBeingRemoved(GetOwner()) && profession && profession == GetOperatingProfession())
        SetIcon(WorkLimits::IconNoWorkers, true);
}

// Leaves the workers without a workplace, unlike MoveFirstWorkerAway, which looks for another. The
// loop ends because RemoveWorker erases the front entry on each pass, null or not.
void WorkPlaceComponent::ReleaseWorkers() {
    SetVacancies(0);
    while (!workers.empty()) {
        CitizenComponent* worker = workers.front();
        // Off this list first, whatever the worker's own reference says.
        RemoveWorker(worker);
        if (!worker) continue;
        // A worker who names another place is taken off that list too, since the reference is
        // cleared next and that place would keep an employee who no longer points to it.
        if (worker->workPlace && worker->workPlace != GetOwner())
            if (auto* other = worker->workPlace->GetComponent<WorkPlaceComponent>()) other->RemoveWorker(worker);
        worker->workPlace = nullptr;
    }
}

// The list must not be empty. Callers loop on its size, so each call has to take the front worker
// off it.
void WorkPlaceComponent::MoveFirstWorkerAway() {
    CitizenComponent* worker = workers.front();
    if (!worker) {
        RemoveWorker(worker);
        return;
    }
    WorkCitizens* citizens = WorkServices::GetCurrent().citizens;
    const bool roaming = worker->profession && worker->profession->IsRoaming();
    ComponentEntity* next = citizens ? citizens->FindWorkplace(*worker, roaming) : nullptr;
    // The search may answer with this very place; the worker then goes without one instead of
    // being assigned back to the list being emptied.
    if (next == GetOwner()) next = nullptr;
    CitizenComponent::SetWorkplace(worker, next);
    // A worker whose own reference pointed elsewhere is still taken off this list.
    if (!workers.empty() && workers.front() == worker) RemoveWorker(worker);
}

// Workers over the limit leave from the front, the longest listed first: with 5 workers and n = 3,
// the first two go. A negative n counts as 0 in the loop, which would otherwise go on to read the
// front of an empty list.
void WorkPlaceComponent::SetWorkerSlots(int32 n) {
    if (WorkComponent* work = GetWork()) work->SetMaxWorkers(n);
    while (static_cast<int32>(workers.size()) > std::max(n, 0)) MoveFirstWorkerAway();
}

int32 WorkPlaceComponent::GetWorkerSlots() const {
    WorkComponent* work = GetWork();
    return work ? work->GetMaxWorkers() : 0;
}

// The flag is set before any worker leaves, so RemoveWorker does not light the no-workers icon
// again on a place just switched off.
void WorkPlaceComponent::SetEnabled(bool on) {
    enabled = on;
    if (on) {
        SetIcon(WorkLimits::IconDisabled, false);
        SetIcon(WorkLimits::IconSitePaused, false);
    } else {
        const int32 state = EntityState(GetOwner());
        // A site shows the paused icon and any other place the disabled one; switching on clears
        // both, as the state may have changed in between.
        const bool site = state == WorkLimits::StateBeforeConstruction || state == WorkLimits::StateSite ||
                          state == WorkLimits::StateUnderConstruction;
        SetIcon(site ? WorkLimits::IconSitePaused : WorkLimits::IconDisabled, true);
        SetIcon(WorkLimits::IconOutputFull, false);
        SetIcon(WorkLimits::IconNotProducing, false);
        SetIcon(WorkLimits::IconNoWorkers, false);
    }
    if (on && workers.empty() && profession && profession == GetOperatingProfession())
        SetIcon(WorkLimits::IconNoWorkers, true);
    if (!on) {
        // Vacancies close first, so no laborer is sought for a place that is sending its workers
        // away.
        SetVacancies(0);
        while (!workers.empty()) MoveFirstWorkerAway();
    }
}

void WorkPlaceComponent::EnterConstruction() {
    const WorkServices& services = WorkServices::GetCurrent();
    ReleaseWorkers();
    WorkComponent* work = GetWork();
    // A negative id means no job is on offer. The move must come before the profession is
    // overwritten, because it names the trade the job is filed under now.
    if (work && work->GetJobId() >= 0 && services.work)
        services.work->MoveProfession(work->GetJobId(), profession, services.construction);
    profession = services.construction;
    if (services.registry && GetOwner()) services.registry->AddWorkPlace(GetOwner(), profession);
    const ComponentEntity* owner = GetOwner();
    const auto* interact = owner ? owner->GetComponent<InteractComponent>() : nullptr;
    // A building site takes as many builders as it has build points, none without an interact
    // component; other places use the work component's own count.
    if (owner && owner->GetComponent<BuildComponent>())
        SetWorkerSlots(interact ? interact->CountPoints(InteractDescription::Build) : 0);
    else
        SetWorkerSlots(work ? work->ComputeMaxWorkers() : 0);
    SetEnabled(true);
}

void WorkPlaceComponent::EnterOperating() {
    const WorkServices& services = WorkServices::GetCurrent();
    // Only a place still under the construction trade is switched. One already in its own trade
    // keeps its workers and its worker limit.
    if (profession != services.construction) return;
    if (services.registry && GetOwner()) services.registry->RemoveWorkPlace(GetOwner(), services.construction);
    WorkComponent* work = GetWork();
    // Set directly and not through SetWorkerSlots: surplus builders need no new workplace search,
    // as all of them are released below.
    if (work) work->SetMaxWorkers(work->ComputeMaxWorkers());
    const Profession* operating = GetOperatingProfession();
    if (work && work->GetJobId() >= 0 && services.work)
        services.work->MoveProfession(work->GetJobId(), services.construction, operating);
    profession = operating;
    // Comes after the trade has changed, so that the last builder to leave lights the no-workers
    // icon on an enabled place.
    ReleaseWorkers();
}

void WorkPlaceComponent::OnRemoveFromWorld() {
    if (profession)
        if (TownRegistry* town = WorkServices::GetCurrent().registry) town->RemoveWorkPlace(GetOwner(), profession);
    ReleaseWorkers();
}

void WorkPlaceComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, WorkLimits::WorkPlaceVersion);
    const int32 version = s.GetVersion();
    int32 count = static_cast<int32>(workers.size());
    if (!s.SerializeCount(count, "workers") || count > WorkLimits::MaxSavedWorkers) {
        if (!s.HasFailed()) s.Fail(System::String::Format("workers: %i", count));
        return;
    }
    // The list is filled directly and not through AddWorker, so loading raises no first-worker
    // event and closes no vacancy.
    if (s.IsReading()) workers.assign(static_cast<size_t>(count), nullptr);
    for (CitizenComponent*& c : workers) Object::InternalBasePtr::SerializeAs(s, c, "worker");
    // References that read as none are dropped, so the list can end up shorter than the saved
    // count.
    if (s.IsReading()) std::erase(workers, nullptr);
    s.Serialize(enabled, "enabled");
    if (version >= WorkLimits::WorkPlaceProfessionSince) {
        Profession* p = const_cast<Profession*>(profession);
        Object::ExternalPtr<Profession>::Serialize(s, p, "profession");
        profession = p;
    } else if (s.IsReading()) {
        // Older blocks hold no trade, so the place takes the one in its description.
        profession = GetOperatingProfession();
    }
    if (version >= WorkLimits::WorkPlaceVacanciesSince) {
        s.Serialize(m_vacancies, "vacancies");
        // A count outside the range fails the read and is also reset, so the bad value does not
        // stay in the component.
        if (s.IsReading() && (m_vacancies < 0 || m_vacancies > WorkLimits::MaxSavedWorkers)) {
            s.Fail(System::String::Format("vacancies: %i", m_vacancies));
            m_vacancies = 0;
        }
    }
}
