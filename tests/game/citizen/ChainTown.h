#pragma once
// A small real town for the chain tests: the goods tests' map, registry and buildings, an entity
// manager for piles, and carriers from tests/data/citizen. The ActionWorld is installed with a
// neighbours double that makes real piles (RawMaterialComponent entities in the manager), keeps
// the town's consumed and produced counts, records the tasks reported to jobs and answers the
// nature and animal questions from tables the test fills.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/entity/EntityManager.h"

namespace ChainTest {

class Neighbours : public ActionNeighbours {
public:
    ComponentEntity* CreatePile(const ComponentDescription* itemType, int32, int32 amount, float) override {
        if (!itemType || !entities) return nullptr;
        auto* pile = new ComponentEntity(const_cast<ComponentDescription*>(itemType));
        auto* goods = pile->GetComponent<RawMaterialComponent>();
        if (!goods) {
            delete pile;
            return nullptr;
        }
        goods->SetQuantity(amount);
        entities->Add(pile, itemType->GetUpdateGroup());
        piles.push_back(pile);
        return pile;
    }
    int32 GetPileAmount(const ComponentEntity& pile) override {
        const auto* goods = pile.GetComponent<RawMaterialComponent>();
        return goods ? goods->GetQuantity() : 0;
    }
    int32 GetYield(const ComponentDescription* itemType, bool skilled) override {
        const RawMaterialDescription* g = GetGoods(itemType);
        return g ? (skilled ? g->educatedYield : g->basicYield) : 0;
    }
    void CountConsumed(const ComponentDescription* itemType, int32 amount) override { consumed[itemType] += amount; }
    void CountProduced(const ComponentDescription* itemType, int32 amount) override { produced[itemType] += amount; }

    int32 OnTaskDone(int32 jobId, CitizenComponent*, ComponentEntity*, int32 flags) override {
        tasks.push_back("done " + std::to_string(jobId) + " " + std::to_string(flags));
        return 0;
    }
    void OnTaskAbandoned(int32 jobId, CitizenComponent*, ComponentEntity*, int32 flags) override {
        tasks.push_back("abandoned " + std::to_string(jobId) + " " + std::to_string(flags));
    }
    bool RollWorkAccident(CitizenComponent&) override { return accident; }
    int32 GetCurrentJob(const CitizenComponent&) override { return currentJob; }
    void SetCurrentJob(CitizenComponent&, int32 jobId) override { currentJob = jobId; }

    bool GetResourceInfo(const ComponentEntity& resource, NaturalResourceInfo& out) override {
        auto it = resources.find(&resource);
        if (it == resources.end()) return false;
        out = it->second;
        return true;
    }
    void SetResourceClaim(ComponentEntity& resource, bool claimed) override { claims[&resource] = claimed; }
    void SetAnimalTargeted(ComponentEntity& animal, bool targeted) override { claims[&animal] = targeted; }
    int32 GetButcherProductCount(const ComponentEntity& animal) override {
        auto it = products.find(&animal);
        return it == products.end() ? 0 : int32(it->second.size());
    }
    const ComponentDescription* GetButcherProduct(const ComponentEntity& animal, int32 index) override {
        return products.at(&animal).at(size_t(index));
    }

    // The piles still lying (lifted ones are dead until the manager's next update).
    int32 PileTotal(const ComponentDescription* itemType) const {
        int32 total = 0;
        for (ComponentEntity* pile : piles)
            if (!pile->IsDead() && pile->GetTemplate() == itemType)
                total += pile->GetComponent<RawMaterialComponent>()->GetQuantity();
        return total;
    }

    EntityManager* entities = nullptr;
    std::vector<ComponentEntity*> piles;   // owned by the manager
    std::map<const ComponentDescription*, int32> consumed, produced;
    std::vector<std::string> tasks;
    int32 currentJob = -1;
    bool accident = false;   // the next work step that ends fails
    std::map<const ComponentEntity*, NaturalResourceInfo> resources;
    std::map<const ComponentEntity*, bool> claims;
    std::map<const ComponentEntity*, std::vector<const ComponentDescription*>> products;
};

class Town : public EconomyTest::Town {
protected:
    void SetUp() override {
        EconomyTest::Town::SetUp();
        MakeTown(24);
        manager = std::make_unique<EntityManager>();
        neighbours.entities = manager.get();
        actionWorld.map = world->map.get();
        actionWorld.entities = manager.get();
        actionWorld.registry = registry.get();
        actionWorld.random = &random;
        actionWorld.neighbours = &neighbours;
        ActionWorld::SetCurrent(&actionWorld);
    }
    void TearDown() override {
        // Chains go while their neighbours can still take back what they hold.
        for (CitizenComponent* c : carriers) {
            Stack(*c).Clear();
            c->workPlace = nullptr;   // set by hand, not through the work place's list
        }
        ActionWorld::SetCurrent(nullptr);
        neighbours.piles.clear();
        manager.reset();
        EconomyTest::Town::TearDown();
    }

    // A carrier standing at the centre of the cell, in the world.
    CitizenComponent* MakeCarrier(int32 column, int32 row) {
        auto* templ = Load<ComponentDescription>("citizen/Carrier.rsc");
        EXPECT_NE(templ, nullptr) << Errors();
        auto* e = new ComponentEntity(templ);
        entities.push_back(e);
        e->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        e->DispatchOnAddToWorld();
        auto* citizen = e->GetComponent<CitizenComponent>();
        citizen->toolCount = 100;   // tool-wearing steps last their own time
        carriers.push_back(citizen);
        return citizen;
    }
    ComponentEntity* PlaceFrom(const char* path, int32 column, int32 row, int32 w, int32 h) {
        auto* templ = Load<ComponentDescription>(path);
        EXPECT_NE(templ, nullptr) << path << "\n" << Errors();
        auto* e = new ComponentEntity(templ);
        entities.push_back(e);
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, w, h, 0);
        e->DispatchOnAddToWorld();
        return e;
    }
    static ActionStack& Stack(CitizenComponent& c) { return c.GetOwner()->GetComponent<CharacterComponent>()->actions; }
    static Math::Vector3 Where(CitizenComponent& c) {
        return c.GetOwner()->GetComponent<CharacterComponent>()->GetPosition();
    }
    static StorageComponent* Hands(CitizenComponent& c) { return c.GetOwner()->GetComponent<StorageComponent>(); }

    // Runs the chain until it is done or the steps run out; the steps it took.
    int32 Run(CitizenComponent& c, int32 maxSteps = 4000) {
        const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
        int32 n = 0;
        for (; n < maxSteps && !Stack(c).IsEmpty(); ++n) Stack(c).Update(step);
        return n;
    }
    // Runs a given number of steps.
    void RunSteps(CitizenComponent& c, int32 steps) {
        const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
        for (int32 n = 0; n < steps && !Stack(c).IsEmpty(); ++n) Stack(c).Update(step);
    }

    std::unique_ptr<EntityManager> manager;
    Neighbours neighbours;
    ActionWorld actionWorld;
    std::vector<CitizenComponent*> carriers;
};

}  // namespace ChainTest
