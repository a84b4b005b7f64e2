/*
 * Takes a building out of the world, either by orderly removal or through damage and ruin, and
 * puts a replacement or refunded goods in its place. Removal empties the store, then a
 * deconstruction job sends work units that OnWorkEvent counts until FinishDeconstruction sees the
 * total reached. Damage goes through the same removal state, but the disaster flag sends it on to
 * the damaged state instead. The flags disaster and refund and the replacement template are set
 * early and read much later, so they must survive the states between. Public requests only ask the
 * state machine for a state or send a trigger; the callbacks do the work.
 */
#include "game/tools/DestroyComponent.h"

#include <algorithm>
#include <vector>

#include "game/data/Clock.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/DecalComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/ToolsLimits.h"
#include "game/town/MapComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/BuildStructure.h"
#include "game/work/ClearStorage.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(DestroyComponent, "ControllerComponent");
OBJECT_REGISTER(DestroyDescription, "Description");
STATE_TABLE_REGISTER(DestroyComponent);

int32 DestroyDescription::GetFileVersion() const { return ToolsLimits::DestroyDescriptionFileVersion; }
Object::Type DestroyDescription::GetComponentType() const { return DestroyComponent::GetStaticType(); }

bool DestroyDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    defaultReplacement.Serialize(s, "defaultReplacement");
    s.Serialize(damagedMaterialSet, "damagedMaterialSet");
    s.Serialize(ruinDecalKind, "ruinDecalKind");
    s.Serialize(lowestDamageMesh, "lowestDamageMesh");
    return !s.HasFailed();
}

// The cancel trigger is bound to two handlers: in a ruin it starts a rebuild, while during
// emptying or deconstruction it calls the removal off. The ruin state has no callbacks of its own
// and waits for a trigger or an outside request.
bool DestroyComponent::SetupStates() {
    using T = StateTable<DestroyComponent>;
    T::AddState(WorkLimits::StateRemoval, T::Enter(EnterRemoval));
    T::AddTransition(WorkLimits::StateEmptying);
    T::AddTransition(WorkLimits::StateDamaged);
    T::AddState(WorkLimits::StateDamaged, T::Enter(EnterDamaged), T::Exit(LeaveDamaged), nullptr, T::Update(DamageCountdown));
    T::AddTransition(WorkLimits::StateRuin);
    T::AddState(WorkLimits::StateRuin);
    T::AddTransition(WorkLimits::StateBeforeConstruction);
    T::AddTransition(WorkLimits::StateUnderConstruction);
    T::AddTransition(WorkLimits::StateDeconstruction);
    T::AddTrigger(ToolsLimits::TriggerCancel, RebuildRuin);
    T::AddTrigger(ToolsLimits::TriggerDemolish, DemolishRuin);
    T::AddState(WorkLimits::StateEmptying, T::Enter(EnterEmptying), nullptr, nullptr, T::Update(WaitUntilEmpty));
    T::AddTransition(WorkLimits::StateDeconstruction);
    T::AddTransition(WorkLimits::StateComplete);
    T::AddTrigger(ToolsLimits::TriggerCancel, CancelRemoval);
    T::AddState(WorkLimits::StateDeconstruction, T::Enter(EnterDeconstruction), nullptr, nullptr, T::Update(FinishDeconstruction));
    T::AddTransition(WorkLimits::StateBeforeConstruction);
    T::AddTransition(WorkLimits::StateComplete);
    T::AddTransition(WorkLimits::StateUnderConstruction);
    T::AddTransition(WorkLimits::StateRuin);
    T::AddTrigger(ToolsLimits::TriggerCancel, CancelRemoval);
    return true;
}

DestroyComponent::DestroyComponent() : m_node(this) { SetHooks(EntityLimits::Hook::Create); }

// Starts with the default replacement, which is what IsUpgrade later compares against to tell a
// chosen successor from the ordinary one.
void DestroyComponent::OnCreate() {
    if (const auto* d = GetDescriptionAs<DestroyDescription>()) replacement = d->defaultReplacement.Get();
}

// Counts work units whatever the current state is. EnterRemoval sets the count back to zero, so
// units heard before a removal do not shorten the deconstruction.
void DestroyComponent::OnWorkEvent(int32 message, ComponentEntity*, int32, int32) {
    if (message == ToolsLimits::MessageWorkUnit) ++deconstructionProgress;
}

StateMachine* DestroyComponent::GetMachine() const {
    ComponentEntity* owner = GetOwner();
    auto* machine = owner ? owner->GetComponent<StateMachineComponent>() : nullptr;
    return machine ? &machine->GetMachine() : nullptr;
}

// Gives -1 when there is no owner or no state machine, so callers need no null test of their own.
int32 DestroyComponent::GetState() const {
    const StateMachine* m = GetMachine();
    return m ? m->GetState() : -1;
}

bool DestroyComponent::IsDamaged() const { return GetState() == WorkLimits::StateDamaged; }
bool DestroyComponent::IsDamagedOrRuined() const {
    const int32 s = GetState();
    return s == WorkLimits::StateDamaged || s == WorkLimits::StateRuin;
}
bool DestroyComponent::IsBeingRemoved() const {
    const int32 s = GetState();
    return s == WorkLimits::StateRemoval || s == WorkLimits::StateEmptying || s == WorkLimits::StateDeconstruction;
}
// True only for a replacement that was deliberately chosen: it must be set and differ from both
// the entity's own template and the default. The same template counts as a rebuild instead, so the
// two tests are never true together for an entity with an owner.
bool DestroyComponent::IsUpgrade() const {
    const auto* d = GetDescriptionAs<DestroyDescription>();
    const ComponentEntity* owner = GetOwner();
    return replacement.Get() && (!owner || replacement.Get() != owner->GetTemplate()) &&
           (!d || replacement.Get() != d->defaultReplacement.Get());
}
bool DestroyComponent::IsRebuild() const {
    const ComponentEntity* owner = GetOwner();
    return owner && replacement.Get() && replacement.Get() == owner->GetTemplate();
}

// An entity without a store counts as empty, so the emptying state does not hold it up.
bool DestroyComponent::IsStorageEmpty() const {
    const ComponentEntity* owner = GetOwner();
    const auto* storage = owner ? owner->GetComponent<StorageComponent>() : nullptr;
    return !storage || storage->GetUsedSpace() == 0;
}

bool DestroyComponent::IsBuildingComplete() const {
    const ComponentEntity* owner = GetOwner();
    const auto* build = owner ? owner->GetComponent<BuildComponent>() : nullptr;
    return build && build->IsComplete();
}

// A building still being damaged ignores the request. As that case has already returned, the
// second test can only match a ruin, which is demolished directly instead of going through removal
// and emptying again.
void DestroyComponent::RequestRemoval() {
    if (IsDamaged()) return;
    if (IsDamagedOrRuined()) {
        Demolish();
        return;
    }
    if (StateMachine* m = GetMachine()) {
        // The first flush settles requests already pending, so they cannot mix with this one. The
        // next one carries out the removal request, and the last is for the follow-up state that
        // EnterRemoval asks for while it is being entered.
        m->Flush();
        m->RequestState(WorkLimits::StateRemoval);
        m->Flush();
        m->Flush();
    }
}

void DestroyComponent::Reclaim() {
    if (StateMachine* m = GetMachine()) m->SendTrigger(ToolsLimits::TriggerCancel);
    const auto* d = GetDescriptionAs<DestroyDescription>();
    // Putting the default back drops a chosen upgrade, so a later removal does not build it after
    // all.
    replacement = d ? d->defaultReplacement.Get() : nullptr;
}

void DestroyComponent::RebuildOrCancel() {
    if (StateMachine* m = GetMachine()) m->SendTrigger(ToolsLimits::TriggerCancel);
}

void DestroyComponent::Demolish() {
    if (StateMachine* m = GetMachine()) m->SendTrigger(ToolsLimits::TriggerDemolish);
}

// Returns false and changes nothing for a site on which no work has been done, as there is no
// structure to damage. An entity without a BuildComponent can be damaged.
bool DestroyComponent::StartDamage(System::Time duration) {
    const ComponentEntity* owner = GetOwner();
    if (const auto* build = owner ? owner->GetComponent<BuildComponent>() : nullptr; build && build->progress == 0)
        return false;
    // Both fields must be set before the state is requested: EnterRemoval picks the damaged state
    // by the flag, and EnterDamaged decides by the time whether the first step comes at once.
    disaster = true;
    damageTime = duration;
    if (StateMachine* m = GetMachine()) {
        m->RequestState(WorkLimits::StateRemoval);
        m->Flush();
    }
    return true;
}

// The countdown changes only the building's look and never asks for the ruin state; that step is
// taken here.
void DestroyComponent::BecomeRuin() {
    if (StateMachine* m = GetMachine()) {
        m->RequestState(WorkLimits::StateRuin);
        m->Flush();
    }
}

bool DestroyComponent::EnterRemoval(DestroyComponent& c, StateMachine& m) {
    ComponentEntity* owner = c.GetOwner();
    c.deconstructionProgress = 0;
    // Any job still on offer belongs to the building's former life and is withdrawn before
    // emptying or deconstruction offers its own.
    if (auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr)
        if (work->HasWork()) work->WithdrawWork();
    auto* icon = owner ? owner->GetComponent<StatusIconComponent>() : nullptr;
    // Has to come before the removal mark is set below, which it would otherwise wipe out again.
    if (icon) icon->ClearAllStatus();
    if (c.disaster) {
        m.RequestState(WorkLimits::StateDamaged);
    } else {
        m.RequestState(WorkLimits::StateEmptying);
        if (icon) icon->SetStatus(ToolsLimits::IconMarkedForRemoval, true);
    }
    return false;
}

bool DestroyComponent::EnterEmptying(DestroyComponent& c, StateMachine& m) {
    ComponentEntity* owner = c.GetOwner();
    if (auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr) place->EnterConstruction();
    const auto* build = owner ? owner->GetComponent<BuildComponent>() : nullptr;
    if (build) c.refund = true;
    // An unfinished site skips the emptying job even with goods in its store: those are delivered
    // building materials, and Refund deals with them once the site has gone. A finished building's
    // store has to be carried out first.
    if (c.IsStorageEmpty() || (build && !build->IsComplete())) {
        m.RequestState(WorkLimits::StateDeconstruction);
        return false;
    }
    if (auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr)
        work->OfferWork(WorkLimits::MaskPlain, false, std::make_unique<ClearStorage>(owner));
    return false;
}

bool DestroyComponent::WaitUntilEmpty(DestroyComponent& c, StateMachine& m, const System::Time&) {
    auto* work = c.GetOwner() ? c.GetOwner()->GetComponent<WorkComponent>() : nullptr;
    // An empty store is not enough: workers may still be busy with the clearing job, and
    // withdrawing it waits until none is left.
    if (c.IsStorageEmpty() && !(work && work->HasWorkers())) {
        m.RequestState(WorkLimits::StateDeconstruction);
        if (work) work->WithdrawWork();
    }
    return true;
}

bool DestroyComponent::EnterDeconstruction(DestroyComponent& c, StateMachine&) {
    ComponentEntity* owner = c.GetOwner();
    const auto* build = owner ? owner->GetComponent<BuildComponent>() : nullptr;
    // Only a structure with some progress needs workers to take it down. An untouched site, or an
    // entity without a BuildComponent, is removed at once further below, and that path places no
    // replacement.
    if (build && build->progress != 0) {
        const BuildDescription* d = build->GetBuildDescription();
        const auto* multi = owner->GetComponent<MultiObjectComponent>();
        const int32 pieces = multi ? std::max(multi->segmentCount, 1) : 1;
        // Taking down costs half the building work, scaled by the number of segments: work 10 over
        // 3 segments gives 30 / 2 = 15 units. The multiplication comes first, so odd amounts lose
        // at most half a unit, and the lower limit of 1 keeps work 1 from giving zero.
        c.deconstructionTotal = std::max((d ? d->work : 0) * pieces / 2, 1);
        if (auto* work = owner->GetComponent<WorkComponent>())
            work->OfferWork(WorkLimits::MaskSiteConstruction, false, std::make_unique<BuildStructure>(owner, true));
        return true;
    }
    // The rectangle is copied out now because the refund needs it after the removal.
    CellRect rect;
    const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (footprint) footprint->GetRect(rect.column, rect.row, rect.width, rect.depth);
    // The site goes first: standing, it holds the very cells its goods are put down on.
    c.RemoveEntity();
    if (build && c.refund && footprint) c.Refund(rect);
    return true;
}

void DestroyComponent::RemoveEntity() {
    const WorkServices& services = WorkServices::GetCurrent();
    ComponentEntity* owner = GetOwner();
    if (services.session) services.session->OnEntityRemoved(owner);
    if (services.entities) services.entities->Remove(owner);
}

bool DestroyComponent::FinishDeconstruction(DestroyComponent& c, StateMachine&, const System::Time&) {
    // Progress is raised only by work messages, so this update does nothing until the last unit
    // has been reported.
    if (c.deconstructionProgress < c.deconstructionTotal) return true;
    const WorkServices& services = WorkServices::GetCurrent();
    ComponentEntity* owner = c.GetOwner();
    if (auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr) work->WithdrawWork();
    // Everything the successor needs, from cells and rotation to position, yaw and variant, is
    // copied into locals before RemoveEntity. The completeness test below is taken early for the
    // same reason.
    CellRect rect;
    int32 rotation = 0;
    if (const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr)
        footprint->GetRectAndRotation(rect.column, rect.row, rect.width, rect.depth, rotation);
    const auto* model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    const Math::Vector3 position = model ? model->transform.GetTranslation() : Math::Vector3();
    const float yaw = model ? model->yaw : 0.0f;
    const int32 variant = model ? model->meshVariant : 0;
    if (auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr) place->EnterOperating();
    const bool complete = c.IsBuildingComplete();
    // Refunds come after the building has gone, so its own cells can take them.
    c.RemoveEntity();
    // An unfinished building gets no replacement unless a disaster struck it, so calling off a
    // half-built site leaves only its refund behind.
    if (c.replacement.Get() && (complete || c.disaster)) {
        // Goods come back beside a replacement only for an upgrade or a rebuild; with the default
        // replacement nothing is returned. The refund comes before the successor is added, because
        // Refund accepts only cells without a ground entity.
        if (c.refund && (c.IsUpgrade() || c.IsRebuild())) c.Refund(rect);
        auto* next = new ComponentEntity(c.replacement.Get());
        if (auto* footprint = next->GetComponent<MapComponent>())
            footprint->SetRect(rect.column, rect.row, rect.width, rect.depth, NormaliseRotation(rotation));
        if (auto* nextModel = next->GetComponent<ModelComponent>()) {
            nextModel->SetPositionYaw(position, yaw);
            // The successor keeps the variant of the old model but starts at mesh 0.
            nextModel->SetVariantAndMesh(variant, 0);
        }
        // The entity manager takes the new entity over; without one it is deleted here, as nobody
        // else would own it.
        if (services.entities) services.entities->Add(next, c.replacement.Get()->GetUpdateGroup());
        else delete next;
    } else if (c.refund) {
        c.Refund(rect);
    }
    return true;
}

// Works out what comes back for each kind of goods, then lays it out in piles on the given
// rectangle. An empty rectangle places nothing, and goods held in the store are then all booked as
// used.
void DestroyComponent::Refund(const CellRect& rect) {
    const WorkServices& services = WorkServices::GetCurrent();
    ComponentEntity* owner = GetOwner();
    if (!services.map || !services.goods || !owner) return;
    struct Amount {
        const ComponentDescription* item;
        int32 amount;
        int32 held;   // what the site's store held of it; what does not come back is used up
    };
    std::vector<Amount> amounts;
    const auto* build = owner->GetComponent<BuildComponent>();
    if (build && build->IsComplete()) {
        // The materials went into the building: part of them comes back.
        if (const BuildDescription* d = build->GetBuildDescription())
            for (const auto& r : d->requirements)
                amounts.push_back({r.item.Get(), disaster ? r.count / 4 : r.count / 2, 0});
    } else if (const auto* storage = owner->GetComponent<StorageComponent>()) {
        // Delivered materials come back whole until building has begun on them, then half.
        for (const StorageEntry& e : storage->GetEntries()) {
            // Reserved units are not given back. With 9 in store and 2 reserved, 7 are free; once
            // building has begun 3 of them return, and if all 3 find a cell the other 6 are booked
            // as used.
            const int32 free = std::max(e.count - e.reserved, 0);
            amounts.push_back({e.itemType, build && build->progress > 0 ? free / 2 : free, e.count});
        }
    }
    Map& map = *services.map;
    const int32 size = map.GetSize();
    int32 dx = 0, dy = 0;
    // A cell takes a pile only if it lies on the map, has no ground entity, is flat and has a
    // surface height within the refund limits, lower limit included and upper excluded.
    auto qualifies = [&](int32 column, int32 row) {
        if (!map.IsInsideCell(column, row)) return false;
        const int32 cell = map.CellIndex(column, row);
        if (map.GetGroundEntity(cell) || map.GetCellType(cell) != ToolsLimits::FlatGround) return false;
        // Turns a cell into the world position of its centre, with the origin in the middle of the
        // map: at size 64, column 0 becomes -31.5 and column 32 becomes 0.5.
        const float x = static_cast<float>(column) - (static_cast<float>(size / 2) - 0.5f);
        const float y = static_cast<float>(row) - (static_cast<float>(size / 2) - 0.5f);
        const float z = map.GetSurfacePoint(x, y, false).z;
        return z >= ToolsLimits::RefundMinHeight && z < ToolsLimits::RefundMaxHeight;
    };
    auto place = [&](const ComponentDescription* item, int32 n, int32 cell) {
        const float yaw = services.random ? 90.0f * static_cast<float>(services.random->RandTol(2)) : 0.0f;
        return services.goods->CreatePile(item, n, cell, yaw) != nullptr;
    };
    // One cursor over the footprint for every kind: what finds no cell on it is lost.
    for (Amount& a : amounts) {
        const RawMaterialDescription* goods = GetGoods(a.item);
        // The inner limit prevents a division by zero for goods without a description or with no
        // space given. The outer one lets a unit larger than the pile space still form a pile of
        // one.
        const int32 perPile = std::max(ToolsLimits::PileSpace / std::max(goods ? goods->spacePerUnit : 1, 1), 1);
        int32 placed = 0;
        while (a.amount > placed && dy < rect.depth) {
            if (qualifies(rect.column + dx, rect.row + dy)) {
                const int32 n = std::min(a.amount - placed, perPile);
                if (place(a.item, n, map.CellIndex(rect.column + dx, rect.row + dy))) placed += n;
            }
            // The cursor moves on whether or not the cell took a pile, so each cell is tried once
            // across all kinds. On a 2 by 2 footprint, 5 units at 2 per pile use three cells as 2,
            // 2 and 1, leaving one cell for the next kind.
            if (++dx >= rect.width) dx = 0, ++dy;
        }
        // The site's own goods that did not come back leave the town's books as used.
        if (a.held > placed && services.registry && GetResourceCategory(a.item) >= 0)
            services.registry->CountUsed(a.item, a.held - placed);
    }
}

bool DestroyComponent::CancelRemoval(DestroyComponent& c, StateMachine& m, int32, int32) {
    ComponentEntity* owner = c.GetOwner();
    if (auto* icon = owner ? owner->GetComponent<StatusIconComponent>() : nullptr)
        icon->SetStatus(ToolsLimits::IconMarkedForRemoval, false);
    if (auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr) work->WithdrawWork();
    auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr;
    // A building hit by a disaster cannot go back to working order, so calling off its removal
    // returns it to the ruin state.
    if (c.disaster) {
        if (place) place->EnterOperating();
        m.RequestState(WorkLimits::StateRuin);
        return true;
    }
    if (owner && owner->GetComponent<BuildComponent>()) {
        const ModelComponent* model = owner->GetComponent<ModelComponent>();
        // A building made of several objects is judged by the model of its first part, when there
        // is one.
        if (const auto* multi = owner->GetComponent<MultiObjectComponent>(); multi && !multi->parts.empty() && multi->parts[0])
            model = multi->parts[0]->GetComponent<ModelComponent>();
        const int32 mesh = model ? model->meshIndex : -1;
        const int32 count = model ? model->GetCurrentMeshCount() : 0;
        // The visible stage tells which state to return to. With four meshes, -1 means before
        // construction, 0 to 2 under construction and 3 complete. The negative test must come
        // first: without a model the index is -1 and the count 0, which would otherwise match the
        // complete case.
        if (mesh < 0) m.RequestState(WorkLimits::StateBeforeConstruction);
        else if (mesh == count - 1) m.RequestState(WorkLimits::StateComplete);
        else m.RequestState(WorkLimits::StateUnderConstruction);
    } else {
        m.RequestState(WorkLimits::StateComplete);
        m.Flush();
    }
    if (place) place->EnterOperating();
    return true;
}

// Goes straight to deconstruction, because the store was already cleared when the damage began.
// The replacement is left as it was.
bool DestroyComponent::DemolishRuin(DestroyComponent& c, StateMachine& m, int32, int32) {
    ComponentEntity* owner = c.GetOwner();
    if (auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr) place->EnterConstruction();
    if (owner && owner->GetComponent<BuildComponent>()) c.refund = true;
    m.RequestState(WorkLimits::StateDeconstruction);
    return true;
}

bool DestroyComponent::RebuildRuin(DestroyComponent& c, StateMachine& m, int32, int32) {
    ComponentEntity* owner = c.GetOwner();
    if (auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr) place->EnterConstruction();
    c.refund = true;
    // Naming the entity's own template makes IsRebuild true, so FinishDeconstruction both pays the
    // refund and places a fresh copy.
    c.replacement = owner ? owner->GetTemplate() : nullptr;
    m.RequestState(WorkLimits::StateDeconstruction);
    return true;
}

bool DestroyComponent::EnterDamaged(DestroyComponent& c, StateMachine&) {
    ComponentEntity* owner = c.GetOwner();
    if (auto* storage = owner ? owner->GetComponent<StorageComponent>() : nullptr) {
        // Actions aimed at this building are aborted before the store is cleared, while the goods
        // they refer to are still there.
        if (TownRegistry* town = WorkServices::GetCurrent().registry) town->AbortActionsOn(owner);
        storage->Clear();
    }
    // With no time to run, the first damage step happens at once. Otherwise only the material set
    // changes for now and DamageCountdown takes the step later.
    if (c.damageTime <= System::Time()) c.DamageStep();
    else if (auto* model = owner ? owner->GetComponent<ModelComponent>() : nullptr)
        if (const auto* d = c.GetDescriptionAs<DestroyDescription>()) model->SetMaterialSet(d->damagedMaterialSet);
    return false;
}

bool DestroyComponent::DamageCountdown(DestroyComponent& c, StateMachine&, const System::Time& elapsed) {
    // Exactly zero marks a countdown that is over, which keeps the step from being repeated on
    // each update. That is why the time is set to zero below even if it ran past it.
    if (c.damageTime == System::Time()) return true;
    GameClock::RunDown(c.damageTime, elapsed);
    if (c.damageTime <= System::Time()) {
        c.damageTime = System::Time();
        c.DamageStep();
    }
    return true;
}

bool DestroyComponent::LeaveDamaged(DestroyComponent& c, StateMachine&) {
    ComponentEntity* owner = c.GetOwner();
    if (!owner || !owner->GetComponent<ModelComponent>()) return true;
    // Time left over means the countdown never took its step, so it is made up for here. A second
    // step may follow by chance: mesh 3 can leave as 2 or as 1 when the lowest damage mesh allows
    // it.
    if (c.damageTime > System::Time()) c.DamageStep();
    System::Random* random = WorkServices::GetCurrent().random;
    if (random && random->Rand(2) == 0) c.DamageStep();
    return true;
}

void DestroyComponent::DamageStep() {
    ComponentEntity* owner = GetOwner();
    auto* model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    if (!model) return;
    const auto* d = GetDescriptionAs<DestroyDescription>();
    const int32 m = model->meshIndex;
    // Goes back one building stage but not below the described lowest mesh: from mesh 3 with a
    // lowest of 1 it goes to 2, and at 1 it stays. In that last case SetMesh is skipped and the
    // mesh event is sent by hand.
    const int32 f = std::max(m >= 1 ? m - 1 : 0, d ? d->lowestDamageMesh : 0);
    if (f == m) owner->BroadcastEvent(ToolsLimits::EventMeshChanged);
    else model->SetMesh(f, true);
    if (d) model->SetMaterialSet(d->damagedMaterialSet);
    if (auto* picker = owner->GetComponent<PickingComponent>()) picker->Attach();
    // The ground under a ruin takes the ruin's look (placed again if it lies on the terrain).
    if (auto* ground = owner->GetComponent<DecalComponent>(); ground && d) ground->SetIndex(d->ruinDecalKind);
}

// The total is saved along with the progress because it is worked out only on entering
// deconstruction. The replacement, flags and remaining damage time are choices made earlier that
// later states still rely on.
void DestroyComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, ToolsLimits::DestroyVersion);
    s.Serialize(deconstructionProgress, "progress");
    s.Serialize(deconstructionTotal, "total");
    s.Serialize(refund, "refund");
    replacement.Serialize(s, "replacement");
    s.Serialize(disaster, "disaster");
    damageTime.Serialize(s, "damageTime");
}
