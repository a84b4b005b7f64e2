/*
 * Declares the well's description and its controller component, whose state node runs the table
 * that SetupStates fills.
 */
#pragma once
// A well: in the town's list of water sources while it operates.
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"

class WellDescription : public Description {
    OBJECT_RESOURCE_TYPE(WellDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class WellComponent : public ControllerComponent {
    OBJECT_TYPE(WellComponent)

    WellComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

private:
    // Held by value, so the reference from GetStateNode is good for as long as the component
    // lives.
    TableStateNode<WellComponent> m_node;
};
