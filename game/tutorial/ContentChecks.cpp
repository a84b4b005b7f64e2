#include "game/tutorial/ContentChecks.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/FieldError.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/tutorial/UIPath.h"
#include "game/ui/frontend/TutorialUI.h"
#include "object/ExternalFactory.h"
#include "ui/Dialog.h"
#include "ui/ElementDescription.h"

namespace ContentChecks {

bool IsReadingText(IO::Serializer& s) {
    return s.IsReading() && !s.IsDependencyPass() && !s.HasFailed() && s.GetStream().GetTextReader() != nullptr;
}

void Fail(IO::Serializer& s, const char* label, const System::String& why) { EntityIO::FailField(s, label, why); }

void UIPath(IO::Serializer& s, const char* label, std::string_view path, bool elementPath) {
    if (!IsReadingText(s) || path.empty()) return;
    const System::String why = CheckUIPath(path, elementPath);
    if (!why.IsEmpty()) Fail(s, label, "UI path \"" + System::String(path) + "\": " + why);
}

Object::External* Load(const System::String& path) {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    return factory && !path.IsEmpty() ? factory->FindOrLoadQuietly(path) : nullptr;
}

namespace {
bool HasController(const UI::ElementDescription* element, Object::Type type) {
    if (!element) return false;
    for (const auto& entry : element->GetControllers())
        if (entry.type == type) return true;
    for (int32 i = 0; i < element->GetChildCount(); ++i)
        if (HasController(element->GetChild(i), type)) return true;
    return false;
}
}  // namespace

bool HasTutorialWindow(const ComponentDescription* templ) {
    const UIDescription* ui = templ ? templ->FindDescription<UIDescription>() : nullptr;
    const UI::Dialog* dialog = ui ? ui->dialog.Get() : nullptr;
    return dialog && HasController(dialog->GetRoot(), TutorialUI::GetStaticType());
}

}  // namespace ContentChecks
