#include "game/ui/game/BuildRequirementUI.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/tools/Toolbar.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/String.h"
#include "ui/TextElements.h"

OBJECT_REGISTER(BuildRequirementUI, "UI::DialogController");

namespace {
constexpr uint32 HiddenFlag = 0x1u;
}  // namespace

void BuildRequirementUI::OnCreated() {
    Object::Base* shown = GetUserObject();
    if (auto* description = Object::Cast<ComponentDescription>(shown)) m_placed = description;
    else if (auto* entity = Object::Cast<ComponentEntity>(shown)) m_placed = entity->GetTemplate();
    else if (auto* element = Object::Cast<UI::Element>(shown))
        m_placed = Object::Cast<ComponentDescription>(static_cast<Object::Base*>(element->GetUserData()));
    UI::DialogInstance* window = GetWindow();
    const ToolbarDescription* toolbar = m_placed ? m_placed->FindDescription<ToolbarDescription>() : nullptr;
    if (!window || !toolbar) return;
    if (auto* title = window->FindElement<UI::TextElement>("textTitle"))
        title->SetText(UI::String(toolbar->stringTable.Get(), toolbar->nameKey));
}

void BuildRequirementUI::SetIcon(uint32 colour) {
    m_iconColour = colour;
    UI::DialogInstance* window = GetWindow();
    if (UI::Element* icon = window ? window->FindElement("imageIcon") : nullptr) icon->SetColor(colour);
}

void BuildRequirementUI::SetStatus(const System::String& key) {
    m_statusKey = key;
    UI::DialogInstance* window = GetWindow();
    auto* status = window ? window->FindElement<UI::TextElement>("textStatus") : nullptr;
    const ToolbarDescription* toolbar = m_placed ? m_placed->FindDescription<ToolbarDescription>() : nullptr;
    if (!status || !toolbar) return;
    UI::String text(toolbar->stringTable.Get(), key);
    status->SetText(text);
    status->SetParameter(0, UI::String(toolbar->stringTable.Get(), toolbar->nameKey).ToString());
    const bool empty = key.IsEmpty() || text.ToString().IsEmpty();
    status->SetFlagsOnOff(empty ? HiddenFlag : 0u, empty ? 0u : HiddenFlag);
}

void BuildRequirementUI::SetSize(const System::String& text) {
    m_sizeText = text;
    UI::DialogInstance* window = GetWindow();
    auto* size = window ? window->FindElement<UI::TextElement>("textSize") : nullptr;
    if (!size) return;
    size->SetParameter(0, text);
    size->SetFlagsOnOff(text.IsEmpty() ? HiddenFlag : 0u, text.IsEmpty() ? 0u : HiddenFlag);
}

void BuildRequirementUI::SetCountMultiplier(int32 count) { m_multiplier = count; }
