/*
 * Fills the panel that tells the player what a building costs and how its placing stands.
 * OnCreated works out which description the panel is about, then caches the cost labels and the
 * price of one piece in two lists matched by index. SetCountMultiplier later rewrites the labels
 * from those lists, so it shows nothing until OnCreated has filled them. The other setters look
 * their element up by name on each call and leave the window alone when it is absent.
 */
#include "game/ui/game/BuildRequirementUI.h"

#include <algorithm>

#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/Toolbar.h"
#include "game/ui/game/ToolUI.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/Sprite.h"
#include "ui/String.h"
#include "ui/TextElements.h"

OBJECT_REGISTER(BuildRequirementUI, "UI::DialogController");

namespace {
// As the first argument of SetFlagsOnOff this hides an element, as the second it shows it.
constexpr uint32 HiddenFlag = 0x1u;
}  // namespace

void BuildRequirementUI::OnCreated() {
    // The user object may be the description itself, a standing entity, or an element carrying the
    // description as user data; the first match wins. With none, the early return below leaves the
    // cost lists untouched.
    Object::Base* user = GetUserObject();
    if (auto* description = Object::Cast<ComponentDescription>(user)) m_placed = description;
    else if (auto* entity = Object::Cast<ComponentEntity>(user)) m_placed = entity->GetTemplate();
    else if (auto* element = Object::Cast<UI::Element>(user))
        m_placed = Object::Cast<ComponentDescription>(static_cast<Object::Base*>(element->GetUserData()));
    UI::DialogInstance* window = GetWindow();
    if (!window || !m_placed) return;
    if (const ToolbarDescription* toolbar = m_placed->FindDescription<ToolbarDescription>()) {
        if (auto* icon = window->FindElement<UI::ImageElement>("imageIcon"))
            icon->SetSprite(UI::Sprite(toolbar->spriteSheet.Get(), toolbar->spriteName.c_str()));
        // Named as its window will name it once it stands; the sentences below take the name in
        // lower case.
        if (auto* title = window->FindElement<UI::TextElement>("textTitle"))
            title->SetText(ToolUI::TitleOf(*m_placed, nullptr));
    }

    UI::Element* multi = window->FindElement("labelBuildMulti");
    if (multi) multi->SetFlagsOnOff(HiddenFlag, 0);
    m_costLabels.clear();
    m_unitCosts.clear();
    // A label the window lacks is skipped and the later ones move up: without "labelBuild1", the
    // second requirement lands in "labelBuild2".
    for (const char* name : {"labelBuild0", "labelBuild1", "labelBuild2"}) {
        auto* label = window->FindElement<UI::LabelElement>(name);
        if (!label) continue;
        label->SetFlagsOnOff(HiddenFlag, 0);
        m_costLabels.push_back(label);
    }
    const BuildDescription* build = m_placed->FindDescription<BuildDescription>();
    if (!build) return;
    // Every requirement's count is kept, even beyond the labels; the smaller list size limits what
    // is shown, so a fourth requirement gets no label.
    for (const BuildDescription::Requirement& requirement : build->requirements) m_unitCosts.push_back(requirement.count);
    const size_t shown = std::min(m_costLabels.size(), m_unitCosts.size());
    for (size_t k = 0; k < shown; ++k) {
        UI::LabelElement* label = m_costLabels[k];
        const ComponentDescription* item = build->requirements[k].item.Get();
        const RawMaterialDescription* goods = item ? item->FindDescription<RawMaterialDescription>() : nullptr;
        // Without goods the label keeps the sprite it had, but its count is still shown.
        if (goods) label->SetSprite(UI::Sprite(goods->iconSheet.Get(), goods->key.c_str()));
        label->SetParameter(0, System::String::Format("%i", m_unitCosts[k]));
        label->SetFlagsOnOff(0, HiddenFlag);
    }
    if (multi && build->multiPartNote) multi->SetFlagsOnOff(0, HiddenFlag);
}

void BuildRequirementUI::SetIcon(uint32 colour) {
    m_iconColour = colour;
    UI::DialogInstance* window = GetWindow();
    if (UI::Element* icon = window ? window->FindElement("imageIcon") : nullptr) icon->SetColor(colour);
}

// The key is looked up in the toolbar's string table, and parameter 0 receives the building's
// name. An empty key, or one that yields empty text, hides the line.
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

// Takes finished wording, not a key as SetStatus does; empty text hides the element.
void BuildRequirementUI::SetWhy(const System::String& text) {
    UI::DialogInstance* window = GetWindow();
    auto* why = window ? window->FindElement<UI::TextElement>("textWhy") : nullptr;
    if (!why) return;
    why->SetText(UI::String(text));
    why->SetFlagsOnOff(text.IsEmpty() ? HiddenFlag : 0u, text.IsEmpty() ? 0u : HiddenFlag);
}

void BuildRequirementUI::ShowWhy(UI::DialogInstance* bar, const System::String& text) {
    auto* panel = bar ? Object::Cast<BuildRequirementUI>(bar->GetController(GetStaticType())) : nullptr;
    if (panel) panel->SetWhy(text);
}

// "12" has no "x" and takes the "Length" string, "3x4" takes "Size"; the text itself becomes
// parameter 0.
void BuildRequirementUI::SetSize(const System::String& text) {
    m_sizeText = text;
    UI::DialogInstance* window = GetWindow();
    auto* size = window ? window->FindElement<UI::TextElement>("textSize") : nullptr;
    if (!size) return;
    // One number is the length of a line of parts (a road); two are the sides of an area.
    if (const UI::Dialog* dialog = window->GetDialog())
        size->SetText(UI::String(dialog->GetStringTable(), text.Find("x") < 0 ? "Length" : "Size"));
    size->SetParameter(0, text);
    size->SetFlagsOnOff(text.IsEmpty() ? HiddenFlag : 0u, text.IsEmpty() ? 0u : HiddenFlag);
}

// Multiplies the stored unit costs without changing them, so calls do not compound: a cost of 5
// shows 15 for a count of 3, then 10 for a count of 2.
void BuildRequirementUI::SetCountMultiplier(int32 count) {
    m_multiplier = count;
    const size_t shown = std::min(m_costLabels.size(), m_unitCosts.size());
    for (size_t k = 0; k < shown; ++k)
        m_costLabels[k]->SetParameter(0, System::String::Format("%i", m_unitCosts[k] * count));
}
