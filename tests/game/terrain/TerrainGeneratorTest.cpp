// Terrain types read from resource text.
#include <gtest/gtest.h>

#include "TerrainTestSupport.h"
#include "game/terrain/TerrainLimits.h"
#include "graphics/Material.h"
#include "io/MemoryStream.h"

// Loads terrain types from resource text and checks their size tables, materials, defaults, binary
// form and load errors. The Hills and Plains helpers supply the sound examples, and a separate
// resource file holds the sizes that must be refused. The last test hands a loaded type to Terrain
// to check the limits of the size index.
class TerrainGeneratorTest : public TestResources::FreshResources {};

TEST_F(TerrainGeneratorTest, ReadsItsSizesAndMaterials) {
    TerrainGenerator* t = TerrainTest::Hills();
    ASSERT_NE(t, nullptr) << Errors();
    ASSERT_EQ(t->GetSizeCount(), 2);
    EXPECT_EQ(t->sizes[1].mapSize, 64);
    EXPECT_EQ(t->sizes[1].erosionDropCount, 10000);
    EXPECT_EQ(t->sizes[1].lakeMaxRadius, 12);
    EXPECT_NE(t->groundMaterial.Resolve(), nullptr);
    EXPECT_NE(t->riverMaterial.Resolve(), nullptr);
    EXPECT_TRUE(t->listed);
    TerrainGenerator* plains = TerrainTest::Plains();
    ASSERT_NE(plains, nullptr) << Errors();
    EXPECT_FALSE(plains->listed);
    EXPECT_EQ(plains->lakeMaterial.Resolve(), nullptr);   // names no material
}

TEST_F(TerrainGeneratorTest, SizesTheTerrainCannotHoldFailTheLoadAtTheirField) {
    EXPECT_FALSE(F().LoadFile("terrain/BadSizes.rsc"));
    // The messages name the file, the line in it and the field, so the test also fixes where each
    // error is reported.
    const std::string errors = Errors();
    for (const char* expected : {"BadSizes.rsc:6: field 'mapSize'", "BadSizes.rsc:17: field 'mapSize'",
                                 "field 'lakeMaxCount'"})
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n" << errors;
    EXPECT_EQ(Load<TerrainGenerator>("terrain/BadSizes.rsc:odd"), nullptr);
}

TEST_F(TerrainGeneratorTest, AnEntryMadeByResizingTakesTheDefaults) {
    TerrainSize d;
    const int32 values[17] = {d.mapSize, d.flatDiscCount, d.flatDiscMinRadius, d.flatDiscMaxRadius, d.keepOutDiscCount,
                              d.keepOutMinRadius, d.keepOutMaxRadius, d.spareValue, d.branchRiverCount,
                              d.erosionDropCount, d.lakeMinCount, d.lakeMaxCount, d.lakeMinRadius, d.lakeMaxRadius,
                              d.lakeLobeCount, d.lobeMinRadius, d.lobeMaxRadius};
    // Both arrays must list the fields in the same order. On a mismatch the printed index tells
    // which field is wrong.
    const int32 expected[17] = {256, 50, 10, 20, 0, 10, 20, 3, 1, 1000000, 0, 1, 10, 20, 35, 6, 12};
    for (int32 i = 0; i < 17; ++i) EXPECT_EQ(values[i], expected[i]) << i;
}

TEST_F(TerrainGeneratorTest, BinaryFormRoundTripsByteForByte) {
    TerrainGenerator* t = TerrainTest::Hills();
    ASSERT_NE(t, nullptr) << Errors();
    IO::MemoryStream first;
    // The same Serialize writes to an empty stream and reads from one built on existing bytes.
    ASSERT_TRUE(t->Serialize(first));
    TerrainGenerator copy;
    IO::MemoryStream in(first.GetBytes());
    ASSERT_TRUE(copy.Serialize(in));
    EXPECT_EQ(copy.sizes[0].erosionDropCount, t->sizes[0].erosionDropCount);
    EXPECT_EQ(copy.sizes[1].lakeLobeCount, t->sizes[1].lakeLobeCount);
    IO::MemoryStream second;
    ASSERT_TRUE(copy.Serialize(second));
    // Comparing the two outputs covers every serialized field, beyond the two checked by name
    // above.
    EXPECT_EQ(first.GetBytes(), second.GetBytes());
}

TEST_F(TerrainGeneratorTest, GenerateRefusesASizeIndexOutsideTheTable) {
    TerrainGenerator* t = TerrainTest::Hills();
    ASSERT_NE(t, nullptr) << Errors();
    Terrain terrain;
    // The table has two sizes, so 2 is the first index past its end.
    EXPECT_FALSE(terrain.Generate(*t, 2, 1));
    EXPECT_FALSE(terrain.Generate(*t, -1, 1));
    // A refused call leaves the terrain empty, not partly generated.
    EXPECT_EQ(terrain.GetCells(), 0);
    EXPECT_EQ(TerrainLimits::MaxMapSize, 682);
}
