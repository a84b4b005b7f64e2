#pragma once
// The session's animation clock and the instances it advances on its own (menu and scenery
// meshes that no component updates). Entity models advance through their components; the
// manager keeps the shared clock that saved games carry.
#include <vector>

#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Stream; }

namespace Graphics {

class MeshInstance;

class AnimationManager {
public:
    AnimationManager() = default;
    ~AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // Advances the clock and every registered instance; rootOnly is the frame's root-only
    // state (the instances read MeshInstance::_rootOnlyUpdates themselves).
    void Update(System::Time dt, bool rootOnly);
    System::Time GetTime() const { return m_time; }
    int64 GetStepCount() const { return m_steps; }

    // Instances are updated in the order they were added; a destroyed instance leaves by itself.
    void Add(MeshInstance* instance);
    void Remove(MeshInstance* instance);
    int32 GetCount() const { return static_cast<int32>(m_instances.size()); }

    // The clock; its own block, version 0.
    bool Serialize(IO::Stream& stream);

private:
    std::vector<MeshInstance*> m_instances;
    System::Time m_time;
    int64 m_steps = 0;
};

}  // namespace Graphics
