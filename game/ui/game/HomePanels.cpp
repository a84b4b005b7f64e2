/*
 * Fills and drives the small panels inside an entity's window. On creation a controller looks up
 * its elements, mostly under PanelKit::Scope, and keeps raw pointers to them; a layout update then
 * reads the entity's component afresh and copies its state into those elements. Presses arrive as
 * event type 18 with an element id that was assigned on creation, and become calls on the
 * component, the page element or the window host. The radius panel differs: it acts on opening and
 * closing, and holds a ground decal in between.
 */
#include "game/ui/game/HomePanels.h"

#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ImmigrationComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityServices.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/session/GameLoop.h"
#include "game/town/MapComponent.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/PanelKit.h"
#include "io/Serializer.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/TextElements.h"

OBJECT_REGISTER(ResidenceUI, "UI::DialogController");
OBJECT_REGISTER(AttendanceUI, "UI::DialogController");
OBJECT_REGISTER(CemeteryUI, "UI::DialogController");
OBJECT_REGISTER(ControlUI, "UI::DialogController");
OBJECT_REGISTER(ControlUIConfig, "UI::DialogControllerConfig");
OBJECT_REGISTER(PageToggleUI, "UI::DialogController");
OBJECT_REGISTER(StatusIconUI, "UI::DialogController");
OBJECT_REGISTER(StatusIconUIConfig, "UI::DialogControllerConfig");
OBJECT_REGISTER(RadiusUI, "UI::DialogController");
OBJECT_REGISTER(ImmigrationUI, "UI::DialogController");

using PanelKit::Find;

namespace {
// Goes through the controller's user object on every call, so the panels here keep no component
// pointer between events. Null when the user object is no ComponentEntity or the entity has no T;
// callers must test for it.
template <class T>
T* ComponentOf(const UI::DialogController& controller) {
    ComponentEntity* e = PanelKit::EntityOf(controller.GetUserObject());
    return e ? e->GetComponent<T>() : nullptr;
}
}  // namespace

// ---- ResidenceUI ------------------------------------------------------------------------------

void ResidenceUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    auto* table = Find<UI::TableElement>(scope, "residenceTable");
    // The long table is looked for only when the window has no plain one; both are read with the
    // same column order.
    if (!table) table = Find<UI::TableElement>(scope, "residenceLongTable");
    // Cleared before the early return, so a window without a table leaves no rows pointing at
    // earlier elements.
    rows.clear();
    if (!table) return;
    const int32 k = table->GetColumnCount();
    for (int32 i = 0; i < table->GetRowCount(); ++i) {
        // Cells are the table's children, row after row: with k = 5, row 2 and offset 3 give child
        // 2 * 5 + 3 = 13. A table with too few columns yields null for the missing cells rather
        // than a cell of the next row.
        auto cell = [&](int32 offset) { return k > offset ? table->Child(i * k + offset) : nullptr; };
        Row row;
        row.go = cell(0) ? cell(0)->FindElement("buttonGoto") : nullptr;
        row.name = Find<UI::TextElement>(cell(1), "textName");
        row.male = cell(2) ? cell(2)->FindElement("imageMale") : nullptr;
        row.female = cell(2) ? cell(2)->FindElement("imageFemale") : nullptr;
        row.age = Find<UI::TextElement>(cell(3), "textAge");
        row.profession = Find<UI::TextElement>(cell(4), "textProfession");
        // The row number travels in the element id: row 3 becomes IdGoto + 3 = 303, and
        // OnElementEvent subtracts IdGoto to get it back.
        if (row.go) row.go->SetElementId(IdGoto + i);
        // Pushed even when some of its elements are missing, so that an index into rows stays
        // equal to the table row and to the resident's index.
        rows.push_back(row);
    }
}

// Treats the households as one continuous list. With households of 3 and 2, index 4 passes the
// first (4 - 3 = 1) and picks the second member of the second. Empty households are stepped over,
// and an index past the last resident gives null, which marks a free row.
CitizenComponent* ResidenceUI::Resident(int32 index) const {
    auto* home = ComponentOf<ResidenceComponent>(*this);
    if (!home || index < 0) return nullptr;
    for (const ResidenceComponent::Household& household : home->households) {
        if (index < static_cast<int32>(household.size())) return household[static_cast<size_t>(index)];
        index -= static_cast<int32>(household.size());
    }
    return nullptr;
}

void ResidenceUI::OnUpdateLayout() {
    // Each row is rewritten on every update, also the ones without a resident, so that somebody
    // who has left does not stay on display and the others move up.
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        const CitizenComponent* c = Resident(static_cast<int32>(i));
        if (c) {
            PanelKit::ShowIf(row.male, c->sex != 0);
            PanelKit::ShowIf(row.female, c->sex == 0);
            if (row.name) row.name->SetParameter(0, c->name);
            // The shown number is the stored age times five with the fraction cut off: 4.5 gives
            // 22.5 and shows 22.
            if (row.age) row.age->SetParameter(0, PanelKit::Int(static_cast<int32>(c->age * 5.0f)));
            if (row.profession) row.profession->SetText(PanelKit::ProfessionName(PanelKit::ShownProfession(*c)));
        } else {
            PanelKit::ShowIf(row.male, false);
            PanelKit::ShowIf(row.female, false);
            if (row.name) row.name->SetParameter(0, System::String());
            if (row.age) row.age->SetParameter(0, System::String());
            if (row.profession) row.profession->SetText(UI::String(row.profession->GetStringTable(), ""));
        }
        PanelKit::EnableIf(row.go, c != nullptr);
    }
}

void ResidenceUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    const int32 i = id - IdGoto;
    if (type != 18 || i < 0 || i >= static_cast<int32>(rows.size())) return;
    // Looked up again from the index instead of remembered from the last layout, so the pointer is
    // current; a row that has become empty gives null and the press does nothing.
    CitizenComponent* c = Resident(i);
    if (EntityWindowHost* host = EntityWindowHost::Get(); host && c) host->ShowEntity(GetWindow(), c->GetOwner());
}

// ---- AttendanceUI, CemeteryUI -----------------------------------------------------------------

void AttendanceUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    m_bar = scope ? scope->FindElementType<UI::ProgressElement>() : nullptr;
    auto* a = ComponentOf<AttendanceComponent>(*this);
    // The maximum is set here and not again in OnUpdateLayout. 15 stands in when the entity has no
    // AttendanceComponent.
    if (m_bar) m_bar->SetMaximum(static_cast<float>(a ? a->GetCapacity() : 15));
}

void AttendanceUI::OnUpdateLayout() {
    auto* a = ComponentOf<AttendanceComponent>(*this);
    // Without the component the bar keeps whatever it showed last.
    if (!m_bar || !a) return;
    const int32 n = static_cast<int32>(a->attendees.size());
    m_bar->SetValue(static_cast<float>(n));
    m_bar->SetParameter(0, PanelKit::Int(n));
}

void CemeteryUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    m_bar = scope ? scope->FindElementType<UI::ProgressElement>() : nullptr;
    auto* c = ComponentOf<CemeteryComponent>(*this);
    if (m_bar) m_bar->SetMaximum(static_cast<float>(c ? c->plots.size() : 0));
}

void CemeteryUI::OnUpdateLayout() {
    auto* c = ComponentOf<CemeteryComponent>(*this);
    if (!m_bar || !c) return;
    // The bar's length uses the count alone, while its text takes two parameters: with 3 of 12
    // plots occupied the value is 3 and the parameters are "3" and "12".
    const int32 n = c->CountOccupiedPlots();
    m_bar->SetValue(static_cast<float>(n));
    m_bar->SetParameter(0, PanelKit::Int(n));
    m_bar->SetParameter(1, PanelKit::Int(static_cast<int32>(c->plots.size())));
}

// ---- ControlUI --------------------------------------------------------------------------------

bool ControlUIConfig::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(controlId, "controlId");
    componentType.Serialize(s, "componentType");
    return !s.HasFailed();
}

int32 ControlUI::Control() const {
    // The const_cast is there for Object::Cast; the config is only read. A missing config, or one
    // of another type, makes the control number 0.
    const auto* config = GetConfig() ? Object::Cast<ControlUIConfig>(const_cast<UI::DialogControllerConfig*>(GetConfig()))
                                     : nullptr;
    return config ? static_cast<int32>(config->controlId) : 0;
}

Component* ControlUI::Target() const {
    const auto* config = GetConfig() ? Object::Cast<ControlUIConfig>(const_cast<UI::DialogControllerConfig*>(GetConfig()))
                                     : nullptr;
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    // An unset component type counts as no target, just like a missing config or entity.
    if (!config || !e || config->componentType.IsNone()) return nullptr;
    return e->GetComponentExact(config->componentType);
}

void ControlUI::OnCreated() {
    UI::Element* button = GetContainer();
    if (!button) return;
    // The container itself is the button. Its id is the same for every ControlUI, so the id alone
    // does not tell two switches in one window apart.
    button->SetElementId(IdControl);
    Component* c = Target();
    if (auto* check = Object::Cast<UI::CheckElement>(static_cast<Object::Base*>(button)))
        check->SetChecked(c && (c->GetToggleState(Control()) & Component::ToggleOn) != 0);
}

void ControlUI::OnUpdateLayout() {
    UI::Element* button = GetContainer();
    if (!button) return;
    Component* c = Target();
    // With no target the state is 0, which clears both bits: the control shows unchecked and
    // disabled.
    const int32 state = c ? c->GetToggleState(Control()) : 0;
    if (auto* check = Object::Cast<UI::CheckElement>(static_cast<Object::Base*>(button))) {
        // On and available are separate bits, so a switch can show as checked and still be
        // disabled.
        const bool on = (state & Component::ToggleOn) != 0;
        // The component's state wins over what the element shows. Writing only on a difference
        // avoids setting the check again on every update.
        if (check->IsChecked() != on) check->SetChecked(on);
    }
    button->Enable((state & Component::ToggleAvailable) != 0);
}

void ControlUI::OnElementEvent(UI::Element* element, int32 type, int32 id, int32, int32, int32, void*) {
    // The comparison with the container picks out this controller's own button, since other
    // ControlUI buttons carry the same id.
    if (type != 18 || id != IdControl || element != GetContainer()) return;
    Component* c = Target();
    // A disabled control never switches, even when the press reaches it some other way.
    if (c && (c->GetToggleState(Control()) & Component::ToggleAvailable)) c->Toggle(Control());
}

// ---- PageToggleUI -----------------------------------------------------------------------------

namespace {
// The two pages the toggle switches between. On any other page it is disabled and leaves the page
// alone.
constexpr int32 PageMain = 0;
constexpr int32 PageAlternative = 4;
}

void PageToggleUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    m_check = scope ? scope->FindElementType<UI::CheckElement>() : nullptr;
    // Searched in the whole window, not just the panel's scope as the check element is: the pages
    // may lie outside the container this controller is attached to.
    m_pages = PanelKit::FindInWindow<UI::PageElement>(GetWindow(), "pages");
    if (m_check) m_check->SetElementId(IdToggle);
    if (!m_pages) return;
    const int32 active = m_pages->GetActivePage();
    // A window that stands on some other page keeps it, and the choice falls back to the main
    // page. On one of the two toggle pages the stored choice is applied instead: active page 0
    // with chosenPage 4 moves to page 4.
    if (active != PageMain && active != PageAlternative) chosenPage = PageMain;
    else m_pages->SetActivePage(chosenPage);
}

void PageToggleUI::OnUpdateLayout() {
    if (!m_check || !m_pages) return;
    const int32 active = m_pages->GetActivePage();
    m_check->Enable(active == PageMain || active == PageAlternative);
}

void PageToggleUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 18 || id != IdToggle || !m_check) return;
    // The page follows the check's state as it stands when the event arrives: checked gives page
    // 4, unchecked page 0. The choice is stored even if there is no page element.
    chosenPage = m_check->IsChecked() ? PageAlternative : PageMain;
    if (m_pages) m_pages->SetActivePage(chosenPage);
}

// ---- RadiusUI ---------------------------------------------------------------------------------

void RadiusUI::OnOpened() {
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    const ComponentDescription* templ = e ? e->GetTemplate() : nullptr;
    const RadiusDescription* radius = templ ? templ->FindDescription<RadiusDescription>() : nullptr;
    const MapComponent* map = e ? e->GetComponent<MapComponent>() : nullptr;
    EntityServices* services = EntityServices::GetCurrent();
    // A handle already held ends the call as well; showing a second decal would overwrite the
    // handle of the first, which could then no longer be removed.
    if (!radius || !map || !services || handle >= 0) return;
    int32 x = 0, y = 0, w = 0, h = 0;
    map->GetRect(x, y, w, h);
    // The centre tile as one index, row times map size plus column. A rect at (10, 20) of 4 x 2 on
    // a map of size 128 gives 12 + 21 * 128 = 2700. Odd sizes round down.
    handle = radius->ShowRadius((x + w / 2) + (y + h / 2) * services->GetMapSize());
}

void RadiusUI::OnClosed() {
    if (handle < 0) return;
    if (EntityServices* services = EntityServices::GetCurrent()) services->RemoveDecal(handle);
    // Reset even when the services are already gone, so that a later OnOpened can show the radius
    // again.
    handle = -1;
}

// ---- StatusIconUI -----------------------------------------------------------------------------

bool StatusIconUIConfig::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(everyPage, "everyPage");
    return !s.HasFailed();
}

void StatusIconUI::OnCreated() {
    // An icon's position in the ribbon is its status bit number, so the order of the ribbon's
    // children must match the order of the bits.
    icons.clear();
    UI::Element* scope = PanelKit::Scope(*this);
    UI::Element* ribbon = scope ? scope->FindElement("icons") : nullptr;
    if (ribbon)
        for (int32 i = 0; i < ribbon->ChildCount(); ++i) icons.push_back(ribbon->Child(i));
}

void StatusIconUI::OnUpdateLayout() {
    const auto* config = GetConfig() ? Object::Cast<StatusIconUIConfig>(const_cast<UI::DialogControllerConfig*>(GetConfig()))
                                     : nullptr;
    bool visible = true;
    // Without a config, or with everyPage set, the icons do not depend on the page. Otherwise they
    // show on pages 2 and 3 only; a window without an EntityUI counts as page -1 and hides them.
    if (config && !config->everyPage) {
        auto* window = static_cast<EntityUI*>(GetWindow()->GetController(EntityUI::GetStaticType()));
        const int32 page = window ? window->GetActivePage() : -1;
        visible = page == 2 || page == 3;
    }
    auto* status = PanelKit::EntityOf(GetUserObject()) ? PanelKit::EntityOf(GetUserObject())->GetComponent<StatusIconComponent>()
                                                       : nullptr;
    const uint32 bits = status ? status->GetStatusBits() : 0;
    // Bits of 5 (binary 101) show icons 0 and 2 and hide the rest. The j < 32 test comes before
    // the shift because shifting a 32-bit value by 32 or more is undefined.
    for (size_t j = 0; j < icons.size(); ++j)
        if (icons[j]) icons[j]->Hide(!(visible && j < 32 && (bits >> j) & 1u));
}

// ---- ImmigrationUI ----------------------------------------------------------------------------

void ImmigrationUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    if (!scope) return;
    m_none = scope->FindElement("textNone");
    m_nomad = Find<UI::TextElement>(scope, "textNomad");
    m_allow = scope->FindElement("buttonAllow");
    m_deny = scope->FindElement("buttonDeny");
    if (m_allow) m_allow->SetElementId(IdAllow);
    if (m_deny) m_deny->SetElementId(IdDeny);
}

void ImmigrationUI::OnUpdateLayout() {
    auto* m = ComponentOf<ImmigrationComponent>(*this);
    // One flag drives both buttons and both texts, so exactly one of the texts is meant to show at
    // a time. An entity without the component counts as not waiting.
    const bool waiting = m && m->IsAwaitingDecision();
    PanelKit::EnableIf(m_allow, waiting);
    PanelKit::EnableIf(m_deny, waiting);
    PanelKit::ShowIf(m_nomad, waiting);
    PanelKit::ShowIf(m_none, !waiting);
    if (m_nomad) {
        m_nomad->SetParameter(0, PanelKit::Int(m ? static_cast<int32>(m->nomads.size()) : 0));
        GameLoop* game = PanelKit::Game();
        m_nomad->SetParameter(1, game ? game->GetTownName() : System::String());
    }
}

void ImmigrationUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 18) return;
    auto* m = ComponentOf<ImmigrationComponent>(*this);
    if (!m) return;
    if (id == IdAllow) m->AcceptImmigrants();
    else if (id == IdDeny) m->RejectImmigrants();
}
