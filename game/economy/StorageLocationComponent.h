#pragma once
// Makes a finished building a storage the whole town may use: while it is complete it is listed
// in the town registry's storage locations, where carriers, jobs and the town's totals find it.
// It answers which goods it takes and which reachable point next to it a carrier walks to.
#include "game/economy/EconomyLimits.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/StateNode.h"
#include "math/Vector3.h"

class StateMachine;

class StorageLocationDescription : public Description {
    OBJECT_RESOURCE_TYPE(StorageLocationDescription)

    int32 GetFileVersion() const override { return EconomyLimits::StorageLocationFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // 0: whatever the entity's storage accepts.
    uint32 acceptedFlags = 0;
};

class StorageLocationComponent : public ControllerComponent {
    OBJECT_TYPE(StorageLocationComponent)

    StorageLocationComponent();

    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    int32 GetInitialState() const override { return EconomyLimits::StateComplete; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    // The description's flags when set, else the entity's storage's; 0 with neither.
    uint32 GetAcceptedFlags() const;
    bool Accepts(const ComponentDescription* itemType) const;
    // The travel cost from the cell to the cheapest reachable access point of the building (its
    // kind-0 interaction points; the rim around its footprint when it has no interaction
    // component), that point on out; -1 when none is reachable.
    int32 FindAccessCell(int32 fromCell, Math::Vector3& point) const;
    // The building's cell as the town's searches measure it (GetEntityAccessCell), kept from the
    // first answer: a finished building does not move, and the searches ask it of every storage.
    int32 GetTownCell() const;

private:
    static bool EnterComplete(StorageLocationComponent& owner, StateMachine& machine);
    static bool EnterTerminated(StorageLocationComponent& owner, StateMachine& machine);

    TableStateNode<StorageLocationComponent> m_node;
    mutable int32 m_townCell = -1;
};
