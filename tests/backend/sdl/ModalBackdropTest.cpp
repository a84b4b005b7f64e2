// A question asked over a running town, as a real window shows it: the pause menu's quit question
// draws its own frames, and behind it the town stays drawn, dimmed like the windows under it,
// not a blank screen.
#include <algorithm>
#include <memory>
#include <vector>

#include "GameWindowFixture.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "input/Configuration.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

namespace {

constexpr int32 TownWidth = 640;
constexpr int32 TownHeight = 360;

class ModalBackdrop : public WindowTest::GameWindow {
protected:
    ModalBackdrop() : GameWindow(TownWidth, TownHeight, "modal_backdrop") {}

    static bool Inside(const UI::Rect& r, int32 x, int32 y) {
        return x >= r.x - 2 && y >= r.y - 2 && x < r.x + r.width + 2 && y < r.y + r.height + 2;
    }
};

TEST_F(ModalBackdrop, TheQuitQuestionDimsTheTownBehindIt) {
    GameLoop& game = StartRiverTown();
    ASSERT_TRUE(game.HasLoaded());
    UI::UserInterface& ui = *game.GetUserInterface();
    game.GetPlayer()->OpenPauseMenu();
    // Past the fade-in of the game and of the menu.
    Frames(120);
    ui.EnableCursor(false);
    WindowTest::BeginFrame();
    game.Draw(1.0f);
    const std::vector<uint32> town = WindowTest::ReadFrame();

    // The question's frames are drawn by whoever runs them; this one draws one and answers
    // Cancel, so the game goes on.
    std::vector<uint32> asked;
    std::vector<UI::Rect> windows;
    ui.SetModalPump([&](UI::UserInterface& modal, int32 frame) {
        if (frame < 3) {
            modal.Update(0.0f);
            return true;
        }
        WindowTest::BeginFrame();
        modal.Draw(&Video::Device::Get().GetContext());
        asked = WindowTest::ReadFrame();
        for (UI::DialogInstance* d = modal.GetFirstDialog(); d; d = modal.GetNextDialog(d))
            if (d->GetRoot() && !d->GetRoot()->IsHidden()) windows.push_back(d->GetRoot()->GetScreenRect());
        return false;
    });
    ASSERT_TRUE(ui.Click("buttonQuit"));
    ui.SetModalPump(nullptr);
    ASSERT_EQ(asked.size(), town.size()) << "the question drew a frame";

    // Where neither the town's windows nor the question lie, each pixel is the town's, dimmed.
    const uint32 cover = UI::ModalDimColor >> 24;
    int32 looked = 0, dimmed = 0, lit = 0;
    for (int32 y = 4; y < TownHeight; y += 7)
        for (int32 x = 4; x < TownWidth; x += 7) {
            if (std::any_of(windows.begin(), windows.end(), [&](const UI::Rect& r) { return Inside(r, x, y); })) continue;
            const uint32 before = town[size_t(y) * TownWidth + size_t(x)];
            const uint32 after = asked[size_t(y) * TownWidth + size_t(x)];
            const uint32 brightness = WindowTest::Red(before) + WindowTest::Green(before) + WindowTest::Blue(before);
            if (brightness < 90) continue;   // too dark to tell dimmed from black
            ++looked;
            bool same = true;
            for (uint32 shift : {16u, 8u, 0u}) {
                const int32 expect = int32(((before >> shift) & 0xFF) * (255 - cover) / 255);
                same = same && std::abs(int32((after >> shift) & 0xFF) - expect) <= 4;
            }
            dimmed += same ? 1 : 0;
            lit += (WindowTest::Red(after) + WindowTest::Green(after) + WindowTest::Blue(after)) > 20 ? 1 : 0;
        }
    ASSERT_GT(looked, 200) << "a town to look at beside the windows";
    EXPECT_EQ(lit, looked) << "the town went black behind the question";
    EXPECT_GE(dimmed * 10, looked * 9) << "the town behind the question is not the town dimmed";
}

}  // namespace
