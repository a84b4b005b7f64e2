/*
 * Finds mistakes in tutorial and start-up content and reports them as text. The work falls at two
 * moments: while a resource field is read, a bad UI path fails that field through the serializer;
 * later, with the content loaded, the functions that take a factory walk its resources and return
 * messages. An empty string or an empty list means that nothing was found. Element paths are
 * judged by collecting the windows a path could mean and searching their element trees, so those
 * results depend on what the factory holds at the time of the call.
 */
#include "game/tutorial/ContentChecks.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/FieldError.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "game/session/LoaderLoops.h"
#include "game/tutorial/ScenarioStart.h"
#include "game/work/WorkComponent.h"
#include "io/FileSystem.h"
#include "object/ExternalList.h"
#include "game/tools/Toolbar.h"
#include "game/tools/ToolbarDialog.h"
#include "game/tutorial/TutorialGoals.h"
#include "game/tutorial/TutorialSetups.h"
#include "game/tutorial/UIPath.h"
#include "game/ui/frontend/TutorialUI.h"
#include "object/ExternalFactory.h"
#include "system/Filename.h"
#include "ui/Dialog.h"
#include "ui/ElementDescription.h"

namespace ContentChecks {

// A serializer that has already failed gives false too, so no check judges values left over from a
// broken read.
bool IsReadingText(IO::Serializer& s) {
    return s.IsReading() && !s.IsDependencyPass() && !s.HasFailed() && s.GetStream().GetTextReader() != nullptr;
}

void Fail(IO::Serializer& s, const char* label, const System::String& why) { EntityIO::FailField(s, label, why); }

// An empty path is accepted here, so a field left unset raises no error; whether it may be empty
// is for the caller to decide.
void UIPath(IO::Serializer& s, const char* label, std::string_view path, bool elementPath) {
    if (!IsReadingText(s) || path.empty()) return;
    const System::String why = CheckUIPath(path, elementPath);
    if (!why.IsEmpty()) Fail(s, label, "UI path \"" + System::String(path) + "\": " + why);
}

// Null has three causes that the caller can't tell apart: no factory exists yet, the path is
// empty, or the lookup found nothing.
Object::External* Load(const System::String& path) {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    return factory && !path.IsEmpty() ? factory->FindOrLoadQuietly(path) : nullptr;
}

namespace {
// Depth-first search that tests the element's own controllers before its children. A null element
// gives false, so callers can pass an unset root or page template without testing it first.
bool HasController(const UI::ElementDescription* element, Object::Type type) {
    if (!element) return false;
    for (const auto& entry : element->GetControllers())
        if (entry.type == type) return true;
    for (int32 i = 0; i < element->GetChildCount(); ++i)
        if (HasController(element->GetChild(i), type)) return true;
    return false;
}

// The element itself counts as well as its descendants, and the search stops at the first equal
// name. Null gives false, as in HasController.
bool HasElement(const UI::ElementDescription* element, const System::String& name) {
    if (!element) return false;
    if (element->GetName() == name) return true;
    for (int32 i = 0; i < element->GetChildCount(); ++i)
        if (HasElement(element->GetChild(i), name)) return true;
    return false;
}

// The elements a window could show: its dialog's and, for an entity template, its tab pages'.
struct Window {
    // Both pointers are borrowed from loaded resources, so a Window must not outlive them. A null
    // root simply matches nothing, and tabs stays null for a dialog that was not reached through a
    // template.
    const UI::ElementDescription* root = nullptr;
    const UIDescription* tabs = nullptr;
    bool Has(Object::Type controller) const {
        // A path without a controller leaves the type as none, which makes every window a
        // candidate for the name search.
        if (controller.IsNone()) return true;
        if (HasController(root, controller)) return true;
        // A tab page qualifies in two ways: the tab entry itself names the controller type, or an
        // element inside the page template carries it.
        for (int32 i = 0; tabs && i < tabs->tabs.GetCount(); ++i)
            if (tabs->tabs[i].controllerType == controller || HasController(tabs->tabs[i].pageTemplate.Get(), controller))
                return true;
        return false;
    }
    // Searches the whole window, not just the part below the element that carries the controller.
    bool HasNamed(const System::String& name) const {
        if (HasElement(root, name)) return true;
        for (int32 i = 0; tabs && i < tabs->tabs.GetCount(); ++i)
            if (HasElement(tabs->tabs[i].pageTemplate.Get(), name)) return true;
        return false;
    }
};

// Returns an empty string when the path is fine or is not this function's to judge, otherwise the
// reason. The type and name lookups rely on the piece order that the count of pieces implies.
System::String CheckElementPath(Object::ExternalFactory& factory, const System::String& path) {
    const std::vector<System::String> pieces = SplitUIPath(path.str());
    // Paths whose classes are wrong were refused when they were read.
    if (pieces.size() < 2 || !CheckUIPath(path.str(), true).IsEmpty()) return System::String();
    // Two pieces are window and element, three are window, controller and element, and four add a
    // template. So the name is pieces[1] in the first case and pieces[2] in the other two.
    const bool hasController = pieces.size() >= 3;
    const Object::Type controller =
        hasController ? Object::Factory::GetTypeIdFromName(pieces[1].str()) : Object::Type();
    const System::String& name = pieces[hasController ? 2 : 1];
    const System::String templateName = pieces.size() == 4 ? pieces[3] : System::String();

    // A toolbar's buttons are made from the loaded entries, named after each entry's file.
    if (!hasController) {
        // A matching toolbar entry settles the path at once. Without a match the search goes on
        // below, because the dialog's own tree may still hold a fixed element of that name.
        const Object::BaseTypeInfo* window = Object::Factory::FindTypeInfo(pieces[0].str());
        if (window && window->IsDerivedFrom(ToolbarDialog::GetStaticType().GetId()))
            for (const Object::External* r = factory.FindNext(Toolbar::GetStaticType(), nullptr); r;
                 r = factory.FindNext(Toolbar::GetStaticType(), r))
                if (System::Filename::GetPathIdentifer(r->GetPath()) == name) return System::String();
    }

    std::vector<Window> windows;
    // Plain dialogs are candidates only when no template is named; a named template limits the
    // search to its own window.
    if (templateName.IsEmpty())
        for (const Object::External* r = factory.FindNext(UI::Dialog::GetStaticType(), nullptr); r;
             r = factory.FindNext(UI::Dialog::GetStaticType(), r))
            windows.push_back({static_cast<const UI::Dialog*>(r)->GetRoot(), nullptr});
    bool templateFound = false;
    for (const Object::External* r = factory.FindNext(ComponentDescription::GetStaticType(), nullptr); r;
         r = factory.FindNext(ComponentDescription::GetStaticType(), r)) {
        const auto* templ = static_cast<const ComponentDescription*>(r);
        const UIDescription* ui = templ->FindDescription<UIDescription>();
        // This test comes before the name test, so a template that has the right file name but no
        // dialog never sets templateFound and ends in the "no template named" message.
        if (!ui || !ui->dialog.Get()) continue;
        if (!templateName.IsEmpty()) {
            if (!(System::Filename::GetPathFilename(templ->GetPath(), true) == templateName)) continue;
            templateFound = true;
        }
        // The description is kept beside the root so that the tab pages are searched too.
        windows.push_back({ui->dialog.Get()->GetRoot(), ui});
    }
    if (!templateName.IsEmpty() && !templateFound)
        return "no template named \"" + templateName + "\" has a window";
    // Remembers whether some window carried the controller, which decides between the two messages
    // at the end. Controller and element must be in the same window: one window with the
    // controller and another with the name do not satisfy the path.
    bool withController = false;
    for (const Window& w : windows) {
        if (!w.Has(controller)) continue;
        withController = true;
        if (w.HasNamed(name)) return System::String();
    }
    if (hasController && !withController) return "no window of the content has the controller " + pieces[1];
    return "no window the path reaches has an element \"" + name + "\"";
}

// Prefixes each reason with the holder's path, so the message names the resource to edit. Empty
// paths are skipped, which lets callers pass optional fields unfiltered.
void CheckPaths(Object::ExternalFactory& factory, const Object::External& holder,
                const std::vector<System::String>& paths, std::vector<System::String>& out) {
    for (const System::String& path : paths) {
        if (path.IsEmpty()) continue;
        const System::String why = CheckElementPath(factory, path);
        if (!why.IsEmpty()) out.push_back(holder.GetPath() + ": UI path \"" + path + "\": " + why);
    }
}

// Walks the loaded resources of type T, starting FindNext from null and then from the previous
// result. The callback turns each one into the paths to check, so the element check stays
// independent of the goal and setup classes.
template <class T, class Paths>
void CheckAll(Object::ExternalFactory& factory, std::vector<System::String>& out, Paths paths) {
    for (const Object::External* r = factory.FindNext(T::GetStaticType(), nullptr); r;
         r = factory.FindNext(T::GetStaticType(), r))
        CheckPaths(factory, *r, paths(*static_cast<const T*>(r)), out);
}

}  // namespace

std::vector<System::String> CheckUIPathElements(Object::ExternalFactory& factory) {
    std::vector<System::String> out;
    CheckAll<TutorialGoalButton>(factory, out, [](const TutorialGoalButton& g) { return std::vector<System::String>{g.path}; });
    CheckAll<TutorialGoalCount>(factory, out, [](const TutorialGoalCount& g) {
        // Only the Spinner kind has its path checked as an element path; the other kinds hand over
        // an empty list.
        return g.kind == TutorialGoalCount::Spinner ? std::vector<System::String>{g.path} : std::vector<System::String>{};
    });
    CheckAll<TutorialSetupDialog>(factory, out, [](const TutorialSetupDialog& d) {
        // A copy, so that the target can be appended without changing the loaded resource.
        std::vector<System::String> paths = d.allowed;
        paths.push_back(d.target);
        return paths;
    });
    return out;
}

std::vector<System::String> CheckTemplates(Object::ExternalFactory& factory) {
    std::vector<System::String> out;
    const Object::Type pile = RawMaterialComponent::GetStaticType();
    const Object::Type work = WorkComponent::GetStaticType();
    for (const Object::External* r = factory.FindNext(ComponentDescription::GetStaticType(), nullptr); r;
         r = factory.FindNext(ComponentDescription::GetStaticType(), r)) {
        const auto* templ = static_cast<const ComponentDescription*>(r);
        bool isPile = false, hasWork = false;
        // The flags are gathered over all descriptions before judging, because the work component
        // may come before or after the pile.
        for (int32 i = 0; i < templ->GetDescriptionCount(); ++i) {
            const Object::Type type = templ->GetComponentType(i);
            isPile = isPile || type == pile;
            hasWork = hasWork || type == work;
        }
        if (isPile && !hasWork)
            out.push_back(templ->GetPath() +
                          ": field 'descriptions': a goods pile without a WorkDescription: nobody would carry it away");
    }
    return out;
}

std::vector<System::String> CheckGameStart(Object::ExternalFactory& factory, const System::String& dataDir) {
    std::vector<System::String> out;
    if (!IO::FileSystem::Exists(dataDir + "/" + GameLoaderLoop::ResourceListName + ".rsc")) return out;
    // Taken before either list loads. A list that comes back null without a reason gets its own
    // message only while this count is unchanged, so a failure the factory has already recorded is
    // not reported twice.
    const size_t errorsBefore = factory.GetErrors().size();
    Object::ExternalList* lists[2] = {};
    // The start-up list must stay first: the scenario list is looked up in lists[0] below.
    const char* const names[2] = {GameLoaderLoop::ResourceListName, GameLoop::ResourceListName};
    for (int32 i = 0; i < 2; ++i) {
        System::String why;
        lists[i] = Engine::UpdateLoop::LoadResourceList(names[i], &why);
        if (!why.IsEmpty()) out.push_back(why);
        else if (!lists[i] && factory.GetErrors().size() == errorsBefore)
            out.push_back(System::String(names[i]) + ".rsc: the list did not load");
    }
    // The scenario list as the start-up data finds it.
    if (const auto* scenarios = lists[0] ? Object::Cast<Object::ExternalList>(lists[0]->Find(
                                               GlobalData::ScenarioListPath, Object::ExternalList::GetStaticType()))
                                         : nullptr)
        for (const System::String& error : CheckScenarioList(*scenarios)) out.push_back(error);
    return out;
}

// Only the dialog's own tree is searched, not the tab pages that Window::Has includes. A null
// template, a template without a UI description and one without a dialog all give false.
bool HasTutorialWindow(const ComponentDescription* templ) {
    const UIDescription* ui = templ ? templ->FindDescription<UIDescription>() : nullptr;
    const UI::Dialog* dialog = ui ? ui->dialog.Get() : nullptr;
    return dialog && HasController(dialog->GetRoot(), TutorialUI::GetStaticType());
}

}  // namespace ContentChecks
