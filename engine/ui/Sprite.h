#pragma once
// One sprite of a sheet, by value: the sheet and the sprite's index.
#include <string_view>

#include "system/Types.h"

namespace UI {

class SpriteSheet;

class Sprite {
public:
    Sprite() = default;
    // The sprite of that name; invalid when the sheet is null or has no such sprite.
    Sprite(const SpriteSheet* sheet, std::string_view name);
    Sprite(const SpriteSheet* sheet, int32 index);

    bool IsValid() const;
    const SpriteSheet* GetSheet() const { return m_sheet; }
    int32 GetIndex() const { return m_index; }
    // Size in texels; 0 for an invalid sprite.
    int32 Width() const;
    int32 Height() const;

    friend bool operator==(const Sprite& a, const Sprite& b) { return a.m_sheet == b.m_sheet && a.m_index == b.m_index; }

private:
    const SpriteSheet* m_sheet = nullptr;
    int32 m_index = -1;
};

}  // namespace UI
