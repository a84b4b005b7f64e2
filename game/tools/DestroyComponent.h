#pragma once
// Removal, deconstruction, damage and ruins. State 3 starts a removal; 4 empties the building's
// stock through a ClearStorage job; 5 takes it down (a BuildStructure job with the demolish flag)
// and then removes the entity, leaving part of its materials as piles and, for an upgrade or a
// rebuild, placing a new entity; 6 is a building a disaster wears down; 7 a ruin.
//
// A site cancelled before any construction work returns all its delivered materials, a site in
// progress and a complete building their refund share, as piles on the footprint's cells; what
// finds no cell on the footprint is lost.
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "object/ExternalPtr.h"
#include "system/Time.h"

class ComponentDescription;

class DestroyDescription : public Description {
    OBJECT_RESOURCE_TYPE(DestroyDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<ComponentDescription> defaultReplacement;
    int32 damagedMaterialSet = 1;
    int32 ruinDecalKind = 1;
    int32 lowestDamageMesh = 0;
};

// A rectangle of map cells.
struct CellRect {
    int32 column = 0, row = 0, width = 0, depth = 0;
};

class DestroyComponent : public ControllerComponent {
    OBJECT_TYPE(DestroyComponent)

    DestroyComponent();
    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 a, int32 b) override;
    int32 GetInitialState() const override { return 4; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    // Player commands.
    void RequestRemoval();
    void Reclaim();
    void RebuildOrCancel();
    void Demolish();
    // Disasters.
    bool StartDamage(System::Time duration);
    void BecomeRuin();
    // Queries.
    bool IsDamaged() const;
    bool IsDamagedOrRuined() const;
    bool IsBeingRemoved() const;
    bool IsUpgrade() const;
    bool IsRebuild() const;

    // State callbacks.
    static bool EnterRemoval(DestroyComponent& c, StateMachine& m);
    static bool EnterEmptying(DestroyComponent& c, StateMachine& m);
    static bool WaitUntilEmpty(DestroyComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterDeconstruction(DestroyComponent& c, StateMachine& m);
    static bool FinishDeconstruction(DestroyComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterDamaged(DestroyComponent& c, StateMachine& m);
    static bool DamageCountdown(DestroyComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool LeaveDamaged(DestroyComponent& c, StateMachine& m);
    static bool CancelRemoval(DestroyComponent& c, StateMachine& m, int32 trigger, int32 message);
    static bool RebuildRuin(DestroyComponent& c, StateMachine& m, int32 trigger, int32 message);
    static bool DemolishRuin(DestroyComponent& c, StateMachine& m, int32 trigger, int32 message);

    // Leaves the goods to return as piles over the rectangle (and around it when it is full).
    void Refund(const CellRect& rect);

    System::Time damageTime;
    bool disaster = false;
    bool refund = false;
    int32 deconstructionProgress = 0;
    int32 deconstructionTotal = 0;
    Object::ExternalPtr<ComponentDescription> replacement;

private:
    StateMachine* GetMachine() const;
    int32 GetState() const;
    bool IsStorageEmpty() const;
    bool IsBuildingComplete() const;
    void DamageStep();
    void RemoveEntity();

    TableStateNode<DestroyComponent> m_node;
};
