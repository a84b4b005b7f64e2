#include "game/tutorial/TutorialServices.h"

#include "game/entity/ComponentDescription.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/tutorial/UIPath.h"
#include "game/world/Map.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace {

class FallbackPlayer final : public TutorialPlayer {
public:
    void RememberDescriptionDialog(ComponentDescription*, int32, int32) override {}
    UI::DialogInstance* FindDescriptionDialog(ComponentDescription* templ) override {
        UI::UserInterface* ui = GetGameInterface();
        if (!ui || !templ) return nullptr;
        for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d))
            if (d->GetUserObject() == static_cast<Object::Base*>(templ)) return d;
        return nullptr;
    }
    void ToggleDescriptionDialog(ComponentDescription* templ) override {
        if (UI::DialogInstance* d = FindDescriptionDialog(templ)) d->Close();
    }
    void FlyTo(int32, int32) override {}
    bool GetEntityScreenRect(ComponentEntity*, UI::Rect&) override { return false; }
    void SetRestriction(const TutorialRestriction&) override {}
    void ClearTool() override {
        if (GameLoop* game = GameLoop::GetRunning())
            if (Player* player = game->GetPlayer()) player->SetTool(nullptr);
    }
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
