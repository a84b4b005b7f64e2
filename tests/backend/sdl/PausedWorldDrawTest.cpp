// A paused town draws the same picture on every frame: the frames go on while the game stands
// still, and once what the game glides on its own has come to rest (the camera to the player's
// pitch, young plants into the size they grew to) nothing of the world moves in them, whatever
// part of a step the window's clock says is owed. The town is a wooded one that has just run at
// the fastest speed, its people on their way.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestData.h"
#include "GameWindowFixture.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/economy/GrowthComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/session/PlayerLimits.h"
#include "input/Configuration.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "save/SavedState.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

namespace {

constexpr int32 StillWidth = 640;
constexpr int32 StillHeight = 360;

class PausedWorldDraw : public WindowTest::GameWindow {
protected:
    PausedWorldDraw() : GameWindow(StillWidth, StillHeight, "paused_world") {}


    std::vector<uint32> Draw(float fraction) {
        WindowTest::BeginFrame();
        m_game->Draw(fraction);
        return WindowTest::ReadFrame();
    }

    // The plants whose shown size has not caught up with their growth yet.
    int32 CatchingUp() const {
        EntityManager& entities = *m_game->GetEntityManager();
        int32 count = 0;
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            const ComponentEntity* e = entities.GetEntity(i);
            const GrowthComponent* growth = e ? e->GetComponent<GrowthComponent>() : nullptr;
            count += growth && (growth->GetFlags() & EntityLimits::HookFrame) ? 1 : 0;
        }
        return count;
    }

};

TEST_F(PausedWorldDraw, TwoPausedFramesOfAWoodedTownAreTheSamePixels) {
    GameLoop& game = StartRiverTown();
    ASSERT_TRUE(game.HasLoaded());
    Player& player = *game.GetPlayer();
    // At the fastest speed the townsfolk walk about and the plants grow.
    player.gameSpeed = PlayerLimits::Speeds[PlayerLimits::SpeedCount - 1];
    player.paused = false;
    Frames(240);
    player.paused = true;
    // What the game may still move while paused comes to rest: the camera's glide to the
    // player's pitch and the plants easing into the size they grew to.
    const GameCamera& camera = *game.GetCamera();
    float pitch = 0.0f, distance = 0.0f;
    int32 frames = 0;
    for (; frames < 1500 && (CatchingUp() > 0 || camera.GetPitch() != pitch || camera.GetDistance() != distance); ++frames) {
        pitch = camera.GetPitch();
        distance = camera.GetDistance();
        Frames(1);
    }
    ASSERT_LT(frames, 1500) << "the paused world never came to rest";
    game.GetUserInterface()->EnableCursor(false);
    // The first frame that shows the world paints the minimap's picture of the ground.
    Draw(1.0f);
    Frames(1);

    // A clocked window draws a paused frame at whatever part of a step is owed.
    const std::vector<uint32> first = Draw(0.25f);
    Frames(30);
    const std::vector<uint32> later = Draw(0.75f);
    ASSERT_EQ(first.size(), later.size());
    int32 moved = 0, drawn = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        moved += (first[i] & 0xFFFFFF) != (later[i] & 0xFFFFFF) ? 1 : 0;
        drawn += (first[i] & 0xFFFFFF) != (WindowTest::Background & 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_GT(drawn, int32(first.size()) * 9 / 10) << "the town is not drawn";
    EXPECT_EQ(moved, 0) << "pixels that moved between two paused frames, of " << first.size();
}

}  // namespace
