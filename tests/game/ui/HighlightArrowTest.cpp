// The tutorial's arrow over a building, in a running town: it follows the building on screen,
// and hides once the building is gone, never reading it after it was freed.
#include "GameUIFixture.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameCamera.h"
#include "game/town/MapComponent.h"
#include "game/ui/frontend/TutorialHighlightDialog.h"
#include "game/world/Map.h"
#include "ui/ControlElements.h"
#include "ui/DialogHandle.h"

namespace {

using GameUITest::GameUIFixture;

class HighlightArrowTest : public GameUIFixture {};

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

    game.GetEntityManager()->Remove(home);
    game.GetPlayer()->paused = false;
    game.Update(Engine::MainLoop::FixedStep);   // freed at the end of the step
    Frame(game, 2);
    ASSERT_NE(held.Get(), nullptr) << "the arrow's window stays until its setup goes";
    EXPECT_TRUE(highlight->arrow->IsHidden());
}

}  // namespace
