#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/economy/RawMaterialComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/tools/ToolsLimits.h"
#include "game/entity/StateMachineComponent.h"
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

TEST_F(SiteRefund, EveryDeliveredUnitComesBackAtEveryStageOfAnUnfinishedSite) {
    ComponentDescription* timber = Template("Timber");
    struct Case {
        int32 delivered;
        int32 progress;
    };
    // Nothing yet, part of the materials, all of them, more than the footprint holds (25 units a
    // pile, four cells), at the start and half way through the work.
    const Case cases[] = {{0, 0}, {7, 0}, {60, 0}, {60, 5}, {160, 5}, {400, 9}};
    for (const Case& c : cases) {
        entityManager.ClearAll();
        ComponentEntity* site = Make("Site");
        site->GetComponent<StorageComponent>()->Add(timber, c.delivered);
        site->GetComponent<BuildComponent>()->progress = c.progress;
        site->GetComponent<DestroyComponent>()->Refund(CellRect{10, 10, 2, 2});

        const Piles piles = CountPiles(entityManager, *world->map);
        EXPECT_EQ(piles.units.count(timber) ? piles.units.at(timber) : 0, c.delivered)
            << c.delivered << " delivered, progress " << c.progress;
        EXPECT_EQ(int32(piles.cells.size()), piles.count) << "one pile a cell";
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

// A site in the world, cancelled at each stage of its life: every unit delivered to it comes back.
TEST_F(SiteRefund, ASiteRemovedAtAnyStageLeavesEveryDeliveredUnitOnTheGround) {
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
        EXPECT_EQ(piles.units.count(timber) ? piles.units.at(timber) : 0, c.delivered)
            << c.delivered << " delivered, progress " << c.progress;
        EXPECT_EQ(manager.GetJobCount(), 0) << "no job outlives its site";
    }
}

}  // namespace
