/*
 * Runs walk orders on an open 64-cell map with a live pathfinder. It checks that abandoned walks
 * do not use up route slots, and that Start itself already reports failure for a walled-in target
 * and completion for one almost underfoot. The fixture publishes its services through a global
 * pointer before a test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/world/Map.h"
#include "game/world/PathfindThread.h"
#include "game/world/WorldTestSupport.h"

namespace {

struct Walks : ::testing::Test {
    void SetUp() override {
        world = WorldTest::MakeOpenWorld(64);
        world->map->StartPathfinder();
        services.map = world->map.get();
        ActionWorld::SetCurrent(&services);
    }
    void TearDown() override { ActionWorld::SetCurrent(nullptr); }
    std::unique_ptr<WorldTest::World> world;
    ActionWorld services;
};

}  // namespace

TEST_F(Walks, CancelledWalksGiveTheirRouteSlotsBack) {
    CharacterComponent walker;   // no model: stands at the origin
    ActionStack stack;
    // Of the 200 walks, 100 are cancelled and 100 are destroyed while waiting. If either way out
    // kept its slot, 100 slots would stay taken, well over the limit of 64.
    for (int i = 0; i < 200; ++i) {
        WalkOrder order;
        order.target = Math::Vector3(20.0f, 20.0f, 0.0f);
        order.speedFactor = 1.0f;
        MoveTo walk(&walker, order);
        ASSERT_EQ(walk.Start(stack), ActionResult::Running);
        ASSERT_TRUE(walk.IsWaitingForRoute());
        if (i % 2) walk.Cancel();   // the others go with the destructor
    }
    EXPECT_LE(world->map->GetPathfinder()->GetSlotCount(), 64);
}

TEST_F(Walks, UnreachableTargetFailsAtOnceAndATargetUnderfootFinishes) {
    // A wall of blocked cells around the target's cell.
    for (int c = 40; c <= 44; ++c)
        for (int r = 40; r <= 44; ++r)
            if (c == 40 || c == 44 || r == 40 || r == 44) world->map->SetCellType(world->Cell(c, r), CellType::Blocked);
    CharacterComponent walker;
    ActionStack stack;
    WalkOrder order;
    // 42 - 31.5 = 10.5 is the centre of column and row 42, inside the ring of 40 to 44.
    order.target = Math::Vector3(42.0f - 31.5f, 42.0f - 31.5f, 0.0f);
    MoveTo walk(&walker, order);
    EXPECT_EQ(walk.Start(stack), ActionResult::Failed);

    order.target = Math::Vector3(0.01f, 0.01f, 0.0f);
    MoveTo here(&walker, order);
    EXPECT_EQ(here.Start(stack), ActionResult::Finished);
}
