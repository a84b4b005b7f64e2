/*
 * Keeps the people who live in one building in household lists, and runs its warmth, fireplace,
 * icons and stock clearing around them. Entering the operating state lists the home with the town;
 * each update then lowers the warmth timer, clears outdated icons, offers or withdraws clearing
 * work and lastly burns fuel. Residents arrive through AddResident and leave through
 * RemoveResident, while Evict drives them out by way of SiteCitizen::MoveOut. Occupancy is counted
 * from the lists whenever it is needed, not stored. The town, the session and sibling components
 * are looked up at each use, and absent ones are skipped.
 */
#include "game/citizen/ResidenceComponent.h"

#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/SiteCitizenCalls.h"
#include "game/citizen/SiteLimits.h"
#include "game/citizen/SiteServices.h"
#include "game/data/ResourceField.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/ClearStorage.h"
#include "game/work/WorkComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(ResidenceComponent, "ControllerComponent");
OBJECT_REGISTER(ResidenceDescription, "Description");
STATE_TABLE_REGISTER(ResidenceComponent);

namespace {

bool EnterOperating(ResidenceComponent& c, StateMachine&) {
    c.EnterOperating();
    return true;
}
bool OperatingUpdate(ResidenceComponent& c, StateMachine&, const System::Time& dt) {
    c.OperatingUpdate(dt);
    return true;
}
bool EnterRemoval(ResidenceComponent& c, StateMachine&) {
    c.EnterRemoval();
    return true;
}

}  // namespace

int32 ResidenceDescription::GetFileVersion() const { return SiteLimits::ResidenceDescriptionFileVersion; }

Object::Type ResidenceDescription::GetComponentType() const { return ResidenceComponent::GetStaticType(); }

bool ResidenceDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SiteLimits::DescriptionBlockVersion);
    s.Serialize(householdCount, "householdCount");
    // The check follows the read because it looks at the value just loaded. 0 households is
    // accepted.
    DataField::Check(s, householdCount >= 0 && householdCount <= SiteLimits::MaxHouseholds, "householdCount",
                     System::String::Format("%i is outside 0 to %i", householdCount, SiteLimits::MaxHouseholds));
    s.Serialize(personsPerHousehold, "personsPerHousehold");
    DataField::Check(s, personsPerHousehold >= 0, "personsPerHousehold",
                     System::String::Format("%i is below 0", personsPerHousehold));
    s.Serialize(warmEnoughTemperature, "warmEnoughTemperature");
    // A home burns a unit of fuel each time this runs out.
    DataField::Period(s, warmthPerFuel, "warmthPerFuel", 1.0, "seconds");
    return !s.HasFailed();
}

bool ResidenceComponent::SetupStates() {
    using T = StateTable<ResidenceComponent>;
    // This state has the number 2, which GetInitialState returns, so a new home begins by
    // operating.
    T::AddState(SiteLimits::StateOperating, T::Enter(::EnterOperating), nullptr, nullptr, T::Update(::OperatingUpdate));
    T::AddTransition(SiteLimits::StateRemoval);
    T::AddState(SiteLimits::StateRemoval, T::Enter(::EnterRemoval));
    T::AddTransition(SiteLimits::StateDamaged);
    T::AddTransition(SiteLimits::StateEmptying);
    T::AddTransition(SiteLimits::StateDeconstruction);
    return true;
}

ResidenceComponent::ResidenceComponent() : m_node(this) { SetFlags(EntityLimits::HookRemoveFromWorld, 0); }

void ResidenceComponent::OnCreate() {
    const ResidenceDescription* d = Desc();
    // Without a description the home gets no households, so AddResident refuses every slot and
    // IsHouseholdFull reports each as full.
    households.assign(static_cast<size_t>(d ? d->householdCount : 0), Household());
}

// Does the same as EnterRemoval, so the residents are let go whichever of the two comes first. A
// second Evict finds empty lists and only clears the icons again.
void ResidenceComponent::OnRemoveFromWorld() {
    Evict();
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveResidence(GetOwner());
}

void ResidenceComponent::EnterOperating() {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->AddResidence(GetOwner());
}

void ResidenceComponent::EnterRemoval() {
    // Residents go first, so the vacancies that Evict reports reach the town before the home is
    // taken off its list.
    Evict();
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveResidence(GetOwner());
}

StorageComponent* ResidenceComponent::GetStorage() const {
    return GetOwner() ? GetOwner()->GetComponent<StorageComponent>() : nullptr;
}

void ResidenceComponent::SetIcon(uint32 bit, bool on) const {
    if (GetOwner())
        if (auto* icon = GetOwner()->GetComponent<StatusIconComponent>()) icon->SetStatus(bit, on);
}

void ResidenceComponent::StartFireplace() const {
    ComponentEntity* owner = GetOwner();
    auto* emitter = owner ? owner->GetComponent<AmbientEmitterComponent>() : nullptr;
    // The fireplace is slot 1, so the emitter needs at least two slots.
    if (!emitter || emitter->slots.GetCount() <= SiteLimits::FireplaceSlot) return;
    // Only a slot with effect id 0 is placed and started, which lets OperatingUpdate call this on
    // every step without starting a playing fire again.
    if (emitter->slots[SiteLimits::FireplaceSlot].effectId == 0) {
        if (auto* model = owner->GetComponent<ModelComponent>()) emitter->Move(model->transform.GetTranslation());
        emitter->StartSlot(SiteLimits::FireplaceSlot);
    }
    emitter->SetSlotVolume(SiteLimits::FireplaceSlot, 1.0f);
}

void ResidenceComponent::StopFireplace() const {
    auto* emitter = GetOwner() ? GetOwner()->GetComponent<AmbientEmitterComponent>() : nullptr;
    if (emitter && emitter->slots.GetCount() > SiteLimits::FireplaceSlot) emitter->StopSlot(SiteLimits::FireplaceSlot);
}

void ResidenceComponent::AddResident(int32 slot, CitizenComponent* citizen) {
    if (!citizen || slot < 0 || slot >= static_cast<int32>(households.size())) return;
    // Goods left in an empty home are no longer to be carried away once someone moves in.
    WithdrawClearing();
    // Counted before the newcomer is stored, so 0 means the whole building was empty. After the
    // push_back the count could not be 0.
    if (GetResidentCount() == 0) StartFireplace();
    Household& h = households[static_cast<size_t>(slot)];
    // Sent for a household that gets its first member, even when others in the building are
    // occupied. The test must stand before the push_back.
    if (h.empty() && GetOwner()) GetOwner()->BroadcastEvent(EntityLimits::EventFirstOccupant);
    h.push_back(citizen);
    if (h.size() >= 2)
        std::sort(h.begin(), h.end(), [](const CitizenComponent* a, const CitizenComponent* b) {
            // Larger keys stand first: a parentless man (4352) comes before a parentless woman
            // (4096), and both before a son (256). Members with equal keys have no fixed order
            // among themselves.
            return SiteCitizen::HouseholdKey(*a) > SiteCitizen::HouseholdKey(*b);
        });
}

void ResidenceComponent::RemoveResident(int32 slot, CitizenComponent* citizen) {
    if (slot < 0 || slot >= static_cast<int32>(households.size())) return;
    Household& h = households[static_cast<size_t>(slot)];
    const auto it = std::find(h.begin(), h.end(), citizen);
    // A citizen who is not in this household changes nothing: no vacancy is noted and no event is
    // sent.
    if (it == h.end()) return;
    h.erase(it);
    if (h.empty()) NoteVacancy();
    // A vacancy concerns one household, but the icons, the event and the fire belong to the
    // building and wait until its last resident is gone.
    if (GetResidentCount() != 0) return;
    SetIcon(SiteLimits::IconNoFood, false);
    SetIcon(SiteLimits::IconNoFuel, false);
    if (GetOwner()) GetOwner()->BroadcastEvent(EntityLimits::EventLastOccupantGone);
    StopFireplace();
}

void ResidenceComponent::Evict() {
    SetIcon(SiteLimits::IconNoFood, false);
    SetIcon(SiteLimits::IconNoFuel, false);
    // Null members have no home to leave, so they are dropped before the loop.
    PurgeMissing();
    for (size_t k = 0; k < households.size(); ++k) {
        while (!households[k].empty()) {
            // The front is read afresh on each pass and no iterator is kept, because a move-out
            // changes this list through RemoveResident and can take children along with the
            // member.
            CitizenComponent* member = households[k].front();
            // Remembered to tell whether the move-out shortened the list. If the size and the
            // front are both unchanged, the member is removed directly; otherwise the loop would
            // meet it again without end.
            const size_t before = households[k].size();
            if (member) SiteCitizen::MoveOut(*member);
            // A member whose own home names another house still leaves this list.
            if (households[k].size() == before && !households[k].empty() && households[k].front() == member)
                RemoveResident(static_cast<int32>(k), member);
        }
    }
}

void ResidenceComponent::PurgeMissing() {
    for (Household& h : households)
        if (std::erase(h, nullptr) > 0 && h.empty()) NoteVacancy();
}

void ResidenceComponent::NoteVacancy() const {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->NoteVacancy(GetOwner());
}

bool ResidenceComponent::IsHouseholdFull(int32 slot) const {
    // A slot that does not exist counts as full, so a caller looking for room passes it by.
    if (slot < 0 || slot >= static_cast<int32>(households.size())) return true;
    const ResidenceDescription* d = Desc();
    return static_cast<int32>(households[static_cast<size_t>(slot)].size()) >= (d ? d->personsPerHousehold : 0);
}

int32 ResidenceComponent::GetResidentCount() const {
    int32 n = 0;
    for (const Household& h : households) n += static_cast<int32>(h.size());
    return n;
}

int32 ResidenceComponent::GetOccupiedHouseholds() const {
    int32 n = 0;
    for (const Household& h : households) n += h.empty() ? 0 : 1;
    return n;
}

int32 ResidenceComponent::GetEmptyHouseholds() const {
    return static_cast<int32>(households.size()) - GetOccupiedHouseholds();
}

void ResidenceComponent::CountLarder(const StorageComponent& storage) const {
    // The counts are kept with the storage's goods stamp, and an unchanged stamp means they still
    // hold. The fields are mutable so that const queries can refresh them.
    if (m_larderStamp == storage.GetGoodsStamp()) return;
    int32 food = 0, fuel = 0;
    for (const StorageEntry& e : storage.GetEntries()) {
        const uint32 flags = GetGoodsFlags(e.itemType);
        // Only unreserved goods count: 10 in stock with 4 reserved add 6. An item with both flags
        // adds to both sums.
        if (flags & SiteLimits::FoodFlag) food += e.count - e.reserved;
        if (flags & SiteLimits::FuelFlag) fuel += e.count - e.reserved;
    }
    m_larderStamp = storage.GetGoodsStamp();
    m_larderFood = food;
    m_larderFuel = fuel;
}

int32 ResidenceComponent::GetAvailableWithFlag(uint32 flag) const {
    const StorageComponent* storage = GetStorage();
    if (!storage) return 0;
    CountLarder(*storage);
    // Anything other than FoodFlag is answered with the fuel count, so a further kind of goods
    // needs its own branch here.
    return flag == SiteLimits::FoodFlag ? m_larderFood : m_larderFuel;
}

int32 ResidenceComponent::GetAvailableFood() const { return GetAvailableWithFlag(SiteLimits::FoodFlag); }
int32 ResidenceComponent::GetAvailableFuel() const { return GetAvailableWithFlag(SiteLimits::FuelFlag); }

bool ResidenceComponent::IsWarm() const {
    const ResidenceDescription* d = Desc();
    SiteSession* session = SiteServices::GetCurrent().session;
    const float outdoor = session ? session->GetTemperature() : 60.0f;
    // Mild weather is enough by itself; otherwise the timer must be above zero. Without a
    // description only the timer decides.
    return (d && outdoor >= d->warmEnoughTemperature) || warmthTimer > System::Time::Zero();
}

// The timer falls first and BurnFuel runs last, so a home whose warmth ends in this step can burn
// in the same step. With 0.5 seconds left and a step of 1 second, the timer stops one tick below
// zero, and BurnFuel may then set it to warmthPerFuel.
void ResidenceComponent::OperatingUpdate(System::Time dt) {
    // Cold for a tick is cold for ever: a house without fuel keeps its timer that far below
    // nothing, where a load still reads it back.
    warmthTimer = std::max(warmthTimer - dt, -System::Time::FromTicks(1));
    const bool occupied = GetResidentCount() > 0;
    // Persist fills the households without AddResident, so after a load this call is what lights
    // the fire.
    if (occupied) StartFireplace();
    // The larder is counted only while an icon says it is empty: every step, for every house.
    const StatusIconComponent* icons = GetOwner() ? GetOwner()->GetComponent<StatusIconComponent>() : nullptr;
    if (icons && icons->IsStatusSet(SiteLimits::IconNoFood) && GetAvailableFood() > 0) SetIcon(SiteLimits::IconNoFood, false);
    if (icons && icons->IsStatusSet(SiteLimits::IconNoFuel) && GetAvailableFuel() > 0) SetIcon(SiteLimits::IconNoFuel, false);
    UpdateClearing();
    BurnFuel();
}

void ResidenceComponent::UpdateClearing() {
    ComponentEntity* owner = GetOwner();
    WorkComponent* work = owner ? owner->GetComponent<WorkComponent>() : nullptr;
    const StorageComponent* storage = GetStorage();
    if (!work || !storage) return;
    // An offer is made only when no work stands, so repeated updates do not stack up orders. It is
    // withdrawn once the storage is empty.
    if (GetResidentCount() == 0 && storage->GetUsedSpace() > 0 && !work->HasWork()) {
        work->OfferWork(1, false, std::make_unique<ClearStorage>(owner));
    } else if (work->HasWork() && storage->GetUsedSpace() == 0) {
        work->WithdrawWork();
    }
}

void ResidenceComponent::WithdrawClearing() {
    WorkComponent* work = GetOwner() ? GetOwner()->GetComponent<WorkComponent>() : nullptr;
    if (work && work->HasWork()) work->WithdrawWork();
}

void ResidenceComponent::BurnFuel() {
    const ResidenceDescription* d = Desc();
    SiteSession* session = SiteServices::GetCurrent().session;
    StorageComponent* storage = GetStorage();
    // At exactly zero nothing burns yet; the next update takes the timer below zero. The
    // households test looks at slots, not residents, so a home nobody lives in burns fuel too.
    if (!d || !storage || households.empty() || warmthTimer >= System::Time::Zero()) return;
    const float outdoor = session ? session->GetTemperature() : 60.0f;
    if (outdoor >= d->warmEnoughTemperature) return;
    for (const StorageEntry& e : storage->GetEntries()) {
        // Reserved units are left alone: 3 in stock with 3 reserved is passed over, and the search
        // goes on to the next entry.
        if (!(GetGoodsFlags(e.itemType) & SiteLimits::FuelFlag) || e.count - e.reserved < 1) continue;
        // Copied out before the removal, because the entry may not outlast it and the town still
        // has to be told the type.
        const ComponentDescription* item = e.itemType;
        warmthTimer = System::Time::FromSeconds(d->warmthPerFuel);
        storage->Remove(item, 1);
        if (TownRegistry* town = SiteServices::GetCurrent().registry) town->CountUsed(item, 1);
        // One unit per call. Leaving at once also avoids walking on through a list that Remove may
        // have changed.
        return;
    }
}

void ResidenceComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, SiteLimits::ResidenceVersion);
    int32 count = static_cast<int32>(households.size());
    if (!s.SerializeBounded(count, 0, SiteLimits::MaxHouseholds, "households")) return;
    // The saved count replaces the number of households that stood here before.
    if (s.IsReading()) households.assign(static_cast<size_t>(count), Household());
    for (Household& h : households) {
        int32 members = static_cast<int32>(h.size());
        if (!s.SerializeBounded(members, 0, SiteLimits::MaxHouseholdMembers, "members")) return;
        // The list is sized with nulls first, so that each member reference is read into its final
        // place.
        if (s.IsReading()) h.assign(static_cast<size_t>(members), nullptr);
        for (CitizenComponent*& c : h) Object::InternalBasePtr::SerializeAs(s, c, "member");
    }
    warmthTimer.Serialize(s, "warmthTimer");
    if (s.IsReading()) {
        if (s.HasFailed()) households.clear();
        // A member that no longer resolves must not stay as a hole Evict would trip on.
        PurgeMissing();
        // PurgeMissing reports only households it emptied itself, so the town is told here about
        // those that were saved empty.
        NoteVacancy();
    }
}
