// A joinery from a placed site to a working building on a real map: two citizens fetch its logs
// from a yard, build it through its stage meshes, and it opens as a work place offering its job.
// Every log of the cost leaves the yard and is used up, nothing else appears or vanishes, the
// cells end up held by the building, and its ground mark lies on the terrain as long as it stands.
#include <algorithm>

#include "Fixture.h"
#include "JobTown.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/SiteServices.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/data/Profession.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/presentation/DecalComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/terrain/HeightfieldGenerator.h"
#include "game/terrain/Terrain.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/tools/BuildComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/ConsumeProduce.h"
#include "game/work/LocationWork.h"
#include "game/work/Work.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/SpatialTree.h"

using namespace Integration;

namespace {

constexpr const char* kJoinery = "integration/Joinery.rsc";

// The wired town with builders for its sites and the sites' own services.
struct BuildTown : JobTown {
    BuildTown(Session& s, const Profession* builders) : JobTown(s) {
        work.construction = builders;
        sites.map = &s.map;
        sites.registry = &registry;
        sites.entities = &s.entities;
        sites.work = &jobs;
        sites.random = &s.random;
        SiteServices::SetCurrent(&sites);
    }
    ~BuildTown() { SiteServices::SetCurrent(nullptr); }

    SiteServices sites;
};

// The session with a flat terrain under it that takes the entities' ground decals.
class GroundSession : public Session {
public:
    GroundSession() {
        TerrainSize size;
        size.mapSize = MapSize;
        HeightfieldGenerator field(size, 1);
        field.SetCells(2 * MapSize);
        std::fill(field.Heights().begin(), field.Heights().end(), 0.0f);
        terrain.Build(field);
    }
    ~GroundSession() override {
        // The entities take their decals off this terrain before it goes.
        SetCurrent(this);
        entities.ClearAll();
    }
    int32 AddDecal(const TerrainDecal& decal) override { return terrain.AddDecal(decal); }
    // Trees and rocks are told apart as the game does, so a clearing waits for them.
    bool IsNaturalResource(ComponentEntity* e) override { return e && e->GetComponent<NaturalResourceComponent>(); }
    void RemoveDecal(int32 slot) override { terrain.RemoveDecal(slot); }

    std::vector<const TerrainPatch*> Decals() const {
        std::vector<const TerrainPatch*> live;
        for (const TerrainPatch& p : terrain.GetDecals())
            if (p.slotId >= 0) live.push_back(&p);
        return live;
    }

    // Stands a building whose map component claims its own cells, as the placement tool does.
    ComponentEntity* PlaceBuilding(const char* path, int32 column, int32 row, int32 width, int32 height) {
        auto* t = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(path));
        if (!t) return nullptr;
        auto* e = new ComponentEntity(t);
        if (auto* map = e->GetComponent<MapComponent>()) map->SetRect(column, row, width, height, 0);
        return Stand(e, column, row, width, height);
    }

    Terrain terrain;
};

int32 StateOf(const ComponentEntity* e) { return e->GetComponent<StateMachineComponent>()->GetMachine().GetState(); }

class SiteToBuildingTest : public IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        logs = Load<ComponentDescription>("economy/Logs.rsc");
        joiner = Load<Profession>("integration/Joinery.rsc:joiner");
        builder = Load<Profession>("integration/Joinery.rsc:builder");
        ASSERT_TRUE(logs && joiner && builder);
    }
    ComponentDescription* logs = nullptr;
    Profession* joiner = nullptr;
    Profession* builder = nullptr;
};

TEST_F(SiteToBuildingTest, CitizensHaulAndBuildAJoineryThatOpensAsAWorkPlace) {
    GroundSession session;
    session.map.StartPathfinder();
    BuildTown town(session, builder);
    ComponentEntity* yard = session.Place("integration/LogYard.rsc", 4, 4, 2, 2);
    ComponentEntity* site = session.PlaceBuilding(kJoinery, 14, 14, 3, 3);
    ASSERT_TRUE(yard && site);
    town.registry.AddStorageLocation(yard);
    StorageComponent* yardStock = yard->GetComponent<StorageComponent>();
    StorageComponent* siteStock = site->GetComponent<StorageComponent>();
    auto* build = site->GetComponent<BuildComponent>();
    auto* offer = site->GetComponent<WorkComponent>();
    auto* model = site->GetComponent<ModelComponent>();
    ASSERT_TRUE(yardStock && siteStock && build && offer && model);
    const int32 initialLogs = yardStock->GetCount(logs);
    ASSERT_EQ(initialLogs, 20);

    // A site waiting for its logs: hidden, its faint mark on the ground, its gathering job out.
    EXPECT_EQ(StateOf(site), WorkLimits::StateSite);
    EXPECT_EQ(model->meshIndex, -1);
    ASSERT_EQ(session.Decals().size(), 1u);
    EXPECT_EQ(session.Decals()[0]->alpha, 127);
    ASSERT_TRUE(offer->HasWork());
    // It employs builders until it stands.
    EXPECT_EQ(town.registry.CountWorkPlaces(builder), 1);
    EXPECT_EQ(site->GetComponent<WorkPlaceComponent>()->profession, builder);

    std::vector<ComponentEntity*> people;
    for (int32 i = 0; i < 2; ++i) {
        ComponentEntity* e = session.Spawn("integration/HaulLooks.rsc", session.map.CellIndex(22 + i, 24));
        ASSERT_NE(e, nullptr);
        auto* c = e->GetComponent<CitizenComponent>();
        c->age = 20.0f, c->lifespan = 60.0f, c->toolCount = 100;
        people.push_back(e);
    }
    const int32 entityCount = session.entities.GetEntityCount();

    std::vector<int32> states{StateOf(site)};
    std::vector<int32> meshes{model->meshIndex};
    int32 busiest = 0;
    bool fullMarkWhileBuilding = false;
    System::Time clock;
    int32 step = 0;
    for (; step < 20000 && StateOf(site) != WorkLimits::StateProducing; ++step) {
        const int32 state = StateOf(site);
        // Idle citizens take whatever the site offers: hauling first, then building.
        int32 busy = 0;
        for (ComponentEntity* e : people) {
            auto* character = e->GetComponent<CharacterComponent>();
            if (character->actions.IsEmpty() && state != WorkLimits::StateComplete)
                if (Work* job = offer->GetWork()) job->Assign(e->GetComponent<CitizenComponent>(), &clock);
            busy += !character->actions.IsEmpty();
        }
        busiest = std::max(busiest, busy);
        session.Step(kStep);

        if (StateOf(site) != states.back()) states.push_back(StateOf(site));
        if (model->meshIndex != meshes.back()) meshes.push_back(model->meshIndex);
        if (StateOf(site) == WorkLimits::StateUnderConstruction && session.Decals().size() == 1)
            fullMarkWhileBuilding |= session.Decals()[0]->alpha == 255;
        // Logs are in the yard, in hands or at the site until the building uses them all at once.
        int32 carried = 0;
        for (ComponentEntity* e : people) carried += e->GetComponent<StorageComponent>()->GetCount(logs);
        const int32 used = build->IsComplete() && StateOf(site) != WorkLimits::StateUnderConstruction ? 10 : 0;
        ASSERT_EQ(yardStock->GetCount(logs) + carried + siteStock->GetCount(logs) + used, initialLogs) << step;
        ASSERT_LE(siteStock->GetCount(logs), 10) << step;
        ASSERT_EQ(session.entities.GetEntityCount(), entityCount) << "a pile or an entity appeared at " << step;
        ASSERT_EQ(session.Decals().size(), 1u) << step;
    }
    ASSERT_EQ(StateOf(site), WorkLimits::StateProducing) << "the site never opened; state " << StateOf(site)
                                                         << ", progress " << build->progress;

    // Waiting, built, then producing (complete passes within the same run); the stages went up one
    // after another, the finished mesh only at the end.
    EXPECT_EQ(states, (std::vector<int32>{WorkLimits::StateSite, WorkLimits::StateUnderConstruction,
                                          WorkLimits::StateProducing}));
    EXPECT_EQ(meshes, (std::vector<int32>{-1, 0, 1, 2}));
    EXPECT_EQ(build->progress, 6);
    EXPECT_EQ(busiest, 2);
    EXPECT_TRUE(fullMarkWhileBuilding);

    // Exactly the cost left the yard and nothing of it stays at the site or in hands.
    EXPECT_EQ(yardStock->GetCount(logs), initialLogs - 10);
    EXPECT_EQ(yardStock->GetReserved(logs), 0);
    EXPECT_EQ(siteStock->GetEntries().size(), 0u);
    for (ComponentEntity* e : people) {
        EXPECT_EQ(e->GetComponent<StorageComponent>()->GetUsedSpace(), 0);
        EXPECT_TRUE(e->GetComponent<CharacterComponent>()->actions.IsEmpty());
    }

    // The building is a joinery now: listed for joiners, no longer for builders, offering its job,
    // which a citizen takes.
    EXPECT_EQ(town.registry.CountWorkPlaces(builder), 0);
    EXPECT_EQ(town.registry.CountWorkPlaces(joiner), 1);
    EXPECT_EQ(town.registry.CountConstructionSites(), 0);
    auto* place = site->GetComponent<WorkPlaceComponent>();
    EXPECT_EQ(place->profession, joiner);
    EXPECT_TRUE(place->enabled);
    auto* job = Object::Cast<ConsumeProduce>(static_cast<Object::Base*>(offer->GetWork()));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Assign(people[0]->GetComponent<CitizenComponent>(), &clock), WorkLimits::Taken);

    // Its cells are held by the building as occupant and zone, and no cell around it.
    for (int32 r = 12; r <= 18; ++r)
        for (int32 c = 12; c <= 18; ++c) {
            const bool inside = c >= 14 && c < 17 && r >= 14 && r < 17;
            const int32 cell = session.map.CellIndex(c, r);
            EXPECT_EQ(session.map.GetOccupant(cell), inside ? site : nullptr) << c << "," << r;
            EXPECT_EQ(session.map.GetZone(cell), inside ? site : nullptr) << c << "," << r;
        }

    // The mark stays under the standing building, in full.
    ASSERT_EQ(session.Decals().size(), 1u);
    EXPECT_EQ(session.Decals()[0]->alpha, 255);
    session.Remove(site);
    EXPECT_TRUE(session.Decals().empty());
}

// A building with several controllers of the finished state: a site with no cost stands at once,
// and the keeper's work place, the service and the good mood all open with it and all close when
// it is taken down; none of them keeps the others from their turn.
TEST_F(SiteToBuildingTest, EveryControllerOfAFinishedBuildingOpensAndClosesWithIt) {
    GroundSession session;
    BuildTown town(session, builder);
    auto* keeper = Load<Profession>("integration/Shrine.rsc:keeper");
    ASSERT_NE(keeper, nullptr);
    ComponentEntity* shrine = session.Place("integration/Shrine.rsc", 10, 10, 2, 2);
    ASSERT_NE(shrine, nullptr);
    auto* place = shrine->GetComponent<WorkPlaceComponent>();
    auto* mood = shrine->GetComponent<HappinessComponent>();
    auto* offer = shrine->GetComponent<WorkComponent>();
    for (int32 i = 0; i < 3 && StateOf(shrine) != WorkLimits::StateComplete; ++i) session.Step(kStep);
    ASSERT_EQ(StateOf(shrine), WorkLimits::StateComplete);
    EXPECT_EQ(shrine->GetComponent<BuildComponent>()->progress, 0);

    EXPECT_EQ(place->profession, keeper);
    EXPECT_EQ(town.registry.CountWorkPlaces(keeper), 1);
    EXPECT_EQ(town.registry.CountWorkPlaces(builder), 0);
    EXPECT_EQ(town.registry.CountAttendanceSites(), 1);
    EXPECT_NE(Object::Cast<LocationWork>(static_cast<Object::Base*>(offer->GetWork())), nullptr);
    EXPECT_TRUE(mood->active);
    EXPECT_EQ(town.registry.CountHappinessSites(), 1);

    StateMachine& machine = shrine->GetComponent<StateMachineComponent>()->GetMachine();
    ASSERT_GE(machine.RequestState(WorkLimits::StateRemoval), 0);
    machine.Flush();
    EXPECT_EQ(town.registry.CountWorkPlaces(keeper), 0);
    EXPECT_EQ(town.registry.CountAttendanceSites(), 0);
    EXPECT_FALSE(offer->HasWork());
    EXPECT_FALSE(mood->active);
    EXPECT_EQ(town.registry.CountHappinessSites(), 0);
}

// The ground mark through a site's life: placed faint, full once building starts, gone with the
// site however far it got.
TEST_F(SiteToBuildingTest, ASitesGroundMarkFollowsItsStagesAndLeavesWithIt) {
    GroundSession session;
    BuildTown town(session, builder);
    ComponentEntity* waiting = session.PlaceBuilding(kJoinery, 4, 4, 3, 3);
    ComponentEntity* building = session.PlaceBuilding(kJoinery, 12, 4, 3, 3);
    ASSERT_TRUE(waiting && building);
    ASSERT_EQ(session.Decals().size(), 2u);
    for (const TerrainPatch* p : session.Decals()) EXPECT_EQ(p->alpha, 127);

    // The second site gets its logs and starts: its mark turns full, the other stays faint.
    building->GetComponent<StorageComponent>()->Add(logs, 10);
    session.Step(kStep);
    session.Step(kStep);
    ASSERT_EQ(StateOf(building), WorkLimits::StateUnderConstruction);
    ASSERT_EQ(StateOf(waiting), WorkLimits::StateSite);
    ASSERT_EQ(session.Decals().size(), 2u);
    const auto* full = building->GetComponent<DecalComponent>();
    const auto* faint = waiting->GetComponent<DecalComponent>();
    EXPECT_EQ(session.terrain.GetDecals()[size_t(full->decalSlot)].alpha, 255);
    EXPECT_EQ(session.terrain.GetDecals()[size_t(faint->decalSlot)].alpha, 127);

    // Removed at either stage, each takes its mark off the ground.
    session.Remove(waiting);
    EXPECT_EQ(session.Decals().size(), 1u);
    session.Remove(building);
    EXPECT_TRUE(session.Decals().empty());
    session.Step(kStep);
    EXPECT_TRUE(session.Decals().empty());
}

// A yard placed over a pile of logs takes the pile in while its ground is cleared; once it stands
// it keeps those logs and has the room of its whole footprint, not of one cell.
TEST_F(SiteToBuildingTest, AYardKeepsThePilesItTookInAndOpensWithItsWholeRoom) {
    GroundSession session;
    BuildTown town(session, builder);
    auto* pileKind = Load<ComponentDescription>("economy/LogPile.rsc");
    ASSERT_NE(pileKind, nullptr);
    auto* pile = new ComponentEntity(pileKind);
    ASSERT_TRUE(pile->GetComponent<RawMaterialComponent>()->PlaceAt(session.map.CellIndex(10, 11), 0.0f));
    pile->GetComponent<RawMaterialComponent>()->SetQuantity(7);
    session.entities.Add(pile, pileKind->GetUpdateGroup());
    pile->GetComponent<MapComponent>()->PlaceOnMap();

    ComponentEntity* yard = session.PlaceBuilding("integration/Yard.rsc", 9, 9, 4, 4);
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(StateOf(yard), WorkLimits::StateBeforeConstruction) << "the ground counted as clear under the pile";
    for (int32 i = 0; i < 20 && StateOf(yard) != WorkLimits::StateComplete; ++i) session.Step(kStep);
    ASSERT_EQ(StateOf(yard), WorkLimits::StateComplete);
    EXPECT_EQ(session.FindByTemplate("economy/LogPile.rsc"), nullptr) << "the pile is still on the ground";
    EXPECT_EQ(session.map.GetGroundEntity(session.map.CellIndex(10, 11)), yard);

    const StorageComponent* stock = yard->GetComponent<StorageComponent>();
    EXPECT_EQ(stock->GetCount(pileKind), 7);
    EXPECT_EQ(stock->GetCapacity(), 160);
    EXPECT_EQ(stock->GetUsedSpace(), 28);
}

// The catalog's clearing order: trees on its ground keep it waiting with its clearing job out,
// piles do not, and once the trees are gone the order goes too, leaving the piles where they lie.
TEST_F(SiteToBuildingTest, TheClearingOrderWaitsForTreesNotPilesAndThenGoes) {
    Factory().SetSearchDirectories({System::String(TestData::Dir()), System::String((TestData::Dir() + "/../../data").c_str())});
    GroundSession session;
    BuildTown town(session, builder);
    auto* pileKind = Load<ComponentDescription>("economy/LogPile.rsc");
    ASSERT_NE(pileKind, nullptr);
    auto* pile = new ComponentEntity(pileKind);
    ASSERT_TRUE(pile->GetComponent<RawMaterialComponent>()->PlaceAt(session.map.CellIndex(10, 11), 0.0f));
    session.entities.Add(pile, pileKind->GetUpdateGroup());
    pile->GetComponent<MapComponent>()->PlaceOnMap();
    ComponentEntity* tree = session.Place("Template/Nature/Oak.rsc", 12, 10, 1, 1);
    ASSERT_NE(tree, nullptr);

    ComponentEntity* order = session.PlaceBuilding("Template/Order/Clearing.rsc", 9, 9, 4, 4);
    ASSERT_NE(order, nullptr);
    for (int32 i = 0; i < 10; ++i) session.Step(kStep);
    ASSERT_EQ(session.FindByTemplate("Template/Order/Clearing.rsc"), order) << "the order went with a tree standing";
    EXPECT_EQ(StateOf(order), WorkLimits::StateBeforeConstruction);
    EXPECT_TRUE(order->GetComponent<WorkComponent>()->HasWork());

    session.Remove(tree);
    for (int32 i = 0; i < 10; ++i) session.Step(kStep);
    EXPECT_EQ(session.FindByTemplate("Template/Order/Clearing.rsc"), nullptr) << "the order outlived its work";
    EXPECT_EQ(session.FindByTemplate("economy/LogPile.rsc"), pile);
}

}  // namespace
