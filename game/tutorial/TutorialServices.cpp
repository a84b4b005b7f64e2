#include "game/tutorial/TutorialServices.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/tutorial/UIPath.h"
#include "game/world/Map.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"
#include "volume/Rectangle.h"

namespace {

// The running game's Player. The tutorial's window is remembered at the top right and opened by
// the tutorial itself the first time it looks for it, so it opens in a new game as in a loaded one.
// It keeps nothing of its own: a game loaded later in the same run has a Player of its own.
class RunningPlayer final : public TutorialPlayer {
public:
    void RememberDescriptionDialog(ComponentDescription* templ, int32 x, int32) override {
        if (Player* player = Get()) player->RememberDescriptionDialog(templ, x);
    }
    UI::DialogInstance* FindDescriptionDialog(ComponentDescription* templ) override {
        Player* player = Get();
        if (!player || !templ) return nullptr;
        // A window the player moved stays where it was put, also after a load; one whose left
        // edge lies beyond this screen (moved on a wider screen) comes back to the right edge.
        // Asked of this game's Player, not of the last game this process ran.
        const Player::WindowRecord* record = player->FindDescriptionRecord(templ);
        UI::UserInterface* ui = GetGameInterface();
        if (!record || (ui && record->x >= ui->GetScreenUnitsWidth()))
            player->RememberDescriptionDialog(templ, TutorialWindowX());
        record = player->FindDescriptionRecord(templ);
        if (UI::DialogInstance* open = player->FindDescriptionDialog(templ)) {
            open->SetUpperLeft(player->WindowLeft(record->x), open->GetUpperLeftY(), false);
            return open;
        }
        if (ui && ui->GetAddDialogCount() == 0) player->ToggleDescriptionDialog(templ);
        return nullptr;
    }
    void ToggleDescriptionDialog(ComponentDescription* templ) override {
        if (Player* player = Get(); player && player->FindDescriptionDialog(templ)) player->ToggleDescriptionDialog(templ);
    }
    void FlyTo(int32 a, int32 b) override {
        // Beside the lesson window rather than under it.
        if (Player* player = Get()) player->FlyTo(a, b, true);
    }
    void SetRestriction(const TutorialRestriction& r) override {
        Player* player = Get();
        if (!player) return;
        PlayerRestriction restriction;
        restriction.active = r.active;
        restriction.allowedToolDescription = r.allowedTool;
        restriction.allowedInspectDescription = r.allowedInspect;
        restriction.forcedCellA = r.forcedCellA;
        restriction.forcedCellB = r.forcedCellB;
        restriction.forcedRotation = r.forcedRotation;
        player->SetRestriction(restriction);
    }
    void ClearTool() override {
        if (Player* player = Get()) player->SetTool(nullptr);
    }
    void MarkGround(const void* owner, const std::vector<int32>& cells) override {
        if (Player* player = Get()) player->MarkLessonGround(owner, cells);
    }
    bool GetEntityScreenRect(ComponentEntity* entity, UI::Rect& rect) override {
        Player* player = Get();
        Volume::Rectangle r;
        if (!player || !entity || !player->GetEntityScreenRect(entity, r)) return false;
        rect = UI::Rect{static_cast<int32>(r.left), static_cast<int32>(r.top), static_cast<int32>(r.right - r.left),
                        static_cast<int32>(r.bottom - r.top)};
        return true;
    }

private:
    static Player* Get() {
        GameLoop* game = GameLoop::GetRunning();
        return game ? game->GetPlayer() : nullptr;
    }
};

RunningPlayer g_running;
TutorialPlayer* g_player = nullptr;

Player* RunningPlayer() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetPlayer() : nullptr;
}

}  // namespace

void SetTutorialPlayer(TutorialPlayer* player) { g_player = player; }
TutorialPlayer& GetTutorialPlayer() { return g_player ? *g_player : g_running; }

int32 TutorialWindowX() { return -GoalLimits::TutorialWindowRightOffset; }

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
