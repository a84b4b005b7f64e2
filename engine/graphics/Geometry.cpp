/*
 * Keeps placement and opacity in two states, frame start and current, so drawing can blend between
 * them. The first change after Clean saves both old values; further changes in that frame leave
 * them alone, and Clean closes the frame. Attached geometries hang in a linked list under their
 * parent, whose Update here has each direct child take its placement from the parent's
 * GetSubTransform. A child's own children move when that child is updated, so a chain follows
 * within one step only if updated from the top down.
 */
#include "graphics/Geometry.h"

#include "graphics/Scene.h"

namespace Graphics {

Geometry::Geometry() = default;

Geometry::~Geometry() {
    // A destroyed geometry must not stay behind in a scene or under a parent.
    if (m_scene) m_scene->Forget(this);
    // Each child's Detach unlinks it from the head of this list, so the loop ends with an empty
    // list.
    Detach();
    while (m_firstChild) m_firstChild->Detach();
}

void Geometry::Update(System::Time) { UpdateChildren(); }

void Geometry::Draw(Video::Context&, const Camera&, const MaterialInstance*, float, int32, int32, int32) {}

void Geometry::AddDrawItems(Scene&, Renderer&) {}

uint64 Geometry::GetBatchKey(int32) const { return 0; }

void Geometry::DrawInstances(Video::Context& context, const Camera& camera, const MaterialInstance* material,
                             float interpolation, int32 itemId, const std::vector<Geometry*>& batch) {
    for (Geometry* g : batch) g->Draw(context, camera, material, interpolation, itemId, 1, 0);
}

void Geometry::UpdateAttached() {
    if (m_parent) SetTransform(m_parent->GetSubTransform(m_parentIndex));
}

Math::Transform Geometry::GetSubTransform(int32) const { return m_transform; }

Math::Transform Geometry::GetInstanceTransform(float interpolation) const {
    return GetInterpolatedTransform(interpolation);
}

void Geometry::SetSharedInstanceData(Video::Context&, int32) {}

void Geometry::Clean() {
    m_previousTransform = m_transform;
    m_previousOpacity = m_opacity;
    m_changed = false;
}

// Opacity is saved along with the placement because both share m_changed: a SetOpacity later in
// the frame finds the flag set and saves nothing.
void Geometry::SetTransform(const Math::Transform& transform) {
    if (!m_changed) {
        m_previousTransform = m_transform;
        m_previousOpacity = m_opacity;
    }
    m_transform = transform;
    m_changed = true;
}

Math::Transform Geometry::GetInterpolatedTransform(float interpolation) const {
    if (!m_changed || interpolation >= 1.0f) return m_transform;
    if (interpolation <= 0.0f) return m_previousTransform;
    Math::Quaternion a = m_previousTransform.GetRotation();
    Math::Quaternion b = m_transform.GetRotation();
    Math::Vector3 t = Math::Vector3::Lerp(m_previousTransform.GetTranslation(), m_transform.GetTranslation(), interpolation);
    return Math::Transform(Math::Quaternion::Slerp(a, b, interpolation), t);
}

void Geometry::SetOpacity(float opacity) {
    if (!m_changed) {
        m_previousTransform = m_transform;
        m_previousOpacity = m_opacity;
    }
    m_opacity = opacity;
    m_changed = true;
}

// Going from 1.0 to 0.5, a point of 0.25 gives 1.0 - 0.5 * 0.25 = 0.875.
float Geometry::GetInterpolatedOpacity(float interpolation) const {
    if (interpolation >= 1.0f) return m_opacity;
    if (interpolation <= 0.0f) return m_previousOpacity;
    return m_previousOpacity + (m_opacity - m_previousOpacity) * interpolation;
}

Volume::Box Geometry::GetWorldBounds() const {
    if (m_bounds.IsEmpty()) return m_bounds;
    return m_bounds.Transformed(m_transform);
}

// The old parent is let go before the checks, so a null parent or a refused loop leaves this
// geometry detached.
void Geometry::AttachTo(Geometry* parent, int32 index) {
    Detach();
    // A geometry cannot carry itself or one of its carriers.
    for (Geometry* p = parent; p; p = p->m_parent)
        if (p == this) return;
    if (!parent) return;
    m_parent = parent;
    m_parentIndex = index;
    parent->AddChild(this);
    UpdateAttached();
}

void Geometry::Detach() {
    if (!m_parent) return;
    m_parent->RemoveChild(this);
    m_parent = nullptr;
    m_parentIndex = -1;
}

void Geometry::AddChild(Geometry* child) {
    child->m_nextSibling = m_firstChild;
    m_firstChild = child;
}

void Geometry::RemoveChild(Geometry* child) {
    // Walking the links rather than the children lets the head and later entries be unlinked the
    // same way.
    for (Geometry** link = &m_firstChild; *link; link = &(*link)->m_nextSibling)
        if (*link == child) {
            *link = child->m_nextSibling;
            child->m_nextSibling = nullptr;
            return;
        }
}

void Geometry::UpdateChildren() {
    for (Geometry* child = m_firstChild; child; child = child->m_nextSibling) child->UpdateAttached();
}

}  // namespace Graphics
