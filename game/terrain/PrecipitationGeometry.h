#pragma once
// Rain or snow around the camera: a box of particles around the origin that moves every
// simulation step and wraps inside the box, drawn as camera-facing quads or velocity streaks and
// repeated over the visible boxes of a 5 x 5 x 5 grid around the camera. Its intensity fades
// between 0 and 1 and drives its opacity, the slot's sound volume and the weather's light.
//
// Presentation only: the particles draw from their own generator, never the game's.
#include <vector>

#include "graphics/Geometry.h"
#include "math/Vector3.h"

class Weather;

class PrecipitationGeometry : public Graphics::Geometry {
public:
    struct Particle {
        Math::Vector3 position;
        Math::Vector3 previous;
        Math::Vector3 velocity;
    };
    // 20 bytes: position, a zero word, texture u, v and two unused bytes.
    struct Vertex {
        float x = 0, y = 0, z = 0;
        uint32 zero = 0;
        uint8 u = 0, v = 0;
        uint8 pad[2] = {0, 0};
    };
    static_assert(sizeof(Vertex) == 20, "precipitation is drawn from 20-byte vertices");

    PrecipitationGeometry() = default;

    // Builds the particle box of the weather.
    void Setup(const Weather* weather);
    // Once per simulation step, by the Environment: fades, and moves the particles while they
    // are drawn (they are not saved: where they stand is the picture's business only).
    void Update(System::Time dt) override;
    void AddDrawItems(Graphics::Scene& scene, Graphics::Renderer& renderer) override;
    void Draw(Video::Context& context, const Graphics::Camera& camera, const Graphics::MaterialInstance* material,
              float interpolation, int32 itemId, int32 value, int32 extra) override;

    // The quads of every particle as the camera sees them (Draw sends these).
    void BuildVertices(const Graphics::Camera& camera, std::vector<Vertex>& out) const;
    // The centres of the boxes around the camera that lie in its view.
    std::vector<Math::Vector3> VisibleCells(const Graphics::Camera& camera) const;
    void VisibleCells(const Graphics::Camera& camera, std::vector<Math::Vector3>& out) const;

    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    float GetFadeDirection() const { return m_direction; }
    void SetFadeDirection(float direction) { m_direction = direction; }
    const Weather* GetWeather() const { return m_weather; }
    const std::vector<Particle>& GetParticles() const { return m_particles; }
    std::vector<Particle>& Particles() { return m_particles; }
    const std::vector<uint16>& GetIndices() const { return m_indices; }
    // The "ShowWeather" setting, pushed in by the Environment each step.
    void SetShown(bool shown) { m_shown = shown; }
    // Whether a frame draws the world, pushed in by the Environment each step.
    void SetMoving(bool moving) { m_moving = moving; }

private:
    float m_intensity = 0.0f;
    float m_direction = 1.0f;
    const Weather* m_weather = nullptr;
    std::vector<uint16> m_indices;
    std::vector<Particle> m_particles;
    bool m_shown = true;
    bool m_moving = true;
    // Kept between frames so drawing allocates nothing once warm.
    std::vector<Vertex> m_drawVertices;
    std::vector<Math::Vector3> m_drawCells;
};
