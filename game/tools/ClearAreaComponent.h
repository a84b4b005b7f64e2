#pragma once
// Clears a footprint before something is built on it (states 0 and 21), prepares the ground
// (state 1, unless a later BuildComponent takes the state over) and announces a ready site
// (state 2). ClearResourceComponent makes an entity a pure clearing order: it removes its own
// entity on reaching state 2.
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "object/ExternalPtr.h"

class ComponentDescription;

class ClearAreaDescription : public Description {
    OBJECT_RESOURCE_TYPE(ClearAreaDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<ComponentDescription> clearKind;
    bool clearResources = true;
    bool clearRoads = false;
    bool clearEverything = true;
    bool keepPriority = false;
    bool refreshGround = true;
    bool removeAtOnce = false;
    int32 reserved = -1;
};

class ClearAreaComponent : public ControllerComponent {
    OBJECT_TYPE(ClearAreaComponent)

    ClearAreaComponent();
    void Persist(IO::Stream& stream) override;
    int32 GetInitialState() const override { return 0; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    bool IsAreaClear() const;
    int32 CountOccupiedCells() const;
    void PrepareGround();
    // The job-kind mask for the resources on the footprint.
    int32 ComputeWorkMask() const;

    static bool StartClearing(ClearAreaComponent& c, StateMachine& m);
    static bool WaitUntilClear(ClearAreaComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool StopClearing(ClearAreaComponent& c, StateMachine& m);
    static bool EnterGroundPreparation(ClearAreaComponent& c, StateMachine& m);
    static bool EnterSiteReady(ClearAreaComponent& c, StateMachine& m);

    int32 initialOccupied = 0;

private:
    const ClearAreaDescription* GetSettings() const { return GetDescriptionAs<ClearAreaDescription>(); }
    bool GetRect(int32& x, int32& y, int32& w, int32& h) const;

    TableStateNode<ClearAreaComponent> m_node;
};

class ClearResourceDescription : public Description {
    OBJECT_RESOURCE_TYPE(ClearResourceDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class ClearResourceComponent : public ControllerComponent {
    OBJECT_TYPE(ClearResourceComponent)

    ClearResourceComponent();
    void Persist(IO::Stream& stream) override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    static bool EnterComplete(ClearResourceComponent& c, StateMachine& m);

private:
    TableStateNode<ClearResourceComponent> m_node;
};
