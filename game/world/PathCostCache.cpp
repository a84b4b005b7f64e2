#include "game/world/PathCostCache.h"

#include <algorithm>

#include "game/world/MapLimits.h"
#include "io/Serializer.h"

PathCostCache::PathCostCache(System::Time window) : m_window(window) {
    m_ring.resize(static_cast<size_t>(MapLimits::CostCacheEntries));
    m_index.reserve(static_cast<size_t>(MapLimits::CostCacheEntries));
}

int32 PathCostCache::Lookup(int32 a, int32 b) const {
    auto it = m_index.find(Key(std::max(a, b), std::min(a, b)));
    return it == m_index.end() ? -1 : m_ring[static_cast<size_t>(it->second)].cost;
}

int32 PathCostCache::Lookup(int32 a, int32 b, uint32 epochA, uint32 epochB) {
    int32 high = std::max(a, b), low = std::min(a, b);
    uint32 eh = a >= b ? epochA : epochB, el = a >= b ? epochB : epochA;
    auto it = m_index.find(Key(high, low));
    if (it == m_index.end()) return -1;
    const Entry& e = m_ring[static_cast<size_t>(it->second)];
    if (e.epochHigh != eh || e.epochLow != el) {
        Drop(it->second);
        return -1;
    }
    return e.cost;
}

// Takes an entry out of the index; it keeps its ring place (and stamp) until the ring passes.
void PathCostCache::Drop(int32 position) {
    Entry& e = m_ring[static_cast<size_t>(position)];
    if (e.keyHigh < 0) return;
    auto it = m_index.find(Key(e.keyHigh, e.keyLow));
    if (it != m_index.end() && it->second == position) m_index.erase(it);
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
    auto it = m_index.find(Key(high, low));
    if (it != m_index.end()) {
        Entry& e = m_ring[static_cast<size_t>(it->second)];
        if (e.epochHigh == eh && e.epochLow == el) {
            e.cost = cost;
            return;
        }
        Drop(it->second);   // about other nodes that had these ids: store afresh
    }
    int32 p = m_write;
    m_write = (m_write + 1) % static_cast<int32>(m_ring.size());
    if (m_write == m_oldest) EvictOldest();
    Entry& e = m_ring[static_cast<size_t>(p)];
    e = Entry{high, low, cost, eh, el, m_now};
    m_index[Key(high, low)] = p;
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

    std::unordered_map<uint64, int32> index;
    for (int32 i = 0; i < count; ++i) {
        const Entry& e = entries[static_cast<size_t>(i)];
        if (e.keyHigh < 0) continue;
        if (e.keyLow < 0 || e.keyLow > e.keyHigh || !index.emplace(Key(e.keyHigh, e.keyLow), (oldest + i) % capacity).second) {
            s.Fail(System::String::Format("cost cache: entry %i (%i, %i) is malformed or repeated", i, e.keyHigh, e.keyLow));
            return false;
        }
    }
    std::fill(m_ring.begin(), m_ring.end(), Entry{});
    for (int32 i = 0; i < count; ++i) m_ring[static_cast<size_t>((oldest + i) % capacity)] = entries[static_cast<size_t>(i)];
    m_index = std::move(index);
    m_now = now;
    m_oldest = oldest;
    m_write = write;
    return true;
}
