#pragma once
// Marks an animal as wild and links it to its herd; the herd forgets it when it leaves the world.
#include "game/economy/WildlifeLimits.h"
#include "game/entity/Component.h"
#include "game/entity/ComponentDescription.h"

class HerdComponent;

class WildAnimalComponent : public Component {
    OBJECT_TYPE(WildAnimalComponent)

    WildAnimalComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    System::String LinkParts() override;

    HerdComponent* GetHerd() const { return m_herd; }
    void SetHerd(HerdComponent* herd) { m_herd = herd; }

private:
    HerdComponent* m_herd = nullptr;
};

class WildAnimalDescription : public Description {
    OBJECT_RESOURCE_TYPE(WildAnimalDescription)

    int32 GetFileVersion() const override { return WildlifeLimits::WildAnimalFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};
