/*
 * Shows stored goods as piles, with one slot for each cell of the entity's footprint. LayOut
 * creates and places the slot meshes and has to run before Refresh, which can fill existing slots
 * alone. Refresh asks the services for the stored entries, turns them into shares of the cells and
 * calls Fill or Empty for each slot. Each slot owns its mesh instance, while its sceneId tells
 * whether the scene currently holds it.
 */
#include "game/entity/presentation/StorageDisplayComponent.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "graphics/MeshInstance.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"

OBJECT_REGISTER(StorageDisplayComponent, "Component");
OBJECT_REGISTER(StorageDisplayDescription, "Description");

Object::Type StorageDisplayDescription::GetComponentType() const { return StorageDisplayComponent::GetStaticType(); }

bool StorageDisplayDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    // The description has no fields of its own, so the serializer's version handling is all there
    // is to check.
    return !s.HasFailed();
}

StorageDisplayComponent::StorageDisplayComponent() {
    SetHooks(EntityLimits::Hook::Untested | EntityLimits::Hook::AddToWorld |
             EntityLimits::Hook::RemoveFromWorld | EntityLimits::Hook::SlowUpdate);
}

StorageDisplayComponent::~StorageDisplayComponent() {
    for (Slot& slot : slots) {
        // The scene holds a pointer to the mesh, so the slot leaves the scene before the mesh is
        // deleted.
        Empty(static_cast<int32>(&slot - slots.begin()));
        delete slot.mesh;
        slot.mesh = nullptr;
    }
}

void StorageDisplayComponent::LayOut() {
    EntityServices* services = Presentation::Services();
    Footprint f;
    // Without a usable footprint the existing slots stay as they are.
    if (!services || !GetOwner() || !services->GetFootprint(*GetOwner(), f) || f.width <= 0 || f.height <= 0) return;
    const int32 count = f.width * f.height;
    // Slots beyond the new count leave the scene before the array shrinks.
    for (int32 k = count; k < slots.GetCount(); ++k) {
        Empty(k);
        delete slots[k].mesh;
        slots[k].mesh = nullptr;
    }
    slots.SetCount(count);
    const int32 size = services->GetMapSize();
    for (int32 k = 0; k < count; ++k) {
        // Slots that survive a new layout keep their mesh and are just moved.
        if (!slots[k].mesh) slots[k].mesh = new Graphics::MeshInstance();
        // Cells are numbered row by row: in a footprint 3 wide at column 10, row 5, slot 4 is
        // column 11, row 6. That sum is odd, so its yaw is 0.
        const int32 column = f.column + k % f.width;
        const int32 row = f.row + k / f.width;
        // Neighbouring piles stand crosswise.
        const float yaw = (column + row) % 2 == 0 ? 90.0f : 0.0f;
        slots[k].mesh->SetTransform(
            Math::Transform::FromYawPitchOffset(yaw, 0.0f, Presentation::CellCentre(row * size + column, size)));
    }
}

void StorageDisplayComponent::Empty(int32 k) {
    Slot& slot = slots[k];
    // A negative id marks a slot outside the scene, which makes repeated calls harmless.
    if (slot.sceneId < 0) return;
    if (Graphics::Scene* scene = slot.mesh ? slot.mesh->GetScene() : nullptr)
        scene->RemoveObject(static_cast<uint32>(slot.sceneId));
    slot.sceneId = -1;
}

void StorageDisplayComponent::Fill(int32 k, const ComponentDescription* itemType, float fraction) {
    if (k < 0 || k >= slots.GetCount() || !slots[k].mesh || !itemType) return;
    const ModelDescription* model = itemType->FindDescription<ModelDescription>();
    const int32 m = model ? model->GetMeshCount(0) : 0;
    if (m <= 0) {
        Empty(k);
        return;
    }
    // The fraction picks a fill stage: with 4 meshes, 0.5 gives index 2, and 1.0 gives 4, which is
    // clamped to 3, the last stage.
    int32 index = static_cast<int32>(static_cast<float>(m) * fraction);
    if (index > m - 1) index = m - 1;
    if (index < 0) index = 0;
    const Graphics::GraphicsMesh* mesh = model->GetMesh(0, index);
    Slot& slot = slots[k];
    // Refresh runs at every slow update, so a pile that already shows the right mesh is not
    // removed and added again.
    if (slot.sceneId >= 0 && slot.mesh->GetMesh() == mesh) return;
    // The instance is taken out before its mesh changes and added again below, so the scene never
    // holds it during the swap.
    Empty(k);
    slot.mesh->SetMesh(mesh);
    // Outside the world the mesh is still assigned, but the slot stays out of the scene.
    if (!Presentation::InWorld(*this)) return;
    EntityServices* services = Presentation::Services();
    if (Graphics::Scene* scene = services ? services->GetGraphicsScene() : nullptr)
        slot.sceneId = static_cast<int32>(scene->AddObject(slot.mesh));
}

void StorageDisplayComponent::Refresh() {
    const int32 n = slots.GetCount();
    int32 k = 0;
    EntityServices* services = Presentation::Services();
    Collection::Array<StoredGoods> entries;
    int32 capacity = 0;
    // A storage without capacity shows nothing rather than dividing by zero.
    if (services && GetOwner() && services->GetStorage(*GetOwner(), entries, capacity) && capacity > 0) {
        for (const StoredGoods& entry : entries) {
            if (k >= n) break;
            // Entries with nothing to show use up no cell.
            if (entry.count == 0 || !entry.itemType) continue;
            const int32 space = services->GetSpacePerUnit(*entry.itemType);
            // Share is measured in cells: 9 units of space 5 in a capacity of 100 over 4 cells
            // give 45 / 100 * 4 = 1.8, one full pile and one at 0.8. The 64-bit product avoids
            // overflow for large stocks.
            const float share = static_cast<float>(static_cast<int64>(space) * entry.count) /
                                static_cast<float>(capacity) * static_cast<float>(n);
            // Limited to n before the conversion, since an overfull storage could give a share too
            // large for the integer.
            const int32 whole = share > static_cast<float>(n) ? n : static_cast<int32>(share);
            for (int32 i = 0; i < whole && k < n; ++i) Fill(k++, entry.itemType, 1.0f);
            if (k < n) {
                Fill(k, entry.itemType, share - static_cast<float>(whole));
                // The partly filled cell is not shared: the next kind of goods starts in the
                // following one.
                ++k;
            }
        }
    }
    // Cells left over from an earlier, larger stock are cleared, as are all cells when the storage
    // could not be read.
    for (; k < n; ++k) Empty(k);
}

void StorageDisplayComponent::OnRemoveFromWorld() {
    // The meshes stay allocated for the next time the entity enters the world.
    for (int32 k = 0; k < slots.GetCount(); ++k) Empty(k);
}

void StorageDisplayComponent::Rebuild() {
    // The footprint may have changed, so the slots are matched to it before they are filled.
    LayOut();
    Refresh();
}

constexpr int32 StorageDisplayComponentVersion = 0;

void StorageDisplayComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    // No display state is saved, as LayOut and Refresh derive it from the footprint and the
    // storage.
    IO::Serializer s(stream, StorageDisplayComponentVersion);
}
