#pragma once
// A fenced pasture keeping animals of one kind. Its animals add to a production counter that it
// turns into piles of their product at its drop points; it adopts free animals of its kind,
// raises the young its females bear, and moves animals to other pastures on command. Its job
// (PastureWork) collects the piles, tends the animals and slaughters the oldest beyond the count
// the player wants kept.
#include <vector>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "object/ExternalPtr.h"

class LivestockComponent;

class PastureDescription : public Description {
    OBJECT_RESOURCE_TYPE(PastureDescription)
    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class PastureComponent : public ControllerComponent {
    OBJECT_TYPE(PastureComponent)

    PastureComponent();
    void OnCreate() override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    System::String LinkParts() override;
    void OnEvent(int32 code) override;
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 a, int32 b) override;
    int32 GetToggleState(int32 option) override;
    int32 Toggle(int32 option) override;
    void Persist(IO::Stream& stream) override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    // The pasture panel's choice of animal; the kept count follows the new capacity.
    void SetAnimalKind(const ComponentDescription* kind);
    const ComponentDescription* GetAnimalKind() const { return m_animalKind.Get(); }
    int32 GetAnimalCapacity() const;
    int32 FindOldestMatureAnimal() const;
    // A new animal of the kind, beside its mother or anywhere on the pasture; null when none.
    ComponentEntity* SpawnAnimal(ComponentEntity* mother);
    void AddLivestock(LivestockComponent* animal);
    void RemoveLivestock(LivestockComponent* animal);

    const std::vector<LivestockComponent*>& GetLivestock() const { return m_livestock; }
    int32 GetAnimalCount() const { return static_cast<int32>(m_livestock.size()); }
    bool Holds(const LivestockComponent* animal) const;
    int32 desiredCount = 0;
    int32 productionCounter = 0;

    // State callbacks.
    static bool EnterOperating(PastureComponent& c, StateMachine& m);
    static bool UpdateOperating(PastureComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EnterRemoval(PastureComponent& c, StateMachine& m);

private:
    void AdoptFreeLivestock();
    void HandleBirths();
    void Produce();
    void ReleaseAll();
    void MoveAnimalsAway(int32 keep);
    int32 SpareRoomElsewhere() const;
    void ResetDropCell(int32 cell);

    TableStateNode<PastureComponent> m_node;
    Object::ExternalPtr<ComponentDescription> m_animalKind;
    std::vector<LivestockComponent*> m_livestock;
};
