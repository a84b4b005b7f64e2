#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/economy/GoodsCategory.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/tools/ToolsLimits.h"
#include "game/work/ClearStorage.h"
#include "game/work/WorkComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/work/WorkTownSupport.h"

namespace {

using SiteRefund = WorkTown;

// Units of each kind lying in piles, and the cells the piles lie on.
struct Piles {
    std::map<const ComponentDescription*, int32> units;
    std::set<int32> cells;
    int32 count = 0;
};

Piles CountPiles(EntityManager& entities, const Map& map) {
    Piles piles;
    for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
        const ComponentEntity* e = entities.GetEntity(i);
        const auto* stock = e ? e->GetComponent<RawMaterialComponent>() : nullptr;
        if (!stock) continue;
        piles.units[e->GetTemplate()] += stock->GetQuantity();
        int32 x = 0, y = 0, w = 0, h = 0;
        e->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        piles.cells.insert(map.CellIndex(x, y));
        ++piles.count;
    }
    return piles;
}

// An unfinished site gives back its unreserved goods, whole before any work and half after, in
// piles of 25 over its own four cells; what finds no cell there is lost and leaves the books as used.
TEST_F(SiteRefund, AnUnfinishedSiteGivesBackWhatItsFootprintHolds) {
    ComponentDescription* timber = Template("Timber");
    struct Case {
        int32 delivered;
        int32 reserved;
        int32 progress;
        int32 blocked;   // cells of the footprint already holding a pile of 1
        int32 refunded;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},      {7, 0, 0, 0, 7},     {60, 0, 0, 0, 60},   {7, 0, 1, 0, 3},
        {60, 0, 5, 0, 30},    {160, 0, 5, 0, 80},  {400, 0, 9, 0, 100}, {60, 10, 0, 0, 50},
        {60, 10, 5, 0, 25},   {60, 0, 0, 1, 60},   {100, 0, 0, 2, 50},  {60, 0, 0, 4, 0},
    };
    for (const Case& c : cases) {
        entityManager.ClearAll();
        for (int32 k = 0; k < c.blocked; ++k)
            ASSERT_NE(goods.CreatePile(timber, 1, world->map->CellIndex(10 + k % 2, 10 + k / 2), 0.0f), nullptr);
        const int64 usedBefore = registry->GetUsed(GetResourceCategory(timber));
        ComponentEntity* site = Make("Site");
        auto* storage = site->GetComponent<StorageComponent>();
        storage->Add(timber, c.delivered);
        if (c.reserved > 0) storage->Reserve(timber, c.reserved);
        site->GetComponent<BuildComponent>()->progress = c.progress;
        site->GetComponent<DestroyComponent>()->Refund(CellRect{10, 10, 2, 2});

        const Piles piles = CountPiles(entityManager, *world->map);
        const int32 lying = piles.units.count(timber) ? piles.units.at(timber) : 0;
        EXPECT_EQ(lying - c.blocked, c.refunded)
            << c.delivered << " delivered, " << c.reserved << " reserved, progress " << c.progress;
        EXPECT_EQ(int32(piles.cells.size()), piles.count) << "one pile a cell";
        EXPECT_EQ(registry->GetUsed(GetResourceCategory(timber)) - usedBefore, c.delivered - c.refunded)
            << c.delivered << " delivered, progress " << c.progress;
    }
}

TEST_F(SiteRefund, AFinishedBuildingGivesBackItsShareOfWhatItWasBuiltOf) {
    ComponentDescription* timber = Template("Timber");
    for (bool disaster : {false, true}) {
        entityManager.ClearAll();
        ComponentEntity* site = Make("Site");
        site->GetComponent<BuildComponent>()->progress = 10;
        auto* destroy = site->GetComponent<DestroyComponent>();
        destroy->disaster = disaster;
        destroy->Refund(CellRect{10, 10, 2, 2});
        const Piles piles = CountPiles(entityManager, *world->map);
        EXPECT_EQ(piles.units.count(timber) ? piles.units.at(timber) : 0, disaster ? 15 : 30);
    }
}

// A site standing on its footprint, removed at each stage of its life: before any work every
// delivered unit comes back on its own cells, after work began half of them.
TEST_F(SiteRefund, ASiteRemovedAtAnyStageLeavesItsGoodsOnItsOwnCells) {
    ComponentDescription* timber = Template("Timber");
    const System::Time step = System::Time::FromSeconds(1.0 / 60);
    struct Case {
        int32 delivered;
        int32 progress;   // work steps done before the removal
    };
    const Case cases[] = {{0, 0}, {25, 0}, {60, 0}, {60, 4}};
    for (const Case& c : cases) {
        entityManager.ClearAll();
        auto* site = new ComponentEntity(Template("Site"));
        site->GetComponent<MapComponent>()->SetRect(10, 10, 2, 2, 0);
        entityManager.Add(site, 2);
        auto run = [&](int32 steps) {
            for (int32 i = 0; i < steps; ++i) entityManager.Update(step);
        };
        run(60);
        StateMachine& machine = site->GetComponent<StateMachineComponent>()->GetMachine();
        EXPECT_EQ(machine.GetState(), WorkLimits::StateSite);
        EXPECT_EQ(manager.GetJobCount(), 1) << "the site asks for its materials";
        site->GetComponent<StorageComponent>()->Add(timber, c.delivered);
        run(60);
        auto* build = site->GetComponent<BuildComponent>();
        if (c.delivered == 60) {
            EXPECT_EQ(machine.GetState(), WorkLimits::StateUnderConstruction);
        }
        build->progress = c.progress;

        // The manager deletes a removed site: look it up rather than touch it.
        ComponentDescription* siteTemplate = site->GetTemplate();
        auto standing = [&] {
            for (int32 i = 0; i < entityManager.GetEntityCount(); ++i) {
                const ComponentEntity* e = entityManager.GetEntity(i);
                if (e->GetTemplate() == siteTemplate && !e->IsDead()) return true;
            }
            return false;
        };
        site->GetComponent<DestroyComponent>()->RequestRemoval();
        run(60);
        // Work already done is taken down first, step by step.
        for (int32 i = 0; i < 20 && standing(); ++i) {
            site->GetComponent<DestroyComponent>()->OnWorkEvent(ToolsLimits::MessageWorkUnit, nullptr, 0, 0);
            run(30);
        }
        EXPECT_FALSE(standing()) << c.delivered << " delivered, progress " << c.progress;
        const Piles piles = CountPiles(entityManager, *world->map);
        EXPECT_EQ(piles.units.count(timber) ? piles.units.at(timber) : 0, c.progress > 0 ? c.delivered / 2 : c.delivered)
            << c.delivered << " delivered, progress " << c.progress;
        for (int32 cell : piles.cells) {
            const int32 column = cell % world->map->GetSize(), row = cell / world->map->GetSize();
            EXPECT_TRUE(column >= 10 && column < 12 && row >= 10 && row < 12) << "pile at " << column << ", " << row;
            EXPECT_NE(world->map->GetGroundEntity(cell), nullptr) << "the pile holds its cell";
        }
        EXPECT_EQ(manager.GetJobCount(), 0) << "no job outlives its site";
    }
}

}  // namespace

namespace {

// A site in the world taken through to a finished building; the test steps it itself. Site shows
// one stage; StagedSite shows four, and damage wears it no lower than its lowest damage mesh.
class Removal : public WorkTown {
protected:
    void Step(int32 steps) {
        for (int32 i = 0; i < steps; ++i) entityManager.Update(System::Time::FromSeconds(1.0 / 60));
    }
    ComponentEntity* Finished(const char* name = "Site") {
        auto* site = new ComponentEntity(Template(name));
        site->GetComponent<MapComponent>()->SetRect(10, 10, 2, 2, 0);
        entityManager.Add(site, 2);
        Step(60);
        site->GetComponent<StorageComponent>()->Add(Template("Timber"), 60);
        Step(60);
        site->GetComponent<BuildComponent>()->progress = 10;
        Step(60);
        EXPECT_EQ(State(site), WorkLimits::StateComplete);
        return site;
    }
    static int32 State(ComponentEntity* e) { return e->GetComponent<StateMachineComponent>()->GetMachine().GetState(); }
    // The live entities of the site's template, and the timber lying about.
    std::vector<ComponentEntity*> Sites() {
        std::vector<ComponentEntity*> out;
        for (int32 i = 0; i < entityManager.GetEntityCount(); ++i)
            if (ComponentEntity* e = entityManager.GetEntity(i); e && !e->IsDead() && e->GetTemplate() == Template("Site"))
                out.push_back(e);
        return out;
    }
    int32 Timber() {
        const Piles piles = CountPiles(entityManager, *world->map);
        return piles.units.count(Template("Timber")) ? piles.units.at(Template("Timber")) : 0;
    }
    // The manager deletes what it removed: look the entity up rather than touch it.
    bool Alive(const ComponentEntity* site) {
        for (int32 i = 0; i < entityManager.GetEntityCount(); ++i)
            if (entityManager.GetEntity(i) == site) return !site->IsDead();
        return false;
    }
    // Takes the building down work unit by work unit until it is gone or the tries run out.
    void TakeDown(ComponentEntity* site) {
        for (int32 i = 0; i < 20 && Alive(site); ++i) {
            site->GetComponent<DestroyComponent>()->OnWorkEvent(ToolsLimits::MessageWorkUnit, nullptr, 0, 0);
            Step(30);
        }
    }
};

// A stocked building marked for removal waits for its store to be carried off; cancelled then, it
// stands again with its goods and no job.
TEST_F(Removal, CancelledWhileEmptyingTheBuildingStandsWithItsGoods) {
    ComponentEntity* site = Finished();
    site->GetComponent<StorageComponent>()->Add(Template("Timber"), 8);
    site->GetComponent<DestroyComponent>()->RequestRemoval();
    Step(30);
    EXPECT_EQ(State(site), WorkLimits::StateEmptying);
    EXPECT_NE(dynamic_cast<ClearStorage*>(site->GetComponent<WorkComponent>()->GetWork()), nullptr);
    site->GetComponent<DestroyComponent>()->RebuildOrCancel();
    Step(30);
    EXPECT_EQ(State(site), WorkLimits::StateComplete);
    EXPECT_FALSE(site->GetComponent<WorkComponent>()->HasWork());
    EXPECT_EQ(site->GetComponent<StorageComponent>()->GetCount(Template("Timber")), 8);
    EXPECT_EQ(Timber(), 0);
}

// A ruin demolished leaves a quarter of its materials and nothing else; a ruin rebuilt is taken
// down with the same refund and a new site of its own kind stands on its footprint.
TEST_F(Removal, ARuinDemolishedOrRebuilt) {
    for (bool rebuild : {false, true}) {
        entityManager.ClearAll();
        ComponentEntity* site = Finished();
        auto* destroy = site->GetComponent<DestroyComponent>();
        ASSERT_TRUE(destroy->StartDamage(System::Time()));
        Step(30);
        destroy->BecomeRuin();
        EXPECT_EQ(State(site), WorkLimits::StateRuin);
        if (rebuild) destroy->RebuildOrCancel();
        else destroy->Demolish();
        Step(30);
        EXPECT_EQ(State(site), WorkLimits::StateDeconstruction) << "rebuild " << rebuild;
        TakeDown(site);
        EXPECT_FALSE(Alive(site));
        EXPECT_EQ(Timber(), 15) << "rebuild " << rebuild;
        const std::vector<ComponentEntity*> standing = Sites();
        ASSERT_EQ(standing.size(), rebuild ? 1u : 0u);
        if (!rebuild) continue;
        int32 x = 0, y = 0, w = 0, h = 0;
        standing[0]->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        EXPECT_EQ(std::vector<int32>({x, y, w, h}), std::vector<int32>({10, 10, 2, 2}));
        EXPECT_FALSE(standing[0]->GetComponent<BuildComponent>()->IsComplete()) << "a new site";
    }
}

// An upgrade takes the finished building down, leaves half of what it was built of, and raises the
// building it was upgraded to on the same footprint.
TEST_F(Removal, AnUpgradeRaisesTheNewBuildingOnTheFootprint) {
    ComponentDescription* lodge = Template("Lodge");
    auto lodges = [&] {
        std::vector<ComponentEntity*> out;
        for (int32 i = 0; i < entityManager.GetEntityCount(); ++i)
            if (ComponentEntity* e = entityManager.GetEntity(i); e && !e->IsDead() && e->GetTemplate() == lodge)
                out.push_back(e);
        return out;
    };
    ComponentEntity* site = Finished();
    auto* destroy = site->GetComponent<DestroyComponent>();
    destroy->replacement = lodge;
    ASSERT_TRUE(destroy->IsUpgrade());
    destroy->RequestRemoval();
    Step(30);
    ASSERT_EQ(State(site), WorkLimits::StateDeconstruction) << "nothing in store to carry off";
    TakeDown(site);
    EXPECT_FALSE(Alive(site));
    EXPECT_EQ(Timber(), 30);
    EXPECT_TRUE(Sites().empty());
    const std::vector<ComponentEntity*> raised = lodges();
    ASSERT_EQ(raised.size(), 1u);
    int32 x = 0, y = 0, w = 0, h = 0;
    raised[0]->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    EXPECT_EQ(std::vector<int32>({x, y, w, h}), std::vector<int32>({10, 10, 2, 2}));
}

// A disaster takes a finished building's stock at once and wears it down no lower than the lowest
// damage mesh; a countdown holds the first step back until it runs out; a damaged building is not
// ordered down, and ends as a ruin.
TEST_F(Removal, DamageWearsTheBuildingDownStageByStageToARuin) {
    for (double seconds : {0.0, 2.0}) {
        entityManager.ClearAll();
        ComponentEntity* site = Finished("StagedSite");
        auto* model = site->GetComponent<ModelComponent>();
        auto* destroy = site->GetComponent<DestroyComponent>();
        ASSERT_NE(model, nullptr);
        const int32 last = model->GetCurrentMeshCount() - 1;
        ASSERT_EQ(model->meshIndex, last);
        const int32 lowest = destroy->GetDescriptionAs<DestroyDescription>()->lowestDamageMesh;
        const int32 worn = std::max(last - 1, lowest);
        ASSERT_LT(worn, last) << "a stage to wear away";
        ASSERT_GT(lowest, 0) << "a floor above the first stage";
        site->GetComponent<StorageComponent>()->Add(Template("Timber"), 8);

        ASSERT_TRUE(destroy->StartDamage(System::Time::FromSeconds(seconds)));
        Step(2);
        EXPECT_EQ(State(site), WorkLimits::StateDamaged);
        EXPECT_TRUE(destroy->IsDamaged());
        EXPECT_EQ(site->GetComponent<StorageComponent>()->GetCount(Template("Timber")), 0) << "the stock is lost";
        EXPECT_EQ(model->meshIndex, seconds > 0 ? last : worn) << seconds << " s";
        Step(int32(seconds * 60) + 60);
        EXPECT_EQ(model->meshIndex, worn) << "one step once the countdown ran out, " << seconds << " s";
        destroy->RequestRemoval();
        Step(2);
        EXPECT_EQ(State(site), WorkLimits::StateDamaged) << "a damaged building is not ordered down";

        destroy->BecomeRuin();
        EXPECT_EQ(State(site), WorkLimits::StateRuin);
        EXPECT_TRUE(destroy->IsDamagedOrRuined());
        EXPECT_TRUE(model->meshIndex == worn || model->meshIndex == std::max(worn - 1, lowest)) << model->meshIndex;
    }
}

// A removal cancelled mid-way goes back by the mesh the building shows: no stage yet to clearing,
// an earlier stage to construction, the last stage to standing; a ruin being taken down back to a
// ruin.
TEST_F(Removal, ACancelledRemovalReturnsByTheStageItShows) {
    const struct {
        int32 mesh;   // -1: no stage; 99: the last
        bool disaster;
        int32 state;
    } cases[] = {
        {-1, false, WorkLimits::StateBeforeConstruction},
        {0, false, WorkLimits::StateUnderConstruction},
        {1, false, WorkLimits::StateUnderConstruction},
        {99, false, WorkLimits::StateComplete},
        {99, true, WorkLimits::StateRuin},
    };
    for (const auto& c : cases) {
        entityManager.ClearAll();
        ComponentEntity* site = Finished("StagedSite");
        auto* model = site->GetComponent<ModelComponent>();
        auto* destroy = site->GetComponent<DestroyComponent>();
        if (c.disaster) {
            ASSERT_TRUE(destroy->StartDamage(System::Time()));
            Step(2);
            destroy->BecomeRuin();
            destroy->Demolish();
        } else {
            destroy->RequestRemoval();
        }
        Step(2);
        ASSERT_EQ(State(site), WorkLimits::StateDeconstruction) << "mesh " << c.mesh;
        if (!c.disaster) model->meshIndex = int16(c.mesh == 99 ? model->GetCurrentMeshCount() - 1 : c.mesh);
        auto* machine = &site->GetComponent<StateMachineComponent>()->GetMachine();
        destroy->RebuildOrCancel();
        machine->Flush();
        EXPECT_EQ(machine->GetState(), c.state) << "mesh " << c.mesh << ", disaster " << c.disaster;
        EXPECT_TRUE(Alive(site));
    }
}

}  // namespace
