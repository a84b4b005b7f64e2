/*
 * Holds the sun's direction and colours for the renderer to read, and contributes no draw items.
 */
#include "graphics/SunLight.h"

namespace Graphics {

SunLight::SunLight() { SetFlags(0); }

void SunLight::Set(const Math::Vector3& direction, const Math::Vector4& colour, const Math::Vector4& ambient) {
    m_direction = direction.Normalized();
    m_colour = colour;
    m_ambient = ambient;
}

void SunLight::AddDrawItems(Scene&, Renderer&) {}

}  // namespace Graphics
