// The options window of a running town, clicked in the real window: a quick tap (the button down
// and up again before the game's next frame, as a touchpad gives) is one click, although applying
// the options steps the game, which reads the pointer again.
#include <SDL.h>

#include <string>

#include "GameWindowFixture.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/OptionsDialog.h"
#include "input/Configuration.h"
#include "ui/ControlElements.h"
#include "ui/UserInterface.h"

namespace {

using namespace WindowTest;

class OptionsWindow : public GameWindow {
protected:
    OptionsWindow() : GameWindow(1280, 720, "options_window") {}

    UI::UserInterface& Ui() { return *m_game->GetUserInterface(); }
    void Settle() {
        for (int32 i = 0; i < 600 && Ui().GetFullscreenFadeAlpha() > 0.0f; ++i) Frames(1);
        Frames(2);
    }
    void Key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.state = SDL_PRESSED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frames(1);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frames(2);
    }
    // The centre of an open element, in pixels.
    void CentreOf(const char* name, int32& x, int32& y) {
        UI::Element* e = Ui().FindOpenElement(System::String(name));
        ASSERT_NE(e, nullptr) << name;
        const UI::Rect r = e->GetScreenRect();
        x = r.x + r.width / 2;
        y = r.y + r.height / 2;
    }
    // Down and up again within one frame.
    void Tap(const char* name) {
        int32 x = 0, y = 0;
        CentreOf(name, x, y);
        PointerTo(x, y);
        Frames(2);
        PointerButton(x, y, true);
        PointerButton(x, y, false);
        Frames(2);
    }
    OptionsDialog* Options() {
        for (UI::DialogInstance* d = Ui().GetFirstDialog(); d; d = Ui().GetNextDialog(d))
            if (auto* options = Object::Cast<OptionsDialog>(d); options && !d->HasClosed()) return options;
        return nullptr;
    }
    bool PauseMenuOpen() {
        for (UI::DialogInstance* d = Ui().GetFirstDialog(); d; d = Ui().GetNextDialog(d))
            if (Object::Cast<MainMenuDialog>(d) && !d->HasClosed()) return true;
        return false;
    }
    // The pause menu by Escape, then its Options button by a held click.
    void OpenOptions() {
        Key(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(PauseMenuOpen());
        int32 x = 0, y = 0;
        CentreOf("buttonOptions", x, y);
        ClickPixel(x, y);
        ASSERT_NE(Options(), nullptr);
    }
};

TEST_F(OptionsWindow, ATapOnApplyOrOkInATownIsOneClick) {
    StartGame(5, "Brackenford", "Game/StartCondition/Settlers.rsc");
    ASSERT_FALSE(HasFailure());
    Settle();
    OpenOptions();
    ASSERT_FALSE(HasFailure());

    // Apply keeps the window; what it applied is in the settings.
    auto* edge = Object::Cast<UI::CheckElement>(Ui().FindOpenElement(System::String("checkEdgeScroll")));
    ASSERT_NE(edge, nullptr);
    const bool wasOn = m_settings.edgeScroll;
    edge->SetChecked(!wasOn);
    Tap("buttonApply");
    ASSERT_NE(Options(), nullptr) << "Apply leaves the window open";
    EXPECT_EQ(m_settings.edgeScroll, !wasOn);

    // OK closes the options alone: the pause menu under them took no click.
    Tap("buttonOk");
    EXPECT_EQ(Options(), nullptr);
    EXPECT_TRUE(PauseMenuOpen());
    Frames(5);
    EXPECT_TRUE(m_game->HasLoaded());
}

}  // namespace
