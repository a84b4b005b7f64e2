#pragma once
// A hold on an entity that outlives the call that found it: a window, a tool or the tutorial
// keeps one across frames and asks for the entity each time it needs it. The entity clears the
// hold when it is deleted, and Get answers null from the moment the entity is removed, so no
// path by which an entity leaves the game (a building torn down, a tree felled, a load over the
// town) leaves a holder with a stale address. Handles are main-thread objects, like entities.
#include "system/Types.h"

class ComponentEntity;

// Shared by an entity and its handles; the last of them frees it.
struct EntityLink {
    ComponentEntity* entity = nullptr;
    int32 holders = 0;
};

class EntityHandle {
public:
    EntityHandle() = default;
    explicit EntityHandle(ComponentEntity* entity) { Reset(entity); }
    EntityHandle(const EntityHandle& other);
    EntityHandle(EntityHandle&& other) noexcept;
    EntityHandle& operator=(const EntityHandle& other);
    EntityHandle& operator=(EntityHandle&& other) noexcept;
    ~EntityHandle() { Release(); }

    // The entity while it is in the game; null once it was removed (even before the manager
    // deletes it) and for an empty handle.
    ComponentEntity* Get() const;
    // Whether this handle was taken on entity and the entity still exists, removed or not; the
    // address is compared, never read, so a removal notice may ask with an entity on its way out.
    bool Holds(const ComponentEntity* entity) const { return entity && m_link && m_link->entity == entity; }
    // The entity's creation serial when the handle was taken (0 for none): holders order by it
    // without reading an entity that may be gone.
    uint64 GetSerial() const { return m_serial; }
    // True when a handle was taken on an entity (whether or not it is still there).
    bool IsSet() const { return m_link != nullptr; }
    void Reset(ComponentEntity* entity = nullptr);

private:
    void Release();

    EntityLink* m_link = nullptr;
    uint64 m_serial = 0;
};
