// The pointer a running town shows, through the frame as the player meets it: the active tool's
// cursor over the world (the hand of the default tool, the place cursor while a building is
// being placed), the interface's own over its windows.
#include <gtest/gtest.h>

#include "GameUIFixture.h"
#include "game/entity/ComponentDescription.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "input/Configuration.h"
#include "ui/Element.h"
#include "video/Device.h"

namespace {

class RunningCursor : public GameUITest::GameUIFixture {
protected:
    // Frames that read the pointer the backend was given, as the main loop's do.
    static void PointerFrames(GameLoop& game) {
        for (int32 i = 0; i < 2; ++i) {
            Input::Configuration::Get()->GetDevice().Update();
            Frame(game);
        }
    }
};

TEST_F(RunningCursor, TheToolsCursorOverTheWorldAndTheInterfacesOverAWindow) {
    GameLoop& game = StartTown(4);
    UI::UserInterface& ui = *game.GetUserInterface();
    const Video::Device& video = Video::Device::Get();
    // The middle of the screen shows the town, no window.
    m_backend.SetMousePosition(float(video.GetWidth() / 2), float(video.GetHeight() / 2));
    PointerFrames(game);
    ASSERT_FALSE(ui.IsPointerOverInterface());
    EXPECT_EQ(ui.GetCursor(), m_global->GetCursor(CursorHand)) << "the default tool";

    auto* woodcutter = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Woodcutter.rsc")));
    ASSERT_NE(woodcutter, nullptr);
    game.GetPlayer()->SetTool(woodcutter);
    PointerFrames(game);
    EXPECT_EQ(ui.GetCursor(), m_global->GetCursor(CursorPlace)) << "placing a building";

    // Over a window the interface answers, whatever tool is active.
    UI::DialogInstance* window = OpenWindow(game, "Dialog/Pause.rsc");
    ASSERT_NE(window, nullptr);
    UI::Element* button = window->FindElement("buttonResume");
    ASSERT_NE(button, nullptr);
    const UI::Rect r = button->GetScreenRect();
    m_backend.SetMousePosition(float(r.x + r.width / 2), float(r.y + r.height / 2));
    PointerFrames(game);
    ASSERT_TRUE(ui.IsPointerOverInterface());
    const UI::Cursor* shown = ui.GetCursor();
    EXPECT_TRUE(shown == m_global->GetCursor(CursorArrow) || shown == m_global->GetCursor(CursorHand));
    EXPECT_NE(shown, m_global->GetCursor(CursorPlace));
    for (int32 i = 0; i < CursorCount; ++i) EXPECT_NE(m_global->GetCursor(i), nullptr) << i;
}

// The save indicator stays open for the whole game in a corner of the screen: while no save runs,
// the world under that corner still takes the pointer.
TEST_F(RunningCursor, TheIdleSaveIndicatorLeavesItsCornerToTheWorld) {
    GameLoop& game = StartTown(4);
    UI::UserInterface& ui = *game.GetUserInterface();
    AutoSaveDialog* indicator = AutoSaveDialog::Open(ui);
    ASSERT_NE(indicator, nullptr);
    PointerFrames(game);
    const UI::Rect r = indicator->GetRoot()->GetScreenRect();
    ASSERT_GT(r.width, 0);
    m_backend.SetMousePosition(float(r.x + r.width / 2), float(r.y + r.height / 2));
    PointerFrames(game);
    EXPECT_FALSE(ui.IsPointerOverInterface());
    EXPECT_EQ(ui.GetCursor(), m_global->GetCursor(CursorHand));
}

}  // namespace
