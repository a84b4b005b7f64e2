#pragma once
// A construction site. State 1 waits for materials (a GatherRawMaterials job fills the site's own
// storage), state 8 is built (a BuildStructure job; each finished work step raises progress by
// one and the stage meshes follow), and when progress reaches the described work the delivered
// materials are used up, every component hears "construction ended" and the entity goes to
// state 2, where its other controllers run it. Removal (state 3) can start from all three.
#include <vector>

#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"
#include "object/ExternalPtr.h"

class ComponentDescription;
class ModelComponent;
class PickingComponent;
class StorageComponent;

class BuildDescription : public Description {
    OBJECT_RESOURCE_TYPE(BuildDescription)

    struct Requirement {
        int32 count = 0;
        Object::ExternalPtr<ComponentDescription> item;
    };

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    std::vector<Requirement> requirements;
    int32 work = 0;
    bool multiPartNote = false;
};

class BuildComponent : public ControllerComponent {
    OBJECT_TYPE(BuildComponent)

    BuildComponent();
    void Persist(IO::Stream& stream) override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    System::String LinkParts() override;
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 a, int32 b) override;
    int32 GetInitialState() const override { return 1; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    bool IsComplete() const { return progress >= GetTotalWork(); }
    bool IsWorkPlaceDisabled() const;
    bool HasMaterials() const;
    int32 GetTotalWork() const;
    int32 GetNeeded(int32 requirement) const;
    const BuildDescription* GetBuildDescription() const { return GetDescriptionAs<BuildDescription>(); }

    // State callbacks.
    static bool EnterSite(BuildComponent& c, StateMachine& m);
    static bool WaitForMaterials(BuildComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool StartConstruction(BuildComponent& c, StateMachine& m);
    static bool ShowProgress(BuildComponent& c, StateMachine& m, const System::Time& elapsed);
    static bool EndConstruction(BuildComponent& c, StateMachine& m);
    static void ConsumeMaterials(BuildComponent& c, StateMachine& m, int32 state, int32 transition);

    int32 progress = 0;
    int32 multiplier = 1;
    bool reserved = false;
    std::vector<ModelComponent*> stageModels;
    std::vector<PickingComponent*> stagePickers;

private:
    void SetupModelStages();
    void SetStageMesh(size_t stage, int32 mesh);
    void ShowAllStages(bool last);
    StorageComponent* GetStorage() const;
    void MakeRoomForMaterials();

    TableStateNode<BuildComponent> m_node;
};
