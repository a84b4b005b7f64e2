/*
 * Keeps a building's list of attendees in step with whether the building can serve. Entering the
 * operating state registers the site with the town, offers door work and enables the work place;
 * entering removal undoes all of that and dismisses everyone. Citizens join through AddAttendee,
 * which CanAdmit guards, and leave through RemoveAttendee or ReleaseAll. The list is one half of a
 * two-way link: the citizen also names its place, and ReleaseAll and LinkParts are where the two
 * halves are compared.
 */
#include "game/citizen/AttendanceComponent.h"

#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/SiteCitizenCalls.h"
#include "game/citizen/SiteLimits.h"
#include "game/data/ResourceField.h"
#include "game/citizen/SiteServices.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/LocationWork.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(AttendanceComponent, "ControllerComponent");
OBJECT_REGISTER(AttendanceDescription, "Description");
STATE_TABLE_REGISTER(AttendanceComponent);

namespace {

// The entries are not handled alone: the building's work place opens and closes with it.
bool EnterOperating(AttendanceComponent& c, StateMachine&) {
    c.EnterOperating();
    return false;
}
bool OperatingUpdate(AttendanceComponent& c, StateMachine&, const System::Time&) {
    c.OperatingUpdate();
    return true;
}
bool EnterRemoval(AttendanceComponent& c, StateMachine&) {
    c.EnterRemoval();
    return false;
}

}  // namespace

int32 AttendanceDescription::GetFileVersion() const { return SiteLimits::AttendanceDescriptionFileVersion; }

Object::Type AttendanceDescription::GetComponentType() const { return AttendanceComponent::GetStaticType(); }

bool AttendanceDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SiteLimits::DescriptionBlockVersion);
    s.Serialize(capacity, "capacity");
    // Persist bounds the saved attendee count by the same maximum, so a site filled to any
    // capacity accepted here can still be saved and loaded.
    DataField::Check(s, capacity >= 0 && capacity <= SiteLimits::MaxAttendees, "capacity",
                     System::String::Format("%i is outside 0 to %i", capacity, SiteLimits::MaxAttendees));
    return !s.HasFailed();
}

bool AttendanceComponent::SetupStates() {
    using T = StateTable<AttendanceComponent>;
    T::AddState(SiteLimits::StateOperating, T::Enter(::EnterOperating), nullptr, nullptr, T::Update(::OperatingUpdate));
    // AddTransition names only a target, so the order of these calls ties it to the state added
    // before it. Operating leads only to removal, so its clean-up runs before the damaged,
    // emptying or deconstruction state.
    T::AddTransition(SiteLimits::StateRemoval);
    T::AddState(SiteLimits::StateRemoval, T::Enter(::EnterRemoval));
    T::AddTransition(SiteLimits::StateDamaged);
    T::AddTransition(SiteLimits::StateEmptying);
    T::AddTransition(SiteLimits::StateDeconstruction);
    return true;
}

AttendanceComponent::AttendanceComponent() : m_node(this) {
    SetFlags(EntityLimits::HookRemoveFromWorld | EntityLimits::HookSlowUpdate, 0);
}

WorkPlaceComponent* AttendanceComponent::GetWorkPlace() const {
    return GetOwner() ? GetOwner()->GetComponent<WorkPlaceComponent>() : nullptr;
}

void AttendanceComponent::SetIcon(uint32 bit, bool on) const {
    if (GetOwner())
        if (auto* icon = GetOwner()->GetComponent<StatusIconComponent>()) icon->SetStatus(bit, on);
}

// Without a description the capacity is 0, which makes IsFull true even for an empty list, so
// nobody is admitted.
int32 AttendanceComponent::GetCapacity() const {
    const auto* d = GetDescriptionAs<AttendanceDescription>();
    return d ? d->capacity : 0;
}

void AttendanceComponent::OnRemoveFromWorld() {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveAttendanceSite(this);
}

// Staffing is polled here: once the last worker is gone, or there is no work place, the attendees
// are sent away at the next slow update.
void AttendanceComponent::SlowUpdate(const System::Time&) {
    const WorkPlaceComponent* w = GetWorkPlace();
    if (!attendees.empty() && (!w || w->GetWorkerCount() == 0)) ReleaseAll();
}

int32 AttendanceComponent::GetToggleState(int32) {
    const WorkPlaceComponent* w = GetWorkPlace();
    return w && w->enabled ? 3 : 1;
}

int32 AttendanceComponent::Toggle(int32 index) {
    if (WorkPlaceComponent* w = GetWorkPlace()) {
        w->SetEnabled(!w->enabled);
        // The flag is read again after the switch, so only turning the place off dismisses people;
        // turning it on leaves the list alone.
        if (!w->enabled) ReleaseAll();
    }
    return GetToggleState(index);
}

// Needs a free place, at least one worker and a walkable connection between the cell of the
// building's first use point and the cell where the citizen's model stands. It doesn't look for
// the citizen in the list, so a caller must not add someone twice.
bool AttendanceComponent::CanAdmit(const CitizenComponent* citizen) const {
    const WorkPlaceComponent* w = GetWorkPlace();
    if (!citizen || IsFull() || !w || w->GetWorkerCount() == 0) return false;
    Map* map = SiteServices::GetCurrent().map;
    const auto* interact = GetOwner() ? GetOwner()->GetComponent<InteractComponent>() : nullptr;
    if (!map || !interact || interact->CountUsePoints() == 0) return false;
    const ComponentEntity* ce = citizen->GetOwner();
    const auto* model = ce ? ce->GetComponent<ModelComponent>() : nullptr;
    if (!model) return false;
    const int32 size = map->GetSize();
    const int32 door = Town::CellOfPoint(interact->GetUsePoint(0), size);
    const int32 at = Town::CellOfPoint(model->transform.GetTranslation(), size);
    return map->AreConnected(SiteLimits::WalkMask, door, at);
}

System::String AttendanceComponent::LinkParts() {
    // An attendee is let go by the place it names; one that names another stays listed here
    // after it is gone.
    for (size_t i = 0; i < attendees.size(); ++i) {
        const CitizenComponent* c = attendees[i];
        if (c->schoolPlace != this && c->treatmentPlace != this && c->servicePlace != this)
            return System::String("attendee: a citizen that names another place");
        // Only later entries are searched, so each pair is compared once: in A, B, A the repeat is
        // found while checking the first A.
        if (std::find(attendees.begin() + ptrdiff_t(i) + 1, attendees.end(), c) != attendees.end())
            return System::String("attendee: a citizen listed twice");
    }
    return {};
}

bool AttendanceComponent::AddAttendee(CitizenComponent* citizen) {
    if (!CanAdmit(citizen)) return false;
    attendees.push_back(citizen);
    return true;
}

// Removing a citizen who isn't listed changes no entry, so a nested call during ReleaseAll is
// harmless to the list. The icon goes off at once because a place has just come free; the next
// OperatingUpdate works it out afresh.
void AttendanceComponent::RemoveAttendee(CitizenComponent* citizen) {
    std::erase(attendees, citizen);
    SetIcon(SiteLimits::IconKindFull, false);
}

bool AttendanceComponent::IsFull() const { return static_cast<int32>(attendees.size()) >= GetCapacity(); }

// Sites are of one kind when they share the same description object. With two schools of capacity
// 15 holding 15 and 14, neither reports the kind full; at 15 and 15 both do. Without a town only
// this site counts.
bool AttendanceComponent::IsKindFull() const {
    const TownRegistry* town = SiteServices::GetCurrent().registry;
    const Description* mine = GetDescription();
    if (!town) return IsFull();
    for (int32 i = 0; i < town->CountAttendanceSites(); ++i) {
        const auto* site = Object::Cast<AttendanceComponent>(static_cast<Object::Base*>(town->GetAttendanceSite(i)));
        if (site && site->GetDescription() == mine && !site->IsFull()) return false;
    }
    return true;
}

const Profession* AttendanceComponent::GetProfession() const {
    const WorkPlaceComponent* w = GetWorkPlace();
    return w ? w->profession : nullptr;
}

// Each pass takes the front citizen off the list before calling out, so the loop shrinks whatever
// those calls do. A citizen who names another place is just dropped from the list, with that other
// link left intact.
void AttendanceComponent::ReleaseAll() {
    std::erase(attendees, nullptr);
    while (!attendees.empty()) {
        CitizenComponent* c = attendees.front();
        RemoveAttendee(c);
        if (SiteCitizen::GetSchoolPlace(*c) == this) {
            // The old school must be cleared before enrolling: done afterwards, it would wipe the
            // new school the citizen had just been given.
            SiteCitizen::ClearSchoolPlace(*c);
            SiteCitizen::EnrolInOtherSchool(*c, this);
            // "Another" school: one that took him back here would keep the loop going.
            if (SiteCitizen::GetSchoolPlace(*c) == this) {
                RemoveAttendee(c);
                SiteCitizen::ClearSchoolPlace(*c);
            }
        } else if (SiteCitizen::GetTreatmentPlace(*c) == this) {
            SiteCitizen::ClearTreatmentPlace(*c);
        } else if (SiteCitizen::GetServicePlace(*c) == this) {
            SiteCitizen::ClearServicePlace(*c);
        }
    }
}

void AttendanceComponent::EnterOperating() {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->AddAttendanceSite(this);
    // A staff member keeps coming to the door while the building serves.
    if (auto* work = GetOwner() ? GetOwner()->GetComponent<WorkComponent>() : nullptr)
        work->OfferWork(WorkLimits::MaskPlain, false, std::make_unique<LocationWork>(GetOwner()));
    if (WorkPlaceComponent* w = GetWorkPlace()) w->SetEnabled(true);
}

// Recomputed on every update because another site of the same kind can fill up or free a place
// without telling this one.
void AttendanceComponent::OperatingUpdate() { SetIcon(SiteLimits::IconKindFull, IsKindFull()); }

void AttendanceComponent::EnterRemoval() {
    // Unregistering comes before the release, so the town's list no longer holds this site when
    // its pupils look for another school.
    OnRemoveFromWorld();
    ReleaseAll();
    if (auto* work = GetOwner() ? GetOwner()->GetComponent<WorkComponent>() : nullptr)
        if (work->HasWork()) work->WithdrawWork();
    if (WorkPlaceComponent* w = GetWorkPlace()) w->SetEnabled(false);
}

void AttendanceComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, SiteLimits::AttendanceVersion);
    int32 count = static_cast<int32>(attendees.size());
    if (!s.SerializeBounded(count, 0, SiteLimits::MaxAttendees, "attendees")) return;
    // The list gets its final size first, so the same loop can write existing entries or fill
    // empty slots when reading. A count out of bounds returns earlier and leaves the list as it
    // was.
    if (s.IsReading()) attendees.assign(static_cast<size_t>(count), nullptr);
    for (CitizenComponent*& c : attendees) Object::InternalBasePtr::SerializeAs(s, c, "attendee");
    // An attendee that no longer resolves must not stay as a hole ReleaseAll would trip on.
    if (s.IsReading()) std::erase(attendees, nullptr);
}
