// Every start of the new-game list, as the command line's --start picks it, on a few seeds: on its
// first day its supplies stand in its stores and it knows every crop, an orchard tree and a
// pasture animal (the scenario goals' own statistics read both).
#include <gtest/gtest.h>

#include "../session/SessionFixture.h"
#include "game/entity/ComponentDescription.h"
#include "game/terrain/MapGenerator.h"
#include "game/town/TownRegistry.h"
#include "game/tutorial/ScenarioGoals.h"
#include "object/ExternalList.h"

namespace {

class StartConditions : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    void SetUp() override {
        SessionTest::EngineFixture::SetUp();
        m_global->Load(Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Global.rsc")));
    }

    // The game the command line's --new seed --start index begins, on the default land and climate.
    GameLoop& StartOf(int32 index, int32 seed) {
        GameStart start = NewGame(seed);
        const GameSettings defaults;
        start.mapGenerator = m_global->GetStartConditionList()->Get(index);
        start.terrainGenerator = m_global->GetTerrainList()->Get(defaults.lastTerrain);
        start.climateGenerator = m_global->GetClimateList()->Get(defaults.lastClimate);
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        return game;
    }
    static int32 Stat(int32 id, uint32 mask = 0x20) {
        StatGoal goal;
        goal.goodsMask = mask;
        return goal.GetStatistic(id, nullptr);
    }
    static bool Known(const TownRegistry& town, const char* path) {
        const auto* templ = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(path));
        for (int32 i = 0; i < town.CountUnlocked(); ++i)
            if (templ && town.GetUnlocked(i) == templ) return true;
        return false;
    }
};

TEST_F(StartConditions, EveryStartStoresItsSuppliesAndKnowsCropsTreesAndAnimals) {
    const Object::ExternalList* list = m_global->GetStartConditionList();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetCount(), 3);
    for (int32 index = 0; index < list->GetCount(); ++index) {
        const auto* g = Object::Cast<MapGenerator>(list->Get(index));
        ASSERT_NE(g, nullptr) << index;
        for (int32 seed : {3, 8, 12}) {
            SCOPED_TRACE(std::string(g->GetPath().c_str()) + " seed " + std::to_string(seed));
            GameLoop& game = StartOf(index, seed);
            if (!game.HasLoaded()) continue;
            // The first day: every unit of every category has a store that took it.
            const struct { uint32 mask; int32 amount; } supplies[] = {
                {0x400, g->wood}, {0x800, g->stone}, {0x1000, g->iron}, {0x200, g->tools},
                {0x20, g->food},  {0x40, g->fuel},   {0x4000, g->clothes},
            };
            for (const auto& s : supplies) EXPECT_EQ(Stat(14, s.mask), s.amount) << "mask " << std::hex << s.mask;
            EXPECT_GT(g->food, 0);
            EXPECT_GT(g->tools, 0);

            // Known from the first day: what the town knows is drawn when the land is made.
            const TownRegistry& town = *game.GetTownRegistry();
            EXPECT_EQ(Stat(16), 4) << "crops known";
            for (const char* crop : {"Template/Crop/Wheat.rsc", "Template/Crop/Potato.rsc", "Template/Crop/Bean.rsc",
                                     "Template/Crop/Cabbage.rsc"})
                EXPECT_TRUE(Known(town, crop)) << crop;
            EXPECT_GE(Stat(17), 1) << "orchard trees known";
            EXPECT_GE(Stat(15), 1) << "pasture animals known";
            EndGame(game);
        }
    }
}

}  // namespace
