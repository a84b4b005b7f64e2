/*
 * Forwards the windows' requests to the running game's Player, looked up anew on each call.
 * Without a game or Player the setters do nothing and the queries answer false.
 */
#include "game/ui/game/PlayerLink.h"

#include "game/session/GameLoop.h"
#include "game/session/Player.h"

namespace {
Player* CurrentPlayer() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetPlayer() : nullptr;
}
}  // namespace

namespace PlayerLink {

void SetFollowMode(bool on) {
    if (Player* player = CurrentPlayer()) player->followMode = on;
}

bool GetFollowMode() {
    Player* player = CurrentPlayer();
    return player && player->followMode;
}

bool IsFlying() {
    Player* player = CurrentPlayer();
    return player && player->IsFlying();
}

void ShowEntity(UI::DialogInstance* caller, ComponentEntity* entity) {
    if (Player* player = CurrentPlayer()) player->ShowEntity(caller, entity);
}

}  // namespace PlayerLink
