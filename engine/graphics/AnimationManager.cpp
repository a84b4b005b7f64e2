/*
 * Runs the shared animation clock and updates the registered instances. Instances are not owned:
 * each listed one points back through m_manager, and Add, Remove and the destructor keep both
 * sides in step.
 */
#include "graphics/AnimationManager.h"

#include <algorithm>

#include "graphics/MeshInstance.h"
#include "io/Serializer.h"

namespace Graphics {

AnimationManager::~AnimationManager() {
    // Instances may outlive the manager, so their back pointers are cleared.
    for (MeshInstance* instance : m_instances) instance->m_manager = nullptr;
}

void AnimationManager::Update(System::Time dt, bool) {
    m_time += dt;
    ++m_steps;
    // Walks the live list, so an instance's Update must not add or remove instances here.
    for (MeshInstance* instance : m_instances) instance->Update(dt);
}

void AnimationManager::Add(MeshInstance* instance) {
    if (!instance || instance->m_manager == this) return;
    if (instance->m_manager) instance->m_manager->Remove(instance);
    instance->m_manager = this;
    m_instances.push_back(instance);
}

void AnimationManager::Remove(MeshInstance* instance) {
    if (!instance || instance->m_manager != this) return;
    instance->m_manager = nullptr;
    m_instances.erase(std::remove(m_instances.begin(), m_instances.end(), instance), m_instances.end());
}

constexpr int32 AnimationManagerVersion = 0;

bool AnimationManager::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, AnimationManagerVersion);
    // Only the clock is stored, not the step count or the instances.
    m_time.Serialize(s, "time");
    return !s.HasFailed();
}

}  // namespace Graphics
