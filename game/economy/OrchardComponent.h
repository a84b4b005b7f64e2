#pragma once
// An orchard: fruit trees of one kind on a grid of slots over the footprint. It plants every slot
// (9), tends the trees in months 1 to 8 (10), picks once a year when the fruit is ready (11),
// replants trees that died (12), and on command cuts everything down and starts again (20).
// Each slot follows its tree through the tree's entity; a slot whose tree is gone counts empty.
#include <vector>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "object/ExternalPtr.h"

class FruitComponent;
class NaturalResourceComponent;

class OrchardDescription : public Description {
    OBJECT_RESOURCE_TYPE(OrchardDescription)
    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 columnSpacing = 2;
    int32 rowSpacing = 2;
    // The share of the fruit's ripening time one tending adds.
    float tendingBoost = 0.0f;
};

struct TreeSlot {
    int32 cell = -1;
    int32 state = 0;
    ComponentEntity* tree = nullptr;
    NaturalResourceComponent* resource = nullptr;
    FruitComponent* fruit = nullptr;
    bool picked = false;
};

class OrchardComponent : public ControllerComponent {
    OBJECT_TYPE(OrchardComponent)

    OrchardComponent();
    void OnCreate() override;
    void Persist(IO::Stream& stream) override;
    System::String LinkParts() override;
    int32 GetToggleState(int32 option) override;
    int32 Toggle(int32 option) override;
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 slot, int32 b) override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    // The orchard panel's choice; the first choice switches the orchard on.
    void SetTreeKind(const ComponentDescription* kind);
    const ComponentDescription* GetTreeKind() const { return m_treeKind.Get(); }
    bool IsEnabled() const { return m_enabled; }
    int32 GetHarvestYear() const { return m_harvestYear; }

    void ResetVanishedTrees();
    float MeanRipeness() const;
    const std::vector<TreeSlot>& GetSlots() const { return m_slots; }
    int32 GetSlotCount() const { return static_cast<int32>(m_slots.size()); }
    int32 CountSlots(int32 state) const;

    // State callbacks.
    static bool EnterWaiting(OrchardComponent& c, StateMachine& m);
    static bool UpdateWaiting(OrchardComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterPlanting(OrchardComponent& c, StateMachine& m);
    static bool UpdatePlanting(OrchardComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterGrowing(OrchardComponent& c, StateMachine& m);
    static bool UpdateGrowing(OrchardComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterReplanting(OrchardComponent& c, StateMachine& m);
    static bool UpdateReplanting(OrchardComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterHarvesting(OrchardComponent& c, StateMachine& m);
    static bool UpdateHarvesting(OrchardComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterCuttingDown(OrchardComponent& c, StateMachine& m);
    static bool UpdateCuttingDown(OrchardComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool ExitWithdraw(OrchardComponent& c, StateMachine& m);
    static bool TriggerPlant(OrchardComponent& c, StateMachine& m, int32 trigger, int32 message);
    static bool TriggerHarvest(OrchardComponent& c, StateMachine& m, int32 trigger, int32 message);
    static bool TriggerCutDown(OrchardComponent& c, StateMachine& m, int32 trigger, int32 message);

private:
    StateMachine* GetMachine() const;
    bool StartHarvestIfSeason(StateMachine& m);
    void StartHarvest(StateMachine& m);
    void OfferTending();
    bool AnySlotEmpty() const;

    TableStateNode<OrchardComponent> m_node;
    bool m_enabled = false;
    int32 m_harvestYear = -1;
    std::vector<TreeSlot> m_slots;
    Object::ExternalPtr<ComponentDescription> m_treeKind;
};
