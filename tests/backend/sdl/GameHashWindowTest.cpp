// The game's hash is the town's, drawn or not: the first frame a window shows of a new town
// paints the map's picture of the ground. The picture goes into the saved game (a loaded town
// shows it without drawing it again) but not into the hash --hash prints, so a town played in a
// window hashes as the same town played headless.
#include <memory>
#include <vector>

#include "GameWindowFixture.h"
#include "engine/MainLoop.h"
#include "game/session/GameLoop.h"
#include "game/terrain/OverlayTextures.h"
#include "object/ExternalFactory.h"

namespace {

class GameHashWindow : public WindowTest::GameWindow {
protected:
    GameHashWindow() : GameWindow(640, 360, "game_hash") {}
};

TEST_F(GameHashWindow, TheDrawnPictureOfTheGroundIsSavedButLeftOutOfTheHash) {
    ASSERT_TRUE(StartRiverTown().HasLoaded());
    for (int32 i = 0; i < 30; ++i) m_game->Update(Engine::MainLoop::FixedStep);

    const OverlayTextures& overlays = *m_game->GetOverlayTextures();
    ASSERT_EQ(overlays.GetTerrainTexture(), nullptr) << "the picture was drawn before the town was shown";
    const std::vector<uint8> unseen = m_game->WriteBody();
    const uint64 hash = m_game->HashGame();

    WindowTest::BeginFrame();
    m_game->Draw(1.0f);
    ASSERT_NE(overlays.GetTerrainTexture(), nullptr) << "the first frame drew no picture of the ground";
    int32 painted = 0;
    for (uint32 pixel : overlays.GetTerrainPixels()) painted += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
    EXPECT_GT(painted, overlays.GetTerrainPixels().GetCount() / 2) << "the picture of the ground is blank";

    EXPECT_NE(m_game->WriteBody(), unseen) << "the saved game does not keep the picture";
    EXPECT_EQ(m_game->HashGame(), hash) << "drawing the town changed its hash";
}

}  // namespace
