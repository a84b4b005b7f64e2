/*
 * Registers an entity's picking mesh in the picking scene and keeps it in step with the entity's
 * model. The description holds meshes by model variant and mesh index; Attach takes both numbers
 * from the ModelComponent, looks the mesh up and keeps the handle the scene returns. An invalid
 * handle means nothing is registered, and SetTransform, SetUserData and removal then leave the
 * scene alone. The user data is kept apart from the handle, so it outlives a removal and is handed
 * over again by the next Attach.
 */
#include "game/entity/presentation/PickingComponent.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "graphics/Material.h"
#include "io/Serializer.h"
#include "picking/PickingMesh.h"
#include "picking/Scene.h"

OBJECT_REGISTER(PickingComponent, "Component");
OBJECT_REGISTER(PickingDescription, "Description");

namespace {
Picking::Scene* PickingScene() {
    EntityServices* services = Presentation::Services();
    return services ? services->GetPickingScene() : nullptr;
}
}  // namespace

// --- PickingDescription --------------------------------------------------------------------

Object::Type PickingDescription::GetComponentType() const { return PickingComponent::GetStaticType(); }

bool PickingDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    Presentation::SerializeVariantRefs(s, meshes, "meshes");
    material.Serialize(s, "material");
    s.Serialize(flag, "flag");
    return !s.HasFailed();
}

const Picking::PickingMesh* PickingDescription::GetMesh(int32 variant, int32 index) const {
    // Both indices come from the model, whose lists may be longer than these: with two variants
    // here, variant 2 gives null instead of reading past the end.
    if (variant < 0 || variant >= meshes.GetCount()) return nullptr;
    const auto& list = meshes[variant];
    return index >= 0 && index < list.GetCount() ? list[index].Get() : nullptr;
}

// --- PickingComponent ----------------------------------------------------------------------

PickingComponent::PickingComponent() {
    SetHooks(EntityLimits::Hook::Untested | EntityLimits::Hook::AddToWorld |
             EntityLimits::Hook::RemoveFromWorld);
}

// Takes out a mesh that is still registered; after an earlier removal the handle is invalid and
// this does nothing.
PickingComponent::~PickingComponent() { OnRemoveFromWorld(); }

void PickingComponent::OnCreate() { m_userData = GetOwner(); }

void PickingComponent::OnRemoveFromWorld() {
    if (m_handle == Picking::Scene::InvalidHandle) return;
    if (Picking::Scene* scene = PickingScene()) scene->RemoveMesh(m_handle);
    // Reset even when there is no scene to ask, so a repeated call returns at once and the old
    // handle is not used again.
    m_handle = Picking::Scene::InvalidHandle;
}

void PickingComponent::Attach() {
    // Removing first prevents a second registration on a rebuild, and leaves nothing registered
    // when one of the checks below returns early.
    OnRemoveFromWorld();
    if (!Presentation::InWorld(*this)) return;
    const ModelComponent* model = GetOwner()->GetComponent<ModelComponent>();
    if (!model || model->meshIndex < 0) return;
    const auto* d = GetDescriptionAs<PickingDescription>();
    Picking::Scene* scene = PickingScene();
    if (!d || !scene) return;
    m_handle = scene->AddMesh(d->GetMesh(model->meshVariant, model->meshIndex), model->transform, m_userData);
}

void PickingComponent::SetTransform(const Math::Transform& transform) {
    // A transform that arrives while nothing is registered can be dropped, because Attach reads
    // the model's own transform.
    if (m_handle == Picking::Scene::InvalidHandle) return;
    if (Picking::Scene* scene = PickingScene()) scene->SetTransform(m_handle, transform);
}

System::String PickingComponent::LinkParts() {
    // A pick answers the owner, or the whole a part belongs to (a fence's enclosure, a bridge),
    // which removes its parts as it goes.
    ComponentEntity* owner = GetOwner();
    // An empty string reports no problem. Null and the owner itself need no search through another
    // entity's parts.
    if (!m_userData || m_userData == owner) return {};
    const auto* whole = Object::Cast<ComponentEntity>(static_cast<Object::Base*>(m_userData));
    for (int32 i = 0; whole && owner && i < whole->GetComponentCount(); ++i)
        if (const Component* c = whole->GetComponentAt(i); c && c->HasPart(owner)) return {};
    return System::String("userData: a picked part answers an entity it is no part of");
}

void PickingComponent::SetUserData(Object::Internal* userData) {
    // Stored before the handle is tested, so that a mesh registered later still gets it through
    // Attach.
    m_userData = userData;
    if (m_handle == Picking::Scene::InvalidHandle) return;
    if (Picking::Scene* scene = PickingScene()) scene->SetMeshUserData(m_handle, userData);
}

constexpr int32 PickingComponentVersion = 0;

void PickingComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, PickingComponentVersion);
    // Picks answer entities: a save naming anything else for it fails rather than leave it unowned.
    Object::InternalBasePtr::Serialize(s, m_userData, ComponentEntity::GetStaticType(), "userData");
}
