/*
 * Drives the panels for building, removing and upgrading an entity. OnCreated finds the elements,
 * gives the buttons their ids and fills in what stays fixed, while OnUpdateLayout reads the
 * entity's components again and refreshes counts, bars and visibility. Button events change the
 * game through the work place or the DestroyComponent. The upgrade button meets the removal panel
 * in that component: it stores a replacement there and requests removal, and the removal panel
 * reads the replacement to choose its text.
 */
#include "game/ui/game/SitePanels.h"

#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/ClearAreaComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/tools/Toolbar.h"
#include "game/ui/game/PanelKit.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/Serializer.h"
#include "ui/ControlElements.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"

OBJECT_REGISTER(BuildUI, "UI::DialogController");
OBJECT_REGISTER(DestroyUI, "UI::DialogController");
OBJECT_REGISTER(UpgradeUI, "UI::DialogController");
OBJECT_REGISTER(UpgradeUIConfig, "UI::DialogControllerConfig");

using PanelKit::Find;

// ---- BuildUI ----------------------------------------------------------------------------------

void BuildUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* b = e ? e->GetComponent<BuildComponent>() : nullptr;
    const BuildDescription* d = b ? b->GetBuildDescription() : nullptr;
    auto* c = e ? e->GetComponent<ClearAreaComponent>() : nullptr;
    // Scales the material counts and the work: a need of 4 with multiplier 3 is shown as 12.
    // Without a BuildComponent it is 1.
    const int32 m = b ? b->multiplier : 1;
    progress = Find<UI::ProgressElement>(scope, "progress");
    if (progress) progress->SetMaximum(1.0f);
    auto* place = e ? e->GetComponent<WorkPlaceComponent>() : nullptr;
    if (auto* pause = Find<UI::CheckElement>(scope, "buttonPause")) {
        pause->SetElementId(IdPause);
        // The box is ticked when the site is paused, the inverse of enabled.
        if (place) pause->SetChecked(!place->enabled);
        else pause->Enable(false);
    }
    // A greyed switch says why it is grey: only a site that employs its own builders pauses.
    if (UI::Element* why = scope ? scope->FindElement("textNoPause") : nullptr) {
        if (place) why->Hide();
        else why->Show();
    }
    // Rows are appended below, so old ones must go first to keep row i matched to ribbon child i +
    // 1.
    rows.clear();
    UI::Element* ribbon = scope ? scope->FindElement("storageTable") : nullptr;
    if (!ribbon) return;
    // Child 0 is the clearing row and is kept out of rows.
    if (ribbon->ChildCount() > 0) {
        clearingTotal = Find<UI::TextElement>(ribbon->Child(0), "textTotal");
        if (clearingTotal) {
            clearingTotal->SetParameter(0, "0");
            clearingTotal->SetParameter(1, PanelKit::Int(c ? c->initialOccupied : 0));
        }
        // "Cells cleared 0 of 0" tells nothing: a site with nothing to clear shows no such row.
        if (c && c->initialOccupied > 0) ribbon->Child(0)->Show();
        else ribbon->Child(0)->Hide();
    }
    const int32 materials = d ? static_cast<int32>(d->requirements.size()) : 0;
    // Children from 1 on hold the materials, then the work, then blanks. With 2 materials and 5
    // children, children 1 and 2 are goods, 3 is the work and 4 is hidden.
    for (int32 k = 1; k < ribbon->ChildCount(); ++k) {
        Row row{Find<UI::LabelElement>(ribbon->Child(k), "labelStorage"), Find<UI::TextElement>(ribbon->Child(k), "textTotal")};
        const int32 r = k - 1;
        // Added even when the label or total is missing, so the indices stay aligned; users check
        // the pointers.
        rows.push_back(row);
        if (r < materials) {
            const BuildDescription::Requirement& need = d->requirements[static_cast<size_t>(r)];
            if (row.label) {
                // The tip comes from the label's own table, before the name brings the goods' table.
                row.label->SetTooltip(UI::String(row.label->GetStringTable(), "ResourceTip"));
                row.label->SetText(PanelKit::GoodsName(need.item.Get()));
                row.label->SetSprite(PanelKit::GoodsSprite(need.item.Get()));
                row.label->SetParameter(0, "0");
            }
            if (row.total) row.total->SetParameter(1, PanelKit::Int(need.count * m));
        } else if (d && r == materials) {
            if (row.total) row.total->SetParameter(1, PanelKit::Int(d->work * m));
            if (row.label) {
                // The work row names itself with the builders' icon, as the goods rows do.
                row.label->SetTooltip(UI::String(row.label->GetStringTable(), "WorkTip"));
                row.label->SetText(UI::String(row.label->GetStringTable(), "Work"));
                // e cannot be null here, because d was reached through one of its components.
                const auto* place = e->GetComponent<WorkPlaceComponent>();
                row.label->SetSprite(place ? PanelKit::ProfessionSprite(place->profession) : UI::Sprite());
            }
        } else {
            // Leftover rows are blanked as well as hidden, so they keep no text or icon from the
            // layout.
            if (row.total) row.total->SetText(UI::String(System::String()));
            if (row.label) {
                row.label->SetText(UI::String(System::String()));
                row.label->SetSprite(UI::Sprite());
            }
        }
        // Rows past the materials and the work stand empty, and take no room.
        if (r < materials || (d && r == materials)) ribbon->Child(k)->Show();
        else ribbon->Child(k)->Hide();
    }
}

// Refreshes the first number of each row and adds up one fraction for the bar, in which a
// delivered item, a unit of work and a cleared cell weigh the same. With 5 of 10 goods, 5 of 20
// work and 10 of 10 cells, the bar shows 20 / 40 = 0.5.
void BuildUI::OnUpdateLayout() {
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    if (!e) return;
    auto* b = e->GetComponent<BuildComponent>();
    // A completed site keeps the numbers last shown.
    if (b && b->IsComplete()) return;
    auto* c = e->GetComponent<ClearAreaComponent>();
    const int32 toClear = c ? c->initialOccupied : 0;
    // Counted backwards from what is still occupied: 12 cells at the start and 9 now means 3
    // cleared.
    const int32 cleared = c ? toClear - c->CountOccupiedCells() : 0;
    if (clearingTotal) clearingTotal->SetParameter(0, PanelKit::Int(cleared));
    float done = 0.0f, needed = 0.0f;
    if (b) {
        const BuildDescription* d = b->GetBuildDescription();
        const int32 m = b->multiplier;
        const int32 materials = d ? static_cast<int32>(d->requirements.size()) : 0;
        // The ribbon may have fewer rows than there are materials, so the smaller count keeps the
        // index inside both lists.
        const int32 n = std::min(materials, static_cast<int32>(rows.size()));
        auto* storage = e->GetComponent<StorageComponent>();
        for (int32 i = 0; i < n; ++i) {
            const BuildDescription::Requirement& need = d->requirements[static_cast<size_t>(i)];
            // An item with no storage entry, or an entity with no storage, counts as 0 delivered.
            const int32 at = storage ? storage->FindEntry(need.item.Get()) : -1;
            const int32 delivered = at >= 0 ? storage->GetEntry(at).Available() : 0;
            if (rows[static_cast<size_t>(i)].total) rows[static_cast<size_t>(i)].total->SetParameter(0, PanelKit::Int(delivered));
            done += static_cast<float>(delivered);
            needed += static_cast<float>(need.count * m);
        }
        // The work and the clearing count towards the bar even when no row is left to show them.
        if (n < static_cast<int32>(rows.size()) && rows[static_cast<size_t>(n)].total)
            rows[static_cast<size_t>(n)].total->SetParameter(0, PanelKit::Int(b->progress));
        done += static_cast<float>(b->progress + cleared);
        needed += static_cast<float>((d ? d->work : 0) * m + toClear);
    } else {
        // Without a BuildComponent only the clearing counts. With nothing to clear, needed is 0
        // and Fraction answers 0 instead of dividing.
        done = static_cast<float>(cleared);
        needed = static_cast<float>(toClear);
    }
    PanelKit::ShowFraction(progress, PanelKit::Fraction(done, needed));
}

void BuildUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 18 || id != IdPause) return;
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    // Flips the work place's own state and does not read the tick in the box. A site without a
    // work place ignores the event.
    if (auto* w = e ? e->GetComponent<WorkPlaceComponent>() : nullptr) w->SetEnabled(!w->enabled);
}

// ---- DestroyUI --------------------------------------------------------------------------------

void DestroyUI::OnCreated() {
    // The elements are looked up once and kept; any of them may be missing, which the later calls
    // allow for.
    UI::Element* scope = PanelKit::Scope(*this);
    m_storageFill = Find<UI::ProgressElement>(scope, "progressRemove");
    m_deconstruction = Find<UI::ProgressElement>(scope, "progressDestruct");
    if (m_storageFill) m_storageFill->SetMaximum(1.0f);
    if (m_deconstruction) m_deconstruction->SetMaximum(1.0f);
    if (scope) {
        m_textRemove = scope->FindElement("textRemove");
        m_textUpgrade = scope->FindElement("textUpgrade");
        m_textFixing = scope->FindElement("textFixing");
        m_textDamage = scope->FindElement("textDamage");
        m_reclaim = scope->FindElement("buttonReclaim");
        m_rebuild = scope->FindElement("buttonRebuild");
        m_destroy = scope->FindElement("buttonDestroy");
    }
    if (m_reclaim) m_reclaim->SetElementId(IdReclaim);
    if (m_rebuild) m_rebuild->SetElementId(IdRebuild);
    if (m_destroy) m_destroy->SetElementId(IdDestroy);
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* d = e ? e->GetComponent<DestroyComponent>() : nullptr;
    if (d && (d->IsDamagedOrRuined() || d->disaster)) PanelKit::ShowIf(m_reclaim, false);
}

// Chooses between two faces of the panel on every layout pass: the damage page with rebuild and
// destroy, or the removal page with reclaim, one bar and one text. Each branch hides what the
// other shows, so the panel follows an entity whose state changes while the window is open.
void DestroyUI::OnUpdateLayout() {
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* d = e ? e->GetComponent<DestroyComponent>() : nullptr;
    if (!d) return;
    using PanelKit::ShowIf;
    if (d->IsDamagedOrRuined()) {
        // Inside this branch, not damaged means ruined. Both buttons are visible in either state
        // but can be pressed only on a ruin.
        const bool ruin = !d->IsDamaged();
        PanelKit::EnableIf(m_rebuild, ruin);
        PanelKit::EnableIf(m_destroy, ruin);
        ShowIf(m_rebuild, true);
        ShowIf(m_destroy, true);
        ShowIf(m_textDamage, true);
        for (UI::Element* hidden : {m_textFixing, m_textRemove, m_textUpgrade, m_reclaim}) ShowIf(hidden, false);
        ShowIf(m_storageFill, false);
        ShowIf(m_deconstruction, false);
        return;
    }
    ShowIf(m_rebuild, false);
    ShowIf(m_destroy, false);
    ShowIf(m_textDamage, false);
    ShowIf(m_reclaim, true);
    if (auto* storage = e->GetComponent<StorageComponent>()) {
        // A storage without capacity shows as empty, which avoids a division by zero.
        const float fill = storage->GetCapacity() > 0
                               ? static_cast<float>(storage->GetUsedSpace()) / static_cast<float>(storage->GetCapacity())
                               : 0.0f;
        PanelKit::ShowFraction(m_storageFill, fill);
    }
    const float done = PanelKit::Fraction(static_cast<float>(d->deconstructionProgress),
                                          static_cast<float>(d->deconstructionTotal));
    PanelKit::ShowFraction(m_deconstruction, done);
    // One bar at a time: the storage fill until deconstruction has made progress, then the
    // deconstruction. The exact comparison with 0 works because Fraction gives exactly 0 for no
    // progress or a total of 0.
    ShowIf(m_storageFill, done == 0.0f);
    ShowIf(m_deconstruction, done != 0.0f);
    // A replacement equal to the entity's own template means it is being put up again as it was,
    // not upgraded. Fixing is tested first, so exactly one of the three texts applies.
    const bool fixing = d->replacement.Get() && d->replacement.Get() == e->GetTemplate();
    const bool upgrade = !fixing && d->IsUpgrade();
    ShowIf(m_textFixing, fixing);
    ShowIf(m_textUpgrade, upgrade);
    ShowIf(m_textRemove, !fixing && !upgrade);
}

// The component is looked up at the moment of the press, so an entity without one makes the
// buttons do nothing.
void DestroyUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 18) return;
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* d = e ? e->GetComponent<DestroyComponent>() : nullptr;
    if (!d) return;
    if (id == IdReclaim) d->Reclaim();
    else if (id == IdRebuild) d->RebuildOrCancel();
    else if (id == IdDestroy) d->Demolish();
}

// ---- UpgradeUI --------------------------------------------------------------------------------

bool UpgradeUIConfig::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    target.Serialize(s, "target");
    return !s.HasFailed();
}

// The cast away from const only serves the type check; the config is just read. Null when there is
// no config, it is of another type or it names no target.
const ComponentDescription* UpgradeUI::Target() const {
    const auto* config = GetConfig() ? Object::Cast<UpgradeUIConfig>(const_cast<UI::DialogControllerConfig*>(GetConfig())) : nullptr;
    return config ? config->target.Get() : nullptr;
}

// The controller's container is the button itself. Its icon comes from the target's toolbar
// description and is left as laid out when the target, the description or the icon child is
// missing.
void UpgradeUI::OnCreated() {
    UI::Element* button = GetContainer();
    if (!button) return;
    button->SetElementId(IdUpgrade);
    const ComponentDescription* target = Target();
    const auto* toolbar = target ? target->FindDescription<ToolbarDescription>() : nullptr;
    // Child IconChild exists only when there are more children than its index, so at least 5.
    if (toolbar && button->ChildCount() > IconChild)
        if (auto* icon = Object::Cast<UI::ImageElement>(static_cast<Object::Base*>(button->Child(IconChild))))
            icon->SetSprite(UI::Sprite(toolbar->spriteSheet.Get(), toolbar->spriteName.str()));
    button->SetUserData(const_cast<ComponentDescription*>(target));
}

void UpgradeUI::OnElementEvent(UI::Element* element, int32 type, int32 id, int32, int32, int32, void*) {
    // Every upgrade button gets the same id, so the element is compared too; otherwise one press
    // could be taken for another button's target.
    if (type != 18 || id != IdUpgrade || element != GetContainer()) return;
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* d = e ? e->GetComponent<DestroyComponent>() : nullptr;
    const ComponentDescription* target = Target();
    if (!d || !target) return;
    // Set before the removal is requested, so the request already finds what is to take the
    // building's place.
    d->replacement = const_cast<ComponentDescription*>(target);
    d->RequestRemoval();
}
