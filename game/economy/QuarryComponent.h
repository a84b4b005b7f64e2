#pragma once
// A quarry digs a pit under itself that deepens as it produces: the ground takes the shape of the
// pit mesh, cut off at a depth that runs from the start depth to the end depth as the building
// uses up its output limit. Cells of the pit too steep to walk are closed and claimed by the
// quarry; removing the quarry gives the claim up (the pit stays).
#include "game/economy/EconomyLimits.h"
#include "game/entity/Component.h"
#include "object/ExternalPtr.h"

namespace Picking { class PickingMesh; }

class QuarryDescription : public Description {
    OBJECT_RESOURCE_TYPE(QuarryDescription)

    int32 GetFileVersion() const override { return EconomyLimits::QuarryFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    float endDepth = EconomyLimits::QuarryEndDepth;
    float startDepth = EconomyLimits::QuarryStartDepth;
    Object::ExternalPtr<Picking::PickingMesh> pitMesh;
};

class QuarryComponent : public Component {
    OBJECT_TYPE(QuarryComponent)

    QuarryComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    // Construction ended: the pit is dug to the start depth.
    void OnEvent(int32 code) override;
    // Each production: the pit deepens and its steep cells close.
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 a, int32 b) override;

    // The depth the pit has reached for the building's production so far.
    float GetDepth() const;
    // Lays the pit mesh into the ground, no point below the depth.
    void DigTo(float depth);

private:
    void CloseSteepCells();
};
