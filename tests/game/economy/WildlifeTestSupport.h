#pragma once
// A small open land for the wildlife tests: the goods town of EconomyTestSupport.h with an entity
// manager that owns the herds and animals the components create, the jobs' services pointing at
// it, and the wild templates of tests/data/wild.
#include <string>
#include <vector>

#include "EconomyTestSupport.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/HerdComponent.h"
#include "game/economy/PopulationComponent.h"
#include "game/economy/WildAnimalComponent.h"
#include "game/entity/EntityManager.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkServices.h"

namespace WildlifeTest {

class Land : public EconomyTest::Town {
protected:
    void MakeLand(int32 size) { MakeLandFrom(std::vector<std::string>(size_t(size), std::string(size_t(size), '.'))); }
    void MakeLandFrom(const std::vector<std::string>& picture) {
        MakeTownFrom(picture);
        work.work = &manager;
        work.map = world->map.get();
        work.registry = registry.get();
        work.entities = &entityManager;
        work.random = &random;
        WorkServices::SetCurrent(&work);
    }
    void TearDown() override {
        entityManager.ClearAll();
        WorkServices::SetCurrent(nullptr);
        EconomyTest::Town::TearDown();
    }

    ComponentDescription* Wild(const std::string& name) {
        auto* templ = Load<ComponentDescription>(("wild/" + name + ".rsc").c_str());
        EXPECT_NE(templ, nullptr) << name << "\n" << Errors();
        return templ;
    }
    // A new entity of a wild template, owned by the manager and in the world.
    ComponentEntity* Spawn(const std::string& name) {
        ComponentDescription* templ = Wild(name);
        if (!templ) return nullptr;
        auto* e = new ComponentEntity(templ);
        entityManager.Add(e, templ->GetUpdateGroup());
        return e;
    }
    // An animal standing at the centre of the cell.
    AnimalComponent* Animal(const std::string& name, int32 column, int32 row, bool female = false) {
        ComponentDescription* templ = Wild(name);
        if (!templ) return nullptr;
        auto* e = new ComponentEntity(templ);
        auto* animal = e->GetComponent<AnimalComponent>();
        if (animal) animal->PlaceAt(CellCentre(column, row), 0.0f, female);
        entityManager.Add(e, templ->GetUpdateGroup());
        return animal;
    }
    // Every live animal of the land.
    std::vector<AnimalComponent*> LiveAnimals() const {
        std::vector<AnimalComponent*> out;
        for (int32 i = 0; i < entityManager.GetEntityCount(); ++i) {
            ComponentEntity* e = entityManager.GetEntity(i);
            if (auto* a = e && !e->IsDead() ? e->GetComponent<AnimalComponent>() : nullptr) out.push_back(a);
        }
        return out;
    }
    int32 CellOf(const AnimalComponent& a) const {
        return world->map->CellIndexAt(a.GetModel()->transform.GetTranslation());
    }
    // Runs the manager for the seconds given, in steps of a second.
    void Run(double seconds) {
        const System::Time step = System::Time::FromSeconds(1.0);
        for (double t = 0.0; t < seconds; t += 1.0) entityManager.Update(step);
    }

    EntityManager entityManager;
    WorkManager manager;
    WorkServices work;
};

}  // namespace WildlifeTest
