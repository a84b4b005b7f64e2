/*
 * Joins the controllers' state nodes into one parent-child chain and passes the entity's hooks on
 * to the machine that walks it. OnCreate links the chain and leaves an initial state pending;
 * OnAddToWorld flushes it, which runs the enter callbacks. Update then offers steps until the
 * state needs none, and SlowUpdate offers the periodic update. Rebuild restores the node links,
 * which Persist does not store.
 */
#include "game/entity/StateMachineComponent.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/ControllerComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(StateMachineComponent, "Component");
OBJECT_REGISTER(StateMachineDescription, "Description");
STATE_TABLE_REGISTER(StateMachineComponent);

bool StateMachineComponent::SetupStates() {
    StateTable<StateMachineComponent>::AddState(0);
    return true;
}

StateMachineComponent::StateMachineComponent() : m_root(this), m_machine(&m_root, this) {
    SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::Untested | EntityLimits::Hook::SlowUpdate |
             EntityLimits::Hook::Update | EntityLimits::Hook::AddToWorld);
}

ControllerComponent* StateMachineComponent::LinkChain() {
    ComponentEntity* entity = GetOwner();
    ControllerComponent* first = nullptr;
    StateNode* previous = &m_root;
    // Cleared first, so that with no controllers the root itself is the leaf, not a node left from
    // an earlier linking.
    m_root.SetChild(nullptr);
    if (!entity) return nullptr;
    for (int32 i = 0; i < entity->GetComponentCount(); ++i) {
        auto* controller = Object::Cast<ControllerComponent>(static_cast<Object::Base*>(entity->GetComponentAt(i)));
        if (!controller) continue;
        if (!first) first = controller;
        StateNode& node = controller->GetStateNode();
        node.SetParent(previous);
        node.SetChild(nullptr);
        // Controllers A and B give the chain root, A, B; a search from the leaf then asks B, A,
        // root.
        previous->SetChild(&node);
        previous = &node;
    }
    return first;
}

void StateMachineComponent::OnCreate() {
    // Without a controller the machine keeps its default pending id 0, the one state in the root's
    // table.
    if (ControllerComponent* first = LinkChain()) m_machine.SetPendingState(first->GetInitialState());
}

void StateMachineComponent::OnAddToWorld() { m_machine.Flush(); }

void StateMachineComponent::Update(const System::Time& step) {
    m_machine.StepUpdate(step);
    // Most buildings sit in a state without a step callback: their steps would change nothing
    // until a state is requested, which wakes the entity.
    if (m_machine.IsIdleAtStep())
        if (ComponentEntity* entity = GetOwner()) entity->SetResting(this);
}

void StateMachineComponent::SlowUpdate(const System::Time& elapsed) { m_machine.Update(elapsed); }

void StateMachineComponent::Rebuild() {
    LinkChain();
    // Needs the fresh links, because the search starts at the leaf below the root.
    m_machine.ReselectNode(&m_root);
}

constexpr int32 StateMachineComponentVersion = 0;

void StateMachineComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, StateMachineComponentVersion);
    m_machine.Serialize(s);
}

bool StateMachineDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    return !s.HasFailed();
}
