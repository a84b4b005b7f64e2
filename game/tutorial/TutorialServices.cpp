#include "game/tutorial/TutorialServices.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/tutorial/UIPath.h"
#include "game/world/Map.h"
#include "ui/DialogHandle.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace {

// Stands in for the player's description windows: opens the remembered template's window itself
// (its UIDescription dialog, showing the template) once the game has an interface.
class FallbackPlayer final : public TutorialPlayer {
public:
    void RememberDescriptionDialog(ComponentDescription* templ, int32 x, int32 y) override {
        m_remembered = templ;
        m_x = x;
        m_y = y;
        m_opened.Reset();
    }
    UI::DialogInstance* FindDescriptionDialog(ComponentDescription* templ) override {
        UI::UserInterface* ui = GetGameInterface();
        if (!ui || !templ) return nullptr;
        for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d))
            if (d->GetUserObject() == static_cast<Object::Base*>(templ)) return d;
        if (templ == m_remembered && !m_opened) Open(*ui, templ);
        return nullptr;
    }
    void ToggleDescriptionDialog(ComponentDescription* templ) override {
        if (templ == m_remembered) m_remembered = nullptr;
        if (UI::DialogInstance* d = FindDescriptionDialog(templ)) d->Close();
    }
    void FlyTo(int32, int32) override {}
    void SetRestriction(const TutorialRestriction&) override {}
    void ClearTool() override {
        if (GameLoop* game = GameLoop::GetRunning())
            if (Player* player = game->GetPlayer()) player->SetTool(nullptr);
    }
    bool GetEntityScreenRect(ComponentEntity*, UI::Rect&) override { return false; }

private:
    void Open(UI::UserInterface& ui, ComponentDescription* templ) {
        const UIDescription* description = templ->FindDescription<UIDescription>();
        if (!description || !description->dialog) return;
        auto* window = new UI::DialogInstance(&ui, description->dialog, nullptr, templ);
        if (!window) return;
        window->SetUpperLeft(ui.ToUnits(m_x), ui.ToUnits(m_y), true);
        m_opened.Reset(window);
        ui.AddDialog(window);
    }

    ComponentDescription* m_remembered = nullptr;
    int32 m_x = 0;
    int32 m_y = 0;
    UI::DialogHandle m_opened;
};

FallbackPlayer g_fallback;
TutorialPlayer* g_player = nullptr;

Player* RunningPlayer() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetPlayer() : nullptr;
}

}  // namespace

void SetTutorialPlayer(TutorialPlayer* player) { g_player = player; }
TutorialPlayer& GetTutorialPlayer() { return g_player ? *g_player : g_fallback; }

int32 GetTutorialGameSpeed() {
    Player* player = RunningPlayer();
    return player ? player->gameSpeed : 0;
}

void SetTutorialGameSpeed(int32 speed) {
    if (Player* player = RunningPlayer()) player->gameSpeed = speed;
}

void SetTutorialPaused(bool paused) {
    if (Player* player = RunningPlayer()) player->paused = paused;
}

int32 GetTutorialMapSide() {
    GameLoop* game = GameLoop::GetRunning();
    return game && game->GetMap() ? game->GetMap()->GetSize() : 0;
}

int32 TutorialCellIndex(int32 column, int32 row) {
    // Data leaves a cell at -1 for "none"; row x side + column would make that a cell off the map.
    if (column < 0 || row < 0) return -1;
    return row * GetTutorialMapSide() + column;
}
