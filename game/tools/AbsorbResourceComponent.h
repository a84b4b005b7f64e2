#pragma once
// Takes piles of goods lying on its entity's footprint into the entity's own storage while the
// entity is in state 0 (clearing). A pile that does not fit whole stays where it is.
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"

class AbsorbResourceDescription : public Description {
    OBJECT_RESOURCE_TYPE(AbsorbResourceDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class AbsorbResourceComponent : public ControllerComponent {
    OBJECT_TYPE(AbsorbResourceComponent)

    AbsorbResourceComponent();
    void Persist(IO::Stream& stream) override;
    int32 GetInitialState() const override { return 0; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    static bool AbsorbPiles(AbsorbResourceComponent& c, StateMachine& m, const System::Time& elapsed);

private:
    TableStateNode<AbsorbResourceComponent> m_node;
};
