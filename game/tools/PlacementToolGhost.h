#pragma once
// The ghost of a building being placed: its finished look, see-through and tinted by whether it
// may stand where it is. The scene holds it but gives the renderer nothing of it; the placing
// tool draws it after the scene and the ground overlay, so trees and buildings in front of it
// never hide it (the parts behind them show fainter) and the footprint shows through it.
#include "graphics/MeshInstance.h"
#include "math/Vector4.h"

namespace Video { class Context; }

class PlacementGhost : public Graphics::MeshInstance {
public:
    // Tints: a pale green where it may stand, red where it may not.
    static constexpr float AllowedTint[3] = {0.65f, 1.0f, 0.6f};
    static constexpr float RefusedTint[3] = {1.0f, 0.3f, 0.25f};
    // How opaque its nearest surface shows, and what lies behind other things.
    static constexpr float VisibleAlpha = 0.6f;
    static constexpr float HiddenAlpha = 0.25f;

    void SetAllowed(bool allowed);
    bool IsAllowed() const { return m_allowed; }

    // Drawn by the tool, not through the scene's draw items.
    void AddDrawItems(Graphics::Scene&, Graphics::Renderer&) override {}
    // Draws the ghost with the camera and light the scene left on the context: every part once
    // without the depth test (faint), then its nearest surface.
    void DrawGhost(Video::Context& context) const;

private:
    void DrawParts(Video::Context& context, float alpha, bool depthTest, bool depthWrite) const;

    bool m_allowed = true;
};
