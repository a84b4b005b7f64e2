// The ground's overview picture (the map view's buffer 0) is drawn by the running game's first
// drawn frame and travels with the saved game (the drawn picture coming back is
// OverlayTexturesTest's).
#include <set>

#include "GameUIFixture.h"
#include "game/terrain/OverlayTextures.h"
#include "video/ImageBuffer.h"

namespace {

using GameUITest::GameUIFixture;

class OverviewPictureTest : public GameUIFixture {};

TEST_F(OverviewPictureTest, TheFirstDrawnFrameDrawsItAndASaveKeepsIt) {
    GameLoop& game = StartTown(4);
    OverlayTextures& overlays = *game.GetOverlayTextures();
    const int32 size = overlays.GetSize();
    ASSERT_GT(size, 0);
    EXPECT_EQ(overlays.GetTerrainTexture(), nullptr) << "nothing drawn before the first frame";

    game.SetWorldDrawn(true);
    game.Draw(0.0f);
    ASSERT_NE(overlays.GetTerrainTexture(), nullptr);
    ASSERT_EQ(overlays.GetTerrainPixels().GetCount(), size * size);
    const int32 uploads = overlays.GetUploadCount();
    game.Draw(0.0f);
    EXPECT_EQ(overlays.GetUploadCount(), uploads) << "drawn once, not every frame";

    const Save::SavedState saved = Save(game);
    const std::vector<uint32> before(overlays.GetTerrainPixels().GetData(),
                                     overlays.GetTerrainPixels().GetData() + size * size);
    GameLoop& loaded = Start(Saved(saved));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    OverlayTextures& restored = *loaded.GetOverlayTextures();
    ASSERT_EQ(restored.GetTerrainPixels().GetCount(), size * size);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), restored.GetTerrainPixels().GetData()));
    // This backend draws nothing, so the saved picture is blank: a game loaded from it (in a
    // window, say) draws its own on its first frame rather than keep a dark map.
    ASSERT_FALSE(OverlayTextures::IsDrawnPicture(overlays.GetTerrainPixels()));
    EXPECT_EQ(restored.GetTerrainTexture(), nullptr);
    loaded.SetWorldDrawn(true);
    loaded.Draw(0.0f);
    ASSERT_NE(restored.GetTerrainTexture(), nullptr);
    const int32 loadedUploads = restored.GetUploadCount();
    loaded.Draw(0.0f);
    EXPECT_EQ(restored.GetUploadCount(), loadedUploads) << "drawn once, not every frame";
}

}  // namespace
