#pragma once
// The engine's own input numbering. Devices: 0 gamepad, 1 keyboard, 2 mouse. The keyboard codes
// follow the layout of a common keyboard so that the default bindings read naturally (letters
// run A = 23 .. Z = 48); a backend maps physical keys onto them.
#include "system/Types.h"

namespace Input {

enum DeviceType : int32 {
    DeviceNone = -1,
    DeviceGamepad = 0,
    DeviceKeyboard = 1,
    DeviceMouse = 2,
};

enum Key : int32 {
    KeyEscape = 0,
    Key1 = 1, Key2, Key3, Key4, Key5, Key6, Key7, Key8, Key9,
    Key0 = 10,
    KeyMinus = 11,
    KeyEquals = 12,
    KeyF10 = 13,
    KeyF1 = 14, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9,
    KeyA = 23, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
    KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,   // Z = 48
    KeyGrave = 49,
    KeyTab = 50,
    KeyCapsLock = 51,
    KeyLeftBracket = 52,
    KeyRightBracket = 53,
    KeyBackslash = 54,
    KeySemicolon = 55,
    KeyApostrophe = 56,
    KeyReturn = 57,
    KeyComma = 58,
    KeyPeriod = 59,
    KeySlash = 60,
    KeyLeftShift = 61,
    KeyLeftControl = 62,
    KeyLeftAlt = 63,
    KeyRightShift = 64,
    KeyRightControl = 65,
    KeyRightAlt = 66,
    KeyBackspace = 67,
    KeyInsert = 68,
    KeyDelete = 69,
    KeyHome = 70,
    KeySpace = 71,
    KeyEnd = 72,
    KeyPause = 73,
    KeyF11 = 74,
    KeyF12 = 75,
    KeyUp = 76,
    KeyKeypadPlus = 77,
    KeyDown = 78,
    KeyPageUp = 79,
    KeyKeypadMinus = 80,
    KeyLeft = 81,
    KeyPageDown = 82,
    KeyRight = 83,
    KeyKeypad0 = 84, KeyKeypad1, KeyKeypad2, KeyKeypad3, KeyKeypad4,
    KeyKeypad5, KeyKeypad6, KeyKeypad7, KeyKeypad8, KeyKeypad9,   // 93
    KeyKeypadMultiply = 94,
    KeyKeypadDivide = 95,
    KeyKeypadPeriod = 96,
    KeyKeypadEnter = 97,
    KeyNumLock = 98,
    KeyScrollLock = 99,
    KeyPrintScreen = 100,
    KeyMenu = 101,
    KeyLeftSuper = 102,
    KeyRightSuper = 103,
    KeyOem102 = 104,
    KeyCount = 105,
};

// Mouse codes: two position axes, two delta axes, eight buttons, the wheel.
enum MouseCode : int32 {
    MouseX = 0,        // pixels from the left
    MouseY = 1,        // pixels from the top
    MouseDeltaX = 2,   // pixels moved this frame
    MouseDeltaY = 3,
    MouseLeft = 4,
    MouseRight = 5,
    MouseMiddle = 6,
    MouseButton4 = 7,  // .. 11: extra buttons
    MouseWheel = 12,   // steps this frame
    MouseCodeCount = 13,
};

// A readable name of a code ("A", "Space", "MouseLeft"), for logs and the default key-name table.
const char* GetInputName(int32 device, int32 code);

}  // namespace Input
