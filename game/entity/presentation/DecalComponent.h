/*
 * The description holds the look shared by entities of one kind; the component adds the material
 * choice, the current alpha and the slot of its registered decal.
 */
#pragma once
// Paints a textured quad on the terrain under the entity's footprint while it is in the world.
#include "collection/Array.h"
#include "game/entity/Component.h"
#include "object/ExternalPtr.h"

namespace Graphics { class MaterialInstance; }

struct DecalFrame {
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    void Serialize(IO::Serializer& s, const char* label = nullptr);
};

class DecalDescription : public Description {
    OBJECT_RESOURCE_TYPE(DecalDescription)

    int32 GetFileVersion() const override { return 4; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    float alpha = 1.0f;
    bool tiled = false;
    bool lateLayer = false;
    // Chosen by the component's materialIndex.
    Collection::Array<Object::ExternalPtr<Graphics::MaterialInstance>> materials;
    // Chosen by the model's mesh variant.
    Collection::Array<DecalFrame> frames;
    float frameScale = 1.0f;
};

class DecalComponent : public Component {
    OBJECT_TYPE(DecalComponent)

    DecalComponent();
    // Gives the terrain slot back if the entity dies while still attached.
    ~DecalComponent() override { OnRemoveFromWorld(); }

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    // The slot is not saved, so a loaded component registers its decal anew.
    void Rebuild() override { OnAddToWorld(); }
    void OnEvent(int32 code) override;

    void SetIndex(int32 index);
    void SetAlpha(float alpha);
    bool IsAttached() const { return decalSlot != -1; }

    int32 materialIndex = 0;
    // Slot returned by AddDecal, or -1 while no decal is registered.
    int32 decalSlot = -1;
    float alpha = 1.0f;
};
