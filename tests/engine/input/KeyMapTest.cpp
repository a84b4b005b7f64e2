/*
 * Tests how numbered inputs are bound to keys and mouse controls, stored, reloaded and read frame
 * by frame. A test injects keys and moves into the headless backend, Frame() lets the device take
 * them in, and the key map answers for an input by way of its two binding slots. Injected input
 * therefore shows only after the next Frame(). The tests that store bindings use the static
 * settings store and clear it when done.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "backend/headless/HeadlessBackend.h"
#include "input/Configuration.h"
#include "input/KeyCodes.h"
#include "io/Persistence.h"

namespace {

using Input::DeviceKeyboard;
using Input::DeviceMouse;

// Gives each test a backend and a configuration of its own, with seven bindings in slot 0 and
// nothing in slot 1.
class KeyMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Frame() updates the device without naming a backend, so the one that the tests inject
        // into has to be installed first.
        backend.Install();
        map.ClearAll();
        // A few bindings in the shape the game registers them.
        map.RegisterInput(0, DeviceMouse, Input::MouseX, "MouseX", false);
        map.RegisterInput(2, DeviceMouse, Input::MouseDeltaX, "MouseDeltaX", false);
        map.RegisterInput(4, DeviceMouse, Input::MouseWheel, "MouseWheel", false);
        map.RegisterInput(5, DeviceMouse, Input::MouseLeft, "MouseLeft", true);
        map.RegisterInput(8, DeviceKeyboard, Input::KeyEscape, "Cancel", true);
        map.RegisterInput(11, DeviceKeyboard, Input::KeyW, "Forward", true);
        map.RegisterInput(22, DeviceKeyboard, Input::KeyLeftControl, "PathMethod", true);
    }
    void Frame() { config.GetDevice().Update(); }

    Headless::HeadlessBackend backend;
    Input::Configuration config;
    // Refers into config and must stay declared after it, because members are initialised in the
    // order of their declaration.
    Input::KeyMap& map = config.GetKeyMap();
};

TEST_F(KeyMapTest, RegisteredDefaultsSitInSlotZero) {
    // The codes are plain numbers on purpose of the check: stored bindings hold these numbers, so
    // a shifted enum value would give players' saved keys another meaning, and fails here.
    struct Case {
        int32 id, device, code;
    } cases[] = {{0, DeviceMouse, 0}, {4, DeviceMouse, 12}, {5, DeviceMouse, 4}, {8, DeviceKeyboard, 0},
                 {11, DeviceKeyboard, 45}, {22, DeviceKeyboard, 62}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(map.GetDeviceForId(c.id, 0), c.device);
        EXPECT_EQ(map.GetInputForId(c.id, 0), c.code);
        // A device of -1 marks an empty slot. The reverse lookup below uses the same value for a
        // key that no input holds.
        EXPECT_EQ(map.GetDeviceForId(c.id, 1), -1);
        EXPECT_EQ(map.GetIdForDeviceInput(c.device, c.code), c.id);
    }
    EXPECT_EQ(map.GetDeviceForId(3, 0), -1);   // never registered
    EXPECT_EQ(map.GetIdForDeviceInput(DeviceKeyboard, Input::KeyQ), -1);
    // Ids run from 0 to MaxInputs - 1, and these two calls sit just outside either end.
    EXPECT_FALSE(map.RegisterInput(-1, DeviceKeyboard, 1, "Bad", true));
    EXPECT_FALSE(map.RegisterInput(Input::KeyMap::MaxInputs, DeviceKeyboard, 1, "Bad", true));
}

TEST_F(KeyMapTest, RegisteringAgainGivesTheSameEntries) {
    // An extra binding in slot 1, which ClearAll has to remove; if it survived, the texts compared
    // below would differ.
    map.SetInput(11, 1, DeviceKeyboard, Input::KeyUp);
    Input::KeyMap fresh;
    map.ClearAll();
    // The map with a past and the new one get the same calls, so equal text means that nothing
    // from before the clearing remains.
    for (Input::KeyMap* m : {&map, &fresh}) {
        m->RegisterInput(8, DeviceKeyboard, Input::KeyEscape, "Cancel", true);
        m->RegisterInput(11, DeviceKeyboard, Input::KeyW, "Forward", true);
    }
    EXPECT_EQ(map.SaveToText(), fresh.SaveToText());
    EXPECT_EQ(map.GetDeviceForId(5, 0), -1);   // cleared, not re-registered
}

TEST_F(KeyMapTest, RebindingMovesKeysBetweenInputsAndSlots) {
    // The options window's steps: find who has the key, take it away, bind it here.
    int32 other = map.GetIdForDeviceInput(DeviceKeyboard, Input::KeyW);
    ASSERT_EQ(other, 11);
    // This form names a key and takes it from the input whichever slot it is in. The form with two
    // arguments, used further down, empties a slot by its number.
    map.ClearInput(other, DeviceKeyboard, Input::KeyW);
    map.SetInput(8, 1, DeviceKeyboard, Input::KeyW);
    EXPECT_EQ(map.GetDeviceForId(11, 0), -1);
    EXPECT_EQ(map.GetIdForDeviceInput(DeviceKeyboard, Input::KeyW), 8);
    EXPECT_EQ(map.GetInputForId(8, 0), Input::KeyEscape);
    EXPECT_EQ(map.GetInputForId(8, 1), Input::KeyW);

    // The same key into this input's other slot moves it rather than doubling it.
    map.SetInput(8, 0, DeviceKeyboard, Input::KeyW);
    EXPECT_EQ(map.GetInputForId(8, 0), Input::KeyW);
    EXPECT_EQ(map.GetDeviceForId(8, 1), -1);

    map.ClearInput(8, 0);
    EXPECT_EQ(map.GetDeviceForId(8, 0), -1);
    EXPECT_EQ(map.GetIdForDeviceInput(DeviceKeyboard, Input::KeyW), -1);

    // An impossible key leaves the slot unbound rather than holding garbage.
    map.SetInput(11, 0, DeviceKeyboard, 105);
    EXPECT_EQ(map.GetDeviceForId(11, 0), -1);
}

TEST_F(KeyMapTest, StoredBindingsReloadOverTheDefaults) {
    auto dir = std::filesystem::temp_directory_path() / "steading-keymap-test";
    std::filesystem::create_directories(dir);
    // Gives the store a file in a folder of this test, so that WriteSettings below does not write
    // over other settings.
    IO::Persistence::SetFileName((dir / "settings.ini").string());
    IO::Persistence::Clear();

    // Leaves three things for the reload to restore: a changed slot 0, a filled slot 1 and an
    // input with no key at all.
    map.SetInput(11, 0, DeviceKeyboard, Input::KeyUp);
    map.SetInput(11, 1, DeviceKeyboard, Input::KeyW);
    map.ClearInput(8, 0);
    ASSERT_TRUE(config.Save());
    // Two steps are needed: Save puts the bindings into the store, and WriteSettings puts the
    // store into the file.
    ASSERT_TRUE(IO::Persistence::WriteSettings());

    // Without emptying the store first, the bindings could come back from memory and the file
    // would prove nothing.
    IO::Persistence::Clear();
    ASSERT_TRUE(IO::Persistence::ReadSettings());
    // A hand-edited store: garbage and a binding for an input that no longer exists.
    IO::Persistence::Set("Input", "Bind.PathMethod", "keyboard please");
    IO::Persistence::Set("Input", "Bind.Gone", "1:5,-1:-1");

    // The defaults have to be registered again before Load, which lays the stored bindings over
    // them by name and leaves a default in place where an entry is unusable.
    map.ClearAll();
    map.RegisterInput(8, DeviceKeyboard, Input::KeyEscape, "Cancel", true);
    map.RegisterInput(11, DeviceKeyboard, Input::KeyW, "Forward", true);
    map.RegisterInput(22, DeviceKeyboard, Input::KeyLeftControl, "PathMethod", true);
    ASSERT_TRUE(map.Load());
    EXPECT_EQ(map.GetInputForId(11, 0), Input::KeyUp);
    EXPECT_EQ(map.GetInputForId(11, 1), Input::KeyW);
    // Stored as unbound, so it must stay unbound and not get its default Escape back.
    EXPECT_EQ(map.GetDeviceForId(8, 0), -1);
    EXPECT_EQ(map.GetInputForId(22, 0), Input::KeyLeftControl);   // bad entry: default kept

    // Every malformed stored value keeps the default binding.
    for (const char* bad : {"", "1", "1:", ":5", "1:5", "1:5,", "1:5,x:y", "1:5,1:105", "9:1,-1:-1",
                            "1:4294967301,-1:-1", "4294967297:5,-1:-1", "1:5 ,-1:-1"}) {
        // An entry is device:code for slot 0, a comma, and the same for slot 1, with -1:-1 for an
        // empty slot. One bad half spoils the whole entry, so "1:5,x:y" must not bind key 5. The
        // numbers 4294967301 and 4294967297 are 2^32 + 5 and 2^32 + 1; cut to 32 bits they would
        // pass as 5 and 1.
        SCOPED_TRACE(bad);
        IO::Persistence::Set("Input", "Bind.PathMethod", bad);
        // Puts the default back before each Load, so every bad value is tried against the same
        // start.
        map.RegisterInput(22, DeviceKeyboard, Input::KeyLeftControl, "PathMethod", true);
        map.Load();
        EXPECT_EQ(map.GetDeviceForId(22, 0), DeviceKeyboard);
        EXPECT_EQ(map.GetInputForId(22, 0), Input::KeyLeftControl);
        EXPECT_EQ(map.GetDeviceForId(22, 1), -1);
    }
    IO::Persistence::Clear();
    std::filesystem::remove_all(dir);
}

// A store written before an input existed names it not: the input takes its default key unless
// the player gave that key to another input, which keeps it.
TEST_F(KeyMapTest, AnInputTheStoreDoesNotNameLeavesItsDefaultToAStoredInputThatHoldsIt) {
    IO::Persistence::Clear();
    IO::Persistence::Set("Input", "Bind.Forward", "1:0,1:45");   // Escape and W
    IO::Persistence::Set("Input", "Bind.MouseLeft", "2:4,-1:-1");
    // The fixture's defaults are in place and the store names two inputs. Forward takes Escape
    // from it, so Cancel, which it does not name, has to give Escape up; otherwise one key would
    // trigger both.
    ASSERT_TRUE(map.Load());
    EXPECT_EQ(map.GetInputForId(11, 0), Input::KeyEscape);
    EXPECT_EQ(map.GetInputForId(11, 1), Input::KeyW);
    EXPECT_EQ(map.GetDeviceForId(8, 0), -1) << "Cancel's Escape is Forward's now";
    EXPECT_EQ(map.GetIdForDeviceInput(DeviceKeyboard, Input::KeyEscape), 11);
    EXPECT_EQ(map.GetInputForId(22, 0), Input::KeyLeftControl) << "a default nobody took stays";
    EXPECT_EQ(map.GetInputForId(5, 0), Input::MouseLeft);
    IO::Persistence::Clear();
}

TEST_F(KeyMapTest, PressedAndReleasedAreOneFrameEdges) {
    // A frame with nothing held gives the device an earlier state, against which the next press is
    // an edge.
    Frame();
    EXPECT_FALSE(map.Pressed(0, 11));
    backend.SetKey(Input::KeyW, true);
    Frame();
    EXPECT_TRUE(map.Pressed(0, 11));
    EXPECT_FALSE(map.Released(0, 11));
    // A key reads as 1 for as long as it is held and 0 otherwise, while Pressed and Released hold
    // for one frame.
    EXPECT_EQ(map.GetValue(0, 11), 1.0f);
    EXPECT_FALSE(map.Pressed(1, 11));   // only key map 0 exists
    Frame();
    EXPECT_FALSE(map.Pressed(0, 11));   // held: no new edge
    EXPECT_EQ(map.GetValue(0, 11), 1.0f);
    backend.SetKey(Input::KeyW, false);
    Frame();
    EXPECT_TRUE(map.Released(0, 11));
    EXPECT_EQ(map.GetValue(0, 11), 0.0f);
    Frame();
    EXPECT_FALSE(map.Released(0, 11));

    // Either slot triggers the input.
    map.SetInput(11, 1, DeviceMouse, Input::MouseRight);
    backend.SetMouseButton(Input::MouseRight, true);
    Frame();
    EXPECT_TRUE(map.Pressed(0, 11));
}

// The interface skips its hot-key search on a frame when AnyPressed is false: it must be true
// exactly when some key or button has a Pressed edge.
TEST_F(KeyMapTest, AnyPressedIsTrueExactlyWhenSomeInputWentDown) {
    const Input::Device& device = config.GetDevice();
    // Finds the answer the slow way, asking for each key and button in turn, so that AnyPressed is
    // checked against the edges themselves as well as against the table.
    auto anyEdge = [&] {
        for (int32 k = 0; k < Platform::InputSnapshot::KeyCount; ++k)
            if (device.Pressed(DeviceKeyboard, 0, k)) return true;
        // Buttons are counted from 0 here, but their input codes start at MouseLeft, hence the
        // sum.
        for (int32 b = 0; b < Platform::InputSnapshot::MouseButtonCount; ++b)
            if (device.Pressed(DeviceMouse, 0, Input::MouseLeft + b)) return true;
        return false;
    };
    struct Step {
        const char* what;
        void (*apply)(Headless::HeadlessBackend&);
        bool pressed;
    };
    // The steps build on one another, since keys stay down until a later step lets them go. Moving
    // or removing a row changes what the rows after it should expect.
    const Step steps[] = {
        {"nothing", [](Headless::HeadlessBackend&) {}, false},
        {"the first key", [](Headless::HeadlessBackend& b) { b.SetKey(0, true); }, true},
        {"the first key held", [](Headless::HeadlessBackend&) {}, false},
        {"the last key too", [](Headless::HeadlessBackend& b) { b.SetKey(Platform::InputSnapshot::KeyCount - 1, true); }, true},
        {"both let go", [](Headless::HeadlessBackend& b) { b.SetKey(0, false), b.SetKey(Platform::InputSnapshot::KeyCount - 1, false); }, false},
        {"a move and the wheel", [](Headless::HeadlessBackend& b) { b.SetMousePosition(40, 30), b.AddWheel(1); }, false},
        {"the left button", [](Headless::HeadlessBackend& b) { b.SetMouseButton(Input::MouseLeft, true); }, true},
        {"the left held, the right down", [](Headless::HeadlessBackend& b) { b.SetMouseButton(Input::MouseRight, true); }, true},
        {"both held", [](Headless::HeadlessBackend&) {}, false},
        // Down and up again before the frame reads them: the state shows nothing, yet it was a press.
        {"a key tapped between frames", [](Headless::HeadlessBackend& b) { b.SetKey(7, true), b.SetKey(7, false); }, true},
        {"after the tap", [](Headless::HeadlessBackend&) {}, false},
        {"the held left let go and pressed again", [](Headless::HeadlessBackend& b) { b.SetMouseButton(Input::MouseLeft, false), b.SetMouseButton(Input::MouseLeft, true); }, true},
    };
    for (const Step& step : steps) {
        step.apply(backend);
        Frame();
        EXPECT_EQ(device.AnyPressed(), step.pressed) << step.what;
        EXPECT_EQ(anyEdge(), step.pressed) << step.what;
        EXPECT_EQ(map.AnyPressed(), step.pressed) << step.what;
    }
    EXPECT_FALSE(Input::KeyMap().AnyPressed()) << "a key map without a device presses nothing";
}

// A tap shorter than a frame reaches every reader of the key map: the press and the release in
// the same frame, neither in the next, and a reset forgets them.
TEST_F(KeyMapTest, ATapBetweenTwoFramesIsAPressAndARelease) {
    backend.SetMouseButton(Input::MouseLeft, true);
    backend.SetMouseButton(Input::MouseLeft, false);
    backend.SetKey(Input::KeyW, true);
    backend.SetKey(Input::KeyW, false);
    Frame();
    for (int32 id : {5, 11}) {
        EXPECT_TRUE(map.Pressed(0, id)) << id;
        EXPECT_TRUE(map.Released(0, id)) << id;
        // The value follows the state at the end of the frame, where the key is up again, so a
        // reader that polls only the value misses a tap that Pressed reports.
        EXPECT_EQ(map.GetValue(0, id), 0.0f) << id;
    }
    Frame();
    EXPECT_FALSE(map.Pressed(0, 5));
    EXPECT_FALSE(map.Released(0, 5));
    backend.SetKey(Input::KeyW, true);
    backend.SetKey(Input::KeyW, false);
    Frame();
    // Comes after Frame(), when the device has already taken in the tap, so it is the recorded
    // edges that have to go.
    config.GetDevice().ResetState();
    EXPECT_FALSE(map.Pressed(0, 11));
    EXPECT_FALSE(map.Released(0, 11));
}

TEST_F(KeyMapTest, MouseAxesGivePositionsDeltasAndWheel) {
    // The first frame only sets the starting point; the delta read later is 130 - 100 = 30.
    backend.SetMousePosition(100, 50);
    Frame();
    backend.SetMousePosition(130, 40);
    backend.AddWheel(2);
    Frame();
    EXPECT_EQ(map.GetValue(0, 0), 130.0f);
    EXPECT_EQ(map.GetValue(0, 2), 30.0f);
    EXPECT_EQ(map.GetValue(0, 4), 2.0f);
    Frame();
    EXPECT_EQ(map.GetValue(0, 2), 0.0f);   // no movement this frame
    EXPECT_EQ(map.GetValue(0, 4), 0.0f);   // the wheel counts per frame
}

TEST_F(KeyMapTest, ResetStateSwallowsTheEdgesOfHeldKeys) {
    Frame();
    backend.SetKey(Input::KeyEscape, true);
    backend.SetMouseButton(Input::MouseLeft, true);
    Frame();
    ASSERT_TRUE(config.GetDevice().Pressed(DeviceKeyboard, 0, Input::KeyEscape));
    config.GetDevice().ResetState();
    EXPECT_FALSE(config.GetDevice().Pressed(DeviceKeyboard, 0, Input::KeyEscape));
    EXPECT_FALSE(map.Pressed(0, 5));
    // The reset drops the edge but not the state. The key still counts as down, which is why
    // letting it go afterwards gives a Released edge in the next frame.
    EXPECT_TRUE(config.GetDevice().IsDown(DeviceKeyboard, 0, Input::KeyEscape));
    backend.SetKey(Input::KeyEscape, false);
    Frame();
    EXPECT_TRUE(config.GetDevice().Released(DeviceKeyboard, 0, Input::KeyEscape));
}

TEST_F(KeyMapTest, RawDeviceReadsAndClipping) {
    Input::Device& device = config.GetDevice();
    // Out-of-range codes and the absent gamepad read as nothing.
    Frame();
    // The last valid key code; 105 below is the first that reads as nothing.
    backend.SetKey(104, true);
    Frame();
    EXPECT_TRUE(device.Pressed(DeviceKeyboard, 0, 104));
    EXPECT_FALSE(device.Pressed(DeviceKeyboard, 0, 105));
    EXPECT_FALSE(device.Pressed(Input::DeviceGamepad, 0, 3));
    // The middle argument picks the unit of a device. Only 0 answers, even though the key is down.
    EXPECT_FALSE(device.Pressed(DeviceKeyboard, 1, 104));
    // The device has no clipping of its own to show for this call, so the check asks the backend
    // whether the request arrived.
    device.EnableMouseClipping(true);
    EXPECT_TRUE(backend.IsMouseClipping());
    EXPECT_STREQ(Input::GetInputName(DeviceKeyboard, Input::KeyW), "W");
    EXPECT_STREQ(Input::GetInputName(DeviceMouse, Input::MouseWheel), "MouseWheel");
}

}  // namespace
