#pragma once
// Travel costs between region-graph nodes, kept for a window of game time in a fixed ring.
// A pair is keyed (larger id, smaller id), so (a, b) and (b, a) share an entry. Entries expire
// oldest first, by ring position; overwriting a cost does not extend its life.
//
// Node ids are reused when regions are rebuilt, so each entry also remembers the rebuild epochs
// of its two nodes: an entry whose node was rebuilt since is never served.
#include <vector>

#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Serializer; class Stream; }

class PathCostCache {
public:
    static constexpr int32 SaveVersion = 1;

    explicit PathCostCache(System::Time window);

    // The clock and the live entries at their ring places, so that a loaded game serves and
    // expires the same costs. Reading fails (and changes nothing) on entries that do not fit.
    bool Serialize(IO::Stream& stream);

    // The cached cost, or -1. With epochs, an entry stored under other epochs is dropped.
    int32 Lookup(int32 a, int32 b) const;
    int32 Lookup(int32 a, int32 b, uint32 epochA, uint32 epochB);
    void Store(int32 a, int32 b, int32 cost, uint32 epochA = 0, uint32 epochB = 0);
    void Update(System::Time elapsed);

    System::Time GetNow() const { return m_now; }
    int32 GetLiveCount() const { return m_index.GetCount(); }
    int32 GetCapacity() const { return static_cast<int32>(m_ring.size()); }

private:
    struct Entry {
        int32 keyHigh = -1;
        int32 keyLow = -1;
        int32 cost = -1;
        uint32 epochHigh = 0;
        uint32 epochLow = 0;
        System::Time stamp;
    };
    static uint64 Key(int32 high, int32 low) {
        return (static_cast<uint64>(static_cast<uint32>(high)) << 32) | static_cast<uint32>(low);
    }
    // Ring places by key, open addressing with linear probing: a lookup is asked for every cell a
    // nature worker samples, and a node-based hash map costs an allocation per entry and a
    // pointer chase per probe. Erasing shifts the probe run back, so there are no tombstones.
    class Index {
    public:
        explicit Index(int32 capacity);
        int32 Find(uint64 key) const;
        void Set(uint64 key, int32 position);
        void Erase(uint64 key);
        int32 GetCount() const { return m_count; }
        // Empties the table, given the keys it holds.
        void Clear(const std::vector<uint64>& held);

    private:
        struct Slot {
            uint64 key = Empty;
            int32 position = -1;
        };
        static constexpr uint64 Empty = ~uint64(0);
        size_t Home(uint64 key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift); }
        std::vector<Slot> m_slots;
        size_t m_mask = 0;
        int32 m_shift = 64;
        int32 m_count = 0;
    };

    void Drop(int32 position);
    void EvictOldest();
    // Empties the live window's places and the index; the ring keeps its size.
    void ClearEntries();
    static bool FailEntry(IO::Serializer& s, int32 i, const Entry& e);

    System::Time m_now;
    System::Time m_window;
    int32 m_write = 0;
    int32 m_oldest = 0;
    std::vector<Entry> m_ring;
    Index m_index;
};
