// The minimap over "Dialog/Minimap.rsc" in a running town: presses move the camera, the view's
// ground corners stay finite at and above the horizon, and the pictures follow the game's buffers.
#include <cmath>

#include <algorithm>
#include <vector>

#include "GameUIFixture.h"
#include "ui/DrawList.h"
#include "game/session/GameCamera.h"
#include "game/ui/game/Minimap.h"
#include "graphics/Camera.h"
#include "ui/ControlElements.h"

namespace {

using GameUITest::GameUIFixture;

class MinimapTest : public GameUIFixture {
protected:
    // A camera at height 40 south of the origin, pitched down by the angle (negative: up).
    static Graphics::Camera Pitched(float degrees) {
        const float a = degrees * 3.14159265f / 180.0f;
        const Math::Transform3 place(Math::Vector3(1, 0, 0), Math::Vector3(0, std::cos(a), -std::sin(a)),
                                     Math::Vector3(0, std::sin(a), std::cos(a)), Math::Vector3(0, -30, 40));
        return Graphics::Camera(Volume::Frustum(0.5f, 400, 60, 45), place, true);
    }
};

TEST_F(MinimapTest, PressPointsMapThePictureOntoTheGround) {
    struct Case {
        int32 px, py, w, h, s;
        float x, y;
    } cases[] = {
        {70, 70, 140, 140, 256, 0.0f, 0.0f},           // centre -> origin
        {0, 0, 140, 140, 256, -128.0f, 128.0f},        // top left -> (-s/2, s/2)
        {139, 139, 140, 140, 256, 126.17f, -126.17f},
        {50, 25, 100, 50, 128, 0.0f, 0.0f},            // not square: each axis by its own size
        {0, 0, 100, 50, 128, -64.0f, 64.0f},
        {0, 0, 0, 0, 128, 0.0f, 0.0f},                 // an empty picture moves nothing
    };
    for (const Case& c : cases) {
        const Math::Vector3 p = MapUI::PressPoint(c.px, c.py, c.w, c.h, c.s);
        EXPECT_NEAR(p.x, c.x, 0.01f) << c.px << "," << c.py;
        EXPECT_NEAR(p.y, c.y, 0.01f) << c.px << "," << c.py;
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(MinimapTest, GroundCornersStayFiniteAtAndAboveTheHorizon) {
    const int32 s = 256;
    const float reach = float(s) * std::sqrt(2.0f);
    for (float pitch : {60.0f, 30.0f, 5.0f, 0.0f, -20.0f, -60.0f, -89.0f}) {
        Math::Vector3 corners[4];
        FrustumOutlineElement::GroundCorners(Pitched(pitch), s, corners);
        for (const Math::Vector3& c : corners) {
            EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << pitch;
            EXPECT_EQ(c.z, 0.0f) << pitch;
            // Looking up, no ray meets the ground: each stands a map diagonal away.
            if (pitch <= -60.0f) {
                EXPECT_NEAR(std::hypot(c.x - 0.0f, c.y + 30.0f), reach, 0.5f) << pitch;
            }
        }
        int32 x = 0, y = 0;
        FrustumOutlineElement::ToElement(corners[0], 140, 140, s, x, y);   // whole numbers, no overflow
    }
    int32 x = 0, y = 0;
    FrustumOutlineElement::ToElement(Math::Vector3(0, 0, 0), 140, 140, s, x, y);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 69);   // the picture's rows run down from its top: (H - 1) - H / 2
}

TEST_F(MinimapTest, APressOnTheMapMovesTheCameraAndThePicturesFollowTheBuffers) {
    GameLoop& game = StartTown(6);
    Frame(game);
    UI::UserInterface& ui = *game.GetUserInterface();
    UI::DialogInstance* window = nullptr;
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
        if (d->GetController(MapUI::GetStaticType())) window = d;
    ASSERT_NE(window, nullptr) << "the game opens its minimap at start";
    auto* map = Controller<MapUI>(window);
    EXPECT_FALSE(map->HasPictures()) << "no overview picture before the first drawn frame";

    game.SetWorldDrawn(true);
    game.Draw(0.0f);
    Frame(game);
    EXPECT_TRUE(map->HasPictures());
    EXPECT_NE(window->FindElement<UI::ImageElement>("imageMap")->GetSprite().GetSheet(), nullptr);

    game.GetCamera()->SetLookAt(Math::Vector3(20, -15, 0));
    ASSERT_TRUE(ui.Click("imageOverlay"));   // the centre of the picture
    const Math::Vector3 at = game.GetCamera()->GetLookAt();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);

    // A press event from any other element is not the map's.
    game.GetCamera()->SetLookAt(Math::Vector3(20, -15, 0));
    map->OnElementEvent(window->FindElement("imageMap"), 2, -1, 10, 10, 0, nullptr);
    EXPECT_EQ(game.GetCamera()->GetLookAt().x, 20.0f);

    // Drawing the interface with the outline over a real view adds its four lines: a closed
    // quadrilateral around the point the camera looks at (the picture's centre).
    game.GetCamera()->SetLookAt(Math::Vector3(0, 0, 0));
    game.GetCamera()->UpdateTransform();
    game.Draw(0.0f);
    const UI::Element* outline = window->FindElement("frustumOutline");
    ASSERT_NE(outline, nullptr);
    std::vector<UI::DrawItem> lines;
    for (const UI::DrawItem& item : ui.GetDrawList())
        if (item.element == outline && item.kind == UI::DrawItem::Line) lines.push_back(item);
    ASSERT_EQ(lines.size(), 4u);
    const UI::Rect screen = outline->GetScreenRect();
    int32 left = lines[0].x, right = lines[0].x, top = lines[0].y, bottom = lines[0].y;
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k);
        const UI::DrawItem& next = lines[(k + 1) % lines.size()];
        EXPECT_EQ(lines[k].endX, next.x);
        EXPECT_EQ(lines[k].endY, next.y);
        left = std::min(left, lines[k].x), right = std::max(right, lines[k].x);
        top = std::min(top, lines[k].y), bottom = std::max(bottom, lines[k].y);
    }
    const int32 cx = screen.x + screen.width / 2, cy = screen.y + screen.height / 2;
    EXPECT_LT(left, cx);
    EXPECT_GT(right, cx);
    EXPECT_LT(top, cy);
    EXPECT_GT(bottom, cy);
}

}  // namespace
