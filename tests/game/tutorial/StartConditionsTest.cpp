// Every start of the new-game list, as the command line's --start picks it, on a few seeds: on its
// first day its supplies stand in its stores and it knows every crop, an orchard tree and a
// pasture animal (the scenario goals' own statistics read both). Its herd outlives the year a
// player needs to fence it, and what its gatherers pick and its food store takes is held back by
// the town's stock limits, so the harvest always finds room.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../session/SessionFixture.h"
#include "game/economy/AnimalDescription.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/HerbalistDescription.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/NaturalResourceDescription.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/terrain/MapGenerator.h"
#include "game/data/ProfessionList.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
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
            ASSERT_TRUE(game.HasLoaded()) << "the start did not load: " << game.GetLoadError().c_str();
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

// A start names its work places ("a woodcutter, a gatherer, a hunter"): each opens with a worker,
// even when the start has fewer grown-ups than places, and the places it could not fill wait for
// the next laborers.
TEST_F(StartConditions, EveryWorkPlaceAStartPlacesOpensWithItsPeople) {
    const Object::ExternalList* list = m_global->GetStartConditionList();
    ASSERT_NE(list, nullptr);
    for (int32 index = 0; index < list->GetCount(); ++index) {
        SCOPED_TRACE(list->Get(index)->GetPath().c_str());
        GameLoop& game = StartOf(index, 1);
        const TownRegistry& town = *game.GetTownRegistry();
        const ProfessionList& professions = *game.GetProfessions();
        int32 places = 0, hunters = 0;
        for (int32 p = 0; p < professions.GetCount(); ++p)
            for (int32 i = 0; i < town.CountWorkPlaces(professions.Get(p)); ++i) {
                const ComponentEntity* e = town.GetWorkPlace(professions.Get(p), i);
                const auto* place = e ? e->GetComponent<WorkPlaceComponent>() : nullptr;
                if (!place || place->profession != place->GetOperatingProfession()) continue;
                SCOPED_TRACE(e->GetTemplate()->GetPath().c_str());
                ++places;
                EXPECT_GE(place->GetWorkerCount(), 1);
                EXPECT_EQ(place->GetWorkerCount() + place->GetVacancies(), place->GetWorkerSlots()) << "the rest waits";
                if (std::string(e->GetTemplate()->GetPath().c_str()).find("HuntersLodge") != std::string::npos)
                    hunters += place->GetWorkerCount();
            }
        EXPECT_GE(places, 3);
        if (std::string(list->Get(index)->GetPath().c_str()).find("Frontier") != std::string::npos) {
            EXPECT_GE(hunters, 1) << "Frontier's hunter";
        }
        EndGame(game);
    }
}

// A start's animals are drawn up to a year old and breed only once penned; a player who starts
// with little wood needs most of the first year to fence them.
constexpr float StartAgeAtMost = 1.0f;
constexpr float YearsToFence = 1.0f;

const ComponentDescription* TemplateAt(const char* path) {
    return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
}

TEST_F(StartConditions, EveryStartsHerdOutlivesItsFirstYearWhateverItsAge) {
    // The hens of a frontier town lived 1.2 years give or take 0.2: four in five died before a
    // fence could be raised.
    const Object::ExternalList* list = m_global->GetStartConditionList();
    ASSERT_NE(list, nullptr);
    for (int32 index = 0; index < list->GetCount(); ++index) {
        auto* g = Object::Cast<MapGenerator>(list->Get(index));
        ASSERT_NE(g, nullptr) << index;
        for (int32 i = 0; i < g->animalPool.GetCount(); ++i) {
            const ComponentDescription* animal = g->animalPool[i].Get();
            const auto* d = animal ? animal->FindDescription<AnimalDescription>() : nullptr;
            ASSERT_NE(d, nullptr) << g->GetPath().c_str() << " herd " << i;
            EXPECT_GT(d->lifespan - d->lifespanTolerance, StartAgeAtMost + YearsToFence)
                << g->GetPath().c_str() << ": " << animal->GetPath().c_str();
        }
    }
}

// Every building the content holds, by its template's path.
std::vector<std::string> BuildingTemplates() {
    std::vector<std::string> paths;
    const char* data = std::getenv("STEADING_DATA_DIR");
    if (!data) return paths;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(data) / "Template/Building"))
        if (f.path().extension() == ".rsc") paths.push_back("Template/Building/" + f.path().filename().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST_F(StartConditions, WhatAStoreOfFoodTakesAndAGathererPicksStopsAtTheTownsLimits) {
    // A settlers' town starved beside its harvest: its gatherers, stopped only by the food in
    // store, picked herbs nobody used, and its hunters' hides had no limit at all; the two filled
    // the one storehouse, and the harvest lay outside until it rotted.
    const std::vector<std::string> buildings = BuildingTemplates();
    ASSERT_GT(buildings.size(), 20u);
    int32 gatherers = 0, foodStores = 0;
    for (const std::string& path : buildings) {
        SCOPED_TRACE(path);
        const ComponentDescription* b = TemplateAt(path.c_str());
        ASSERT_NE(b, nullptr);
        // A hut stops when the stock row of its first plant's goods is full: every plant it picks
        // must bring goods of that row.
        if (const auto* h = b->FindDescription<HerbalistDescription>()) {
            ++gatherers;
            int32 row = -2;
            for (const auto& plant : h->herbPlants) {
                const auto* nature = plant.Get() ? plant.Get()->FindDescription<NaturalResourceDescription>() : nullptr;
                ASSERT_NE(nature, nullptr);
                const int32 r = GetResourceCategory(nature->product.Get());
                if (row == -2) row = r;
                EXPECT_EQ(r, row) << plant.Get()->GetPath().c_str();
            }
        }
        // A store the town keeps its food in takes only goods that a stock limit holds back.
        const auto* place = b->FindDescription<StorageLocationDescription>();
        const auto* storage = b->FindDescription<StorageDescription>();
        if (!place || !storage) continue;
        const uint32 accepted = place->acceptedFlags ? place->acceptedFlags : storage->acceptedFlags;
        if (!(accepted & 0x20u)) continue;
        ++foodStores;
        auto* settlers = Object::Cast<MapGenerator>(
            Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc")));
        ASSERT_NE(settlers, nullptr);
        for (int32 i = 0; i < settlers->rawMaterials.GetCount(); ++i) {
            const ComponentDescription* goods = settlers->rawMaterials[i].Get();
            if (!(GetGoodsFlags(goods) & accepted)) continue;
            EXPECT_GE(GetResourceCategory(goods), 0) << goods->GetPath().c_str() << " has no stock row";
        }
    }
    EXPECT_GE(gatherers, 2) << "the gatherer's and the herbalist's huts";
    EXPECT_GE(foodStores, 1);
}

// The herd of every start on the first seeds, as the command line starts them, at the end of its
// first year: all of it still grazes by the green, waiting for a pasture. Six frontier towns and
// one of each other start: some twenty seconds of a release build.
TEST_F(StartConditions, DISABLED_EveryStartsHerdIsAliveAtTheEndOfItsFirstYear) {
    const Object::ExternalList* list = m_global->GetStartConditionList();
    ASSERT_NE(list, nullptr);
    for (int32 index = 0; index < list->GetCount(); ++index) {
        const auto* g = Object::Cast<MapGenerator>(list->Get(index));
        ASSERT_NE(g, nullptr);
        const bool frontier = std::string(g->GetPath().c_str()).find("Frontier") != std::string::npos;
        for (int32 seed = 1; seed <= (frontier ? 6 : 1); ++seed) {
            GameLoop& game = StartOf(index, seed);
            ASSERT_TRUE(game.HasLoaded()) << "the start did not load: " << game.GetLoadError().c_str();
            RunGameTime(game, SessionLimits::MonthLength * 12);
            const TownRegistry& town = *game.GetTownRegistry();
            int32 alive = 0;
            for (int32 i = 0; i < town.CountLivestock(); ++i)
                if (const Component* c = town.GetLivestock(i); c && c->GetOwner()) ++alive;
            std::printf("%s seed %d: %d of its %d animals alive after a year\n", g->GetPath().c_str(), seed, alive,
                        g->herdCount * g->herdSize);
            EXPECT_EQ(alive, g->herdCount * g->herdSize) << g->GetPath().c_str() << " seed " << seed;
            EndGame(game);
        }
    }
}

}  // namespace
