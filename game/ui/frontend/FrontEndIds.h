#pragma once
// What the front end's windows share: the Cancel input their close buttons carry, the element
// events they handle and the opening of a window beside another.
#include "system/String.h"
#include "system/Types.h"

namespace UI { class Dialog; class DialogInstance; class UserInterface; }

namespace FrontEnd {

constexpr int32 InputCancel = 8;
constexpr int32 EventPress = 2;
constexpr int32 EventClick = 18;
constexpr int32 EventTimer = 19;
constexpr int32 EventCombo = 20;
constexpr int32 EventSlider = 23;
constexpr uint32 FlagHidden = 0x1;

// Adds the window to the interface beside the others (not modal); the interface owns it.
void Open(UI::UserInterface* ui, UI::DialogInstance* window);

}  // namespace FrontEnd
