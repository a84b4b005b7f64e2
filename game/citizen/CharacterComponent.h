#pragma once
// A walking character (citizen, nomad, animal, boat): its actions. Every character is listed with
// the town while in the world, so that actions aimed at a deleted entity are dropped whoever holds
// them.
#include "game/citizen/ActionStack.h"
#include "game/entity/Component.h"

class CharacterDescription : public Description {
    OBJECT_RESOURCE_TYPE(CharacterDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    float radius = 0.25f;
};

class CharacterComponent : public Component {
    OBJECT_TYPE(CharacterComponent)

    CharacterComponent() { SetFlags(0x80 | 0x01 | 0x02, 0); }
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    // A restored character lists itself again: the town does not save its characters.
    void Rebuild() override;

    ActionStack actions;
};
