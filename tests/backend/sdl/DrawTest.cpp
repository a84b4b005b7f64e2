// What reaches the screen, checked on frames read back from a real OpenGL context.
#include <algorithm>
#include <cmath>

#include "TestResources.h"
#include "WindowFixture.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/MeshInstance.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"
#include "save/ProgressDisplay.h"
#include "ui/Dialog.h"
#include "ui/DrawList.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/Font.h"
#include "ui/UserInterface.h"

namespace {

using namespace WindowTest;

// The frame is one run of rows, each Width pixels long. Nothing is checked here, so the caller
// keeps x and y inside the frame.
uint32 At(const std::vector<uint32>& frame, int32 x, int32 y) { return frame[size_t(y) * Width + size_t(x)]; }

// The columns that hold anything but the background inside a rectangle: first and last, -1 if none.
void InkColumns(const std::vector<uint32>& frame, int32 x0, int32 y0, int32 x1, int32 y1, int32& first, int32& last) {
    first = last = -1;
    for (int32 x = std::max(0, x0); x < std::min(Width, x1); ++x)
        for (int32 y = std::max(0, y0); y < std::min(Height, y1); ++y)
            if ((At(frame, x, y) & 0xFFFFFF) != (Background & 0xFFFFFF)) {
                // The first column is set once and the last moves on with each inked column, so
                // gaps between letters do not matter: ink in columns 41, 42 and 50 gives 41 and
                // 50. One pixel settles a column, hence the break.
                if (first < 0) first = x;
                last = x;
                break;
            }
}

// Draws a line below the dialog, and text above it cut by a scissor to its left half.
class StrokeElement : public UI::Element {
    OBJECT_TYPE(StrokeElement)
public:
    static constexpr int32 LineY = 200, TextX = 40, TextY = 12, ClipWidth = 30;
    void Draw(UI::DrawList& list, float alpha) override {
        list.AddLine(20, LineY, 300, LineY, 0xFFFF0000u, this);
        // The scissor leaves columns 40 to 69 open at scale 1, while the text item is 200 wide, so
        // the cut comes from the scissor and not from the item's own width.
        UI::ClipRect previous = list.SetScissor(TextX, TextY - 4, ClipWidth, 30);
        UI::DrawItem text;
        text.kind = UI::DrawItem::Text;
        text.x = TextX;
        text.y = TextY;
        text.width = 200;
        text.height = 20;
        text.text = "Millbrook Millbrook";
        text.element = this;
        list.Add(text);
        // Put back before the base draws, so that the children are not cut by this element's
        // scissor.
        list.RestoreScissor(previous);
        UI::Element::Draw(list, alpha);
    }
};
OBJECT_REGISTER(StrokeElement, "UI::Element");

// A scene with one red box and a sun, shared by the 3D tests. The scene is given the addresses of
// the members beside it, so a copy of this struct would still point into the first one. It is
// declared last and therefore destroyed first, while the sun, the instance and the mesh still
// exist.
struct RedBox {
    RedBox() {
        System::String error;
        Graphics::GraphicsMesh::Node root;
        root.name = "root";
        Graphics::GraphicsMesh::Shape box;
        box.kind = Graphics::GraphicsMesh::ShapeBox;
        box.colour = 0xFFFF0000u;
        box.position = Math::Vector3(0, 0, -1);
        box.size = Math::Vector3(2, 2, 2);
        EXPECT_TRUE(mesh.Build({root}, {box}, error)) << error.c_str();
        instance.SetMesh(&mesh);
        // Full sun on the face toward the camera: red at full strength.
        sun.Set(Math::Vector3(0, 1, 0), Math::Vector4(1, 1, 1, 1), Math::Vector4(0.3f, 0.3f, 0.3f, 1));
        scene.AddGlobalObject(&sun);
        scene.AddObject(&instance);
    }
    Graphics::GraphicsMesh mesh;
    Graphics::MeshInstance instance;
    Graphics::SunLight sun;
    Graphics::Scene scene;
};

TEST(WindowDraw, LitBoxShowsWhereTheCameraLooksAndNotWhenCulled) {
    REQUIRE_WINDOW();
    RedBox f;
    Graphics::Renderer renderer;
    // With an identity transform the camera stands at the origin and looks along positive y: the
    // box at y 10 is in view, and at y -10 it is behind.
    Graphics::Camera camera(Volume::Frustum(0.5f, 100, 60, 45), Math::Transform3(), true);
    f.instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 10, 0)));
    BeginFrame();
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, f.scene, camera);
    std::vector<uint32> frame = ReadFrame();
    uint32 centre = At(frame, Width / 2, Height / 2);
    EXPECT_GE(Red(centre), 250u);
    EXPECT_LE(Green(centre), 5u);
    EXPECT_LE(Blue(centre), 5u);
    // The box is small at that distance: the corners keep the background.
    EXPECT_EQ(At(frame, 2, 2) & 0xFFFFFF, Background & 0xFFFFFF);
    EXPECT_EQ(renderer.GetCounters().culled, 0);

    // Off to the right: it shows right of the centre, not on it.
    f.instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(3, 10, 0)));
    f.scene.Clean();
    BeginFrame();
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, f.scene, camera);
    frame = ReadFrame();
    EXPECT_EQ(At(frame, Width / 2, Height / 2) & 0xFFFFFF, Background & 0xFFFFFF);
    EXPECT_GE(Red(At(frame, Width / 2 + 92, Height / 2)), 250u);   // its sunlit front face

    // Behind the camera: culled, nothing drawn.
    f.instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, -10, 0)));
    f.scene.Clean();
    BeginFrame();
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, f.scene, camera);
    frame = ReadFrame();
    EXPECT_EQ(renderer.GetCounters().culled, 1);
    // An assertion that ends the test at the first wrong pixel; an expectation would report each
    // wrong pixel of the frame.
    for (uint32 p : frame) ASSERT_EQ(p & 0xFFFFFF, Background & 0xFFFFFF);
}

// The save store's own indicator is drawn after the 3D scene, which leaves its camera, program and
// depth test behind: the square still shows, white, in the upper left corner, turned or not.
TEST(WindowDraw, TheSaveStoresTurningSquareShowsOverTheScene) {
    REQUIRE_WINDOW();
    RedBox f;
    Graphics::Renderer renderer;
    Graphics::Camera camera(Volume::Frustum(0.5f, 100, 60, 45), Math::Transform3(), true);
    f.instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 10, 0)));
    constexpr float Side = 32.0f;
    for (const float angle : {0.0f, 45.0f}) {
        SCOPED_TRACE(angle);
        BeginFrame();
        Video::Context& context = Video::Device::Get().GetContext();
        // Drawn anew for each angle, because the state the scene leaves in the context is what the
        // square has to cope with.
        renderer.Draw(context, 1.0f, f.scene, camera);
        Save::DrawTurningSquare(&context, Side, angle);
        const std::vector<uint32> frame = ReadFrame();
        // The same point is read for both angles, so it has to be one that the square covers
        // however it is turned.
        const uint32 middle = At(frame, int32(Side), int32(Side));
        EXPECT_GE(Red(middle), 250u);
        EXPECT_GE(Green(middle), 250u);
        EXPECT_GE(Blue(middle), 250u);
        EXPECT_GE(Red(At(frame, Width / 2, Height / 2)), 250u) << "the scene stays under it";
        EXPECT_EQ(At(frame, Width - 3, Height - 3) & 0xFFFFFF, Background & 0xFFFFFF);
    }
}

// The fixture's own box is already in the scene, so with left and right there are three placements
// of one mesh with a single shape.
TEST(WindowDraw, CrowdsOfOneMeshDrawAsInstances) {
    REQUIRE_WINDOW();
    RedBox f;
    Graphics::MeshInstance left, right;
    left.SetMesh(&f.mesh);
    right.SetMesh(&f.mesh);
    left.SetTransform(Math::Transform::FromTranslation(Math::Vector3(-4, 12, 0)));
    right.SetTransform(Math::Transform::FromTranslation(Math::Vector3(4, 12, 0)));
    right.SetTint(Math::Vector4(0, 1, 1, 1));   // red times this: black
    f.scene.AddObject(&left);
    f.scene.AddObject(&right);
    f.instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 12, 0)));
    Graphics::Renderer renderer;
    Graphics::Camera camera(Volume::Frustum(0.5f, 100, 60, 45), Math::Transform3(), true);
    BeginFrame();
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, f.scene, camera);
    EXPECT_EQ(renderer.GetCounters().drawCalls, 1);   // one box, three placements
    // Counts the placements beyond the first: three boxes in one call give 2.
    EXPECT_EQ(renderer.GetCounters().instanced, 2);
    std::vector<uint32> frame = ReadFrame();
    EXPECT_GE(Red(At(frame, Width / 2, Height / 2)), 250u);
    int32 leftX = Width / 2 - 85, rightX = Width / 2 + 85;
    EXPECT_GE(Red(At(frame, leftX, Height / 2)), 250u);
    EXPECT_LE(Red(At(frame, rightX, Height / 2)), 5u);   // tinted away: drawn black
    // Little red alone does not prove that a box is there, so the pixel must also differ from the
    // background.
    EXPECT_NE(At(frame, rightX, Height / 2) & 0xFFFFFF, Background & 0xFFFFFF);
}

// Puts one instance of the test dialog into a user interface of the window's size. The update with
// no time passing comes last in SetUp, so the tests can ask for rectangles at once. The fixture
// hands the instance to the interface and does not delete it.
class WindowInterface : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_WINDOW();
        dialog = TestResources::Load<UI::Dialog>("backend/window.rsc");
        ASSERT_NE(dialog, nullptr);
        ui.SetScreenSize(Width, Height);
        instance = new UI::DialogInstance(&ui, dialog);
        ui.AddDialog(instance);
        ui.Update(0.0f);
    }
    // A missing name is recorded as a failure and gives an empty rectangle instead of a null
    // access. An ASSERT cannot be used here, since it needs a function that returns nothing.
    UI::Rect PixelRect(const char* name) {
        UI::Element* e = instance->FindElement(name);
        EXPECT_NE(e, nullptr);
        return e ? e->GetScreenRect() : UI::Rect{};
    }
    UI::Dialog* dialog = nullptr;
    UI::DialogInstance* instance = nullptr;
    UI::UserInterface ui;
};

TEST_F(WindowInterface, DialogDrawsInsideItsRectanglesOnly) {
    BeginFrame();
    ui.Draw(Video::Device::Get().GetContext());
    std::vector<uint32> frame = ReadFrame();
    UI::Rect label = PixelRect("labelName");
    UI::Rect root = PixelRect("root");
    ASSERT_GT(label.width, 0);
    int32 inked = 0;
    for (int32 y = label.y; y < label.y + label.height; ++y)
        for (int32 x = label.x; x < label.x + label.width; ++x) inked += (At(frame, x, y) & 0xFFFFFF) != (Background & 0xFFFFFF);
    // Letters fill only part of their label, so a twentieth is enough: a label of 100 by 20 needs
    // more than 100 inked pixels.
    EXPECT_GT(inked, label.width * label.height / 20);
    for (int32 y = 0; y < Height; ++y)
        for (int32 x = 0; x < Width; ++x)
            if (!root.Contains(x, y)) {
                ASSERT_EQ(At(frame, x, y) & 0xFFFFFF, Background & 0xFFFFFF) << x << "," << y;
            }
}

TEST_F(WindowInterface, LinesDrawAndClippedTextStopsAtItsScissor) {
    instance->GetRoot()->AddChild(new StrokeElement());
    // The child was added after the fixture's update, so the interface is updated again before it
    // is drawn.
    ui.Update(0.0f);
    BeginFrame();
    ui.Draw(Video::Device::Get().GetContext());
    std::vector<uint32> frame = ReadFrame();
    // Reads both ends of the line and a point between them. Two rows below must be clear, which
    // bounds its thickness, and column 310 further down bounds its length.
    for (int32 x : {20, 100, 300}) {
        EXPECT_GE(Red(At(frame, x, StrokeElement::LineY)), 250u) << x;
        EXPECT_EQ(At(frame, x, StrokeElement::LineY + 2) & 0xFFFFFF, Background & 0xFFFFFF) << x;
    }
    EXPECT_EQ(At(frame, 310, StrokeElement::LineY) & 0xFFFFFF, Background & 0xFFFFFF);
    int32 first = -1, last = -1;
    // Searches the full width of rows 0 to 31, so ink from the dialog itself would count as well:
    // the resource has to leave these rows empty outside the scissor.
    InkColumns(frame, 0, 0, Width, StrokeElement::TextY + 20, first, last);
    ASSERT_GE(first, StrokeElement::TextX);
    EXPECT_LT(last, StrokeElement::TextX + StrokeElement::ClipWidth);
    // Together with the check above, the last inked column must be between 65 and 69. Text that
    // ended early by itself would fail here.
    EXPECT_GT(last, StrokeElement::TextX + StrokeElement::ClipWidth - 6);   // cut, not short
}

TEST_F(WindowInterface, TextWidthFollowsTheFontAtEachScale) {
    UI::Rect label = PixelRect("labelName");
    for (float scale : {1.0f, 2.0f}) {
        ui.SetScale(scale);
        // The layout is redone before the label is measured, otherwise its rectangle would still
        // belong to the previous scale.
        ui.UpdateLayout();
        label = PixelRect("labelName");
        BeginFrame();
        ui.Draw(Video::Device::Get().GetContext());
        std::vector<uint32> frame = ReadFrame();
        int32 first = -1, last = -1;
        // Looks 20 pixels past the label's right edge, so text that runs over is measured too and
        // not cut off at the label.
        InkColumns(frame, label.x, label.y, label.x + label.width + 20, label.y + label.height, first, last);
        // The font is measured at the size in whole pixels, 16 at scale 1 and 32 at scale 2,
        // rather than by doubling the first width.
        float expected = UI::Font::Get().MeasureLine("Millbrook", std::round(16.0f * scale));
        ASSERT_GE(first, 0);
        // Both end columns count, hence the 1: ink from column 10 to 19 is 10 wide. The tolerance
        // is 4 pixels at scale 1 and 5 at scale 2.
        EXPECT_NEAR(float(last - first + 1), expected, 3.0f + scale) << "scale " << scale;
    }
}

TEST_F(WindowInterface, HalfFadeHalvesTheBrightness) {
    // The dialog is closed and the interface updated, so that nothing but the fade is drawn over
    // the cleared frame.
    ui.CloseDialog(instance);
    ui.Update(0.0f);
    Video::Context& context = Video::Device::Get().GetContext();
    context.Reset();
    // Clears to white here instead of calling BeginFrame, because the expected brightness is
    // worked out from full white.
    context.Clear(Video::ClearColour | Video::ClearDepth, 0xFFFFFFFFu, 1.0f, 0);
    // Black with alpha 0x80, which is 128 of 255, leaves 255 - 128 = 127 of each white channel.
    ui.SetFullscreenFade(true, System::Color(0x80000000u), true);
    ui.Draw(context);
    std::vector<uint32> frame = ReadFrame();
    // Nine points, near the corners, the edges and in the middle, show that the fade covers the
    // whole screen evenly.
    for (int32 y : {10, Height / 2, Height - 10})
        for (int32 x : {10, Width / 2, Width - 10}) {
            uint32 p = At(frame, x, y);
            EXPECT_NEAR(double(Red(p)), 127.0, 3.0);
            EXPECT_NEAR(double(Green(p)), 127.0, 3.0);
            EXPECT_NEAR(double(Blue(p)), 127.0, 3.0);
        }
}

}  // namespace
