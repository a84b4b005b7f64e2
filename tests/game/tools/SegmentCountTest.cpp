// A fence or bridge site costs and takes down by the cells its tool counted, not by its piece
// entities: a two-cell piece is two cells of goods and work.
#include <gtest/gtest.h>

#include "game/economy/StorageComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/work/WorkTownSupport.h"

namespace {

using Enclosure = WorkTown;

TEST_F(Enclosure, MaterialsAndWorkFollowTheSegmentCount) {
    const System::Time step = System::Time::FromSeconds(1.0 / 60);
    // 4 x 3 fence: ten border cells laid as fewer pieces; a bridge of 6 cells as end, 4, end.
    for (const auto& [pieces, segments] : {std::pair{6, 10}, std::pair{3, 6}}) {
        entityManager.ClearAll();
        auto* enclosure = Load<ComponentDescription>("tools/Enclosure.rsc");
        ASSERT_NE(enclosure, nullptr) << Errors();
        auto* site = new ComponentEntity(enclosure);
        site->GetComponent<MapComponent>()->SetRect(10, 10, 2, 2, 0);
        auto* multi = site->GetComponent<MultiObjectComponent>();
        ASSERT_NE(multi, nullptr) << Errors();
        for (int32 i = 0; i < pieces; ++i) multi->AddPart(Make("Timber"));
        multi->segmentCount = segments;
        entityManager.Add(site, 2);
        for (int32 i = 0; i < 60; ++i) entityManager.Update(step);
        auto* build = site->GetComponent<BuildComponent>();
        EXPECT_EQ(build->multiplier, segments);
        EXPECT_FALSE(build->HasMaterials());
        site->GetComponent<StorageComponent>()->Add(Template("Timber"), 60 * segments - 1);
        EXPECT_FALSE(build->HasMaterials()) << "60 timber a cell";
        site->GetComponent<StorageComponent>()->Add(Template("Timber"), 1);
        EXPECT_TRUE(build->HasMaterials());

        // Taken down after some work: half of 10 steps a cell.
        build->progress = 3;
        site->GetComponent<DestroyComponent>()->RequestRemoval();
        for (int32 i = 0; i < 60; ++i) entityManager.Update(step);
        EXPECT_EQ(site->GetComponent<DestroyComponent>()->deconstructionTotal, 10 * segments / 2);
    }
}

}  // namespace
