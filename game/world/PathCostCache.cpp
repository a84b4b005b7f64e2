#include "game/world/PathCostCache.h"

#include <algorithm>

#include "game/world/MapLimits.h"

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
