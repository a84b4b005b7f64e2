// The options window of a running town, clicked in the real window: a quick tap (the button down
// and up again before the game's next frame, as a touchpad gives) is one click, although applying
// the options steps the game, which reads the pointer again.
#include <SDL.h>

#include <string>

#include "GameWindowFixture.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/OptionsDialog.h"
#include "input/Configuration.h"
#include "ui/ControlElements.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"
#include "video/Configuration.h"
#include "video/Device.h"

namespace {

using namespace WindowTest;

// What a test of the video options changes, put back on every way out of it (a failed assertion
// too): the video settings as they were and the window out of full screen, so that the program's
// later tests find the window the fixture gives back its size.
class VideoSettingsKept {
public:
    VideoSettingsKept() : m_stored(Video::Configuration::Get()) {}
    ~VideoSettingsKept() {
        Video::Configuration::Get() = m_stored;
        if (Sdl::SdlBackend* window = Window())
            if (SDL_GetWindowFlags(window->GetWindow()) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window->GetWindow(), 0);
    }
    VideoSettingsKept(const VideoSettingsKept&) = delete;
    VideoSettingsKept& operator=(const VideoSettingsKept&) = delete;

private:
    const Video::Configuration m_stored;
};

// The window's rectangle on the desktop lies inside its display's usable area.
::testing::AssertionResult OnItsDisplay(SDL_Window* window) {
    SDL_Rect usable{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0)
        return ::testing::AssertionFailure() << "no usable area of the display: " << SDL_GetError();
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    if (x >= usable.x && y >= usable.y && x + w <= usable.x + usable.w && y + h <= usable.y + usable.h)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window " << w << "x" << h << "+" << x << "+" << y
                                         << " leaves the display's usable " << usable.w << "x" << usable.h << "+"
                                         << usable.x << "+" << usable.y;
}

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

// OK puts the video settings into effect at once: a chosen size is the window's size before the
// next frame, and a window grown from the middle of the display stays on it; full screen takes
// the display's mode (what SDL reports for the screen) and leaving it gives the window its size
// back; a new smoothing says it waits for the next start.
TEST_F(OptionsWindow, OkChangesTheWindowAtOnceAndSaysWhatWaitsForARestart) {
    const VideoSettingsKept kept;
    // The settings the window was opened with, as the program opens it.
    Video::Configuration::Get().SetWidth(1280);
    Video::Configuration::Get().SetHeight(720);
    Video::Configuration::Get().SetWindowSize(1280, 720);
    Video::Configuration::Get().SetFullscreen(false);
    StartGame(5, "Brackenford", "Game/StartCondition/Settlers.rsc");
    ASSERT_FALSE(HasFailure());
    Settle();
    SDL_Window* window = Window()->GetWindow();
    Video::Device& video = Video::Device::Get();
    ASSERT_EQ(video.GetWidth(), 1280);
    ASSERT_EQ(video.GetHeight(), 720);
    // Where the program opens it: in the middle of the display.
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    Frames(2);
    ASSERT_TRUE(OnItsDisplay(window));

    // A listed mode of another size than the window's.
    OpenOptions();
    ASSERT_FALSE(HasFailure());
    auto* resolution = Object::Cast<UI::ComboElement>(Ui().FindOpenElement(System::String("comboResolution")));
    ASSERT_NE(resolution, nullptr);
    const Video::Adapter& adapter = video.GetInterface(0).GetAdapter(0);
    int32 item = -1;
    for (int32 i = 0; i < resolution->GetItemCount() && item < 0; ++i) {
        const Video::DisplayMode& mode = adapter.GetDisplayMode(resolution->GetItemData(i));
        if (mode.width != 1280 || mode.height != 720) item = i;
    }
    ASSERT_GE(item, 0) << "the display lists no other size";
    const Video::DisplayMode& chosen = adapter.GetDisplayMode(resolution->GetItemData(item));
    ASSERT_TRUE(Ui().Pick("comboResolution", item));
    Tap("buttonOk");
    EXPECT_EQ(Options(), nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, chosen.width);
    EXPECT_EQ(h, chosen.height);
    EXPECT_EQ(video.GetWidth(), chosen.width);
    EXPECT_EQ(video.GetHeight(), chosen.height);
    EXPECT_EQ(Video::Configuration::Get().GetWindowWidth(), chosen.width);
    EXPECT_EQ(Ui().GetScreenWidth(), chosen.width) << "the interface lays out for the new size";
    EXPECT_TRUE(OnItsDisplay(window));

    // Full screen on: the window covers the display in the mode SDL gives it.
    Settle();
    Key(SDL_SCANCODE_ESCAPE);   // the pause menu closes; the next opens it again
    OpenOptions();
    ASSERT_FALSE(HasFailure());
    Tap("checkFullscreen");
    Tap("buttonOk");
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetWindowDisplayMode(window, &mode), 0) << SDL_GetError();
    Frames(3);
    EXPECT_EQ(video.GetWidth(), mode.w);
    EXPECT_EQ(video.GetHeight(), mode.h);
    EXPECT_TRUE(Video::Configuration::Get().IsFullscreen());

    // And off again: the window's own size comes back.
    Settle();
    Key(SDL_SCANCODE_ESCAPE);
    OpenOptions();
    ASSERT_FALSE(HasFailure());
    Tap("checkFullscreen");
    Tap("buttonOk");
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, chosen.width);
    EXPECT_EQ(h, chosen.height);
    EXPECT_FALSE(Video::Configuration::Get().IsFullscreen());

    // Another smoothing: in its tooltip and after OK, it waits for the next start.
    Key(SDL_SCANCODE_ESCAPE);
    OpenOptions();
    ASSERT_FALSE(HasFailure());
    auto* smoothing = Object::Cast<UI::ComboElement>(Ui().FindOpenElement(System::String("comboAntialias")));
    ASSERT_NE(smoothing, nullptr);
    EXPECT_NE(smoothing->GetTooltip().ToString().Find("next starts"), -1);
    const int32 running = Window()->GetVideo().GetRunningMultisample();
    int32 other = -1;
    for (int32 i = 0; i < smoothing->GetItemCount() && other < 0; ++i)
        if (smoothing->GetItemData(i) != running) other = i;
    if (other < 0)
        GTEST_SKIP() << "the display offers " << smoothing->GetItemCount()
                     << " smoothing choice(s), none but the running one: the restart message is not checked";
    ASSERT_TRUE(Ui().Pick("comboAntialias", other));
    Tap("buttonOk");
    Frames(2);
    auto* text = Object::Cast<UI::TextElement>(Ui().FindOpenElement(System::String("textMessage")));
    ASSERT_NE(text, nullptr) << "no message after OK";
    EXPECT_NE(std::string(text->GetText().c_str()).find("when the game next starts"), std::string::npos);
    EXPECT_EQ(Window()->GetVideo().GetRunningMultisample(), running);
}

}  // namespace
