#pragma once
// The base of everything the scene draws. It carries the placement (current and the one at
// the start of the frame, for drawing between steps), the opacity likewise, local bounds, a
// flags word, a sort value, scene membership and an optional attachment to a node of
// another geometry. A geometry that is destroyed leaves its scene, so the scene never holds
// a dangling object.
#include <vector>

#include "graphics/Scene.h"
#include "math/Transform.h"
#include "system/Time.h"
#include "system/Types.h"
#include "volume/Box.h"

namespace Video { class Context; }

namespace Graphics {

class Scene;
class Renderer;
class Camera;
class MaterialInstance;

class Geometry {
public:
    Geometry();
    virtual ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    // The drawable's slots, in this order.
    virtual void Update(System::Time dt);
    // Draws one item this geometry gave the renderer; interpolation runs from the frame's
    // start (0) to its current state (1).
    virtual void Draw(Video::Context& context, const Camera& camera, const MaterialInstance* material,
                      float interpolation, int32 itemId, int32 value, int32 extra);
    // Hands the renderer its draw items (the default: none; drawables add their own).
    virtual void AddDrawItems(Scene& scene, Renderer& renderer);
    // Items of equal non-zero key (and equal material and id) are drawn together by the first
    // one's DrawInstances: one draw per mesh part for a whole crowd. 0: never batched.
    virtual uint64 GetBatchKey(int32 itemId) const;
    // Draws the item for every geometry of the batch (all of this geometry's kind); the
    // default draws them one by one.
    virtual void DrawInstances(Video::Context& context, const Camera& camera, const MaterialInstance* material,
                               float interpolation, int32 itemId, const std::vector<Geometry*>& batch);
    // Follows the node of the geometry this one is attached to.
    virtual void UpdateAttached();
    // The world placement of a part (a mesh node); the whole geometry's placement here.
    virtual Math::Transform GetSubTransform(int32 index) const;
    // The placement drawn at an interpolation point.
    virtual Math::Transform GetInstanceTransform(float interpolation) const;
    virtual void SetSharedInstanceData(Video::Context& context, int32 itemId);
    // End of frame: the current state becomes the start of the next frame.
    virtual void Clean();

    // Placement.
    void SetTransform(const Math::Transform& transform);
    // Moves the placement and keeps its rotation (a walker's steps between drawn frames).
    void SetTranslation(const Math::Vector3& translation) {
        if (!m_changed) {
            m_previousTransform = m_transform;
            m_previousOpacity = m_opacity;
        }
        m_transform.SetTranslation(translation);
        m_changed = true;
    }
    const Math::Transform& GetTransform() const { return m_transform; }
    const Math::Transform& GetPreviousTransform() const { return m_previousTransform; }
    Math::Transform GetInterpolatedTransform(float interpolation) const;

    // Opacity (the fade level of particle systems).
    float GetOpacity() const { return m_opacity; }
    void SetOpacity(float opacity);
    float GetPreviousOpacity() const { return m_previousOpacity; }
    void SetPreviousOpacity(float opacity) { m_previousOpacity = opacity; }
    float GetInterpolatedOpacity(float interpolation) const;

    // Set by any change of placement or opacity since the last Clean.
    void MarkChanged() { m_changed = true; }
    bool IsChanged() const { return m_changed; }

    // Bounds in the geometry's own space, and the box around them in the world.
    void SetBounds(const Volume::Box& bounds) { m_bounds = bounds; }
    const Volume::Box& GetBounds() const { return m_bounds; }
    Volume::Box GetWorldBounds() const;

    // A word of flag bits the renderer selects passes by.
    uint32 GetFlags() const { return m_flags; }
    void SetFlags(uint32 flags) { m_flags = flags; }
    // Draw order value: lower values draw first within a layer.
    int32 GetSortValue() const { return m_sortValue; }
    void SetSortValue(int32 value) { m_sortValue = value; }

    // Attachment to part index (a node) of another geometry; the parent's Update moves the
    // children it carries.
    void AttachTo(Geometry* parent, int32 index);
    void Detach();
    Geometry* GetAttachParent() const { return m_parent; }
    int32 GetAttachIndex() const { return m_parentIndex; }

    // Scene membership, kept by the scene.
    Scene* GetScene() const { return m_scene; }
    uint32 GetSceneId() const { return m_sceneId; }

protected:
    // Moves the geometries attached to this one.
    void UpdateChildren();
    bool HasChildren() const { return m_firstChild != nullptr; }

private:
    friend class Scene;
    void AddChild(Geometry* child);
    void RemoveChild(Geometry* child);

    Math::Transform m_transform;
    // Next to the translation: a walker's step reads it as it moves the placement.
    bool m_changed = false;
    Math::Transform m_previousTransform;
    Volume::Box m_bounds;
    float m_opacity = 1.0f;
    float m_previousOpacity = 1.0f;
    uint32 m_flags = 1;
    int32 m_sortValue = 0;
    bool m_global = false;
    Scene* m_scene = nullptr;
    uint32 m_sceneId = Scene::InvalidId;
    Geometry* m_parent = nullptr;
    int32 m_parentIndex = -1;
    Geometry* m_firstChild = nullptr;
    Geometry* m_nextSibling = nullptr;
};

}  // namespace Graphics
