#pragma once
// Makes an entity visible: one mesh instance in the game's graphics scene while the entity is in
// the world, with the mesh chosen from the description's variants (looks) and their stages.
#include "collection/Array.h"
#include "game/entity/Component.h"
#include "graphics/MeshInstance.h"
#include "graphics/Scene.h"
#include "math/Transform.h"
#include "object/ExternalPtr.h"

namespace Graphics { class AnimationGroup; class GraphicsMesh; }

struct ModelVariant {
    Object::ExternalPtr<Graphics::AnimationGroup> animationGroup;
    Collection::Array<Object::ExternalPtr<Graphics::GraphicsMesh>> meshes;
    void Serialize(IO::Serializer& s, const char* label = nullptr);
};

class ModelDescription : public Description {
    OBJECT_RESOURCE_TYPE(ModelDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 GetVariantCount() const { return variants.GetCount(); }
    int32 GetMeshCount(int32 variant) const {
        return variant >= 0 && variant < variants.GetCount() ? variants[variant].meshes.GetCount() : 0;
    }
    // Null for an index outside the lists.
    const Graphics::GraphicsMesh* GetMesh(int32 variant, int32 index) const;

    Collection::Array<ModelVariant> variants;
    int32 defaultVariant = 0;
    int32 defaultMeshIndex = 0;
    bool randomVariant = false;
};

class ModelComponent : public Component {
    OBJECT_TYPE(ModelComponent)

    ModelComponent();
    ~ModelComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void Update(const System::Time& step) override;
    void OnWake() override;
    void Rebuild() override;

    // The entity's resting components take their steps again (the model moved or changed).
    void Wake();
    void SetPositionYaw(const Math::Vector3& position, float yaw);
    void PlayAnimation(int32 animation, float timeA, float timeB, float rate);
    void SetMesh(int32 meshIndex, bool force);
    void SetVariantAndMesh(int32 variant, int32 meshIndex);
    void SetMaterialSet(int32 set);
    int32 GetMeshVariantCount() const;
    int32 GetMeshCount(int32 variant) const;
    int32 GetCurrentMeshCount() const { return GetMeshCount(meshVariant); }
    Math::Transform GetNodeToWorld(int32 node) const { return meshInstance.GetNodeToWorld(node); }
    int32 GetNodeIndex(const System::String& name) const;
    bool IsInScene() const { return sceneObject != Graphics::Scene::InvalidId; }

    // A walking entity's character steps the model's clock at its own turn while a walk carries
    // it: the model then rests and costs the step nothing. Set by the character, for a model that
    // comes before it with no stepping component between them.
    void SetCarried(bool carried) { m_carried = carried; }
    bool IsHandedOver() const { return m_handedOver; }
    // The step the resting model owes, taken at the character's turn; the model takes its steps
    // back once nothing carries it. Whatever changes the animation wakes the model, which then
    // steps its own clock again.
    void StepCarried(const System::Time& step) {
        // A walk under way walks on: its step moves the clock alone.
        if (!meshInstance.StepSteady(step)) StepCarriedInFull(step);
    }
    // Tests step the clock the old way, in the model's own turn, to compare.
    static inline bool _ownSteps = false;

    // Read and changed directly by the other components.
    Graphics::MeshInstance meshInstance;
    Math::Transform transform;
    int16 meshVariant = 0;
    int16 meshIndex = 0;
    float yaw = 0;
    uint32 sceneObject = Graphics::Scene::InvalidId;

private:
    const ModelDescription* Desc() const { return GetDescriptionAs<ModelDescription>(); }
    void EnterScene();
    void LeaveScene();
    // The step's tail after the clock moved: a stopped animation stops the steps, an idle loop rests.
    void FinishStep();
    // A carried step that is more than the clock's: the walk blends, ends or changes.
    void StepCarriedInFull(const System::Time& step);
    bool m_restoreInScene = false;
    bool m_carried = false;
    bool m_handedOver = false;
};
