// A menu backdrop's landscape in full data: written and read with its overlays, replaced only
// by a landscape that reads whole.
#include <gtest/gtest.h>

#include "game/session/MenuScene.h"
#include "game/terrain/HeightfieldGenerator.h"
#include "game/terrain/Terrain.h"
#include "io/MemoryStream.h"

namespace {

// The seed is the only thing that varies between calls, so scenes given different seeds differ in
// their heights and not in their size.
std::unique_ptr<Terrain> SmallLandscape(uint64 seed) {
    TerrainSize size;
    size.mapSize = 32;
    size.flatDiscCount = 4;
    size.flatDiscMinRadius = 3;
    size.flatDiscMaxRadius = 5;
    size.lakeMinRadius = 5;
    size.lakeMaxRadius = 6;
    size.lakeLobeCount = 4;
    size.lobeMinRadius = 2;
    size.lobeMaxRadius = 3;
    size.erosionDropCount = 500;
    auto terrain = std::make_unique<Terrain>();
    HeightfieldGenerator generator(size, seed);
    terrain->Build(generator);
    return terrain;
}

// The bytes come back even when the write fails, so a caller that cares must pass ok.
std::vector<uint8> WriteFull(MenuScene& scene, bool* ok = nullptr) {
    IO::MemoryStream out;
    out.SetKind(IO::StreamKind::FullData);
    const bool written = scene.Serialize(out);
    if (ok) *ok = written;
    return out.GetBytes();
}

// Serialize works in both directions, and the stream kind has to match the one WriteFull set.
bool ReadFull(MenuScene& scene, const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    in.SetKind(IO::StreamKind::FullData);
    return scene.Serialize(in);
}

}  // namespace

TEST(MenuSceneFullData, TheLandscapeRoundTripsAndReplacesTheOldOne) {
    MenuScene scene;
    scene.name = "Backdrop";
    scene.terrain = SmallLandscape(4);
    bool ok = false;
    const std::vector<uint8> bytes = WriteFull(scene, &ok);
    ASSERT_TRUE(ok);

    MenuScene copy;
    // Another seed than the scene's, so that equal heights after the read must come from the
    // bytes.
    copy.terrain = SmallLandscape(5);
    // Kept for its address alone: a successful read replaces the landscape, so this pointer must
    // not be dereferenced afterwards.
    const Terrain* old = copy.terrain.get();
    ASSERT_TRUE(ReadFull(copy, bytes));
    ASSERT_NE(copy.terrain, nullptr);
    EXPECT_NE(copy.terrain.get(), old);
    EXPECT_EQ(copy.terrain->GetHeights(), scene.terrain->GetHeights());
    EXPECT_EQ(copy.name, System::String("Backdrop"));
    // Writing the copy again also compares saved data that the height and name checks leave out.
    EXPECT_EQ(WriteFull(copy), bytes);
}

TEST(MenuSceneFullData, ADamagedLandscapeKeepsThePreviousOne) {
    MenuScene scene;
    scene.terrain = SmallLandscape(4);
    std::vector<uint8> bytes = WriteFull(scene);
    bytes.resize(bytes.size() / 2);

    MenuScene copy;
    copy.terrain = SmallLandscape(6);
    // A copy by value, so a read that changed the heights in place would still show.
    const std::vector<int16> before = copy.terrain->GetHeights();
    EXPECT_FALSE(ReadFull(copy, bytes));
    ASSERT_NE(copy.terrain, nullptr);
    EXPECT_EQ(copy.terrain->GetHeights(), before);
}

TEST(MenuSceneFullData, AFullDataSceneWithoutLandscapeIsNotWritten) {
    MenuScene scene;
    // Starts true, so the false expected below can only come from the failed write.
    bool ok = true;
    WriteFull(scene, &ok);
    EXPECT_FALSE(ok);
}
