/*
 * Turns a device and code into a name by indexing one table per device.
 */
#include "input/KeyCodes.h"

namespace Input {

namespace {

// The order must follow Key, since the code is the index: F10 stands before F1 because its code is
// 13, and A is entry 23. A name left out would shift those after it and leave a null at the end.
const char* const g_keyNames[KeyCount] = {
    "Escape", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Minus", "Equals", "F10",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Grave", "Tab", "CapsLock", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe",
    "Return", "Comma", "Period", "Slash", "LeftShift", "LeftControl", "LeftAlt", "RightShift",
    "RightControl", "RightAlt", "Backspace", "Insert", "Delete", "Home", "Space", "End", "Pause",
    "F11", "F12", "Up", "KeypadPlus", "Down", "PageUp", "KeypadMinus", "Left", "PageDown", "Right",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
    "Keypad9", "KeypadMultiply", "KeypadDivide", "KeypadPeriod", "KeypadEnter", "NumLock",
    "ScrollLock", "PrintScreen", "Menu", "LeftSuper", "RightSuper", "Oem102",
};

// Indexed by MouseCode, so the wheel, 12, comes after the buttons.
const char* const g_mouseNames[MouseCodeCount] = {
    "MouseX", "MouseY", "MouseDeltaX", "MouseDeltaY", "MouseLeft", "MouseRight", "MouseMiddle",
    "MouseButton4", "MouseButton5", "MouseButton6", "MouseButton7", "MouseButton8", "MouseWheel",
};

}  // namespace

// Gives an empty string, not null, for a gamepad or a code out of range.
const char* GetInputName(int32 device, int32 code) {
    if (device == DeviceKeyboard && code >= 0 && code < KeyCount) return g_keyNames[code];
    if (device == DeviceMouse && code >= 0 && code < MouseCodeCount) return g_mouseNames[code];
    return "";
}

}  // namespace Input
