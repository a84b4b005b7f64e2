// Every start condition on every terrain, climate and map size of the content's lists starts, on
// many seeds: where no place of the map is flat enough, the start levels one.
#include <string>

#include "SessionFixture.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/town/TownRegistry.h"
#include "object/ExternalList.h"

using namespace SessionTest;

namespace {

class StartTable : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    static Object::ExternalList* List(const char* path) {
        return Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }

    // Starts each combination on seeds [first, first + seeds); the climate turns with the seed so
    // that each meets every terrain, size and start. Only terrains and sizes that pass are run.
    void StartAll(int32 first, int32 seeds, int32 onlyTerrain = -1, int32 onlySize = -1, int32 onlyStart = -1) {
        Object::ExternalList* terrains = List("Game/Terrain/TerrainList.rsc");
        Object::ExternalList* climates = List("Game/Climate/ClimateList.rsc");
        Object::ExternalList* starts = List("Game/StartCondition/StartConditions.rsc");
        ASSERT_TRUE(terrains && climates && starts);
        ASSERT_GT(terrains->GetCount(), 0);
        ASSERT_GT(climates->GetCount(), 0);
        ASSERT_GT(starts->GetCount(), 0);
        for (int32 t = 0; t < terrains->GetCount(); ++t) {
            if (onlyTerrain >= 0 && t != onlyTerrain) continue;
            auto* terrain = Object::Cast<TerrainGenerator>(terrains->Get(t));
            ASSERT_NE(terrain, nullptr);
            for (int32 size = 0; size < terrain->GetSizeCount(); ++size) {
                if (onlySize >= 0 && size != onlySize) continue;
                for (int32 s = 0; s < starts->GetCount(); ++s)
                    for (int32 seed = first; seed < first + seeds && (onlyStart < 0 || s == onlyStart); ++seed) {
                        const std::string what = std::string(terrain->GetPath().c_str()) + " size " + std::to_string(size) +
                                                 ", " + starts->Get(s)->GetPath().c_str() + ", seed " + std::to_string(seed);
                        SCOPED_TRACE(what);
                        GameStart start = NewGame(seed, size);
                        start.terrainGenerator = terrain;
                        start.mapGenerator = starts->Get(s);
                        start.climateGenerator = climates->Get(seed % climates->GetCount());
                        GameLoop& game = Start(std::move(start));
                        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
                        EXPECT_GT(game.GetTownRegistry()->CountCitizens(), 0);
                        EndGame(game);
                        m_games.clear();
                    }
            }
        }
    }
};

}  // namespace

// The smallest highland map left most seeds without a start.
TEST_F(StartTable, HighlandsOnTheSmallestMapStarts) { StartAll(1, 4, 1, 0); }

// The river-trade start on the smallest highland map, seed 16: the only bank the river had was
// steep, and the start left its trading post without a place.
TEST_F(StartTable, TheRiverTradeStartMakesABankWhereTheRiverHasNone) { StartAll(16, 1, 1, 0, 2); }

// The whole table on twenty seeds: minutes even in a Release build, so scripts/start-table.sh runs it.
TEST_F(StartTable, DISABLED_EveryStartOnEveryTerrainClimateAndSizeStarts) { StartAll(1, 20); }
