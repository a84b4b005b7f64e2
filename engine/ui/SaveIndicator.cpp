#include "ui/SaveIndicator.h"

#include <algorithm>

#include "save/SaveLoad.h"

namespace UI {

Sprite SaveIndicator::GetIcon(const Save::SaveInfo& info) const {
    return info.state == Save::SaveEmpty ? m_sprite : Sprite();
}

void SaveIndicator::DrawProgress(Video::Context* context, Graphics::Material*, float angleDegrees) {
    float side = std::max(static_cast<float>(m_sprite.Width()), Save::MinIndicatorSide);
    Save::DrawTurningSquare(context, side, angleDegrees);
}

}  // namespace UI
