#pragma once
// Puts a floor mesh into the map's structure scene over the entity's footprint, so that ground
// queries over those cells stand on the floor instead of the terrain.
#include "game/entity/Component.h"
#include "game/entity/EntityServices.h"
#include "object/ExternalPtr.h"

namespace Picking { class PickingMesh; }

class FloorDescription : public Description {
    OBJECT_RESOURCE_TYPE(FloorDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<Picking::PickingMesh> floorMesh;
    bool attachOnAdd = false;
};

class FloorComponent : public Component {
    OBJECT_TYPE(FloorComponent)

    FloorComponent();
    ~FloorComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void Rebuild() override;
    void OnEvent(int32 code) override;

    void Attach() { Attach(true); }
    bool IsAttached() const { return m_attached; }
    uint32 GetHandle() const { return m_handle; }

private:
    void Attach(bool countCells);

    bool m_attached = false;
    uint32 m_handle = EntityServices::NoStructureMesh;
    // The cells the registration counted: removal lowers exactly these, even when the footprint has
    // moved since or the map component is already gone.
    Footprint m_cells;
};
