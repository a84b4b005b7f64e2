#pragma once
// The town's central entity draws groups of nomads once the town is large enough and has the
// buildings named: a group spawns at the map's edge, walks in and waits for the player, who takes
// them in as families or sends them back. Idle (2), waiting for the next group (15), group
// walking in (16), awaiting the player (17).
#include <vector>

#include "collection/Array.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "object/ExternalPtr.h"

class ComponentDescription;

class ImmigrationDescription : public Description {
    OBJECT_RESOURCE_TYPE(ImmigrationDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<ComponentDescription> nomadTemplate;
    int32 minimumPopulation = 80;
    Collection::Array<Object::ExternalPtr<ComponentDescription>> requiredBuildings;
    float groupFractionLow = 0.05f;
    float groupFractionHigh = 0.15f;
    float arrivalInterval = 24.0f;         // months
    float arrivalIntervalSpread = 48.0f;   // months
    int32 firstArrivalMonth = 1;
    int32 lastArrivalMonth = 3;
    float importedDiseaseFactor = 1.0f;
    int32 importedDiseaseMonths = 6;
};

class ImmigrationComponent : public ControllerComponent {
    OBJECT_TYPE(ImmigrationComponent)

    ImmigrationComponent();
    void Persist(IO::Stream& stream) override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    void AcceptImmigrants();
    void RejectImmigrants();
    bool IsAwaitingDecision() const;
    bool CanAttract() const;
    void SpawnNomads();
    void AdmitNomads();
    void DismissNomads();
    // The cell a group walks to: the first waiting point on walkable ground, else the use point's.
    int32 FindArrivalCell() const;
    // A cell near (column, row) that walkers reach the target from; -1 after every try failed.
    int32 FindSpawnCell(int32 column, int32 row, int32 targetCell) const;
    // A nomad of the group left the world for another reason: it leaves the list.
    void ForgetNomad(ComponentEntity* nomad);

    // State callbacks.
    void EnterIdle();
    void IdleUpdate();
    void EnterAwaitingGroup();
    void AwaitingGroupUpdate(System::Time dt);
    void EnterGroupWalking();
    void GroupWalkingUpdate();
    void NomadArrived();
    void EnterAwaitingPlayer();
    void AwaitingPlayerUpdate();

    System::Time arrivalTimer;
    int32 arrivedCount = 0;
    std::vector<ComponentEntity*> nomads;

private:
    const ImmigrationDescription* Desc() const { return GetDescriptionAs<ImmigrationDescription>(); }
    bool RequestState(int32 state) const;
    int32 CountEmptyHouseholds() const;
    // Drops nomads that did not resolve, left the world, or stand twice in the list.
    void PurgeNomads();

    TableStateNode<ImmigrationComponent> m_node;
};
