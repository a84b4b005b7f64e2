#pragma once
// A grave: stands for a random number of months, then disappears and frees its plot.
#include "game/entity/Component.h"

class TombstoneDescription : public Description {
    OBJECT_RESOURCE_TYPE(TombstoneDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    float lifetimeMonths = 360.0f;
    float lifetimeSpreadMonths = 24.0f;
};

class TombstoneComponent : public Component {
    OBJECT_TYPE(TombstoneComponent)

    TombstoneComponent();
    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    // Gives the plot back, however the grave goes.
    void OnRemoveFromWorld() override;
    void SlowUpdate(const System::Time& elapsed) override;

    // Footprint on the cell (1 x 1), model at the cell centre's ground point, turned by rotation.
    void SetPlot(int32 cell, float rotation);

    System::Time lifetime;
};
