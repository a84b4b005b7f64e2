#pragma once
// Land for the nature tests: a map from a picture whose displaced occupants really leave the
// world, an entity manager, a registry, a work manager, a calendar, the session's generator and a
// session whose temperature and flags the test sets. Templates come from tests/data/nature and,
// for the forest, from the game's own data/.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestResources.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/data/Calendar.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkServices.h"
#include "game/world/WorldTestSupport.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"
#include "system/Random.h"

namespace NatureTest {

class Session : public WorkSession {
public:
    float GetTemperature() override { return temperature; }
    uint32 GetFlags() override { return flags; }
    void OnEntityRemoved(ComponentEntity*) override {}
    float temperature = 60.0f;
    uint32 flags = 0;
};

// The map's entity service over the real manager: plants and rocks give way to any footprint,
// piles to plants (as in the running game).
class LiveEntities : public WorldTest::FakeEntities {
public:
    void RemoveEntity(ComponentEntity* e) override {
        ++displaced;
        if (manager) manager->Remove(e);
    }
    bool MayDisplace(ComponentEntity* occupant, ComponentEntity* newcomer) override {
        if (IsNaturalResource(occupant)) return true;
        return occupant && occupant->GetComponent<RawMaterialComponent>() && IsNaturalResource(newcomer);
    }
    bool IsNaturalResource(ComponentEntity* e) override { return e && e->GetComponent<NaturalResourceComponent>(); }
    EntityManager* manager = nullptr;
    int32 displaced = 0;
};

class Land : public TestResources::FreshResources {
protected:
    void SetUp() override {
        FreshResources::SetUp();
        F().SetSearchDirectories({System::String(TestData::Dir()), System::String((TestData::Dir() + "/../../data").c_str())});
    }
    void MakeLand(int32 size, uint64 seed = 4242) {
        MakeLandFrom(std::vector<std::string>(size_t(size), std::string(size_t(size), '.')), seed);
    }
    void MakeLandFrom(const std::vector<std::string>& picture, uint64 seed = 4242) {
        Clear();
        random = System::Random(seed);
        world = WorldTest::MakeWorld(picture);
        manager = std::make_unique<EntityManager>();
        live.manager = manager.get();
        MapServices mapServices = world->map->GetServices();
        mapServices.entities = &live;
        world->map->SetServices(mapServices);
        registry = std::make_unique<TownRegistry>();
        town.map = world->map.get();
        town.random = &random;
        town.registry = registry.get();
        registry->SetServices(town);
        TownServices::SetCurrent(&town);
        registry->Init(int32(picture.size()));
        work = std::make_unique<WorkManager>();
        services.work = work.get();
        services.map = world->map.get();
        services.registry = registry.get();
        services.entities = manager.get();
        services.random = &random;
        services.session = &session;
        WorkServices::SetCurrent(&services);
        Calendar::SetCurrent(&calendar);
    }
    void Clear() {
        for (Object::Internal* o : strays) delete o;
        strays.clear();
        manager.reset();
        work.reset();
        WorkServices::SetCurrent(nullptr);
        Calendar::SetCurrent(nullptr);
        TownServices::SetCurrent(nullptr);
        registry.reset();
        world.reset();
    }
    void TearDown() override {
        Clear();
        FreshResources::TearDown();
    }

    ComponentDescription* Template(const std::string& path) {
        ComponentDescription* templ = Load<ComponentDescription>(path.c_str());
        EXPECT_NE(templ, nullptr) << path << "\n" << Errors();
        return templ;
    }
    // A resource of the template placed on the cell and in the world.
    ComponentEntity* Put(const std::string& path, int32 column, int32 row) {
        ComponentDescription* templ = Template(path);
        if (!templ) return nullptr;
        auto* e = new ComponentEntity(templ);
        auto* nr = e->GetComponent<NaturalResourceComponent>();
        EXPECT_TRUE(nr && nr->PlaceAtCell(Cell(column, row))) << path;
        manager->Add(e, templ->GetUpdateGroup());
        return e;
    }
    int32 Cell(int32 column, int32 row) const { return world->map->CellIndex(column, row); }
    ComponentEntity* Ground(int32 column, int32 row) const { return world->map->GetGroundEntity(Cell(column, row)); }
    // Runs the manager through its deferred deletions.
    void Settle() { manager->Update(System::Time()); }
    int32 CountLive(const ComponentDescription* templ = nullptr) const {
        int32 n = 0;
        for (int32 i = 0; i < manager->GetEntityCount(); ++i) {
            const ComponentEntity* e = manager->GetEntity(i);
            if (!e->IsDead() && (!templ || e->GetTemplate() == templ)) ++n;
        }
        return n;
    }

    // The entity written alone, and read back into a new one owned by the test.
    std::vector<uint8> SaveAlone(ComponentEntity* entity) {
        IO::MemoryStream out;
        {
            Object::PersistScope scope(out);
            IO::Serializer s(out, 0);
            Object::InternalBasePtr::SerializeAs(s, entity, "entity");
        }
        return out.GetBytes();
    }
    // Null when the read failed; whatever a failed read made is freed (entities own their
    // components, so only entities and components read without one go).
    ComponentEntity* ReadBack(const std::vector<uint8>& bytes) {
        IO::MemoryStream in(bytes);
        ComponentEntity* entity = nullptr;
        std::vector<Object::Internal*> made;
        {
            Object::PersistScope scope(in);
            IO::Serializer s(in, 0);
            Object::InternalBasePtr::SerializeAs(s, entity, "entity");
            made = scope.GetReadObjects();
        }
        for (Object::Internal* o : made)
            if (auto* c = Object::Cast<Component>(o); c ? !c->GetOwner() : Object::Cast<ComponentEntity>(o) != nullptr)
                strays.push_back(o);
        return in.HasFailed() ? nullptr : entity;
    }

    std::unique_ptr<WorldTest::World> world;
    LiveEntities live;
    std::unique_ptr<EntityManager> manager;
    std::unique_ptr<TownRegistry> registry;
    std::unique_ptr<WorkManager> work;
    TownServices town;
    WorkServices services;
    Session session;
    Calendar calendar;
    System::Random random{4242};
    std::vector<Object::Internal*> strays;
};

}  // namespace NatureTest
