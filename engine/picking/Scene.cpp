/*
 * Answers nearest-hit ray queries in two passes: a slab test against one world box per slot, then
 * triangle tests in order of box entry. The entries, the box arrays and m_stale run in parallel,
 * indexed by slot, and a freed slot is reused through m_free rather than erased. SetTransform only
 * lists a slot as stale, and Intersect brings listed boxes up to date before reading them. Adding
 * and removing a mesh refresh its box at once.
 */
#include "picking/Scene.h"

#include <algorithm>
#include <cfloat>
#include <limits>

#include "picking/PickingMesh.h"

namespace Picking {

namespace {
// Handles carry a slot and a reuse count, so a stale handle does not reach a newer mesh. The
// sign bit stays clear: owners keep handles in signed fields and test them for >= 0.
constexpr int32 kSlotBits = 20;
constexpr uint32 kSlotMask = (1u << kSlotBits) - 1;
// The 20 slot bits leave 11 for the generation (0 to 2047), so generation 3 in slot 5 gives handle
// 3 * 1048576 + 5 = 3145733.
constexpr uint32 kGenerationMask = (1u << (31 - kSlotBits)) - 1;
}  // namespace

int32 Scene::Slot(uint32 handle) const {
    if (handle == InvalidHandle) return -1;
    uint32 slot = handle & kSlotMask;
    if (slot >= m_entries.size()) return -1;
    const Entry& e = m_entries[slot];
    // A freed slot fails on live, a reused one on its generation; every method that takes a handle
    // relies on this.
    if (!e.live || e.generation != handle >> kSlotBits) return -1;
    return static_cast<int32>(slot);
}

// The mesh is kept as a bare pointer that later queries read, so it must outlive its entry.
uint32 Scene::AddMesh(const PickingMesh* mesh, const Math::Transform& transform, void* userData, int32 group,
                      int32 flags, Filter filter) {
    uint32 slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        // Slot 1048575 is the last that fits in 20 bits; the next would spill into the generation.
        if (m_entries.size() > kSlotMask) return InvalidHandle;
        slot = static_cast<uint32>(m_entries.size());
        m_entries.emplace_back();
        for (auto* v : {&m_minX, &m_minY, &m_minZ}) v->push_back(FLT_MAX);
        for (auto* v : {&m_maxX, &m_maxY, &m_maxZ}) v->push_back(-FLT_MAX);
        m_stale.push_back(0);
    }
    Entry& e = m_entries[slot];
    e.mesh = mesh;
    e.transform = transform;
    e.userData = userData;
    e.group = group;
    e.flags = flags;
    e.filter = filter;
    e.live = true;
    ++m_liveCount;
    UpdateBox(static_cast<int32>(slot));
    return e.generation << kSlotBits | slot;
}

void Scene::RemoveMesh(uint32 handle) {
    int32 slot = Slot(handle);
    if (slot < 0) return;
    Entry& e = m_entries[size_t(slot)];
    e.live = false;
    e.mesh = nullptr;
    e.userData = nullptr;
    // A new generation makes the handles already given out fail in Slot; the mask wraps 2047 to 0,
    // which keeps the sign bit clear.
    e.generation = (e.generation + 1) & kGenerationMask;
    m_free.push_back(static_cast<uint32>(slot));
    --m_liveCount;
    UpdateBox(slot);
}

void Scene::SetTransform(uint32 handle, const Math::Transform& transform) {
    int32 slot = Slot(handle);
    if (slot < 0) return;
    m_entries[size_t(slot)].transform = transform;
    if (m_stale[size_t(slot)]) return;
    m_stale[size_t(slot)] = 1;
    m_staleSlots.push_back(static_cast<uint32>(slot));
}

void Scene::RefreshStaleBoxes() const {
    for (uint32 slot : m_staleSlots) {
        // AddMesh or RemoveMesh may have refreshed a listed slot already, and a later move lists
        // it a second time; the flag keeps that to one update.
        if (!m_stale[slot]) continue;
        m_stale[slot] = 0;
        UpdateBox(static_cast<int32>(slot));
    }
    m_staleSlots.clear();
}

// Arguments left out reset the group, flags and filter to their defaults; the earlier values are
// not kept.
void Scene::SetMeshUserData(uint32 handle, void* userData, int32 group, int32 flags, Filter filter) {
    int32 slot = Slot(handle);
    if (slot < 0) return;
    Entry& e = m_entries[size_t(slot)];
    e.userData = userData;
    e.group = group;
    e.flags = flags;
    e.filter = filter;
}

void* Scene::GetUserData(uint32 handle) const {
    int32 slot = Slot(handle);
    return slot < 0 ? nullptr : m_entries[size_t(slot)].userData;
}

bool Scene::IsValid(uint32 handle) const { return Slot(handle) >= 0; }

void Scene::UpdateBox(int32 slot) const {
    const Entry& e = m_entries[size_t(slot)];
    m_stale[size_t(slot)] = 0;
    // A slot with nothing to hit gets a box at infinity, which every ray's slab test rejects
    // (an inverted box would not be: its slabs overlap for every ray).
    constexpr float kFar = std::numeric_limits<float>::infinity();
    Volume::Box box(Math::Vector3(kFar, kFar, kFar), Math::Vector3(kFar, kFar, kFar));
    if (e.live && e.mesh && !e.mesh->GetBounds().IsEmpty()) box = e.mesh->GetBounds().Transformed(e.transform);
    m_minX[size_t(slot)] = box.min.x;
    m_minY[size_t(slot)] = box.min.y;
    m_minZ[size_t(slot)] = box.min.z;
    m_maxX[size_t(slot)] = box.max.x;
    m_maxY[size_t(slot)] = box.max.y;
    m_maxZ[size_t(slot)] = box.max.z;
}

bool Scene::Intersect(const Math::Vector3& origin, const Math::Vector3& direction, float maxDistance, Hit& hit) const {
    return Intersect(origin, direction, maxDistance, hit, nullptr, nullptr);
}

bool Scene::Intersect(const Math::Vector3& origin, const Math::Vector3& direction, float maxDistance, Hit& hit,
                      Accept accept, const void* context) const {
    float length = direction.Length();
    // Written as negations so that a NaN length or distance is refused too; hit is left untouched.
    if (!(length > 0) || !(maxDistance >= 0)) return false;
    RefreshStaleBoxes();
    Math::Vector3 dir = direction / length;
    // A zero component gets a huge finite inverse: the slab maths stays free of NaNs.
    auto inverse = [](float d) { return d != 0 ? 1.0f / d : 1e30f; };
    const float ix = inverse(dir.x), iy = inverse(dir.y), iz = inverse(dir.z);
    const float ox = origin.x, oy = origin.y, oz = origin.z;

    // Broad phase: every world box the ray enters within the distance.
    struct Candidate {
        float entry;
        uint32 slot;
    };
    // Kept between calls to save allocations. Filter and accept run while this list is being
    // walked, so they must not start another query.
    thread_local std::vector<Candidate> candidates;
    candidates.clear();
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        // For a ray going towards -x from 0, a box from -6 to -4 gives t0 = 6 and t1 = 4; min and
        // max put them in order.
        float t0 = (m_minX[i] - ox) * ix, t1 = (m_maxX[i] - ox) * ix;
        float lo = std::min(t0, t1), hi = std::max(t0, t1);
        t0 = (m_minY[i] - oy) * iy;
        t1 = (m_maxY[i] - oy) * iy;
        lo = std::max(lo, std::min(t0, t1));
        hi = std::min(hi, std::max(t0, t1));
        t0 = (m_minZ[i] - oz) * iz;
        t1 = (m_maxZ[i] - oz) * iz;
        lo = std::max(lo, std::min(t0, t1));
        hi = std::min(hi, std::max(t0, t1));
        // An origin inside the box makes lo negative, which still counts; hi below 0 means the box
        // lies behind the ray.
        if (hi >= lo && hi >= 0 && lo <= maxDistance) candidates.push_back({lo, static_cast<uint32>(i)});
    }
    if (candidates.empty()) return false;
    // Nearest boxes first; once a box starts beyond the best hit, nothing after it can win.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.entry != b.entry ? a.entry < b.entry : a.slot < b.slot;
    });

    float best = maxDistance;
    bool found = false;
    for (const Candidate& c : candidates) {
        if (c.entry > best) break;
        const Entry& e = m_entries[c.slot];
        // An infinite maxDistance can let a box at infinity through the slab test, so empty slots
        // are skipped here too.
        if (!e.live || !e.mesh) continue;
        uint32 handle = e.generation << kSlotBits | c.slot;
        if (e.filter && !e.filter(handle, e.userData, e.group, e.flags)) continue;
        if (accept && !accept(e.userData, context)) continue;
        // The mesh's placement is rigid, so distances are the same in its own space.
        Math::Vector3 localOrigin = e.transform.InverseApply(origin);
        Math::Vector3 localDir = e.transform.InverseRotate(dir);
        float d;
        Math::Vector3 normal;
        // best shrinks with the hits: after one at 4, the next mesh is tested only up to 4, and a
        // box entered at 5 ends the loop.
        if (!e.mesh->IntersectRay(localOrigin, localDir, best, d, normal)) continue;
        best = d;
        found = true;
        hit.handle = handle;
        hit.userData = e.userData;
        hit.distance = d;
        hit.point = origin + dir * d;
        hit.normal = e.transform.Rotate(normal);
    }
    return found;
}

}  // namespace Picking
