#include "game/world/PathCostCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/world/MapLimits.h"
#include "io/Serializer.h"

PathCostCache::Index::Index(int32 capacity) {
    // At most half full: probe runs stay short.
    size_t size = 16;
    m_shift = 60;
    while (size < static_cast<size_t>(capacity) * 2) size <<= 1, --m_shift;
    m_slots.resize(size);
    m_mask = size - 1;
}

int32 PathCostCache::Index::Find(uint64 key) const {
    for (size_t i = Home(key);; i = (i + 1) & m_mask) {
        const Slot& slot = m_slots[i];
        if (slot.key == key) return slot.position;
        if (slot.key == Empty) return -1;
    }
}

void PathCostCache::Index::Set(uint64 key, int32 position) {
    for (size_t i = Home(key);; i = (i + 1) & m_mask) {
        Slot& slot = m_slots[i];
        if (slot.key == key) {
            slot.position = position;
            return;
        }
        if (slot.key == Empty) {
            slot = Slot{key, position};
            ++m_count;
            return;
        }
    }
}

void PathCostCache::Index::Erase(uint64 key) {
    size_t hole = Home(key);
    while (m_slots[hole].key != key) {
        if (m_slots[hole].key == Empty) return;
        hole = (hole + 1) & m_mask;
    }
    // Move back each later entry of the run that may sit in the hole (its home is not between
    // the hole and itself), so every entry stays reachable from its home.
    for (size_t i = (hole + 1) & m_mask; m_slots[i].key != Empty; i = (i + 1) & m_mask) {
        const size_t home = Home(m_slots[i].key);
        if (((i - home) & m_mask) >= ((i - hole) & m_mask)) {
            m_slots[hole] = m_slots[i];
            hole = i;
        }
    }
    m_slots[hole] = Slot{};
    --m_count;
}

void PathCostCache::Index::Clear(const std::vector<uint64>& held) {
    // Every slot to empty is found before any is emptied: emptying breaks the probe runs. No run
    // needs shifting back, since nothing stays.
    std::vector<size_t> places;
    places.reserve(held.size());
    for (uint64 key : held) {
        size_t i = Home(key);
        while (m_slots[i].key != key && m_slots[i].key != Empty) i = (i + 1) & m_mask;
        if (m_slots[i].key == key) places.push_back(i);
    }
    if (places.size() != static_cast<size_t>(m_count)) {
        // Keys the ring no longer names: empty the whole table.
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
    } else {
        for (size_t i : places) m_slots[i] = Slot{};
    }
    m_count = 0;
}

PathCostCache::PathCostCache(System::Time window) : m_window(window), m_index(MapLimits::CostCacheEntries) {
    m_ring.resize(static_cast<size_t>(MapLimits::CostCacheEntries));
}

int32 PathCostCache::Lookup(int32 a, int32 b) const {
    const int32 p = m_index.Find(Key(std::max(a, b), std::min(a, b)));
    return p < 0 ? -1 : m_ring[static_cast<size_t>(p)].cost;
}

int32 PathCostCache::Lookup(int32 a, int32 b, uint32 epochA, uint32 epochB) {
    int32 high = std::max(a, b), low = std::min(a, b);
    uint32 eh = a >= b ? epochA : epochB, el = a >= b ? epochB : epochA;
    const int32 p = m_index.Find(Key(high, low));
    if (p < 0) return -1;
    const Entry& e = m_ring[static_cast<size_t>(p)];
    if (e.epochHigh != eh || e.epochLow != el) {
        Drop(p);
        return -1;
    }
    return e.cost;
}

// Takes an entry out of the index; it keeps its ring place (and stamp) until the ring passes.
void PathCostCache::Drop(int32 position) {
    Entry& e = m_ring[static_cast<size_t>(position)];
    if (e.keyHigh < 0) return;
    const uint64 key = Key(e.keyHigh, e.keyLow);
    if (m_index.Find(key) == position) m_index.Erase(key);
    e.keyHigh = e.keyLow = e.cost = -1;
}

void PathCostCache::EvictOldest() {
    Drop(m_oldest);
    m_ring[static_cast<size_t>(m_oldest)] = Entry{};
    m_oldest = (m_oldest + 1) % static_cast<int32>(m_ring.size());
}

void PathCostCache::Store(int32 a, int32 b, int32 cost, uint32 epochA, uint32 epochB) {
    int32 high = std::max(a, b), low = std::min(a, b);
    uint32 eh = a >= b ? epochA : epochB, el = a >= b ? epochB : epochA;
    const int32 at = m_index.Find(Key(high, low));
    if (at >= 0) {
        Entry& e = m_ring[static_cast<size_t>(at)];
        if (e.epochHigh == eh && e.epochLow == el) {
            e.cost = cost;
            return;
        }
        Drop(at);   // about other nodes that had these ids: store afresh
    }
    int32 p = m_write;
    m_write = (m_write + 1) % static_cast<int32>(m_ring.size());
    if (m_write == m_oldest) EvictOldest();
    Entry& e = m_ring[static_cast<size_t>(p)];
    e = Entry{high, low, cost, eh, el, m_now};
    m_index.Set(Key(high, low), p);
}

void PathCostCache::Update(System::Time elapsed) {
    m_now += elapsed;
    while (m_oldest != m_write && m_now - m_ring[static_cast<size_t>(m_oldest)].stamp > m_window) EvictOldest();
}

bool PathCostCache::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    if (s.IsDependencyPass()) return true;
    const int32 capacity = static_cast<int32>(m_ring.size());
    System::Time now = m_now;
    int32 oldest = m_oldest, write = m_write;
    now.Serialize(s, "now");
    s.Serialize(oldest, "oldest");
    s.Serialize(write, "write");
    if (s.HasFailed()) return false;
    if (oldest < 0 || oldest >= capacity || write < 0 || write >= capacity) {
        s.Fail(System::String::Format("cost cache: ring places %i, %i outside %i entries", oldest, write, capacity));
        return false;
    }
    // The ring from the oldest entry to the write place.
    int32 count = (write - oldest + capacity) % capacity;
    std::vector<Entry> entries(s.IsWriting() ? static_cast<size_t>(count) : 0);
    if (s.IsWriting())
        for (int32 i = 0; i < count; ++i) entries[static_cast<size_t>(i)] = m_ring[static_cast<size_t>((oldest + i) % capacity)];
    else
        entries.resize(static_cast<size_t>(count));
    for (Entry& e : entries) {
        s.Serialize(e.keyHigh);
        s.Serialize(e.keyLow);
        s.Serialize(e.cost);
        s.Serialize(e.epochHigh);
        s.Serialize(e.epochLow);
        e.stamp.Serialize(s);
    }
    if (s.IsWriting() || s.HasFailed()) return !s.HasFailed();

    // Checked before anything changes: every key well formed, none twice. Sorted with their
    // ring order, a repeated key's second entry follows its first.
    std::vector<std::pair<uint64, int32>> keys;
    keys.reserve(entries.size());
    for (int32 i = 0; i < count; ++i) {
        const Entry& e = entries[static_cast<size_t>(i)];
        if (e.keyHigh < 0) continue;
        if (e.keyLow < 0 || e.keyLow > e.keyHigh) return FailEntry(s, i, e);
        keys.emplace_back(Key(e.keyHigh, e.keyLow), i);
    }
    std::sort(keys.begin(), keys.end());
    int32 repeated = count;
    for (size_t k = 1; k < keys.size(); ++k)
        if (keys[k].first == keys[k - 1].first) repeated = std::min(repeated, keys[k].second);
    if (repeated < count) return FailEntry(s, repeated, entries[static_cast<size_t>(repeated)]);

    // The ring and the index keep their storage: only what the old entries held is emptied (the
    // rest is empty already), so a load does not rewrite megabytes it never uses.
    ClearEntries();
    for (int32 i = 0; i < count; ++i) {
        const int32 place = (oldest + i) % capacity;
        const Entry& e = entries[static_cast<size_t>(i)];
        m_ring[static_cast<size_t>(place)] = e;
        if (e.keyHigh >= 0) m_index.Set(Key(e.keyHigh, e.keyLow), place);
    }
    m_now = now;
    m_oldest = oldest;
    m_write = write;
    return true;
}

bool PathCostCache::FailEntry(IO::Serializer& s, int32 i, const Entry& e) {
    s.Fail(System::String::Format("cost cache: entry %i (%i, %i) is malformed or repeated", i, e.keyHigh, e.keyLow));
    return false;
}

void PathCostCache::ClearEntries() {
    const int32 capacity = static_cast<int32>(m_ring.size());
    std::vector<uint64> held;
    held.reserve(static_cast<size_t>(m_index.GetCount()));
    for (int32 p = m_oldest; p != m_write; p = (p + 1) % capacity) {
        Entry& e = m_ring[static_cast<size_t>(p)];
        if (e.keyHigh >= 0) held.push_back(Key(e.keyHigh, e.keyLow));
        e = Entry{};
    }
    m_index.Clear(held);
    m_oldest = m_write = 0;
}
