#pragma once
// The windows that stay on screen for a whole game: the status bar, the notice ribbon and the
// minimap.
#include "system/Types.h"

namespace UI { class DialogInstance; class UserInterface; }

namespace GameWindows {
// Opens them over their dialogs when the content has them (a test world may not). toolbar:
// the window the ribbon slides out beside (null: the screen's edge).
void OpenAtStart(UI::UserInterface& ui, UI::DialogInstance* toolbar);

// The band of the screen, in interface units, that a game window may take without hiding the
// status bar above or the root toolbar below: top is the status bar's bottom edge (0 without
// one), bottom the toolbar's top edge (the screen's height without one).
void FreeRows(const UI::UserInterface& ui, int32& top, int32& bottom);

// The upper edge nearest y for a window of the height in the free band, as KeepInFreeRows
// places it.
int32 FreeRowsY(const UI::UserInterface& ui, int32 y, int32 height);

// Moves the window up or down into the free band, as far as it fits: a window taller than the
// band keeps the status bar clear and lets its foot lie over the toolbar, and one taller than
// the screen below the status bar stays on the screen over it.
void KeepInFreeRows(UI::DialogInstance& window);
}
