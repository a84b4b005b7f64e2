// A terrain read over a live one: its chunk meshes must match the heights it read, whether the
// ground changed, stayed the same or still had edits waiting for their chunks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TerrainTestSupport.h"
#include "io/MemoryStream.h"

using TerrainTest::MakeTerrain;

namespace {

float ReloadHill(int32 i, int32 j) { return 2.0f + std::sin(float(i) * 0.3f) + std::cos(float(j) * 0.2f); }

std::vector<uint8> ReloadSaved(Terrain& t) {
    IO::MemoryStream out;
    EXPECT_TRUE(t.Serialize(out));
    return out.GetBytes();
}

bool ReloadRead(Terrain& t, const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    return t.Serialize(in);
}

std::vector<uint8> ReloadChunkBytes(const Terrain& t) {
    const Video::VertexBuffer& b = t.GetChunkVertexBuffer();
    return std::vector<uint8>(b.GetData(), b.GetData() + b.GetSize());
}

}  // namespace

TEST(TerrainReload, ChunkMeshesFollowTheHeightsRead) {
    struct Case {
        const char* name;
        bool editBeforeSave;   // an edit whose chunk is not rebuilt yet goes into the save
        bool editAfterSave;    // the live ground changes after the save, before the read
        bool otherGround;      // the save is of different ground altogether
    };
    const Case cases[] = {
        {"the same ground read back", false, false, false},
        {"the same heights with an edit still waiting", true, false, false},
        {"the live ground edited since the save", false, true, false},
        {"other ground", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto live = MakeTerrain(32, ReloadHill);
        auto source = c.otherGround ? MakeTerrain(32, [](int32 i, int32 j) { return 0.05f * float(i + 2 * j); })
                                    : MakeTerrain(32, ReloadHill);
        Terrain& saved = c.otherGround ? *source : *live;
        if (c.editBeforeSave) saved.SetVertexHeight(3.0f, -5.0f, 9.0f);
        const std::vector<uint8> bytes = ReloadSaved(saved);
        if (c.editAfterSave) live->SetVertexHeight(-7.0f, 4.0f, 6.5f);

        ASSERT_TRUE(ReloadRead(*live, bytes));
        Terrain fresh;
        ASSERT_TRUE(ReloadRead(fresh, bytes));
        EXPECT_EQ(live->GetHeights(), fresh.GetHeights());
        EXPECT_EQ(ReloadChunkBytes(*live), ReloadChunkBytes(fresh));
        for (int32 chunk = 0; chunk < fresh.GetChunksPerSide() * fresh.GetChunksPerSide(); ++chunk)
            EXPECT_EQ(live->GetChunkMaxZ(chunk), fresh.GetChunkMaxZ(chunk)) << chunk;
    }
}
