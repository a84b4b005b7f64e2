/*
 * Stateless lookups that turn the numbers SDL gives its keys and mouse buttons into the numbers of
 * the Input codes. Runs of keys that are consecutive on both sides are shifted by a fixed offset,
 * and the rest go through a switch, one case per key. Neither function keeps anything between
 * calls, so they can be called in any order, and unmapped input comes back as -1 for the caller to
 * test.
 */
#include "backend/sdl/KeyMapping.h"

#include <SDL.h>

#include "input/KeyCodes.h"

namespace Sdl {

int32 MapScancode(int32 scancode) {
    using namespace Input;
    // The offset from the first key of the run is carried over: SDL_SCANCODE_C is 2 past
    // SDL_SCANCODE_A, so it gives KeyA + 2. This holds only while KeyA to KeyZ stay consecutive in
    // the Input codes; the three runs below need the same of theirs.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return KeyA + (scancode - SDL_SCANCODE_A);
    // SDL numbers 0 after 9, not before 1, so the run stops at 9 and 0 has its own case in the
    // switch. The keypad digits are split the same way.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return Key1 + (scancode - SDL_SCANCODE_1);
    // F10 to F12 are mapped singly below, so only KeyF1 to KeyF9 have to be consecutive.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F9) return KeyF1 + (scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return KeyKeypad1 + (scancode - SDL_SCANCODE_KP_1);
    switch (scancode) {
        case SDL_SCANCODE_0: return Key0;
        case SDL_SCANCODE_ESCAPE: return KeyEscape;
        case SDL_SCANCODE_MINUS: return KeyMinus;
        case SDL_SCANCODE_EQUALS: return KeyEquals;
        case SDL_SCANCODE_F10: return KeyF10;
        case SDL_SCANCODE_F11: return KeyF11;
        case SDL_SCANCODE_F12: return KeyF12;
        case SDL_SCANCODE_GRAVE: return KeyGrave;
        case SDL_SCANCODE_TAB: return KeyTab;
        case SDL_SCANCODE_CAPSLOCK: return KeyCapsLock;
        case SDL_SCANCODE_LEFTBRACKET: return KeyLeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyRightBracket;
        case SDL_SCANCODE_BACKSLASH: return KeyBackslash;
        case SDL_SCANCODE_SEMICOLON: return KeySemicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyApostrophe;
        case SDL_SCANCODE_RETURN: return KeyReturn;
        case SDL_SCANCODE_COMMA: return KeyComma;
        case SDL_SCANCODE_PERIOD: return KeyPeriod;
        case SDL_SCANCODE_SLASH: return KeySlash;
        case SDL_SCANCODE_LSHIFT: return KeyLeftShift;
        case SDL_SCANCODE_LCTRL: return KeyLeftControl;
        case SDL_SCANCODE_LALT: return KeyLeftAlt;
        case SDL_SCANCODE_RSHIFT: return KeyRightShift;
        case SDL_SCANCODE_RCTRL: return KeyRightControl;
        case SDL_SCANCODE_RALT: return KeyRightAlt;
        case SDL_SCANCODE_BACKSPACE: return KeyBackspace;
        case SDL_SCANCODE_INSERT: return KeyInsert;
        case SDL_SCANCODE_DELETE: return KeyDelete;
        case SDL_SCANCODE_HOME: return KeyHome;
        case SDL_SCANCODE_SPACE: return KeySpace;
        case SDL_SCANCODE_END: return KeyEnd;
        case SDL_SCANCODE_PAUSE: return KeyPause;
        case SDL_SCANCODE_UP: return KeyUp;
        case SDL_SCANCODE_KP_PLUS: return KeyKeypadPlus;
        case SDL_SCANCODE_DOWN: return KeyDown;
        case SDL_SCANCODE_PAGEUP: return KeyPageUp;
        case SDL_SCANCODE_KP_MINUS: return KeyKeypadMinus;
        case SDL_SCANCODE_LEFT: return KeyLeft;
        case SDL_SCANCODE_PAGEDOWN: return KeyPageDown;
        case SDL_SCANCODE_RIGHT: return KeyRight;
        case SDL_SCANCODE_KP_0: return KeyKeypad0;
        case SDL_SCANCODE_KP_MULTIPLY: return KeyKeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return KeyKeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return KeyKeypadPeriod;
        case SDL_SCANCODE_KP_ENTER: return KeyKeypadEnter;
        case SDL_SCANCODE_NUMLOCKCLEAR: return KeyNumLock;
        case SDL_SCANCODE_SCROLLLOCK: return KeyScrollLock;
        case SDL_SCANCODE_PRINTSCREEN: return KeyPrintScreen;
        case SDL_SCANCODE_APPLICATION: return KeyMenu;
        case SDL_SCANCODE_LGUI: return KeyLeftSuper;
        case SDL_SCANCODE_RGUI: return KeyRightSuper;
        case SDL_SCANCODE_NONUSBACKSLASH: return KeyOem102;
        default: return -1;
    }
}

int32 MapMouseButton(int32 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return Input::MouseLeft;
        case SDL_BUTTON_RIGHT: return Input::MouseRight;
        case SDL_BUTTON_MIDDLE: return Input::MouseMiddle;
        default:
            // SDL's X1 is button 4, so buttons 4 to 8 become MouseButton4 to MouseButton4 + 4, and
            // 0 or 9 gives -1.
            if (button >= SDL_BUTTON_X1 && button < SDL_BUTTON_X1 + 5) return Input::MouseButton4 + (button - SDL_BUTTON_X1);
            return -1;
    }
}

}  // namespace Sdl
