// The tutorial's arrow in a running town: laid out beside the element it points at, whichever
// corner its angle names, and above a building, which it follows on screen; it hides once the
// building is gone, never reading it after it was freed.
#include "GameUIFixture.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameCamera.h"
#include "game/town/MapComponent.h"
#include "game/tutorial/TutorialServices.h"
#include "game/ui/frontend/TutorialHighlightDialog.h"
#include "game/world/Map.h"
#include "ui/ControlElements.h"
#include "ui/DialogHandle.h"

namespace {

using GameUITest::GameUIFixture;

class HighlightArrowTest : public GameUIFixture {};

TEST_F(HighlightArrowTest, TheArrowIsLaidOutOffTheCornerOfItsElementThatItsAngleNames) {
    GameLoop& game = StartTown(8);
    UI::UserInterface& ui = *game.GetUserInterface();
    Frame(game, 2);
    UI::Element* faster = ui.FindOpenElement("Toolbar_Faster");
    ASSERT_NE(faster, nullptr);
    for (int32 angle : {0, 90, 180, 270}) {
        SCOPED_TRACE(angle);
        auto* highlight = new TutorialHighlightDialog(&ui, LoadDialog("Dialog/TutorialHighlight.rsc"), faster->GetDialog(),
                                                      faster, angle, nullptr);
        ui.AddDialog(highlight);
        Frame(game, 3);
        ASSERT_NE(highlight->arrow, nullptr);
        const UI::Rect t = faster->GetRect(), a = highlight->arrow->GetRect();
        const int32 side = highlight->arrow->GetSprite().Width();
        ASSERT_GT(side, 0);
        EXPECT_EQ(a.width, side);
        // The arrow's box touches the corner, give or take the bob.
        const int32 x = (angle == 0 || angle == 90) ? t.x - side : t.x + t.width;
        const int32 y = (angle == 0 || angle == 270) ? t.y - side : t.y + t.height;
        const int32 bob = static_cast<int32>(HighlightLimits::BobAmplitude) + 1;
        EXPECT_NEAR(a.x, x, bob) << "the arrow at " << a.x << "," << a.y << " for an element at " << t.x << "," << t.y;
        EXPECT_NEAR(a.y, y, bob) << "the arrow at " << a.x << "," << a.y << " for an element at " << t.x << "," << t.y;
        EXPECT_FLOAT_EQ(highlight->arrow->GetRotation(), static_cast<float>(-angle));
        ui.CloseDialog(highlight);
        Frame(game, 1);
    }
}

TEST_F(HighlightArrowTest, TheArrowHidesWhenItsBuildingIsTornDown) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GT(town.CountResidences(), 0);
    ComponentEntity* home = town.GetResidence(0);
    int32 x = 0, y = 0, w = 0, h = 0;
    home->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    Math::Vector3 p = game.GetMap()->GetCellSurfacePoint(x + w / 2, y + h / 2);
    p.z = 0.0f;
    game.GetCamera()->SetLookAt(p);
    game.GetCamera()->UpdateTransform();

    UI::UserInterface& ui = *game.GetUserInterface();
    auto* highlight = new TutorialHighlightDialog(&ui, LoadDialog("Dialog/TutorialHighlight.rsc"), nullptr, nullptr, 0, home);
    UI::DialogHandle held(highlight);
    ui.AddDialog(highlight);
    Frame(game, 2);
    ASSERT_NE(highlight->arrow, nullptr);
    EXPECT_FALSE(highlight->arrow->IsHidden()) << "the building is on screen";
    // Above the building's centre on screen, its foot there give or take the bob.
    UI::Rect r;
    ASSERT_TRUE(GetTutorialPlayer().GetEntityScreenRect(home, r));
    const UI::Rect a = highlight->arrow->GetRect();
    EXPECT_NEAR(a.x + a.width / 2, r.x + r.width / 2, 1);
    EXPECT_NEAR(a.y + a.height, r.y + r.height / 2, static_cast<int32>(HighlightLimits::BobAmplitude) + 1);

    game.GetEntityManager()->Remove(home);
    game.GetPlayer()->paused = false;
    game.Update(Engine::MainLoop::FixedStep);   // freed at the end of the step
    Frame(game, 2);
    ASSERT_NE(held.Get(), nullptr) << "the arrow's window stays until its setup goes";
    EXPECT_TRUE(highlight->arrow->IsHidden());
}

}  // namespace
