#pragma once
// UI paths: how tutorial data names an open window or an element in it, as pieces separated by
// ':'. The first piece is a registered window class; then, for a window, optionally one of its
// controller classes; for an element, its name, or a controller class and the element's name,
// optionally followed by the file name (without extension) of the template of the entity the window shows.
//
//   "DialogInstance:TutorialUI"            the window that has a TutorialUI controller
//   "DialogInstance:WorkPlacePanel:spinWorkers:Woodcutter"
//
// Classes are named without their namespace ("DialogInstance", not "UI::DialogInstance"): the
// colons would split the name.
//
// The searches walk the open windows of one interface, front to back; the forms without an
// interface use the running game's.
#include <string_view>
#include <vector>

#include "system/String.h"

namespace UI {
class DialogInstance;
class Element;
class UserInterface;
}  // namespace UI

std::vector<System::String> SplitUIPath(std::string_view path);

UI::DialogInstance* FindDialogByUIPath(UI::UserInterface* ui, std::string_view path);
UI::Element* FindElementByUIPath(UI::UserInterface* ui, std::string_view path, UI::DialogInstance** window = nullptr);

// The running game's interface; null without a running game.
UI::UserInterface* GetGameInterface();
UI::DialogInstance* FindDialogByUIPath(std::string_view path);
UI::Element* FindElementByUIPath(std::string_view path, UI::DialogInstance** window = nullptr);

// What a path that tutorial data ships should name: empty when every class and element it names
// exists as far as the data alone can tell (classes registered, a window path's controller a
// controller class); otherwise why not. Used by the content check.
System::String CheckUIPath(std::string_view path, bool elementPath);
