// Rain and snow reach the screen where their drops fall, and fade with distance and intensity.
#include <algorithm>

#include "WindowFixture.h"
#include "game/terrain/PrecipitationGeometry.h"
#include "game/terrain/Weather.h"
#include "graphics/Camera.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"

namespace {

using namespace WindowTest;

uint32 At(const std::vector<uint32>& frame, int32 x, int32 y) { return frame[size_t(y) * Width + size_t(x)]; }

// The box of the pixels where two frames differ; count 0 when they are the same.
struct Changed {
    int32 count = 0, left = Width, right = -1, top = Height, bottom = -1;
};
Changed Compare(const std::vector<uint32>& a, const std::vector<uint32>& b) {
    Changed c;
    for (int32 y = 0; y < Height; ++y)
        for (int32 x = 0; x < Width; ++x)
            if ((At(a, x, y) & 0xFFFFFF) != (At(b, x, y) & 0xFFFFFF)) {
                ++c.count;
                c.left = std::min(c.left, x), c.right = std::max(c.right, x);
                c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
            }
    return c;
}

// One drop, placed so that its copy in the camera's own box lies 10 ahead; every other copy is
// over 30 away, beyond the weather's fade.
struct OneDrop {
    explicit OneDrop(bool streaks) {
        EXPECT_TRUE(material.SetShader("precipitation"));
        material.SetBlend(Graphics::Material::BlendAlpha);
        instance.SetMaterial(&material);
        weather.material = &instance;
        weather.particleCount = 1;
        weather.particleSize = 1.0f;
        weather.streaks = streaks;
        weather.fadeTime = 1.0f;
        geometry.Setup(&weather);
        // The camera at the origin sits in the box centred on (15, 15, 15).
        PrecipitationGeometry::Particle& p = geometry.Particles()[0];
        p.position = Math::Vector3(-15, -5, -15);
        p.velocity = Math::Vector3(0, 0, -20);
        p.previous = p.position + Math::Vector3(0, 0, 3);   // a long streak above it
        geometry.SetIntensity(1.0f);
        scene.AddGlobalObject(&geometry);
    }
    std::vector<uint32> Draw() {
        BeginFrame();
        Graphics::Renderer renderer;
        renderer.Draw(Video::Device::Get().GetContext(), 1.0f, scene,
                      Graphics::Camera(Volume::Frustum(0.5f, 100, 60, 45), Math::Transform3(), true));
        return ReadFrame();
    }
    Graphics::Material material;
    Graphics::MaterialInstance instance;
    Weather weather;
    PrecipitationGeometry geometry;
    Graphics::Scene scene;
};

std::vector<uint32> DryFrame() {
    BeginFrame();
    return ReadFrame();
}

TEST(WindowWeather, DropsShowWhereTheyFallAndNowhereElse) {
    REQUIRE_WINDOW();
    const std::vector<uint32> dry = DryFrame();
    struct Case {
        bool streaks;
        bool tallerThanWide;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.streaks);
        OneDrop f(c.streaks);
        const std::vector<uint32> rain = f.Draw();
        const Changed changed = Compare(dry, rain);
        ASSERT_GT(changed.count, 20);
        // Around the middle of the view, where the drop is, and brighter than the dark ground.
        EXPECT_LE(changed.left, Width / 2 + 2);
        EXPECT_GE(changed.right, Width / 2 - 2);
        EXPECT_LT(changed.right - changed.left, Width / 4);
        EXPECT_GT(Red(At(rain, (changed.left + changed.right) / 2, changed.bottom)), Red(Background));
        const int32 wide = changed.right - changed.left, tall = changed.bottom - changed.top;
        if (c.tallerThanWide) EXPECT_GT(tall, 2 * wide);
        else EXPECT_LT(tall, 2 * wide);
    }
}

TEST(WindowWeather, FadedOutWeatherDrawsNothing) {
    REQUIRE_WINDOW();
    const std::vector<uint32> dry = DryFrame();
    OneDrop f(false);
    f.geometry.SetIntensity(0.0f);
    EXPECT_EQ(Compare(dry, f.Draw()).count, 0);
    // The same drop beyond the fade distance (40 ahead; its next copy is behind the camera).
    f.geometry.SetIntensity(1.0f);
    f.geometry.Particles()[0].position = Math::Vector3(-15, 25, -15);
    f.geometry.Particles()[0].previous = f.geometry.Particles()[0].position;
    EXPECT_EQ(Compare(dry, f.Draw()).count, 0);
}

}  // namespace
