#pragma once
// Shapes the ground under a finished building from two meshes: the raise mesh lifts the ground up
// to it and the lower mesh cuts it down, each only where the four cells around a vertex are of the
// kinds its mask allows. Cells of kind 10 under the footprint become kind 6. Removing the building
// puts the raised ground and the changed cells back; lowered ground stays. Both are saved, so a
// building removed after a load restores them too.
#include <vector>

#include "game/economy/EconomyLimits.h"
#include "game/entity/Component.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"

namespace Picking { class PickingMesh; }

class TerraformDescription : public Description {
    OBJECT_RESOURCE_TYPE(TerraformDescription)

    int32 GetFileVersion() const override { return EconomyLimits::TerraformFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<Picking::PickingMesh> lowerMesh;
    uint32 lowerMask = 0;
    Object::ExternalPtr<Picking::PickingMesh> raiseMesh;
    uint32 raiseMask = 0;
};

class TerraformComponent : public Component {
    OBJECT_TYPE(TerraformComponent)

    TerraformComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    // Construction ended: raise, lower, then turn the kind-10 cells under the footprint.
    void OnEvent(int32 code) override;

    void Shape(bool raise);

    const std::vector<Math::Vector3>& GetRaisedPoints() const { return m_raised; }
    const std::vector<int32>& GetMarkedCells() const { return m_marked; }

private:
    std::vector<Math::Vector3> m_raised;
    std::vector<int32> m_marked;
};
