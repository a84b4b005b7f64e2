#pragma once
// The icons over an entity: one camera-facing square per set status bit, each showing the sprite
// of that bit from the entity's sprite sheet.
#include "graphics/Geometry.h"
#include "system/Types.h"

namespace UI { class SpriteSheet; }

class StatusIconGeometry : public Graphics::Geometry {
public:
    StatusIconGeometry() = default;

    // Stores the icon layout, clears the bits and sizes the bounds: one icon wide, centred on the
    // anchor, iconCount icons tall above it.
    void Setup(float iconSize, int32 iconCount, bool screenSpace, const UI::SpriteSheet* sheet);
    // The icons do not animate.
    void Update(System::Time) override {}

    float iconSize = 1.0f;
    int32 iconCount = 0;
    uint32 statusBits = 0;
    bool screenSpace = false;
    const UI::SpriteSheet* spriteSheet = nullptr;
};
