#pragma once
// Runs one state machine for all controllers of its entity: links their state nodes under its own
// root (the last controller answers first), chooses the initial state from the first controller,
// and drives the machine from the entity's hooks.
#include "game/entity/Component.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateNode.h"

class StateMachineComponent : public Component {
    OBJECT_TYPE(StateMachineComponent)

    StateMachineComponent();
    ~StateMachineComponent() override = default;

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnAddToWorld() override;
    void Update(const System::Time& step) override;
    void SlowUpdate(const System::Time& elapsed) override;
    void Rebuild() override;

    StateMachine& GetMachine() { return m_machine; }
    const StateMachine& GetMachine() const { return m_machine; }
    StateNode& GetRootNode() { return m_root; }

    // The root's table: state 0 only, without callbacks or transitions.
    static bool SetupStates();

private:
    // Links the controllers' nodes in component order; returns the first controller.
    class ControllerComponent* LinkChain();

    TableStateNode<StateMachineComponent> m_root;
    StateMachine m_machine;
};

class StateMachineDescription : public Description {
    OBJECT_RESOURCE_TYPE(StateMachineDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return StateMachineComponent::GetStaticType(); }
};
