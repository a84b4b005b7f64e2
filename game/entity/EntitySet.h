#pragma once
// A set of entities kept as a flat array in creation-serial order, so a walk over it is linear
// and in the same order on every run. Creation serials only grow, so new entities append;
// removal leaves a hole that the next Compact closes, so a walk never sees the array move.
#include "collection/Array.h"
#include "game/entity/ComponentEntity.h"

class EntitySet {
public:
    ~EntitySet() {
        m_entries.Free();
        m_serials.Free();
    }

    int32 GetCount() const { return m_entries.GetCount() - m_holes; }
    // Slots of the walk (holes are null); GetSlotCount() >= GetCount().
    int32 GetSlotCount() const { return m_entries.GetCount(); }
    ComponentEntity* GetSlot(int32 slot) const { return m_entries[slot]; }

    bool Contains(const ComponentEntity* e) const { return Find(e) >= 0; }
    void Insert(ComponentEntity* e) {
        const uint64 serial = e->GetOrderSerial();
        const int32 n = m_entries.GetCount();
        if (n == 0 || m_serials[n - 1] < serial) {
            m_entries.Append(e);
            m_serials.Append(serial);
            return;
        }
        const int32 at = LowerBound(serial);
        for (int32 k = at; k < n && m_serials[k] == serial; ++k)
            if (m_entries[k] == e) return;
        if (at < n && m_serials[at] == serial && !m_entries[at]) {   // the hole it left
            m_entries[at] = e;
            --m_holes;
            return;
        }
        if (at > 0 && !m_entries[at - 1]) {   // reuse the hole just before
            m_entries[at - 1] = e;
            m_serials[at - 1] = serial;
            --m_holes;
            return;
        }
        m_entries.InsertAt(at, e);
        m_serials.InsertAt(at, serial);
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
            if (m_entries[i]) {
                m_serials[kept] = m_serials[i];
                m_entries[kept++] = m_entries[i];
            }
        m_entries.SetCount(kept);
        m_serials.SetCount(kept);
        m_holes = 0;
    }
    void Clear() {
        m_entries.SetCount(0);
        m_serials.SetCount(0);
        m_holes = 0;
    }

private:
    int32 LowerBound(uint64 serial) const {
        int32 low = 0, high = m_serials.GetCount();
        while (low < high) {
            const int32 mid = low + (high - low) / 2;
            if (m_serials[mid] < serial) low = mid + 1;
            else high = mid;
        }
        return low;
    }
    int32 Find(const ComponentEntity* e) const {
        const uint64 serial = e->GetOrderSerial();
        for (int32 at = LowerBound(serial); at < m_serials.GetCount() && m_serials[at] == serial; ++at)
            if (m_entries[at] == e) return at;
        return -1;
    }

    Collection::Array<ComponentEntity*> m_entries;
    // Each slot's serial beside it, so that a search never reads an entity; a hole keeps the
    // serial of the entity that left it, which keeps the serials in order.
    Collection::Array<uint64> m_serials;
    int32 m_holes = 0;
};
