// A crop field worked by a real citizen on a real map, with the real route searches and chains:
// he sows its tiles in pairs, tends them and reaps them, and the field follows each step round to
// the next sowing.
#include <vector>

#include "Fixture.h"
#include "JobTown.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/FruitComponent.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/OrchardComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/HarvestArea.h"
#include "game/work/HarvestOrchard.h"
#include "game/work/PastureWork.h"
#include "game/work/PlantOrchard.h"
#include "game/work/PlantArea.h"
#include "game/work/TendArea.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/SpatialTree.h"

using namespace Integration;

namespace {

// Mild spring weather: crops grow and nothing freezes.
class Spring : public WorkSession {
public:
    float GetTemperature() override { return 60.0f; }
    uint32 GetFlags() override { return 0; }
    void OnEntityRemoved(ComponentEntity*) override {}
};

// The wired town in a mild spring, its stock rows never full.
struct FarmTown : JobTown {
    explicit FarmTown(Session& s) : JobTown(s) {
        RaiseLimits();
        work.session = &weather;
    }
    Spring weather;
};

class Farming : public IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        session.map.StartPathfinder();
        town = std::make_unique<FarmTown>(session);
    }
    void TearDown() override {
        session.entities.ClearAll();
        town.reset();
        IntegrationTest::TearDown();
    }
    CitizenComponent* Worker(int32 column, int32 row) {
        ComponentEntity* e = session.Spawn("integration/HaulLooks.rsc", session.map.CellIndex(column, row));
        auto* c = e ? e->GetComponent<CitizenComponent>() : nullptr;
        if (c) {
            c->age = 20.0f;
            c->lifespan = 60.0f;
            c->toolCount = 100;
        }
        return c;
    }
    static bool Busy(CitizenComponent* c) { return !c->GetOwner()->GetComponent<CharacterComponent>()->actions.IsEmpty(); }
    bool RunChain(CitizenComponent* c, int32 limit = 4000) {
        for (int32 i = 0; i < limit && Busy(c); ++i) session.Step(kStep);
        return !Busy(c);
    }
    static StateMachine& Machine(ComponentEntity* e) { return e->GetComponent<StateMachineComponent>()->GetMachine(); }
    Work* JobOf(ComponentEntity* e) { return town->jobs.GetWork(e->GetComponent<WorkComponent>()->GetJobId()); }
    // Asks the field's job for the worker and runs the chain he was given to its end.
    bool WorkOnce(ComponentEntity* field, CitizenComponent* c) {
        Work* job = JobOf(field);
        System::Time clock;
        if (!job || job->Assign(c, &clock) != WorkLimits::Taken) return false;
        return RunChain(c);
    }

    Session session;
    std::unique_ptr<FarmTown> town;
};

TEST_F(Farming, AFarmerSowsTendsAndReapsAFieldWithTheRealChains) {
    // A 2 x 2 field whose ground is open; it claims its cells as its zone.
    auto* templ = Load<ComponentDescription>("farm/Field.rsc");
    ASSERT_NE(templ, nullptr);
    auto* field = new ComponentEntity(templ);
    field->GetComponent<MapComponent>()->SetRect(12, 12, 2, 2, 0);
    session.entities.Add(field, templ->GetUpdateGroup());
    Machine(field).SetPendingState(FarmLimits::StateComplete);
    Machine(field).Flush();
    auto* f = field->GetComponent<CropFieldComponent>();
    f->SetCrop(Load<ComponentDescription>("farm/Crop.rsc"));
    f->Toggle(FarmLimits::OptionPlant);
    Machine(field).Flush();
    ASSERT_EQ(Machine(field).GetState(), FarmLimits::StatePlanting);
    ASSERT_NE(dynamic_cast<PlantArea*>(JobOf(field)), nullptr);

    // Sown two tiles a trip: the plants stand on the tiles and the field knows them.
    CitizenComponent* farmer = Worker(9, 12);
    ASSERT_NE(farmer, nullptr);
    ASSERT_TRUE(WorkOnce(field, farmer));
    ASSERT_TRUE(WorkOnce(field, farmer));
    for (const CropTile& t : f->GetTiles()) {
        EXPECT_EQ(t.state, FarmLimits::TilePlanted) << t.cell;
        ASSERT_NE(t.plant, nullptr);
        EXPECT_EQ(session.map.GetGroundEntity(t.cell), t.plant);
    }
    Machine(field).Update(System::Time::FromSeconds(1.0));
    ASSERT_EQ(Machine(field).GetState(), FarmLimits::StateGrowing);
    ASSERT_NE(dynamic_cast<TendArea*>(JobOf(field)), nullptr);

    // Tending brings the crop on by its share of the growing time.
    float before = 0.0f;
    for (const CropTile& t : f->GetTiles()) before += t.resource->GetGrowth();
    ASSERT_TRUE(WorkOnce(field, farmer));
    float after = 0.0f;
    for (const CropTile& t : f->GetTiles()) after += t.resource->GetGrowth();
    EXPECT_GT(after, before);

    // Reaped: every plant leaves its yield on its own cell and the field is empty.
    for (const CropTile& t : f->GetTiles()) t.resource->SetGrowth(1.0f);
    f->Toggle(FarmLimits::OptionHarvest);
    Machine(field).Flush();
    ASSERT_EQ(Machine(field).GetState(), FarmLimits::StateHarvesting);
    ASSERT_NE(dynamic_cast<HarvestArea*>(JobOf(field)), nullptr);
    std::vector<int32> bearing;
    for (const CropTile& t : f->GetTiles())
        if (t.yields) bearing.push_back(t.cell);
    ASSERT_TRUE(WorkOnce(field, farmer));
    ASSERT_TRUE(WorkOnce(field, farmer));
    // With every plant gone the field clears its ground again and, still spring, sows anew.
    for (int32 i = 0; i < 600 && Machine(field).GetState() != FarmLimits::StatePlanting; ++i) session.Step(kStep);
    EXPECT_EQ(Machine(field).GetState(), FarmLimits::StatePlanting);
    for (const CropTile& t : f->GetTiles()) EXPECT_EQ(t.state, FarmLimits::TileUnplanted);
    for (int32 cell : bearing) {
        ComponentEntity* pile = session.map.GetGroundEntity(cell);
        ASSERT_NE(pile, nullptr) << cell;
        ASSERT_NE(pile->GetComponent<RawMaterialComponent>(), nullptr);
        EXPECT_EQ(pile->GetComponent<RawMaterialComponent>()->GetQuantity(), 4);
    }
    EXPECT_EQ(town->registry.GetProduced(EconomyLimits::Category::Food), 4 * int32(bearing.size()));
}

TEST_F(Farming, AFarmerPlantsAnOrchardAndPicksItsRipeFruitWithTheRealChains) {
    auto* templ = Load<ComponentDescription>("farm/Orchard.rsc");
    ASSERT_NE(templ, nullptr);
    auto* e = new ComponentEntity(templ);
    e->GetComponent<MapComponent>()->SetRect(12, 12, 4, 2, 0);   // two slots, two cells apart
    session.entities.Add(e, templ->GetUpdateGroup());
    Machine(e).SetPendingState(FarmLimits::StateComplete);
    Machine(e).Flush();
    auto* orchard = e->GetComponent<OrchardComponent>();
    orchard->SetTreeKind(Load<ComponentDescription>("farm/FruitTree.rsc"));
    Machine(e).Update(System::Time::FromSeconds(1.0));
    ASSERT_EQ(Machine(e).GetState(), FarmLimits::StatePlanting);
    ASSERT_NE(dynamic_cast<PlantOrchard*>(JobOf(e)), nullptr);

    CitizenComponent* farmer = Worker(10, 12);
    ASSERT_NE(farmer, nullptr);
    ASSERT_TRUE(WorkOnce(e, farmer));
    ASSERT_TRUE(WorkOnce(e, farmer));
    ASSERT_EQ(orchard->CountSlots(FarmLimits::TilePlanted), 2);
    for (const TreeSlot& t : orchard->GetSlots()) EXPECT_EQ(session.map.GetGroundEntity(t.cell), t.tree);
    Machine(e).Update(System::Time::FromSeconds(1.0));
    ASSERT_EQ(Machine(e).GetState(), FarmLimits::StateGrowing);

    // Grown and ripe: picked tree by tree; only the even slot makes fruit, 12 from a ripe tree.
    for (const TreeSlot& t : orchard->GetSlots()) {
        t.resource->SetGrowth(1.0f);
        t.fruit->SetRipeness(1.0f);
    }
    orchard->Toggle(FarmLimits::OptionHarvest);
    Machine(e).Flush();
    ASSERT_NE(dynamic_cast<HarvestOrchard*>(JobOf(e)), nullptr);
    ASSERT_TRUE(WorkOnce(e, farmer));
    ASSERT_TRUE(WorkOnce(e, farmer));
    // Picked in spring (no calendar: month 0) a tree may bear again: only the tending after the
    // picking has brought its new fruit on.
    for (const TreeSlot& t : orchard->GetSlots()) {
        EXPECT_TRUE(t.picked);
        EXPECT_LT(t.fruit->GetRipeness(), 0.2f);
    }
    int32 fruit = 0;
    const auto* fruitKind = Load<ComponentDescription>("farm/Fruit.rsc");
    for (int32 i = 0; i < session.entities.GetEntityCount(); ++i) {
        ComponentEntity* g = session.entities.GetEntity(i);
        if (!g->IsDead() && g->GetTemplate() == fruitKind) fruit += g->GetComponent<RawMaterialComponent>()->GetQuantity();
    }
    EXPECT_EQ(fruit, 12);
    Machine(e).Update(System::Time::FromSeconds(1.0));
    EXPECT_EQ(Machine(e).GetState(), FarmLimits::StateGrowing);
}

TEST_F(Farming, AHerderSlaughtersTheOldestAnimalBeyondTheKeptCountWithTheRealChain) {
    auto* templ = Load<ComponentDescription>("farm/Pasture.rsc");
    auto* sheep = Load<ComponentDescription>("farm/Sheep.rsc");
    ASSERT_TRUE(templ && sheep);
    auto* pasture = new ComponentEntity(templ);
    pasture->GetComponent<MapComponent>()->SetRect(12, 12, 6, 6, 0);
    session.entities.Add(pasture, templ->GetUpdateGroup());
    Machine(pasture).SetPendingState(FarmLimits::StateComplete);
    Machine(pasture).Flush();
    auto* p = pasture->GetComponent<PastureComponent>();
    p->SetAnimalKind(sheep);
    std::vector<ComponentEntity*> flock;
    for (int32 i = 0; i < 3; ++i) {
        auto* e = new ComponentEntity(sheep);
        auto* a = e->GetComponent<AnimalComponent>();
        a->PlaceAt(session.CellCentre(session.map.CellIndex(13 + 2 * i, 14)), 0.0f, i != 0);
        a->SetAge(2.0f + float(i == 0) * 3.0f);
        session.entities.Add(e, sheep->GetUpdateGroup());
        e->GetComponent<LivestockComponent>()->SetPasture(p);
        flock.push_back(e);
    }
    ASSERT_EQ(p->GetAnimalCount(), 3);
    p->Toggle(FarmLimits::OptionEnable);
    ASSERT_NE(dynamic_cast<PastureWork*>(JobOf(pasture)), nullptr);
    p->desiredCount = 2;

    CitizenComponent* herder = Worker(10, 14);
    ASSERT_NE(herder, nullptr);
    ASSERT_TRUE(WorkOnce(pasture, herder));
    session.Step(kStep);
    // The oldest is gone, its meat lies where it stood, and the flock is at the kept count.
    EXPECT_EQ(p->GetAnimalCount(), 2);
    for (LivestockComponent* l : p->GetLivestock()) EXPECT_NE(l->GetOwner(), flock[0]);
    int32 meat = 0;
    const auto* meatKind = Load<ComponentDescription>("farm/Meat.rsc");
    for (int32 i = 0; i < session.entities.GetEntityCount(); ++i) {
        ComponentEntity* e = session.entities.GetEntity(i);
        if (!e->IsDead() && e->GetTemplate() == meatKind) meat += e->GetComponent<RawMaterialComponent>()->GetQuantity();
    }
    EXPECT_GT(meat, 0);
    for (ComponentEntity* e : {flock[1], flock[2]}) EXPECT_FALSE(e->GetComponent<AnimalComponent>()->IsTargeted());
}

}  // namespace
