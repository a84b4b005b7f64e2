// The generated ground reaches the screen: chunks with their blend map, and the water on them.
#include <cmath>

#include "TestResources.h"
#include "WindowFixture.h"
#include "game/terrain/TerrainTestSupport.h"
#include "game/entity/EntityServices.h"
#include "game/terrain/OverlayTextures.h"
#include "graphics/Camera.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"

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

// A tiled decal fades out over its outer cells through the patch atlas: red in its middle, near
// the white ground's colour at its rim.
TEST(WindowTerrain, TiledDecalSoftensItsRimThroughTheAtlas) {
    REQUIRE_WINDOW();
    std::unique_ptr<Terrain> terrain = TerrainTest::MakeTerrain(16, [](int32, int32) { return 0.0f; });
    Graphics::Material material;
    ASSERT_TRUE(material.SetShader("decal"));
    material.SetBlend(Graphics::Material::BlendAlpha);
    Graphics::MaterialInstance red;
    red.SetMaterial(&material);
    red.SetColour(System::Color(0xFFFF0000u));
    red.BuildParameters();
    TerrainDecal decal;
    decal.firstColumn = decal.firstRow = 4;   // map cells: world -4 .. +4 on both axes
    decal.lastColumn = decal.lastRow = 11;
    decal.material = &red;
    decal.tiled = true;
    ASSERT_GE(terrain->AddDecal(decal), 0);
    Graphics::SunLight sun;
    sun.Set(Math::Vector3(0, 0, -1), Math::Vector4(1, 1, 1, 1), Math::Vector4(0.3f, 0.3f, 0.3f, 1));
    Graphics::Scene scene;
    scene.AddGlobalObject(&sun);
    scene.AddObject(terrain.get());
    Graphics::Renderer renderer;
    BeginFrame();
    // Straight down from 10 up: the view reaches about 5.8 to each side.
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, scene, LookingDown(90.0f, 0.0f, 10.0f));
    const std::vector<uint32> frame = ReadFrame();
    const uint32 middle = At(frame, Width / 2, Height / 2);
    EXPECT_GE(Red(middle), 200u) << std::hex << middle;
    EXPECT_LE(Green(middle), 40u) << std::hex << middle;
    // A tenth of a cell inside the decal's left rim: mostly ground.
    const int32 rimX = Width / 2 - int32(3.9f / (10.0f * std::tan(30.0f * 3.14159265f / 180.0f)) * float(Width / 2));
    const uint32 rim = At(frame, rimX, Height / 2);
    EXPECT_GE(Green(rim), Green(middle) + 100u) << std::hex << rim << " " << middle;
    // Outside it, only ground.
    const uint32 outside = At(frame, rimX - 20, Height / 2);
    EXPECT_GE(Green(outside), 200u) << std::hex << outside;
    scene.RemoveObject(terrain->GetSceneId());
}

// The map's picture of the terrain is drawn into an image: it shows the ground (the side of a
// ridge facing the sun brighter than the far side), not the clear colour, and none of it
// reaches the screen.
TEST(WindowTerrain, MapPictureOfTheGroundIsDrawnIntoItsImage) {
    REQUIRE_WINDOW();
    // A ridge along the middle rows: its sides face the sun differently.
    std::unique_ptr<Terrain> terrain =
        TerrainTest::MakeTerrain(16, [](int32 i, int32) { return i > 12 && i < 20 ? float(4 - std::abs(i - 16)) * 2.0f : 0.0f; });
    Graphics::SunLight sun;
    sun.Set(Math::Vector3(1, 0, -1).Normalized(), Math::Vector4(1, 1, 1, 1), Math::Vector4(0.2f, 0.2f, 0.2f, 1));
    OverlayTextures overlay;
    overlay.Init(32);
    BeginFrame();
    ASSERT_TRUE(overlay.RenderTerrain(Video::Device::Get().GetContext(), terrain.get(), &sun));
    const Collection::Array<uint32>& picture = overlay.GetTerrainPixels();
    ASSERT_EQ(picture.GetCount(), 32 * 32);
    int32 cleared = 0;
    for (int32 k = 0; k < picture.GetCount(); ++k) cleared += (picture[k] & 0xFFFFFF) == 0xFF00FF;
    EXPECT_EQ(cleared, 0);
    // Across a row: the slope facing the sun is brighter than the one turned away.
    const auto level = [&](int32 column) { return Red(picture[16 * 32 + column]); };
    EXPECT_GT(level(14), level(18) + 20);
    // The screen got only the clear before the image was drawn.
    for (uint32 p : ReadFrame()) ASSERT_EQ(p & 0xFFFFFF, 0u);
}

// The water lies on its rivers and lakes: the overview picture of a generated terrain shows the
// lakes' own dark colour (packed in other units than the video layer read, the water was drawn
// far off the map and every river and lake showed as a dry channel).
TEST(WindowTerrain, WaterIsDrawnOverItsChannels) {
    REQUIRE_WINDOW();
    TerrainGenerator* hills = TerrainTest::Hills();
    ASSERT_NE(hills, nullptr);
    Terrain terrain;
    ASSERT_TRUE(terrain.Generate(*hills, 0, 7));
    Graphics::SunLight sun;
    sun.Set(Math::Vector3(0, 0, -1), Math::Vector4(0.8f, 0.8f, 0.8f, 1), Math::Vector4(0.4f, 0.4f, 0.4f, 1));
    OverlayTextures overlay;
    const int32 size = terrain.GetCells();
    overlay.Init(size);
    BeginFrame();
    ASSERT_TRUE(overlay.RenderTerrain(Video::Device::Get().GetContext(), &terrain, &sun));
    // The ground is white and lit from straight above; the lake material is nearly black.
    int32 water = 0;
    for (uint32 p : overlay.GetTerrainPixels()) water += Red(p) < 0x40 && Green(p) < 0x40 && Blue(p) < 0x40;
    EXPECT_GT(water * 50, overlay.GetTerrainPixels().GetCount()) << water << " of " << overlay.GetTerrainPixels().GetCount();
}

}  // namespace
