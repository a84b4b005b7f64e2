/*
 * Keeps one terrain decal registered for the entity's footprint. OnAddToWorld gathers footprint,
 * mesh variant, material and alpha into a TerrainDecal and remembers the slot it gets;
 * OnRemoveFromWorld gives that slot back. A registered decal is not edited in place: the setters
 * and events remove it and add a new one, so a changed value must be stored before the second
 * step.
 */
#include "game/entity/presentation/DecalComponent.h"

#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "graphics/Material.h"
#include "io/Serializer.h"

OBJECT_REGISTER(DecalComponent, "Component");
OBJECT_REGISTER(DecalDescription, "Description");

void DecalFrame::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    s.Serialize(uMin, "uMin");
    s.Serialize(vMin, "vMin");
    s.Serialize(uMax, "uMax");
    s.Serialize(vMax, "vMax");
    s.EndRecord();
}

Object::Type DecalDescription::GetComponentType() const { return DecalComponent::GetStaticType(); }

bool DecalDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    s.Serialize(alpha, "alpha");
    int32 count = materials.GetCount();
    if (s.BeginArray(count, "materials")) {
        // A dependency pass keeps the array's size, hence the smaller count in the next call.
        if (s.IsReading() && !s.IsDependencyPass()) materials.SetCount(count);
        Object::ExternalPtr<Graphics::MaterialInstance>::SerializeArray(s, std::min(count, materials.GetCount()),
                                                                         materials.GetData());
        s.EndArray();
    }
    s.Serialize(frameScale, "frameScale");
    frames.Serialize(s, "frames");
    s.Serialize(tiled, "tiled");
    s.Serialize(lateLayer, "lateLayer");
    return !s.HasFailed();
}

DecalComponent::DecalComponent() {
    SetHooks(EntityLimits::Hook::Untested | EntityLimits::Hook::AddToWorld |
             EntityLimits::Hook::RemoveFromWorld);
}

void DecalComponent::OnCreate() {
    // The component works on its own copy, so fading one entity leaves the shared description
    // alone.
    if (const auto* d = GetDescriptionAs<DecalDescription>()) alpha = d->alpha;
}

// Ends with decalSlot at -1 if the entity is not in the world or if services, description,
// footprint or material are lacking.
void DecalComponent::OnAddToWorld() {
    // Re-attaching replaces the decal rather than leaking the terrain slot.
    if (decalSlot != -1) OnRemoveFromWorld();
    if (!Presentation::InWorld(*this)) return;
    EntityServices* services = Presentation::Services();
    const auto* d = GetDescriptionAs<DecalDescription>();
    Footprint f;
    if (!services || !d || !services->GetFootprint(*GetOwner(), f)) return;
    const ModelComponent* model = GetOwner()->GetComponent<ModelComponent>();
    const int32 v = model ? model->meshVariant : 0;
    DecalFrame frame;
    // A variant without a frame of its own keeps the default frame, 0 to 1 in both directions. An
    // entity without a model counts as variant 0.
    if (v >= 0 && v < d->frames.GetCount()) frame = d->frames[v];
    TerrainDecal decal;
    decal.firstColumn = f.column;
    decal.firstRow = f.row;
    // The last column and row are inclusive: column 4 with width 3 ends at 6.
    decal.lastColumn = f.column + f.width - 1;
    decal.lastRow = f.row + f.height - 1;
    // Clamped first, because converting a float outside the range of uint8 is undefined. The
    // fraction is dropped: 0.5 becomes 127.
    const float a = alpha < 0 ? 0.0f : (alpha > 1 ? 1.0f : alpha);
    decal.alpha = static_cast<uint8>(a * 255.0f);
    decal.rotation = f.rotation;
    decal.material = materialIndex >= 0 && materialIndex < d->materials.GetCount() ? d->materials[materialIndex].Get()
                                                                                     : nullptr;
    decal.tiled = d->tiled;
    decal.frameScale = d->frameScale;
    decal.uMin = frame.uMin;
    decal.vMin = frame.vMin;
    decal.uMax = frame.uMax;
    decal.vMax = frame.vMax;
    decal.ring = false;
    decal.ringInner = 0;
    decal.ringOuter = 0;
    decal.lateLayer = d->lateLayer;
    decalSlot = decal.material ? services->AddDecal(decal) : -1;
}

void DecalComponent::OnRemoveFromWorld() {
    if (decalSlot != -1)
        if (EntityServices* services = Presentation::Services()) services->RemoveDecal(decalSlot);
    // Reset even when the services are gone, so a later call, such as the destructor's, does
    // nothing.
    decalSlot = -1;
}

void DecalComponent::OnEvent(int32 code) {
    if (code == EntityLimits::EventAreaCleared) {
        if (alpha != 1.0f && IsAttached()) {
            OnRemoveFromWorld();
            // Set between removal and adding, since OnAddToWorld reads alpha.
            alpha = 1.0f;
            OnAddToWorld();
        }
    } else if (code == EntityLimits::EventGroundChanged) {
        // Footprint and model variant are read again when the decal is added back.
        if (IsAttached()) {
            OnRemoveFromWorld();
            OnAddToWorld();
        }
    }
}

// The index is stored while detached too and applies at the next OnAddToWorld. An index outside
// the materials gives no decal.
void DecalComponent::SetIndex(int32 index) {
    if (index == materialIndex) return;
    materialIndex = index;
    if (IsAttached()) {
        OnRemoveFromWorld();
        OnAddToWorld();
    }
}

// Acts on an attached decal only; a detached component keeps its alpha.
void DecalComponent::SetAlpha(float value) {
    if (value == alpha || !IsAttached()) return;
    OnRemoveFromWorld();
    alpha = value;
    OnAddToWorld();
}

constexpr int32 DecalComponentVersion = 1;

void DecalComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, DecalComponentVersion);
    s.Serialize(alpha, "alpha");
    // Version 0 streams hold no index, so the member keeps its value.
    if (s.GetVersion() >= 1) s.Serialize(materialIndex, "materialIndex");
}
