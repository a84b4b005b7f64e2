// Drawing into an image (the map's picture of the terrain is made so): the drawing lands in the
// image, reads back from it, and never shows on the screen.
#include <memory>

#include "WindowFixture.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/MeshInstance.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "video/ImageBuffer.h"

namespace {

using namespace WindowTest;

TEST(WindowImageTarget, DrawingGoesIntoTheImageAndReadsBack) {
    REQUIRE_WINDOW();
    constexpr int32 Size = 64;
    Video::ImageBuffer colour, depth;
    ASSERT_TRUE(colour.Create(0, Video::ImageBuffer::UsageRenderTarget, Video::ImageBuffer::FormatColour32, 0, Size, Size,
                              1, 1, 1, 1));
    ASSERT_TRUE(depth.Create(0, Video::ImageBuffer::UsageDepthTarget, Video::ImageBuffer::FormatDepth, 0, Size, Size, 1, 1,
                             1, 1));
    System::String error;
    Graphics::GraphicsMesh::Node root;
    root.name = "root";
    Graphics::GraphicsMesh::Shape box;
    box.kind = Graphics::GraphicsMesh::ShapeBox;
    box.colour = 0xFF00FF00u;
    box.position = Math::Vector3(0, 0, -1);
    box.size = Math::Vector3(2, 2, 2);
    Graphics::GraphicsMesh mesh;
    ASSERT_TRUE(mesh.Build({root}, {box}, error)) << error.c_str();
    Graphics::MeshInstance instance;
    instance.SetMesh(&mesh);
    // Off the middle of the picture, to the left and toward its top.
    instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(-2, 10, 2)));
    Graphics::Scene scene;
    scene.AddObject(&instance);

    BeginFrame();
    Video::Context& context = Video::Device::Get().GetContext();
    context.SetRenderTarget(&colour, &depth);
    context.SetViewport(0, 0, Size, Size);
    context.Clear(Video::ClearColour | Video::ClearDepth, 0xFFFF00FFu, 1.0f, 0);
    Graphics::Renderer renderer;
    renderer.Draw(context, 1.0f, scene, Graphics::Camera(Volume::Frustum(0.5f, 100, 60, 60), Math::Transform3(), true));
    context.SetRenderTarget(nullptr, nullptr);
    context.Reset();

    std::vector<uint32> picture(size_t(Size) * Size);
    ASSERT_TRUE(colour.CopyFromTexture(picture.data(), Size, Size));
    const auto at = [&](int32 x, int32 y) { return picture[size_t(y) * Size + size_t(x)] & 0xFFFFFF; };
    int32 green = 0, left = 0, top = 0;
    for (int32 y = 0; y < Size; ++y)
        for (int32 x = 0; x < Size; ++x)
            if (Green(at(x, y)) > 40 && Red(at(x, y)) < 30) {
                ++green;
                left += x < Size / 2;
                top += y < Size / 2;
            }
    EXPECT_GT(green, 20);
    EXPECT_EQ(left, green);   // where the camera saw it, the right way up
    EXPECT_EQ(top, green);
    EXPECT_EQ(at(Size - 1, Size - 1), 0xFF00FFu);   // the rest keeps the clear colour

    // The screen never saw any of it.
    for (uint32 p : ReadFrame()) ASSERT_EQ(p & 0xFFFFFF, Background & 0xFFFFFF);
}

}  // namespace
