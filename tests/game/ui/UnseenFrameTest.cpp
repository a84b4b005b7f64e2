// A game that no window shows and whose world is not drawn (a headless script) lays out and draws
// no interface: nobody would see it. A capture still gets its frame.
#include "GameUIFixture.h"
#include "ui/SpriteCapture.h"
#include "video/Device.h"

namespace {

using GameUITest::GameUIFixture;

class UnseenFrameTest : public GameUIFixture {};

TEST_F(UnseenFrameTest, AnUnseenGameDrawsNoInterfaceButACaptureStillGetsItsFrame) {
    GameLoop& game = StartTown(5);
    Frame(game);
    UI::UserInterface& ui = *game.GetUserInterface();
    ASSERT_FALSE(Video::Device::Get().ShowsFrames());
    const int32 before = ui.GetDrawnFrames();
    game.Draw(0.0f);
    EXPECT_EQ(ui.GetDrawnFrames(), before + 1) << "a drawn world draws its interface";

    game.SetWorldDrawn(false);
    game.Draw(0.0f);
    Frame(game, 3);
    game.Draw(0.0f);
    EXPECT_EQ(ui.GetDrawnFrames(), before + 1);

    UI::SpriteCapture capture;
    ui.BeginSpriteCapture(&capture, UI::Rect{0, 0, 200, 200});
    game.Draw(0.0f);
    EXPECT_TRUE(ui.EndSpriteCapture(&capture));
    EXPECT_EQ(ui.GetDrawnFrames(), before + 2);

    game.SetWorldDrawn(true);
    game.Draw(0.0f);
    EXPECT_EQ(ui.GetDrawnFrames(), before + 3);
}

}  // namespace
