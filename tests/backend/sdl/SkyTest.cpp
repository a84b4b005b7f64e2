// The sky dome: drawn around the camera behind everything, its horizon in the fog's colour.
#include <cstdlib>

#include "WindowFixture.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Material.h"
#include "graphics/MeshInstance.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"

namespace {

using namespace WindowTest;

uint32 At(const std::vector<uint32>& frame, int32 x, int32 y) { return frame[size_t(y) * Width + size_t(x)]; }
bool Near(uint32 pixel, uint32 r, uint32 g, uint32 b, uint32 tolerance) {
    return uint32(std::abs(int32(Red(pixel)) - int32(r))) <= tolerance &&
           uint32(std::abs(int32(Green(pixel)) - int32(g))) <= tolerance &&
           uint32(std::abs(int32(Blue(pixel)) - int32(b))) <= tolerance;
}

Graphics::GraphicsMesh::Shape Box(uint32 colour, float size, Math::Vector3 position = Math::Vector3()) {
    Graphics::GraphicsMesh::Shape box;
    box.kind = Graphics::GraphicsMesh::ShapeBox;
    box.colour = colour;
    box.position = position;   // the middle of its base
    box.size = Math::Vector3(size, size, size);
    return box;
}

// A blue dome far from the camera and a red box just in front of it.
struct SkyScene {
    SkyScene() {
        System::String error;
        Graphics::GraphicsMesh::Node root;
        root.name = "root";
        EXPECT_TRUE(boxMesh.Build({root}, {Box(0xFFFF0000u, 2.0f, Math::Vector3(0, 0, -1))}, error)) << error.c_str();
        EXPECT_TRUE(skyMesh.Build({root}, {Box(0xFF2050C0u, 100.0f, Math::Vector3(0, 0, -50))}, error)) << error.c_str();
        EXPECT_TRUE(skyMaterial.SetShader("sky"));
        skyInstance.SetMaterial(&skyMaterial);
        sky.SetMesh(&skyMesh);
        sky.SetMaterialInstance(0, &skyInstance);
        // Its own placement is far off the view: it must still be drawn around the camera.
        sky.SetTransform(Math::Transform::FromTranslation(Math::Vector3(5000, -5000, 0)));
        box.SetMesh(&boxMesh);
        box.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 10, 0)));
        sun.Set(Math::Vector3(0, 1, 0), Math::Vector4(0.8f, 0.8f, 0.8f, 1), Math::Vector4(0.4f, 0.4f, 0.4f, 1));
        scene.AddGlobalObject(&sun);
        scene.AddGlobalObject(&sky);
        scene.AddObject(&box);
    }
    // The frame's fog and sun outlive a context reset: later tests get the defaults back.
    ~SkyScene() {
        const Video::DrawState defaults;
        Video::Context& context = Video::Device::Get().GetContext();
        context.SetFog(defaults.fogStart, defaults.fogEnd, defaults.fogColour);
        context.SetSun(defaults.sunDirection, defaults.sunColour, defaults.ambient);
    }
    std::vector<uint32> Draw(const Math::Vector4& fog) {
        Video::Context& context = Video::Device::Get().GetContext();
        BeginFrame();
        context.SetFog(50.0f, 100.0f, fog);
        Graphics::Renderer renderer;
        renderer.Draw(context, 1.0f, scene, Graphics::Camera(Volume::Frustum(0.5f, 100, 60, 45), Math::Transform3(), true));
        culled = renderer.GetCounters().culled;
        return ReadFrame();
    }
    Graphics::GraphicsMesh boxMesh, skyMesh;
    Graphics::Material skyMaterial;
    Graphics::MaterialInstance skyInstance;
    Graphics::MeshInstance sky, box;
    Graphics::SunLight sun;
    Graphics::Scene scene;
    int32 culled = 0;
};

TEST(WindowSky, DomeFillsTheViewBehindTheSceneWithItsHorizonInTheFog) {
    REQUIRE_WINDOW();
    // Drawn after the box (its mesh is newer) and, with a lower sort value, before it: either
    // way the box stays in front and the sky covers the rest.
    for (int32 sortValue : {0, -1}) {
        SCOPED_TRACE(sortValue);
        SkyScene f;
        f.sky.SetSortValue(sortValue);
        const std::vector<uint32> frame = f.Draw(Math::Vector4(0.9f, 0.6f, 0.3f, 1.0f));
        EXPECT_EQ(f.culled, 0);
        const uint32 centre = At(frame, Width / 2, Height / 2);
        EXPECT_GE(Red(centre), 250u);
        EXPECT_LE(Blue(centre), 5u);
        // Straight ahead at the edge of the view: the horizon, all fog.
        EXPECT_TRUE(Near(At(frame, 4, Height / 2), 229, 153, 76, 12)) << std::hex << At(frame, 4, Height / 2);
        // At the top, looking up: the dome's own blue in full daylight.
        EXPECT_TRUE(Near(At(frame, Width / 2, 1), 0x20, 0x50, 0xC0, 12)) << std::hex << At(frame, Width / 2, 1);
        int32 background = 0;
        for (uint32 p : frame) background += (p & 0xFFFFFF) == (Background & 0xFFFFFF);
        EXPECT_EQ(background, 0);
    }
}

TEST(WindowSky, HorizonFollowsTheFogAndTheDomeTheDaylight) {
    REQUIRE_WINDOW();
    SkyScene f;
    // A grey, rainy fog: the horizon turns grey.
    std::vector<uint32> frame = f.Draw(Math::Vector4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Near(At(frame, 4, Height / 2), 128, 128, 128, 12)) << std::hex << At(frame, 4, Height / 2);
    // A dim sun and ambient (night, storm): the dome darkens overhead.
    const uint32 bright = At(frame, Width / 2, 1);
    f.sun.Set(Math::Vector3(0, 1, 0), Math::Vector4(0.2f, 0.2f, 0.2f, 1), Math::Vector4(0.1f, 0.1f, 0.1f, 1));
    frame = f.Draw(Math::Vector4(0.5f, 0.5f, 0.5f, 1.0f));
    const uint32 dim = At(frame, Width / 2, 1);
    EXPECT_LT(Blue(dim) * 2, Blue(bright)) << std::hex << bright << " " << dim;
}

}  // namespace
