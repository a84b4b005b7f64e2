/*
 * Builds a throwaway town for a goods test and takes it down again. MakeTown or MakeTownFrom has
 * to run first: it creates the registry and world, points the shared services at them and makes
 * those services and the calendar current, so that code asking for the current ones finds this
 * town. Place then turns a template into an entity, gives it a position and footprint, and only
 * afterwards announces it to the world. The fixture owns the entities Make creates, and TearDown
 * frees them while the town still stands.
 */
#pragma once
// A small town for the goods tests: an open map, a registry wired to it, a calendar, the
// session's generator, and buildings and goods from tests/data/economy placed with their first
// door two cells south of their origin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestResources.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/data/Calendar.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/world/WorldTestSupport.h"
#include "system/Random.h"

namespace EconomyTest {

class Town : public TestResources::FreshResources {
protected:
    void MakeTown(int32 size) { MakeTownFrom(std::vector<std::string>(size_t(size), std::string(size_t(size), '.'))); }
    void MakeTownFrom(const std::vector<std::string>& picture) {
        registry = std::make_unique<TownRegistry>();
        world = WorldTest::MakeWorld(picture);
        services.map = world->map.get();
        services.random = &random;
        services.registry = registry.get();
        registry->SetServices(services);
        TownServices::SetCurrent(&services);
        Calendar::SetCurrent(&calendar);
        // Runs last, once the services are set and current; the size it gets is the picture's
        // number of rows.
        registry->Init(int32(picture.size()));
    }
    void TearDown() override {
        // Newest first, and before the services are withdrawn and the registry and map freed,
        // since a dying entity may still call on them. One that died during the test is only
        // deleted.
        for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
            if (!(*it)->IsDead()) (*it)->Kill();
            delete *it;
        }
        entities.clear();
        Calendar::SetCurrent(nullptr);
        TownServices::SetCurrent(nullptr);
        registry.reset();
        world.reset();
        TestResources::FreshResources::TearDown();
    }

    ComponentDescription* Template(const std::string& name) {
        ComponentDescription* templ = Load<ComponentDescription>(("economy/" + name + ".rsc").c_str());
        EXPECT_NE(templ, nullptr) << name << "\n" << Errors();
        return templ;
    }
    ComponentEntity* Make(const std::string& name) {
        auto* e = new ComponentEntity(Template(name));
        entities.push_back(e);
        return e;
    }
    // A building whose w x h footprint starts at the cell, its model at the origin cell's centre.
    ComponentEntity* Place(const std::string& name, int32 column, int32 row, int32 w = 1, int32 h = 1) {
        ComponentEntity* e = Make(name);
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, w, h, 0);
        e->DispatchOnAddToWorld();
        return e;
    }
    Math::Vector3 CellCentre(int32 column, int32 row) const {
        // The map is centred on the world origin: for size 32 half is 15.5, so column 0 lies at
        // -15.5 and column 16 at 0.5.
        const float half = float(world->map->GetSize() / 2) - 0.5f;
        return Math::Vector3(float(column) - half, float(row) - half, 0.0f);
    }
    int32 Cell(int32 column, int32 row) const { return world->map->CellIndex(column, row); }
    static StorageComponent* StorageOf(ComponentEntity* e) { return e->GetComponent<StorageComponent>(); }

    std::unique_ptr<WorldTest::World> world;
    std::unique_ptr<TownRegistry> registry;
    TownServices services;
    Calendar calendar;
    System::Random random{4242};
    std::vector<ComponentEntity*> entities;
};

}  // namespace EconomyTest
