#pragma once
// A small real town for the disasters' tests: the goods tests' map and registry, an entity
// manager, a work manager with the game's own citizen calls and task ends, carriers from
// tests/data/citizen, a graphics scene for funnels, and doubles for the session (month, weather,
// flags, events) and for the crops and animals that the nature and farming areas own.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenNeighbours.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/disaster/DisasterServices.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/entity/EntityManager.h"
#include "game/entity/EntityServices.h"
#include "game/entity/StateMachineComponent.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkManager.h"
#include "game/world/SpatialTree.h"
#include "graphics/Scene.h"

namespace DisasterTest {

struct Event {
    int32 type, kind;
    ComponentEntity* target;
    std::string text;
};

// The session: a time of year, rain on demand, the flags word, and the events posted.
class Session : public DisasterSession, public WorkSession {
public:
    uint32 GetDisabledDisasters() override { return flags; }
    System::Time GetTimeOfYear() override { return System::Time::FromSeconds(month * 300.0 + 1.0); }
    bool IsPrecipitating() override { return raining; }
    void PostEvent(int32 type, int32 kind, ComponentEntity* target, const System::String& text) override {
        events.push_back({type, kind, target, text.str()});
    }
    System::String GetDisplayName(const ComponentEntity&) override { return System::String("field"); }
    // The jobs' view: everything is built at once.
    float GetTemperature() override { return 60.0f; }
    uint32 GetFlags() override { return flags | 0x1; }
    void OnEntityRemoved(ComponentEntity*) override {}

    int32 CountEvents(int32 type) const {
        int32 n = 0;
        for (const Event& e : events) n += e.type == type;
        return n;
    }

    uint32 flags = 0;
    int32 month = 5;
    bool raining = false;
    std::vector<Event> events;
};

// Crops and animals by template; a pasture keeps the animals the test lists for it.
class Hosts : public DisasterHosts {
public:
    bool IsNaturalResource(const ComponentEntity& e) override { return crops.count(e.GetTemplate()) != 0; }
    bool IsGrowing(const ComponentEntity& e) override { return IsNaturalResource(e); }
    bool IsResourceClaimed(const ComponentEntity& e) override { return claimed.count(&e) != 0; }
    void KillCrop(ComponentEntity& e) override {
        killed.push_back(&e);
        if (entities) entities->Remove(&e);
    }
    void FellPlant(ComponentEntity& e) override { KillCrop(e); }
    bool IsAnimal(const ComponentEntity& e) override { return e.GetTemplate() == animal; }
    bool IsAnimalTargeted(const ComponentEntity& e) override { return claimed.count(&e) != 0; }
    bool IsPasture(const ComponentEntity& site) override { return site.GetTemplate() == pasture; }
    int32 CountPastureAnimals(const ComponentEntity& site) override {
        auto it = herds.find(&site);
        if (it == herds.end()) return 0;
        Prune(it->second);
        return int32(it->second.size());
    }
    ComponentEntity* GetPastureAnimal(const ComponentEntity& site, int32 index) override {
        auto it = herds.find(&site);
        return it == herds.end() || index >= int32(it->second.size()) ? nullptr : it->second[size_t(index)];
    }
    const ComponentDescription* GetPastureKind(const ComponentEntity& site) override {
        return IsPasture(site) ? animal : nullptr;
    }
    const ComponentDescription* GetPlantedKind(const ComponentEntity& site) override {
        auto it = planted.find(&site);
        return it == planted.end() ? nullptr : it->second;
    }

    // Animals that died leave their pasture's list, as the pasture's own list would.
    static void Prune(std::vector<ComponentEntity*>& list) {
        std::erase_if(list, [](ComponentEntity* a) { return a->IsDead(); });
    }

    EntityManager* entities = nullptr;
    std::set<const ComponentDescription*> crops;
    const ComponentDescription* animal = nullptr;
    const ComponentDescription* pasture = nullptr;
    std::set<const ComponentEntity*> claimed;
    std::vector<ComponentEntity*> killed;
    std::map<const ComponentEntity*, std::vector<ComponentEntity*>> herds;
    std::map<const ComponentEntity*, const ComponentDescription*> planted;
};

// Citizens who neither hunger, freeze nor sicken; deaths only when a test allows them.
class Life : public CitizenNeighbours {
public:
    uint32 GetGameFlags() override { return flags; }
    uint32 flags = 0x2 | 0x4 | 0x8 | 0x100;
};

// The graphics scene funnels stand in.
class Scenes : public EntityServices {
public:
    Graphics::Scene* GetGraphicsScene() override { return &graphics; }
    Graphics::Scene graphics;
};

class Town : public EconomyTest::Town {
protected:
    static constexpr int32 Size = 32;

    void SetUp() override {
        EconomyTest::Town::SetUp();
        // Open land with a pond in the south-west corner.
        std::vector<std::string> picture(size_t(Size), std::string(size_t(Size), '.'));
        for (int32 r = 0; r < 3; ++r)
            for (int32 c = 0; c < 3; ++c) picture[size_t(r)][size_t(c)] = '~';
        MakeTownFrom(picture);
        for (int32 r = 0; r < 3; ++r) registry->AddWaterPair(Cell(3, r), Cell(2, r));
        world->map->StartPathfinder();
        EntityServices::SetCurrent(&scenes);
        CitizenNeighbours::SetCurrent(&life);
        spatial = std::make_unique<SpatialTree>(float(Size), CharacterComponent::GetSpatialCharacters());
        hosts.entities = &manager;

        work.work = &jobs;
        work.map = world->map.get();
        work.registry = registry.get();
        work.entities = &manager;
        work.random = &random;
        work.citizens = &citizenCalls;
        work.goods = &goods;
        work.session = &session;
        WorkServices::SetCurrent(&work);

        actions.map = world->map.get();
        actions.spatial = spatial.get();
        actions.entities = &manager;
        actions.work = &jobs;
        actions.registry = registry.get();
        actions.random = &random;
        actions.neighbours = &neighbours;
        ActionWorld::SetCurrent(&actions);

        disasters.map = world->map.get();
        disasters.registry = registry.get();
        disasters.entities = &manager;
        disasters.work = &jobs;
        disasters.spatial = spatial.get();
        disasters.random = &random;
        disasters.session = &session;
        disasters.hosts = &hosts;
        DisasterServices::SetCurrent(&disasters);
    }
    void TearDown() override {
        for (CitizenComponent* c : carriers) Stack(*c).Clear();
        manager.ClearAll();
        DisasterServices::SetCurrent(nullptr);
        ActionWorld::SetCurrent(nullptr);
        WorkServices::SetCurrent(nullptr);
        EntityServices::SetCurrent(nullptr);
        CitizenNeighbours::SetCurrent(nullptr);
        EconomyTest::Town::TearDown();
    }

    ComponentDescription* Load(const std::string& path) {
        auto* templ = FreshResources::Load<ComponentDescription>(path.c_str());
        EXPECT_NE(templ, nullptr) << path << "\n" << Errors();
        return templ;
    }
    // An entity of tests/data/disaster in the world, its footprint at the cell.
    ComponentEntity* Add(const std::string& name, int32 column, int32 row, int32 w = 1, int32 h = 1) {
        auto* e = new ComponentEntity(Load("disaster/" + name + ".rsc"));
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, w, h, 0);
        manager.Add(e, e->GetTemplate()->GetUpdateGroup());
        return e;
    }
    // A carrier standing at the centre of the cell, in the world.
    CitizenComponent* AddCarrier(int32 column, int32 row) {
        auto* e = new ComponentEntity(Load("disaster/Fighter.rsc"));
        e->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        manager.Add(e, e->GetTemplate()->GetUpdateGroup());
        auto* citizen = e->GetComponent<CitizenComponent>();
        citizen->toolCount = 100;
        carriers.push_back(citizen);
        return citizen;
    }
    static ActionStack& Stack(CitizenComponent& c) { return c.GetOwner()->GetComponent<CharacterComponent>()->actions; }
    static Math::Vector3 Where(CitizenComponent& c) { return c.GetOwner()->GetComponent<CharacterComponent>()->GetPosition(); }
    static int32 StateOf(ComponentEntity* e) { return e->GetComponent<StateMachineComponent>()->GetMachine().GetState(); }

    // Steps of 1/60 s through the routes and the entity manager (machines, actions, slow turns).
    void Run(int32 steps) {
        const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
        for (int32 i = 0; i < steps; ++i) {
            world->map->PublishRoutes(step);
            manager.Update(step);
        }
    }
    // The fire zone counter of every cell, row by row.
    std::vector<int32> FireZones() const {
        std::vector<int32> zones;
        for (int32 cell = 0; cell < world->map->GetCellCount(); ++cell)
            zones.push_back(world->map->GetInfluence(cell, Influence::Fire));
        return zones;
    }
    int32 BurningCount() const { return world->map->GetInfluenceTotal(Influence::Fire); }

    Scenes scenes;
    Life life;
    std::unique_ptr<SpatialTree> spatial;
    EntityManager manager;
    WorkManager jobs;
    CitizenCalls citizenCalls;
    GoodsCalls goods;
    JobNeighbours neighbours;
    Session session;
    Hosts hosts;
    WorkServices work;
    ActionWorld actions;
    DisasterServices disasters;
    std::vector<CitizenComponent*> carriers;
};

}  // namespace DisasterTest
