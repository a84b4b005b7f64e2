#pragma once
// A nomad: spawned at the map's edge with its group, walks to its waiting point at the central
// entity, reports its arrival there (a walk that fails is tried again, then the nomad is set down
// at its waiting point) and mills about until the player decides. Taken in, it becomes a
// citizen and removes itself; sent away, it walks back and removes itself there. Walking in (0),
// waiting (1), leaving (2).
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"

class CitizenComponent;
class ComponentDescription;
namespace Graphics { class MaterialInstance; }

class NomadDescription : public Description {
    OBJECT_RESOURCE_TYPE(NomadDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<ComponentDescription> citizenTemplate;
    Object::ExternalPtr<Graphics::MaterialInstance> look0;
    Object::ExternalPtr<Graphics::MaterialInstance> look1;
};

class NomadComponent : public ControllerComponent {
    OBJECT_TYPE(NomadComponent)

    NomadComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    int32 GetInitialState() const override { return 0; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    void Setup(ComponentEntity* central, const Math::Vector3& start, const Math::Vector3& destination);
    // A new citizen where the nomad stands (it joins the world); null without a citizen template.
    CitizenComponent* SpawnCitizen(CitizenComponent* parent, bool man, bool child);
    void WalkTo(const Math::Vector3& position);
    bool IsBusy() const;
    void SendAway();

    // State callbacks.
    void WalkingInUpdate();
    void Stroll(System::Time dt);
    void LeavingUpdate();
    void RemoveSelf();

    ComponentEntity* central = nullptr;
    Math::Vector3 start;
    Math::Vector3 destination;
    System::Time wanderTimer;
    int32 look = 0;
    // Walks in that ended short of the destination.
    int32 walkTries = 0;

private:
    const NomadDescription* Desc() const { return GetDescriptionAs<NomadDescription>(); }
    Math::Vector3 GetPosition() const;
    // Whether the ground under the nomad joins its destination's.
    bool ReachesDestination() const;
    void StandAtDestination();

    TableStateNode<NomadComponent> m_node;
};
