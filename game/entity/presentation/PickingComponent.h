#pragma once
// Puts the entity's picking mesh (for the model's current look) into the game's picking scene,
// with the entity as what a pick returns.
#include "collection/Array.h"
#include "game/entity/Component.h"
#include "object/ExternalPtr.h"
#include "picking/Scene.h"

namespace Picking { class PickingMesh; }
namespace Graphics { class MaterialInstance; }
namespace Math { class Transform; }

class PickingDescription : public Description {
    OBJECT_RESOURCE_TYPE(PickingDescription)

    int32 GetFileVersion() const override { return 4; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
    ~PickingDescription() override { Collection::NestedArray::Free(meshes); }

    // Null for an index outside the lists.
    const Picking::PickingMesh* GetMesh(int32 variant, int32 index) const;

    // One list per model variant, one mesh per model mesh index.
    Collection::Array<Collection::Array<Object::ExternalPtr<Picking::PickingMesh>>> meshes;
    Object::ExternalPtr<Graphics::MaterialInstance> material;
    bool flag = false;
};

class PickingComponent : public Component {
    OBJECT_TYPE(PickingComponent)

    PickingComponent();
    ~PickingComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    System::String LinkParts() override;
    void OnAddToWorld() override { Attach(); }
    void OnRemoveFromWorld() override;
    void Rebuild() override { Attach(); }

    // Re-registers the mesh for the model's current variant and stage.
    void Attach();
    void SetTransform(const Math::Transform& transform);
    void SetUserData(Object::Internal* userData);
    Object::Internal* GetUserData() const { return m_userData; }
    uint32 GetHandle() const { return m_handle; }

private:
    uint32 m_handle = Picking::Scene::InvalidHandle;
    Object::Internal* m_userData = nullptr;
};
