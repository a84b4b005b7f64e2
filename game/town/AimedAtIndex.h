#pragma once
// The registry's index of who may aim an action at an entity, keyed by the entity's address.
// Every action a character takes files its targets here, so the lookup runs thousands of times a
// step: one flat table with the lists in its slots, found by a multiply and a short run of
// neighbouring slots, rather than a node per entity. Nothing walks it in order, so the addresses'
// order never matters.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Component;
class ComponentEntity;

// The holders filed under one entity, pruned of those that no longer aim at it when the list has
// doubled since its last pruning.
struct AimedBy {
    std::vector<const Component*> holders;
    size_t pruneAt = 0;
};

class AimedAtIndex {
public:
    const AimedBy* Find(const ComponentEntity* entity) const {
        if (!entity || m_slots.empty()) return nullptr;
        for (size_t i = Home(entity);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.key == entity) return &slot.value;
            if (!slot.key) return nullptr;
        }
    }
    AimedBy* Find(const ComponentEntity* entity) {
        return const_cast<AimedBy*>(static_cast<const AimedAtIndex*>(this)->Find(entity));
    }

    // The entity's entry, made empty when it has none. Later additions may move it. No entity is
    // filed under nothing: null gets a scratch entry that Find never returns.
    AimedBy& Get(const ComponentEntity* entity) {
        if (!entity) return m_none = AimedBy{};
        if (AimedBy* found = Find(entity)) return *found;
        if ((m_count + 1) * 2 > m_slots.size()) Grow();
        size_t i = Home(entity);
        while (m_slots[i].key) i = (i + 1) & m_mask;
        m_slots[i].key = entity;
        ++m_count;
        return m_slots[i].value;
    }

    void Erase(const ComponentEntity* entity) {
        if (!entity || m_slots.empty()) return;
        size_t i = Home(entity);
        while (m_slots[i].key != entity) {
            if (!m_slots[i].key) return;
            i = (i + 1) & m_mask;
        }
        // Later entries of the run move back into the gap, so every key stays reachable from its
        // home slot without marks for the erased ones.
        for (size_t j = (i + 1) & m_mask; m_slots[j].key; j = (j + 1) & m_mask) {
            const size_t home = Home(m_slots[j].key);
            if (((j - home) & m_mask) >= ((j - i) & m_mask)) {
                m_slots[i] = std::move(m_slots[j]);
                i = j;
            }
        }
        m_slots[i].key = nullptr;
        m_slots[i].value = AimedBy{};
        --m_count;
    }

    size_t Size() const { return m_count; }

private:
    struct Slot {
        const ComponentEntity* key = nullptr;
        AimedBy value;
    };

    size_t Home(const ComponentEntity* entity) const {
        const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(entity));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
    }

    void Grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
        m_mask = m_slots.size() - 1;
        for (Slot& slot : old) {
            if (!slot.key) continue;
            size_t i = Home(slot.key);
            while (m_slots[i].key) i = (i + 1) & m_mask;
            m_slots[i] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots;   // a power of two, at most half full
    size_t m_mask = 0;
    size_t m_count = 0;
    AimedBy m_none;
};
