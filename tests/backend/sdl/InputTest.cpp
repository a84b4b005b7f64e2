// Events as SDL delivers them (pushed onto its queue) reach the engine's input and interface; in
// a running town, bursts of them between two frames act as the player made them.
#include <SDL.h>

#include "GameWindowFixture.h"
#include "TestResources.h"
#include "WindowFixture.h"
#include "backend/sdl/KeyMapping.h"
#include "game/session/Player.h"
#include "game/session/PlayerLimits.h"
#include "game/tools/ToolbarDialog.h"
#include "game/ui/frontend/HelpUI.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/OptionsDialog.h"
#include "input/Configuration.h"
#include "input/Device.h"
#include "input/KeyCodes.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/SliderElement.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

namespace {

using namespace WindowTest;

// Records the clicks of its dialog.
class ClickDialog : public UI::DialogInstance {
public:
    using UI::DialogInstance::DialogInstance;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override {
        if (type == UI::EventClick) clicked.push_back(id);
        UI::DialogInstance::OnElementEvent(element, type, id, a, b, c, data);
    }
    std::vector<int32> clicked;
};

void Push(const SDL_Event& event) {
    SDL_Event copy = event;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

// One frame as the main loop runs it: events, devices, interface.
void Frame(Input::Device& device, UI::UserInterface& ui) {
    ASSERT_TRUE(Window()->PumpEvents());
    device.Update();
    ui.ReadPointer(device);
    ui.ReadKeys(device);
    ui.Update(1.0f / 60.0f);
}

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_WINDOW();
        Window()->PumpEvents();   // whatever the window system sent so far
        device.Update();
        device.ResetState();
        dialog = TestResources::Load<UI::Dialog>("backend/window.rsc");
        ASSERT_NE(dialog, nullptr);
        ui.SetScreenSize(Width, Height);
        instance = new ClickDialog(&ui, dialog);
        ui.AddDialog(instance);
        ui.Update(0.0f);
    }
    UI::Rect PixelRect(const char* name) { return instance->FindElement(name)->GetScreenRect(); }

    Input::Device device;
    UI::UserInterface ui;
    UI::Dialog* dialog = nullptr;
    ClickDialog* instance = nullptr;
};

TEST_F(WindowInput, ClickPressesTheButtonAndTypingFillsTheEdit) {
    UI::Rect button = PixelRect("buttonGo");
    int32 bx = button.x + button.width / 2, by = button.y + button.height / 2;
    PointerTo(bx, by);
    PointerButton(bx, by, true);
    Frame(device, ui);
    EXPECT_TRUE(device.Pressed(Input::DeviceMouse, 0, Input::MouseLeft));
    PointerButton(bx, by, false);
    Frame(device, ui);
    EXPECT_EQ(instance->clicked, std::vector<int32>{3});

    // Click into the edit field, then type: text events go to it, a backspace takes one back.
    UI::Rect edit = PixelRect("editName");
    int32 ex = edit.x + 4, ey = edit.y + edit.height / 2;
    PointerTo(ex, ey);
    PointerButton(ex, ey, true);
    Frame(device, ui);
    PointerButton(ex, ey, false);
    Frame(device, ui);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Ashfordé", sizeof(text.text.text));
    Push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    Push(key);
    Frame(device, ui);
    EXPECT_TRUE(device.IsDown(Input::DeviceKeyboard, 0, Input::KeyBackspace));
    auto* field = dynamic_cast<UI::EditElement*>(instance->FindElement("editName"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText().str(), "Ashford");
    key.type = SDL_KEYUP;
    Push(key);
    Frame(device, ui);
    EXPECT_TRUE(device.Released(Input::DeviceKeyboard, 0, Input::KeyBackspace));

    // Home moves the caret to the start: what is typed next goes in front. While the edit holds
    // the keyboard the game's key polls leave the keys alone.
    EXPECT_TRUE(ui.HoldsKeyboard());
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_HOME;
    Push(key);
    Frame(device, ui);
    key.type = SDL_KEYUP;
    Push(key);
    SDL_strlcpy(text.text.text, "N", sizeof(text.text.text));
    Push(text);
    Frame(device, ui);
    EXPECT_EQ(field->GetText().str(), "NAshford");
}

// A quick tap on a touchpad: the window system delivers the press and the release before the
// next frame reads the state, which then shows the button up as it was.
TEST_F(WindowInput, APressAndReleaseWithinOneFrameClick) {
    UI::Rect button = PixelRect("buttonGo");
    int32 bx = button.x + button.width / 2, by = button.y + button.height / 2;
    PointerTo(bx, by);
    Frame(device, ui);
    PointerButton(bx, by, true);
    PointerButton(bx, by, false);
    Frame(device, ui);
    EXPECT_TRUE(device.Pressed(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_TRUE(device.Released(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_FALSE(device.IsDown(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_EQ(instance->clicked, std::vector<int32>{3});
    Frame(device, ui);
    EXPECT_EQ(instance->clicked, std::vector<int32>{3});   // one click, not one a frame

    // Another tap, and a key tapped in the same frame: the key too was pressed in it.
    PointerButton(bx, by, true);
    PointerButton(bx, by, false);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_P;
    Push(key);
    key.type = SDL_KEYUP;
    Push(key);
    Frame(device, ui);
    EXPECT_EQ(instance->clicked, (std::vector<int32>{3, 3}));
    EXPECT_TRUE(device.Pressed(Input::DeviceKeyboard, 0, Sdl::MapScancode(SDL_SCANCODE_P)));
    EXPECT_FALSE(device.IsDown(Input::DeviceKeyboard, 0, Sdl::MapScancode(SDL_SCANCODE_P)));
}

// A click and a quick move away in one frame: the click acts where it was made, the move shows
// in the next frame; a press, a drag and a release in one frame read as a drag over two.
TEST_F(WindowInput, AClickActsWhereItWasMadeWhenThePointerMovesOnInTheSameFrame) {
    UI::Rect button = PixelRect("buttonGo");
    const int32 bx = button.x + button.width / 2, by = button.y + button.height / 2;
    const int32 awayX = Width - 10, awayY = Height - 10;
    PointerTo(bx, by);
    Frame(device, ui);
    PointerButton(bx, by, true);
    PointerButton(bx, by, false);
    PointerTo(awayX, awayY);
    Frame(device, ui);
    EXPECT_TRUE(device.Pressed(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_TRUE(device.Released(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseX), float(bx));
    EXPECT_EQ(instance->clicked, std::vector<int32>{3});
    Frame(device, ui);
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseX), float(awayX));
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseY), float(awayY));
    EXPECT_FALSE(device.Pressed(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_EQ(instance->clicked, std::vector<int32>{3});

    // Pressed at one place, dragged and released at another before a frame reads any of it: a
    // frame with the press, one with the button held where the drag ended, one with the release.
    PointerTo(60, 200);
    Frame(device, ui);
    PointerButton(60, 200, true);
    PointerTo(90, 210);
    PointerTo(120, 220);
    PointerButton(120, 220, false);
    Frame(device, ui);
    EXPECT_TRUE(device.Pressed(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_TRUE(device.IsDown(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_FALSE(device.Released(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseX), 60.0f);
    Frame(device, ui);
    EXPECT_TRUE(device.IsDown(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_FALSE(device.Released(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseX), 120.0f);
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseY), 220.0f);
    Frame(device, ui);
    EXPECT_TRUE(device.Released(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseX), 120.0f);
}

// Ctrl+A as the window system sends a quick chord (all four key events before one frame): the
// edit's text is selected, and what is typed next replaces it.
TEST_F(WindowInput, ControlAChordSelectsTheEditsText) {
    UI::Rect edit = PixelRect("editName");
    PointerTo(edit.x + 4, edit.y + edit.height / 2);
    PointerButton(edit.x + 4, edit.y + edit.height / 2, true);
    Frame(device, ui);
    PointerButton(edit.x + 4, edit.y + edit.height / 2, false);
    Frame(device, ui);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Oakridge", sizeof(text.text.text));
    Push(text);
    Frame(device, ui);
    SDL_Event key{};
    for (SDL_Scancode code : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_A}) {
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = code;
        Push(key);
    }
    for (SDL_Scancode code : {SDL_SCANCODE_A, SDL_SCANCODE_LCTRL}) {
        key.type = SDL_KEYUP;
        key.key.keysym.scancode = code;
        Push(key);
    }
    Frame(device, ui);
    SDL_strlcpy(text.text.text, "Elm", sizeof(text.text.text));
    Push(text);
    Frame(device, ui);
    auto* field = dynamic_cast<UI::EditElement*>(instance->FindElement("editName"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText().str(), "Elm");
}

TEST_F(WindowInput, HeldBackspaceRepeatsAtTheSystemsRate) {
    UI::Rect edit = PixelRect("editName");
    PointerTo(edit.x + 4, edit.y + edit.height / 2);
    PointerButton(edit.x + 4, edit.y + edit.height / 2, true);
    Frame(device, ui);
    PointerButton(edit.x + 4, edit.y + edit.height / 2, false);
    Frame(device, ui);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Oakridge", sizeof(text.text.text));
    Push(text);
    Frame(device, ui);
    auto* field = dynamic_cast<UI::EditElement*>(instance->FindElement("editName"));
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->GetText().str(), "Oakridge");

    // Pressed, then held: the system sends two repeats in one frame and one in the next.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    Push(key);
    Frame(device, ui);
    EXPECT_EQ(field->GetText().str(), "Oakridg");
    key.key.repeat = 1;
    Push(key);
    Push(key);
    Frame(device, ui);
    EXPECT_EQ(field->GetText().str(), "Oakri");
    EXPECT_EQ(device.PressesWithRepeats(Input::DeviceKeyboard, 0, Input::KeyBackspace), 2);
    EXPECT_FALSE(device.Pressed(Input::DeviceKeyboard, 0, Input::KeyBackspace));
    Push(key);
    Frame(device, ui);
    EXPECT_EQ(field->GetText().str(), "Oakr");
    // Still held without repeats: nothing more goes.
    Frame(device, ui);
    EXPECT_EQ(field->GetText().str(), "Oakr");
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    Push(key);
    Frame(device, ui);
    EXPECT_EQ(device.PressesWithRepeats(Input::DeviceKeyboard, 0, Input::KeyBackspace), 0);

}

TEST_F(WindowInput, WheelAndDragReachTheEngine) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(wheel);
    Frame(device, ui);
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseWheel), 2.0f);
    Frame(device, ui);
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseWheel), 0.0f);   // a step, not a state

    // A right-button drag: held across frames while the pointer moves.
    PointerTo(100, 100);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 100;
    press.button.y = 100;
    Push(press);
    Frame(device, ui);
    PointerTo(130, 90);
    Frame(device, ui);
    EXPECT_TRUE(device.IsDown(Input::DeviceMouse, 0, Input::MouseRight));
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseDeltaX), 30.0f);
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseDeltaY), -10.0f);
    press.type = SDL_MOUSEBUTTONUP;   // where the pointer is, as the window system sends it
    press.button.x = 130;
    press.button.y = 90;
    Push(press);
    Frame(device, ui);
    EXPECT_TRUE(device.Released(Input::DeviceMouse, 0, Input::MouseRight));
}

// A running town, and bursts of events pushed before one frame reads them, as a player's quick
// hand makes them on a slow frame.
class WindowInputInTown : public GameWindow {
protected:
    WindowInputInTown() : GameWindow(1280, 720, "input_in_town") {}

    void StartTown() {
        StartGame(5, "Brackenford", "Game/StartCondition/Settlers.rsc");
        for (int32 i = 0; i < 600 && Ui().GetFullscreenFadeAlpha() > 0.0f; ++i) Frames(1);
        Frames(2);
    }
    UI::UserInterface& Ui() { return *m_game->GetUserInterface(); }
    Player& Hand() { return *m_game->GetPlayer(); }
    // An open element's rectangle in pixels.
    UI::Rect PixelsOf(const UI::Element& e) {
        const UI::Rect r = e.GetScreenRect();
        const float scale = Ui().GetScale();
        return {int32(float(r.x) * scale), int32(float(r.y) * scale), int32(float(r.width) * scale),
                int32(float(r.height) * scale)};
    }
    UI::Element* Open(const char* name) { return Ui().FindOpenElement(System::String(name)); }
    void ClickOn(const char* name) {
        UI::Element* e = Open(name);
        ASSERT_NE(e, nullptr) << name;
        const UI::Rect r = PixelsOf(*e);
        ClickPixel(r.x + r.width / 2, r.y + r.height / 2);
    }
    static void PushKey(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        PushEvent(e);
    }
    // Press, a few moves and the release, all before the next frame.
    static void Flick(int32 fromX, int32 fromY, int32 toX, int32 toY) {
        PointerButton(fromX, fromY, true);
        for (int32 step = 1; step <= 3; ++step)
            PointerTo(fromX + (toX - fromX) * step / 3, fromY + (toY - fromY) * step / 3);
        PointerButton(toX, toY, false);
    }
};

TEST_F(WindowInputInTown, ASliderFlickedInOneBurstEndsWhereItWasLetGo) {
    StartTown();
    ASSERT_FALSE(HasFailure());
    PushKey(SDL_SCANCODE_ESCAPE, true), PushKey(SDL_SCANCODE_ESCAPE, false);
    Frames(2);
    ClickOn("buttonOptions");
    ClickOn("tabGame");
    ASSERT_FALSE(HasFailure());
    auto* slider = Object::Cast<UI::SliderElement>(Open("sliderUIScale"));
    ASSERT_NE(slider, nullptr);
    const float scale = Ui().GetScale();
    const UI::Rect track = slider->GetTrackRect();
    auto pixelAt = [&](float value) {
        const float t = (value - slider->GetMinimum()) / (slider->GetMaximum() - slider->GetMinimum());
        return int32((float(track.x) + t * float(track.width)) * scale);
    };
    const int32 y = int32((float(track.y) + float(track.height) / 2.0f) * scale);
    const float start = slider->GetValue();
    const float target = slider->GetMinimum() + (slider->GetMaximum() - slider->GetMinimum()) * 0.8f;
    ASSERT_GT(target - start, 10.0f) << "the flick goes a fair way";
    PointerTo(pixelAt(start), y);
    Frames(2);
    Flick(pixelAt(start), y, pixelAt(target), y);
    Frames(3);
    EXPECT_NEAR(slider->GetValue(), target, 1.5f) << "flicked from " << start;

    // And back down in another burst.
    Flick(pixelAt(target), y, pixelAt(start), y);
    Frames(3);
    EXPECT_NEAR(slider->GetValue(), start, 1.5f);
}

TEST_F(WindowInputInTown, AWindowDraggedByItsTitleInOneBurstMovesTheWholeWay) {
    StartTown();
    ASSERT_FALSE(HasFailure());
    ClickOn("Toolbar_HelpWindow");
    ASSERT_FALSE(HasFailure());
    UI::DialogInstance* help = nullptr;
    for (UI::DialogInstance* d = Ui().GetFirstDialog(); d && !help; d = Ui().GetNextDialog(d))
        if (d->GetController(HelpUI::GetStaticType()) && !d->HasClosed()) help = d;
    ASSERT_NE(help, nullptr);
    UI::Element* title = help->FindElement("borderTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(Ui().GetScale(), 1.0f) << "pixels are interface units";
    const int32 x0 = help->GetUpperLeftX(), y0 = help->GetUpperLeftY();
    const UI::Rect grip = PixelsOf(*title);
    const int32 gx = grip.x + grip.width / 2, gy = grip.y + grip.height / 2;
    PointerTo(gx, gy);
    Frames(2);
    Flick(gx, gy, gx + 150, gy + 90);
    Frames(3);
    EXPECT_EQ(help->GetUpperLeftX(), x0 + 150);
    EXPECT_EQ(help->GetUpperLeftY(), y0 + 90);
    EXPECT_FALSE(Ui().IsPointerDown());

    // Let go, the window stays where it was dropped when the pointer moves on.
    PointerTo(gx + 300, gy + 200);
    Frames(2);
    EXPECT_EQ(help->GetUpperLeftX(), x0 + 150);
}

// Three clicks on Faster before one frame: three steps, one a frame; the same for three presses
// of the Slower key, and Space twice pauses, then runs.
TEST_F(WindowInputInTown, EveryPressInOneFrameCounts) {
    StartTown();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Hand().gameSpeed, PlayerLimits::Speeds[0]);
    ASSERT_NE(Open("Toolbar_Faster"), nullptr);
    const UI::Rect faster = PixelsOf(*Open("Toolbar_Faster"));
    const int32 fx = faster.x + faster.width / 2, fy = faster.y + faster.height / 2;
    PointerTo(fx, fy);
    Frames(2);
    for (int32 i = 0; i < 3; ++i) PointerButton(fx, fy, true), PointerButton(fx, fy, false);
    for (int32 i = 1; i <= 3; ++i) {
        Frames(1);
        EXPECT_EQ(Hand().gameSpeed, PlayerLimits::Speeds[i]) << "click " << i;
    }
    Frames(2);
    EXPECT_EQ(Hand().gameSpeed, PlayerLimits::Speeds[3]);

    Hand().gameSpeed = PlayerLimits::Speeds[3];
    for (int32 i = 0; i < 3; ++i) PushKey(SDL_SCANCODE_COMMA, true), PushKey(SDL_SCANCODE_COMMA, false);
    Frames(4);
    EXPECT_EQ(Hand().gameSpeed, PlayerLimits::Speeds[0]) << "three presses of the Slower key";

    ASSERT_FALSE(Hand().paused);
    for (int32 i = 0; i < 2; ++i) PushKey(SDL_SCANCODE_SPACE, true), PushKey(SDL_SCANCODE_SPACE, false);
    Frames(1);
    EXPECT_TRUE(Hand().paused) << "the first Space";
    Frames(1);
    EXPECT_FALSE(Hand().paused) << "the second Space";
    Frames(2);
    EXPECT_FALSE(Hand().paused);
}

TEST(WindowKeys, ScancodesMapOntoEngineCodes) {
    struct Row {
        int32 scancode;
        int32 code;
    };
    const Row rows[] = {{SDL_SCANCODE_A, Input::KeyA},           {SDL_SCANCODE_Z, Input::KeyZ},
                        {SDL_SCANCODE_0, Input::Key0},           {SDL_SCANCODE_9, Input::Key9},
                        {SDL_SCANCODE_F1, Input::KeyF1},         {SDL_SCANCODE_F10, Input::KeyF10},
                        {SDL_SCANCODE_F12, Input::KeyF12},       {SDL_SCANCODE_KP_0, Input::KeyKeypad0},
                        {SDL_SCANCODE_KP_9, Input::KeyKeypad9},  {SDL_SCANCODE_ESCAPE, Input::KeyEscape},
                        {SDL_SCANCODE_RETURN, Input::KeyReturn}, {SDL_SCANCODE_NONUSBACKSLASH, Input::KeyOem102},
                        {SDL_SCANCODE_MUTE, -1}};
    for (const Row& row : rows) EXPECT_EQ(Sdl::MapScancode(row.scancode), row.code) << row.scancode;
    EXPECT_EQ(Sdl::MapMouseButton(SDL_BUTTON_X2), Input::MouseButton4 + 1);
}

}  // namespace
