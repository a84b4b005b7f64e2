#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/economy/RawMaterialComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DestroyComponent.h"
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

}  // namespace
