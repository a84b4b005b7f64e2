#pragma once
// A pointer image: a sprite of a sheet and the hot spot inside it.
//
//     Cursor cursor { sheet = ref "Cursor/Cursors.rsc"  sprite = "Arrow"  hotX = 0  hotY = 0 }
#include "object/External.h"
#include "ui/Sprite.h"
#include "ui/SpriteSheet.h"

namespace UI {

class Cursor : public Object::External {
    OBJECT_RESOURCE_TYPE(Cursor)

    Cursor() = default;

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    Sprite GetSprite() const { return Sprite(m_sheet, m_spriteName); }
    const System::String& GetSpriteName() const { return m_spriteName; }
    int32 GetHotSpotX() const { return m_hotX; }
    int32 GetHotSpotY() const { return m_hotY; }

private:
    SpriteSheet* m_sheet = nullptr;
    System::String m_spriteName;
    int32 m_hotX = 0;
    int32 m_hotY = 0;
};

}  // namespace UI
