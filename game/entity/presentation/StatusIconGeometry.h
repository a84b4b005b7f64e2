#pragma once
// The icons over an entity: one camera-facing square per set status bit, each showing the sprite
// of that bit from the entity's sprite sheet, stacked upward from the anchor in bit order, at a
// fixed world size or at a fixed size on screen. Sized by the "StatusIconScale" setting and hidden
// altogether when "StatusIconEnable" is off (both read through the entity services).
#include "graphics/Geometry.h"
#include "system/Types.h"

namespace UI { class SpriteSheet; }

class StatusIconGeometry : public Graphics::Geometry {
public:
    // The renderer's flags word of status icons and their draw layer.
    static constexpr uint32 IconFlags = 2;
    static constexpr int32 IconLayer = 0x8000;

    // 32 bytes: position, colour, u, v and 8 unused bytes.
    struct Vertex {
        float x = 0, y = 0, z = 0;
        uint32 colour = 0xFFFFFFFFu;
        float u = 0, v = 0;
        uint8 pad[8] = {};
    };
    static_assert(sizeof(Vertex) == 32, "status icons are drawn from 32-byte vertices");

    StatusIconGeometry() = default;

    // Stores the icon layout, clears the bits and sizes the bounds: one icon wide, centred on the
    // anchor, iconCount icons tall above it.
    void Setup(float iconSize, int32 iconCount, bool screenSpace, const UI::SpriteSheet* sheet);
    // Sets or clears bit i (mod 32).
    void SetIcon(uint32 bit, bool on);
    // The icons do not animate.
    void Update(System::Time) override {}
    void AddDrawItems(Graphics::Scene& scene, Graphics::Renderer& renderer) override;
    void Draw(Video::Context& context, const Graphics::Camera& camera, const Graphics::MaterialInstance* material,
              float interpolation, int32 itemId, int32 value, int32 extra) override;

    // The icon edge in the geometry's space before the scale setting: the world size, or the
    // size that spans iconSize in projected x units where the icon stands.
    float ComputeIconEdge(const Graphics::Camera& camera, float interpolation) const;
    // The quads Draw sends, in the geometry's space (four vertices per drawn icon).
    void BuildQuads(const Graphics::Camera& camera, float interpolation, Vertex* out, int32& count) const;
    // The icons drawn: set bits among the first iconCount.
    int32 CountDrawnIcons() const;

    float iconSize = 1.0f;
    int32 iconCount = 0;
    uint32 statusBits = 0;
    bool screenSpace = false;
    const UI::SpriteSheet* spriteSheet = nullptr;
};
