/*
 * Runs the arrival of nomad groups at a central building as a cycle of four states. Idle waits
 * until the town can attract people, the next state runs down a timer until a month in which
 * groups may come, then a group is spawned at the map's edge and walks in, and at last the player
 * accepts or rejects it. Both answers lead back to idle, as does a missed deadline. The nomads
 * list and arrivedCount carry the group between states; the list holds plain pointers, so it is
 * purged of dead entities before it is relied on.
 */
#include "game/citizen/ImmigrationComponent.h"

#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/NomadComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/SiteCitizenCalls.h"
#include "game/citizen/SiteLimits.h"
#include "game/citizen/SiteServices.h"
#include "game/data/ResourceField.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "io/Serializer.h"

OBJECT_REGISTER(ImmigrationComponent, "ControllerComponent");
OBJECT_REGISTER(ImmigrationDescription, "Description");
STATE_TABLE_REGISTER(ImmigrationComponent);

namespace {

// The wrappers here fit the component's methods to the handler signatures of the state table. They
// return true, for these states belong to this component alone.
bool EnterIdle(ImmigrationComponent& c, StateMachine&) {
    c.EnterIdle();
    return true;
}
bool IdleUpdate(ImmigrationComponent& c, StateMachine&, const System::Time&) {
    c.IdleUpdate();
    return true;
}
bool EnterAwaitingGroup(ImmigrationComponent& c, StateMachine&) {
    c.EnterAwaitingGroup();
    return true;
}
bool AwaitingGroupUpdate(ImmigrationComponent& c, StateMachine&, const System::Time& dt) {
    c.AwaitingGroupUpdate(dt);
    return true;
}
bool EnterGroupWalking(ImmigrationComponent& c, StateMachine&) {
    c.EnterGroupWalking();
    return true;
}
bool GroupWalkingUpdate(ImmigrationComponent& c, StateMachine&, const System::Time&) {
    c.GroupWalkingUpdate();
    return true;
}
bool NomadArrived(ImmigrationComponent& c, StateMachine&, int32, int32) {
    c.NomadArrived();
    return true;
}
bool EnterAwaitingPlayer(ImmigrationComponent& c, StateMachine&) {
    c.EnterAwaitingPlayer();
    return true;
}
bool AwaitingPlayerUpdate(ImmigrationComponent& c, StateMachine&, const System::Time&) {
    c.AwaitingPlayerUpdate();
    return true;
}
// The group is dealt with before the state is asked to change, because the transition back to
// operating has no action of its own that would empty the list.
bool Accepted(ImmigrationComponent& c, StateMachine& machine, int32, int32) {
    c.AdmitNomads();
    machine.RequestState(SiteLimits::StateOperating);
    return true;
}
bool Rejected(ImmigrationComponent& c, StateMachine& machine, int32, int32) {
    c.DismissNomads();
    machine.RequestState(SiteLimits::StateOperating);
    return true;
}
// Tied to the transitions out of the two states in which a group can exist, so tearing the
// building down sends its nomads off.
void DismissOnRemoval(ImmigrationComponent& c, StateMachine&, int32, int32) { c.DismissNomads(); }

// Months count from 0 to 11; without a session it is taken to be month 0.
int32 CurrentMonth() {
    SiteSession* session = SiteServices::GetCurrent().session;
    return session ? session->GetMonth() : 0;
}

}  // namespace

int32 ImmigrationDescription::GetFileVersion() const { return SiteLimits::ImmigrationDescriptionFileVersion; }

Object::Type ImmigrationDescription::GetComponentType() const { return ImmigrationComponent::GetStaticType(); }

bool ImmigrationDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SiteLimits::DescriptionBlockVersion);
    nomadTemplate.Serialize(s, "nomadTemplate");
    s.Serialize(minimumPopulation, "minimumPopulation");
    // When writing, count is the present length; when reading, BeginArray replaces it and the
    // array is resized before its elements are filled in place.
    int32 count = requiredBuildings.GetCount();
    if (s.BeginArray(count, "requiredBuildings", 1)) {
        if (s.IsReading()) requiredBuildings.SetCountWith(count, Object::ExternalPtr<ComponentDescription>());
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) requiredBuildings[i].Serialize(s);
        s.EndArray();
    }
    // Bounds of the share of the population that sizes a group. The low one is checked first, so
    // the high one, which may not be smaller, cannot be negative either.
    s.Serialize(groupFractionLow, "groupFractionLow");
    DataField::Check(s, groupFractionLow >= 0.0f, "groupFractionLow", "must be at least 0");
    s.Serialize(groupFractionHigh, "groupFractionHigh");
    DataField::Check(s, groupFractionHigh >= groupFractionLow, "groupFractionHigh", "must be at least groupFractionLow");
    DataField::Span(s, arrivalInterval, "arrivalInterval", SiteLimits::SecondsPerMonth, "months");
    DataField::Span(s, arrivalIntervalSpread, "arrivalIntervalSpread", SiteLimits::SecondsPerMonth, "months");
    // The longest wait is the interval plus the whole spread, so the sum is checked too: 12 months
    // with a spread of 6 must still fit as 18. Adding in double avoids float rounding.
    DataField::CheckSpan(s, double(arrivalInterval) + double(arrivalIntervalSpread), SiteLimits::SecondsPerMonth,
                         "arrivalIntervalSpread", "months, with arrivalInterval");
    s.Serialize(firstArrivalMonth, "firstArrivalMonth");
    DataField::Check(s, firstArrivalMonth >= 0 && firstArrivalMonth <= 11, "firstArrivalMonth",
                     System::String::Format("%i is not a month (0 to 11)", firstArrivalMonth));
    s.Serialize(lastArrivalMonth, "lastArrivalMonth");
    DataField::Check(s, lastArrivalMonth >= 0 && lastArrivalMonth <= 11, "lastArrivalMonth",
                     System::String::Format("%i is not a month (0 to 11)", lastArrivalMonth));
    s.Serialize(importedDiseaseFactor, "importedDiseaseFactor");
    // The town's trade disease clock is set to this.
    DataField::Span(s, importedDiseaseMonths, "importedDiseaseMonths", SiteLimits::SecondsPerMonth, "months");
    return !s.HasFailed();
}

// Each transition and trigger belongs to the state added last before it, so the order of these
// lines is the table. Waiting for a group can fall back to operating when the town no longer
// qualifies. The accept and reject messages are declared for the last state only.
bool ImmigrationComponent::SetupStates() {
    using T = StateTable<ImmigrationComponent>;
    T::AddState(SiteLimits::StateOperating, T::Enter(::EnterIdle), nullptr, nullptr, T::Update(::IdleUpdate));
    T::AddTransition(SiteLimits::StateRemoval);
    T::AddTransition(SiteLimits::StateAwaitingGroup);
    T::AddState(SiteLimits::StateAwaitingGroup, T::Enter(::EnterAwaitingGroup), nullptr, nullptr, T::Update(::AwaitingGroupUpdate));
    T::AddTransition(SiteLimits::StateRemoval);
    T::AddTransition(SiteLimits::StateGroupWalking);
    T::AddTransition(SiteLimits::StateOperating);
    T::AddState(SiteLimits::StateGroupWalking, T::Enter(::EnterGroupWalking), nullptr, nullptr, T::Update(::GroupWalkingUpdate));
    T::AddTransition(SiteLimits::StateRemoval, ::DismissOnRemoval);
    T::AddTransition(SiteLimits::StateAwaitingPlayer);
    T::AddTrigger(SiteLimits::MessageNomadArrived, ::NomadArrived);
    T::AddState(SiteLimits::StateAwaitingPlayer, T::Enter(::EnterAwaitingPlayer), nullptr, nullptr,
                T::Update(::AwaitingPlayerUpdate));
    T::AddTransition(SiteLimits::StateRemoval, ::DismissOnRemoval);
    T::AddTransition(SiteLimits::StateOperating);
    T::AddTrigger(SiteLimits::MessageAccept, ::Accepted);
    T::AddTrigger(SiteLimits::MessageReject, ::Rejected);
    return true;
}

ImmigrationComponent::ImmigrationComponent() : m_node(this) {}

// True only when the machine answers with the very state asked for. Without an owner or a machine
// it is false and nothing changes.
bool ImmigrationComponent::RequestState(int32 state) const {
    auto* machine = GetOwner() ? GetOwner()->GetComponent<StateMachineComponent>() : nullptr;
    return machine && machine->GetMachine().RequestState(state) == state;
}

// Sends a trigger rather than admitting the group directly, so the state table decides whether the
// answer applies at this moment.
void ImmigrationComponent::AcceptImmigrants() {
    if (auto* machine = GetOwner() ? GetOwner()->GetComponent<StateMachineComponent>() : nullptr)
        machine->GetMachine().SendTrigger(SiteLimits::MessageAccept);
}

void ImmigrationComponent::RejectImmigrants() {
    if (auto* machine = GetOwner() ? GetOwner()->GetComponent<StateMachineComponent>() : nullptr)
        machine->GetMachine().SendTrigger(SiteLimits::MessageReject);
}

bool ImmigrationComponent::IsAwaitingDecision() const {
    const auto* machine = GetOwner() ? GetOwner()->GetComponent<StateMachineComponent>() : nullptr;
    return machine && machine->GetMachine().GetState() == SiteLimits::StateAwaitingPlayer;
}

// All conditions must hold together: enough citizens, and at least one zone of every required
// building. An empty list asks for no building, while an entry whose template is missing fails the
// test.
bool ImmigrationComponent::CanAttract() const {
    const ImmigrationDescription* d = Desc();
    const TownRegistry* town = SiteServices::GetCurrent().registry;
    if (!d || !town || town->CountCitizens() < d->minimumPopulation) return false;
    for (const auto& templ : d->requiredBuildings)
        if (!templ.Get() || town->CountZones(templ.Get()) == 0) return false;
    return true;
}

// Adds up the empty households of all residences; a missing entity or component adds nothing, and
// without a town the loop does not start.
int32 ImmigrationComponent::CountEmptyHouseholds() const {
    const TownRegistry* town = SiteServices::GetCurrent().registry;
    int32 n = 0;
    for (int32 i = 0; town && i < town->CountResidences(); ++i) {
        const ComponentEntity* e = town->GetResidence(i);
        if (const auto* r = e ? e->GetComponent<ResidenceComponent>() : nullptr) n += r->GetEmptyHouseholds();
    }
    return n;
}

// Tries random cells around the given point until one has a type nomads may appear on and a
// walkable way to the target. Gives -1 when the target is not a valid cell or the tries run out,
// so callers need a fallback.
int32 ImmigrationComponent::FindSpawnCell(int32 column, int32 row, int32 targetCell) const {
    const SiteServices& services = SiteServices::GetCurrent();
    Map* map = services.map;
    if (!map || !map->IsValidCell(targetCell)) return -1;
    const int32 size = map->GetSize();
    for (int32 i = 0; i < SiteLimits::SpawnTries; ++i) {
        // The clamp keeps the shifted cell on the map: a column that comes out as -3 becomes 0,
        // and one past the end becomes size - 1.
        const int32 c = std::clamp(column + services.RandTol(SiteLimits::EdgeMargin), 0, size - 1);
        const int32 r = std::clamp(row + services.RandTol(SiteLimits::EdgeMargin), 0, size - 1);
        const int32 cell = map->CellIndex(c, r);
        // The cell's type number picks one bit of the mask: type 3 tests the bit 0x8. This cheap
        // test comes before the walk test.
        if (!((SiteLimits::SpawnMask >> map->GetCellType(cell)) & 1)) continue;
        // The regions are brought up to date first, so that the connection test does not judge by
        // ground that has changed since.
        map->UpdateWalkRegions();
        if (map->AreConnected(SiteLimits::WalkMask, cell, targetCell)) return cell;
    }
    return -1;
}

// Returns the first waiting point that lies on walkable ground, and the first use point when there
// is none. A building without use points gives -1, which FindSpawnCell then refuses.
int32 ImmigrationComponent::FindArrivalCell() const {
    const auto* interact = GetOwner() ? GetOwner()->GetComponent<InteractComponent>() : nullptr;
    Map* map = SiteServices::GetCurrent().map;
    if (!map || !interact || interact->CountUsePoints() == 0) return -1;
    const int32 size = map->GetSize();
    // The use point may lie under a building (a player may put one there), and the map takes such
    // a cell to be joined to any ground at all: a group drawn to it could appear on a pocket walled
    // off from the town. The waiting points are where the walk ends.
    for (int32 i = 0; i < interact->CountCreatePoints(); ++i) {
        const int32 cell = Town::CellOfPoint(interact->GetCreatePoint(i), size);
        if (map->IsValidCell(cell) && IsWalkableType(map->GetCellType(cell))) return cell;
    }
    return Town::CellOfPoint(interact->GetUsePoint(0), size);
}

// Works in three steps: find an edge of the map from which the building can be reached, settle the
// size of the group, then create each nomad near that spot. Any missing part, or no edge found,
// leaves the list empty, and GroupWalkingUpdate tries again on its next call.
void ImmigrationComponent::SpawnNomads() {
    const SiteServices& services = SiteServices::GetCurrent();
    const ImmigrationDescription* d = Desc();
    ComponentEntity* owner = GetOwner();
    const auto* interact = owner ? owner->GetComponent<InteractComponent>() : nullptr;
    Map* map = services.map;
    ComponentDescription* templ = d ? d->nomadTemplate.Get() : nullptr;
    if (!map || !interact || !templ || !services.entities || interact->CountUsePoints() == 0) return;
    const int32 size = map->GetSize();
    const int32 target = FindArrivalCell();
    const int32 margin = SiteLimits::EdgeMargin;
    int32 edgeColumn = 0, edgeRow = 0, first = -1;
    // Sides 0 and 1 fix the column, 2 and 3 the row, and the other coordinate is random. On a map
    // of 256 cells with a margin of 8, side 0 gives column 8 and side 1 gives column 247.
    for (int32 i = 0; i < SiteLimits::SideTries && first < 0; ++i) {
        const int32 side = services.Rand(4);
        if (side < 2) {
            edgeColumn = side == 0 ? margin : size - margin - 1;
            edgeRow = services.Rand(size);
        } else {
            edgeRow = side == 2 ? margin : size - margin - 1;
            edgeColumn = services.Rand(size);
        }
        first = FindSpawnCell(edgeColumn, edgeRow, target);
    }
    if (first < 0) return;
    const int32 citizens = services.registry ? services.registry->CountCitizens() : 0;
    const int32 empty = CountEmptyHouseholds();
    // A share of the population between the two bounds: with 0.05 and 0.15, a random 0.5 gives
    // 0.10, so 100 citizens bring 10 nomads before empty homes are counted.
    const float fraction = services.RandFloat() * (d->groupFractionHigh - d->groupFractionLow) + d->groupFractionLow;
    // Empty homes draw more people, by a random number below twice their count: 4 empty households
    // add 0 to 7. With none, Rand is not called, which avoids a range of 0.
    int32 groupSize = static_cast<int32>(static_cast<float>(citizens) * fraction) + (empty > 0 ? services.Rand(2 * empty) : 0);
    // The upper bound is applied last and is the same one Persist enforces, so a group made here
    // can be loaded again.
    groupSize = std::min(std::max(groupSize, SiteLimits::NomadGroupMinimum), SiteLimits::MaxNomads);
    const int32 waitingPoints = interact->CountCreatePoints();
    // Turns cell numbers into map positions centred on 0: for 256 cells half is 127.5, so column 0
    // lies at -127.5 and column 255 at 127.5.
    const float half = static_cast<float>(size / 2) - 0.5f;
    for (int32 i = 0; i < groupSize; ++i) {
        int32 cell = FindSpawnCell(edgeColumn, edgeRow, target);
        // The first cell was already proved to reach the target, so a nomad without a spot of its
        // own shares that one and the group keeps its size.
        if (cell < 0) cell = first;
        const Math::Vector3 startPoint = map->GetSurfacePoint(static_cast<float>(cell % size) - half,
                                                              static_cast<float>(cell / size) - half, false);
        // Drawn at random, so that the group spreads over the waiting points; without any, all
        // head for the first use point.
        Math::Vector3 waiting =
            waitingPoints > 0 ? interact->GetCreatePoint(services.Rand(waitingPoints)) : interact->GetUsePoint(0);
        // A waiting point across water from where the nomad appears gives way to one it can walk to.
        for (int32 k = 0; k < waitingPoints && !map->AreConnected(SiteLimits::WalkMask, cell, Town::CellOfPoint(waiting, size)); ++k)
            if (map->AreConnected(SiteLimits::WalkMask, cell, Town::CellOfPoint(interact->GetCreatePoint(k), size)))
                waiting = interact->GetCreatePoint(k);
        auto* nomad = new ComponentEntity(templ);
        // The nomad learns its building, start and goal before it joins the entity manager, so it
        // is complete when its updates begin.
        if (auto* n = nomad->GetComponent<NomadComponent>()) n->Setup(owner, startPoint, waiting);
        services.entities->Add(nomad, templ->GetUpdateGroup());
        nomads.push_back(nomad);
    }
    arrivedCount = 0;
}

// Turns the waiting group into citizens and families. The purge comes first, so that the count of
// immigrants and the places in the families rest on living nomads alone. The town's disease factor
// and immigrant count are raised before the list is emptied, while its size is still known.
void ImmigrationComponent::AdmitNomads() {
    const SiteServices& services = SiteServices::GetCurrent();
    const ImmigrationDescription* d = Desc();
    PurgeNomads();
    if (services.registry && d) {
        services.registry->RaiseTradeDiseaseFactor(d->importedDiseaseFactor, d->importedDiseaseMonths);
        services.registry->AddImmigrants(static_cast<int32>(nomads.size()));
    }
    // Taken out first: each nomad removes itself, which would otherwise reach back into the list.
    std::vector<ComponentEntity*> group;
    group.swap(nomads);
    CitizenComponent* man = nullptr;
    CitizenComponent* woman = nullptr;
    for (size_t i = 0; i < group.size(); ++i) {
        auto* nomad = group[i]->GetComponent<NomadComponent>();
        if (!nomad) continue;
        CitizenComponent* c = nullptr;
        // The place in the group decides the role: within each family 0 is the man, 1 the woman
        // and the rest children, of whom number 3 is a boy and number 2 a girl.
        switch (i % SiteLimits::NomadFamilySize) {
        case 0:
            c = man = nomad->SpawnCitizen(nullptr, true, false);
            // Cleared when a new family starts, so that its children cannot be given to the woman
            // of the family before if this one gets none.
            woman = nullptr;
            break;
        case 1:
            c = woman = nomad->SpawnCitizen(nullptr, false, false);
            // Either of the two may have failed to spawn, and a match needs both.
            if (man && woman) SiteCitizen::MakePartners(*man, *woman);
            break;
        default:
            c = nomad->SpawnCitizen(woman, i % SiteLimits::NomadFamilySize == 3, true);
            // A child is tied to the woman of its family; with no woman it still becomes a
            // citizen, only without that tie.
            if (c && woman) SiteCitizen::AddChild(*woman, *c);
            break;
        }
        (void)c;
        // It became a citizen: it is no longer the central entity's to send away.
        nomad->central = nullptr;
        if (auto* machine = group[i]->GetComponent<StateMachineComponent>())
            if (!machine->GetMachine().SendTrigger(SiteLimits::MessageNomadBecomeCitizen)) nomad->RemoveSelf();
    }
}

// The list is emptied before the nomads are told to go, so one that calls ForgetNomad on its way
// finds nothing to change under the loop. A second call sees an empty list and does nothing.
void ImmigrationComponent::DismissNomads() {
    std::vector<ComponentEntity*> group;
    group.swap(nomads);
    for (ComponentEntity* e : group) {
        auto* nomad = e ? e->GetComponent<NomadComponent>() : nullptr;
        if (!nomad || e->IsDead()) continue;
        nomad->SendAway();
    }
}

// Keeps arrivedCount from exceeding the group: if 5 of 5 have arrived and one is lost, it drops to
// 4. With 3 of 5 arrived it stays 3, now out of 4. A nomad not in the list changes nothing.
void ImmigrationComponent::ForgetNomad(ComponentEntity* nomad) {
    const size_t before = nomads.size();
    std::erase(nomads, nomad);
    if (nomads.size() != before && arrivedCount > static_cast<int32>(nomads.size()))
        arrivedCount = static_cast<int32>(nomads.size());
}

// Keeps living nomads, each once, and drops null, dead and foreign entries. The order is
// preserved, since AdmitNomads forms families by position.
void ImmigrationComponent::PurgeNomads() {
    std::vector<ComponentEntity*> kept;
    kept.reserve(nomads.size());
    for (ComponentEntity* e : nomads)
        if (e && !e->IsDead() && e->GetComponent<NomadComponent>() &&
            std::find(kept.begin(), kept.end(), e) == kept.end())
            kept.push_back(e);
    nomads.swap(kept);
}

// Checks at once, so a town that already qualifies does not spend an extra update in idle.
void ImmigrationComponent::EnterIdle() { IdleUpdate(); }

void ImmigrationComponent::IdleUpdate() {
    if (CanAttract()) RequestState(SiteLimits::StateAwaitingGroup);
}

// Draws the wait anew on each entry: an interval of 6 months and a spread of 3 give 7.5 months for
// a random 0.5.
void ImmigrationComponent::EnterAwaitingGroup() {
    const ImmigrationDescription* d = Desc();
    const SiteServices& services = SiteServices::GetCurrent();
    const float months = d ? services.RandFloat() * d->arrivalIntervalSpread + d->arrivalInterval : 0.0f;
    arrivalTimer = System::Time::FromSeconds(static_cast<double>(months) * SiteLimits::SecondsPerMonth);
}

// Moves on when two things are true: the timer has run out and the month lies in the arrival
// season. The timer is not drawn again while the season is awaited, so the group comes in the
// first fitting month.
void ImmigrationComponent::AwaitingGroupUpdate(System::Time dt) {
    const ImmigrationDescription* d = Desc();
    // Run out, it waits for the arrival months at nothing: a year of waiting must not carry it
    // past what a load reads back.
    arrivalTimer = std::max(arrivalTimer - dt, System::Time::Zero());
    if (!d || arrivalTimer > System::Time::Zero()) return;
    const int32 month = CurrentMonth();
    // Both ends belong to the season: with 3 and 8, months 3 and 8 pass and month 9 waits.
    if (month < d->firstArrivalMonth || month > d->lastArrivalMonth) return;
    // The town is tested again because it may have lost citizens or buildings during the wait; if
    // so, it goes back to idle and a later group gets a new timer.
    RequestState(CanAttract() ? SiteLimits::StateGroupWalking : SiteLimits::StateOperating);
}

// Starts from an empty list and a zero count, so nothing left from an earlier group can be counted
// into this one.
void ImmigrationComponent::EnterGroupWalking() {
    arrivedCount = 0;
    nomads.clear();
    SpawnNomads();
}

// An empty list means that spawning failed or the whole group was lost, and either way a new one
// is tried. The arrival count is compared here as well as in NomadArrived, because losing the last
// straggler can complete the group without another arrival.
void ImmigrationComponent::GroupWalkingUpdate() {
    PurgeNomads();
    if (nomads.empty()) SpawnNomads();
    else if (arrivedCount >= static_cast<int32>(nomads.size())) RequestState(SiteLimits::StateAwaitingPlayer);
}

// Called through the trigger, once per message. The new count is compared at once, so the last
// arrival need not wait for the next update.
void ImmigrationComponent::NomadArrived() {
    ++arrivedCount;
    if (arrivedCount >= static_cast<int32>(nomads.size())) RequestState(SiteLimits::StateAwaitingPlayer);
}

// Tells the player that a group is waiting; the owner goes along so that the notice can point to
// the building.
void ImmigrationComponent::EnterAwaitingPlayer() {
    SiteSession* session = SiteServices::GetCurrent().session;
    if (session) session->PostEvent(SiteLimits::ArrivalEventType, SiteLimits::ArrivalEventKind, GetOwner());
}

// Without an answer by the deadline month the group is sent away, just as if it had been rejected.
// Until then the state simply waits.
void ImmigrationComponent::AwaitingPlayerUpdate() {
    if (CurrentMonth() < SiteLimits::DecisionDeadlineMonth) return;
    DismissNomads();
    RequestState(SiteLimits::StateOperating);
}

// Stores the arrival count, the group and the timer, in that order. The nomads are saved as
// references to entities, not as copies.
void ImmigrationComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, SiteLimits::ImmigrationVersion);
    s.Serialize(arrivedCount, "arrivedCount");
    int32 count = static_cast<int32>(nomads.size());
    if (!s.SerializeCount(count, "nomads")) return;
    // Checked before the list is sized, so a damaged count cannot ask for a huge allocation.
    if (count > SiteLimits::MaxNomads) {
        s.Fail(System::String::Format("nomads: %i", count));
        return;
    }
    // The slots must exist before the loop, since each reference is read into its place in the
    // list.
    if (s.IsReading()) nomads.assign(static_cast<size_t>(count), nullptr);
    for (ComponentEntity*& e : nomads) Object::InternalBasePtr::SerializeAs(s, e, "nomad");
    arrivalTimer.Serialize(s, "arrivalTimer");
    // After a failed read the group is given up whole. Otherwise references that came back null
    // are dropped, so later code finds no gaps, and a negative arrival count is raised to 0.
    if (s.IsReading()) {
        if (s.HasFailed()) nomads.clear();
        std::erase(nomads, nullptr);
        if (arrivedCount < 0) arrivedCount = 0;
    }
}
