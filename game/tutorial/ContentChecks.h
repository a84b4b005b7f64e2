#pragma once
// What the goals and the tutorial refuse when their resource text is read, so that a mistake in
// the data is reported with its file and line (rsccheck lists them) instead of a goal that is
// silently never met or a tutorial that cannot run. Saved games are not checked again.
#include <string_view>
#include <vector>

#include "system/String.h"
#include "system/Types.h"

namespace IO { class Serializer; }
namespace Object { class External; class ExternalFactory; }
class ComponentDescription;

namespace ContentChecks {

// True while resource text is read (not a saved game, not the dependency pass).
bool IsReadingText(IO::Serializer& s);
void Fail(IO::Serializer& s, const char* label, const System::String& why);

// An element path (window, [controller,] element[, template file]) or a window path
// (window[, controller]) whose classes are registered; fails the field otherwise.
void UIPath(IO::Serializer& s, const char* label, std::string_view path, bool elementPath);

// The resource a path names, loaded for the check; null when there is none.
Object::External* Load(const System::String& path);

// The template's description window has a TutorialUI controller somewhere in its dialog.
bool HasTutorialWindow(const ComponentDescription* templ);

// After the whole content has loaded: every element that a loaded tutorial goal or setup names
// by an element path is in some window of the content that the path can reach (a window carrying
// the controller, with its tab pages; with a template name, that template's window). One message
// per path that names no such element, with the resource that holds it.
std::vector<System::String> CheckUIPathElements(Object::ExternalFactory& factory);

// Every loaded template whole as the running game needs it: a goods pile has a work description,
// or nobody would ever carry it away. The game reports such a template when it meets it in play
// and its run ends with an error.
std::vector<System::String> CheckTemplates(Object::ExternalFactory& factory);

// What the game loads before any game starts, loaded as it loads it: the start-up list and the
// game's list are resource lists, every entry of the scenario list is a scenario. Only for a
// game's content folder (one with the start-up list); one message per fault, with its file.
std::vector<System::String> CheckGameStart(Object::ExternalFactory& factory, const System::String& dataDir);

}  // namespace ContentChecks
