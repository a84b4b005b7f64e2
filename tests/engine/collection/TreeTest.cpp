/*
 * Tests the balanced search tree behind TreeSet and TreeMap, both by its contents and by its
 * internal node links. CheckTree walks from the root and verifies the stored parent, height and
 * balance of the nodes, and the tests call it after changes that may rotate the tree. Contents are
 * compared through in-order iteration, in the random test against a std::set given the same
 * operations. Other tests cover node addresses across an erase, memory release and the ordering of
 * pointer and pair keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "collection/Tree.h"
#include "system/MemoryAllocator.h"

using Collection::TreeMap;
using Collection::TreeSet;

namespace {

// Checks links, heights, balances, the balance bound, ordering and the count; returns height.
template <class Node, class KeyOf>
int CheckSubtree(const Node* node, const Node* parent, int32& visited, KeyOf key) {
    // An empty subtree has height -1, which makes a leaf's height max(-1, -1) + 1 = 0.
    if (!node) return -1;
    EXPECT_EQ(node->parent, parent);
    ++visited;
    int lh = CheckSubtree(node->left, node, visited, key);
    int rh = CheckSubtree(node->right, node, visited, key);
    // Keys are compared only with direct children; order across whole subtrees is covered by the
    // tests that compare the iterated keys.
    if (node->left) {
        EXPECT_LT(key(node->left), key(node));
    }
    if (node->right) {
        EXPECT_LT(key(node), key(node->right));
    }
    EXPECT_EQ(node->height, std::max(lh, rh) + 1);
    // Balance is right height minus left height, so a node with only a left leaf has -1 - 0 = -1.
    // The sign matters as well as the size.
    EXPECT_EQ(node->balance, rh - lh);
    EXPECT_LE(std::abs(rh - lh), 1);
    return std::max(lh, rh) + 1;
}

void CheckTree(const TreeSet<int32>& tree) {
    int32 visited = 0;
    // The cast is needed because a bare nullptr has no pointer type from which the Node parameter
    // could be deduced.
    CheckSubtree(tree.GetRoot(), static_cast<const TreeSet<int32>::Node*>(nullptr), visited,
                 [](const TreeSet<int32>::Node* n) { return n->element; });
    EXPECT_EQ(visited, tree.GetCount());
}

std::vector<int32> Keys(const TreeSet<int32>& tree) {
    std::vector<int32> keys;
    for (int32 k : tree) keys.push_back(k);
    return keys;
}

TEST(Tree, RandomInsertsAndErasesStayBalancedAndOrdered) {
    // The fixed seed makes every run perform the same operations, so a failure can be repeated.
    std::mt19937 rng(1234);
    TreeSet<int32> tree;
    std::set<int32> reference;
    for (int step = 0; step < 3000; ++step) {
        // Keys fall in -250 to 249. So narrow a range makes repeated inserts and erases of absent
        // keys common, and it leaves 1000 as a key that is surely missing at the end.
        int32 key = int32(rng() % 500) - 250;
        if (rng() % 3 == 0) {
            EXPECT_EQ(tree.Erase(key), reference.erase(key) == 1);
        } else {
            tree.Insert(key);
            reference.insert(key);
        }
        if (step % 100 == 0) CheckTree(tree);
    }
    CheckTree(tree);
    EXPECT_EQ(Keys(tree), std::vector<int32>(reference.begin(), reference.end()));
    for (int32 key : reference) ASSERT_NE(tree.Find(key), nullptr);
    EXPECT_EQ(tree.Find(1000), nullptr);
}

TEST(Tree, AscendingInsertsKeepLogHeight) {
    TreeSet<int32> tree;
    for (int32 i = 0; i < 1023; ++i) tree.Insert(i);
    CheckTree(tree);
    // The sparsest tree of height 13 that keeps the balance bound has 986 nodes and one of height
    // 14 needs 1596, so 1023 nodes can't exceed 13. Without rotations the ascending keys would
    // form a chain of height 1022.
    EXPECT_LE(tree.GetRoot()->height, 13);
}

TEST(Tree, FindOrInsertOfExistingKeyKeepsTheOldValue) {
    TreeMap<int32, int32> map;
    auto* first = map.FindOrInsert(5, 50);
    auto* again = map.FindOrInsert(5, 99);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->element.value, 50);
    EXPECT_EQ(map.GetCount(), 1);
}

// A node with two children is replaced by its in-order predecessor: erasing 4 from the tree of
// seven brings up 3, the rightmost node on the left. The predecessor is relinked, not copied into
// the erased node, so pointers to the surviving nodes stay valid.
TEST(Tree, ErasureCases) {
    struct Case {
        const char* name;
        std::vector<int32> insert;
        int32 erase;
        int32 newRoot;   // INT32_MIN: empty
    };
    const Case cases[] = {
        {"root of three", {2, 1, 3}, 2, 1},
        {"root of seven: left subtree's rightmost", {4, 2, 6, 1, 3, 5, 7}, 4, 3},
        {"only node", {8}, 8, INT32_MIN},
        {"leaf", {2, 1, 3}, 3, 2},
        {"one child", {2, 1, 3, 4}, 3, 2},
    };
    for (const Case& c : cases) {
        TreeSet<int32> tree;
        for (int32 k : c.insert) tree.Insert(k);
        // Nodes other than the erased one must not move.
        std::vector<std::pair<int32, const void*>> nodes;
        for (int32 k : c.insert)
            if (k != c.erase) nodes.push_back({k, tree.Find(k)});
        ASSERT_TRUE(tree.Erase(c.erase)) << c.name;
        if (c.newRoot == INT32_MIN) {
            EXPECT_EQ(tree.GetRoot(), nullptr) << c.name;
        } else {
            ASSERT_NE(tree.GetRoot(), nullptr);
            EXPECT_EQ(tree.GetRoot()->element, c.newRoot) << c.name;
        }
        EXPECT_EQ(tree.GetCount(), int32(c.insert.size()) - 1) << c.name;
        for (auto& [k, node] : nodes) EXPECT_EQ(tree.Find(k), node) << c.name;
        CheckTree(tree);
    }
}

TEST(Tree, ErasureRebalancesFromDeepPredecessor) {
    // Erasing the root whose predecessor sits deep in the left subtree.
    TreeSet<int32> tree;
    // These inserts need no rotation, and each key erased below is the root at that moment.
    // Erasing 50 brings up 45, whose left child 42 moves under 40. The last erase, of 40, brings
    // up 30 and leaves 25 with only its left subtree 10 and 5, which forces a rotation.
    for (int32 k : {50, 25, 75, 10, 40, 60, 90, 5, 30, 45, 95, 42}) tree.Insert(k);
    CheckTree(tree);
    for (int32 k : {50, 45, 42, 40}) {
        ASSERT_TRUE(tree.Erase(k));
        CheckTree(tree);
    }
    EXPECT_EQ(Keys(tree), (std::vector<int32>{5, 10, 25, 30, 60, 75, 90, 95}));
}

TEST(Tree, ClearFreesEveryNode) {
    const int64 blocks = System::MemoryAllocator::GetLiveBlockCount();
    {
        TreeMap<int32, void*> map;
        for (int32 i = 0; i < 100; ++i) map.FindOrInsert(i, nullptr);
        map.Clear();
        EXPECT_EQ(map.GetRoot(), nullptr);
        EXPECT_EQ(map.GetCount(), 0);
        EXPECT_EQ(System::MemoryAllocator::GetLiveBlockCount(), blocks);
        // The map must be usable after Clear. This node is left for the destructor to free, which
        // the count after the scope confirms.
        map.FindOrInsert(1, nullptr);
    }
    EXPECT_EQ(System::MemoryAllocator::GetLiveBlockCount(), blocks);
}

struct Serialed {
    uint64 serial;
    // Pointer keys whose type has this method are ordered by its result, not by address.
    uint64 GetOrderSerial() const { return serial; }
};

TEST(Tree, PointerKeysOrderBySerialNotAddress) {
    // Addresses ascend with the index, serials descend.
    Serialed objects[5] = {{50}, {40}, {30}, {20}, {10}};
    TreeSet<Serialed*> set;
    for (Serialed& o : objects) set.Insert(&o);
    std::vector<uint64> order;
    for (Serialed* o : set) order.push_back(o->serial);
    EXPECT_EQ(order, (std::vector<uint64>{10, 20, 30, 40, 50}));
    // Lookup has to use the same serial order as insertion, or the search would turn the wrong
    // way.
    EXPECT_NE(set.Find(&objects[2]), nullptr);

    // Plain pointers keep address order.
    int values[3];
    TreeSet<int*> plain;
    plain.Insert(&values[2]);
    plain.Insert(&values[0]);
    plain.Insert(&values[1]);
    std::vector<int*> got;
    for (int* p : plain) got.push_back(p);
    EXPECT_EQ(got, (std::vector<int*>{&values[0], &values[1], &values[2]}));
}

// Pairs compare by first, then by second as a signed number, so {2, -3} comes before {2, 1}.
TEST(Tree, PairKeysAndWideValues) {
    struct Wide {
        float x, y, z, w;
    };
    Collection::TreeMap24<Collection::KeyPair, Wide> map;
    map.FindOrInsert({2, 1}, Wide{1, 2, 3, 4});
    map.FindOrInsert({1, 5}, Wide{});
    map.FindOrInsert({2, -3}, Wide{});
    std::vector<std::pair<int32, int32>> keys;
    for (auto& e : map) keys.push_back({e.key.first, e.key.second});
    EXPECT_EQ(keys, (std::vector<std::pair<int32, int32>>{{1, 5}, {2, -3}, {2, 1}}));
    ASSERT_NE(map.FindValue({2, 1}), nullptr);
    EXPECT_EQ(map.FindValue({2, 1})->w, 4);
}

}  // namespace
