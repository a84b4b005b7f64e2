#pragma once
// A building that shapes the mood around it: while active it adds one unit of its influence kind
// to every map cell within its radius. Kinds 0 to 4 are amenities citizens may visit; kind 5 is
// a nuisance, always on and never visited. Staff and stock may be required.
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"

class HappinessDescription : public Description {
    OBJECT_RESOURCE_TYPE(HappinessDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    uint32 kind = 5;
    bool needsWorkers = false;
    bool needsGoods = false;
    uint32 goodsMask = 0;
    int32 visitRadius = 0;
};

class HappinessComponent : public ControllerComponent {
    OBJECT_TYPE(HappinessComponent)

    HappinessComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 a, int32 b) override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    bool IsSupplied() const;
    bool IsOpenForLeisure() const;
    void Activate();
    void Deactivate();
    void ApplyInfluence(int32 delta);
    // The counter the building writes: its kind, 5 for 5 and above.
    int32 GetInfluenceKind() const;
    int32 GetVisitRadius() const;

    // Operating and producing: follow the supply.
    void FollowSupply();

    bool active = false;

private:
    TableStateNode<HappinessComponent> m_node;
};
