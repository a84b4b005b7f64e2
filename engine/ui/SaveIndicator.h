#pragma once
// The save store's progress display in the interface: the save sprite, turning in the lower
// right corner while a save, load or listing runs. It also gives the empty slot of the save
// list its icon, since the store itself knows no sprites.
#include "save/ProgressDisplay.h"
#include "ui/Sprite.h"

namespace Save { struct SaveInfo; }

namespace UI {

class SaveIndicator : public Save::ProgressDisplay {
public:
    void SetSprite(const Sprite& sprite) { m_sprite = sprite; }
    const Sprite& GetSprite() const { return m_sprite; }

    // The sprite a listed save shows: the save sprite for the empty slot; stored saves show
    // their thumbnail, so they get an invalid sprite.
    Sprite GetIcon(const Save::SaveInfo& info) const;

    // The sprite's longer side on a screen of the given height: as the interface grows with the
    // screen, so does the picture (a plain square stands in without a sprite).
    static float LongSide(int32 screenHeight);

    void DrawProgress(Video::Context* context, Graphics::Material* material, float angleDegrees) override;

private:
    Sprite m_sprite;
};

}  // namespace UI
