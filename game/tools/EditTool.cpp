/*
 * Turns a left click in the world into one highlighted entity with one window, and keeps that
 * window next to the entity on screen. A click passes from HandleInput, which applies the player's
 * restriction, through PickUnderCursor to SelectEntity; Update then moves the window or drops the
 * selection. The shared state is the pair m_entity and m_window, which selecting sets together, so
 * an entity handle still set beside an empty window handle tells Update that the window was closed
 * elsewhere.
 */
#include "game/tools/EditTool.h"

#include <cmath>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/HighlightComponent.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/PlayerInput.h"
#include "game/session/PlayerLimits.h"
#include "game/tools/DragSupport.h"
#include "game/town/MultiObjectComponent.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/GameWindows.h"
#include "game/ui/game/ToolUI.h"
#include "game/world/Map.h"
#include "picking/Scene.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/UserInterface.h"

namespace {
// Interface units between an entity and its window when the window stands beside it.
constexpr int32 WindowBesideGap = 8;
}  // namespace

OBJECT_REGISTER(EditTool, "Tool");

namespace {

UI::UserInterface* Interface() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetUserInterface() : nullptr;
}

ToolUI* FrameOf(UI::DialogInstance* window) {
    return window ? Object::Cast<ToolUI>(window->GetController(ToolUI::GetStaticType())) : nullptr;
}

EntityUI* EntityOf(UI::DialogInstance* window) {
    return window ? Object::Cast<EntityUI>(window->GetController(EntityUI::GetStaticType())) : nullptr;
}

// The parts of a multi-object carry highlight components of their own, so they are switched as
// well as the entity itself. A null part or a missing component is skipped.
void SetHighlight(ComponentEntity* entity, bool on) {
    if (!entity) return;
    if (auto* multi = entity->GetComponent<MultiObjectComponent>())
        for (ComponentEntity* part : multi->parts)
            if (auto* h = part ? part->GetComponent<HighlightComponent>() : nullptr) h->SetEnabled(on);
    if (auto* h = entity->GetComponent<HighlightComponent>()) h->SetEnabled(on);
}

}  // namespace

void EditTool::Highlight(bool on) {
    ComponentEntity* entity = m_entity.Get();
    SetHighlight(entity, false);
    if (on) SetHighlight(entity, true);
}

// Highlight comes first because it reaches the entity through m_entity, which is reset below. The
// window pointer is copied out before its handle is cleared, so the tool holds nothing by the time
// the window is closed.
void EditTool::Deselect() {
    Highlight(false);
    UI::DialogInstance* window = m_window.Get();
    m_window.Reset();
    m_entity.Reset();
    if (!window) return;
    // A pinned window stays open but is no longer tracked; SelectEntity can adopt it again when
    // its entity is clicked later.
    const ToolUI* frame = FrameOf(window);
    if (frame && frame->IsMovable()) return;   // pinned: the player placed it
    if (UI::UserInterface* ui = Interface()) ui->CloseDialog(window);
}

// The cell under the ray gives a first candidate, a structure before a ground entity. A hit in the
// picking scene replaces it only if its user data casts to an entity, so other hits leave the
// cell's candidate standing.
ComponentEntity* EditTool::PickUnderCursor() const {
    GameLoop* game = GameLoop::GetRunning();
    Math::Vector3 origin, direction;
    if (!game || !host || !host->GetPickRay(origin, direction)) return nullptr;
    ComponentEntity* candidate = nullptr;
    const int32 cell = host->GetCellUnderRay(origin, direction);
    if (cell >= 0 && game->GetMap()) {
        candidate = game->GetMap()->GetStructure(cell);
        if (!candidate) candidate = game->GetMap()->GetGroundEntity(cell);
    }
    // While a lesson lets one kind be clicked, a click whose ray passes through one picks it,
    // whatever walks in front: the lock would drop the citizen the ray met first.
    const PlayerRestriction& restriction = host->GetRestriction();
    // Null without a restriction, and also under one that allows no kind; HandleInput turns the
    // second case away before it calls here.
    const ComponentDescription* only = restriction.active ? restriction.allowedInspectDescription : nullptr;
    // The cell's occupant has to pass the same template test as the ray's hits, or it would be
    // returned whenever the filtered ray meets nothing.
    if (only && candidate && candidate->GetTemplate() != only) candidate = nullptr;
    if (Picking::Scene* picking = game->GetPickingScene()) {
        Picking::Scene::Hit hit;
        const auto ofTemplate = [](void* user, const void* templ) {
            auto* e = Object::Cast<ComponentEntity>(static_cast<Object::Internal*>(user));
            return e && e->GetTemplate() == templ;
        };
        if (only ? picking->Intersect(origin, direction, PlayerLimits::PickLength, hit, ofTemplate, only)
                 : picking->Intersect(origin, direction, PlayerLimits::PickLength, hit))
            if (auto* e = Object::Cast<ComponentEntity>(static_cast<Object::Internal*>(hit.userData))) candidate = e;
    }
    return candidate;
}

// Returns true on every path, also for an ignored click. Clicking the entity already selected
// changes nothing, so its window is not rebuilt.
bool EditTool::HandleInput(bool overWorld) {
    const PlayerInput input;
    if (!overWorld || !input.Pressed(InputMouseLeft) || !host) return true;
    const PlayerRestriction& restriction = host->GetRestriction();
    if (restriction.active && !restriction.allowedInspectDescription) return true;
    ComponentEntity* candidate = PickUnderCursor();
    if (!candidate || candidate == m_entity.Get()) return true;
    if (restriction.active && candidate->GetTemplate() != restriction.allowedInspectDescription) return true;
    SelectEntity(candidate);
    return true;
}

// The old selection is dropped before the new entity is known to have a dialog, so choosing one
// without a dialog leaves nothing selected. An open window of the entity is adopted in preference
// to creating a second one.
void EditTool::SelectEntity(ComponentEntity* entity) {
    if (!entity || entity == m_entity.Get()) return;
    Deselect();
    UI::UserInterface* ui = Interface();
    if (!ui) return;
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) {
        const EntityUI* shown = EntityOf(d);
        if (shown && shown->GetEntity() == entity && !d->HasClosed()) {
            m_window.Reset(d);
            m_entity.Reset(entity);
            Highlight(true);
            return;
        }
    }
    const ComponentDescription* templ = entity->GetTemplate();
    const UIDescription* window = templ ? templ->FindDescription<UIDescription>() : nullptr;
    if (!window || !window->dialog.Get()) return;
    UIComponent* settings = entity->GetComponent<UIComponent>();
    auto* dialog = new UI::DialogInstance(ui, window->dialog.Get(), nullptr, entity,
                                          settings ? settings->GetSettingsData() : nullptr,
                                          settings ? settings->GetSettingsSize() : 0);
    ui->AddDialog(dialog);
    m_window.Reset(dialog);
    m_entity.Reset(entity);
    Highlight(true);
}

void EditTool::Draw(Video::Context& context, bool) { DragSupport::DrawSiteMarkers(host, context); }

void EditTool::Update(const System::Time&, bool) {
    UI::DialogInstance* window = m_window.Get();
    if (!window) {
        // Closed by the player or by the interface: the selection goes with it.
        if (m_entity.IsSet()) {
            Highlight(false);
            m_entity.Reset();
        }
        return;
    }
    const ToolUI* frame = FrameOf(window);
    // Returning ahead of the screen test is what lets a pinned window stay when its entity leaves
    // the screen.
    if (frame && frame->IsMovable()) return;
    Volume::Rectangle r;
    if (!host || !host->GetEntityScreenRect(m_entity.Get(), r)) {
        Deselect();
        return;
    }
    // The rectangle is in interface units already, as is the window's size.
    int32 w = 0, h = 0;
    if (UI::Element* root = window->GetRoot()) root->GetPaddedSize(w, h);
    // The anchor is the middle of the entity's top edge. For left 100, right 140, top 300 and a
    // window of 200 by 120, it is (120, 300), which gives x = 20 and a wished y of 180.
    const int32 anchorX = static_cast<int32>((r.left + r.right) * 0.5f);
    const int32 anchorY = static_cast<int32>(r.top);
    // Above its entity, but clear of the status bar and the toolbar where it fits between them.
    UI::UserInterface* ui = window->GetInterface();
    int32 x = anchorX - w / 2;
    int32 y = ui ? GameWindows::FreeRowsY(*ui, anchorY - h, h) : anchorY - h;
    // With no room above (a citizen that Follow holds at the middle of a small screen) the window
    // would cover its entity: it stands beside it instead, on the side with more room.
    if (ui && y + h > anchorY) {
        const int32 left = static_cast<int32>(r.left), right = static_cast<int32>(std::ceil(r.right));
        // Equal room goes to the right. On a screen 800 wide with an entity from 300 to 350, the
        // right has 450 against 300, so x becomes 358.
        const int32 rightRoom = ui->GetScreenUnitsWidth() - right, leftRoom = left;
        x = rightRoom >= leftRoom ? right + WindowBesideGap : left - WindowBesideGap - w;
        y = GameWindows::FreeRowsY(*ui, static_cast<int32>((r.top + r.bottom) * 0.5f) - h / 2, h);
    }
    window->SetUpperLeft(x, y, true);
    GameLoop* game = GameLoop::GetRunning();
    // Comes after SetUpperLeft, so Pin acts on a window that already stands at its entity.
    if (game && (game->GetFlags() & PlayerLimits::FlagTutorial))
        if (EntityUI* shown = EntityOf(window)) shown->Pin();
}
