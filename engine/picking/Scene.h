#pragma once
// Ray queries against placed picking meshes: what the player clicks, and the floors and
// bridges that ground heights stand on. Meshes keep their triangles in their own space; a
// ray is brought into that space. A flat list of world boxes is the broad phase; a move only
// marks its box stale, and the next query brings the stale boxes up to date, so the walkers a
// step moves cost nothing until someone picks (the box is the same whenever it is worked out).
// Main thread only.
#include <vector>

#include "math/Transform.h"
#include "math/Vector3.h"
#include "system/Types.h"

namespace Picking {

class PickingMesh;

class Scene {
public:
    static constexpr uint32 InvalidHandle = 0xFFFFFFFFu;
    // Asked before a mesh is accepted as a hit; false skips it.
    using Filter = bool (*)(uint32 handle, void* userData, int32 group, int32 flags);
    // A query's own question about a mesh's user data; false looks through the mesh.
    using Accept = bool (*)(void* userData, const void* context);

    struct Hit {
        uint32 handle = InvalidHandle;
        void* userData = nullptr;
        float distance = 0;          // along the ray, in units of its (normalised) direction
        Math::Vector3 point;
        Math::Vector3 normal;        // unit, facing the ray's origin
    };

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Registers a mesh at a placement. A null mesh still gets a handle (and never hits), so
    // callers keep one code path for missing content.
    uint32 AddMesh(const PickingMesh* mesh, const Math::Transform& transform, void* userData = nullptr,
                   int32 group = 0, int32 flags = 0, Filter filter = nullptr);
    // Unknown or stale handles are ignored.
    void RemoveMesh(uint32 handle);
    void SetTransform(uint32 handle, const Math::Transform& transform);
    void SetMeshUserData(uint32 handle, void* userData, int32 group = 0, int32 flags = 0, Filter filter = nullptr);
    // Null for an unknown handle.
    void* GetUserData(uint32 handle) const;
    bool IsValid(uint32 handle) const;
    int32 GetMeshCount() const { return m_liveCount; }

    // The nearest hit along the ray within maxDistance (the direction need not be unit).
    bool Intersect(const Math::Vector3& origin, const Math::Vector3& direction, float maxDistance, Hit& hit) const;
    // The nearest hit along the ray on a mesh that accept passes, whatever lies in front of it.
    bool Intersect(const Math::Vector3& origin, const Math::Vector3& direction, float maxDistance, Hit& hit,
                   Accept accept, const void* context) const;

private:
    struct Entry {
        const PickingMesh* mesh = nullptr;
        Math::Transform transform;
        void* userData = nullptr;
        int32 group = 0;
        int32 flags = 0;
        Filter filter = nullptr;
        uint32 generation = 0;
        bool live = false;
    };
    int32 Slot(uint32 handle) const;
    void UpdateBox(int32 slot) const;
    void RefreshStaleBoxes() const;

    std::vector<Entry> m_entries;
    // World boxes, one run of floats per axis, for a tight broad-phase loop; mutable as the
    // queries bring stale ones up to date.
    mutable std::vector<float> m_minX, m_minY, m_minZ, m_maxX, m_maxY, m_maxZ;
    mutable std::vector<uint8> m_stale;     // per slot: moved since its box was worked out
    mutable std::vector<uint32> m_staleSlots;
    std::vector<uint32> m_free;
    int32 m_liveCount = 0;
};

}  // namespace Picking
