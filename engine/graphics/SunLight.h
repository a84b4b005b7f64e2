#pragma once
// The scene's directional light. It is a geometry so that it can sit in the scene with the
// terrain and sky; the renderer takes the first one it finds among the global objects.
#include "graphics/Geometry.h"
#include "math/Vector3.h"
#include "math/Vector4.h"

namespace Graphics {

class SunLight : public Geometry {
public:
    SunLight();

    // direction: where the light travels (normalised here); colours as (r, g, b, a) 0..1.
    void Set(const Math::Vector3& direction, const Math::Vector4& colour, const Math::Vector4& ambient);
    const Math::Vector3& GetDirection() const { return m_direction; }
    const Math::Vector4& GetColour() const { return m_colour; }
    const Math::Vector4& GetAmbient() const { return m_ambient; }

    // Nothing to draw of its own.
    void AddDrawItems(Scene& scene, Renderer& renderer) override;

private:
    Math::Vector3 m_direction{0, 0, -1};
    Math::Vector4 m_colour{1, 1, 1, 1};
    Math::Vector4 m_ambient{0.3f, 0.3f, 0.3f, 1};
};

}  // namespace Graphics
