#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "game/town/AimedAtIndex.h"

namespace {

const ComponentEntity* Entity(uintptr_t n) { return reinterpret_cast<const ComponentEntity*>(n * 16 + 4096); }
const Component* Holder(uintptr_t n) { return reinterpret_cast<const Component*>(n * 8 + 8); }

// Filing, finding and erasing in any mix keeps the same lists as a node map would, through the
// table's growth and through erasures inside runs of neighbouring keys (a few hundred entities
// in a table of a few hundred slots collide often).
TEST(AimedAtIndex, KeepsTheListsANodeMapKeeps) {
    std::mt19937 rng(11);
    AimedAtIndex index;
    std::unordered_map<const ComponentEntity*, std::vector<const Component*>> expected;
    for (int32_t op = 0; op < 60000; ++op) {
        const ComponentEntity* e = Entity(rng() % 400);
        switch (rng() % 4) {
        case 0:
        case 1: {
            const Component* h = Holder(rng() % 50);
            index.Get(e).holders.push_back(h);
            expected[e].push_back(h);
            break;
        }
        case 2:
            index.Erase(e);
            expected.erase(e);
            break;
        default: {
            const AimedBy* found = index.Find(e);
            const auto at = expected.find(e);
            ASSERT_EQ(found != nullptr, at != expected.end()) << "op " << op;
            if (found) {
                ASSERT_EQ(found->holders, at->second) << "op " << op;
            }
        }
        }
        ASSERT_EQ(index.Size(), expected.size()) << "op " << op;
    }
    for (uintptr_t n = 0; n < 400; ++n) {
        const AimedBy* found = index.Find(Entity(n));
        const auto at = expected.find(Entity(n));
        ASSERT_EQ(found != nullptr, at != expected.end()) << n;
        if (found) {
            EXPECT_EQ(found->holders, at->second) << n;
        }
    }
}

TEST(AimedAtIndex, NothingIsFiledUnderNoEntity) {
    AimedAtIndex index;
    EXPECT_EQ(index.Find(nullptr), nullptr);
    index.Get(nullptr).holders.push_back(Holder(1));
    EXPECT_EQ(index.Find(nullptr), nullptr);
    EXPECT_EQ(index.Size(), 0u);
    index.Erase(nullptr);
    index.Erase(Entity(3));   // never filed
    index.Get(Entity(3)).holders.push_back(Holder(2));
    ASSERT_NE(index.Find(Entity(3)), nullptr);
    EXPECT_EQ(index.Find(Entity(3))->holders.size(), 1u);
}

}  // namespace
