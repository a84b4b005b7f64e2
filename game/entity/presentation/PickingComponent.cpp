#include "game/entity/presentation/PickingComponent.h"

#include "game/entity/presentation/FloorComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "graphics/Material.h"
#include "io/Serializer.h"
#include "picking/PickingMesh.h"
#include "picking/Scene.h"

OBJECT_REGISTER(PickingComponent, "Component");
OBJECT_REGISTER(PickingDescription, "Description");
OBJECT_REGISTER(FloorComponent, "Component");
OBJECT_REGISTER(FloorDescription, "Description");

namespace {
constexpr uint32 kNone = 0xFFFFFFFFu;

Picking::Scene* PickingScene() {
    EntityServices* services = Presentation::Services();
    return services ? services->GetPickingScene() : nullptr;
}
}  // namespace

// --- PickingDescription --------------------------------------------------------------------

Object::Type PickingDescription::GetComponentType() const { return PickingComponent::GetStaticType(); }

bool PickingDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    Presentation::SerializeVariantRefs(s, meshes, "meshes");
    material.Serialize(s, "material");
    s.Serialize(flag, "flag");
    return !s.HasFailed();
}

const Picking::PickingMesh* PickingDescription::GetMesh(int32 variant, int32 index) const {
    if (variant < 0 || variant >= meshes.GetCount()) return nullptr;
    const auto& list = meshes[variant];
    return index >= 0 && index < list.GetCount() ? list[index].Get() : nullptr;
}

// --- PickingComponent ----------------------------------------------------------------------

PickingComponent::PickingComponent() { SetFlags(0x40 | 0x01 | 0x02, 0); }

PickingComponent::~PickingComponent() { OnRemoveFromWorld(); }

void PickingComponent::OnCreate() { m_userData = GetOwner(); }

void PickingComponent::OnRemoveFromWorld() {
    if (m_handle == kNone) return;
    if (Picking::Scene* scene = PickingScene()) scene->RemoveMesh(m_handle);
    m_handle = kNone;
}

void PickingComponent::Attach() {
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
    if (m_handle == kNone) return;
    if (Picking::Scene* scene = PickingScene()) scene->SetTransform(m_handle, transform);
}

void PickingComponent::SetUserData(Object::Internal* userData) {
    m_userData = userData;
    if (m_handle == kNone) return;
    if (Picking::Scene* scene = PickingScene()) scene->SetMeshUserData(m_handle, userData);
}

void PickingComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, 0);
    Object::Internal* data = m_userData;
    Object::InternalBasePtr::Serialize(s, data);
    if (s.IsReading() && !s.IsDependencyPass())
        m_userData = Object::Cast<ComponentEntity>(static_cast<Object::Base*>(data));
}

// --- Floor ---------------------------------------------------------------------------------

Object::Type FloorDescription::GetComponentType() const { return FloorComponent::GetStaticType(); }

bool FloorDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    floorMesh.Serialize(s, "floorMesh");
    s.Serialize(attachOnAdd, "attachOnAdd");
    return !s.HasFailed();
}

FloorComponent::FloorComponent() { SetFlags(0x40 | 0x01 | 0x02, 0); }

FloorComponent::~FloorComponent() { OnRemoveFromWorld(); }

void FloorComponent::OnAddToWorld() {
    const auto* d = GetDescriptionAs<FloorDescription>();
    if (d && d->attachOnAdd) Attach(true);
}

void FloorComponent::OnEvent(int32 code) {
    if (code == EntityLimits::EventAreaCleared) Attach(true);
}

void FloorComponent::Rebuild() {
    // The map's saved cells already count this floor; only the scene needs it again.
    if (m_attached) Attach(false);
}

void FloorComponent::OnRemoveFromWorld() {
    if (m_handle == kNone) return;
    if (EntityServices* services = Presentation::Services())
        services->RemoveStructureMesh(m_handle, m_cells.column, m_cells.row, m_cells.width, m_cells.height);
    m_handle = kNone;
    m_attached = false;
}

void FloorComponent::Attach(bool countCells) {
    if (m_handle != kNone) {
        OnRemoveFromWorld();
        countCells = true;
    }
    if (!Presentation::InWorld(*this)) return;
    EntityServices* services = Presentation::Services();
    const ModelComponent* model = GetOwner()->GetComponent<ModelComponent>();
    const auto* d = GetDescriptionAs<FloorDescription>();
    Footprint f;
    if (!services || !model || !d || !services->GetFootprint(*GetOwner(), f)) return;
    m_handle = services->AddStructureMesh(d->floorMesh.Get(), model->transform, f.column, f.row, f.width, f.height,
                                          countCells);
    m_cells = f;
    m_attached = true;
}

void FloorComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, 0);
    s.Serialize(m_attached);
}
