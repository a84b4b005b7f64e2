// Every start condition on every terrain, climate and map size of the content's lists starts, on
// many seeds: where no place of the map is flat enough, the start levels one. Every building and
// field of the start lies on the map, on buildable land, and the town is saved to a file and
// loaded back as it was.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "game/entity/ComponentDescription.h"
#include "game/session/RunGame.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/town/TownRegistry.h"
#include "object/ExternalList.h"
#include "save/SaveLoad.h"

using namespace SessionTest;

namespace {

// Which part of the table to run; -1 takes every entry.
struct Sample {
    int32 firstSeed = 1, seeds = 1;
    int32 terrain = -1, size = -1, start = -1;
};

class StartTable : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    static Object::ExternalList* List(const char* path) {
        return Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }

    // Every footprint of the town lies on its map.
    static void ExpectFootprintsOnTheMap(GameLoop& game) {
        const Map& map = *game.GetMap();
        const EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            const auto* m = e ? e->GetComponent<MapComponent>() : nullptr;
            if (!m) continue;
            int32 x, y, w, d;
            m->GetRect(x, y, w, d);
            EXPECT_TRUE(map.IsInsideCell(x, y) && map.IsInsideCell(x + w - 1, y + d - 1))
                << (e->GetTemplate() ? e->GetTemplate()->GetPath().c_str() : "") << ": " << w << " x " << d << " at ("
                << x << ", " << y << ") on a map of " << map.GetSize();
        }
    }

    // Every cell under a starting building or field is flat, dry ground (a field cut by water
    // never yields, and a cottage on a slope stands in the air).
    static void ExpectStartOnBuildableLand(GameLoop& game, const MapGenerator& conditions) {
        std::set<const ComponentDescription*> started;
        for (const StartStructure& st : conditions.structures) started.insert(DescriptionRef::GetByValue(st.templ));
        Map& map = *game.GetMap();
        const EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            const auto* m = e ? e->GetComponent<MapComponent>() : nullptr;
            if (!m || !started.count(e->GetTemplate())) continue;
            int32 x, y, w, d;
            m->GetRect(x, y, w, d);
            int32 off = 0, firstOff = -1;
            for (int32 r = y; r < y + d; ++r)
                for (int32 c = x; c < x + w; ++c)
                    if (!map.IsInsideCell(c, r) || map.ComputeCellType(map.CellIndex(c, r)) != CellType::Open)
                        if (++off == 1) firstOff = map.IsInsideCell(c, r) ? map.CellIndex(c, r) : -1;
            EXPECT_EQ(off, 0) << e->GetTemplate()->GetPath().c_str() << ": " << off << " of its " << w * d
                              << " cells at (" << x << ", " << y << ") are not buildable land, the first "
                              << (firstOff < 0 ? std::string("off the map")
                                               : "of type " + std::to_string(map.ComputeCellType(firstOff)) + " at (" +
                                                     std::to_string(firstOff % map.GetSize()) + ", " +
                                                     std::to_string(firstOff / map.GetSize()) + ")");
        }
    }

    // Saves the game to a file as the player does and loads it back; the loaded game is the
    // saved one.
    void ExpectSavedAndLoaded(GameLoop& game) {
        const std::string file = m_dir + "/start.sav";
        std::string error;
        ASSERT_TRUE(SaveGameTo(game, file, error)) << error;
        const std::vector<uint8> saved = game.WriteBody();
        EndGame(game);
        Save::SaveInfo info;
        std::vector<uint8> body;
        System::String readError;
        ASSERT_TRUE(Save::SaveLoad::ReadSaveFile(System::String(file.c_str()), info, &body, readError)) << readError.c_str();
        GameLoop& loaded = Start(Saved(Save::SavedState(std::move(body))));
        ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
        EXPECT_TRUE(loaded.WriteBody() == saved) << "the loaded town differs from the saved one";
        EndGame(loaded);
    }

    // Starts each combination of the sample on its seeds; the climate turns with the seed so
    // that each meets every terrain, size and start.
    void StartAll(const Sample& sample) {
        Object::ExternalList* terrains = List("Game/Terrain/TerrainList.rsc");
        Object::ExternalList* climates = List("Game/Climate/ClimateList.rsc");
        Object::ExternalList* starts = List("Game/StartCondition/StartConditions.rsc");
        ASSERT_TRUE(terrains && climates && starts);
        ASSERT_GT(terrains->GetCount(), 0);
        ASSERT_GT(climates->GetCount(), 0);
        ASSERT_GT(starts->GetCount(), 0);
        for (int32 t = 0; t < terrains->GetCount(); ++t) {
            if (sample.terrain >= 0 && t != sample.terrain) continue;
            auto* terrain = Object::Cast<TerrainGenerator>(terrains->Get(t));
            ASSERT_NE(terrain, nullptr);
            for (int32 size = 0; size < terrain->GetSizeCount(); ++size) {
                if (sample.size >= 0 && size != sample.size) continue;
                for (int32 s = 0; s < starts->GetCount(); ++s) {
                    if (sample.start >= 0 && s != sample.start) continue;
                    for (int32 seed = sample.firstSeed; seed < sample.firstSeed + sample.seeds; ++seed) {
                        const std::string what = std::string(terrain->GetPath().c_str()) + " size " + std::to_string(size) +
                                                 ", " + starts->Get(s)->GetPath().c_str() + ", seed " + std::to_string(seed);
                        SCOPED_TRACE(what);
                        GameStart start = NewGame(seed, size);
                        start.terrainGenerator = terrain;
                        start.mapGenerator = starts->Get(s);
                        start.climateGenerator = climates->Get(seed % climates->GetCount());
                        GameLoop& game = Start(std::move(start));
                        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
                        if (game.HasLoaded()) {
                            EXPECT_GT(game.GetTownRegistry()->CountCitizens(), 0);
                            ExpectFootprintsOnTheMap(game);
                            ExpectStartOnBuildableLand(game, *Object::Cast<MapGenerator>(starts->Get(s)));
                            ExpectSavedAndLoaded(game);
                        } else {
                            EndGame(game);
                        }
                        m_games.clear();
                    }
                }
            }
        }
    }
};

}  // namespace

// The smallest highland map left most seeds without a start.
TEST_F(StartTable, HighlandsOnTheSmallestMapStarts) { StartAll({.firstSeed = 1, .seeds = 4, .terrain = 1, .size = 0}); }

// Starts the table once met, each on the smallest highland map:
TEST_F(StartTable, StartsThatOnceFailedStartAndLoad) {
    const Sample cases[] = {
        // the only bank the river had was steep, and the trading post had no place;
        {.firstSeed = 16, .terrain = 1, .size = 0, .start = 2},
        // the start area fitted the map, but a field twenty rows off it did not, and the save
        // with the field off the map would not load;
        {.firstSeed = 194, .terrain = 1, .size = 0, .start = 1},
        // the town stood where a stream cut it off from the bank the trading post needs, and no
        // dry place on the bank's side was wide enough for the start.
        {.firstSeed = 1012, .terrain = 1, .size = 0, .start = 2},
    };
    for (const Sample& sample : cases) StartAll(sample);
}

// One start, for a look at its failures: STEADING_START="terrain size start seed".
TEST_F(StartTable, DISABLED_OneStart) {
    Sample one;
    if (const char* v = std::getenv("STEADING_START"))
        std::sscanf(v, "%d %d %d %d", &one.terrain, &one.size, &one.start, &one.firstSeed);
    StartAll(one);
}

// The whole table on twenty seeds: minutes even in a Release build, so scripts/start-table.sh runs it.
TEST_F(StartTable, DISABLED_EveryStartOnEveryTerrainClimateAndSizeStarts) { StartAll({.firstSeed = 1, .seeds = 20}); }
