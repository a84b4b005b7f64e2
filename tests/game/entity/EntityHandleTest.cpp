// Handles on entities: null from the removal on, safe after the deletion, shared by copies, and
// the link freed by whichever of entity and handles goes last (the sanitized build sees a stale
// read or a leak).
#include <gtest/gtest.h>

#include <utility>

#include "EntityDoubles.h"
#include "game/entity/EntityHandle.h"
#include "game/entity/EntityManager.h"

using namespace EntityTest;

namespace {

const System::Time kStep = System::Time::FromTicks(100);

struct HandleTest : ::testing::Test {
    EntityManager manager;
    void TearDown() override {
        ProbeComponent::s_action = nullptr;
        manager.ClearAll();
        g_calls.clear();
    }
    ComponentEntity* Add() {
        auto* e = new ComponentEntity(Template("H1", {Probe(1, 0x101)}));
        manager.Add(e, 2);
        return e;
    }
};

TEST_F(HandleTest, RemovalEndsTheHoldAtOnceAndDeletionLeavesNothingToRead) {
    ComponentEntity* e = Add();
    const uint64 serial = e->GetOrderSerial();
    EntityHandle held(e);
    EntityHandle copy = held;
    EXPECT_EQ(held.Get(), e);
    EXPECT_EQ(held.GetSerial(), serial);

    manager.Remove(e);
    // Removed but not yet deleted: no holder may act on it, though a removal notice still matches.
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_TRUE(held.Holds(e));

    manager.Update(kStep);   // deleted at the end of the step
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_FALSE(held.Holds(e));
    EXPECT_EQ(held.GetSerial(), serial) << "the serial stays for ordering";
    // A new entity at the same address is not the one held.
    ComponentEntity* next = Add();
    EXPECT_FALSE(copy.Holds(next));
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST_F(HandleTest, CopiesMovesAndResetsShareOneLinkThatTheLastHolderFrees) {
    ComponentEntity* a = Add();
    ComponentEntity* b = Add();
    {
        EntityHandle first(a);
        EntityHandle moved = std::move(first);
        EXPECT_FALSE(first.IsSet());
        EXPECT_EQ(moved.Get(), a);
        EntityHandle other(b);
        other = moved;   // b's link loses its only holder but b keeps it
        EXPECT_EQ(other.Get(), a);
        EntityHandle& alias = other;
        other = alias;
        EXPECT_EQ(other.Get(), a);
        moved.Reset(b);
        EXPECT_EQ(moved.Get(), b);
        moved.Reset();
        EXPECT_FALSE(moved.IsSet());
        EXPECT_EQ(moved.Get(), nullptr);
    }
    // Handles gone first: the entities still free their links.
    EntityHandle late(a);
    manager.ClearAll();
    EXPECT_EQ(late.Get(), nullptr);
    EXPECT_FALSE(late.Holds(a));
    // Entity gone first: the handle frees the link when it goes.
}

TEST_F(HandleTest, AComponentTornDownWithItsEntityFindsTheHandleEmpty) {
    ComponentEntity* e = Add();
    EntityHandle held(e);
    bool sawEmpty = false;
    ProbeComponent::s_action = [&](ProbeComponent&, const char* hook) {
        if (std::string(hook) == "destroy") sawEmpty = held.Get() == nullptr && !held.Holds(e);
    };
    manager.Remove(e);
    manager.Update(kStep);
    EXPECT_TRUE(sawEmpty);
}

}  // namespace
