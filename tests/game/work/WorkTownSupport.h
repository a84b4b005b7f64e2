#pragma once
// A small open town for the jobs' and sites' tests: a map whose road jobs go to the WorkManager,
// a registry, the game's own goods calls, an entity manager for the piles they make, and
// citizens as doubles. Templates come from tests/data/work.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestResources.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/data/Calendar.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkTestSupport.h"
#include "game/world/WorldTestSupport.h"
#include "system/Random.h"

namespace {

// An open town with a registry, the game's own goods and road calls, and citizens as doubles.
class WorkTown : public TestResources::FreshResources {
protected:
    void SetUp() override {
        TestResources::FreshResources::SetUp();
        const int32 size = 24;
        registry = std::make_unique<TownRegistry>();
        world = WorldTest::MakeOpenWorld(size);
        MapServices roads = world->map->GetServices();
        roads.roads = &roadCalls;
        world->map->SetServices(roads);
        town.map = world->map.get();
        town.random = &random;
        town.registry = registry.get();
        registry->SetServices(town);
        TownServices::SetCurrent(&town);
        Calendar::SetCurrent(&calendar);
        registry->Init(size);
        services.work = &manager;
        services.map = world->map.get();
        services.registry = registry.get();
        services.entities = &entityManager;
        services.random = &random;
        services.citizens = &citizens;
        services.goods = &goods;
        WorkServices::SetCurrent(&services);
    }
    void TearDown() override {
        entityManager.ClearAll();
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if (!(*it)->IsDead()) (*it)->Kill();
            delete *it;
        }
        made.clear();
        WorkServices::SetCurrent(nullptr);
        Calendar::SetCurrent(nullptr);
        TownServices::SetCurrent(nullptr);
        registry.reset();
        world.reset();
        TestResources::FreshResources::TearDown();
    }

    ComponentDescription* Template(const std::string& name) {
        auto* templ = Load<ComponentDescription>(("work/" + name + ".rsc").c_str());
        EXPECT_NE(templ, nullptr) << name << "\n" << Errors();
        return templ;
    }
    // An entity kept out of the world until the test adds it.
    ComponentEntity* Make(const std::string& name) {
        auto* e = new ComponentEntity(Template(name));
        made.push_back(e);
        return e;
    }
    ComponentEntity* Place(const std::string& name, int32 column, int32 row, int32 w, int32 h) {
        ComponentEntity* e = Make(name);
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(world->map->GetCellSurfacePoint(column, row));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, w, h, 0);
        e->DispatchOnAddToWorld();
        return e;
    }
    // A finished storage: the town lists it as its building completes.
    ComponentEntity* Store(const std::string& name, int32 column, int32 row, int32 w, int32 h) {
        ComponentEntity* e = Place(name, column, row, w, h);
        registry->AddStorageLocation(e);
        return e;
    }
    int32 Cell(int32 column, int32 row) const { return world->map->CellIndex(column, row); }

    std::unique_ptr<WorldTest::World> world;
    std::unique_ptr<TownRegistry> registry;
    TownServices town;
    Calendar calendar;
    System::Random random{99};
    EntityManager entityManager;
    WorkManager manager;
    WorkTest::Citizens citizens;
    GoodsCalls goods;
    RoadJobCalls roadCalls;
    WorkServices services;
    std::vector<ComponentEntity*> made;
};

}  // namespace
