#pragma once
// Shows what a stockpile holds: one pile mesh per footprint cell, filled cell after cell with the
// stored goods in proportion to the space each kind takes.
#include "collection/Array.h"
#include "game/entity/Component.h"

namespace Graphics { class MeshInstance; class GraphicsMesh; }
class ComponentDescription;

class StorageDisplayDescription : public Description {
    OBJECT_RESOURCE_TYPE(StorageDisplayDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class StorageDisplayComponent : public Component {
    OBJECT_TYPE(StorageDisplayComponent)

    struct Slot {
        Graphics::MeshInstance* mesh = nullptr;   // owned
        int32 sceneId = -1;
    };

    StorageDisplayComponent();
    ~StorageDisplayComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnAddToWorld() override { LayOut(); }
    void OnRemoveFromWorld() override;
    void SlowUpdate(const System::Time&) override { Refresh(); }
    void Rebuild() override;

    void LayOut();
    void Refresh();

    Collection::Array<Slot> slots;

private:
    void Fill(int32 k, const ComponentDescription* itemType, float fraction);
    void Empty(int32 k);
};
