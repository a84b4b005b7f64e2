#include <gtest/gtest.h>

#include <vector>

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

// A saved block of two 8 x 8 pictures: footprints with one painted pixel, the terrain as given.
std::vector<uint8> SavedBlock(const std::vector<uint32>& terrain) {
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        int32 count = 64;
        s.Serialize(count);
        for (uint32 i = 0; i < 64; ++i) {
            uint32 p = i == 4 * 8 + 4 ? 0xFFABCDEFu : 0u;
            s.Serialize(p);
        }
        s.Serialize(count);
        for (uint32 p : terrain) s.Serialize(p);
        int32 size = 8;
        s.Serialize(size);
    }
    return out.GetBytes();
}

// A drawn picture comes back with the game and is not drawn again; a blank one (written by a
// game that draws nothing) is drawn by the first frame that shows the world, or the map view
// would stay dark for as long as the town is played.
TEST(OverlayTextures, SavedPicturesComeBackUnlessTheyWereNeverDrawn) {
    std::vector<uint32> ground(64);
    for (uint32 i = 0; i < 64; ++i) ground[i] = 0xFF203040u + i;
    struct Case {
        const char* what;
        std::vector<uint32> terrain;
        bool shown;
    } cases[] = {
        {"drawn ground", ground, true},
        {"never drawn", std::vector<uint32>(64, 0u), false},
        {"a cleared target", std::vector<uint32>(64, Background), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OverlayTextures loaded;
        IO::MemoryStream in(SavedBlock(c.terrain));
        ASSERT_TRUE(loaded.Serialize(in));
        EXPECT_EQ(loaded.GetFootprintPixel(4, 3), 0xFFABCDEFu);
        ASSERT_EQ(loaded.GetTerrainPixels().GetCount(), 64);
        EXPECT_EQ(loaded.GetTerrainTexture() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(loaded.GetTerrainTexture()->GetPixels()[9], ground[9]);
            EXPECT_EQ(loaded.GetFootprintTexture()->GetPixels()[4 * 8 + 4], 0xFFABCDEFu);
        } else {
            // What the game's first frame does on finding no picture.
            Render(loaded);
            ASSERT_NE(loaded.GetTerrainTexture(), nullptr);
            EXPECT_EQ(loaded.GetFootprintTexture()->GetPixels()[4 * 8 + 4], 0xFFABCDEFu) << "the saved paint shows";
        }
    }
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
