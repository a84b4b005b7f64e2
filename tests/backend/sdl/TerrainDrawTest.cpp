// The generated ground reaches the screen: chunks with their blend map, and the water on them.
#include <cmath>

#include "TestResources.h"
#include "WindowFixture.h"
#include "game/terrain/TerrainTestSupport.h"
#include "graphics/Camera.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"

namespace {

using namespace WindowTest;

uint32 At(const std::vector<uint32>& frame, int32 x, int32 y) { return frame[size_t(y) * Width + size_t(x)]; }
bool Inked(uint32 pixel) { return (pixel & 0xFFFFFF) != (Background & 0xFFFFFF); }

// A camera behind the map's south edge, tilted down at the ground.
Graphics::Camera LookingDown(float pitchDegrees, float back, float height) {
    const float a = pitchDegrees * 3.14159265f / 180.0f;
    const Math::Transform3 place(Math::Vector3(1, 0, 0), Math::Vector3(0, std::cos(a), -std::sin(a)),
                                 Math::Vector3(0, std::sin(a), std::cos(a)), Math::Vector3(0, -back, height));
    return Graphics::Camera(Volume::Frustum(0.5f, 400, 60, 45), place, true);
}

TEST(WindowTerrain, GeneratedGroundFillsTheLowerHalfOfAViewLookingDown) {
    REQUIRE_WINDOW();
    TerrainGenerator* hills = TerrainTest::Hills();
    ASSERT_NE(hills, nullptr);
    Terrain terrain;
    ASSERT_TRUE(terrain.Generate(*hills, 0, 7));
    ASSERT_GT(terrain.GetCells(), 0);
    Graphics::Scene scene;
    scene.AddObject(&terrain);
    Graphics::Renderer renderer;

    BeginFrame();
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, scene, LookingDown(45.0f, 50.0f, 45.0f));
    EXPECT_GT(renderer.GetCounters().drawCalls, 0);
    EXPECT_EQ(Video::Device::Get().GetContext().GetStats().failedBegins, 0);
    std::vector<uint32> frame = ReadFrame();
    int32 inked = 0, total = 0;
    uint32 darkest = 0xFFFFFFFFu, brightest = 0;
    for (int32 y = Height / 2; y < Height; ++y)
        for (int32 x = 0; x < Width; ++x) {
            const uint32 p = At(frame, x, y);
            ++total;
            if (!Inked(p)) continue;
            ++inked;
            const uint32 level = Red(p) + Green(p) + Blue(p);
            darkest = std::min(darkest, level);
            brightest = std::max(brightest, level);
        }
    EXPECT_GT(inked * 10, total * 9) << inked << " of " << total;
    // Hills, slopes and the blend map shade it: not one flat colour.
    EXPECT_GT(brightest, darkest + 30);

    // Turned away (looking up), nothing of it is drawn.
    BeginFrame();
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, scene, LookingDown(-60.0f, 50.0f, 45.0f));
    frame = ReadFrame();
    int32 stray = 0;
    for (int32 y = 0; y < Height; ++y)
        for (int32 x = 0; x < Width; ++x) stray += Inked(At(frame, x, y));
    EXPECT_EQ(stray, 0);
    scene.RemoveObject(terrain.GetSceneId());
}

}  // namespace
