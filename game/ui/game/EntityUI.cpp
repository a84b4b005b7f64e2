/*
 * Opens the window of an entity from the dialog its template describes, and keeps that window's
 * pin box, title colour, page and position in step with the entity. OpenWindow hands the entity
 * over as the window's user object, and OnCreated reads it back. The pin state lives in three
 * places, the box, the frame's movable flag and the host's record; ApplyPinState carries it from
 * the box to the other two, while OnUpdate carries a change of the frame back to the box. Page and
 * title colour are chosen anew at each layout.
 */
#include "game/ui/game/EntityUI.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/ClearAreaComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/ui/game/GameWindows.h"
#include "game/ui/game/PanelKit.h"
#include "game/ui/game/ToolUI.h"
#include "game/world/Map.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(EntityUI, "UI::DialogController");

namespace {
// Page numbers of the "pages" element, then state numbers of the entity's state machine.
// ChoosePage maps the states to the pages and treats 3 to 7 as one removal range.
constexpr int32 PageSite = 2;
constexpr int32 PageRemoval = 3;
constexpr int32 PageAlternative = 4;
constexpr int32 StateClearing = 0;
constexpr int32 FirstRemovalState = 3;
constexpr int32 LastRemovalState = 7;
}  // namespace

// Returns null, with nothing opened, when the entity has no template, the template has no UI
// description, or the description names no dialog. An entity without a UIComponent still gets its
// window, with no settings data.
UI::DialogInstance* EntityUI::OpenWindow(UI::UserInterface& ui, ComponentEntity& entity) {
    const ComponentDescription* templ = entity.GetTemplate();
    const UIDescription* d = templ ? templ->FindDescription<UIDescription>() : nullptr;
    if (!d || !d->dialog.Get()) return nullptr;
    UIComponent* settings = entity.GetComponent<UIComponent>();
    auto* window = new UI::DialogInstance(&ui, d->dialog.Get(), nullptr, &entity,
                                          settings ? settings->GetSettingsData() : nullptr,
                                          settings ? settings->GetSettingsSize() : 0);
    ui.AddDialog(window);
    return window;
}

// The frame is another controller of the same window. Callers test the result for null before
// using it.
ToolUI* EntityUI::Frame() const {
    return static_cast<ToolUI*>(GetWindow()->GetController(ToolUI::GetStaticType()));
}

void EntityUI::OnCreated() {
    entity = PanelKit::EntityOf(GetUserObject());
    // The ids set here are what OnElementEvent compares, so a click on either element is ignored
    // until they are set.
    if (UI::Element* center = GetWindow()->FindElement("buttonCenter")) center->SetElementId(IdCenter);
    pin = PanelKit::FindInWindow<UI::CheckElement>(GetWindow(), "checkPin");
    if (pin) pin->SetElementId(IdPin);
    if (ToolUI* frame = Frame()) {
        frame->movable = 0;
        frame->dragging = 0;
    }
    pages = PanelKit::FindInWindow<UI::PageElement>(GetWindow(), "pages");
}

void EntityUI::OnClosed() {
    if (EntityWindowHost* host = EntityWindowHost::Get())
        if (entity) host->ForgetEntityDialog(entity);
}

// The box wins over m_pinned when there is one, so a click by the player counts without being
// copied into the member.
bool EntityUI::IsPinned() const { return pin ? pin->IsChecked() : m_pinned; }

void EntityUI::SetPinned(bool pinned) {
    m_pinned = pinned;
    if (pin) pin->SetChecked(pinned);
}

int32 EntityUI::GetActivePage() const { return pages ? pages->GetActivePage() : 0; }

// Reads the state through IsPinned, so the box or m_pinned must be up to date before the call.
// Unpinning also ends a drag in progress, and the host either records the window's present upper
// left corner or drops its record.
void EntityUI::ApplyPinState() {
    const bool pinned = IsPinned();
    if (ToolUI* frame = Frame()) {
        frame->movable = pinned ? 1 : 0;
        if (!pinned) frame->dragging = 0;
    }
    EntityWindowHost* host = EntityWindowHost::Get();
    if (!host || !entity) return;
    if (pinned) host->RememberEntityDialog(entity, GetWindow()->GetUpperLeftX(), GetWindow()->GetUpperLeftY());
    else host->ForgetEntityDialog(entity);
}

void EntityUI::Pin() {
    // SetPinned has to come first, because ApplyPinState takes the state from what it sets.
    SetPinned(true);
    ApplyPinState();
}

void EntityUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    // The close button (id 1) is the frame's: it also drops the tool before the window closes.
    if (type != 18) return;
    if (id == IdPin) {
        ApplyPinState();
    } else if (id == IdCenter) {
        CenterCamera();
    }
}

void EntityUI::OnUpdate(float) {
    ToolUI* frame = Frame();
    if (frame) {
        frame->pressToDrag = 1;
        // A drag of the title makes the frame movable: the pin box follows, so the window
        // stays where it was dropped (the box itself sets the frame through ApplyPinState).
        if (IsPinned() != (frame->movable != 0)) SetPinned(frame->movable != 0);
    }
    UI::UserInterface* ui = GetWindow()->GetInterface();
    EntityWindowHost* host = EntityWindowHost::Get();
    // A press selects the entity when this window is the one the interface finds under the
    // pointer, so a press on a window lying over it does not count.
    if (!ui || !host || !entity || !ui->WasPointerPressed()) return;
    // The interface finds windows by pixels, whatever its scale.
    if (ui->GetFirstContainedDialog(ui->GetPointerX(), ui->GetPointerY()) == GetWindow()) host->SelectEntity(entity);
}

// Picks the page from the entity's components and state. Removal is tested before completeness, so
// a half-built entity in state 5 shows page 3 and not page 2. Without a state machine s stays -1,
// which matches neither the removal range nor clearing.
int32 EntityUI::ChoosePage() const {
    const UIDescription* ui = entity && entity->GetTemplate() ? entity->GetTemplate()->FindDescription<UIDescription>()
                                                              : nullptr;
    const int32 described = ui ? ui->defaultPage : 0;
    if (!entity) return described;
    int32 s = -1;
    if (auto* machine = entity->GetComponent<StateMachineComponent>()) s = machine->GetMachine().GetState();
    auto* build = entity->GetComponent<BuildComponent>();
    auto* destroy = entity->GetComponent<DestroyComponent>();
    if (build || destroy) {
        if (s >= FirstRemovalState && s <= LastRemovalState) return PageRemoval;
        if ((build && !build->IsComplete()) || s == StateClearing) return PageSite;
        // OnUpdateLayout applies the result at each layout, so the alternative page has to be
        // returned here while it is active, or the next layout would switch back to the described
        // page.
        return GetActivePage() == PageAlternative ? PageAlternative : described;
    }
    if (entity->GetComponent<ClearAreaComponent>() && s == StateClearing) return PageSite;
    return described;
}

void EntityUI::OnUpdateLayout() {
    ToolUI* frame = Frame();
    if (frame && frame->title) {
        EntityWindowHost* host = EntityWindowHost::Get();
        const bool selected = host && entity && host->GetSelectedEntity() == entity;
        frame->title->SetColor(selected ? TitleSelected : TitlePlain);
    }
    if (pages) pages->SetActivePage(ChoosePage());
    // The window placed over its entity may not hide the status bar or the toolbar; a pinned one
    // stays where the player put it.
    if (frame && !frame->IsMovable()) GameWindows::KeepInFreeRows(*GetWindow());
}

// Looks at the model's position, or at the middle of the map rectangle when there is no model or
// the entity has a MultiObjectComponent. With neither to go by, the camera stays where it is.
void EntityUI::CenterCamera() {
    GameLoop* game = PanelKit::Game();
    if (!game || !entity || !game->GetCamera()) return;
    Math::Vector3 centre;
    auto* model = entity->GetComponent<ModelComponent>();
    auto* map = entity->GetComponent<MapComponent>();
    if (model && !entity->GetComponent<MultiObjectComponent>()) {
        centre = model->transform.GetTranslation();
    } else if (map && game->GetMap()) {
        int32 x = 0, y = 0, w = 0, h = 0;
        map->GetRect(x, y, w, h);
        Map& grid = *game->GetMap();
        // Cell numbers start at a corner of the map, surface points at its middle. On a grid of
        // 100 cells half is 50, so a rectangle at x 10 with width 4 is sampled at -40 and -36, and
        // its middle is -38.
        const float half = static_cast<float>(grid.GetSize() / 2);
        const Math::Vector3 far = grid.GetSurfacePoint(float(x + w) - half, float(y + h) - half, false);
        const Math::Vector3 near = grid.GetSurfacePoint(float(x) - half, float(y) - half, false);
        centre = (far + near) * 0.5f;
    } else {
        return;
    }
    // The height is dropped, so the camera aims at level zero whatever the ground does there.
    game->GetCamera()->SetLookAt(Math::Vector3(centre.x, centre.y, 0.0f));
}
