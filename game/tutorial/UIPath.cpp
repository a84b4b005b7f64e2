/*
 * Finds open windows and their elements from colon-separated names, and checks such names without
 * needing a window. SplitUIPath cuts the path, the number of pieces decides what each one means,
 * and class names are resolved through the object factory. The searches then walk the interface's
 * windows and return the first match, or null if the interface, the class or the match is missing.
 * CheckUIPath uses type information alone and explains in words what a search would answer with a
 * plain null.
 */
#include "game/tutorial/UIPath.h"

#include "game/session/GameLoop.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "object/TypeInfo.h"
#include "system/Filename.h"
#include "ui/DialogController.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

// An empty path gives no pieces. "a:b" gives "a" and "b", and "a::b" keeps an empty piece in the
// middle, but a colon at the very end adds nothing: "a:" gives just "a".
std::vector<System::String> SplitUIPath(std::string_view path) {
    std::vector<System::String> pieces;
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == ':') {
            pieces.emplace_back(path.substr(start, i - start));
            start = i + 1;
        } else if (i + 1 == path.size()) {
            pieces.emplace_back(path.substr(start));
        }
    }
    return pieces;
}

namespace {

// A name that is not registered is expected to give a type for which IsNone is true; the searches
// test for that.
Object::Type TypeOf(const System::String& name) { return Object::Factory::GetTypeIdFromName(name.str()); }

}  // namespace

UI::DialogInstance* FindDialogByUIPath(UI::UserInterface* ui, std::string_view path) {
    if (!ui) return nullptr;
    const std::vector<System::String> pieces = SplitUIPath(path);
    if (pieces.empty()) return nullptr;
    const Object::Type type = TypeOf(pieces[0]);
    if (type.IsNone()) return nullptr;
    // A second piece narrows the search to windows with that controller. With one piece, the first
    // window of the class is the answer.
    const Object::Type controllerType = pieces.size() == 2 ? TypeOf(pieces[1]) : Object::Type();
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) {
        if (!d->IsDerivedFrom(type)) continue;
        if (!controllerType.IsNone() && !d->GetController(controllerType)) continue;
        return d;
    }
    return nullptr;
}

UI::Element* FindElementByUIPath(UI::UserInterface* ui, std::string_view path, UI::DialogInstance** window) {
    // Cleared before any early return, so the caller can read it after a failed search too.
    if (window) *window = nullptr;
    if (!ui) return nullptr;
    const std::vector<System::String> pieces = SplitUIPath(path);
    if (pieces.size() < 2) return nullptr;
    const Object::Type type = TypeOf(pieces[0]);
    if (type.IsNone()) return nullptr;
    // Two pieces are window and element, so the second is a controller only from three pieces on.
    const Object::Type controllerType = pieces.size() >= 3 ? TypeOf(pieces[1]) : Object::Type();
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) {
        if (!d->IsDerivedFrom(type)) continue;
        if (controllerType.IsNone()) {
            if (UI::Element* e = d->FindElement(pieces[1].str())) {
                if (window) *window = d;
                return e;
            }
            // A window of the right class without the element does not end the search; a later one
            // may have it.
            continue;
        }
        UI::DialogController* controller = d->GetController(controllerType);
        if (!controller) continue;
        if (pieces.size() >= 4) {
            // The fourth piece tells apart windows with the same panel. With "Woodcutter" as that
            // piece, a window showing an entity from another template file is passed over. Windows
            // whose user object is not an entity are not filtered by it.
            auto* entity = Object::Cast<ComponentEntity>(d->GetUserObject());
            if (entity) {
                ComponentDescription* templ = entity->GetTemplate();
                const System::String name =
                    templ ? System::Filename::GetPathFilename(templ->GetPath(), true) : System::String();
                if (!(name == pieces[3])) continue;
            }
        }
        // The controller's own container is searched first, so that its element wins over one of
        // the same name elsewhere in the window. The whole window is the fallback, also for a
        // controller without a container.
        UI::Element* e = controller->GetContainer() ? controller->GetContainer()->FindElement(pieces[2].str()) : nullptr;
        if (!e) e = d->FindElement(pieces[2].str());
        if (e) {
            if (window) *window = d;
            return e;
        }
    }
    return nullptr;
}

UI::UserInterface* GetGameInterface() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetUserInterface() : nullptr;
}

UI::DialogInstance* FindDialogByUIPath(std::string_view path) { return FindDialogByUIPath(GetGameInterface(), path); }

UI::Element* FindElementByUIPath(std::string_view path, UI::DialogInstance** window) {
    return FindElementByUIPath(GetGameInterface(), path, window);
}

// Returns the reason for the first failed check, or an empty string if the path passes. Element
// names and the template name in a fourth piece are not checked, since only class names can be
// looked up here.
System::String CheckUIPath(std::string_view path, bool elementPath) {
    const std::vector<System::String> pieces = SplitUIPath(path);
    if (pieces.empty()) return "an empty UI path";
    const Object::BaseTypeInfo* window = Object::Factory::FindTypeInfo(pieces[0].str());
    if (!window || !window->IsDerivedFrom(UI::DialogInstance::GetStaticType().GetId()))
        return System::String::Format("\"%s\" is not a window class", pieces[0].c_str());
    // The same text can mean two things: "DialogInstance:TutorialUI" names a controller as a
    // window path, but an element as an element path. Hence the different counts.
    const bool hasController = elementPath ? pieces.size() >= 3 : pieces.size() == 2;
    if (elementPath && pieces.size() < 2) return "an element path needs a window and an element";
    if (!elementPath && pieces.size() > 2) return "a window path has at most a window and a controller";
    if (hasController) {
        const Object::BaseTypeInfo* info = Object::Factory::FindTypeInfo(pieces[1].str());
        // A misspelt controller would otherwise match any window of the type.
        if (!info || !info->IsDerivedFrom(UI::DialogController::GetStaticType().GetId()))
            return System::String::Format("\"%s\" is not a controller class", pieces[1].c_str());
    }
    if (elementPath && pieces.size() > 4) return "an element path has at most four pieces";
    return System::String();
}
