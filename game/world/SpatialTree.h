#pragma once
// Walking characters indexed by position: a loose quadtree of 8 levels over a square centred on
// the world origin, kept in flat arrays. A character sits in the node chosen by its size and the
// node holding its centre; queries walk the nodes whose doubled bounds overlap the query box.
//
// The tree is a ground-plane index: node bounds span every height, so characters on a bridge
// deck or a hilltop are found by queries made at their own height.
#include <cmath>

#include "collection/Array.h"
#include "game/world/MapLimits.h"
#include "math/Vector2.h"
#include "system/Types.h"
#include "math/Vector3.h"
#include "volume/Box.h"

class CharacterComponent;

// Where a character is and what it is; the character component answers these.
class SpatialCharacters {
public:
    virtual ~SpatialCharacters() = default;
    virtual Math::Vector3 GetPosition(const CharacterComponent* character) = 0;
    virtual float GetRadius(const CharacterComponent* character) = 0;
    // Whether the character's entity has a component of the type.
    virtual bool HasComponentType(const CharacterComponent* character, int32 typeId) = 0;
    // The character's place in creation order. Queries answer in this order, never in the order
    // of the tree's lists, which follow the walks since the character was inserted (a loaded game
    // inserts anew).
    virtual uint64 GetOrder(const CharacterComponent* /*character*/) { return 0; }
    // Where the character keeps its position, when that place lasts as long as the character:
    // the tree then reads it there, one load instead of a call per visit. Null: ask GetPosition.
    virtual const Math::Vector3* GetPositionAddress(const CharacterComponent* /*character*/) { return nullptr; }
};

class SpatialTree {
public:
    SpatialTree(float side, SpatialCharacters* characters);

    // The square the nodes divide, centred on the origin; every character is placed again.
    // A map's own side keeps the finest nodes a few cells wide.
    void SetSide(float side);
    float GetSide() const { return m_side; }

    int32 Insert(CharacterComponent* character);
    void Remove(int32 handle);
    void Update(int32 handle);
    // The same for a character known to stand at p with radius r (what the index would read of
    // it): a walk that stays inside its node's cell costs four compares.
    void Update(int32 handle, const Math::Vector3& p, float radius) {
        if (handle >= 0 && handle < m_entries.GetCount()) {
            const Entry& e = m_entries[handle];
            if (e.node >= 0 && radius == e.radius && p.x >= e.x0 && p.x <= e.x1 && p.y >= e.y0 && p.y <= e.y1) return;
        }
        Update(handle);
    }
    // Whether every position in [x0, x1] x [y0, y1] keeps the entry where it is at radius r, so
    // that Update there would change nothing; true while the layout serial stays.
    bool Keeps(int32 handle, float x0, float x1, float y0, float y1, float radius) const;
    uint32 GetLayoutSerial() const { return m_layoutSerial; }

    CharacterComponent* FindNearestInBox(const Math::Vector3& centre, const Math::Vector3& halfExtent, int32 typeId,
                                         const CharacterComponent* excluded) const;
    void CollectInBox(const Math::Vector3& centre, const Math::Vector3& halfExtent, int32 typeId,
                      Collection::Array<CharacterComponent*>& out) const;
    Volume::Box CharacterBox(const CharacterComponent* character) const;

    // The node an entry sits in, -1 while unplaced (tests and the debug view).
    int32 GetEntryNode(int32 handle) const { return m_entries[handle].node; }
    int32 GetSubtreeCount(int32 node) const { return m_counts[node]; }
    static int32 Morton(int32 column, int32 row);
    static constexpr int32 LevelStart[MapLimits::SpatialLevels] = {0, 1, 5, 21, 85, 341, 1365, 5461};

private:
    struct Entry {
        CharacterComponent* character = nullptr;
        const Math::Vector3* position = nullptr;
        int32 next = 0;
        int32 previous = 0;
        int32 node = -1;
        // Where the node was last worked out from: a character standing still keeps its node.
        float x = NAN, y = NAN, radius = NAN;
        // The level the radius gives and the node's column and row on it: a walk that stays in
        // its node costs a compare, not a new node number.
        int32 level = 0;
        int32 column = -1, row = -1;
        // Positions that keep that column and row, each bound checked to give them (an empty
        // span when rounding would not confirm it).
        float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    };
    // The column (or row) of a coordinate on a level of g cells a side.
    int32 CellOf(float v, float offset, int32 g) const;
    // The coordinates that keep cell c of g: [lo, hi], or an empty span.
    void CellSpan(int32 c, float offset, int32 g, float& lo, float& hi) const;
    Math::Vector3 PositionOf(const Entry& e) const { return e.position ? *e.position : m_characters->GetPosition(e.character); }
    static int32 LevelOf(int32 node) {
        int32 level = 0;
        while (level + 1 < MapLimits::SpatialLevels && node >= LevelStart[level + 1]) ++level;
        return level;
    }
    void LinkEntry(int32 handle);
    void UnlinkEntry(int32 handle);
    template <class Visit>
    void Walk(const Math::Vector3& centre, const Math::Vector3& halfExtent, Visit&& visit) const;

    float m_side;
    Math::Vector2 m_offset;
    SpatialCharacters* m_characters;
    Collection::Array<Entry> m_entries;
    Collection::Array<int32> m_freeHandles;
    Collection::Array<int32> m_heads;
    Collection::Array<int32> m_counts;
    // Entries at each level: a query reads no list head of a level that holds none (characters
    // of one size all sit on one level).
    int32 m_levelEntries[MapLimits::SpatialLevels] = {};
    // Taken anew when every entry is placed anew (a new side), from a count no two trees share
    // and that starts at 1: what Keeps said holds while the tree's serial is the one it was said
    // under.
    uint32 m_layoutSerial = 0;
    static inline uint32 s_layouts = 0;
};
