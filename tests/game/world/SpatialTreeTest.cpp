#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "game/world/SpatialTree.h"

namespace {

CharacterComponent* Character(int index) {
    static char storage[256];
    return reinterpret_cast<CharacterComponent*>(&storage[index]);
}

class FakeCharacters : public SpatialCharacters {
public:
    Math::Vector3 GetPosition(const CharacterComponent* c) override { return positions[c]; }
    float GetRadius(const CharacterComponent* c) override { return radii.count(c) ? radii[c] : 0.25f; }
    bool HasComponentType(const CharacterComponent* c, int32 typeId) override { return types[c] == typeId; }
    uint64 GetOrder(const CharacterComponent* c) override { return orders[c]; }
    std::map<const CharacterComponent*, Math::Vector3> positions;
    std::map<const CharacterComponent*, uint64> orders;
    std::map<const CharacterComponent*, float> radii;
    std::map<const CharacterComponent*, int32> types;
};

TEST(SpatialTree, NodeChoiceBySizeAndPosition) {
    FakeCharacters chars;
    SpatialTree tree(2048, &chars);
    chars.positions[Character(0)] = Math::Vector3(0, 0, 0);
    int32 small = tree.Insert(Character(0));
    EXPECT_EQ(tree.GetEntryNode(small), 5461 + 12288);   // level 7, column and row 64
    EXPECT_EQ(SpatialTree::Morton(64, 64), 12288);
    chars.positions[Character(1)] = Math::Vector3(10, 10, 0);
    chars.radii[Character(1)] = 2000;
    int32 huge = tree.Insert(Character(1));
    EXPECT_EQ(tree.GetEntryNode(huge), 0);
    // Far outside the square: clamped into a border node of its level.
    chars.positions[Character(2)] = Math::Vector3(-5000, 5000, 0);
    int32 out = tree.Insert(Character(2));
    EXPECT_EQ(tree.GetEntryNode(out), 5461 + SpatialTree::Morton(0, 127));
    EXPECT_EQ(tree.GetSubtreeCount(0), 3);
    // Moving within the node keeps it; moving out relinks and keeps the counts right.
    chars.positions[Character(0)] = Math::Vector3(5, 5, 0);
    tree.Update(small);
    EXPECT_EQ(tree.GetEntryNode(small), 5461 + 12288);
    chars.positions[Character(0)] = Math::Vector3(-20, 5, 0);
    tree.Update(small);
    EXPECT_EQ(tree.GetEntryNode(small), 5461 + SpatialTree::Morton(62, 64));
    EXPECT_EQ(tree.GetSubtreeCount(0), 3);
    EXPECT_EQ(tree.GetSubtreeCount(5461 + 12288), 0);
    // Grown where it stands, it goes up to the level of its size; shrunk, back down to its node.
    chars.radii[Character(0)] = 100;
    tree.Update(small);
    EXPECT_EQ(tree.GetEntryNode(small), 85 + SpatialTree::Morton(7, 8));
    chars.radii[Character(0)] = 0.25f;
    tree.Update(small);
    EXPECT_EQ(tree.GetEntryNode(small), 5461 + SpatialTree::Morton(62, 64));
    EXPECT_EQ(tree.GetSubtreeCount(0), 3);
}

TEST(SpatialTree, HandlesAreReused) {
    FakeCharacters chars;
    SpatialTree tree(2048, &chars);
    int32 a = tree.Insert(Character(0));
    int32 b = tree.Insert(Character(1));
    tree.Remove(a);
    EXPECT_EQ(tree.GetSubtreeCount(0), 1);
    EXPECT_EQ(tree.Insert(Character(2)), a);
    EXPECT_NE(a, b);
}

TEST(SpatialTree, NearestAndCollect) {
    FakeCharacters chars;
    SpatialTree tree(2048, &chars);
    const int32 Animal = 7;
    chars.positions[Character(0)] = Math::Vector3(100, 100, 0);   // the hunter
    chars.positions[Character(1)] = Math::Vector3(103, 100, 0);   // animal at 3
    chars.positions[Character(2)] = Math::Vector3(100, 95, 0);    // animal at 5
    chars.positions[Character(3)] = Math::Vector3(101, 100, 0);   // a citizen at 1
    chars.types[Character(1)] = chars.types[Character(2)] = Animal;
    for (int i = 0; i < 4; ++i) tree.Insert(Character(i));
    Math::Vector3 p(100, 100, 0), eight(8, 8, 8);
    EXPECT_EQ(tree.FindNearestInBox(p, eight, Animal, Character(0)), Character(1));
    EXPECT_EQ(tree.FindNearestInBox(p, eight, 0, Character(0)), Character(3));
    chars.positions[Character(1)] = Math::Vector3(109, 100, 0);
    chars.positions[Character(2)] = Math::Vector3(100, 91, 0);
    tree.Update(1);
    tree.Update(2);
    EXPECT_EQ(tree.FindNearestInBox(p, eight, Animal, Character(0)), nullptr);
    Collection::Array<CharacterComponent*> list;
    list.Append(Character(9));
    tree.CollectInBox(p, eight, 0, list);
    EXPECT_EQ(list.GetCount(), 3);   // the old entry, the hunter and the citizen
    EXPECT_EQ(list[0], Character(9));
}

// A loaded game inserts its characters anew, so the lists of a node hold them in another order:
// queries answer the same whatever the insertion order and the walks since.
TEST(SpatialTree, QueriesAnswerInCreationOrderWhateverTheListsHold) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        FakeCharacters chars;
        SpatialTree tree(2048, &chars);
        // Three at the same distance from (100, 100), in one node; a fourth walks in from afar.
        const Math::Vector3 at[] = {{102, 100, 0}, {98, 100, 0}, {100, 102, 0}, {400, 400, 0}};
        for (int i = 0; i < 4; ++i) {
            chars.positions[Character(i)] = at[i];
            chars.orders[Character(i)] = uint64(10 + i);
        }
        int32 handles[4];
        for (int k = 0; k < 4; ++k) {
            const int i = reversed ? 3 - k : k;
            handles[i] = tree.Insert(Character(i));
        }
        chars.positions[Character(3)] = Math::Vector3(100, 98, 0);
        tree.Update(handles[3]);

        const Math::Vector3 centre(100, 100, 0), box(8, 8, 8);
        EXPECT_EQ(tree.FindNearestInBox(centre, box, 0, nullptr), Character(0));
        EXPECT_EQ(tree.FindNearestInBox(centre, box, 0, Character(0)), Character(1));
        Collection::Array<CharacterComponent*> found;
        found.Append(Character(5));   // what the caller held before stays first
        tree.CollectInBox(centre, box, 0, found);
        ASSERT_EQ(found.GetCount(), 5);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(found[i + 1], Character(i)) << i;
        EXPECT_EQ(found[0], Character(5));
    }
}

TEST(SpatialTree, NeighboursOnHighGroundAreFound) {
    FakeCharacters chars;
    SpatialTree tree(2048, &chars);
    chars.positions[Character(0)] = Math::Vector3(40, 40, 12.0f);   // on a bridge deck
    chars.positions[Character(1)] = Math::Vector3(40.3f, 40, 12.0f);
    tree.Insert(Character(0));
    tree.Insert(Character(1));
    Math::Vector3 half(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(tree.FindNearestInBox(chars.positions[Character(0)], half, 0, Character(0)), Character(1));
    Collection::Array<CharacterComponent*> list;
    tree.CollectInBox(Math::Vector3(40, 40, 12.0f), Math::Vector3(2, 2, 2), 0, list);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(SpatialTree, NearestMatchesAScanOverManyCharacters) {
    FakeCharacters chars;
    SpatialTree tree(2048, &chars);
    uint32 seed = 3;
    auto next = [&] { seed = seed * 1664525u + 1013904223u; return float(seed >> 8) / float(1 << 24); };
    for (int i = 0; i < 200; ++i) {
        chars.positions[Character(i)] = Math::Vector3(next() * 200 - 100, next() * 200 - 100, 0);
        chars.radii[Character(i)] = 0.1f + next() * 3;
        tree.Insert(Character(i));
    }
    for (int q = 0; q < 200; ++q) {
        Math::Vector3 p(next() * 200 - 100, next() * 200 - 100, 0);
        float h = 1 + next() * 15;
        CharacterComponent* best = nullptr;
        float bestD = h * h;
        for (int i = 0; i < 200; ++i) {
            float d = (chars.positions[Character(i)] - p).LengthSquared();
            if (d < bestD) bestD = d, best = Character(i);
        }
        CharacterComponent* found = tree.FindNearestInBox(p, Math::Vector3(h, h, h), 0, nullptr);
        if (best == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr) << q;
            EXPECT_FLOAT_EQ((chars.positions[found] - p).LengthSquared(), bestD) << q;
        }
    }
    // All of one small size, crowded into a few cells of a map-sized tree: small queries read the
    // deepest level's cells directly and still find the nearest.
    tree.SetSide(64.0f);
    for (int i = 0; i < 200; ++i) {
        chars.positions[Character(i)] = Math::Vector3(next() * 12 - 6, next() * 12 - 6, 0);
        chars.radii[Character(i)] = 0.45f;
        tree.Update(i);
    }
    for (int q = 0; q < 300; ++q) {
        Math::Vector3 p(next() * 16 - 8, next() * 16 - 8, 0);
        float h = 0.1f + next() * 1.5f;
        CharacterComponent* excluded = Character(q % 200);
        float bestD = h * h;
        bool any = false;
        for (int i = 0; i < 200; ++i) {
            if (Character(i) == excluded) continue;
            float d = (chars.positions[Character(i)] - p).LengthSquared();
            if (d < bestD) bestD = d, any = true;
        }
        CharacterComponent* found = tree.FindNearestInBox(p, Math::Vector3(h, h, h), 0, excluded);
        ASSERT_EQ(found != nullptr, any) << q;
        if (found) { EXPECT_FLOAT_EQ((chars.positions[found] - p).LengthSquared(), bestD) << q; }
    }
}

// Centres on cell borders, past the square's edge and moved after insertion: every query still
// agrees with a scan, both for the nearest and for the collected set.
TEST(SpatialTree, QueriesMatchAScanOnBordersPastTheEdgeAndAfterMoves) {
    FakeCharacters chars;
    SpatialTree tree(2048, &chars);
    const float cell = 2048.0f / 128.0f;   // the deepest level's cell
    std::vector<Math::Vector3> places = {
        {cell, cell, 0},          {cell - 0.01f, 2 * cell, 0}, {-cell, 0.001f, 0}, {3 * cell + 0.2f, -cell, 0},
        {1023.9f, 5, 0},          {1030, 5, 0},                {-1100, -1100, 0},  {5, 2000, 0},
    };
    std::vector<int32> handles;
    for (size_t i = 0; i < places.size(); ++i) {
        chars.positions[Character(int(i))] = places[i];
        chars.orders[Character(int(i))] = i;
        handles.push_back(tree.Insert(Character(int(i))));
    }
    auto check = [&](const char* when) {
        for (size_t q = 0; q < places.size(); ++q) {
            for (float dx : {-0.3f, 0.0f, 0.3f, 0.45f}) {
                const Math::Vector3 p = chars.positions[Character(int(q))] + Math::Vector3(dx, -dx, 0);
                const float h = 0.5f;
                std::vector<CharacterComponent*> expected;
                for (size_t i = 0; i < places.size(); ++i)
                    if ((chars.positions[Character(int(i))] - p).LengthSquared() < h * h) expected.push_back(Character(int(i)));
                Collection::Array<CharacterComponent*> found;
                tree.CollectInBox(p, Math::Vector3(h, h, h), 0, found);
                ASSERT_EQ(found.GetCount(), int32(expected.size())) << when << " " << q << " " << dx;
                for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(found[int32(k)], expected[k]) << when << " " << q;
                EXPECT_EQ(tree.FindNearestInBox(p, Math::Vector3(h, h, h), 0, nullptr) != nullptr, !expected.empty())
                    << when << " " << q << " " << dx;
            }
        }
    };
    check("placed");
    // Each moves across a border (or further out); one stands still and is updated all the same.
    for (size_t i = 0; i + 1 < places.size(); ++i) {
        chars.positions[Character(int(i))] = chars.positions[Character(int(i))] + Math::Vector3(cell * 0.5f, -cell * 1.5f, 0);
        tree.Update(handles[i]);
    }
    tree.Update(handles.back());
    check("moved");
    // Narrowed to a map's side, most stand past its edge: the answers stay the same.
    tree.SetSide(256.0f);
    check("narrowed");
    EXPECT_EQ(tree.GetSubtreeCount(0), int32(places.size()));
}

// A walker's step hands the tree its place; the tree must then choose the node a fresh placement
// would, however close to a cell's edge the walker stands or however far past the map it strays.
TEST(SpatialTree, AStepHandedItsPlaceLandsInTheNodeAFreshPlacementChooses) {
    for (float side : {2048.0f, 192.0f, 100.0f}) {
        FakeCharacters chars;
        SpatialTree tree(side, &chars);
        chars.positions[Character(0)] = Math::Vector3(0.3f, -0.2f, 0);
        const int32 walker = tree.Insert(Character(0));
        const float cell = side / 128.0f;
        // Straight across edges, along an edge, at a border and past it, and tiny steps over an edge.
        std::vector<Math::Vector3> path;
        for (int32 i = -40; i <= 40; ++i) path.push_back(Math::Vector3(float(i) * cell * 0.25f, 0.37f * cell, 0));
        for (int32 i = 0; i < 20; ++i) path.push_back(Math::Vector3(cell, float(i) * 0.01f, 0));
        for (float x : {side / 2 - 0.001f, side / 2, side / 2 + 0.001f, side * 3, -side / 2, -side / 2 - 1.0f, -side * 4})
            path.push_back(Math::Vector3(x, -side / 2 + 0.0001f, 0));
        for (float x = 2 * cell - 0.0005f; x < 2 * cell + 0.0005f; x = std::nextafter(x, 100.0f) + 0.00001f)
            path.push_back(Math::Vector3(x, x, 0));
        for (const Math::Vector3& p : path) {
            chars.positions[Character(0)] = p;
            tree.Update(walker, p, 0.25f);
            FakeCharacters fresh;
            SpatialTree placed(side, &fresh);
            fresh.positions[Character(1)] = p;
            ASSERT_EQ(tree.GetEntryNode(walker), placed.GetEntryNode(placed.Insert(Character(1)))) << side << " at " << p.x << ", " << p.y;
        }
        EXPECT_EQ(tree.GetSubtreeCount(0), 1);
    }
}

}  // namespace
