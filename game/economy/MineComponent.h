#pragma once
// Marks an entity as a mine; it carries nothing and does nothing.
#include "game/economy/EconomyLimits.h"
#include "game/entity/Component.h"

class MineDescription : public Description {
    OBJECT_RESOURCE_TYPE(MineDescription)

    int32 GetFileVersion() const override { return EconomyLimits::MineFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class MineComponent : public Component {
    OBJECT_TYPE(MineComponent)

    void Persist(IO::Stream& stream) override;
};
