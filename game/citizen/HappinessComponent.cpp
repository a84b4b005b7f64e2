/*
 * Switches a building's effect on the mood around it on and off as its supply changes. The
 * operating and producing states call FollowSupply on entry and on each update; it compares
 * IsSupplied with the active flag and calls Activate or Deactivate when they differ. Those two
 * change the map's influence counters and the town's list of happiness sites together, so each
 * activation has to be undone exactly once. Work events use up the goods that keep the building
 * supplied.
 */
#include "game/citizen/HappinessComponent.h"

#include "game/citizen/SiteLimits.h"
#include "game/citizen/SiteServices.h"
#include "game/data/ResourceField.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HappinessComponent, "ControllerComponent");
OBJECT_REGISTER(HappinessDescription, "Description");
STATE_TABLE_REGISTER(HappinessComponent);

namespace {

// None of these is handled alone: the building's work place, its service and its production
// act on the same states.
bool FollowSupply(HappinessComponent& c, StateMachine&) {
    c.FollowSupply();
    return false;
}
bool FollowSupplyUpdate(HappinessComponent& c, StateMachine&, const System::Time&) {
    c.FollowSupply();
    return false;
}
// The guard keeps the influence from being subtracted when it was never added, as for a building
// that never got its staff.
bool EnterRemoval(HappinessComponent& c, StateMachine&) {
    if (c.active) c.Deactivate();
    return false;
}

}  // namespace

int32 HappinessDescription::GetFileVersion() const { return SiteLimits::HappinessDescriptionFileVersion; }

Object::Type HappinessDescription::GetComponentType() const { return HappinessComponent::GetStaticType(); }

// The fields are read and written in this order, so a new one changes the layout of the block.
bool HappinessDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SiteLimits::DescriptionBlockVersion);
    s.Serialize(kind, "kind");
    s.Serialize(needsWorkers, "needsWorkers");
    s.Serialize(needsGoods, "needsGoods");
    s.Serialize(goodsMask, "goodsMask");
    s.Serialize(visitRadius, "visitRadius");
    DataField::Check(s, visitRadius >= 0, "visitRadius", System::String::Format("%i is below 0", visitRadius));
    return !s.HasFailed();
}

// AddTransition names no source state: it belongs to the state added just before it. The order of
// these calls therefore matters, and each pass of the loop gives its state its own way to removal.
bool HappinessComponent::SetupStates() {
    using T = StateTable<HappinessComponent>;
    for (int32 state : {SiteLimits::StateOperating, SiteLimits::StateProducing}) {
        T::AddState(state, T::Enter(::FollowSupply), nullptr, nullptr, T::Update(::FollowSupplyUpdate));
        T::AddTransition(SiteLimits::StateRemoval);
    }
    T::AddState(SiteLimits::StateRemoval, T::Enter(::EnterRemoval));
    T::AddTransition(SiteLimits::StateDamaged);
    T::AddTransition(SiteLimits::StateEmptying);
    T::AddTransition(SiteLimits::StateDeconstruction);
    return true;
}

HappinessComponent::HappinessComponent() : m_node(this) { SetFlags(EntityLimits::HookRemoveFromWorld, 0); }

// Folds larger kinds into the nuisance counter, so the map is never handed an index above it: 3
// stays 3, while 7 becomes 5. No description also means nuisance.
int32 HappinessComponent::GetInfluenceKind() const {
    const auto* d = GetDescriptionAs<HappinessDescription>();
    const uint32 kind = d ? d->kind : static_cast<uint32>(SiteLimits::NuisanceKind);
    return kind >= static_cast<uint32>(SiteLimits::NuisanceKind) ? SiteLimits::NuisanceKind : static_cast<int32>(kind);
}

int32 HappinessComponent::GetVisitRadius() const {
    const auto* d = GetDescriptionAs<HappinessDescription>();
    return d ? d->visitRadius : 0;
}

// The tests run from cheap to costly: nuisance, staff, then stock. A building without a work place
// passes the staff test, but one that needs goods and has no storage fails. Goods match when they
// share at least one bit with the mask: flags 0x2 against mask 0x3 leave 0x2, so they count.
bool HappinessComponent::IsSupplied() const {
    const auto* d = GetDescriptionAs<HappinessDescription>();
    if (!d || d->kind == static_cast<uint32>(SiteLimits::NuisanceKind)) return true;
    const ComponentEntity* owner = GetOwner();
    if (d->needsWorkers && owner)
        if (const auto* w = owner->GetComponent<WorkPlaceComponent>())
            if (w->GetWorkerCount() == 0 || !w->enabled) return false;
    if (!d->needsGoods) return true;
    const auto* storage = owner ? owner->GetComponent<StorageComponent>() : nullptr;
    if (!storage) return false;
    for (const StorageEntry& e : storage->GetEntries())
        if (GetGoodsFlags(e.itemType) & d->goodsMask) return true;
    return false;
}

bool HappinessComponent::IsOpenForLeisure() const { return active && GetInfluenceKind() != SiteLimits::NuisanceKind; }

// Does not look at the active flag itself; callers must, since a second call would add the
// influence twice.
void HappinessComponent::Activate() {
    ApplyInfluence(1);
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->AddHappinessSite(this);
    active = true;
}

void HappinessComponent::Deactivate() {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveHappinessSite(this);
    ApplyInfluence(-1);
    active = false;
}

// Takes 1 to add and -1 to take back. Both calls must reach the same cells, so the kind, the place
// and the radius may not change while the building is active. The centre is found by whole
// division: a building at x 10 with width 3 is centred on column 11. Without a radius description
// the radius is 0.
void HappinessComponent::ApplyInfluence(int32 delta) {
    ComponentEntity* owner = GetOwner();
    Map* map = SiteServices::GetCurrent().map;
    const auto* m = owner ? owner->GetComponent<MapComponent>() : nullptr;
    const ComponentDescription* templ = owner ? owner->GetTemplate() : nullptr;
    const auto* radius = templ ? templ->FindDescription<RadiusDescription>() : nullptr;
    if (!map || !m) return;
    int32 x, y, w, d;
    m->GetRect(x, y, w, d);
    map->AddCircleInfluence(GetInfluenceKind(), x + w / 2, y + d / 2, radius ? radius->radius : 0, delta);
}

void HappinessComponent::FollowSupply() {
    const bool supplied = IsSupplied();
    if (!active && supplied) Activate();
    else if (active && !supplied) Deactivate();
}

// Message 0 uses up one unit of the first matching goods that has a unit not reserved: with 4 held
// and 4 reserved, the entry is passed over. At most one unit goes per event.
void HappinessComponent::OnWorkEvent(int32 message, ComponentEntity*, int32, int32) {
    const auto* d = GetDescriptionAs<HappinessDescription>();
    if (message != 0 || !d || !d->needsGoods || !GetOwner()) return;
    auto* storage = GetOwner()->GetComponent<StorageComponent>();
    if (!storage) return;
    for (const StorageEntry& e : storage->GetEntries()) {
        if (!(GetGoodsFlags(e.itemType) & d->goodsMask) || e.count - e.reserved < 1) continue;
        // The type is copied out before the removal, which may change the list that e refers to;
        // the return then ends the loop before e is read again.
        const ComponentDescription* item = e.itemType;
        storage->Remove(item, 1);
        if (TownRegistry* town = SiteServices::GetCurrent().registry) town->CountUsed(item, 1);
        return;
    }
}

// Covers a building that leaves the world while still active. After the removal state the flag is
// already false, so nothing is taken back twice.
void HappinessComponent::OnRemoveFromWorld() {
    if (active) Deactivate();
}

void HappinessComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, SiteLimits::HappinessVersion);
    s.Serialize(active, "active");
}
