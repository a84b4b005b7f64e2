/*
 * Drives a producer building through its states with a table of static callbacks. Entering
 * Complete asks at once for Producing, or for Idle when halted; entering Producing offers the job
 * from CreateWork and enables the work place, and entering Idle takes both back. Halt and Toggle
 * do not touch the job themselves: they ask the state machine for a change, and the entry
 * callbacks do the rest. The halted flag is the one field saved here, and EnterProducing checks it
 * again.
 */
#include "game/work/ResourceProduceComponent.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/town/InteractComponent.h"
#include "game/work/Work.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER_ABSTRACT(ResourceProduceComponent, "ControllerComponent");
STATE_TABLE_REGISTER(ResourceProduceComponent);

bool ResourceProduceComponent::SetupStates() {
    using T = StateTable<ResourceProduceComponent>;
    T::AddState(WorkLimits::StateComplete, T::Enter(EnterComplete));
    // Only the step from Complete clears the output cells; resuming from Idle leaves the ground as
    // it is.
    T::AddTransition(WorkLimits::StateProducing, ClearGroundUnderOutputs);
    T::AddTransition(WorkLimits::StateIdle);
    T::AddTransition(WorkLimits::StateRemoval);
    T::AddState(WorkLimits::StateProducing, T::Enter(EnterProducing), nullptr, nullptr, T::Update(UpdateProducing));
    T::AddTransition(WorkLimits::StateIdle);
    // Entering Idle already calls OnProductionStopped, so this callback is needed only when
    // removal comes straight from Producing.
    T::AddTransition(WorkLimits::StateRemoval, StopOnRemoval);
    // Trigger 0 is listed for both Producing and Idle with opposite handlers, so the one signal
    // sent by Toggle works as a switch.
    T::AddTrigger(0, TriggerIdle);
    T::AddState(WorkLimits::StateIdle, T::Enter(EnterIdle));
    T::AddTransition(WorkLimits::StateProducing);
    T::AddTransition(WorkLimits::StateRemoval);
    T::AddTrigger(0, TriggerProduce);
    return true;
}

ResourceProduceComponent::ResourceProduceComponent() : m_node(this) {}

StateMachine* ResourceProduceComponent::GetMachine() const {
    ComponentEntity* owner = GetOwner();
    auto* machine = owner ? owner->GetComponent<StateMachineComponent>() : nullptr;
    return machine ? &machine->GetMachine() : nullptr;
}

bool ResourceProduceComponent::EnterComplete(ResourceProduceComponent& c, StateMachine& m) {
    m.RequestState(c.m_halted ? WorkLimits::StateIdle : WorkLimits::StateProducing);
    // Not handled alone: the work place before this controller opens on the same entry.
    return false;
}

bool ResourceProduceComponent::EnterProducing(ResourceProduceComponent& c, StateMachine& m) {
    // Catches a producer halted before it got here: it goes on to Idle without a job being created
    // or OnProductionStarted being called.
    if (c.m_halted) {
        m.RequestState(WorkLimits::StateIdle);
        return true;
    }
    ComponentEntity* owner = c.GetOwner();
    if (auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr)
        work->OfferWork(WorkLimits::MaskPlain, false, c.CreateWork());
    if (auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr) place->SetEnabled(true);
    c.OnProductionStarted();
    return true;
}

bool ResourceProduceComponent::EnterIdle(ResourceProduceComponent& c, StateMachine&) {
    ComponentEntity* owner = c.GetOwner();
    if (auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr)
        if (work->HasWork()) work->WithdrawWork();
    if (auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr) place->SetEnabled(false);
    // A halted producer can come here without having produced, so overrides must cope with a stop
    // that had no start before it.
    c.OnProductionStopped();
    return true;
}

bool ResourceProduceComponent::UpdateProducing(ResourceProduceComponent& c, StateMachine&, const System::Time& elapsed) {
    c.UpdateProduction(elapsed);
    return true;
}

void ResourceProduceComponent::ClearGroundUnderOutputs(ResourceProduceComponent& c, StateMachine&, int32, int32) {
    ComponentEntity* owner = c.GetOwner();
    const auto* interact = owner ? owner->GetComponent<InteractComponent>() : nullptr;
    Map* map = WorkServices::GetCurrent().map;
    if (!interact || !map) return;
    const int32 points = interact->CountPoints(InteractDescription::Create);
    for (int32 i = 0; i < points; ++i) {
        const int32 cell = map->CellIndexAt(interact->GetPointTransform(InteractDescription::Create, i));
        if (!map->IsValidCell(cell)) continue;
        // SetCellType marks the walk regions and tells the path finder when walkability changes.
        map->SetCellType(cell, WorkLimits::CellPlain);
        map->SetGroundEntity(cell, nullptr);
    }
}

void ResourceProduceComponent::StopOnRemoval(ResourceProduceComponent& c, StateMachine&, int32, int32) {
    c.OnProductionStopped();
}

bool ResourceProduceComponent::TriggerIdle(ResourceProduceComponent&, StateMachine& m, int32, int32) {
    m.RequestState(WorkLimits::StateIdle);
    return true;
}

bool ResourceProduceComponent::TriggerProduce(ResourceProduceComponent& c, StateMachine& m, int32, int32) {
    if (!c.m_halted) m.RequestState(WorkLimits::StateProducing);
    return true;
}

void ResourceProduceComponent::Halt() {
    // Set before the request, so that an entry into Producing that still happens is turned back to
    // Idle.
    m_halted = true;
    if (StateMachine* m = GetMachine(); m && m->GetState() != WorkLimits::StateIdle)
        m->RequestState(WorkLimits::StateIdle);
}

int32 ResourceProduceComponent::GetToggleState(int32) {
    const StateMachine* m = GetMachine();
    const int32 state = m ? m->GetState() : -1;
    // The value 2 means not idle; the value 1 means the switch is usable, which takes an unhalted
    // producer in one of the two states that have a trigger. Producing gives 3, idle 1, halted and
    // idle 0, and Complete 2.
    int32 bits = 0;
    if (state != WorkLimits::StateIdle) bits |= 2;
    if (!m_halted && (state == WorkLimits::StateProducing || state == WorkLimits::StateIdle)) bits |= 1;
    return bits;
}

int32 ResourceProduceComponent::Toggle(int32 kind) {
    if (StateMachine* m = GetMachine()) {
        m->SendTrigger(0);
        // Flushed before the state is read, so that the bits returned can show the result of the
        // trigger.
        m->Flush();
    }
    return GetToggleState(kind);
}

void ResourceProduceComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, WorkLimits::ProducerVersion);
    s.Serialize(m_halted, "halted");
}
