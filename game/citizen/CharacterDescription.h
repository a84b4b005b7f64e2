#pragma once
// Tuning of a walking character: its box, its turning, its animation blending, its walking speed
// by ground and crowding, and how it follows the ground.
#include "game/entity/Description.h"

inline constexpr int32 CharacterDescriptionVersion = 6;

class CharacterDescription : public Description {
    OBJECT_RESOURCE_TYPE(CharacterDescription)

    int32 GetFileVersion() const override { return CharacterDescriptionVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    float radius = 0.25f;
    float headingOffset = 0.0f;
    float headingBlend = 0.85f;
    float animationBlendTime = 0.1f;
    float crowdedSpeedFactor = 1.0f;
    float roadSpeedFactor = 1.0f;        // cell types 1 and 9
    float pavedSpeedFactor = 1.0f;       // cell type 0
    bool fixedHeight = false;
    float fixedHeightValue = 0.0f;
    float minimumHeight = -10.0f;
};
