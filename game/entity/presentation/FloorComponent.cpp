/*
 * Registers a floor mesh over the entity's footprint and withdraws it again. Attach is the single
 * way in, and OnRemoveFromWorld the single way out, which the destructor uses too. m_handle says
 * whether a registration exists now; m_attached is the saved flag from which Rebuild restores one
 * after loading.
 */
#include "game/entity/presentation/FloorComponent.h"

#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "io/Serializer.h"
#include "picking/PickingMesh.h"

OBJECT_REGISTER(FloorComponent, "Component");
OBJECT_REGISTER(FloorDescription, "Description");

Object::Type FloorDescription::GetComponentType() const { return FloorComponent::GetStaticType(); }

bool FloorDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    floorMesh.Serialize(s, "floorMesh");
    s.Serialize(attachOnAdd, "attachOnAdd");
    return !s.HasFailed();
}

FloorComponent::FloorComponent() {
    SetHooks(EntityLimits::Hook::Untested | EntityLimits::Hook::AddToWorld |
             EntityLimits::Hook::RemoveFromWorld);
}

FloorComponent::~FloorComponent() { OnRemoveFromWorld(); }

// Without attachOnAdd the floor waits for the area-cleared event or an explicit Attach.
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
    // Makes repeated removal harmless, so the cell counts are lowered once per registration.
    if (m_handle == EntityServices::NoStructureMesh) return;
    if (EntityServices* services = Presentation::Services())
        services->RemoveStructureMesh(m_handle, m_cells.column, m_cells.row, m_cells.width, m_cells.height);
    m_handle = EntityServices::NoStructureMesh;
    m_attached = false;
}

void FloorComponent::Attach(bool countCells) {
    if (m_handle != EntityServices::NoStructureMesh) {
        OnRemoveFromWorld();
        // The removal just lowered the cell counts, so the new registration must raise them again
        // even if the caller passed false.
        countCells = true;
    }
    if (!Presentation::InWorld(*this)) return;
    EntityServices* services = Presentation::Services();
    const ModelComponent* model = GetOwner()->GetComponent<ModelComponent>();
    const auto* d = GetDescriptionAs<FloorDescription>();
    Footprint f;
    // The model is required because its transform places the mesh. Returning here leaves the floor
    // unregistered.
    if (!services || !model || !d || !services->GetFootprint(*GetOwner(), f)) return;
    m_handle = services->AddStructureMesh(d->floorMesh.Get(), model->transform, f.column, f.row, f.width, f.height,
                                          countCells);
    m_cells = f;
    m_attached = true;
}

constexpr int32 FloorComponentVersion = 0;

void FloorComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, FloorComponentVersion);
    // The handle is not saved, as it is only valid for the registration that returned it.
    s.Serialize(m_attached);
}
