/*
 * Keeps the holder count of the link an entity shares with its handles: copies add a holder, moves
 * hand theirs over, Release gives one up.
 */
#include "game/entity/EntityHandle.h"

#include <utility>

#include "game/entity/ComponentEntity.h"

EntityHandle::EntityHandle(const EntityHandle& other) : m_link(other.m_link), m_serial(other.m_serial) {
    if (m_link) ++m_link->holders;
}

EntityHandle::EntityHandle(EntityHandle&& other) noexcept
    : m_link(std::exchange(other.m_link, nullptr)), m_serial(std::exchange(other.m_serial, 0)) {}

EntityHandle& EntityHandle::operator=(const EntityHandle& other) {
    // On the same link, or with both empty, the count already fits and only the serial can differ.
    if (this == &other || m_link == other.m_link) {
        m_serial = other.m_serial;
        return *this;
    }
    Release();
    m_link = other.m_link;
    m_serial = other.m_serial;
    if (m_link) ++m_link->holders;
    return *this;
}

EntityHandle& EntityHandle::operator=(EntityHandle&& other) noexcept {
    if (this == &other) return *this;
    // If both handles share a link, two holds become one here, and other's keeps the link alive
    // until it is taken over.
    Release();
    m_link = std::exchange(other.m_link, nullptr);
    m_serial = std::exchange(other.m_serial, 0);
    return *this;
}

ComponentEntity* EntityHandle::Get() const {
    ComponentEntity* e = m_link ? m_link->entity : nullptr;
    return e && !e->IsDead() ? e : nullptr;
}

void EntityHandle::Reset(ComponentEntity* entity) {
    if (entity && m_link && m_link->entity == entity) return;
    // Comes before the new link and serial are set, since it clears both fields.
    Release();
    if (!entity) return;
    m_link = entity->AcquireLink();
    ++m_link->holders;
    m_serial = entity->GetOrderSerial();
}

void EntityHandle::Release() {
    if (m_link && --m_link->holders == 0) delete m_link;
    m_link = nullptr;
    m_serial = 0;
}
