// A game on generated ground under a climate: the terrain is made from the chosen terrain type and
// sizes the map, the weather runs every step, and both come back from a save exactly as they were.
#include "SessionFixture.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/terrain/ClimateGenerator.h"
#include "game/terrain/Environment.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/Terrain.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "io/CompressedMemoryStream.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

class WorldWiring : public EngineFixture {
protected:
    const char* DataFolder() const override { return "sessionworld"; }

    template <class T>
    static T* Find(const char* path) {
        return Object::Cast<T>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    static GameStart Grounded(int32 seed, int32 sizeIndex = 0) {
        GameStart start = NewGame(seed, sizeIndex);
        start.terrainGenerator = Find<TerrainGenerator>("World.rsc:ground");
        start.climateGenerator = Find<ClimateGenerator>("World.rsc:wet");
        start.mapGenerator = Find<MapGenerator>("World.rsc:start");
        EXPECT_NE(start.terrainGenerator, nullptr);
        EXPECT_NE(start.climateGenerator, nullptr);
        EXPECT_NE(start.mapGenerator, nullptr);
        return start;
    }
    // The first live entity with a sound emitter (the start condition's sound slots are silent).
    static ComponentEntity* FirstSoundEntity(GameLoop& game) {
        EntityManager* entities = game.GetEntityManager();
        for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
            ComponentEntity* e = entities->GetEntity(i);
            if (e && !e->IsDead() && e->GetComponent<AmbientEmitterComponent>()) return e;
        }
        return nullptr;
    }
    // Live entities with a sound emitter: the rain's companions.
    static int32 CountSoundEntities(GameLoop& game) {
        int32 n = 0;
        EntityManager* entities = game.GetEntityManager();
        for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
            ComponentEntity* e = entities->GetEntity(i);
            if (e && !e->IsDead() && e->GetComponent<AmbientEmitterComponent>()) ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(WorldWiring, ANewGameStandsOnTheGroundOfItsTerrainType) {
    GameLoop& game = Start(Grounded(11, 1));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Terrain* terrain = game.GetTerrain();
    ASSERT_NE(terrain, nullptr);
    // The map's size comes from entry 1 of the terrain type's table, not from the fallback table.
    EXPECT_EQ(game.GetMap()->GetSize(), 48);
    EXPECT_EQ(terrain->GetMapSize(), 48);
    EXPECT_EQ(terrain->GetCells(), 96);

    // The map stands on the terrain: its surface is the terrain's, its water the terrain's water.
    bool uneven = false;
    for (int32 row = 0; row < 48; row += 5)
        for (int32 column = 0; column < 48; column += 5) {
            const float x = float(column) - 23.5f, y = float(row) - 23.5f;
            const float ground = terrain->RayDown(Math::Vector2(x, y));
            EXPECT_FLOAT_EQ(game.RayDown(x, y, nullptr), ground);
            uneven |= ground != 0.0f;
        }
    EXPECT_TRUE(uneven);
    EXPECT_GT(game.GetTownRegistry()->CountWaterPairs(), 0) << "the river and the lake give the town shore cells";

    // The same seed makes the same ground; another seed another.
    GameLoop& again = Start(Grounded(11, 1));
    EXPECT_EQ(again.GetTerrain()->GetHeights(), terrain->GetHeights());
    GameLoop& other = Start(Grounded(12, 1));
    EXPECT_NE(other.GetTerrain()->GetHeights(), terrain->GetHeights());
}

TEST_F(WorldWiring, TheRiversSoundAlongTheirCourse) {
    GameLoop& game = Start(Grounded(11, 1));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    float length = 0.0f;
    for (const auto& path : game.GetTerrain()->GetRiverPaths())
        for (size_t i = 1; i < path.size(); ++i) length += (path[i] - path[i - 1]).Length();
    ASSERT_GT(length, 12.0f) << "the test ground has a river";
    // The start condition's one area and its centre take a silent slot each; the rest stand along
    // the rivers, one every 6 units of their course.
    int32 silent = 0;
    EntityManager* entities = game.GetEntityManager();
    for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
        ComponentEntity* e = entities->GetEntity(i);
        if (e && !e->IsDead() && e->GetTemplate() == Find<ComponentDescription>("World.rsc:silence")) ++silent;
    }
    EXPECT_GE(silent - 2, 1);
    EXPECT_LE(silent - 2, int32(length / 6.0f) + 1);
}

TEST_F(WorldWiring, TheWeatherFollowsTheClimateEveryStep) {
    GameLoop& game = Start(Grounded(3));
    Environment* environment = game.GetEnvironment();
    ASSERT_NE(environment, nullptr);
    RunGameTime(game, SessionLimits::MonthLength);
    // Mean 55 with a yearly swing of 20 and a little noise, and the wet climate always rains.
    EXPECT_GT(environment->GetTemperature(), 25.0f);
    EXPECT_LT(environment->GetTemperature(), 85.0f);
    EXPECT_EQ(game.GetTemperature(), environment->GetTemperature());
    EXPECT_TRUE(environment->IsPrecipitating(0) || environment->IsPrecipitating(1));
}

TEST_F(WorldWiring, SaveLoadSaveIsByteIdenticalInTheRain) {
    GameLoop& game = Start(Grounded(5));
    RunGameTime(game, SessionLimits::MonthLength);
    ASSERT_TRUE(game.GetEnvironment()->IsPrecipitating(0));
    ASSERT_EQ(CountSoundEntities(game), 1);
    const std::vector<uint8> first = game.WriteBody();

    GameLoop& loaded = Start(Saved(Save(game)));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(loaded.WriteBody(), first);
    EXPECT_EQ(loaded.GetTerrain()->GetHeights(), game.GetTerrain()->GetHeights());
    EXPECT_EQ(loaded.GetMap()->GetSize(), game.GetMap()->GetSize());
    // The restored rain sound is relinked, not doubled.
    EXPECT_EQ(CountSoundEntities(loaded), 1);
    EXPECT_EQ(loaded.GetEnvironment()->GetCompanion(0), FirstSoundEntity(loaded));
    RunGameTime(loaded, System::Time::FromSeconds(10.0));
    EXPECT_EQ(CountSoundEntities(loaded), 1);
}

TEST_F(WorldWiring, ContinuingFromASaveMatchesAnUninterruptedRun) {
    GameLoop& straight = Start(Grounded(7));
    RunGameTime(straight, SessionLimits::MonthLength * 2);
    const std::vector<uint8> expected = straight.WriteBody();

    GameLoop& first = Start(Grounded(7));
    RunGameTime(first, SessionLimits::MonthLength);
    const Save::SavedState state = Save(first);
    EndGame(first);
    GameLoop& continued = Start(Saved(state));
    ASSERT_TRUE(continued.HasLoaded()) << continued.GetLoadError().c_str();
    RunGameTime(continued, SessionLimits::MonthLength);
    EXPECT_EQ(GameLoop::HashBody(continued.WriteBody()), GameLoop::HashBody(expected));
}

TEST_F(WorldWiring, RestoringSwapsGroundForFlatLandAndBack) {
    GameLoop& grounded = Start(Grounded(9));
    const Save::SavedState withGround = Save(grounded);
    const std::vector<uint8> groundBody = grounded.WriteBody();
    GameLoop& flat = Start(NewGame(9));
    const Save::SavedState withoutGround = Save(flat);
    const std::vector<uint8> flatBody = flat.WriteBody();
    EXPECT_EQ(flat.GetTerrain()->GetCells(), 0);

    System::String error;
    ASSERT_TRUE(flat.Restore(withGround, error)) << error.c_str();
    EXPECT_EQ(flat.GetTerrain()->GetCells(), grounded.GetTerrain()->GetCells());
    EXPECT_EQ(flat.WriteBody(), groundBody);
    ASSERT_TRUE(flat.Restore(withoutGround, error)) << error.c_str();
    EXPECT_EQ(flat.GetTerrain()->GetCells(), 0);
    EXPECT_EQ(flat.RayDown(3.0f, 4.0f, nullptr), 0.0f);
    EXPECT_EQ(flat.WriteBody(), flatBody);
}

TEST_F(WorldWiring, ADamagedGroundOrWeatherBlockChangesNothing) {
    GameLoop& game = Start(Grounded(13));
    RunGameTime(game, SessionLimits::MonthLength);
    const std::vector<uint8> body = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    ASSERT_EQ(rows.size(), 19u);
    constexpr size_t TerrainRow = 9, EnvironmentRow = 16;   // row marks ending those blocks
    const int32 soundsBefore = CountSoundEntities(game);

    for (size_t row : {TerrainRow, EnvironmentRow}) {
        SCOPED_TRACE(row);
        // Cut in the middle of the block.
        std::vector<uint8> cut(body.begin(), body.begin() + (rows[row - 1] + rows[row]) / 2);
        IO::CompressedMemoryStream packed;
        packed.Create();
        packed.WriteBytes(cut.data(), cut.size());
        packed.Close();
        Save::SavedState damaged;
        damaged.Store(packed.GetMemoryStream());
        System::String error;
        EXPECT_FALSE(game.Restore(damaged, error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(game.WriteBody(), body);
        EXPECT_EQ(CountSoundEntities(game), soundsBefore);
    }
}
