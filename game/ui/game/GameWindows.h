#pragma once
// The windows that stay on screen for a whole game: the status bar, the notice ribbon and the
// minimap.
namespace UI { class DialogInstance; class UserInterface; }

namespace GameWindows {
// Opens them over their dialogs when the content has them (a test world may not). toolbar:
// the window the ribbon slides out beside (null: the screen's edge).
void OpenAtStart(UI::UserInterface& ui, UI::DialogInstance* toolbar);
}
