#pragma once
// A small town for the registry tests: an open map of the wanted side, a registry wired to it,
// professions as tokens, a recorded event log, and entities built from tests/data/town templates
// placed with their door (use point 0) two cells south of their origin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestResources.h"
#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/world/WorldTestSupport.h"
#include "io/Serializer.h"
#include "system/Random.h"

namespace TownTest {

inline const Profession* Prof(int index) {
    static char storage[8];
    return reinterpret_cast<const Profession*>(&storage[index]);
}

// Profession 0 is the laborers'; 1 and 2 are listed trades.
class FakeProfessions : public TownProfessions {
public:
    const Profession* GetGeneral() const override { return Prof(0); }
    int32 CountListed() const override { return 2; }
    const Profession* GetListed(int32 i) const override { return Prof(i + 1); }
    uint64 GetOrderKey(const Profession* p) const override {
        return uint64(reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(Prof(0)));
    }
    void SerializeRef(IO::Serializer& s, const Profession*& p, const char* label) override {
        int32 id = p ? int32(GetOrderKey(p)) + 1 : 0;
        s.Serialize(id, label);
        if (s.IsReading()) p = id > 0 && id <= 8 ? Prof(id - 1) : nullptr;
    }
};

class RecordedEvents : public TownEvents {
public:
    void Post(int32 type, int32, ComponentEntity*) override { types.push_back(type); }
    std::vector<int32> types;
};

class Town : public TestResources::FreshResources {
protected:
    void MakeTown(int32 size) { MakeTownFrom(std::vector<std::string>(size_t(size), std::string(size_t(size), '.'))); }
    void MakeTownFrom(const std::vector<std::string>& picture) {
        registry = std::make_unique<TownRegistry>();
        world = WorldTest::MakeWorld(picture);
        services.map = world->map.get();
        services.random = &random;
        services.events = &events;
        services.professions = &professions;
        services.registry = registry.get();
        registry->SetServices(services);
        TownServices::SetCurrent(&services);
        // The map registered its shore cells with its own double while it was made.
        registry->Init(int32(picture.size()));
        for (const auto& [land, water] : world->town.pairs) registry->AddWaterPair(land, water);
        MapServices mapServices = world->map->GetServices();
        mapServices.town = registry.get();
        world->map->SetServices(mapServices);
    }
    void TearDown() override {
        // Every entity leaves the world before any is deleted: a work place lets go of its
        // workers as it leaves.
        for (auto it = entities.rbegin(); it != entities.rend(); ++it)
            if (!(*it)->IsDead()) (*it)->Kill();
        for (auto it = entities.rbegin(); it != entities.rend(); ++it) delete *it;
        entities.clear();
        TownServices::SetCurrent(nullptr);
        registry.reset();
        world.reset();
        TestResources::FreshResources::TearDown();
    }

    ComponentDescription* Template(const std::string& name) {
        return Load<ComponentDescription>(("town/" + name + ".rsc").c_str());
    }
    // An entity of the template, not yet in the world.
    ComponentEntity* Make(const std::string& name) {
        ComponentDescription* templ = Template(name);
        EXPECT_NE(templ, nullptr) << name << "\n" << Errors();
        auto* e = new ComponentEntity(templ);
        entities.push_back(e);
        return e;
    }
    // A building whose footprint (w x h) starts at the cell; its model sits at the origin cell's
    // centre, so its door is two cells south of the origin.
    ComponentEntity* Place(const std::string& name, int32 column, int32 row, int32 w = 1, int32 h = 1, int32 rotation = 0) {
        ComponentEntity* e = Make(name);
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, w, h, rotation);
        e->DispatchOnAddToWorld();
        return e;
    }
    CitizenComponent* AddCitizen(float age = 30.0f) {
        ComponentEntity* e = Make("Citizen");
        auto* c = e->GetComponent<CitizenComponent>();
        c->age = age;
        c->profession = Prof(0);
        e->DispatchOnAddToWorld();
        return c;
    }
    Math::Vector3 CellCentre(int32 column, int32 row) const {
        const float half = float(world->map->GetSize() / 2) - 0.5f;
        return Math::Vector3(float(column) - half, float(row) - half, 0.0f);
    }
    int32 Cell(int32 column, int32 row) const { return world->map->CellIndex(column, row); }

    std::unique_ptr<WorldTest::World> world;
    std::unique_ptr<TownRegistry> registry;
    TownServices services;
    System::Random random{12345};
    RecordedEvents events;
    FakeProfessions professions;
    std::vector<ComponentEntity*> entities;
};

}  // namespace TownTest
