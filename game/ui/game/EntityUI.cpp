#include "game/ui/game/EntityUI.h"

#include "game/entity/ComponentEntity.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/ui/game/ToolUI.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"

OBJECT_REGISTER(EntityUI, "UI::DialogController");

void EntityUI::OnCreated() {
    m_entity = Object::Cast<ComponentEntity>(GetUserObject());
    if (UI::DialogInstance* window = GetWindow()) m_pin = window->FindElement<UI::CheckElement>("checkPin");
    if (ToolUI* frame = GetFrame()) frame->SetMovable(false);
}

void EntityUI::OnClosed() {
    GameLoop* game = GameLoop::GetRunning();
    if (game && game->GetPlayer() && m_entity) game->GetPlayer()->ForgetEntityDialog(m_entity);
}

ToolUI* EntityUI::GetFrame() const {
    UI::DialogInstance* window = GetWindow();
    return window ? Object::Cast<ToolUI>(window->GetController(ToolUI::GetStaticType())) : nullptr;
}

bool EntityUI::IsPinned() const { return m_pin ? m_pin->IsChecked() : m_pinned; }

void EntityUI::SetPinned(bool pinned) {
    m_pinned = pinned;
    if (m_pin) m_pin->SetChecked(pinned);
}

void EntityUI::ApplyPinState() {
    const bool pinned = IsPinned();
    if (ToolUI* frame = GetFrame()) frame->SetMovable(pinned);
    GameLoop* game = GameLoop::GetRunning();
    Player* player = game ? game->GetPlayer() : nullptr;
    if (!player || !m_entity) return;
    UI::DialogInstance* window = GetWindow();
    if (pinned && window) player->RememberEntityDialog(m_entity, window->GetUpperLeftX(), window->GetUpperLeftY());
    else if (!pinned) player->ForgetEntityDialog(m_entity);
}
