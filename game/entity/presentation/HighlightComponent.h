#pragma once
// The selection outline of an entity: the description's edge mesh bound to the animated model, or,
// when the model shows nothing, an outline built around the map footprint.
#include "collection/Array.h"
#include "game/entity/Component.h"
#include "graphics/EdgeMesh.h"
#include "graphics/Scene.h"
#include "math/Transform.h"
#include "object/ExternalPtr.h"

namespace Graphics { class MaterialInstance; }

class HighlightDescription : public Description {
    OBJECT_RESOURCE_TYPE(HighlightDescription)

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
    ~HighlightDescription() override { Collection::NestedArray::Free(outlines); }

    const Graphics::EdgeMesh* GetOutline(int32 variant, int32 index) const;

    Collection::Array<Collection::Array<Object::ExternalPtr<Graphics::EdgeMesh>>> outlines;
    Object::ExternalPtr<Graphics::MaterialInstance> firstMaterial;
    Object::ExternalPtr<Graphics::MaterialInstance> secondMaterial;
};

class HighlightComponent : public Component {
    OBJECT_TYPE(HighlightComponent)

    HighlightComponent();
    ~HighlightComponent() override;

    void Persist(IO::Stream& stream) override;
    void Update(const System::Time& step) override;
    void OnEvent(int32 code) override;
    // The outline leaves the scene with its entity.
    void OnRemoveFromWorld() override;
    // A loaded highlight is switched off (the switch is not saved): it drops the per-step hook
    // its saved flags may still carry.
    void Rebuild() override { Refresh(); }

    void SetEnabled(bool on);
    bool IsEnabled() const { return enabled; }
    void Refresh();
    bool IsShowingModelOutline() const { return enabled && sceneObject != Graphics::Scene::InvalidId && !ownOutline; }
    bool IsInScene() const { return sceneObject != Graphics::Scene::InvalidId; }

    // The outline around the map footprint (band along the border, fill over the cells).
    void BuildFootprintOutline();

    Graphics::EdgeMeshInstance edgeMeshInstance;
    Graphics::EdgeMesh* ownOutline = nullptr;
    Math::Transform transform;
    bool enabled = false;
    uint32 sceneObject = Graphics::Scene::InvalidId;

private:
    void RemoveFromScene();
    void DeleteOwnOutline();
};
