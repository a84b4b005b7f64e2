// Events as SDL delivers them (pushed onto its queue) reach the engine's input and interface.
#include <SDL.h>

#include "TestResources.h"
#include "WindowFixture.h"
#include "backend/sdl/KeyMapping.h"
#include "input/Device.h"
#include "input/KeyCodes.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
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

    // Pressed at one place, dragged and released at another before a frame reads any of it.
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
    EXPECT_TRUE(device.Released(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseX), 120.0f);
    EXPECT_EQ(device.GetValue(Input::DeviceMouse, 0, Input::MouseY), 220.0f);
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
    press.type = SDL_MOUSEBUTTONUP;
    Push(press);
    Frame(device, ui);
    EXPECT_TRUE(device.Released(Input::DeviceMouse, 0, Input::MouseRight));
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
