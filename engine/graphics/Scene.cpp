#include "graphics/Scene.h"

#include <algorithm>

#include "graphics/Geometry.h"
#include "graphics/GraphicsLimits.h"

namespace Graphics {

namespace {
// Owners keep ids in signed fields and test them for >= 0, so the top bit stays clear: the
// reuse count takes the bits between the slot and the sign.
constexpr uint32 kGenerationMask = (1u << (31 - Limits::SceneSlotBits)) - 1;
uint32 NextGeneration(uint32 g) { return (g + 1) & kGenerationMask; }
}  // namespace

Scene::~Scene() {
    // The objects outlive the scene in some owners; they must not call back into it.
    for (Geometry* g : m_globals) g->m_scene = nullptr, g->m_sceneId = InvalidId;
    for (Geometry* g : m_slots)
        if (g) g->m_scene = nullptr, g->m_sceneId = InvalidId;
}

uint32 Scene::AddObject(Geometry* geometry) {
    if (!geometry || geometry->m_scene) return InvalidId;
    uint32 slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        if (m_slots.size() >= size_t(Limits::MaxSceneObjects)) return InvalidId;
        slot = static_cast<uint32>(m_slots.size());
        m_slots.push_back(nullptr);
        m_generations.push_back(0);
    }
    m_slots[slot] = geometry;
    uint32 id = m_generations[slot] << Limits::SceneSlotBits | slot;
    geometry->m_scene = this;
    geometry->m_sceneId = id;
    geometry->m_global = false;
    // Entering the scene is not a move: the first frame draws it where it stands.
    geometry->m_previousTransform = geometry->m_transform;
    geometry->m_previousOpacity = geometry->m_opacity;
    ++m_liveCount;
    return id;
}

void Scene::RemoveObject(uint32 id) {
    if (Geometry* g = GetObject(id)) Forget(g);
}

Geometry* Scene::GetObject(uint32 id) const {
    uint32 slot = id & Limits::SceneSlotMask;
    if (id == InvalidId || slot >= m_slots.size()) return nullptr;
    if (m_generations[slot] != id >> Limits::SceneSlotBits) return nullptr;
    return m_slots[slot];
}

bool Scene::AddGlobalObject(Geometry* geometry) {
    if (!geometry || geometry->m_scene) return false;
    m_globals.push_back(geometry);
    geometry->m_scene = this;
    geometry->m_sceneId = InvalidId;
    geometry->m_global = true;
    geometry->m_previousTransform = geometry->m_transform;
    geometry->m_previousOpacity = geometry->m_opacity;
    return true;
}

void Scene::RemoveGlobalObject(Geometry* geometry) {
    if (geometry && geometry->m_scene == this && geometry->m_global) Forget(geometry);
}

void Scene::Forget(Geometry* geometry) {
    if (!geometry || geometry->m_scene != this) return;
    if (geometry->m_global) {
        m_globals.erase(std::remove(m_globals.begin(), m_globals.end(), geometry), m_globals.end());
    } else {
        uint32 slot = geometry->m_sceneId & Limits::SceneSlotMask;
        if (slot < m_slots.size() && m_slots[slot] == geometry) {
            m_slots[slot] = nullptr;
            m_generations[slot] = NextGeneration(m_generations[slot]);
            m_free.push_back(slot);
            --m_liveCount;
        }
    }
    geometry->m_scene = nullptr;
    geometry->m_sceneId = InvalidId;
    geometry->m_global = false;
}

void Scene::Clean() {
    ForEach([](Geometry* g) { g->Clean(); });
}

}  // namespace Graphics
