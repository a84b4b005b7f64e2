#include "game/ui/game/PlayerLink.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"

namespace {
bool s_followMode = false;
}

namespace PlayerLink {

void SetFollowMode(bool on) { s_followMode = on; }
bool GetFollowMode() { return s_followMode; }

void ShowEntity(UI::DialogInstance* caller, ComponentEntity* entity) {
    (void)caller;
    GameLoop* game = GameLoop::GetRunning();
    auto* model = entity ? entity->GetComponent<ModelComponent>() : nullptr;
    if (!game || !game->GetCamera() || !model) return;
    const Math::Vector3 at = model->transform.GetTranslation();
    game->GetCamera()->SetLookAt(Math::Vector3(at.x, at.y, 0.0f));
}

}  // namespace PlayerLink
