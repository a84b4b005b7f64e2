#pragma once
// A set of entities kept as a flat array in creation-serial order, so a walk over it is linear
// and in the same order on every run. Creation serials only grow, so new entities append;
// removal leaves a hole that the next Compact closes, so a walk never sees the array move.
#include "collection/Array.h"
#include "game/entity/ComponentEntity.h"

class EntitySet {
public:
    ~EntitySet() { m_entries.Free(); }

    int32 GetCount() const { return m_entries.GetCount() - m_holes; }
    // Slots of the walk (holes are null); GetSlotCount() >= GetCount().
    int32 GetSlotCount() const { return m_entries.GetCount(); }
    ComponentEntity* GetSlot(int32 slot) const { return m_entries[slot]; }

    bool Contains(const ComponentEntity* e) const { return Find(e) >= 0; }
    void Insert(ComponentEntity* e) {
        const uint64 serial = e->GetOrderSerial();
        const int32 n = m_entries.GetCount();
        if (n == 0 || Serial(n - 1) < serial) {
            m_entries.Append(e);
            return;
        }
        const int32 at = LowerBound(serial);
        if (at < n && m_entries[at] == e) return;
        if (at > 0 && !m_entries[at - 1]) {   // reuse the hole just before
            m_entries[at - 1] = e;
            --m_holes;
            return;
        }
        m_entries.InsertAt(at, e);
    }
    void Erase(const ComponentEntity* e) {
        const int32 at = Find(e);
        if (at < 0) return;
        m_entries[at] = nullptr;
        ++m_holes;
    }
    // Closes the holes (never during a walk).
    void Compact() {
        if (m_holes == 0) return;
        int32 kept = 0;
        for (int32 i = 0; i < m_entries.GetCount(); ++i)
            if (m_entries[i]) m_entries[kept++] = m_entries[i];
        m_entries.SetCount(kept);
        m_holes = 0;
    }
    void Clear() {
        m_entries.SetCount(0);
        m_holes = 0;
    }

private:
    // A hole keeps the order of the walk: it compares as the serial of the next filled slot to
    // its left, or 0 before the first.
    uint64 Serial(int32 slot) const {
        for (int32 i = slot; i >= 0; --i)
            if (m_entries[i]) return m_entries[i]->GetOrderSerial();
        return 0;
    }
    int32 LowerBound(uint64 serial) const {
        int32 low = 0, high = m_entries.GetCount();
        while (low < high) {
            const int32 mid = low + (high - low) / 2;
            if (Serial(mid) < serial) low = mid + 1;
            else high = mid;
        }
        return low;
    }
    int32 Find(const ComponentEntity* e) const {
        const uint64 serial = e->GetOrderSerial();
        for (int32 at = LowerBound(serial); at < m_entries.GetCount(); ++at) {
            if (m_entries[at] == e) return at;
            if (m_entries[at] && m_entries[at]->GetOrderSerial() > serial) break;
        }
        return -1;
    }

    Collection::Array<ComponentEntity*> m_entries;
    int32 m_holes = 0;
};
