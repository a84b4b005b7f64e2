/*
 * Declares a description without fields and a component whose state handlers and world hook do the
 * listing.
 */
#pragma once
// A healer's building: in the town's healer list while it operates (and produces).
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"

class HealerDescription : public Description {
    OBJECT_RESOURCE_TYPE(HealerDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class HealerComponent : public ControllerComponent {
    OBJECT_TYPE(HealerComponent)

    HealerComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

private:
    // Receives this component in the constructor and is what GetStateNode hands out, so the
    // handlers in the state table act on this building.
    TableStateNode<HealerComponent> m_node;
};
