/*
 * Empties the ground under an entity and holds it in a clearing state until the map reports the
 * footprint free. StartClearing either removes the obstacles itself or offers a ClearArea job
 * through the owner's WorkComponent. WaitUntilClear then polls the map rather than the job, so it
 * makes no difference who emptied the cells. Once the footprint is clear, control passes through
 * ground preparation to the announcement that the site is ready. Map, goods and entity manager are
 * fetched from the current WorkServices on each call and not kept. ClearResourceComponent shares
 * none of this and only removes its own entity.
 */
#include "game/tools/ClearAreaComponent.h"

#include "game/economy/RawMaterialComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/EntityManager.h"
#include "game/tools/ToolsLimits.h"
#include "game/town/MapComponent.h"
#include "game/work/ClearArea.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(ClearAreaComponent, "ControllerComponent");
OBJECT_REGISTER(ClearAreaDescription, "Description");
OBJECT_REGISTER(ClearResourceComponent, "ControllerComponent");
OBJECT_REGISTER(ClearResourceDescription, "Description");
STATE_TABLE_REGISTER(ClearAreaComponent);
STATE_TABLE_REGISTER(ClearResourceComponent);

int32 ClearAreaDescription::GetFileVersion() const { return ToolsLimits::ClearAreaDescriptionFileVersion; }
Object::Type ClearAreaDescription::GetComponentType() const { return ClearAreaComponent::GetStaticType(); }

bool ClearAreaDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    clearKind.Serialize(s, "clearKind");
    s.Serialize(clearResources, "clearResources");
    s.Serialize(clearRoads, "clearRoads");
    s.Serialize(clearEverything, "clearEverything");
    s.Serialize(keepPriority, "keepPriority");
    s.Serialize(refreshGround, "refreshGround");
    s.Serialize(removeAtOnce, "removeAtOnce");
    s.Serialize(reserved, "reserved");
    return !s.HasFailed();
}

bool ClearAreaComponent::SetupStates() {
    using T = StateTable<ClearAreaComponent>;
    // Both clearing states get the same callbacks, so a repeated clearing runs exactly like the
    // first. AddTransition names only a target: it belongs to the state added last, so each group
    // must stay directly below its AddState.
    for (int32 clearing : {WorkLimits::StateBeforeConstruction, WorkLimits::StateClearingAgain}) {
        T::AddState(clearing, T::Enter(StartClearing), T::Exit(StopClearing), nullptr, T::Update(WaitUntilClear));
        T::AddTransition(WorkLimits::StateSite);
        T::AddTransition(WorkLimits::StateRemoval);
    }
    T::AddState(WorkLimits::StateSite, T::Enter(EnterGroundPreparation));
    T::AddTransition(WorkLimits::StateComplete);
    T::AddTransition(WorkLimits::StateRemoval);
    T::AddState(WorkLimits::StateComplete, T::Enter(EnterSiteReady));
    T::AddTransition(WorkLimits::StateRemoval);
    return true;
}

ClearAreaComponent::ClearAreaComponent() : m_node(this) { SetHooks(EntityLimits::Hook::Create); }

// Returns false and leaves the outputs untouched when there is no owner or no MapComponent.
// Callers pass uninitialised integers, so they must test the result before using them.
bool ClearAreaComponent::GetRect(int32& x, int32& y, int32& w, int32& h) const {
    const ComponentEntity* owner = GetOwner();
    const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (!footprint) return false;
    footprint->GetRect(x, y, w, h);
    return true;
}

// Without a map, a description or a footprint the answer is true, so an entity that cannot be
// checked moves on instead of waiting in the clearing state for good.
bool ClearAreaComponent::IsAreaClear() const {
    const Map* map = WorkServices::GetCurrent().map;
    const ClearAreaDescription* d = GetSettings();
    int32 x, y, w, h;
    if (!map || !d || !GetRect(x, y, w, h)) return true;
    bool ok = true;
    if (d->clearRoads) ok = map->IsAreaFreeOfRoads(x, y, w, h);
    // The narrow test on clearKind applies only when clearEverything is off. With clearEverything
    // on, or with both resource flags off, the whole area has to be empty. The road result is
    // combined with either test.
    if (d->clearResources && !d->clearEverything) return ok && map->IsAreaFreeOfResources(x, y, w, h, d->clearKind.Get());
    return ok && map->IsAreaEmpty(x, y, w, h);
}

// Counts cells, not entities: something that is the ground entity of four footprint cells adds
// four. The owner is left out, and cells beyond the map edge are skipped before CellIndex is
// called on them.
int32 ClearAreaComponent::CountOccupiedCells() const {
    const Map* map = WorkServices::GetCurrent().map;
    int32 x, y, w, h, count = 0;
    if (!map || !GetRect(x, y, w, h)) return 0;
    for (int32 r = y; r < y + h; ++r)
        for (int32 c = x; c < x + w; ++c) {
            if (!map->IsInsideCell(c, r)) continue;
            const ComponentEntity* e = map->GetGroundEntity(map->CellIndex(c, r));
            count += e && e != GetOwner();
        }
    return count;
}

void ClearAreaComponent::PrepareGround() {
    const ClearAreaDescription* d = GetSettings();
    Map* map = WorkServices::GetCurrent().map;
    int32 x, y, w, h;
    if (!d || !d->refreshGround || !map || !GetRect(x, y, w, h)) return;
    // The call takes the far corner, not a size: a footprint at column 10 with width 3 passes 10
    // and 13.
    map->RefreshAreaSurface(x, y, x + w, y + h);
    if (ComponentEntity* owner = GetOwner()) owner->BroadcastEvent(ToolsLimits::EventGroundChanged);
}

// Starts from the plain mask and adds one bit for each kind of natural resource found, so a
// footprint with trees and stone asks for both. Other obstacles add nothing and are left to the
// plain mask.
int32 ClearAreaComponent::ComputeWorkMask() const {
    const WorkServices& services = WorkServices::GetCurrent();
    int32 mask = WorkLimits::MaskPlain, x, y, w, h;
    if (!services.map || !services.goods || !GetRect(x, y, w, h)) return mask;
    for (int32 r = y; r < y + h; ++r)
        for (int32 c = x; c < x + w; ++c) {
            if (!services.map->IsInsideCell(c, r)) continue;
            const ComponentEntity* e = services.map->GetGroundEntity(services.map->CellIndex(c, r));
            if (!e || !services.goods->IsNaturalResource(e)) continue;
            const int32 f = services.goods->GetProductFlags(e);
            // The chain gives each entity a single bit: one flagged both Wood and Stone counts as
            // wood.
            if (f & GoodsFlags::Wood) mask |= WorkLimits::MaskClearWood;
            else if (f & GoodsFlags::Iron) mask |= WorkLimits::MaskClearIron;
            else if (f & GoodsFlags::Stone) mask |= WorkLimits::MaskClearStone;
        }
    return mask;
}

bool ClearAreaComponent::StartClearing(ClearAreaComponent& c, StateMachine& m) {
    const WorkServices& services = WorkServices::GetCurrent();
    const ClearAreaDescription* d = c.GetSettings();
    const bool zeroCost = services.session && (services.session->GetFlags() & ToolsLimits::FlagZeroCost);
    int32 x, y, w, h;
    // With the session's zero-cost flag or removeAtOnce set, everything on the footprint except
    // the owner goes without a job. No filter is applied here: clearKind and the clear flags play
    // no part.
    if ((zeroCost || (d && d->removeAtOnce)) && services.map && services.entities && c.GetRect(x, y, w, h))
        for (int32 r = y; r < y + h; ++r)
            for (int32 col = x; col < x + w; ++col) {
                if (!services.map->IsInsideCell(col, r)) continue;
                ComponentEntity* e = services.map->GetGroundEntity(services.map->CellIndex(col, r));
                if (!e || e == c.GetOwner()) continue;
                // A pile has to be discarded while its component can still be reached, that is,
                // before its entity is handed to Remove.
                if (auto* pile = e->GetComponent<RawMaterialComponent>()) pile->Discard();
                services.entities->Remove(e);
            }
    // Checked after the removal above, so a footprint that is free by now skips the job. If
    // something is still standing, the normal job is offered as well. A missing description also
    // ends here, because IsAreaClear is then true.
    if (c.IsAreaClear()) {
        m.RequestState(WorkLimits::StateSite);
        return true;
    }
    const int32 mask = c.ComputeWorkMask();
    // Taken before the job starts, so it keeps the number of occupied cells at the outset; Persist
    // saves it because it could not be counted again later.
    c.initialOccupied = c.CountOccupiedCells();
    ClearAreaSettings settings;
    if (d) {
        settings.filter = d->clearKind.Get();
        settings.removeResources = d->clearResources;
        settings.clearRoads = d->clearRoads;
        settings.pickUpPiles = d->clearEverything;
    }
    if (auto* work = c.GetOwner() ? c.GetOwner()->GetComponent<WorkComponent>() : nullptr)
        work->OfferWork(mask, d && d->keepPriority, std::make_unique<ClearArea>(c.GetOwner(), settings));
    return true;
}

bool ClearAreaComponent::WaitUntilClear(ClearAreaComponent& c, StateMachine& m, const System::Time&) {
    if (c.IsAreaClear()) m.RequestState(WorkLimits::StateSite);
    return false;
}

// Runs on every way out of a clearing state, including removal, so that no clearing job stays on
// offer for an entity that has moved on.
bool ClearAreaComponent::StopClearing(ClearAreaComponent& c, StateMachine&) {
    if (auto* work = c.GetOwner() ? c.GetOwner()->GetComponent<WorkComponent>() : nullptr)
        if (work->HasWork()) work->WithdrawWork();
    return true;
}

// Does its work on entry and requests the next state at once, so this state has no update and
// waits for nothing.
bool ClearAreaComponent::EnterGroundPreparation(ClearAreaComponent& c, StateMachine& m) {
    c.PrepareGround();
    m.RequestState(WorkLimits::StateComplete);
    return true;
}

bool ClearAreaComponent::EnterSiteReady(ClearAreaComponent& c, StateMachine&) {
    if (ComponentEntity* owner = c.GetOwner()) owner->BroadcastEvent(ToolsLimits::EventSiteReady);
    return true;
}

void ClearAreaComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, ToolsLimits::ClearAreaVersion);
    s.Serialize(initialOccupied, "initialOccupied");
}

int32 ClearResourceDescription::GetFileVersion() const { return ToolsLimits::ClearResourceDescriptionFileVersion; }
Object::Type ClearResourceDescription::GetComponentType() const { return ClearResourceComponent::GetStaticType(); }

bool ClearResourceDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    return !s.HasFailed();
}

bool ClearResourceComponent::SetupStates() {
    using T = StateTable<ClearResourceComponent>;
    T::AddState(WorkLimits::StateComplete, T::Enter(EnterComplete));
    T::AddTransition(WorkLimits::StateRemoval);
    return true;
}

ClearResourceComponent::ClearResourceComponent() : m_node(this) {}

// Reaching this state is the whole life of a clearing order: the entity is taken out of the world
// as soon as it enters. Without an entity manager it simply stays.
bool ClearResourceComponent::EnterComplete(ClearResourceComponent& c, StateMachine&) {
    if (EntityManager* entities = WorkServices::GetCurrent().entities) entities->Remove(c.GetOwner());
    return true;
}

void ClearResourceComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, ToolsLimits::ClearResourceVersion);
}
