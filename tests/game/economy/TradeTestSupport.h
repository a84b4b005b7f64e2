#pragma once
// A river town for the trade tests: a 24-cell map with a river three cells wide (columns 9 to
// 11), a trading post on its east bank whose mooring lies on the river, an entity manager that
// owns the post and its boats, and a double for the trade services that gives the river's line
// (from beyond the south edge to beyond the north one, or the other way) and counts arrivals.
#include <string>
#include <vector>

#include "EconomyTestSupport.h"
#include "game/economy/BoatComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/TradeServices.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/work/WorkServices.h"

namespace TradeTest {

class TradeDouble : public TradeServices {
public:
    bool GetMainRiver(Collection::Array<Math::Vector3>& points) override {
        for (const Math::Vector3& p : river) points.Append(p);
        return !river.empty();
    }
    void PostMerchantArrived(ComponentEntity&) override { ++arrivals; }
    System::String GeneratePersonName(bool female) override { return female ? "Wren" : "Rook"; }
    int32 GetSelectCategory(const ComponentDescription* templ) override { return templ && templ == lamb ? 2 : -1; }
    bool PlaceBoughtAnimal(const BoughtAnimal& animal) override {
        placed.push_back(animal);
        return true;
    }

    std::vector<Math::Vector3> river;
    const ComponentDescription* lamb = nullptr;
    int32 arrivals = 0;
    std::vector<BoughtAnimal> placed;
};

class RiverTown : public EconomyTest::Town {
protected:
    static constexpr int32 Size = 24;
    static constexpr int32 PostColumn = 14;
    static constexpr int32 PostRow = 12;

    void SetUp() override {
        Town::SetUp();
        std::vector<std::string> picture(size_t(Size), std::string(size_t(Size), '.'));
        for (std::string& row : picture) row.replace(9, 3, "~~~");
        MakeTownFrom(picture);
        work.map = world->map.get();
        work.registry = registry.get();
        work.random = &random;
        work.entities = &manager;
        WorkServices::SetCurrent(&work);
        trade.lamb = Ware("lamb");
        TradeServices::SetCurrent(&trade);
        SetRiver(true);
    }
    void TearDown() override {
        manager.ClearAll();
        TradeServices::SetCurrent(nullptr);
        WorkServices::SetCurrent(nullptr);
        Town::TearDown();
    }

    // The river's line down the middle column, a row apart, starting eight rows outside the map.
    void SetRiver(bool northward) {
        trade.river.clear();
        for (int32 i = 0; i < Size + 16; ++i) {
            const int32 row = northward ? i - 8 : Size + 7 - i;
            trade.river.push_back(CellCentre(10, row));
        }
    }
    const ComponentDescription* Ware(const std::string& name) {
        return Load<ComponentDescription>(("economy/trade/Wares.rsc:" + name).c_str());
    }
    // The post, its footprint 3 x 3 around the cell, in the world.
    ComponentEntity* PlacePost(int32 column = PostColumn, int32 row = PostRow) {
        auto* post = new ComponentEntity(Template("trade/Post"));
        if (auto* model = post->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        if (auto* footprint = post->GetComponent<MapComponent>()) footprint->SetRect(column - 1, row - 1, 3, 3, 0);
        manager.Add(post, 2);
        return post;
    }
    static TradeComponent* TradeOf(ComponentEntity* e) { return e->GetComponent<TradeComponent>(); }
    static int32 StateOf(ComponentEntity* e) {
        auto* machine = e->GetComponent<StateMachineComponent>();
        return machine ? machine->GetMachine().GetState() : -1;
    }
    void SetCitizens(int32 n) {
        while (registry->CountCitizens() > 0) registry->RemoveCitizen(registry->GetCitizen(0));
        for (int32 i = 0; i < n; ++i) registry->AddCitizen(reinterpret_cast<CitizenComponent*>(&citizenTokens[i]));
    }

    EntityManager manager;
    WorkServices work;
    TradeDouble trade;
    char citizenTokens[16] = {};
};

}  // namespace TradeTest
