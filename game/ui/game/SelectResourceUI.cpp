/*
 * Lets the player pick the crop, tree or animal of the entity a window shows, from a combo box
 * filled with the town's unlocked templates of one category. The base class fills the box, refills
 * it when the number of matching templates changes, and turns a picked item back into a template.
 * The subclasses supply the category and pass the selection to and from their component, which
 * they look up on each call instead of keeping a pointer. The pasture adds a slider for the wanted
 * number of animals.
 */
#include "game/ui/game/SelectResourceUI.h"

#include "game/data/SelectDescription.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/OrchardComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/PanelKit.h"
#include "ui/ControlElements.h"
#include "ui/SliderElement.h"

OBJECT_REGISTER_ABSTRACT(SelectResourceUI, "UI::DialogController");
OBJECT_REGISTER(CropUI, "SelectResourceUI");
OBJECT_REGISTER(OrchardUI, "SelectResourceUI");
OBJECT_REGISTER(PastureUI, "SelectResourceUI");

namespace {
// Null when the controller's user object gives no entity or the entity lacks the component, so
// each caller checks the result.
template <class T>
T* ComponentOf(const UI::DialogController& controller) {
    ComponentEntity* e = PanelKit::EntityOf(controller.GetUserObject());
    return e ? e->GetComponent<T>() : nullptr;
}
}  // namespace

// The box is looked up in the whole window, not just the panel. Filling it calls the virtual
// GetCategory and GetSelection, so a subclass already answers for its own component here.
void SelectResourceUI::OnCreated() {
    m_combo = PanelKit::FindInWindow<UI::ComboElement>(GetWindow(), "selectResource");
    if (m_combo) m_combo->SetElementId(IdSelect);
    RebuildCombo();
}

int32 SelectResourceUI::CountUnlockedOfCategory() const {
    TownRegistry* town = PanelKit::Town();
    if (!town) return 0;
    int32 n = 0;
    for (int32 i = 0; i < town->CountUnlocked(); ++i)
        if (GetSelectCategory(town->GetUnlocked(i)) == GetCategory()) ++n;
    return n;
}

// Each item carries the template's index in the town's unlocked list, which differs from its place
// in the box. With unlocked templates of categories 0, 1, 0 and category 0 wanted, items 0 and 1
// carry 0 and 2.
void SelectResourceUI::RebuildCombo() {
    if (!m_combo) return;
    m_combo->RemoveAllItems();
    TownRegistry* town = PanelKit::Town();
    if (!town) return;
    const ComponentDescription* selected = GetSelection();
    int32 at = -1;
    for (int32 i = 0; i < town->CountUnlocked(); ++i) {
        const ComponentDescription* templ = town->GetUnlocked(i);
        const SelectDescription* d = templ ? templ->FindDescription<SelectDescription>() : nullptr;
        if (!d || d->category != GetCategory()) continue;
        const int32 item = m_combo->AddItem(UI::String(d->textTable.Get(), d->nameKey),
                                            UI::Sprite(d->iconSheet.Get(), d->iconName.str()), i);
        if (templ == selected) at = item;
    }
    // at stays -1 when nothing is selected or the selection is not among the items; the box is
    // then given no current item.
    if (at >= 0) m_combo->SetCurrentItem(at);
}

// Comparing counts first spares a refill on every update; a refill empties the box and selects the
// component's current template again.
void SelectResourceUI::OnUpdate(float) {
    if (m_combo && m_combo->GetItemCount() != CountUnlockedOfCategory()) RebuildCombo();
}

void SelectResourceUI::OnUpdateLayout() {
    if (m_combo) m_combo->Enable(m_combo->GetItemCount() > 0);
}

void SelectResourceUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 20 || id != IdSelect || !m_combo) return;
    TownRegistry* town = PanelKit::Town();
    const int32 current = m_combo->GetCurrentItem();
    if (!town || current < 0) return;
    // The item's data is the unlocked index stored by RebuildCombo; it is checked against the list
    // as it stands now before it is used.
    const int32 i = m_combo->GetItemData(current);
    if (i >= 0 && i < town->CountUnlocked()) SetSelection(town->GetUnlocked(i));
}

// ---- CropUI -----------------------------------------------------------------------------------

CropFieldComponent* CropUI::Field() const { return ComponentOf<CropFieldComponent>(*this); }

void CropUI::OnCreated() {
    SelectResourceUI::OnCreated();
    m_yield = PanelKit::Find<UI::ProgressElement>(PanelKit::Scope(*this), "yield");
    if (m_yield) m_yield->SetMaximum(1.0f);
}

const ComponentDescription* CropUI::GetSelection() const {
    CropFieldComponent* f = Field();
    return f ? f->GetCrop() : nullptr;
}

void CropUI::SetSelection(const ComponentDescription* templ) {
    CropFieldComponent* f = Field();
    if (!f) return;
    // Tested before SetCrop, since afterwards the field would no longer look empty. Changing from
    // one crop to another leaves the switch alone.
    if (!f->GetCrop() && templ) f->Toggle(FarmLimits::OptionEnable);
    f->SetCrop(templ);
}

void CropUI::OnUpdateLayout() {
    SelectResourceUI::OnUpdateLayout();
    if (CropFieldComponent* f = Field()) PanelKit::ShowFraction(m_yield, f->MeanGrowthShown());
}

// ---- OrchardUI --------------------------------------------------------------------------------

OrchardComponent* OrchardUI::Orchard() const { return ComponentOf<OrchardComponent>(*this); }

void OrchardUI::OnCreated() {
    m_yield = PanelKit::Find<UI::ProgressElement>(PanelKit::Scope(*this), "yield");
    if (m_yield) m_yield->SetMaximum(1.0f);
    SelectResourceUI::OnCreated();
}

const ComponentDescription* OrchardUI::GetSelection() const {
    OrchardComponent* o = Orchard();
    return o ? o->GetTreeKind() : nullptr;
}

void OrchardUI::SetSelection(const ComponentDescription* templ) {
    OrchardComponent* o = Orchard();
    if (!o) return;
    // As with the field, only the step from no tree kind to one switches the orchard on.
    if (!o->GetTreeKind() && templ) o->Toggle(FarmLimits::OptionEnable);
    o->SetTreeKind(templ);
}

void OrchardUI::OnUpdateLayout() {
    SelectResourceUI::OnUpdateLayout();
    if (OrchardComponent* o = Orchard()) PanelKit::ShowFraction(m_yield, o->MeanRipeness());
}

// ---- PastureUI --------------------------------------------------------------------------------

PastureComponent* PastureUI::Pasture() const { return ComponentOf<PastureComponent>(*this); }

void PastureUI::OnCreated() {
    SelectResourceUI::OnCreated();
    m_slider = PanelKit::Find<UI::SliderElement>(PanelKit::Scope(*this), "slider");
    if (m_slider) m_slider->SetElementId(IdSlider);
    SyncSlider();
}

// Run at creation and after each selection, as both the range and the value come from the pasture.
void PastureUI::SyncSlider() {
    PastureComponent* p = Pasture();
    if (!m_slider || !p) return;
    m_slider->SetRange(0.0f, static_cast<float>(p->GetAnimalCapacity()));
    m_slider->SetValue(static_cast<float>(p->desiredCount));
}

const ComponentDescription* PastureUI::GetSelection() const {
    PastureComponent* p = Pasture();
    return p ? p->GetAnimalKind() : nullptr;
}

void PastureUI::SetSelection(const ComponentDescription* templ) {
    PastureComponent* p = Pasture();
    if (!p) return;
    // Here the kind is set before the switch, the other way round from the field and the orchard.
    if (!p->GetAnimalKind() && templ) {
        p->SetAnimalKind(templ);
        p->Toggle(FarmLimits::OptionEnable);
    }
    p->SetAnimalKind(templ);
    // A new selection asks for a full pasture. The capacity is read after the kind is set, so it
    // is the one that goes with the selection.
    p->desiredCount = p->GetAnimalCapacity();
    SyncSlider();
}

// Replaces the base version rather than calling it, because the box has a further condition: the
// kind can be changed only while no animals are present. The slider's two text parameters are the
// present and the wanted count.
void PastureUI::OnUpdateLayout() {
    PastureComponent* p = Pasture();
    if (m_combo) m_combo->Enable(m_combo->GetItemCount() > 0 && (!p || p->GetAnimalCount() == 0));
    if (m_slider && p) {
        m_slider->SetParameter(0, PanelKit::Int(p->GetAnimalCount()));
        m_slider->SetParameter(1, PanelKit::Int(p->desiredCount));
    }
}

void PastureUI::OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) {
    if (type == 23 && id == IdSlider && m_slider) {
        // The cast drops the fraction: a slider at 7.9 asks for 7 animals.
        if (PastureComponent* p = Pasture()) p->desiredCount = static_cast<int32>(m_slider->GetValue());
        return;
    }
    // Everything but the slider's event goes on to the base class, which handles the combo box.
    SelectResourceUI::OnElementEvent(element, type, id, a, b, c, data);
}
