#pragma once
// Physical keys (SDL scancodes, so the layout of the keyboard does not move the bindings) onto
// the engine's key codes, and SDL's mouse buttons onto the engine's mouse codes.
#include "system/Types.h"

namespace Sdl {

// The engine key code of a scancode, -1 for a key the engine has no code for.
int32 MapScancode(int32 scancode);
// The engine mouse code of an SDL button (1 left, 2 middle, 3 right, 4.. extra), -1 if none.
int32 MapMouseButton(int32 button);

}  // namespace Sdl
