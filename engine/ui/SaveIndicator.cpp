/*
 * Draws the save sprite as a turning picture scaled to the screen height, or a turning square when
 * no usable image is at hand. DrawProgress takes size and texture coordinates from the sprite,
 * finds the image through its sheet's material and leaves the drawing to the save module.
 */
#include "ui/SaveIndicator.h"

#include <algorithm>

#include "graphics/Material.h"
#include "save/SaveLoad.h"
#include "ui/SpriteSheet.h"
#include "video/Device.h"

namespace UI {

namespace {

// The picture's longer side on a screen 720 pixels high.
constexpr float SideAt720 = 48.0f;

// The sheet's own material instance comes first; failing that, its material is used if it is
// itself an instance. Null tells the caller to fall back to the square.
Video::ImageBuffer* SheetImage(const SpriteSheet* sheet) {
    if (!sheet) return nullptr;
    const Graphics::MaterialInstance* material =
        sheet->GetMaterialInstance() ? static_cast<const Graphics::MaterialInstance*>(sheet->GetMaterialInstance())
                                     : Object::Cast<Graphics::MaterialInstance>(sheet->GetMaterial());
    return material ? material->GetImage(0) : nullptr;
}

}  // namespace

Sprite SaveIndicator::GetIcon(const Save::SaveInfo& info) const {
    return info.state == Save::SaveEmpty ? m_sprite : Sprite();
}

float SaveIndicator::LongSide(int32 screenHeight) {
    // A screen 1080 high gives 48 * 1080 / 720 = 72, unless MinIndicatorSide is larger.
    return std::max(Save::MinIndicatorSide, SideAt720 * static_cast<float>(screenHeight) / 720.0f);
}

void SaveIndicator::DrawProgress(Video::Context* context, Graphics::Material*, float angleDegrees) {
    const float side = LongSide(Video::Device::Get().GetHeight());
    Video::ImageBuffer* image = m_sprite.IsValid() ? SheetImage(m_sprite.GetSheet()) : nullptr;
    // The size test also keeps the scale below from dividing by zero.
    if (!image || m_sprite.Width() <= 0 || m_sprite.Height() <= 0) {
        Save::DrawTurningSquare(context, Save::MinIndicatorSide, angleDegrees);
        return;
    }
    const float w = static_cast<float>(m_sprite.Width()), h = static_cast<float>(m_sprite.Height());
    // Scaling by the longer side keeps the proportions: a 64 by 32 sprite with side 72 is scaled
    // by 1.125 to 72 by 36.
    const float scale = side / std::max(w, h);
    const SpriteSheet::UVs uv = m_sprite.GetSheet()->GetUVs(m_sprite.GetIndex());
    Save::DrawTurningPicture(context, w * scale, h * scale, angleDegrees, image, uv.u0, uv.v0, uv.u1, uv.v1);
}

}  // namespace UI
