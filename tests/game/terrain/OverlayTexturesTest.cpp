#include <gtest/gtest.h>

#include "game/terrain/OverlayTextures.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "video/Context.h"
#include "video/Device.h"
#include "video/ImageBuffer.h"

namespace {

// Renders the terrain picture with nothing in it: the cleared background.
void Render(OverlayTextures& overlay) {
    ASSERT_TRUE(overlay.RenderTerrain(Video::Device::Get().GetContext(), nullptr, nullptr));
}
constexpr uint32 Background = 0xFFFF00FFu;

TEST(OverlayTextures, FootprintPaintIsFlippedVertically) {
    OverlayTextures overlay;
    overlay.Init(256);
    overlay.FillRect(0xFF112233u, 5, 0, 2, 3);
    const auto& px = overlay.GetFootprintPixels();
    for (int32 row : {255, 254, 253})
        for (int32 column : {5, 6}) EXPECT_EQ(px[row * 256 + column], 0xFF112233u);
    EXPECT_EQ(px[252 * 256 + 5], 0u);
    EXPECT_EQ(px[255 * 256 + 7], 0u);
    overlay.FillRect(0xFF00FF00u, 254, 254, 10, 10);   // clipped at the edge
    EXPECT_EQ(overlay.GetFootprintPixel(255, 255), 0xFF00FF00u);
}

TEST(OverlayTextures, UploadsOncePerFrameAndOnlyAfterTheTerrainPicture) {
    OverlayTextures overlay;
    overlay.Init(16);
    overlay.FillRect(1, 0, 0, 1, 1);
    overlay.UploadFootprintsIfChanged();   // no textures yet: the paint waits
    EXPECT_EQ(overlay.GetUploadCount(), 0);
    Render(overlay);
    ASSERT_NE(overlay.GetFootprintTexture(), nullptr);
    EXPECT_EQ(overlay.GetFootprintTexture()->GetPixels()[15 * 16], 1u);
    int32 base = overlay.GetUploadCount();
    overlay.FillRect(2, 1, 1, 1, 1);
    overlay.FillRect(3, 2, 2, 1, 1);
    overlay.UploadFootprintsIfChanged();
    EXPECT_EQ(overlay.GetUploadCount(), base + 1);
    overlay.UploadFootprintsIfChanged();
    EXPECT_EQ(overlay.GetUploadCount(), base + 1);
    // Video loss and restore: both textures show the pixel arrays again.
    overlay.ReleaseTextures();
    overlay.RestoreTextures();
    EXPECT_EQ(overlay.GetTerrainTexture()->GetPixels()[17], Background);
    EXPECT_EQ(overlay.GetFootprintTexture()->GetPixels()[13 * 16 + 2], 3u);
}

TEST(OverlayTextures, SavedPicturesComeBackWithoutRendering) {
    OverlayTextures overlay;
    overlay.Init(8);
    Render(overlay);
    overlay.FillRect(0xFFABCDEFu, 3, 3, 2, 2);
    IO::MemoryStream out;
    ASSERT_TRUE(overlay.Serialize(out));
    OverlayTextures loaded;
    IO::MemoryStream in(out.GetBytes());
    ASSERT_TRUE(loaded.Serialize(in));
    ASSERT_NE(loaded.GetTerrainTexture(), nullptr);
    ASSERT_EQ(loaded.GetTerrainPixels().GetCount(), 64);
    for (int32 i = 0; i < 64; ++i) EXPECT_EQ(loaded.GetTerrainPixels()[i], overlay.GetTerrainPixels()[i]);
    EXPECT_EQ(loaded.GetTerrainTexture()->GetPixels()[9], Background);
    EXPECT_EQ(loaded.GetFootprintPixel(4, 4), 0xFFABCDEFu);
}

TEST(OverlayTextures, MismatchedSavedSizesAreRejected) {
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        int32 count = 4;
        s.Serialize(count);
        for (uint32 i = 0; i < 4; ++i) s.Serialize(i);
        s.Serialize(count);
        for (uint32 i = 0; i < 4; ++i) s.Serialize(i);
        int32 size = 64;   // 4 pixels are no 64 x 64 picture
        s.Serialize(size);
    }
    OverlayTextures overlay;
    overlay.Init(4);
    overlay.FillRect(5, 0, 0, 1, 1);
    IO::MemoryStream in(out.GetBytes());
    EXPECT_FALSE(overlay.Serialize(in));
    EXPECT_NE(in.GetError().str().find("size 64"), std::string::npos) << in.GetError().c_str();
    EXPECT_EQ(overlay.GetSize(), 4);
    EXPECT_EQ(overlay.GetFootprintPixel(0, 0), 5u);
}

}  // namespace
