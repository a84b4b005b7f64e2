// Handles on entities: null from the removal on, safe after the deletion, shared by copies, and
// the link freed by whichever of entity and handles goes last (the sanitized build sees a stale
// read or a leak).
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <utility>

#include "EntityDoubles.h"
#include "game/entity/EntityHandle.h"
#include "game/entity/EntityManager.h"

using namespace EntityTest;

namespace {

const System::Time kStep = System::Time::FromTicks(100);

// An entity that always lives at one address: the slot is handed out again as soon as the manager
// deletes the entity in it, whatever the heap (the sanitized build's never gives an address back
// soon).
class SlotEntity : public ComponentEntity {
public:
    using ComponentEntity::ComponentEntity;
    static void* operator new(std::size_t size) { return Take(size); }
    static void* operator new(std::size_t size, std::align_val_t) { return Take(size); }
    static void operator delete(void* p) { Give(p); }
    static void operator delete(void* p, std::align_val_t) { Give(p); }

private:
    static void* Take(std::size_t size) {
        if (s_taken || size > sizeof(s_slot)) throw std::bad_alloc();
        s_taken = true;
        return s_slot;
    }
    static void Give(void* p) {
        EXPECT_EQ(p, static_cast<void*>(s_slot));
        s_taken = false;
    }
    alignas(ComponentEntity) static inline unsigned char s_slot[sizeof(ComponentEntity) + 64];
    static inline bool s_taken = false;
};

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
    ComponentEntity* e = new SlotEntity(Template("H1", {Probe(1, 0x101)}));
    manager.Add(e, 2);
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
    const void* address = e;
    ComponentEntity* next = new SlotEntity(Template("H1", {Probe(1, 0x101)}));
    manager.Add(next, 2);
    ASSERT_EQ(static_cast<const void*>(next), address) << "the new entity took the old one's place";
    EXPECT_FALSE(copy.Holds(next));
    EXPECT_FALSE(held.Holds(next));
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(held.Get(), nullptr);
    EntityHandle fresh(next);
    EXPECT_TRUE(fresh.Holds(next)) << "a handle taken on the new entity holds it";
    EXPECT_EQ(fresh.Get(), next);
    EXPECT_NE(fresh.GetSerial(), serial);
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
