#include "game/entity/presentation/StatusIconGeometry.h"

#include "volume/Box.h"

void StatusIconGeometry::Setup(float size, int32 count, bool screen, const UI::SpriteSheet* sheet) {
    iconSize = size;
    iconCount = count;
    screenSpace = screen;
    spriteSheet = sheet;
    statusBits = 0;
    const float half = size * 0.5f;
    SetBounds(Volume::Box(Math::Vector3(-half, -half, 0.0f),
                          Math::Vector3(half, half, static_cast<float>(count) * size)));
}
